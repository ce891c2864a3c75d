# zentiq_add_library(<name> EXPORT_NAME <Name> EXPORT_MACRO <PREFIX> EXPORT_HEADER <path>
#                    [INCLUDE_DIR <dir, default ./include>]
#                    SOURCES ... [PUBLIC_LINK ...] [PRIVATE_LINK ...])
#
# One shared library with hidden visibility, a generated export header under the
# build tree's include/, the usual warnings, and an install rule into the
# package's export set.
function(zentiq_add_library name)
    cmake_parse_arguments(ARG "" "EXPORT_NAME;EXPORT_MACRO;EXPORT_HEADER;INCLUDE_DIR"
        "SOURCES;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
    if(NOT ARG_INCLUDE_DIR)
        set(ARG_INCLUDE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/include)
    endif()
    add_library(${name} SHARED ${ARG_SOURCES})
    add_library(Zentiq::${ARG_EXPORT_NAME} ALIAS ${name})
    set_target_properties(${name} PROPERTIES
        EXPORT_NAME ${ARG_EXPORT_NAME}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR})
    set(gen ${CMAKE_CURRENT_BINARY_DIR}/include)
    generate_export_header(${name}
        BASE_NAME ${ARG_EXPORT_MACRO}
        EXPORT_FILE_NAME ${gen}/${ARG_EXPORT_HEADER})
    target_include_directories(${name} PUBLIC
        $<BUILD_INTERFACE:${ARG_INCLUDE_DIR}>
        $<BUILD_INTERFACE:${gen}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
    zentiq_warnings(${name})
    install(TARGETS ${name} EXPORT ZentiqFileInfoDialogTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(DIRECTORY ${ARG_INCLUDE_DIR}/ ${gen}/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()

function(zentiq_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
