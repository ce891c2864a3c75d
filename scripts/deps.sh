# Sourced by the scripts here: installs the Debian packages given as arguments
# that are not installed yet (apt-get update first, only when something is missing).
zentiq_install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# What building and testing needs.
ZENTIQ_BUILD_PACKAGES=(
    build-essential cmake pkg-config
    qtbase5-dev libboost-dev
    libavformat-dev libavcodec-dev libavutil-dev
    libbenchmark-dev libseccomp-dev
    libxcb1-dev
)
# What the fuzzers are built with: clang and its libFuzzer runtime.
ZENTIQ_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What the tests drive: the ffmpeg tools that make and describe the test media;
# an X server, and the tools that find a window and press its keys, for the
# test of the viewer's real window.
ZENTIQ_TEST_PACKAGES=(ffmpeg xvfb xauth x11-utils xdotool)
# What the benchmarks compare against and measure with (scripts/bench.sh).
ZENTIQ_BENCH_PACKAGES=(ffmpeg mediainfo time)
# What the process comparison (bench/compare.sh) needs beyond that: an X server
# to map windows on, and the X library its window watcher is built with.
ZENTIQ_BENCH_TOOL_PACKAGES=(xvfb libxcb1-dev)
