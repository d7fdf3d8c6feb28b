# SPDX-License-Identifier: BSD-3-Clause
# cmake -DLIBRARY=<libTrelvoWidget_Plugin.so> -P check_symbols.cmake
# Fails when the dynamic symbol table lists a table or an internal routine of the engine.
execute_process(COMMAND nm -D -C --defined-only "${LIBRARY}" OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
# What only the engine itself may see: its tables and the helpers behind its private headers.
set(internal
    CalcKeyTable IsDeferredFunctionKey
    ItGradeTable ShaftUpperTable ShaftLowerTable ShaftJTable ShaftKTable HoleJTable DeltaTable IsoWholeSizeRows
    kUpperRuns kLowerRuns
    LengthKindEntry UnitNameOverride[^s] kLengthKinds kPerToothText kPerRevText
    "anonymous namespace")
set(found "")
foreach(name ${internal})
    string(REGEX MATCHALL "[^\n]*${name}[^\n]*" hits "${symbols}")
    list(APPEND found ${hits})
endforeach()
if(found)
    list(JOIN found "\n  " lines)
    message(FATAL_ERROR "internal symbols exported:\n  ${lines}")
endif()
string(REGEX MATCHALL "\n" lines "${symbols}")
list(LENGTH lines count)
message(STATUS "${count} exported symbols, none internal")
