#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The viewer as a whole program, every process of it, against the plain-Qt floor
# program, ffprobe, mediainfo and mediainfo-gui, alternated round by round (docs/performance.md).
# Usage: bench/compare.sh [-n ROUNDS] [-m MEMORY_ROUNDS] [-o DIR] [-v VIEWER] TOOLS [FILE...]
set -euo pipefail
. "$(dirname "$0")/tools.sh"
. "$(dirname "$0")/rounds.sh"

rounds=30
memoryRounds=5
media=
viewer=
readOptions "[-n ROUNDS] [-m MEMORY_ROUNDS] [-o DIR] [-v VIEWER] TOOLS [FILE...]" 1 \
    n=rounds m=memoryRounds o=media v=viewer -- "$@"
set -- "${operands[@]}"
toolsList=$1
shift
readTools "$toolsList"
viewer=${viewer:-$builtViewer}
media=${media:-$(dirname "$toolsList")/bench-media}
requireTools "$viewer" "$floor" "$walltime" "$peakrss"
for tool in ffmpeg ffprobe mediainfo; do
    command -v "$tool" >/dev/null || {
        echo "$0: $tool is missing (scripts/deps.sh lists the packages)" >&2
        exit 1
    }
done
mapped=yes
if [ -z "$mapwatch" ] || ! command -v Xvfb >/dev/null; then
    echo "$0: no zentiq-mapwatch or no Xvfb: the window-mapped times are left out" >&2
    mapped=
fi
guiPeer=
if [ -n "$mapped" ]; then
    if command -v mediainfo-gui >/dev/null; then
        guiPeer=yes
    else
        echo "$0: no mediainfo-gui (Debian package mediainfo-gui): its window is left out" >&2
    fi
fi

mp4Name=1080p25-6s-h264-aac.mp4
if [ $# -eq 0 ]; then
    mkdir -p "$media"
    # The index at the end, as ffmpeg writes it by default: every reader has to
    # seek for it, the usual case for recorded files.
    [ -s "$media/$mp4Name" ] || ffmpeg -nostdin -hide_banner -loglevel error -y \
        -f lavfi -i "testsrc2=size=1920x1080:rate=25:duration=6" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=6" \
        -c:v libx264 -preset veryfast -pix_fmt yuv420p -b:v 8M \
        -c:a aac -b:a 128k -ac 2 "$media/$mp4Name"
    [ -s "$media/sine-10s-mono.mp3" ] || ffmpeg -nostdin -hide_banner -loglevel error -y \
        -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=10" \
        -c:a libmp3lame -b:a 128k -ac 1 "$media/sine-10s-mono.mp3"
    # Ten minutes without encoding ten minutes: ten seconds of a small picture,
    # repeated by copying packets.
    if [ ! -s "$media/320x180-10min-h264-aac.mkv" ]; then
        ffmpeg -nostdin -hide_banner -loglevel error -y \
            -f lavfi -i "testsrc2=size=320x180:rate=25:duration=10" \
            -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=10" \
            -c:v libx264 -preset veryfast -g 250 -pix_fmt yuv420p \
            -c:a aac -b:a 64k -ac 2 "$media/piece-10s.mkv"
        ffmpeg -nostdin -hide_banner -loglevel error -y -stream_loop -1 \
            -i "$media/piece-10s.mkv" -t 600 -c copy "$media/320x180-10min-h264-aac.mkv"
        rm -f "$media/piece-10s.mkv"
    fi
    set -- "$media/$mp4Name" "$media/sine-10s-mono.mp3" "$media/320x180-10min-h264-aac.mkv"
fi

scratch=$(mktemp -d)
xvfb=
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

ownRuntimeDir
[ -z "$mapped" ] || startXvfb

measures=(print-viewer print-floor ffprobe mediainfo)
[ -z "$mapped" ] || measures+=(mapped-viewer mapped-floor)
[ -z "$guiPeer" ] || measures+=(mapped-mediainfo-gui)
labels=(
    "zentiq-fileinfo --print (offscreen)"
    "zentiq-floor --print (offscreen)"
    "ffprobe -show_format -show_streams"
    "mediainfo"
    "zentiq-fileinfo, window mapped (Xvfb)"
    "zentiq-floor, window mapped (Xvfb)"
    "mediainfo-gui, window mapped (Xvfb)"
)
# Prints microseconds.
measure() { # index file
    case $1 in
    0) QT_QPA_PLATFORM=offscreen "$walltime" "$viewer" --print "$2" | cut -d' ' -f2 ;;
    1) QT_QPA_PLATFORM=offscreen "$walltime" "$floor" --print "$2" | cut -d' ' -f2 ;;
    2) "$walltime" ffprobe -v error -show_format -show_streams "$2" | cut -d' ' -f2 ;;
    3) "$walltime" mediainfo "$2" | cut -d' ' -f2 ;;
    4) env -u QT_QPA_PLATFORM DISPLAY="$display" "$mapwatch" "$viewer" "$2" ;;
    5) env -u QT_QPA_PLATFORM DISPLAY="$display" "$mapwatch" "$floor" "$2" ;;
    6) env -u QT_QPA_PLATFORM DISPLAY="$display" "$mapwatch" mediainfo-gui "$2" ;;
    esac
}
memoryNames=(zentiq-fileinfo zentiq-floor ffprobe mediainfo)
memory() { # index file
    case $1 in
    0) QT_QPA_PLATFORM=offscreen "$peakrss" "$viewer" --print "$2" ;;
    1) QT_QPA_PLATFORM=offscreen "$peakrss" "$floor" --print "$2" ;;
    2) "$peakrss" ffprobe -v error -show_format -show_streams "$2" ;;
    3) "$peakrss" mediainfo "$2" ;;
    esac
}

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Rounds per file: $rounds timed (${#measures[@]} measures alternated), $memoryRounds of peak" \
    "memory (4 alternated); medians (minimums in brackets)."
echo "Viewer: $viewer"

worstMediainfo=0
summary=()
for ((f = 1; f <= $#; ++f)); do
    file=${!f}
    [ -s "$file" ] || {
        echo "$0: no file $file" >&2
        exit 1
    }
    # Every command once as it is, so that a failing one says why instead of
    # giving a time; this is also the warm-up: the first run of each pays for
    # reading its libraries from disk, which later runs do not.
    runEachOnce memory memoryNames 4 "$file"
    warmUp "$file"
    alternate "$rounds" "$file"
    for i in 0 1 2 3; do
        : >"$scratch/rss.$i"
        rm -f "$scratch/processes.$i".*
    done
    for ((round = 0; round < memoryRounds; ++round)); do
        for i in 0 1 2 3; do
            memory "$i" "$file" >"$scratch/out"
            awk '$1 == "total" { print $2 }' "$scratch/out" >>"$scratch/rss.$i"
            # Each process of the run by its place in the order they started.
            awk '$1 == "process" { print NR, $3, $4 }' "$scratch/out" |
                while read -r n kb name; do
                    echo "$kb" >>"$scratch/processes.$i.$n"
                    echo "$name" >"$scratch/name.$i.$n"
                done
        done
    done

    name=$(basename "$file")
    echo
    echo "== $name ($(du -h "$file" | cut -f1))"
    printf "%-40s %10s %10s\n" "wall time" "median ms" "(min)"
    for i in "${!measures[@]}"; do
        printf "%-40s %10s %10s\n" "${labels[i]}" "$(ms "$(median "$scratch/$i")")" \
            "($(ms "$(minimum "$scratch/$i")"))"
    done
    printf "%-40s %10s\n" "peak RSS, every process added up" "median MiB"
    for i in 0 1 2 3; do
        parts=()
        for n in $(ls "$scratch" | sed -n "s/^processes\.$i\.//p" | sort -n); do
            parts+=("$(cat "$scratch/name.$i.$n") $(mib "$(median "$scratch/processes.$i.$n")")")
        done
        line=$(printf "%s + " "${parts[@]}")
        printf "%-40s %10s   = %s\n" "${memoryNames[i]}" "$(mib "$(median "$scratch/rss.$i")")" \
            "${line% + }"
    done

    report "zentiq-fileinfo --print / zentiq-floor --print" "$scratch/0" "$scratch/1" 0.85
    [ -z "$mapped" ] ||
        report "window mapped zentiq-fileinfo / zentiq-floor" "$scratch/4" "$scratch/5" 0.50
    [ -z "$guiPeer" ] ||
        report "window mapped zentiq-fileinfo / mediainfo-gui" "$scratch/4" "$scratch/6" 0.25
    report "zentiq-fileinfo --print / ffprobe" "$scratch/0" "$scratch/2" 0.20
    goal=1.00
    [ "$name" != "$mp4Name" ] || goal=0.70
    report "zentiq-fileinfo --print / mediainfo" "$scratch/0" "$scratch/3" "$goal"
    r=$(ratio "$(median "$scratch/rss.0")" "$(median "$scratch/rss.2")")
    printf "RATIO %-52s = %s  goal <= 0.40: %s\n" "peak RSS zentiq-fileinfo (all) / ffprobe" "$r" \
        "$(verdict "$r" 0.40)"

    m=$(ratio "$(median "$scratch/0")" "$(median "$scratch/3")")
    worstMediainfo=$(awk -v a="$m" -v b="$worstMediainfo" 'BEGIN { print (a > b) ? a : b }')
    # One row per file for the tables in docs/performance.md.
    timed() { echo "$(ms "$(median "$scratch/$1")") ($(ms "$(minimum "$scratch/$1")"))"; }
    cellIf() { if [ -n "$1" ]; then echo " | $("${@:2}")"; else echo " | -"; fi; } # SET COMMAND...
    spread() { roundRatio "$scratch/$1" "$scratch/$2" >/dev/null; echo "$(ratio "$(median "$scratch/$1")" "$(median "$scratch/$2")") ($(ratioSpread))"; }
    row="| $name | $(timed 0) | $(timed 1)$(cellIf "$mapped" timed 4)$(cellIf "$mapped" timed 5)"
    row+="$(cellIf "$guiPeer" timed 6) | $(timed 2) | $(timed 3)"
    row+=" | $(mib "$(median "$scratch/rss.0")") | $(mib "$(median "$scratch/rss.1")")"
    row+=" | $(mib "$(median "$scratch/rss.2")") | $(mib "$(median "$scratch/rss.3")") |"
    summary+=("$row")
    row="| $name | $(spread 0 1)$(cellIf "$mapped" spread 4 5)$(cellIf "$guiPeer" spread 4 6)"
    row+=" | $(spread 0 2) | $(spread 0 3)"
    row+=" | $(ratio "$(median "$scratch/rss.0")" "$(median "$scratch/rss.2")") |"
    ratios+=("$row")
done
echo
printf "RATIO %-52s = %s  goal <= 1.00: %s\n" "zentiq-fileinfo --print / mediainfo, worst file" \
    "$worstMediainfo" "$(verdict "$worstMediainfo" 1.00)"

echo
echo "The same as the tables of docs/performance.md (wall ms: median (min); peak RSS MiB;"
echo "ratios of medians, the middle half of the per-round ratios in brackets):"
echo "| File | viewer --print | floor --print | viewer mapped | floor mapped | mediainfo-gui mapped | ffprobe | mediainfo | RSS viewer | RSS floor | RSS ffprobe | RSS mediainfo |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
printf "%s\n" "${summary[@]}"
echo
echo "| File | --print / floor | mapped / floor | mapped / mediainfo-gui | --print / ffprobe | --print / mediainfo | RSS / ffprobe |"
echo "|---|---|---|---|---|---|---|"
printf "%s\n" "${ratios[@]}"
