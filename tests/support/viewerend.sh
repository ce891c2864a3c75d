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

# end_by WHAT STATUS COMMAND...: runs COMMAND, which ends the run, and expects
# the viewer to end within a second with STATUS and every process it started
# gone within two more; the milliseconds it took in $ended_in.
end_by() {
    local what=$1 expected=$2 children child started
    shift 2
    children=$(pgrep -P "$viewer_pid" | tr '\n' ' ') || true
    [ -n "$children" ] || { echo "FAIL: the viewer has no readers to end" >&2; exit 1; }
    started=$(date +%s%N)
    "$@"
    for _ in $(seq 100); do
        kill -0 "$viewer_pid" 2>/dev/null || break
        sleep 0.01
    done
    ended_in=$((($(date +%s%N) - started) / 1000000))
    kill -0 "$viewer_pid" 2>/dev/null && {
        echo "FAIL: $what did not end the run within a second" >&2
        exit 1
    }
    expect_end "$what" "$expected"
    for child in $children; do
        for _ in $(seq 20); do
            kill -0 "$child" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$child" 2>/dev/null; then
            echo "FAIL: the viewer's process $child outlived the run by 2 s" >&2
            exit 1
        fi
    done
}
