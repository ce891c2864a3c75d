# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The Qt major the tree builds against, decided here and nowhere else.
#
#   -DZENTIQ_QT=5  (default) Qt 5.15, which the library is made for
#   -DZENTIQ_QT=6  Qt 6.4 or later
#
# Everything else names Qt through what this file sets:
#   ZENTIQ_QT_NS            Qt5 or Qt6: the package and the targets' namespace,
#                           as in ${ZENTIQ_QT_NS}::Widgets
#   ZENTIQ_QT_MIN           the lowest version of that major the tree builds with
#   zentiq_find_qt(<component>... [OPTIONAL])
#                           find_package of those components of that major
#
# and the names of what an install holds, so that a Qt 5 and a Qt 6 build can
# be installed side by side:
#   ZENTIQ_PACKAGE_NAME     the CMake package: ZentiqFileInfoDialogQt5 or ...Qt6
#   ZENTIQ_LIBRARY_SUFFIX   after every shared library's name: none for Qt 5,
#                           whose libraries keep the names they always had, _qt6
#   ZENTIQ_INSTALL_INCLUDEDIR
#                           where the headers go: include/ for Qt 5 as always,
#                           include/zentiq-qt6/ for Qt 6

set(ZENTIQ_QT 5 CACHE STRING "The Qt major to build against: 5 or 6")
set_property(CACHE ZENTIQ_QT PROPERTY STRINGS 5 6)
if(ZENTIQ_QT STREQUAL "5")
    set(ZENTIQ_QT_MIN 5.15)
    set(ZENTIQ_LIBRARY_SUFFIX "")
    set(ZENTIQ_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
elseif(ZENTIQ_QT STREQUAL "6")
    # Debian 12's Qt 6.
    set(ZENTIQ_QT_MIN 6.4)
    set(ZENTIQ_LIBRARY_SUFFIX _qt6)
    set(ZENTIQ_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/zentiq-qt6)
else()
    message(FATAL_ERROR "ZENTIQ_QT is 5 or 6, not '${ZENTIQ_QT}'")
endif()
set(ZENTIQ_QT_NS Qt${ZENTIQ_QT})
set(ZENTIQ_PACKAGE_NAME ZentiqFileInfoDialog${ZENTIQ_QT_NS})

# zentiq_find_qt(<component>... [OPTIONAL]): the components of the chosen
# major, required unless OPTIONAL; ${ZENTIQ_QT_NS}<Component>_FOUND says
# which were found.
macro(zentiq_find_qt)
    set(zentiq_qt_components ${ARGN})
    if("OPTIONAL" IN_LIST zentiq_qt_components)
        list(REMOVE_ITEM zentiq_qt_components OPTIONAL)
        find_package(${ZENTIQ_QT_NS} ${ZENTIQ_QT_MIN} QUIET
            OPTIONAL_COMPONENTS ${zentiq_qt_components})
    else()
        find_package(${ZENTIQ_QT_NS} ${ZENTIQ_QT_MIN} REQUIRED COMPONENTS ${zentiq_qt_components})
    endif()
endmacro()

zentiq_find_qt(Core Gui Widgets)

include(FeatureSummary)
add_feature_info(Qt ON "built against Qt ${${ZENTIQ_QT_NS}_VERSION} (ZENTIQ_QT=${ZENTIQ_QT}), installed as the package ${ZENTIQ_PACKAGE_NAME}")
