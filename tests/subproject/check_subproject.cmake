# SPDX-License-Identifier: BSD-3-Clause
# cmake -DWORK_DIR=... -DSOURCE_DIR=... -DHOST_DIR=... -DGENERATOR=... -DCXX_COMPILER=... -DBUILD_TYPE=...
#       -DSANITIZE_FLAGS=... -DWIDGETS=<a,b,...> -P check_subproject.cmake
#
# Configures the small host in HOST_DIR, which adds SOURCE_DIR with add_subdirectory, builds its program
# (and with it only what the program needs of the library) and runs it.
include("${CMAKE_CURRENT_LIST_DIR}/../common/RunChecked.cmake")

set(build "${WORK_DIR}/host")
file(REMOVE_RECURSE "${build}")
set(jobs "$ENV{TRELVO_JOBS}")
if(NOT jobs)
    cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
run("${CMAKE_COMMAND}" -S "${HOST_DIR}" -B "${build}"
    -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}"
    "-DCMAKE_SHARED_LINKER_FLAGS=${SANITIZE_FLAGS}"
    "-DTRELVO_SOURCE_DIR=${SOURCE_DIR}")

# The host's own prefix (CMake's default, not Qt's) and no packaging written into its build folder.
file(STRINGS "${build}/CMakeCache.txt" prefix REGEX "^CMAKE_INSTALL_PREFIX:")
if(NOT prefix STREQUAL "CMAKE_INSTALL_PREFIX:PATH=/usr/local")
    message(FATAL_ERROR "the host's install prefix was changed: ${prefix}")
endif()
foreach(file CPackConfig.cmake CPackSourceConfig.cmake)
    if(EXISTS "${build}/${file}")
        message(FATAL_ERROR "the library wrote the host's ${file}")
    endif()
endforeach()

run("${CMAKE_COMMAND}" --build "${build}" --parallel "${jobs}")
# Tests and examples stay out of a host's build unless it asks for them.
if(EXISTS "${build}/trelvo/tests")
    message(FATAL_ERROR "the library's tests were configured in the host's build")
endif()
run("${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${build}/subproject_host" "${WIDGETS}")
