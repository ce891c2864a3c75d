# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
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
    qttools5-dev qttools5-dev-tools
    libavformat-dev libavcodec-dev libavutil-dev # -DZENTIQ_FFMPEG=system; names the source to fetch
    xz-utils patch zlib1g-dev                    # the minimal FFmpeg from Debian's source package
    libbenchmark-dev libseccomp-dev
    libxcb1-dev
    libfontconfig-dev # the viewer reads the font configuration beside the toolkit's start
)
# What the build against Qt 6 (-DZENTIQ_QT=6) needs beyond the build packages, tests included.
ZENTIQ_QT6_PACKAGES=(
    qt6-base-dev
    qt6-tools-dev qt6-l10n-tools # lupdate and lrelease for the catalogues
    qt6-svg-dev                  # the icon test
    qt6-translations-l10n        # Qt's own catalogues, for the German --help
)
# What the fuzzers are built with: clang and its libFuzzer runtime.
ZENTIQ_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What the tests drive.
ZENTIQ_TEST_PACKAGES=(
    # the makers of the test media: files of other writers the viewer must read too
    ffmpeg
    gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad gstreamer1.0-libav
    mkvtoolnix sox twolame lame flac vorbis-tools mjpegtools
    aom-tools svt-av1 wavpack musepack-tools speex opus-tools
    # the real window on X, and on Wayland under weston and sway, with a virtual keyboard
    xvfb xauth x11-utils xdotool
    weston sway wtype qtwayland5 qt6-wayland
    # the plugins a desktop machine has, so that the suite runs on one as well as on a bare one
    qt5-gtk-platformtheme qt5-xdgdesktopportal-platformtheme qt5-image-formats-plugins
    qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme qt6-image-formats-plugins
    qt6-qpa-plugins
    # the desktop entry, media types, manual page, Qt's catalogues and the icon
    desktop-file-utils shared-mime-info groff qttranslations5-l10n libqt5svg5-dev
    # the file system that never answers
    fuse3 libfuse3-dev
    # the AppStream metadata's validator
    appstream
    # Python's JSON parser, which reads --json's output back
    python3
)
# What the Debian packages are built and checked with (scripts/package.sh).
ZENTIQ_PACKAGE_PACKAGES=(git debhelper lintian appstream)
# What the benchmarks compare against and measure with (scripts/bench.sh).
ZENTIQ_BENCH_PACKAGES=(ffmpeg mediainfo time python3)
# bench/compare.sh's Xvfb and window watcher, bench/startup.sh's sway.
ZENTIQ_BENCH_TOOL_PACKAGES=(xvfb libxcb1-dev sway qtwayland5)
# What scripts/screenshots.sh takes the README's pictures with: openbox for the title bar.
ZENTIQ_SCREENSHOT_PACKAGES=(xvfb openbox xdotool x11-utils imagemagick)
