#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The viewer in a real X server (Xvfb, Qt's xcb platform): its dialog window is
# found by its title, the size hints it gives the window manager fix its size,
# and Return or Escape closes it with exit status 0. A window destroyed by
# another client ends the dialog as closing it does, and closed standard
# descriptors do not become the display's connection. No OpenGL is loaded.
# Several files: one list window, each file's dialog a key away over it, one
# key ends the run.
#
#   realwindow.sh VIEWER MEDIA-FILE
#
# Exits 77 (a skip for CTest) only when there is no Xvfb to run.
set -euo pipefail
viewer=$1
media=$2

for tool in xdotool xprop; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing (Debian packages xdotool and x11-utils)" >&2
        exit 1
    }
done

untested="the real window"
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/../support/viewerend.sh"

title="$(basename "$media") - File information"
list_title="Media files"

# Succeeds once window $1 is no longer shown, or fails after 10 s.
xvfb_window_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}

press() {
    # Without a window manager, nobody gives the new window the focus.
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers "$2"
}

# Starts the viewer, waits for its window, checks the hints, presses $1 and
# expects the viewer to end with status 0.
close_with() {
    local key=$1
    "$viewer" "$media" >"$work/viewer.log" 2>&1 &
    viewer_pid=$!

    local window
    window=$(xvfb_window_titled "$title") || {
        echo "FAIL: no window titled \"$title\" appeared" >&2
        cat "$work/viewer.log" >&2
        exit 1
    }

    local hints minimum maximum
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    minimum=$(sed -n 's/.*program specified minimum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
    maximum=$(sed -n 's/.*program specified maximum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
    if [ -z "$minimum" ] || [ "$minimum" != "$maximum" ]; then
        echo "FAIL: the window's size is not fixed: minimum '$minimum', maximum '$maximum'" >&2
        echo "$hints" >&2
        exit 1
    fi

    # One file is shown as it always was: its dialog alone, no list.
    if xdotool search --onlyvisible --name "^$list_title\$" >/dev/null 2>&1; then
        echo "FAIL: one file brought up the list window" >&2
        exit 1
    fi
    press "$window" "$key"
    expect_end "$key" 0
    echo "$key: window $window, fixed at $minimum, closed with status 0"
}

# Another client destroys a window (XDestroyWindow): the dialog over the list
# of two files ends as closing it does, the list stays; the list destroyed
# ends the run.
destroyed_from_outside() {
    "$viewer" "$media" "$media" >"$work/viewer.log" 2>&1 &
    viewer_pid=$!
    local dialog list
    dialog=$(xvfb_window_titled "$title") || { echo "FAIL: no first dialog" >&2; exit 1; }
    list=$(xvfb_window_titled "$list_title") || { echo "FAIL: no list window" >&2; exit 1; }
    xdotool windowclose "$dialog"
    if xvfb_window_gone "$dialog"; then :; else
        echo "FAIL: the destroyed dialog is still listed" >&2
        exit 1
    fi
    kill -0 "$viewer_pid" 2>/dev/null || { echo "FAIL: the run ended with its dialog" >&2; exit 1; }
    xdotool windowclose "$list"
    expect_end "a destroyed window" 0
    echo "windows destroyed from outside: dialog $dialog, then list $list; status 0"
}

# With standard descriptors closed ($1, a shell redirection), the X connection
# or the reader's socket would take their numbers, and the error message
# below would be written into it. Here a file that cannot be read comes
# first: its message box opens over the list at once and is closed with
# Return; the second file's dialog is opened from the list and closed, then
# Escape closes the list, and the status tells of the unreadable file.
closed_descriptors() {
    eval '"$viewer" "$work/missing.mp4" "$media" '"$1"' &'
    viewer_pid=$!
    local box list dialog
    box=$(xvfb_window_titled "zentiq-fileinfo") || {
        echo "FAIL: no message box for the missing file with closed descriptors" >&2
        exit 1
    }
    list=$(xvfb_window_titled "$list_title") || { echo "FAIL: no list window" >&2; exit 1; }
    press "$box" Return
    xvfb_window_gone "$box" || { echo "FAIL: Return left the message box" >&2; exit 1; }
    press "$list" Down
    press "$list" Return
    dialog=$(xvfb_window_titled "$title") || {
        echo "FAIL: no dialog for the second file with closed descriptors" >&2
        exit 1
    }
    press "$dialog" Return
    xvfb_window_gone "$dialog" || { echo "FAIL: Return left the dialog" >&2; exit 1; }
    press "$list" Escape
    : >"$work/viewer.log"
    expect_end "closed descriptors ($1)" 1
    echo "closed standard descriptors ($1): message box and dialog shown over the list, status 1"
}

# COUNT links to the media file in $work/many, their names in files.
make_selection() {
    local count=$1 i
    mkdir -p "$work/many"
    cp "$media" "$work/many/clip.mp4"
    files=()
    for i in $(seq -w 1 "$count"); do
        ln "$work/many/clip.mp4" "$work/many/clip-$i.mp4"
        files+=("$work/many/clip-$i.mp4")
    done
}

# Presses $2 in window $1 and expects the viewer to end within a second, with
# status $3, and every process it started gone within two more.
end_with_key() {
    end_by "$2" "$3" press "$1" "$2"
}

# 300 files: one list window, the first file's dialog over it at once. Escape
# closes that dialog, the keyboard alone opens the third file's and closes
# it, and one key (the platform's quit key) ends the run at once, its
# processes with it.
selection_of_many() {
    make_selection 300
    "$viewer" "${files[@]}" >"$work/viewer.log" 2>&1 &
    viewer_pid=$!
    local list first third
    list=$(xvfb_window_titled "$list_title") || { echo "FAIL: no list window" >&2; exit 1; }
    first=$(xvfb_window_titled "clip-001.mp4 - File information") || {
        echo "FAIL: the first file's dialog did not open over the list" >&2
        exit 1
    }
    if [ "$(xdotool search --onlyvisible --name ' - File information$' | wc -l)" -ne 1 ]; then
        echo "FAIL: more than one dialog is shown" >&2
        exit 1
    fi
    press "$first" Escape
    xvfb_window_gone "$first" || { echo "FAIL: Escape left the first dialog" >&2; exit 1; }
    kill -0 "$viewer_pid" 2>/dev/null || { echo "FAIL: the run ended with the dialog" >&2; exit 1; }
    press "$list" Down
    press "$list" Down
    press "$list" Return
    third=$(xvfb_window_titled "clip-003.mp4 - File information") || {
        echo "FAIL: Down, Down, Return did not open the third file's dialog" >&2
        exit 1
    }
    press "$third" Escape
    xvfb_window_gone "$third" || { echo "FAIL: Escape left the third dialog" >&2; exit 1; }
    end_with_key "$list" ctrl+q 0
    echo "300 files: one list, the first and third dialogs opened and closed by keys; Ctrl+Q ended the run in $ended_in ms with status 0, its processes gone"
    rm -rf "$work/many"
}

# Ctrl+Q in the first dialog of 3000 files, most of them still to be read,
# ends the run as at once.
quit_while_reading() {
    make_selection 3000
    "$viewer" "${files[@]}" >"$work/viewer.log" 2>&1 &
    viewer_pid=$!
    local first
    first=$(xvfb_window_titled "clip-0001.mp4 - File information") || {
        echo "FAIL: the first file's dialog did not open over the list" >&2
        exit 1
    }
    end_with_key "$first" ctrl+q 0
    echo "3000 files: Ctrl+Q in the first dialog ended the run in $ended_in ms, its processes gone"
    rm -rf "$work/many"
}

# Ctrl+Q in a box over the list ends the run as well, with the status of the
# file that could not be read.
quit_from_a_box() {
    "$viewer" "$work/missing.mp4" "$media" "$media" >"$work/viewer.log" 2>&1 &
    viewer_pid=$!
    local box
    box=$(xvfb_window_titled "zentiq-fileinfo") || { echo "FAIL: no message box" >&2; exit 1; }
    press "$box" ctrl+q
    expect_end "Ctrl+Q in a message box" 1
    echo "Ctrl+Q in the message box over the list: status 1"
}

# Without QT_XCB_GL_INTEGRATION the viewer starts Qt's X platform without its
# OpenGL integration: no OpenGL driver is loaded for a dialog that never
# draws with one.
without_opengl() {
    env -u QT_XCB_GL_INTEGRATION "$viewer" "$media" >"$work/viewer.log" 2>&1 &
    viewer_pid=$!
    local window
    window=$(xvfb_window_titled "$title") || {
        echo "FAIL: no window titled \"$title\" appeared" >&2
        exit 1
    }
    # Qt's GL integration and what it brings: the vendor's GLX or EGL and the
    # driver. (The vendor-neutral libGL, libEGL and libOpenGL are linked by
    # Qt's GUI library itself.)
    refuse_loaded "the dialog loaded OpenGL:" '/xcbglintegrations/|/dri/|/libGLX_|/libEGL_'
    press "$window" Return
    expect_end "Return" 0
    echo "without QT_XCB_GL_INTEGRATION: no OpenGL driver loaded"
}

close_with Return
close_with Escape
without_opengl
destroyed_from_outside
closed_descriptors '>&- 2>&-'
closed_descriptors '<&- >&- 2>&-'
selection_of_many
quit_while_reading
quit_from_a_box
