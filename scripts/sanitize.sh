#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds everything with ASan, UBSan and LSan (gcc) into build-asan
# (ZENTIQ_SANITIZE_BUILD_DIR) and runs the whole suite there; any report fails its
# test. Extra arguments go to ctest: scripts/sanitize.sh -R show.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zentiq_install_packages "${ZENTIQ_BUILD_PACKAGES[@]}" "${ZENTIQ_TEST_PACKAGES[@]}"
# The minimal FFmpeg's source, unless it is cached already (see scripts/test.sh).
bash scripts/ffmpeg-source.sh || true

jobs=${ZENTIQ_JOBS:-$(nproc)}
build=${ZENTIQ_SANITIZE_BUILD_DIR:-build-asan}
# Benchmarks under a sanitizer measure the sanitizer; they are left out.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTIQ_SANITIZE=ON \
    -DZENTIQ_BUILD_BENCHMARKS=OFF \
    ${ZENTIQ_FFMPEG_PREBUILT:+-DZENTIQ_FFMPEG_PREBUILT="$ZENTIQ_FFMPEG_PREBUILT"}
cmake --build "$build" -j "$jobs"

# The build's test registration gives every test the sanitizers' options.
(cd "$build" && ctest --output-on-failure -j "$jobs" "$@")
echo "Sanitizer run passed."
