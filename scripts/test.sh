#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sets up a fresh Debian machine, builds everything and runs every check: the suite, the
# reader on Debian's shared FFmpeg, the packages, Qt 6, the sanitizers and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zentiq_install_packages "${ZENTIQ_BUILD_PACKAGES[@]}" "${ZENTIQ_TEST_PACKAGES[@]}" \
    "${ZENTIQ_QT6_PACKAGES[@]}" "${ZENTIQ_FUZZ_PACKAGES[@]}"

# The source of the minimal FFmpeg the reader links by default. Without it
# (no network, say) the builds below use the system's FFmpeg and say so.
bash scripts/ffmpeg-source.sh || true

jobs=$(nproc)
build=${ZENTIQ_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs")
# The sanitizer and fuzzer builds link the same minimal FFmpeg (it is built
# without their instrumentation either way) instead of building it again.
if [ -f "$build/ffmpeg/install/lib/libavformat.a" ]; then
    export ZENTIQ_FFMPEG_PREBUILT=$PWD/$build/ffmpeg/install
fi

# The reader and the viewer against Debian's shared FFmpeg, the other choice:
# only what their tests need is built.
system_build=${ZENTIQ_SYSTEM_FFMPEG_BUILD_DIR:-build-system-ffmpeg}
cmake -S . -B "$system_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTIQ_FFMPEG=system \
    -DZENTIQ_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$system_build" -j "$jobs" \
    --target zentiq-fileinfo tst_viewer tst_describe tst_containment tst_readerprocess
(cd "$system_build" &&
    ctest --output-on-failure -j "$jobs" -R '^(viewer_corpus|tst_viewer|tst_describe|tst_containment|tst_readerprocess|realwindow)$')

# The Debian packages of the same build, checked with lintian, installed,
# run and purged again.
bash scripts/package.sh

# Everything against Qt 6 (-DZENTIQ_QT=6), and the whole suite on it.
qt6_build=${ZENTIQ_QT6_BUILD_DIR:-build-qt6}
cmake -S . -B "$qt6_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTIQ_QT=6 \
    ${ZENTIQ_FFMPEG_PREBUILT:+-DZENTIQ_FFMPEG_PREBUILT="$ZENTIQ_FFMPEG_PREBUILT"} >/dev/null
cmake --build "$qt6_build" -j "$jobs"
(cd "$qt6_build" && ctest --output-on-failure -j "$jobs")

# The whole suite again with the sanitizers, then the fuzzers: their seed
# corpora and a bounded minute each.
bash scripts/sanitize.sh
bash scripts/fuzz.sh ci
echo "All tests passed."
