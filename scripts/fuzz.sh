#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds the fuzzers with clang into build-fuzz (ZENTIQ_FUZZ_BUILD_DIR) and runs them:
#   fuzz.sh [ci] (ctest -L fuzz) | run FUZZER [RUNS] (1000000) | replay FUZZER FILE...
# New inputs go to the build's corpus, crashes to build-fuzz/fuzz/artifacts/.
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

# Only the fuzzers and what they link are built: the tests run in the other builds.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTIQ_FUZZ=ON -DBUILD_TESTING=OFF -DZENTIQ_BUILD_BENCHMARKS=OFF \
    -DZENTIQ_FUZZ_SECONDS="${ZENTIQ_FUZZ_SECONDS:-60}" \
    ${ZENTIQ_FFMPEG_PREBUILT:+-DZENTIQ_FFMPEG_PREBUILT="$ZENTIQ_FFMPEG_PREBUILT"} >/dev/null
cmake --build "$build" -j "$jobs" --target zentiq-fuzzers

fuzzer_path() {
    local path=$build/fuzz/$1
    [ -x "$path" ] || {
        echo "fuzz.sh: no fuzzer named $1 in $build/fuzz" >&2
        exit 2
    }
    echo "$path"
}

# The options the build's tests run with, for the fuzzers run by hand below.
sanitizer_environment=$build/sanitizer-environment.sh
limits=(-timeout=25 -rss_limit_mb=2560 -max_len=16384)

case $mode in
ci)
    (cd "$build" && ctest -L fuzz --output-on-failure)
    ;;
run)
    name=${1:?fuzz.sh run FUZZER [RUNS]}
    fuzzer=$(fuzzer_path "$name")
    source "$sanitizer_environment"
    corpus=$build/fuzz/corpus/$name
    mkdir -p "$corpus" "$build/fuzz/artifacts"
    "$fuzzer" "${limits[@]}" -runs="${2:-1000000}" -print_final_stats=1 \
        -artifact_prefix="$build/fuzz/artifacts/$name-" "$corpus" "fuzz/corpus/$name"
    ;;
replay)
    name=${1:?fuzz.sh replay FUZZER FILE...}
    shift
    fuzzer=$(fuzzer_path "$name")
    source "$sanitizer_environment"
    "$fuzzer" "${limits[@]}" "$@"
    ;;
*)
    echo "fuzz.sh: unknown mode $mode (ci, run, replay)" >&2
    exit 2
    ;;
esac
echo "Fuzzing passed."
