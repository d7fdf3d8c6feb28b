# SPDX-License-Identifier: BSD-3-Clause
# How a source folder becomes part of the library.
#
# Every folder is a static (PIC) archive that the plugin links whole into the one shared library. A host sees
# one include folder, <build>/include, which holds links to the public headers and the generated export header
# and nothing else: private headers (*_p.h) stay in their source folder, so a public header that includes one
# fails to compile in a host (the public-header test builds such a host).

set(TRELVO_PUBLIC_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include")
file(MAKE_DIRECTORY "${TRELVO_PUBLIC_INCLUDE_DIR}")

# trelvo_add_folder(<target> PUBLIC_HEADERS <h>... SOURCES <file>... [LINK <target>...] [WIDGETS <class>...])
#
# Creates the folder's archive from the listed files, puts its public headers on the public include path and
# registers the archive with the plugin. WIDGETS names the Designer widget classes the folder contributes, in
# the collection's order; the plugin-loader test expects exactly the registered classes.
function(trelvo_add_folder target)
    cmake_parse_arguments(ARG "" "" "PUBLIC_HEADERS;SOURCES;LINK;WIDGETS" ${ARGN})
    add_library(${target} STATIC ${ARG_PUBLIC_HEADERS} ${ARG_SOURCES})
    # The folder's own sources find its private headers; everyone else gets the public include path only.
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC trelvo_export ${ARG_LINK})
    # The hooks are the bottom of the house: every folder above them may call them.
    if(TARGET trelvo_hooks AND NOT target STREQUAL "trelvo_hooks")
        target_link_libraries(${target} PUBLIC trelvo_hooks)
    endif()
    target_compile_definitions(${target} PRIVATE TRELVO_BUILDING_LIBRARY)
    foreach(header ${ARG_PUBLIC_HEADERS})
        # A symbolic link, not a copy: one file, so #pragma once holds and an edit needs no reconfigure, while a
        # quoted include inside the header is still looked up beside the link, on the public path.
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${TRELVO_PUBLIC_INCLUDE_DIR}/${header}" SYMBOLIC)
    endforeach()
    set_property(GLOBAL APPEND PROPERTY TRELVO_PUBLIC_HEADERS ${ARG_PUBLIC_HEADERS})
    set_property(TARGET ${target} PROPERTY TRELVO_FOLDER_LINK ${ARG_LINK})
    set_property(GLOBAL APPEND PROPERTY TRELVO_FOLDER_LIBRARIES ${target})
    set_property(GLOBAL APPEND PROPERTY TRELVO_WIDGET_CLASSES ${ARG_WIDGETS})
endfunction()

# trelvo_link_folders(): links every registered folder whole into TrelvoWidget_Plugin; called once, after the
# last folder. A host needs every exported class, not only what the descriptors reference. The archives' usage
# requirements (include path, Qt modules) flow into the library's build as usual; they stay private, since
# linking them again into a host would give it a second copy of everything. What a host does need of them, the
# Qt modules their public headers include, the library passes on itself.
function(trelvo_link_folders)
    get_property(folders GLOBAL PROPERTY TRELVO_FOLDER_LIBRARIES)
    foreach(lib ${folders})
        get_property(links TARGET ${lib} PROPERTY TRELVO_FOLDER_LINK)
        foreach(link ${links})
            if(NOT link IN_LIST folders)
                target_link_libraries(TrelvoWidget_Plugin INTERFACE ${link})
            endif()
        endforeach()
    endforeach()
    # Users before what they use (widgets before calc): CMake then needs no archive a second time for its
    # users, which whole archives cannot bear (every symbol defined twice).
    list(REVERSE folders)
    list(JOIN folders "," folder_list)
    target_link_libraries(TrelvoWidget_Plugin PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${folder_list}>")
    # The folders also reach this link through each other (widgets -> calc): the same archive, whole there too.
    foreach(lib ${folders})
        set_property(TARGET TrelvoWidget_Plugin PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
    endforeach()
endfunction()
