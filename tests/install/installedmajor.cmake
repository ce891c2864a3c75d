# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Every file the library's install lays under lib/ and include/ names the Qt
# major it was built with, so a Qt 6 build installs beside a Qt 5 one, whose
# files keep the names they always had. The viewer's files (bin/, libexec/,
# share/, its own folder under lib/) are those of one program, installed from
# one build or the other.
#   cmake -DBUILD_DIR=<build> -DWORK=<scratch folder> -DLIBDIR=<lib> -DINCLUDEDIR=<include>
#         -DMAJOR=<6> -P installedmajor.cmake
set(STAGE ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
    OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install ended with ${status}")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE}
    ${STAGE}/${LIBDIR}/* ${STAGE}/${INCLUDEDIR}/*)
if(NOT files)
    message(FATAL_ERROR "nothing installed under ${STAGE}/${LIBDIR} or ${STAGE}/${INCLUDEDIR}")
endif()
set(unmarked)
list(FILTER files EXCLUDE REGEX "^${LIBDIR}/zentiq-fileinfo/")
foreach(file IN LISTS files)
    string(TOLOWER "${file}" lower)
    if(NOT lower MATCHES "qt${MAJOR}")
        list(APPEND unmarked ${file})
    endif()
endforeach()
if(unmarked)
    list(JOIN unmarked "\n  " text)
    message(FATAL_ERROR "installed without naming Qt ${MAJOR}, in the way of the other major's install:\n  ${text}")
endif()
file(REMOVE_RECURSE ${WORK})
list(LENGTH files count)
message(STATUS "${count} files, each naming Qt ${MAJOR}")
