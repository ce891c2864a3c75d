# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the tests and benchmarks that need a Wayland compositor with an
# IPC of its own to ask which windows are shown.
#
# sway_start RUNTIME FILES: sway on no screen and no input devices, drawn by
# the CPU, with an empty configuration (FILES.config) and its output in
# FILES.log; RUNTIME (mode 700) is its XDG_RUNTIME_DIR. sway refuses to run as
# root, so root runs it as the user nobody, who is given RUNTIME. Sets
# sway_pid, once it runs, and sway_socket, and exports SWAYSOCK, once both of
# its sockets are there. Returns 1 where sway cannot run here, 2 where it runs
# but did not make its sockets within 10 s; sway_why says why.
sway_start() {
    local runtime=$1 files=$2 as=() waited
    sway_pid= sway_socket= sway_why=
    if ! command -v sway >/dev/null || ! command -v swaymsg >/dev/null; then
        sway_why="there is no sway (Debian package sway)"
        return 1
    fi
    if [ "$(id -u)" -eq 0 ]; then
        if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
            sway_why="sway refuses to run as root and there is no user nobody to run it as (setpriv)"
            return 1
        fi
        chown nobody "$runtime"
        as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    fi
    : >"$files.config"
    chmod 644 "$files.config"
    env -u WAYLAND_DISPLAY -u DISPLAY HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${as[@]}" sway -c "$files.config" >"$files.log" 2>&1 &
    sway_pid=$!
    for ((waited = 0; waited < 100; ++waited)); do
        sway_socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
        SWAYSOCK=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1)
        if [ -n "$sway_socket" ] && [ -n "$SWAYSOCK" ]; then
            export SWAYSOCK
            return 0
        fi
        if ! kill -0 "$sway_pid" 2>/dev/null; then
            wait "$sway_pid" || true
            sway_pid=
            sway_why="sway's headless backend cannot run here: $(tail -n 5 "$files.log" | tr '\n' ' ')"
            return 1
        fi
        sleep 0.1
    done
    sway_why="sway made no sockets within 10 s"
    return 2
}
