#!/usr/bin/env bash
# Builds the libFuzzer fuzzers under fuzz/ with clang (into build-fuzz,
# ZENTIQ_FUZZ_BUILD_DIR) and runs them.
#
#   scripts/fuzz.sh [ci]                  each fuzzer: replay its seed corpus, then
#                                         fuzz for ZENTIQ_FUZZ_SECONDS (60) seconds
#   scripts/fuzz.sh run FUZZER [RUNS]     one long campaign of RUNS (1000000) inputs,
#                                         one worker, its corpus in build-fuzz/corpus/
#   scripts/fuzz.sh replay FUZZER FILE... run the fuzzer on the given inputs only
#
# Seeds stay as committed: new inputs go to a corpus in the build directory,
# crashes to build-fuzz/artifacts/. Any crash, sanitizer report, timeout (25 s
# per input) or out-of-memory (2560 MB) fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zentiq_install_packages "${ZENTIQ_BUILD_PACKAGES[@]}" "${ZENTIQ_FUZZ_PACKAGES[@]}"
# The minimal FFmpeg's source, unless it is cached already (see scripts/test.sh).
bash scripts/ffmpeg-source.sh || true

mode=${1:-ci}
[ $# -gt 0 ] && shift
jobs=${ZENTIQ_JOBS:-$(nproc)}
build=${ZENTIQ_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${ZENTIQ_FUZZ_SECONDS:-60}

# Only the fuzzers and what they link are built: the tests run in the other builds.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTIQ_FUZZ=ON -DBUILD_TESTING=OFF -DZENTIQ_BUILD_BENCHMARKS=OFF \
    ${ZENTIQ_FFMPEG_PREBUILT:+-DZENTIQ_FFMPEG_PREBUILT="$ZENTIQ_FFMPEG_PREBUILT"} >/dev/null
mapfile -t fuzzers <"$build/fuzz/fuzzers.txt"
cmake --build "$build" -j "$jobs" --target "${fuzzers[@]}"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/reliability/lsan.supp:print_suppressions=0
limits=(-timeout=25 -rss_limit_mb=2560 -max_len=16384)
mkdir -p "$build/artifacts"

fuzzer_path() {
    local name=$1
    printf '%s\n' "${fuzzers[@]}" | grep -qx "$name" || {
        echo "fuzz.sh: no fuzzer named $name (built: ${fuzzers[*]})" >&2
        exit 2
    }
    echo "$build/fuzz/$name"
}

case $mode in
ci)
    for name in "${fuzzers[@]}"; do
        fuzzer=$(fuzzer_path "$name")
        seeds=fuzz/corpus/$name
        echo "== $name: seed corpus"
        "$fuzzer" "${limits[@]}" -runs=0 "$seeds"
        echo "== $name: $seconds s of fuzzing"
        scratch=$(mktemp -d)
        "$fuzzer" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$build/artifacts/$name-" "$scratch" "$seeds"
        rm -rf "$scratch"
    done
    ;;
run)
    name=${1:?fuzz.sh run FUZZER [RUNS]}
    fuzzer=$(fuzzer_path "$name")
    corpus=$build/corpus/$name
    mkdir -p "$corpus"
    "$fuzzer" "${limits[@]}" -runs="${2:-1000000}" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$corpus" "fuzz/corpus/$name"
    ;;
replay)
    name=${1:?fuzz.sh replay FUZZER FILE...}
    shift
    "$(fuzzer_path "$name")" "${limits[@]}" "$@"
    ;;
*)
    echo "fuzz.sh: unknown mode $mode (ci, run, replay)" >&2
    exit 2
    ;;
esac
echo "Fuzzing passed."
