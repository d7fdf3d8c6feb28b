# SPDX-License-Identifier: BSD-3-Clause
# The one shared library TrelvoWidget_Plugin and its generated export header. Designer and QUiLoader load it
# as a plugin, a host links it. It has no sources of its own here: the folders' archives go into it whole
# (trelvo_link_folders) and plugin/ adds the Designer layer.
include(GenerateExportHeader)

# A source file is needed to create the target; the folders and plugin/ add the real ones.
set(trelvo_library_stub "${PROJECT_BINARY_DIR}/TrelvoWidget_Library.cpp")
file(CONFIGURE OUTPUT "${trelvo_library_stub}" CONTENT "// Generated: the library's code comes from its folders.\n")
add_library(TrelvoWidget_Plugin SHARED "${trelvo_library_stub}")
set_target_properties(TrelvoWidget_Plugin PROPERTIES DEFINE_SYMBOL TRELVO_BUILDING_LIBRARY)
# Every symbol resolved at link time, except with clang's sanitizers, whose runtime only the executable holds.
if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (TRELVO_SANITIZE OR TRELVO_FUZZ)))
    target_link_options(TrelvoWidget_Plugin PRIVATE -Wl,--no-undefined)
endif()
# One export macro for the whole library: every folder compiles with TRELVO_BUILDING_LIBRARY too
# (trelvo_add_folder), so TRELVO_EXPORT exports there and imports in hosts.
generate_export_header(TrelvoWidget_Plugin
    BASE_NAME TRELVO
    EXPORT_MACRO_NAME TRELVO_EXPORT
    EXPORT_FILE_NAME "${TRELVO_PUBLIC_INCLUDE_DIR}/TrelvoWidget_Export.h")

# Carries the public include path (with the export header in it) to every folder and to hosts.
add_library(trelvo_export INTERFACE)
target_include_directories(trelvo_export INTERFACE "$<BUILD_INTERFACE:${TRELVO_PUBLIC_INCLUDE_DIR}>")
# Build tree only: an installed host gets the installed include folder instead (cmake/TrelvoInstall.cmake).
target_link_libraries(TrelvoWidget_Plugin PUBLIC "$<BUILD_INTERFACE:trelvo_export>")
set_property(GLOBAL APPEND PROPERTY TRELVO_PUBLIC_HEADERS TrelvoWidget_Export.h)
