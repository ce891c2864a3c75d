# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the bench scripts: the programs the build lists in TOOLS
# (BUILD/bench/compare-tools.txt, KEY=PATH lines).

# readTools TOOLS: sets floor, walltime, peakrss, mapwatch and builtViewer
# from the list, or ends the script when there is none.
readTools() {
    local list=$1 key value
    [ -s "$list" ] || {
        echo "$0: no list of tools at $list (configure with -DZENTIQ_BUILD_BENCHMARKS=ON)" >&2
        exit 1
    }
    floor= walltime= peakrss= mapwatch= builtViewer=
    while IFS='=' read -r key value; do
        case $key in
        floor) floor=$value ;;
        walltime) walltime=$value ;;
        peakrss) peakrss=$value ;;
        mapwatch) mapwatch=$value ;;
        viewer) builtViewer=$value ;;
        esac
    done <"$list"
}

# requireTools PROGRAM...: ends the script unless each is an executable.
requireTools() {
    local tool
    for tool in "$@"; do
        [ -n "$tool" ] && [ -x "$tool" ] || {
            echo "$0: a program is missing: '$tool' (build the zentiq-compare-tools target)" >&2
            exit 1
        }
    done
}
