#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The time until the viewer's window is on the screen, on Xvfb and under sway, against
# the plain-Qt floor program, alternated round by round (docs/performance.md).
# Usage: bench/startup.sh [-n ROUNDS] TOOLS [FILE]
set -euo pipefail
. "$(dirname "$0")/tools.sh"
. "$(dirname "$0")/rounds.sh"
. "$(dirname "$0")/../tests/support/sway.sh"

rounds=30
readOptions "[-n ROUNDS] TOOLS [FILE]" 1 n=rounds -- "$@"
toolsList=${operands[0]}
file=${operands[1]:-$(dirname "$0")/../samples/sample.mp4}
readTools "$toolsList"
viewer=$builtViewer
requireTools "$viewer" "$floor" "$mapwatch"
command -v Xvfb >/dev/null || { echo "$0: Xvfb is missing (Debian package xvfb)" >&2; exit 1; }
[ -s "$file" ] || { echo "$0: no file $file" >&2; exit 1; }

scratch=$(mktemp -d)
chmod 755 "$scratch"
xvfb= sway= subscription=
cleanup() {
    [ -z "$subscription" ] || kill "$subscription" 2>/dev/null || true
    [ -z "$sway" ] || kill "$sway" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# The programs' own runtime folder; Qt warns on every start without one.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

startXvfb

# Wayland: sway headless, and its window events read as they come.
wayland=
start_sway() {
    local runtime=$scratch/sway started=0
    mkdir -m 700 "$runtime"
    sway_start "$runtime" "$scratch/sway" || started=$?
    sway=$sway_pid
    if [ "$started" -ne 0 ]; then
        echo "$sway_why: the Wayland figures are left out"
        return 1
    fi
    waylandSocket=$sway_socket
    mkfifo "$scratch/events"
    swaymsg -r -m -t subscribe '["window"]' >"$scratch/events" &
    subscription=$!
    exec 4<"$scratch/events"
    return 0
}
start_sway && wayland=yes

# Microseconds from just before the start until sway reports a new window;
# then the command is ended and its window's closing awaited.
wayland_mapped() { # platform command...: QT_QPA_PLATFORM ("" for none), the command
    local platform=$1 start end line
    shift
    local environment=(-u DISPLAY -u QT_XCB_GL_INTEGRATION -u QT_QPA_PLATFORM)
    [ -z "$platform" ] || environment+=(QT_QPA_PLATFORM="$platform")
    start=$EPOCHREALTIME
    env "${environment[@]}" WAYLAND_DISPLAY="$waylandSocket" "$@" >/dev/null 2>&1 &
    local pid=$!
    while IFS= read -r -t 20 line <&4; do
        [[ $line == *'"change": "new"'* || $line == *'"change":"new"'* ]] && break
    done
    end=$EPOCHREALTIME
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    while IFS= read -r -t 5 line <&4; do
        [[ $line == *'"change": "close"'* || $line == *'"change":"close"'* ]] && break
    done
    awk -v a="${start/./}" -v b="${end/./}" 'BEGIN { print b - a }'
}

measures=(x-viewer x-floor x-viewer-glx x-floor-none)
[ -z "$wayland" ] || measures+=(wayland-viewer wayland-floor)
labels=(
    "zentiq-fileinfo, X"
    "zentiq-floor, X, Qt's defaults"
    "zentiq-fileinfo, X, QT_XCB_GL_INTEGRATION=xcb_glx"
    "zentiq-floor, X, QT_XCB_GL_INTEGRATION=none"
    "zentiq-fileinfo, Wayland"
    "zentiq-floor, Wayland"
)
measure() { # index
    case $1 in
    0) env -u QT_QPA_PLATFORM -u QT_XCB_GL_INTEGRATION -u WAYLAND_DISPLAY DISPLAY="$display" \
        "$mapwatch" "$viewer" "$file" ;;
    1) env -u QT_QPA_PLATFORM -u QT_XCB_GL_INTEGRATION -u WAYLAND_DISPLAY DISPLAY="$display" \
        "$mapwatch" "$floor" "$file" ;;
    2) env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY QT_XCB_GL_INTEGRATION=xcb_glx \
        DISPLAY="$display" "$mapwatch" "$viewer" "$file" ;;
    3) env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY QT_XCB_GL_INTEGRATION=none DISPLAY="$display" \
        "$mapwatch" "$floor" "$file" ;;
    4) wayland_mapped "" "$viewer" "$file" ;;
    5) wayland_mapped wayland "$floor" "$file" ;;
    esac
}

echo "Machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "File: $file; $rounds rounds, ${#measures[@]} measures alternated; medians (minimums)"
warmUp
alternate "$rounds"

printf "%-52s %10s %10s\n" "until the window is on the screen" "median ms" "(min)"
for i in "${!measures[@]}"; do
    printf "%-52s %10s %10s\n" "${labels[i]}" "$(ms "$(median "$scratch/$i")")" \
        "($(ms "$(minimum "$scratch/$i")"))"
done
report "X: zentiq-fileinfo / zentiq-floor (defaults)" "$scratch/0" "$scratch/1" 0.50
report "X: zentiq-fileinfo / zentiq-floor without GL" "$scratch/0" "$scratch/3" ""
report "X: zentiq-fileinfo, user's GL / zentiq-floor (defaults)" "$scratch/2" "$scratch/1" ""
if [ -n "$wayland" ]; then
    report "Wayland: zentiq-fileinfo / zentiq-floor" "$scratch/4" "$scratch/5" 1.00
fi
