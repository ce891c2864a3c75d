#!/usr/bin/env bash
# The viewer as a whole process against the tools a user would otherwise reach
# for, on the same files:
#   A  zentiq-fileinfo --print FILE
#   B  ffprobe -v error -show_format -show_streams FILE
#   C  mediainfo FILE
# Runs are alternated (A B C A B C ...) so that drift of a shared machine falls
# on all three alike. Each round runs every tool twice: once bare for the wall
# time (taken with bash's microsecond clock around the run), once under
# /usr/bin/time for the peak resident set size, whose own start-up must not
# count as the tool's time. Medians, not means: a busy neighbour makes a run
# slower, never faster.
#
# zentiq-fileinfo runs as two processes, the viewer and the reader it starts.
# /usr/bin/time reports the larger of their peaks; the two peaks are also
# measured apart (the viewer fed a recorded answer instead of a reader) and
# their sum, which bounds what both hold at once, is what the memory goal is
# checked against.
#
# Usage: bench/compare.sh [-n ROUNDS] [-o DIR] VIEWER [FILE...]
# Without files: samples/sample.mp4 and a 10-second 1080p25 H.264/AAC MP4 that
# is made with ffmpeg into DIR (default: a folder next to the viewer).
set -euo pipefail

rounds=30
media=
while getopts "n:o:" option; do
    case $option in
    n) rounds=$OPTARG ;;
    o) media=$OPTARG ;;
    *)
        echo "usage: $0 [-n ROUNDS] [-o DIR] VIEWER [FILE...]" >&2
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ]; then
    echo "usage: $0 [-n ROUNDS] [-o DIR] VIEWER [FILE...]" >&2
    exit 2
fi
viewer=$(realpath "$1")
shift
root=$(cd "$(dirname "$0")/.." && pwd)
media=${media:-$(dirname "$viewer")/bench-media}

for tool in ffmpeg ffprobe mediainfo /usr/bin/time; do
    command -v "$tool" >/dev/null || {
        echo "$0: $tool is missing (scripts/deps.sh lists the packages)" >&2
        exit 1
    }
done
[ -x "$viewer" ] || {
    echo "$0: no viewer at $viewer" >&2
    exit 1
}

if [ $# -eq 0 ]; then
    mkdir -p "$media"
    large=$media/1080p25-10s-h264-aac.mp4
    if [ ! -s "$large" ]; then
        echo "Making $large ..."
        # The index goes at the end, as ffmpeg writes it by default: every
        # reader has to seek for it, which is the usual case for recorded files.
        ffmpeg -nostdin -hide_banner -loglevel error -y \
            -f lavfi -i "testsrc2=size=1920x1080:rate=25:duration=10" \
            -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=10" \
            -c:v libx264 -preset veryfast -pix_fmt yuv420p -b:v 8M \
            -c:a aac -b:a 128k -ac 2 "$large"
    fi
    set -- "$root/samples/sample.mp4" "$large"
fi

# The viewer needs no display for --print; the platform is named so that a
# desktop session running this script does not open windows.
export QT_QPA_PLATFORM=offscreen
# Qt warns about a missing runtime directory on every start otherwise.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

names=(zentiq-fileinfo ffprobe mediainfo)
command_of() { # index file
    case $1 in
    0) echo "$viewer --print $2" ;;
    1) echo "ffprobe -v error -show_format -show_streams $2" ;;
    2) echo "mediainfo $2" ;;
    esac
}
run() { # index file
    case $1 in
    0) "$viewer" --print "$2" ;;
    1) ffprobe -v error -show_format -show_streams "$2" ;;
    2) mediainfo "$2" ;;
    esac
}

median() { # file of numbers, one a line
    sort -n "$1" | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g) ? "met" : "NOT met" }'; }

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Rounds per file: $rounds, each tool alternated A B C; medians."

for file in "$@"; do
    [ -s "$file" ] || {
        echo "$0: no file $file" >&2
        exit 1
    }
    for i in 0 1 2; do
        if ! run "$i" "$file" >/dev/null 2>"$scratch/err"; then
            echo "$0: $(command_of "$i" "$file") failed:" >&2
            cat "$scratch/err" >&2
            exit 1
        fi
        : >"$scratch/wall.$i"
        : >"$scratch/rss.$i"
    done
    # One warm-up round: the first run of each tool pays for reading its
    # libraries from disk, which later runs and a user's second look do not.
    for i in 0 1 2; do run "$i" "$file" >/dev/null 2>&1; done

    for ((round = 0; round < rounds; ++round)); do
        for i in 0 1 2; do
            start=$EPOCHREALTIME
            run "$i" "$file" >/dev/null 2>&1
            end=$EPOCHREALTIME
            awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }' \
                >>"$scratch/wall.$i"
            case $i in
            0) /usr/bin/time -f %M -o "$scratch/kb" "$viewer" --print "$file" >/dev/null 2>&1 ;;
            1) /usr/bin/time -f %M -o "$scratch/kb" \
                ffprobe -v error -show_format -show_streams "$file" >/dev/null 2>&1 ;;
            2) /usr/bin/time -f %M -o "$scratch/kb" mediainfo "$file" >/dev/null 2>&1 ;;
            esac
            tail -n 1 "$scratch/kb" >>"$scratch/rss.$i"
        done
    done

    echo
    echo "== $(basename "$file") ($(du -h "$file" | cut -f1))"
    printf "%-16s %12s %12s %14s\n" tool "wall ms" "(min)" "peak RSS MiB"
    declare -a wall rss
    for i in 0 1 2; do
        wall[i]=$(median "$scratch/wall.$i")
        rss[i]=$(awk -v k="$(median "$scratch/rss.$i")" 'BEGIN { printf "%.1f", k / 1024 }')
        printf "%-16s %12.1f %12.1f %14s\n" "${names[i]}" "${wall[i]}" \
            "$(sort -n "$scratch/wall.$i" | head -n 1)" "${rss[i]}"
    done
    r=$(ratio "${wall[0]}" "${wall[1]}")
    echo "RATIO wall zentiq-fileinfo / ffprobe   = $r  goal <= 0.70: $(verdict "$r" 0.70)"
    r=$(ratio "${wall[0]}" "${wall[2]}")
    echo "RATIO wall zentiq-fileinfo / mediainfo = $r  goal <= 1.20: $(verdict "$r" 1.20)"
    total=${rss[0]}
    here=$(dirname "$viewer")
    if [ -x "$here/zentiq-fileinfo-reader" ] && [ -x "$here/zentiq-fileinfo-viewer" ]; then
        # The same programs in a folder of their own, beside a reader that
        # only replays what the real one said about the file.
        split=$scratch/split
        rm -rf "$split"
        mkdir -p "$split"
        cp "$viewer" "$here/zentiq-fileinfo-viewer" "$split/"
        printf '%s\0' "$file" | "$here/zentiq-fileinfo-reader" >"$scratch/answer"
        printf '#!/bin/sh\ncat >/dev/null\nexec cat "%s"\n' "$scratch/answer" \
            >"$split/zentiq-fileinfo-reader"
        chmod +x "$split/zentiq-fileinfo-reader"
        : >"$scratch/rss.viewer"
        : >"$scratch/rss.reader"
        for ((round = 0; round < (rounds + 2) / 3; ++round)); do
            /usr/bin/time -f %M -o "$scratch/kb" "$split/$(basename "$viewer")" --print "$file" \
                >/dev/null 2>&1
            tail -n 1 "$scratch/kb" >>"$scratch/rss.viewer"
            printf '%s\0' "$file" |
                /usr/bin/time -f %M -o "$scratch/kb" "$here/zentiq-fileinfo-reader" >/dev/null
            tail -n 1 "$scratch/kb" >>"$scratch/rss.reader"
        done
        viewerMiB=$(awk -v k="$(median "$scratch/rss.viewer")" 'BEGIN { printf "%.1f", k / 1024 }')
        readerMiB=$(awk -v k="$(median "$scratch/rss.reader")" 'BEGIN { printf "%.1f", k / 1024 }')
        total=$(awk -v a="$viewerMiB" -v b="$readerMiB" 'BEGIN { printf "%.1f", a + b }')
        echo "zentiq-fileinfo peak RSS apart: viewer $viewerMiB MiB + reader $readerMiB MiB" \
            "= $total MiB (libraries both map count twice)"
        r=$(ratio "${rss[0]}" "${rss[1]}")
        echo "RATIO peak RSS, larger process / ffprobe   = $r  goal <= 1.00: $(verdict "$r" 1.00)"
        r=$(ratio "$total" "${rss[1]}")
        echo "RATIO peak RSS, both processes / ffprobe  = $r  goal <= 1.00: $(verdict "$r" 1.00)"
    else
        r=$(ratio "$total" "${rss[1]}")
        echo "RATIO peak RSS zentiq-fileinfo / ffprobe = $r  goal <= 1.00: $(verdict "$r" 1.00)"
    fi
done
