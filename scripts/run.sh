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
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target zentiq-fileinfo >/dev/null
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
