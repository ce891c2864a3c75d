#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# One run of many small files: `zentiq-fileinfo --print` over COUNT copies of a
# small MP4 (2 s, 320x240 H.264 + AAC, 27 kB), a viewer against another one
# (the one before a change, say), alternated A B A B ... so that drift of a
# shared machine falls on both alike. Each run is taken by zentiq-walltime,
# from just before the start until every process of the run has ended (the
# readers included). Then the peak RSS of every process of one run, added up
# (zentiq-peakrss), and the largest of any one process, for both.
#
# Usage: bench/manyfiles.sh [-n ROUNDS] [-c COUNT] [-o DIR] TOOLS REFERENCE [VIEWER]
# TOOLS is the list the build writes (BUILD/bench/compare-tools.txt); VIEWER
# defaults to the viewer it names. REFERENCE is the viewer to hold it against,
# with its reader beside it (a build of the commit before, for instance).
# The files are made once into DIR (default: many-files next to TOOLS).
set -euo pipefail
. "$(dirname "$0")/tools.sh"

rounds=10
count=2000
media=
usage() {
    echo "usage: $0 [-n ROUNDS] [-c COUNT] [-o DIR] TOOLS REFERENCE [VIEWER]" >&2
    exit 2
}
while getopts "n:c:o:" option; do
    case $option in
    n) rounds=$OPTARG ;;
    c) count=$OPTARG ;;
    o) media=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
toolsList=$1
reference=$2
viewer=${3:-}
readTools "$toolsList"
viewer=${viewer:-$builtViewer}
media=${media:-$(dirname "$toolsList")/many-files}
requireTools "$viewer" "$reference" "$walltime" "$peakrss"
command -v ffmpeg >/dev/null || {
    echo "$0: ffmpeg is missing (scripts/deps.sh lists the packages)" >&2
    exit 1
}

mkdir -p "$media"
if [ ! -s "$media/$count/small-$count.mp4" ]; then
    mkdir -p "$media/$count"
    ffmpeg -nostdin -hide_banner -loglevel error -y \
        -f lavfi -i "testsrc2=size=320x240:rate=25:duration=2" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=2" \
        -c:v libx264 -preset veryfast -pix_fmt yuv420p -b:v 100k \
        -c:a aac -b:a 64k -ac 2 "$media/small.mp4"
    for ((i = 1; i <= count; ++i)); do
        cp "$media/small.mp4" "$media/$count/small-$i.mp4"
    done
fi
files=()
for ((i = 1; i <= count; ++i)); do
    files+=("$media/$count/small-$i.mp4")
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$scratch/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi

names=(viewer reference)
programs=("$viewer" "$reference")
# Once each as it is, to check it and to warm the page cache.
for i in 0 1; do
    if ! QT_QPA_PLATFORM=offscreen "${programs[i]}" --print "${files[@]}" >"$scratch/out.$i" \
        2>"$scratch/err"; then
        echo "$0: ${programs[i]} failed:" >&2
        head -n 20 "$scratch/err" >&2
        exit 1
    fi
done
cmp -s "$scratch/out.0" "$scratch/out.1" ||
    echo "$0: warning: the two viewers print different things" >&2

: >"$scratch/t.0"
: >"$scratch/t.1"
for ((round = 0; round < rounds; ++round)); do
    for i in 0 1; do
        QT_QPA_PLATFORM=offscreen "$walltime" "${programs[i]}" --print "${files[@]}" |
            cut -d' ' -f2 >>"$scratch/t.$i"
    done
done

median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ms() { awk -v u="$1" 'BEGIN { printf "%.0f", u / 1000 }'; }

echo "Machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$count files, $rounds rounds alternated; wall time of the whole run, median (min) ms"
for i in 0 1; do
    printf "%-10s %8s (%s)   %s\n" "${names[i]}" "$(ms "$(median "$scratch/t.$i")")" \
        "$(ms "$(sort -g "$scratch/t.$i" | head -n 1)")" "${programs[i]}"
done
paste "$scratch/t.0" "$scratch/t.1" | awk '{ printf "%.6f\n", $1 / $2 }' >"$scratch/ratios"
ratio=$(awk -v a="$(median "$scratch/t.0")" -v b="$(median "$scratch/t.1")" \
    'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.30) ? "met" : "NOT met" }')
printf "RATIO viewer / reference = %s (per round %.2f)  goal <= 1.30: %s\n" "$ratio" \
    "$(median "$scratch/ratios")" "$verdict"

for i in 0 1; do
    QT_QPA_PLATFORM=offscreen "$peakrss" "${programs[i]}" --print "${files[@]}" >"$scratch/rss.$i"
    awk -v name="${names[i]}" '
        $1 == "total" { total = $2 }
        $1 == "process" { n++; if ($3 > largest) largest = $3 }
        END { printf "peak RSS %-10s all %d processes added up %.1f MiB, largest one %.1f MiB\n",
              name, n, total / 1024, largest / 1024 }' "$scratch/rss.$i"
done
