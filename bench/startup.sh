#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# How long the viewer takes until its window is on the screen, against the
# plain-Qt floor program (zentiq-floor) started with Qt's defaults, on an X
# server and on a Wayland compositor. Per round, alternated so that drift of a
# shared machine falls on all alike:
#   X (Xvfb, no window manager; zentiq-mapwatch, until the window is mapped)
#     A  zentiq-fileinfo FILE                            as a user starts it
#     B  zentiq-floor FILE                               Qt's defaults
#     C  zentiq-fileinfo FILE, QT_XCB_GL_INTEGRATION=xcb_glx  a user's GL integration
#     D  zentiq-floor FILE, QT_XCB_GL_INTEGRATION=none   the floor without GL
#   Wayland (sway's headless backend; until sway reports the new window, which
#   it does once the window is mapped: its first buffer committed)
#     E  zentiq-fileinfo FILE                            as a user starts it
#     F  zentiq-floor FILE, QT_QPA_PLATFORM=wayland      Qt's Wayland platform
# Medians (minimums in brackets); each RATIO is the ratio of two medians, the
# median of the per-round ratios in brackets.
#
# Usage: bench/startup.sh [-n ROUNDS] TOOLS [FILE]
# TOOLS is the list the build writes (BUILD/bench/compare-tools.txt). FILE
# defaults to the repository's samples/sample.mp4. The Wayland part needs
# sway (as root it runs sway as the user nobody, since sway refuses root) and
# is left out, saying why, where sway cannot run.
set -euo pipefail
. "$(dirname "$0")/tools.sh"
. "$(dirname "$0")/../tests/support/sway.sh"

rounds=30
usage() {
    echo "usage: $0 [-n ROUNDS] TOOLS [FILE]" >&2
    exit 2
}
while getopts "n:" option; do
    case $option in
    n) rounds=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
toolsList=$1
file=${2:-$(dirname "$0")/../samples/sample.mp4}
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

Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$scratch/display" \
    2>"$scratch/xvfb.log" &
xvfb=$!
for ((i = 0; i < 100; ++i)); do
    [ -s "$scratch/display" ] && break
    sleep 0.05
done
[ -s "$scratch/display" ] || { echo "$0: Xvfb did not start:" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
display=:$(head -n 1 "$scratch/display")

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

median() { sort -g "$1" | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "nan"; exit }
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minimum() { sort -g "$1" | head -n 1; }
ms() { awk -v u="$1" 'BEGIN { printf "%.1f", u / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
roundRatio() {
    paste "$1" "$2" | awk '{ printf "%.6f\n", $1 / $2 }' >"$scratch/ratios"
    awk -v r="$(median "$scratch/ratios")" 'BEGIN { printf "%.2f", r }'
}
report() { # name a b goal
    local r
    r=$(ratio "$(median "$2")" "$(median "$3")")
    printf "RATIO %-52s = %s (per round %s)" "$1" "$r" "$(roundRatio "$2" "$3")"
    if [ -n "$4" ]; then
        printf "  goal <= %s: %s" "$4" "$(awk -v r="$r" -v g="$4" 'BEGIN { print (r <= g) ? "met" : "NOT met" }')"
    fi
    echo
}

echo "Machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "File: $file; $rounds rounds, ${#measures[@]} measures alternated; medians (minimums)"
# Each once first: a failing one says why, and the libraries are read from disk.
for i in "${!measures[@]}"; do
    : >"$scratch/$i"
    if ! measure "$i" >/dev/null 2>"$scratch/err"; then
        echo "$0: ${labels[i]} failed:" >&2
        cat "$scratch/err" >&2
        exit 1
    fi
done
for ((round = 0; round < rounds; ++round)); do
    for i in "${!measures[@]}"; do
        measure "$i" >>"$scratch/$i"
    done
done

printf "%-52s %10s %10s\n" "until the window is on the screen" "median ms" "(min)"
for i in "${!measures[@]}"; do
    printf "%-52s %10s %10s\n" "${labels[i]}" "$(ms "$(median "$scratch/$i")")" \
        "($(ms "$(minimum "$scratch/$i")"))"
done
report "X: zentiq-fileinfo / zentiq-floor (defaults)" "$scratch/0" "$scratch/1" 0.60
report "X: zentiq-fileinfo / zentiq-floor without GL" "$scratch/0" "$scratch/3" ""
report "X: zentiq-fileinfo, user's GL / zentiq-floor (defaults)" "$scratch/2" "$scratch/1" ""
if [ -n "$wayland" ]; then
    report "Wayland: zentiq-fileinfo / zentiq-floor" "$scratch/4" "$scratch/5" 1.00
fi
