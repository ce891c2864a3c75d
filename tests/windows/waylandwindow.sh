#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The viewer on a Wayland session without X, under a headless compositor, as
# a user's session starts it: no QT_QPA_PLATFORM, no DISPLAY, only the
# compositor's socket.
#
#   waylandwindow.sh weston VIEWER MEDIA-FILE
#       The dialog's toplevel appears under weston, through Qt's Wayland
#       platform, with the file's title and a fixed size (the client's own
#       requests, as WAYLAND_DEBUG shows them), with Qt's decorations, weston
#       drawing none.
#   waylandwindow.sh sway VIEWER MEDIA-FILE
#       sway closes the dialog's toplevel over the list of two files
#       (swaymsg kill, the compositor's close): the list stays, and closing it
#       ends the run with status 0. sway decorates windows itself: the dialog
#       draws no decorations and loads no OpenGL. Then 300 files, driven by a
#       virtual keyboard (wtype): the third file's dialog opened and closed,
#       Ctrl+Q ends the run at once. sway refuses to run as root; as root the
#       test runs it as the user nobody.
#
# Exits 77 (a skip for CTest) only when the compositor cannot run here.
set -euo pipefail
. "$(dirname "$0")/../support/sway.sh"
. "$(dirname "$0")/../support/viewerend.sh"
compositor=$1
viewer=$2
media=$3

case $compositor in
weston) package=weston tools=(weston) ;;
sway) package=sway tools=(sway swaymsg) ;;
*) echo "usage: $0 weston|sway VIEWER MEDIA-FILE" >&2; exit 2 ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing (Debian package $package)" >&2
        exit 1
    }
done

compositor_pid=
viewer_pid=
source "$(dirname "$0")/../support/workfolder.sh"
end_on_exit viewer_pid compositor_pid
chmod 755 "$work"

# The compositor's runtime folder, and the viewer's own: the viewer finds
# the compositor by the socket's absolute path, so the two need not be one
# folder, nor have one owner.
runtime=$work/compositor
mkdir -m 700 "$runtime" "$work/viewer"
title="$(basename "$media") - File information"
list_title="Media files"

# Waits until the compositor's socket $1 takes connections, or fails.
wait_for_socket() {
    for _ in $(seq 100); do
        [ -S "$1" ] && return 0
        kill -0 "$compositor_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "FAIL: $compositor did not start" >&2
    cat "$work/compositor.log" >&2
    exit 1
}

# The viewer as a Wayland-only session starts it; its client's requests go
# to viewer.log.
start_viewer() {
    env -u QT_QPA_PLATFORM -u DISPLAY -u QT_XCB_GL_INTEGRATION -u WAYLAND_SOCKET \
        XDG_RUNTIME_DIR="$work/viewer" WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client \
        "$viewer" "$@" >"$work/viewer.out" 2>"$work/viewer.log" &
    viewer_pid=$!
}

weston_window() {
    socket=$runtime/zentiq-test
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=zentiq-test \
        --idle-time=0 >"$work/compositor.log" 2>&1 &
    compositor_pid=$!
    wait_for_socket "$socket"

    start_viewer "$media"
    # The quoted title as the client's request spells it.
    local request="xdg_toplevel@[0-9]*\.set_title(\"$(printf '%s' "$title" | sed 's/[.[\*^$]/\\&/g')\")"
    local toplevel=
    for _ in $(seq 300); do
        toplevel=$(sed -n "s/.* -> \(xdg_toplevel@[0-9]*\)\.set_title(.*/\1/p" "$work/viewer.log" |
            head -n 1)
        # Shown once a buffer was attached to a surface after the title was set.
        if [ -n "$toplevel" ] && grep -q "$request" "$work/viewer.log" &&
            sed -n "/$request/,\$p" "$work/viewer.log" | grep -q ' -> wl_surface@[0-9]*\.attach(wl_buffer'; then
            break
        fi
        toplevel=
        kill -0 "$viewer_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$toplevel" ]; then
        echo "FAIL: no toplevel titled \"$title\" was shown under weston" >&2
        grep -E 'set_title|wl_registry.bind|^[^[]' "$work/viewer.log" >&2 || true
        exit 1
    fi
    local minimum maximum
    minimum=$(sed -n "s/.* -> $toplevel\.set_min_size(\(.*\))/\1/p" "$work/viewer.log" | tail -n 1)
    maximum=$(sed -n "s/.* -> $toplevel\.set_max_size(\(.*\))/\1/p" "$work/viewer.log" | tail -n 1)
    if [ -z "$minimum" ] || [ "$minimum" != "$maximum" ]; then
        echo "FAIL: the toplevel's size is not fixed: minimum '$minimum', maximum '$maximum'" >&2
        exit 1
    fi
    # weston leaves decorations to its clients: the dialog draws its own, with
    # which the user moves and closes it.
    grep -q '/wayland-decoration-client/' "/proc/$viewer_pid/maps" || {
        echo "FAIL: under weston the dialog has no decorations of its own" >&2
        exit 1
    }
    echo "weston: $toplevel titled \"$title\", fixed at $minimum, decorated by Qt, shown"
}

# The id of sway's window titled exactly $2 (default $title) whose id is not
# $1, once there is one; fails after 30 s or once the viewer has ended.
sway_window() {
    local other=$1 name=${2:-$title} id
    for _ in $(seq 300); do
        id=$(swaymsg -t get_tree 2>/dev/null | awk -v title="\"name\": \"$name\"," -v other="$other" '
            $1 == "\"id\":" { id = $2; sub(/,$/, "", id) }
            { line = $0; sub(/^ */, "", line) }
            line == title && id != other { print id; exit }') || true
        if [ -n "$id" ]; then
            printf '%s\n' "$id"
            return 0
        fi
        kill -0 "$viewer_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

sway_close() {
    local started=0
    sway_start "$runtime" "$work/sway" || started=$?
    compositor_pid=$sway_pid
    socket=$sway_socket
    case $started in
    0) ;;
    1)
        echo "SKIP: $sway_why; the compositor's close of the dialog is not tested"
        exit 77
        ;;
    *)
        echo "FAIL: $sway_why" >&2
        cat "$work/sway.log" >&2
        exit 1
        ;;
    esac
    # The viewer's socket is the compositor user's: root reaches it, and so
    # does the user who runs both.

    start_viewer "$media" "$media"
    local first second
    first=$(sway_window none) || {
        echo "FAIL: no window titled \"$title\" appeared under sway" >&2
        grep -v '^\[' "$work/viewer.log" >&2 || true
        exit 1
    }
    local tree
    tree=$(swaymsg -t get_tree)
    grep -q '"shell": "xdg_shell"' <<<"$tree" || {
        echo "FAIL: the dialog is not a Wayland toplevel" >&2
        exit 1
    }
    # sway decorates windows itself: the dialog draws no decorations of its
    # own, and loads no OpenGL for them.
    if grep -q '"border": "csd"' <<<"$tree"; then
        echo "FAIL: the dialog draws its own decorations under sway" >&2
        exit 1
    fi
    # (Qt's GUI library links the vendor-neutral libEGL itself: the vendor's
    # EGL, the driver and Qt's EGL buffer integration are what OpenGL brings.)
    refuse_loaded "under sway the dialog loaded" \
        '/dri/|/libEGL_|wayland-graphics-integration-client/|wayland-decoration-client/'
    local list
    list=$(sway_window none "$list_title") || {
        echo "FAIL: no list window under sway" >&2
        exit 1
    }
    swaymsg "[con_id=$first] kill" >/dev/null
    sway_window_gone "$first" || {
        echo "FAIL: sway's close left the dialog" >&2
        exit 1
    }
    kill -0 "$viewer_pid" 2>/dev/null || {
        echo "FAIL: the run ended with its dialog" >&2
        exit 1
    }
    swaymsg "[con_id=$list] kill" >/dev/null
    expect_end "sway's close" 0
    echo "sway: the dialog $first, then the list $list closed by the compositor; status 0"

    sway_selection
}

# Succeeds once sway shows no window of id $1, or fails after 10 s.
sway_window_gone() {
    for _ in $(seq 100); do
        swaymsg -t get_tree 2>/dev/null | grep -q "\"id\": $1," || return 0
        sleep 0.1
    done
    return 1
}

# Keys from a virtual keyboard (wtype), to the window sway has focused. The
# keyboard is new each time: the pause lets the viewer take it before the
# first key, which would otherwise come already pressed and be ignored.
sway_keys() {
    WAYLAND_DISPLAY=$socket XDG_RUNTIME_DIR=$work/viewer wtype -s 300 "$@"
}

# 300 files: the list, the first file's dialog over it at once; the keyboard
# alone closes it, opens the third file's dialog and closes it, and Ctrl+Q
# ends the run at once, with every process the viewer started.
sway_selection() {
    if ! command -v wtype >/dev/null; then
        echo "FAIL: wtype is missing (Debian package wtype)" >&2
        exit 1
    fi
    local files=() i
    mkdir -p "$work/many"
    cp "$media" "$work/many/clip.mp4"
    for i in $(seq -w 1 300); do
        ln "$work/many/clip.mp4" "$work/many/clip-$i.mp4"
        files+=("$work/many/clip-$i.mp4")
    done
    start_viewer "${files[@]}"
    local list first third
    list=$(sway_window none "$list_title") || { echo "FAIL: no list window under sway" >&2; exit 1; }
    first=$(sway_window none "clip-001.mp4 - File information") || {
        echo "FAIL: the first file's dialog did not open over the list" >&2
        exit 1
    }
    sway_keys -k Escape
    sway_window_gone "$first" || { echo "FAIL: Escape left the first dialog" >&2; exit 1; }
    sway_keys -k Down -k Down -k Return
    third=$(sway_window none "clip-003.mp4 - File information") || {
        echo "FAIL: Down, Down, Return did not open the third file's dialog" >&2
        exit 1
    }
    sway_keys -k Escape
    sway_window_gone "$third" || { echo "FAIL: Escape left the third dialog" >&2; exit 1; }
    end_by "Ctrl+Q" 0 sway_keys -M ctrl -k q -m ctrl
    echo "sway, 300 files: the first and third dialogs closed and opened by keys; Ctrl+Q ended the run in $ended_in ms (300 of them the keyboard's pause) with status 0, its processes gone"
}

case $compositor in
weston) weston_window ;;
sway) sway_close ;;
esac
