#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sets up a fresh Debian machine, builds the benchmarks and the viewer in
# Release in a build directory of their own, and runs them:
#   1. zentiq-bench: the dialog against a plain-Qt floor, and Show's cost as a
#      description grows; it prints the ratios the goals are stated in;
#   2. bench/compare.sh: the viewer as a whole program (every process of it)
#      against the plain-Qt floor as a program (zentiq-floor), ffprobe and
#      mediainfo on the same files: wall time offscreen, time until the window
#      is mapped on Xvfb, and peak memory of all processes added up;
#   3. bench/startup.sh: the time until the viewer's window is on the screen,
#      on Xvfb and on sway's headless Wayland compositor, against the floor.
# Timings are only as steady as the machine: run it on an otherwise idle one.
#
# Environment: ZENTIQ_BENCH_DIR (build directory, default build-bench),
# ZENTIQ_BENCH_REPETITIONS (zentiq-bench repetitions, default 10),
# ZENTIQ_BENCH_ROUNDS (rounds per file of the process comparison, default 30).
# ZENTIQ_BENCH_MEMORY_ROUNDS (rounds per file of the peak-memory runs, default 5).
# ZENTIQ_BENCH_REFERENCE (a viewer to hold this one against over 2000 small
# files, bench/manyfiles.sh; left out when unset).
# Arguments, if any, are media files for the process comparison instead of the
# generated 1080p MP4, 5-second MP3 and 10-minute Matroska file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zentiq_install_packages "${ZENTIQ_BUILD_PACKAGES[@]}" "${ZENTIQ_BENCH_PACKAGES[@]}" \
    "${ZENTIQ_BENCH_TOOL_PACKAGES[@]}"

build=${ZENTIQ_BENCH_DIR:-build-bench}
repetitions=${ZENTIQ_BENCH_REPETITIONS:-10}
rounds=${ZENTIQ_BENCH_ROUNDS:-30}
memoryRounds=${ZENTIQ_BENCH_MEMORY_ROUNDS:-5}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZENTIQ_BUILD_BENCHMARKS=ON >/dev/null
# zentiq-compare-tools: the viewer and everything bench/compare.sh runs.
cmake --build "$build" -j "$(nproc)" --target zentiq-bench zentiq-compare-tools >/dev/null

echo "== zentiq-bench ($repetitions repetitions, medians)"
"$build/bench/zentiq-bench" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_color=false

echo
echo "== zentiq-fileinfo against the plain-Qt floor, ffprobe and mediainfo"
# The build says where the viewer and the tools are, wherever it puts them.
bash bench/compare.sh -n "$rounds" -m "$memoryRounds" "$build/bench/compare-tools.txt" "$@"

echo
echo "== zentiq-fileinfo's window on the screen against the plain-Qt floor, X and Wayland"
bash bench/startup.sh -n "$rounds" "$build/bench/compare-tools.txt"
if [ -n "${ZENTIQ_BENCH_REFERENCE:-}" ]; then
    echo
    echo "== zentiq-fileinfo --print over many small files, against $ZENTIQ_BENCH_REFERENCE"
    bash bench/manyfiles.sh -n 10 "$build/bench/compare-tools.txt" "$ZENTIQ_BENCH_REFERENCE"
fi
