#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the benchmarks and the viewer in
# Release in a build directory of their own, and runs them:
#   1. zentiq-bench: the dialog against a plain-Qt floor, and Show's cost as a
#      description grows; it prints the ratios the goals are stated in;
#   2. bench/compare.sh: the viewer as a whole process against ffprobe and
#      mediainfo on the same files.
# Timings are only as steady as the machine: run it on an otherwise idle one.
#
# Environment: ZENTIQ_BENCH_DIR (build directory, default build-bench),
# ZENTIQ_BENCH_REPETITIONS (zentiq-bench repetitions, default 10),
# ZENTIQ_BENCH_ROUNDS (rounds per file of the process comparison, default 30).
# Arguments, if any, are media files for the process comparison instead of the
# shipped sample and a generated 1080p file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zentiq_install_packages "${ZENTIQ_BUILD_PACKAGES[@]}" "${ZENTIQ_BENCH_PACKAGES[@]}"

build=${ZENTIQ_BENCH_DIR:-build-bench}
repetitions=${ZENTIQ_BENCH_REPETITIONS:-10}
rounds=${ZENTIQ_BENCH_ROUNDS:-30}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZENTIQ_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target zentiq-bench zentiq-fileinfo >/dev/null

echo "== zentiq-bench ($repetitions repetitions, medians)"
"$build/bench/zentiq-bench" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_color=false

echo
echo "== zentiq-fileinfo against ffprobe and mediainfo"
bash bench/compare.sh -n "$rounds" "$build/apps/zentiq-fileinfo/zentiq-fileinfo" "$@"
