# SPDX-License-Identifier: BSD-3-Clause
# trelvo_add_host_test(<name> SCRIPT <file.cmake> [ARGS -DNAME=VALUE...]): a ctest entry that runs a CMake
# script which configures and builds a host project of its own and runs it. The script gets the settings of
# this build (generator, compiler, build type, sanitizer flags), its own work folder, the source folder and
# the widget classes the library registers, in order.
function(trelvo_add_host_test name)
    cmake_parse_arguments(ARG "" "SCRIPT" "ARGS" ${ARGN})
    get_property(classes GLOBAL PROPERTY TRELVO_WIDGET_CLASSES)
    list(JOIN classes "," widgets)
    set(sanitize_flags "")
    if(TRELVO_SANITIZE)
        set(sanitize_flags "-fsanitize=address,undefined")
    endif()
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND}
            "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
            "-DGENERATOR=${CMAKE_GENERATOR}"
            "-DCXX_COMPILER=${CMAKE_CXX_COMPILER}"
            "-DBUILD_TYPE=${CMAKE_BUILD_TYPE}"
            "-DSANITIZE_FLAGS=${sanitize_flags}"
            "-DWIDGETS=${widgets}"
            ${ARG_ARGS}
            -P "${ARG_SCRIPT}")
    set_tests_properties(${name} PROPERTIES LABELS plugin TIMEOUT 1200
        ENVIRONMENT "XDG_RUNTIME_DIR=${PROJECT_BINARY_DIR}/xdg-runtime")
endfunction()
