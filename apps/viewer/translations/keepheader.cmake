# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Puts the licence lines back at the top of each catalogue after lupdate, which
# rewrites the files without their comments.
#
#   cmake -DFILES="a.ts;b.ts" -P keepheader.cmake
set(header "<!-- SPDX-FileCopyrightText: 2026 The Zentiq developers -->\n<!-- SPDX-License-Identifier: LGPL-2.1-or-later -->\n")
foreach(file IN LISTS FILES)
    file(READ "${file}" text)
    string(FIND "${text}" "SPDX-License-Identifier" found)
    if(found EQUAL -1)
        string(REGEX REPLACE "^(<\\?xml[^>]*>\n)" "\\1${header}" text "${text}")
        file(WRITE "${file}" "${text}")
    endif()
endforeach()
