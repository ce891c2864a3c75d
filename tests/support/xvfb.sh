# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the tests that need a real X server. It starts Xvfb on a display
# the server picks itself (so no other test's server is taken over), exports
# DISPLAY once the server accepts connections, and when the test exits ends
# the server and the program under test ($viewer_pid, if the test sets it)
# and removes $work, the test's scratch folder. Without Xvfb the test is
# skipped (status 77), saying what goes untested: $untested.
if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed (Debian package xvfb); $untested is not tested"
    exit 77
fi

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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
