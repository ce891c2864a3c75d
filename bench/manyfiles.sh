#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# `zentiq-fileinfo --print` over COUNT files against a reference viewer or one mediainfo run,
# alternated, then the peak RSS of each run's processes (docs/performance.md).
# Usage: bench/manyfiles.sh [-n ROUNDS] [-c COUNT] [-o DIR] [-b BENCH] [-g GOAL] TOOLS REFERENCE [VIEWER]
set -euo pipefail
. "$(dirname "$0")/tools.sh"
. "$(dirname "$0")/rounds.sh"
. "$(dirname "$0")/benchset.sh"

rounds=10
count=2000
media=
bench=
goal=
readOptions "[-n ROUNDS] [-c COUNT] [-o DIR] [-b BENCH] [-g GOAL] TOOLS REFERENCE [VIEWER]" 2 \
    n=rounds c=count o=media b=bench g=goal -- "$@"
toolsList=${operands[0]}
reference=${operands[1]}
viewer=${operands[2]:-}
readTools "$toolsList"
viewer=${viewer:-$builtViewer}
media=${media:-$(dirname "$toolsList")/many-files}
peer=
if [ "$reference" = mediainfo ]; then
    peer=mediainfo
    command -v mediainfo >/dev/null || {
        echo "$0: mediainfo is missing (scripts/deps.sh lists the packages)" >&2
        exit 1
    }
    goal=${goal:-0.15}
else
    requireTools "$reference"
    goal=${goal:-0.50}
fi
requireTools "$viewer" "$walltime" "$peakrss"
command -v ffmpeg >/dev/null || {
    echo "$0: ffmpeg is missing (scripts/deps.sh lists the packages)" >&2
    exit 1
}

mkdir -p "$media"
files=()
if [ -n "$bench" ]; then
    linkBenchSet "$bench" "$count" "$media/bench-$count"
elif [ ! -s "$media/$count/small-$count.mp4" ]; then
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
if [ -z "$bench" ]; then
    for ((i = 1; i <= count; ++i)); do
        files+=("$media/$count/small-$i.mp4")
    done
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ownRuntimeDir

labels=(viewer "${peer:-reference}")
measures=("$viewer" "$reference")
run() { # index [wrapper]
    local index=$1
    shift
    if [ "$index" = 1 ] && [ -n "$peer" ]; then
        "$@" mediainfo "${files[@]}"
    else
        QT_QPA_PLATFORM=offscreen "$@" "${measures[index]}" --print "${files[@]}"
    fi
}
measure() { # index
    run "$1" "$walltime" | cut -d' ' -f2
}
# Once each as it is, to check it and to warm the page cache.
for i in 0 1; do
    if ! run "$i" >"$scratch/out.$i" 2>"$scratch/err"; then
        echo "$0: ${labels[i]} failed:" >&2
        head -n 20 "$scratch/err" >&2
        exit 1
    fi
done
[ -n "$peer" ] || cmp -s "$scratch/out.0" "$scratch/out.1" ||
    echo "$0: warning: the two viewers print different things" >&2

: >"$scratch/0"
: >"$scratch/1"
alternate "$rounds"

echo "Machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$count files, $rounds rounds alternated; wall time of the whole run, median (min) ms"
for i in 0 1; do
    printf "%-10s %8s (%s)   %s\n" "${labels[i]}" "$(ms "$(median "$scratch/$i")" 0)" \
        "$(ms "$(minimum "$scratch/$i")" 0)" "${measures[i]}"
done
report "viewer / ${labels[1]}" "$scratch/0" "$scratch/1" "$goal"

for i in 0 1; do
    run "$i" "$peakrss" >"$scratch/rss.$i"
    awk -v name="${labels[i]}" '
        $1 == "total" { total = $2 }
        $1 == "process" { n++; if ($3 > largest) largest = $3 }
        END { printf "peak RSS %-10s all %d processes added up %.1f MiB, largest one %.1f MiB\n",
              name, n, total / 1024, largest / 1024 }' "$scratch/rss.$i"
done
