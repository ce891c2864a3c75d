#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Takes the README's pictures of the dialog in a real window (Xvfb and openbox), in
# English and in German: docs/window.png and docs/window-de.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zentiq_install_packages "${ZENTIQ_BUILD_PACKAGES[@]}" "${ZENTIQ_SCREENSHOT_PACKAGES[@]}"

build=${ZENTIQ_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "${ZENTIQ_JOBS:-$(nproc)}" --target zentiq-fileinfo

xvfb=
openbox=
source tests/support/workfolder.sh
end_on_exit openbox xvfb

Xvfb -displayfd 3 -screen 0 800x600x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
# A home of its own: no settings or desktop session of whoever runs this.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none DBUS_SESSION_BUS_ADDRESS=disabled:
# The title and a close button only, in a small font: the dialog is narrow.
cat >"$work/openbox.xml" <<'XML'
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <titleLayout>LC</titleLayout>
    <font place="ActiveWindow"><name>sans</name><size>8</size><weight>bold</weight></font>
  </theme>
</openbox_config>
XML
openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
openbox=$!
sleep 1

# picture PNG LANG TITLE: shows the sample in language LANG and saves its
# window, frame and title bar included, once the window titled TITLE is up.
picture() {
    local png=$1 lang=$2 title=$3
    LANGUAGE= LC_ALL= LANG=$lang "$build/bin/zentiq-fileinfo" samples/sample.mp4 &
    local viewer=$!
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
    xdotool windowactivate --sync "$window"
    sleep 1
    # The frame openbox draws around the window, title bar and all, is the
    # window's topmost ancestor below the root.
    local root frame parent
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    frame=$window
    while parent=$(xwininfo -tree -id "$frame" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
        [ -n "$parent" ] && [ "$((parent))" -ne "$((root))" ]; do
        frame=$parent
    done
    local info x y width height
    info=$(xwininfo -id "$frame")
    x=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
    width=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
    height=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
    import -window root -crop "${width}x${height}+${x}+${y}" +repage "$png"
    xdotool key --clearmodifiers Return
    wait "$viewer"
    echo "Wrote $png (${width}x${height})"
}

picture docs/window.png C.UTF-8 "sample.mp4 - File information"
picture docs/window-de.png de_DE.UTF-8 "sample.mp4 - Dateiinformationen"
