# SPDX-License-Identifier: BSD-3-Clause
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DGENERATOR=... -DCXX_COMPILER=... -DBUILD_TYPE=...
#       -DSANITIZE_FLAGS=... -DPLUGIN_DIR=<relative> -DLIBRARY_NAME=... -DWIDGETS=<a,b,...> -P check_install.cmake
#
# Installs the build into an empty prefix, builds the demo host and the loader against the installed package
# and runs the loader with nothing of the build tree on any path.
include("${CMAKE_CURRENT_LIST_DIR}/../common/RunChecked.cmake")

# install() takes the library as it is on disk: bring it up to date first.
run("${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target TrelvoWidget_Plugin)

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${prefix}" "${WORK_DIR}/demo" "${WORK_DIR}/loader")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

set(library "${prefix}/${PLUGIN_DIR}/${LIBRARY_NAME}")
if(NOT EXISTS "${library}")
    message(FATAL_ERROR "no library at ${library}")
endif()
# The installed library must not reach back into the build for anything.
file(READ_ELF "${library}" RPATH rpath RUNPATH runpath)
string(FIND "${rpath};${runpath}" "${BUILD_DIR}" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "the installed library searches the build tree: '${rpath}${runpath}'")
endif()
# Real headers, not links that dangle once the source tree is gone.
file(GLOB headers LIST_DIRECTORIES false "${prefix}/include/TrelvoWidgets/*")
if(NOT headers)
    message(FATAL_ERROR "no headers in ${prefix}/include/TrelvoWidgets")
endif()
foreach(header ${headers})
    if(IS_SYMLINK "${header}")
        message(FATAL_ERROR "installed header is a link: ${header}")
    endif()
endforeach()

set(options
    -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "-DCMAKE_PREFIX_PATH=${prefix}"
    "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}"
    # Only the prefix: no package registry entry or build tree may satisfy find_package.
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/examples/host" -B "${WORK_DIR}/demo" ${options})
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/demo")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/install/loader" -B "${WORK_DIR}/loader" ${options})
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/loader")

run("${CMAKE_COMMAND}" -E env --unset=QT_PLUGIN_PATH --unset=LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen
    "${WORK_DIR}/loader/installed_loader" "${prefix}/${PLUGIN_DIR}" "${library}"
    "${SOURCE_DIR}/examples/gallery.ui" "${WIDGETS}")
