# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# cmake --install of the build: the desktop entry, the AppStream metadata, the
# icon, the manual page and the catalogues land where freedesktop.org and man look for them, and the
# installed viewer, moved elsewhere as a whole, still finds its catalogues.
#   cmake -DBUILD_DIR=<build> -DWORK=<scratch folder> -DSAMPLE=<media file> -P installedtree.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix
    OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install ended with ${status}")
endif()
# The tree as a package would unpack it elsewhere.
file(RENAME ${WORK}/prefix ${WORK}/moved)
set(root ${WORK}/moved)
foreach(path
        bin/zentiq-fileinfo
        libexec/zentiq-fileinfo-reader
        lib/zentiq-fileinfo/zentiq-fileinfo-window.so
        share/applications/org.zentiq.fileinfo.desktop
        share/metainfo/org.zentiq.fileinfo.metainfo.xml
        share/icons/hicolor/scalable/apps/zentiq-fileinfo.svg
        share/man/man1/zentiq-fileinfo.1
        share/man/man8/zentiq-fileinfo-reader.8
        share/zentiq-fileinfo/translations/zentiq-fileinfo_de.qm
        share/zentiq-fileinfo/translations/zentiq-fileinfo_fr.qm
        share/zentiq-fileinfo/translations/zentiq-fileinfo_ar.qm)
    if(NOT EXISTS ${root}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
set(ENV{LANGUAGE} de)
execute_process(COMMAND ${root}/bin/zentiq-fileinfo --print ${SAMPLE}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed viewer ended with ${status}: ${err}")
endif()
if(NOT out MATCHES "Dateiinformationen" OR NOT out MATCHES "Dateiformat:")
    message(FATAL_ERROR "the moved viewer did not find its German catalogue:\n${out}")
endif()
# A picture takes the window half, which the moved program finds too.
execute_process(COMMAND ${root}/bin/zentiq-fileinfo --screenshot ${WORK}/shot.png ${SAMPLE}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/shot.png)
    message(FATAL_ERROR "the moved viewer took no picture (${status}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
