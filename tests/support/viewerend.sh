# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the tests that drive the viewer in a real window: $viewer_pid
# is the viewer they started, $work/viewer.log what it wrote.

# expect_end WHAT STATUS: waits for the viewer to end and expects STATUS;
# WHAT says what ended it. Its log is shown on a failure, without the
# protocol lines of WAYLAND_DEBUG.
expect_end() {
    local what=$1 expected=$2 status=0
    timeout 30 tail --pid="$viewer_pid" -f /dev/null || {
        echo "FAIL: $what did not end the viewer" >&2
        exit 1
    }
    wait "$viewer_pid" || status=$?
    viewer_pid=
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL: after $what the viewer ended with status $status, not $expected" >&2
        grep -v '^\[' "$work/viewer.log" >&2 || true
        exit 1
    fi
}

# refuse_loaded MESSAGE PATTERN: fails with MESSAGE and the libraries when the
# viewer has any mapped whose path matches the extended regular expression.
refuse_loaded() {
    local loaded
    loaded=$(grep -oE "/[^ ]*($2)[^ ]*\$" "/proc/$viewer_pid/maps" | sort -u) || true
    if [ -n "$loaded" ]; then
        echo "FAIL: $1" $loaded >&2
        exit 1
    fi
}
