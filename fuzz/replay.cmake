# SPDX-License-Identifier: BSD-3-Clause
# Included from tests/: builds each fuzz target with a small driver that feeds it every corpus file,
# so the ordinary (and the sanitizer) test run replays the seeds without libFuzzer.
include("${PROJECT_SOURCE_DIR}/fuzz/targets.cmake")
foreach(name ${TRELVO_FUZZ_TARGETS})
    add_executable(replay_fuzz_${name} "${PROJECT_SOURCE_DIR}/fuzz/fuzz_${name}.cpp" "${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp")
    target_link_libraries(replay_fuzz_${name} PRIVATE trelvo_calc trelvo_units)
    add_test(NAME replay_fuzz_${name} COMMAND replay_fuzz_${name} "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
    set_tests_properties(replay_fuzz_${name} PROPERTIES LABELS fuzz)
endforeach()
