#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The viewer's window carries the name of its desktop entry: on Wayland, its
# toplevel's app_id, by which a desktop finds the entry's name and icon for
# the window. Under weston's headless backend, through Qt's Wayland platform;
# the client's requests as WAYLAND_DEBUG shows them.
#
#   waylandappid.sh VIEWER MEDIA-FILE DESKTOP-ENTRY QT-WAYLAND-PLUGIN
#
# Exits 77 (a skip for CTest) when weston cannot run here, or Qt's Wayland
# platform is not installed.
set -euo pipefail
viewer=$1
media=$2
expected=$(basename "$3" .desktop)
plugin=$4

command -v weston >/dev/null || {
    echo "FAIL: weston is missing (Debian package weston)" >&2
    exit 1
}
if [ ! -e "$plugin" ]; then
    echo "SKIP: Qt's Wayland platform is not installed ($plugin; Debian package qtwayland5 or qt6-wayland)" >&2
    exit 77
fi
weston_pid=
viewer_pid=
source "$(dirname "$0")/../support/workfolder.sh"
end_on_exit viewer_pid weston_pid
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
socket=wayland-appid
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "SKIP: weston's headless backend does not start here:" >&2
    cat "$work/weston.log" >&2
    exit 77
fi

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$viewer" "$media" >/dev/null 2>"$work/viewer.log" &
viewer_pid=$!
for _ in $(seq 150); do
    grep -q 'set_app_id(' "$work/viewer.log" && break
    kill -0 "$viewer_pid" 2>/dev/null || break
    sleep 0.1
done
found=$(grep -o 'set_app_id("[^"]*")' "$work/viewer.log" | head -n 1 | sed 's/^set_app_id("\(.*\)")$/\1/' || true)
if [ "$found" != "$expected" ]; then
    echo "FAIL: the toplevel's app_id is ${found:-not set}, the desktop entry $expected.desktop" >&2
    grep -v '^\[' "$work/viewer.log" | head -n 20 >&2 || true
    exit 1
fi
echo "app_id $expected"
