# SPDX-License-Identifier: BSD-3-Clause
# What `cmake --install` and CPack put where: the library into a designer plugin folder, where Designer and
# QUiLoader find it and hosts link it; the public headers into include/TrelvoWidgets; and the CMake package
# TrelvoWidgets with the imported target TrelvoWidgets::TrelvoWidget_Plugin. Included once, after
# trelvo_link_folders(), when the whole link interface of the library is known.
# Without Qt there is no Designer plugin and nothing for a host to install.
if(NOT TRELVO_WITH_QT)
    return()
endif()

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# Without a prefix of its own the install goes into Qt's prefix, so that the plugin lands in the folder
# Designer loads from. Every destination stays relative, so `cmake --install --prefix` moves all of it. A host
# that builds this project as a part of its own keeps its prefix.
if(PROJECT_IS_TOP_LEVEL AND CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX "${QT6_INSTALL_PREFIX}" CACHE PATH "Install prefix (default: Qt's)" FORCE)
    set(plugindir "${QT6_INSTALL_PLUGINS}/designer")
    set(libdir "${QT6_INSTALL_LIBS}")
else()
    set(plugindir "${CMAKE_INSTALL_LIBDIR}/qt6/plugins/designer")
    set(libdir "${CMAKE_INSTALL_LIBDIR}")
endif()
set(TRELVO_INSTALL_PLUGINDIR "${plugindir}" CACHE STRING "Folder of the installed library, relative to the prefix")
set(TRELVO_INSTALL_INCLUDEDIR "include/TrelvoWidgets" CACHE STRING "Folder of the installed public headers")
set(TRELVO_INSTALL_CMAKEDIR "${libdir}/cmake/TrelvoWidgets" CACHE STRING "Folder of the installed CMake package")

target_include_directories(TrelvoWidget_Plugin INTERFACE "$<INSTALL_INTERFACE:${TRELVO_INSTALL_INCLUDEDIR}>")
install(TARGETS TrelvoWidget_Plugin EXPORT TrelvoWidgetsTargets
    LIBRARY DESTINATION "${TRELVO_INSTALL_PLUGINDIR}"
    RUNTIME DESTINATION "${TRELVO_INSTALL_PLUGINDIR}")

# The files themselves: the include folder of the build holds links into the source folders.
get_property(headers GLOBAL PROPERTY TRELVO_PUBLIC_HEADERS)
set(header_files "")
foreach(header ${headers})
    file(REAL_PATH "${TRELVO_PUBLIC_INCLUDE_DIR}/${header}" file)
    list(APPEND header_files "${file}")
endforeach()
install(FILES ${header_files} DESTINATION "${TRELVO_INSTALL_INCLUDEDIR}")

# The Qt modules the library passes on to hosts (trelvo_link_folders), for the package to find first.
get_target_property(interface_links TrelvoWidget_Plugin INTERFACE_LINK_LIBRARIES)
set(TRELVO_QT_COMPONENTS "")
foreach(link ${interface_links})
    if(link MATCHES "^Qt6::(.+)$")
        list(APPEND TRELVO_QT_COMPONENTS "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(REMOVE_DUPLICATES TRELVO_QT_COMPONENTS)
list(JOIN TRELVO_QT_COMPONENTS " " TRELVO_QT_COMPONENTS)

install(EXPORT TrelvoWidgetsTargets NAMESPACE TrelvoWidgets:: DESTINATION "${TRELVO_INSTALL_CMAKEDIR}")
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/TrelvoWidgetsConfig.cmake" @ONLY CONTENT [=[
# TrelvoWidgets: the imported target TrelvoWidgets::TrelvoWidget_Plugin, the Designer plugin library that
# hosts link, with its public headers.
include(CMakeFindDependencyMacro)
find_dependency(Qt6 COMPONENTS @TRELVO_QT_COMPONENTS@)
include("${CMAKE_CURRENT_LIST_DIR}/TrelvoWidgetsTargets.cmake")
]=])
# 0.x: a new minor version may break hosts.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/TrelvoWidgetsConfigVersion.cmake"
    VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/TrelvoWidgetsConfig.cmake" "${PROJECT_BINARY_DIR}/TrelvoWidgetsConfigVersion.cmake"
    DESTINATION "${TRELVO_INSTALL_CMAKEDIR}")

# The Debian package of the same files; a package of its own lives under /usr, Qt's prefix on Debian. A host
# that builds this project as a part of its own packages it as it likes.
if(NOT PROJECT_IS_TOP_LEVEL)
    return()
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelvo-widgets)
set(CPACK_PACKAGE_VENDOR "Trelvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trelvo CAM widgets: Qt Designer plugin and host library")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Trelvo widget developers <widgets@trelvo.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
# The runtime packages from the library's own dependencies where dpkg-shlibdeps can say which, else the Qt ones.
find_program(TRELVO_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(TRELVO_DPKG_SHLIBDEPS)
if(TRELVO_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), libqt6opengl6 (>= 6.4), libqt6openglwidgets6 (>= 6.4)")
endif()
include(CPack)
