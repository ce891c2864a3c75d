# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# What makes the viewer a desktop program: its desktop entry and icon, its
# AppStream metadata, its manual page and its catalogues, built into the build
# tree where the program finds them as it does once installed (share/ beside
# bin/).

zentiq_find_qt(LinguistTools)

# The viewer's name on desktops, in reverse-DNS form: its desktop entry and
# its AppStream metadata are named after it, and its windows carry it
# (Wayland's app_id), by which a desktop finds the entry of a window.
set(ZENTIQ_APP_ID org.zentiq.fileinfo CACHE INTERNAL "The viewer's desktop application ID")
set(ZENTIQ_DESKTOP_ENTRY ${CMAKE_CURRENT_SOURCE_DIR}/desktop/${ZENTIQ_APP_ID}.desktop
    CACHE INTERNAL "The viewer's desktop entry")
set(ZENTIQ_MANUAL_PAGE ${CMAKE_CURRENT_SOURCE_DIR}/man/zentiq-fileinfo.1
    CACHE INTERNAL "The viewer's manual page")
# The media types the viewer reads are listed once, in its desktop entry; the
# file chooser offers their names from the same list.
file(READ ${ZENTIQ_DESKTOP_ENTRY} zentiq_entry)
string(REGEX MATCH "(^|\n)MimeType=([^\n]*)" zentiq_mime_line "${zentiq_entry}")
set(zentiq_media_types "${CMAKE_MATCH_2}")
# Commas: a semicolon would split the definition in two.
list(REMOVE_ITEM zentiq_media_types "")
list(JOIN zentiq_media_types "," zentiq_media_types)
set(ZENTIQ_MEDIA_TYPES "${zentiq_media_types}" CACHE INTERNAL "What the viewer reads, as MIME types")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZENTIQ_DESKTOP_ENTRY})
target_compile_definitions(zentiq_viewer_desktop PRIVATE ZENTIQ_MEDIA_TYPES="${ZENTIQ_MEDIA_TYPES}")
target_compile_definitions(zentiq-fileinfo-window PRIVATE ZENTIQ_APP_ID="${ZENTIQ_APP_ID}")

# The AppStream metadata software centres read, with the same media types. Its
# screenshot is the README's picture of the window, which AppStream wants by
# an https address. The project publishes no pages: the default address is
# under the reserved .invalid domain, which names no one's server and fails
# at once wherever it is looked up; whoever publishes docs/window.png sets
# where.
set(ZENTIQ_SCREENSHOT_URL "https://zentiq.invalid/docs/window.png" CACHE STRING
    "Where the README's picture of the viewer's window (docs/window.png) is published")
string(REPLACE "," ";" zentiq_media_type_list "${ZENTIQ_MEDIA_TYPES}")
set(ZENTIQ_METAINFO_MEDIA_TYPES "")
foreach(type IN LISTS zentiq_media_type_list)
    string(APPEND ZENTIQ_METAINFO_MEDIA_TYPES "    <mediatype>${type}</mediatype>\n")
endforeach()
set(ZENTIQ_METAINFO ${PROJECT_BINARY_DIR}/share/metainfo/${ZENTIQ_APP_ID}.metainfo.xml
    CACHE INTERNAL "The viewer's AppStream metadata")
configure_file(desktop/${ZENTIQ_APP_ID}.metainfo.xml.in ${ZENTIQ_METAINFO} @ONLY)

# One catalogue per language, for the dialog's captions and the viewer's own
# messages alike: the library carries none, and the viewer is its host.
set(ZENTIQ_TRANSLATION_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/translations/zentiq-fileinfo_de.ts
    ${CMAKE_CURRENT_SOURCE_DIR}/translations/zentiq-fileinfo_fr.ts
    ${CMAKE_CURRENT_SOURCE_DIR}/translations/zentiq-fileinfo_ar.ts
    CACHE INTERNAL "The viewer's catalogues")
set(zentiq_translations_dir ${PROJECT_BINARY_DIR}/share/zentiq-fileinfo/translations)
# lrelease by its target rather than through a major's own CMake function:
# Qt 5 and Qt 6 name and deprecate theirs differently, the tool is the same.
file(MAKE_DIRECTORY ${zentiq_translations_dir})
set(zentiq_catalogues)
foreach(ts IN LISTS ZENTIQ_TRANSLATION_SOURCES)
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${zentiq_translations_dir}/${name}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${ZENTIQ_QT_NS}::lrelease -silent ${ts} -qm ${qm}
        DEPENDS ${ts} ${ZENTIQ_QT_NS}::lrelease
        COMMENT "Compiling the catalogue ${name}"
        VERBATIM)
    list(APPEND zentiq_catalogues ${qm})
endforeach()
add_custom_target(zentiq-fileinfo-catalogues ALL DEPENDS ${zentiq_catalogues})
add_dependencies(zentiq-fileinfo zentiq-fileinfo-catalogues)

# Every text the catalogues translate comes from these sources: the dialog
# (captions), the Qt utilities it formats values with, the reader's reasons
# for not describing a file, and the viewer.
set(ZENTIQ_TRANSLATED_SOURCE_DIRS
    ${PROJECT_SOURCE_DIR}/include
    ${PROJECT_SOURCE_DIR}/src
    ${PROJECT_SOURCE_DIR}/platform/qtutil
    ${PROJECT_SOURCE_DIR}/mediaprobe/mediafile/include/zentiq/mediafile/reasons.h
    ${CMAKE_CURRENT_SOURCE_DIR}
    CACHE INTERNAL "Where the texts of the viewer's catalogues are")
# Brings the .ts files up to date with the sources, for a translator to fill
# in: cmake --build build --target zentiq-fileinfo-lupdate. Not part of the
# build, which would otherwise rewrite files under version control.
add_custom_target(zentiq-fileinfo-lupdate
    COMMAND ${ZENTIQ_QT_NS}::lupdate -locations none -no-obsolete -extensions h,cpp
        ${ZENTIQ_TRANSLATED_SOURCE_DIRS} -ts ${ZENTIQ_TRANSLATION_SOURCES}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${ZENTIQ_TRANSLATION_SOURCES}"
        -P ${CMAKE_CURRENT_SOURCE_DIR}/translations/keepheader.cmake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Updating the viewer's catalogues from the sources"
    VERBATIM)

install(FILES ${zentiq_catalogues}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/zentiq-fileinfo/translations)
install(FILES ${ZENTIQ_DESKTOP_ENTRY}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZENTIQ_METAINFO}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/zentiq-fileinfo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ZENTIQ_MANUAL_PAGE}
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
