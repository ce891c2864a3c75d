#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sets up a fresh Debian machine, builds the benchmarks and the viewer in Release and runs
# zentiq-bench, bench/compare.sh (on FILE..., if given), bench/startup.sh and, on the bench
# set, bench/json.sh, and with ZENTIQ_BENCH_REFERENCE bench/manyfiles.sh (docs/performance.md).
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
if [ $# -eq 0 ]; then
    echo
    echo "== zentiq-fileinfo --json over the 225 files of the bench set, against ffprobe and mediainfo"
    bash bench/json.sh -n 10 "$build/bench/compare-tools.txt"
    echo
    echo "== zentiq-fileinfo --print over the 225 files of the bench set, against one mediainfo run"
    bash bench/manyfiles.sh -n 5 -c 225 -b "$build/bench/bench-media" \
        "$build/bench/compare-tools.txt" mediainfo
fi
if [ -n "${ZENTIQ_BENCH_REFERENCE:-}" ]; then
    echo
    echo "== zentiq-fileinfo --print over many small files, against $ZENTIQ_BENCH_REFERENCE"
    bash bench/manyfiles.sh -n 10 "$build/bench/compare-tools.txt" "$ZENTIQ_BENCH_REFERENCE"
fi
