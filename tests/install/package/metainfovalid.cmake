# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The packages install AppStream metadata, and the validator has nothing to
# say of it where it is installed.
#   cmake -DINSTALLED_FILES=<dpkg -L list> -P metainfovalid.cmake
file(STRINGS ${INSTALLED_FILES} paths REGEX "^/usr/share/metainfo/[^/]+\\.metainfo\\.xml$")
if(NOT paths)
    message(FATAL_ERROR "the packages install no AppStream metadata in /usr/share/metainfo")
endif()
find_program(appstreamcli appstreamcli)
if(NOT appstreamcli)
    message(FATAL_ERROR "appstreamcli is missing (Debian package appstream); see ZENTIQ_TEST_PACKAGES in scripts/deps.sh")
endif()
foreach(path IN LISTS paths)
    execute_process(COMMAND ${appstreamcli} validate --pedantic --strict --no-net ${path}
        OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EWIP]: ")
        message(FATAL_ERROR "${path} is not valid AppStream metadata:\n${out}")
    endif()
endforeach()
