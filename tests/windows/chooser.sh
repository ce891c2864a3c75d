#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The viewer started without files in a real X server (Xvfb, Qt's xcb
# platform), as it is from a menu: its file chooser opens at the folder chosen
# from last time, a file named there is shown, and Escape in the chooser ends
# the viewer quietly with status 0.
#
#   chooser.sh VIEWER MEDIA-FILE
#
# Exits 77 (a skip for CTest) only when there is no Xvfb to run.
set -euo pipefail
viewer=$1
media=$2

command -v xdotool >/dev/null || {
    echo "FAIL: xdotool is missing (Debian package xdotool)" >&2
    exit 1
}

untested="the file chooser"
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/../support/viewerend.sh"

# A user of our own: the folder of the last choice is remembered in their
# settings, and the chooser is Qt's own, not one of a desktop session.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
# A session has one; without it Qt says so, and cancelling would not be quiet.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME
mkdir -p "$HOME/media"
cp "$media" "$HOME/media/clip.mp4"
settings=$XDG_CONFIG_HOME/zentiq-fileinfo/zentiq-fileinfo.conf
mkdir -p "$(dirname "$settings")"
printf '[chooser]\nfolder=%s\n' "$HOME/media" >"$settings"

# Waits for a window titled exactly $1 and gives it the focus, which nobody
# else does without a window manager.
focus_window() {
    local window
    window=$(xvfb_window_titled "$1") || {
        echo "FAIL: no window titled \"$1\" appeared" >&2
        cat "$work/viewer.log" >&2
        exit 1
    }
    xdotool windowfocus --sync "$window"
}

# Cancel: nothing was asked for, so nothing went wrong.
"$viewer" >"$work/viewer.log" 2>&1 &
viewer_pid=$!
focus_window "Choose media files"
xdotool key --clearmodifiers Escape
expect_end "Escape in the chooser" 0
if [ -s "$work/viewer.log" ]; then
    echo "FAIL: cancelling is not quiet:" >&2
    cat "$work/viewer.log" >&2
    exit 1
fi
echo "Escape: the chooser closed, status 0, nothing said"

# A name alone is found only in the folder the chooser opened at.
"$viewer" >"$work/viewer.log" 2>&1 &
viewer_pid=$!
focus_window "Choose media files"
xdotool type --delay 20 "clip.mp4"
xdotool key --clearmodifiers Return
focus_window "clip.mp4 - File information"
xdotool key --clearmodifiers Return
expect_end "Return in the dialog" 0
grep -qx "folder=$HOME/media" "$settings" || {
    echo "FAIL: the folder is not remembered:" >&2
    cat "$settings" >&2
    exit 1
}
echo "clip.mp4 chosen in the remembered folder and shown, status 0"
