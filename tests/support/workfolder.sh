# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced: $work, a scratch folder of the script's own, removed when it exits,
# after the processes whose pids are in the variables named to end_on_exit.
work=$(mktemp -d)
pid_variables=()
end_on_exit() { pid_variables+=("$@"); }
finish() {
    local name
    for name in "${pid_variables[@]}"; do
        [ -n "${!name:-}" ] && kill "${!name}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
