# SPDX-License-Identifier: BSD-3-Clause
# run(<command> <arg>...): runs a command from a test script and fails the script, naming the command, when it
# does not succeed.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${result}): ${command}")
    endif()
endfunction()
