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

# What building and testing needs. The reader's minimal FFmpeg is built from
# Debian's source package (scripts/ffmpeg-source.sh fetches it with apt):
# its tarballs are xz-compressed, Debian's patches go on with patch, and MOV
# and Matroska headers need zlib. The shared FFmpeg's development files are
# the other choice (-DZENTIQ_FFMPEG=system) and name the version to fetch.
ZENTIQ_BUILD_PACKAGES=(
    build-essential cmake pkg-config
    qtbase5-dev libboost-dev
    qttools5-dev qttools5-dev-tools
    libavformat-dev libavcodec-dev libavutil-dev
    xz-utils patch zlib1g-dev
    libbenchmark-dev libseccomp-dev
    libxcb1-dev
)
# What the build against Qt 6 (-DZENTIQ_QT=6) needs beyond the build packages
# above (whose Qt 5 ones it does not use), tests included: Qt 6's base (Core,
# Gui, Widgets, Test, Network, and the offscreen and xcb platforms the tests
# run on), Linguist's CMake package with its lupdate and lrelease for the
# catalogues, the SVG module the icon test renders with, and Qt 6's own
# catalogues for the German --help.
ZENTIQ_QT6_PACKAGES=(
    qt6-base-dev
    qt6-tools-dev qt6-l10n-tools
    qt6-svg-dev
    qt6-translations-l10n
)
# What the fuzzers are built with: clang and its libFuzzer runtime.
ZENTIQ_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What the tests drive: the ffmpeg tools that make and describe the test media,
# and other writers of media, whose files the viewer must read as well
# (GStreamer's muxers and encoders, its ASF and MXF muxers among the "bad"
# plugins and its WMV encoder among the libav ones, mkvtoolnix, sox, twolame,
# lame, flac, oggenc of vorbis-tools, mjpegtools' MPEG-2 encoder and
# multiplexer; the AV1 encoders aomenc and SvtAv1EncApp, whose IVF files the
# reader's rates are held against, wavpack, Musepack's mpcenc, speexenc and
# opusenc, whose files give their rates and lengths only by their own
# structure);
# an X server, and the tools that find a window and press its keys, for the
# test of the viewer's real window; headless Wayland compositors for its
# Wayland window (weston shows it, sway closes it from outside through its
# IPC), with Qt's Wayland platform for both majors; the Qt plugins a desktop
# machine has installed (the Wayland platforms, the GTK and portal platform
# themes, the extra image formats, Qt 6's X platform), so that the suite is
# checked on such a machine and not only on a bare one; the validator of
# desktop entries, the shared MIME database its types are checked against, groff for the manual
# page, Qt's own catalogues, which the viewer's German --help is checked with,
# and Qt's SVG module, which renders the viewer's icon; FUSE's library, which
# the test's file system that never answers is built with, and its
# fusermount3, which mounts and unmounts it where the tests do not run as root.
ZENTIQ_TEST_PACKAGES=(
    ffmpeg
    gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad gstreamer1.0-libav
    mkvtoolnix sox twolame lame flac vorbis-tools mjpegtools
    aom-tools svt-av1 wavpack musepack-tools speex opus-tools
    xvfb xauth x11-utils xdotool
    weston sway qtwayland5 qt6-wayland
    qt5-gtk-platformtheme qt5-xdgdesktopportal-platformtheme qt5-image-formats-plugins
    qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme qt6-image-formats-plugins
    qt6-qpa-plugins
    desktop-file-utils shared-mime-info groff qttranslations5-l10n libqt5svg5-dev
    fuse3 libfuse3-dev
)
# The validator of the viewer's AppStream metadata, the software centres'
# description of it; a headless Wayland compositor, under which the viewer's
# window shows the name of its desktop entry where Qt's Wayland platform is
# installed.
ZENTIQ_TEST_PACKAGES+=(appstream weston)
# What the Debian packages are built and checked with (scripts/package.sh):
# git lists the files of the tree they are built from, debhelper builds them,
# lintian checks them against Debian's policy, and the AppStream validator
# checks the metadata they install.
ZENTIQ_PACKAGE_PACKAGES=(git debhelper lintian appstream)
# What the benchmarks compare against and measure with (scripts/bench.sh).
ZENTIQ_BENCH_PACKAGES=(ffmpeg mediainfo time)
# What the process comparison (bench/compare.sh) needs beyond that: an X server
# to map windows on, and the X library its window watcher is built with; the
# start-up comparison (bench/startup.sh) also shows the window on sway's
# headless Wayland compositor, through Qt's Wayland platform.
ZENTIQ_BENCH_TOOL_PACKAGES=(xvfb libxcb1-dev sway qtwayland5)
# What the README's pictures of the viewer in a real window are taken with
# (scripts/screenshots.sh): an X server, a small window manager for the title
# bar, the tools that find the window and press its keys, and ImageMagick's import.
ZENTIQ_SCREENSHOT_PACKAGES=(xvfb openbox xdotool x11-utils imagemagick)
