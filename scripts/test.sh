#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything, runs the test suite and
# builds a small outside project against the installed package.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zentiq_install_packages "${ZENTIQ_BUILD_PACKAGES[@]}" "${ZENTIQ_TEST_PACKAGES[@]}" \
    "${ZENTIQ_FUZZ_PACKAGES[@]}"

jobs=$(nproc)
build=${ZENTIQ_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$PWD/$build/stage"
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs")

# The installed package must be usable on its own.
rm -rf "$build/stage"
cmake --install "$build" >/dev/null
cmake -S tests/consumer -B "$build/consumer" -DCMAKE_PREFIX_PATH="$PWD/$build/stage"
cmake --build "$build/consumer" -j "$jobs"
QT_QPA_PLATFORM=offscreen "$build/consumer/consumer"

# The whole suite again with the sanitizers, then the fuzzers: their seed
# corpora and a bounded minute each.
bash scripts/sanitize.sh
bash scripts/fuzz.sh ci
echo "All tests passed."
