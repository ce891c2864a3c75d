# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the tests that need a real X server: Xvfb on a display of its own,
# DISPLAY exported once it answers, both it and $viewer_pid ended at exit, and
# $work (workfolder.sh). Without Xvfb: skipped (77), saying $untested goes untested.
if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed (Debian package xvfb); $untested is not tested"
    exit 77
fi

xvfb=
viewer_pid=
source "$(dirname "${BASH_SOURCE[0]}")/workfolder.sh"
end_on_exit viewer_pid xvfb

# The display is named, and the server claims it with its lock file before
# it listens, so of two servers started on one number the second exits and
# the next number is tried. Not -displayfd: with it Xvfb takes no lock, and
# servers searching for a free display at the same time can unlink each
# other's sockets and end up on a display nobody can connect to.
start_xvfb() {
    local display=$1
    # -noreset: a server that resets as its last client leaves refuses the
    # next one while it does, and a test starts one program after another.
    Xvfb ":$display" -noreset -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        # Ready once the lock names this server and a client gets through.
        if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$display-lock")" = "$xvfb" ] &&
            DISPLAY=:$display xdotool getdisplaygeometry >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$xvfb" 2>/dev/null || { wait "$xvfb" || true; xvfb=; return 1; }
        sleep 0.1
    done
    echo "FAIL: Xvfb did not start on :$display" >&2
    cat "$work/xvfb.log" >&2
    exit 1
}
xvfb_display=$((100 + RANDOM % 800))
for _ in $(seq 50); do
    start_xvfb "$xvfb_display" && break
    xvfb_display=$((100 + (xvfb_display - 99) % 800))
done
[ -n "$xvfb" ] || { echo "FAIL: Xvfb found no free display" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$xvfb_display

# Prints the id of a visible window titled exactly $1 once one exists, or
# fails after 30 s. xdotool's own --sync wait is not used: it asks for the
# attributes of every window it lists, and a window that the program destroys
# meanwhile (a closing file chooser, say) makes the X error end xdotool.
xvfb_window_titled() {
    local pattern window
    pattern="^$(printf '%s' "$1" | sed 's/[.[\*^$]/\\&/g')\$"
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1) || true
        if [ -n "$window" ]; then
            printf '%s\n' "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
