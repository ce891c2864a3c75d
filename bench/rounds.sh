# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the bench scripts: options, measures run once each and then alternated
# round by round, their medians and ratios. The script sets $scratch, the arrays
# measures and labels, and measure INDEX ARGS..., one figure in µs into $scratch/INDEX.

# readOptions SYNOPSIS LEAST LETTER=VARIABLE... -- ARGS...: each -LETTER VALUE
# of ARGS into its VARIABLE, the rest into the array operands; an unknown
# option, or fewer than LEAST operands, ends the script with the synopsis.
readOptions() {
    local synopsis=$1 least=$2 letters= option
    local -A variableOf=()
    shift 2
    while [ "$1" != -- ]; do
        variableOf[${1%%=*}]=${1#*=}
        letters+="${1%%=*}:"
        shift
    done
    shift
    OPTIND=1
    while getopts ":$letters" option; do
        [ -n "${variableOf[$option]:-}" ] || {
            echo "usage: $0 $synopsis" >&2
            exit 2
        }
        printf -v "${variableOf[$option]}" '%s' "$OPTARG"
    done
    shift $((OPTIND - 1))
    [ $# -ge "$least" ] || {
        echo "usage: $0 $synopsis" >&2
        exit 2
    }
    operands=("$@")
}

# runEachOnce RUN NAMES COUNT ARGS...: RUN INDEX ARGS... for each index below
# COUNT, output dropped; one that fails ends the script with what it wrote,
# named by the array NAMES.
runEachOnce() {
    local run=$1 count=$3 i
    local -n names=$2
    shift 3
    for ((i = 0; i < count; ++i)); do
        if ! "$run" "$i" "$@" >/dev/null 2>"$scratch/err"; then
            echo "$0: ${names[i]}${1:+ on $1} failed:" >&2
            head -n 20 "$scratch/err" >&2
            exit 1
        fi
    done
}

# warmUp ARGS...: each measure once, to check it and to read its libraries
# from disk, and its figures emptied.
warmUp() {
    local i
    for i in "${!measures[@]}"; do
        : >"$scratch/$i"
    done
    runEachOnce measure labels "${#measures[@]}" "$@"
}

# alternate ROUNDS ARGS...: A B C ... A B C ..., so that drift of a shared
# machine falls on every measure alike.
alternate() {
    local rounds=$1 round i
    shift
    for ((round = 0; round < rounds; ++round)); do
        for i in "${!measures[@]}"; do
            measure "$i" "$@" >>"$scratch/$i"
        done
    done
}

median() { # file of numbers, one a line
    sort -g "$1" | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
minimum() { sort -g "$1" | head -n 1; }
ms() { awk -v u="$1" -v d="${2:-1}" 'BEGIN { printf "%.*f", d, u / 1000 }'; } # microseconds [decimals]
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
roundRatio() { # file file: the median of the per-round ratios
    paste "$1" "$2" | awk '{ printf "%.6f\n", $1 / $2 }' >"$scratch/ratios"
    awk -v r="$(median "$scratch/ratios")" 'BEGIN { printf "%.2f", r }'
}
# The spread of the per-round ratios roundRatio left in $scratch/ratios: the
# middle half of them, first to third quartile.
ratioSpread() {
    sort -g "$scratch/ratios" | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        lo = int((NR - 1) / 4) + 1; hi = NR - int((NR - 1) / 4)
        printf "%.2f-%.2f", v[lo], v[hi] }'
}
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g) ? "met" : "NOT met" }'; }

# report NAME FILE-A FILE-B [GOAL]: the RATIO line of A's median over B's,
# with the median and the middle half of the per-round ratios.
report() {
    local r
    r=$(ratio "$(median "$2")" "$(median "$3")")
    printf "RATIO %-52s = %s (per round %s, middle half %s)" "$1" "$r" \
        "$(roundRatio "$2" "$3")" "$(ratioSpread)"
    [ -z "${4:-}" ] || printf "  goal <= %s: %s" "$4" "$(verdict "$r" "$4")"
    echo
}

# ownRuntimeDir: a runtime folder in $scratch where none is set; Qt warns on
# every start without one.
ownRuntimeDir() {
    [ -z "${XDG_RUNTIME_DIR:-}" ] || return 0
    export XDG_RUNTIME_DIR=$scratch/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# startXvfb: an X server on a free display it picks itself, its pid in $xvfb and
# its name in $display, without a window manager, so the root window sees each
# client map its own window; -noreset, since a resetting server refuses clients.
startXvfb() {
    local i
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$scratch/display" \
        2>"$scratch/xvfb.log" &
    xvfb=$!
    for ((i = 0; i < 100; ++i)); do
        [ -s "$scratch/display" ] && break
        sleep 0.05
    done
    [ -s "$scratch/display" ] || {
        echo "$0: Xvfb did not start:" >&2
        cat "$scratch/xvfb.log" >&2
        exit 1
    }
    display=:$(head -n 1 "$scratch/display")
}
