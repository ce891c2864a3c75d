#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The viewer in a real X server (Xvfb, Qt's xcb platform): its dialog window is
# found by its title, the size hints it gives the window manager fix its size,
# and Return or Escape closes it with exit status 0. A window destroyed by
# another client ends the dialog as closing it does, and closed standard
# descriptors do not become the display's connection. No OpenGL is loaded.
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

    press "$window" "$key"
    expect_end "$key" 0
    echo "$key: window $window, fixed at $minimum, closed with status 0"
}

# Another client destroys the dialog's window (XDestroyWindow): the viewer goes
# on to the next file, as when the dialog is closed, and then ends.
destroyed_from_outside() {
    "$viewer" "$media" "$media" >"$work/viewer.log" 2>&1 &
    viewer_pid=$!
    local first second
    first=$(xvfb_window_titled "$title") || { echo "FAIL: no first window" >&2; exit 1; }
    xdotool windowclose "$first"
    second=$(xvfb_window_titled "$title") || {
        echo "FAIL: the viewer did not go on after its window was destroyed" >&2
        exit 1
    }
    [ "$second" != "$first" ] || { echo "FAIL: the destroyed window is still listed" >&2; exit 1; }
    xdotool windowclose "$second"
    expect_end "a destroyed window" 0
    echo "windows destroyed from outside: $first, then $second; status 0"
}

# With standard descriptors closed ($1, a shell redirection), the X connection
# or the reader's socket would take their numbers, and the error message
# below would be written into it. Here a file that cannot be read comes
# first: its message box, then the dialog, are closed with Return, and the
# status tells of the unreadable file.
closed_descriptors() {
    eval '"$viewer" "$work/missing.mp4" "$media" '"$1"' &'
    viewer_pid=$!
    local box dialog
    box=$(xvfb_window_titled "zentiq-fileinfo") || {
        echo "FAIL: no message box for the missing file with closed descriptors" >&2
        exit 1
    }
    press "$box" Return
    dialog=$(xvfb_window_titled "$title") || {
        echo "FAIL: no dialog after the message box with closed descriptors" >&2
        exit 1
    }
    press "$dialog" Return
    : >"$work/viewer.log"
    expect_end "closed descriptors ($1)" 1
    echo "closed standard descriptors ($1): message box and dialog shown, status 1"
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
