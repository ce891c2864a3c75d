# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the bench scripts that read many files: linkBenchSet BENCH COUNT
# FOLDER puts COUNT names in FOLDER, links to compare.sh's three files in BENCH
# in turn, and their paths in the array files; ends the script if one is missing.
linkBenchSet() {
    local bench=$1 count=$2 folder=$3 i source target
    local sources=("$bench"/1080p25-6s-h264-aac.mp4 "$bench"/sine-10s-mono.mp3
        "$bench"/320x180-10min-h264-aac.mkv)
    for source in "${sources[@]}"; do
        [ -s "$source" ] || {
            echo "$0: no $source: run bench/compare.sh once to make the bench set" >&2
            exit 1
        }
    done
    mkdir -p "$folder"
    files=()
    for ((i = 0; i < count; ++i)); do
        source=${sources[i % ${#sources[@]}]}
        target=$folder/$i-$(basename "$source")
        [ -e "$target" ] || ln "$source" "$target" 2>/dev/null || cp "$source" "$target"
        files+=("$target")
    done
}
