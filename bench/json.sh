#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# `zentiq-fileinfo --json` over COUNT files of the bench set against ffprobe's JSON
# (one run a file, as a script calls it) and one `mediainfo --Output=JSON` run, alternated.
# Usage: bench/json.sh [-n ROUNDS] [-c COUNT] [-o DIR] [-b BENCH] [-g GOAL] TOOLS [VIEWER]
set -euo pipefail
. "$(dirname "$0")/tools.sh"
. "$(dirname "$0")/rounds.sh"
. "$(dirname "$0")/benchset.sh"

rounds=10
count=225
media=
bench=
goal=0.33
readOptions "[-n ROUNDS] [-c COUNT] [-o DIR] [-b BENCH] [-g GOAL] TOOLS [VIEWER]" 1 \
    n=rounds c=count o=media b=bench g=goal -- "$@"
toolsList=${operands[0]}
viewer=${operands[1]:-}
readTools "$toolsList"
viewer=${viewer:-$builtViewer}
media=${media:-$(dirname "$toolsList")/many-files}
bench=${bench:-$(dirname "$toolsList")/bench-media}
requireTools "$viewer" "$walltime"
for tool in ffprobe mediainfo python3; do
    command -v "$tool" >/dev/null || {
        echo "$0: $tool is missing (scripts/deps.sh lists the packages)" >&2
        exit 1
    }
done
linkBenchSet "$bench" "$count" "$media/bench-$count"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

labels=("zentiq-fileinfo --json" "ffprobe -of json, a run a file" "mediainfo --Output=JSON")
measures=(viewer ffprobe mediainfo)
run() { # index [wrapper...]
    local index=$1
    shift
    case $index in
    0) "$@" "$viewer" --json -- "${files[@]}" ;;
    1) "$@" sh -c 'for f; do ffprobe -v error -of json -show_format -show_streams "$f" || exit; done' \
        sh "${files[@]}" ;;
    2) "$@" mediainfo --Output=JSON "${files[@]}" ;;
    esac
}
measure() { # index
    run "$1" "$walltime" | cut -d' ' -f2
}
# Once each as it is: every one gives JSON for every file, and the page cache is warm.
for i in 0 1 2; do
    if ! run "$i" >"$scratch/out.$i" 2>"$scratch/err"; then
        echo "$0: ${labels[i]} failed:" >&2
        head -n 20 "$scratch/err" >&2
        exit 1
    fi
done
python3 -c 'import json, sys; assert len(json.load(open(sys.argv[1]))) == int(sys.argv[2])' \
    "$scratch/out.0" "$count" || {
    echo "$0: --json did not give one array of $count objects" >&2
    exit 1
}
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$scratch/out.2" || {
    echo "$0: mediainfo's output is no JSON" >&2
    exit 1
}

for i in 0 1 2; do
    : >"$scratch/$i"
done
alternate "$rounds"

echo "Machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$count files, $rounds rounds alternated; wall time of the whole run, median (min) ms"
for i in 0 1 2; do
    printf "%-32s %8s (%s)\n" "${labels[i]}" "$(ms "$(median "$scratch/$i")" 0)" \
        "$(ms "$(minimum "$scratch/$i")" 0)"
done
report "--json / ffprobe -of json" "$scratch/0" "$scratch/1" "$goal"
report "--json / mediainfo --Output=JSON" "$scratch/0" "$scratch/2" "$goal"
