#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (gcc) and runs the whole test suite in that build. Any report
# ends the process that made it with a failure, so it fails its test; plain
# ctest in the build directory does the same.
#
#   scripts/sanitize.sh            build into build-asan (ZENTIQ_SANITIZE_BUILD_DIR) and test
#   scripts/sanitize.sh -R show    extra arguments go to ctest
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
