#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sets up a fresh Debian machine, builds the viewer and shows the file
# information dialog for the given media files (the shipped sample by default).
# Without a display it prints what the dialog shows and saves a picture of it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zentiq_install_packages "${ZENTIQ_BUILD_PACKAGES[@]}"
# The minimal FFmpeg's source, unless it is cached already (see scripts/test.sh).
bash scripts/ffmpeg-source.sh || true

build=${ZENTIQ_BUILD_DIR:-build}
mkdir -p "$build"
log=$build/run.log
# The build's whole output goes to the log; its progress, one line for each
# part built and for each step of the minimal FFmpeg's build, to the
# terminal, and the end of the log when it fails.
failed() {
    echo "run.sh: the $1 failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
}
echo "run.sh: configuring the build in $build/ (everything it says: $log)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1 || failed configuration
echo "run.sh: building the viewer; the first build takes a few minutes, the next ones seconds"
cmake --build "$build" -j "$(nproc)" --target zentiq-fileinfo 2>&1 | tee -a "$log" |
    awk '(/^\[ *[0-9]+%\] Built target / && !/_autogen$/) || /Performing [a-z]+ step for/ {
        print; fflush() }' || failed build
viewer="$build/bin/zentiq-fileinfo"

[ $# -gt 0 ] || set -- samples/sample.mp4
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$viewer" "$@"
fi
echo "No display: printing what the dialog shows and saving it as $build/fileinfo.png instead."
echo "(On a desktop the same command opens the dialog.)"
export QT_QPA_PLATFORM=offscreen
"$viewer" --print "$@"
"$viewer" --screenshot "$build/fileinfo.png" "$@"
