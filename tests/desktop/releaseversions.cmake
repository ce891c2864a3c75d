# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The newest release the AppStream metadata lists and the newest entry of the
# Debian changelog are the project's version: a release that bumps one and
# forgets another fails here.
#   cmake -DVERSION=<x.y.z> -DMETAINFO=<metainfo.xml> -DCHANGELOG=<debian/changelog>
#         -P releaseversions.cmake
file(READ ${METAINFO} metainfo)
if(NOT metainfo MATCHES "<release[ \t\n]+version=\"([^\"]*)\"")
    message(FATAL_ERROR "${METAINFO} lists no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the newest release in ${METAINFO} is ${CMAKE_MATCH_1}, the project's version ${VERSION}")
endif()
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
# A Debian revision after the project's version (1.0.0-1) is the package's own.
if(NOT first MATCHES "^[a-z0-9.+-]+ \\(([^)-]*)(-[^)]*)?\\) ")
    message(FATAL_ERROR "${CHANGELOG} does not start with an entry: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the newest entry of ${CHANGELOG} is ${CMAKE_MATCH_1}, the project's version ${VERSION}")
endif()
