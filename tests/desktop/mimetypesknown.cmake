# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Every MimeType of the desktop entry is a type the shared MIME database
# (shared-mime-info) knows by that very name: update-mime-database writes one
# <media>/<subtype>.xml per type it knows, and none for aliases, which the
# desktop entry should not use.
#   cmake -DENTRY=<desktop entry> -DMIME_DIR=<database> -P mimetypesknown.cmake
if(NOT EXISTS ${MIME_DIR}/packages/freedesktop.org.xml)
    message(FATAL_ERROR "no shared MIME database in ${MIME_DIR} (Debian package "
                        "shared-mime-info; see ZENTIQ_TEST_PACKAGES in scripts/deps.sh)")
endif()
# Read whole: file(STRINGS) would keep the semicolons from making a list.
file(READ ${ENTRY} entry)
string(REGEX MATCH "(^|\n)MimeType=([^\n]*)" line "${entry}")
set(types "${CMAKE_MATCH_2}")
if(types STREQUAL "")
    message(FATAL_ERROR "${ENTRY} lists no MimeType")
endif()
set(unknown)
set(count 0)
foreach(type IN LISTS types)
    if(type STREQUAL "")
        continue()
    endif()
    math(EXPR count "${count} + 1")
    if(NOT type MATCHES "^(audio|video)/")
        list(APPEND unknown "${type} (not an audio or video type)")
    elseif(NOT EXISTS ${MIME_DIR}/${type}.xml)
        list(APPEND unknown ${type})
    endif()
endforeach()
if(unknown)
    list(JOIN unknown ", " text)
    message(FATAL_ERROR "not known to shared-mime-info by these names: ${text}")
endif()
message(STATUS "${count} types, each known to shared-mime-info")
