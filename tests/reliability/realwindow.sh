#!/usr/bin/env bash
# The viewer in a real X server (Xvfb, Qt's xcb platform): its dialog window is
# found by its title, the size hints it gives the window manager fix its size,
# and Return or Escape closes it with exit status 0.
#
#   realwindow.sh VIEWER MEDIA-FILE
#
# Exits 77 (a skip for CTest) only when there is no Xvfb to run.
set -euo pipefail
viewer=$1
media=$2

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed (Debian package xvfb); the real window is not tested"
    exit 77
fi
for tool in xdotool xprop; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing (Debian packages xdotool and x11-utils)" >&2
        exit 1
    }
done

work=$(mktemp -d)
xvfb=
viewer_pid=
finish() {
    [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# The server picks a free display itself and writes its number once it accepts
# connections; no other test's server is taken over.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

title="$(basename "$media") - File information"

# Starts the viewer, waits for its window, checks the hints, presses $1 and
# expects the viewer to end with status 0.
close_with() {
    local key=$1
    "$viewer" "$media" >"$work/viewer.log" 2>&1 &
    viewer_pid=$!

    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$(printf '%s' "$title" | sed 's/[.[\*^$]/\\&/g')\$" | head -n 1) || {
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

    # Without a window manager, nobody gives the new window the focus.
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$key"

    local status=0
    timeout 30 tail --pid="$viewer_pid" -f /dev/null || {
        echo "FAIL: $key did not close the dialog" >&2
        exit 1
    }
    wait "$viewer_pid" || status=$?
    viewer_pid=
    if [ "$status" -ne 0 ]; then
        echo "FAIL: after $key the viewer ended with status $status" >&2
        cat "$work/viewer.log" >&2
        exit 1
    fi
    echo "$key: window $window, fixed at $minimum, closed with status 0"
}

close_with Return
close_with Escape
