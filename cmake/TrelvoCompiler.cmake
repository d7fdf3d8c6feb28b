# SPDX-License-Identifier: BSD-3-Clause
# Compiler settings shared by every target of the project.

add_compile_options(-Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wsuggest-override)
    # Calls inside the shared library go straight to their target, not through the PLT: nothing here is meant
    # to be interposed.
    add_compile_options(-fno-semantic-interposition)
endif()

if(TRELVO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing: the libraries carry libFuzzer's coverage instrumentation too, so that the fuzzer is guided by the
# engine's branches and not only by the target's own file (the targets add -fsanitize=fuzzer).
if(TRELVO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# trelvo_add_gtest(<name> LABEL <label> SOURCES ... LIBS ...): a GoogleTest program registered with ctest.
function(trelvo_add_gtest name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/common")
    gtest_discover_tests(${name} PROPERTIES LABELS "${ARG_LABEL}" DISCOVERY_TIMEOUT 60)
endfunction()

# trelvo_add_qtest(<name> LABEL <label> SOURCES ... LIBS ... [GL] [A11Y]): a Qt Test program registered with
# ctest. Widget tests run on the offscreen platform. Tests labelled gl need a display: GL tests show a real
# OpenGL widget, A11Y tests record accessibility events, which Qt sends only once it has reached the AT-SPI
# bus (they run under their own session bus). Both run with the xcb platform under Xvfb (the test script
# starts them through xvfb-run).
function(trelvo_add_qtest name)
    cmake_parse_arguments(ARG "GL;A11Y" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/common")
    set(env "XDG_RUNTIME_DIR=${PROJECT_BINARY_DIR}/xdg-runtime" "QT_PLUGIN_PATH=${PROJECT_BINARY_DIR}/plugins")
    if(ARG_A11Y)
        add_test(NAME ${name}
            COMMAND dbus-run-session -- "${PROJECT_SOURCE_DIR}/tests/common/with-accessibility-bus.sh"
                    $<TARGET_FILE:${name}>)
        list(APPEND env "QT_QPA_PLATFORM=xcb")
        set(labels "${ARG_LABEL};gl;a11y")
    elseif(ARG_GL)
        add_test(NAME ${name} COMMAND ${name})
        list(APPEND env "QT_QPA_PLATFORM=xcb")
        set(labels "${ARG_LABEL};gl")
    else()
        add_test(NAME ${name} COMMAND ${name})
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
        set(labels "${ARG_LABEL}")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}")
endfunction()
