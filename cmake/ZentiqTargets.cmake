# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# zentiq_add_library(<name> EXPORT_NAME <Name> EXPORT_MACRO <PREFIX> EXPORT_HEADER <path>
#                    [INCLUDE_DIR <dir, default ./include>] [OBJECTS <objects>]
#                    [COMPONENT <install component, default Libraries>]
#                    SOURCES ... [PUBLIC_LINK ...] [PRIVATE_LINK ...])
#
# One shared library with hidden visibility, a generated export header under the
# build tree's include/, the usual warnings, and an install rule into the
# package's export set. Everything under INCLUDE_DIR is installed: headers that
# are not the library's interface belong beside its sources.
#
# OBJECTS: the sources are compiled once, into an OBJECT library of that name,
# and the shared library is made of its objects. Its tests link the objects to
# reach what the shared library does not export, without compiling a source a
# second time; the objects carry every library a program made of them needs.
#
# COMPONENT: the install component of the shared library itself, what a
# program that uses it needs; its headers and its unversioned name for the
# linker go with the package's development files (Development).
function(zentiq_add_library name)
    cmake_parse_arguments(ARG "" "EXPORT_NAME;EXPORT_MACRO;EXPORT_HEADER;INCLUDE_DIR;OBJECTS;COMPONENT"
        "SOURCES;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
    if(NOT ARG_INCLUDE_DIR)
        set(ARG_INCLUDE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/include)
    endif()
    if(NOT ARG_COMPONENT)
        set(ARG_COMPONENT Libraries)
    endif()
    set(gen ${CMAKE_CURRENT_BINARY_DIR}/include)
    if(ARG_OBJECTS)
        add_library(${ARG_OBJECTS} OBJECT ${ARG_SOURCES})
        # Compiled as the shared library's own sources are: position-independent,
        # hidden unless marked, and with the define under which the export
        # header marks for export rather than import.
        set_target_properties(${ARG_OBJECTS} PROPERTIES
            POSITION_INDEPENDENT_CODE ON
            CXX_VISIBILITY_PRESET hidden
            VISIBILITY_INLINES_HIDDEN ON)
        target_compile_definitions(${ARG_OBJECTS} PRIVATE ${name}_EXPORTS)
        target_include_directories(${ARG_OBJECTS} PUBLIC
            $<BUILD_INTERFACE:${ARG_INCLUDE_DIR}>
            $<BUILD_INTERFACE:${gen}>)
        target_link_libraries(${ARG_OBJECTS} PUBLIC ${ARG_PUBLIC_LINK} ${ARG_PRIVATE_LINK})
        zentiq_warnings(${ARG_OBJECTS})
        add_library(${name} SHARED)
        target_link_libraries(${name} PRIVATE ${ARG_OBJECTS})
    else()
        add_library(${name} SHARED ${ARG_SOURCES})
    endif()
    add_library(Zentiq::${ARG_EXPORT_NAME} ALIAS ${name})
    # The file's name carries the Qt major where it must not collide with the
    # other major's (cmake/ZentiqQt.cmake); the target's name stays.
    set_target_properties(${name} PROPERTIES
        OUTPUT_NAME ${name}${ZENTIQ_LIBRARY_SUFFIX}
        EXPORT_NAME ${ARG_EXPORT_NAME}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR})
    generate_export_header(${name}
        BASE_NAME ${ARG_EXPORT_MACRO}
        EXPORT_FILE_NAME ${gen}/${ARG_EXPORT_HEADER})
    target_include_directories(${name} PUBLIC
        $<BUILD_INTERFACE:${ARG_INCLUDE_DIR}>
        $<BUILD_INTERFACE:${gen}>
        $<INSTALL_INTERFACE:${ZENTIQ_INSTALL_INCLUDEDIR}>)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
    zentiq_warnings(${name})
    install(TARGETS ${name} EXPORT ZentiqFileInfoDialogTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            COMPONENT ${ARG_COMPONENT} NAMELINK_COMPONENT Development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(DIRECTORY ${ARG_INCLUDE_DIR}/ ${gen}/
        DESTINATION ${ZENTIQ_INSTALL_INCLUDEDIR})
endfunction()

function(zentiq_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
