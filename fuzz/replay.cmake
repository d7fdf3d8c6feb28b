# Included from tests/: builds each fuzz target with a small driver that feeds it every corpus file,
# so the ordinary (and the sanitizer) test run replays the seeds without libFuzzer.
file(GLOB TRELVO_FUZZ_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp")
foreach(src ${TRELVO_FUZZ_SOURCES})
    get_filename_component(name "${src}" NAME_WE)
    string(REGEX REPLACE "^fuzz_" "" corpus "${name}")
    add_executable(replay_${name} "${src}" "${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp")
    target_link_libraries(replay_${name} PRIVATE trelvo_calc trelvo_units)
    add_test(NAME replay_${name} COMMAND replay_${name} "${CMAKE_SOURCE_DIR}/fuzz/corpus/${corpus}")
    set_tests_properties(replay_${name} PROPERTIES LABELS fuzz)
endforeach()
