#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Plants each fault of scripts/planted-faults.txt in turn into a copy of HEAD, builds it and
# runs its suite with descriptors 0-2 only; exits 1 unless every fault was caught one way.
# Usage: scripts/plant-fault.sh [-l | [-s] [NUMBER...]]   (docs/testing.md)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
table=$root/scripts/planted-faults.txt
work=${ZENTIQ_FAULT_DIR:-$root/build-faults}
jobs=${ZENTIQ_JOBS:-6}

list=0
shells=0
while getopts "ls" option; do
    case $option in
    l) list=1 ;;
    s) shells=1 ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

# The table's entries, one field array each: blocks of "key: value" lines.
names=() files=() finds=() puts=() suites=()
read_table() {
    local key value n=-1
    while IFS= read -r line || [ -n "$line" ]; do
        case $line in '#'* | '') continue ;; esac
        key=${line%%:*}
        value=${line#*: }
        [ "$value" = "$line" ] && value=
        case $key in
        fault) n=$((n + 1)) names[n]=$value files[n]= finds[n]= puts[n]= suites[n]= ;;
        file) files[n]=$value ;;
        find) finds[n]=$value ;;
        put) puts[n]=$value ;;
        suite) suites[n]=$value ;;
        *) echo "$table: unknown key '$key'" >&2 && exit 2 ;;
        esac
    done <"$table"
}
read_table

if [ "$list" = 1 ]; then
    for i in "${!names[@]}"; do
        printf '%2d  %s  [%s]\n' $((i + 1)) "${names[i]}" "${suites[i]}"
    done
    exit 0
fi
chosen=("$@")
[ ${#chosen[@]} -eq 0 ] && for i in "${!names[@]}"; do chosen+=($((i + 1))); done

# The copy: HEAD as committed, reset to it on every run.
tree=$work/tree
build=$work/build
mkdir -p "$work"
if [ ! -d "$tree/.git" ]; then
    git clone --quiet --shared "$root" "$tree"
fi
git -C "$tree" fetch --quiet "$root" HEAD
git -C "$tree" reset --quiet --hard FETCH_HEAD
cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTIQ_BUILD_BENCHMARKS=OFF \
    ${ZENTIQ_FFMPEG_PREBUILT:+-DZENTIQ_FFMPEG_PREBUILT="$ZENTIQ_FFMPEG_PREBUILT"} >/dev/null

# Runs a command with every descriptor above 2 closed.
with_three() {
    local fd
    for fd in $(ls /proc/$BASHPID/fd); do
        [ "$fd" -gt 2 ] && eval "exec $fd>&-" 2>/dev/null
    done
    "$@"
}

# Runs a command with a pipe, a FIFO and a file open beyond 0-2, as a shell
# or a terminal may leave them.
with_extras() {
    local fifo=$work/fifo
    rm -f "$fifo" && mkfifo "$fifo"
    local rc=0
    exec 7</dev/null 8<>"$fifo" 9< <(exec sleep 100000)
    "$@" || rc=$?
    kill $! 2>/dev/null || true
    exec 7<&- 8<&- 9<&-
    return $rc
}

# Builds what the suite needs and runs it; "caught" when it fails.
verdict() {
    local suite=$1 shell=$2 log=$3
    if (cd "$build" && $shell ctest -j "$jobs" --output-on-failure -R "$suite") >"$log" 2>&1; then
        echo survived
    else
        echo caught
    fi
}

# The whole build once, so that each fault's build is only the files it touches.
cmake --build "$build" -j "$jobs" >"$work/build.log" 2>&1 ||
    { echo "HEAD does not build, see $work/build.log" >&2 && exit 1; }

status=0
for number in "${chosen[@]}"; do
    i=$((number - 1))
    name=${names[i]:-}
    [ -z "$name" ] && echo "no fault $number in the table" >&2 && exit 2
    file=$tree/${files[i]}
    if ! FIND=${finds[i]} PUT=${puts[i]} perl -0 -i -pe \
        'BEGIN { ($f, $p) = map { s/\\n/\n/gr } $ENV{FIND}, $ENV{PUT} }
        $n = s/\Q$f\E/$p/g; END { exit($n == 1 ? 0 : 1) }' \
        "$file" 2>/dev/null; then
        git -C "$tree" checkout --quiet -- "${files[i]}"
        printf '%2d  not planted (the text to change is not in %s once)  %s\n' "$number" \
            "${files[i]}" "$name"
        status=1
        continue
    fi
    log=$work/fault-$number
    if ! cmake --build "$build" -j "$jobs" >"$log.build.log" 2>&1; then
        result="does not build"
        status=1
    else
        result=$(verdict "${suites[i]}" with_three "$log.log")
        [ "$result" = survived ] && status=1
        if [ "$shells" = 1 ]; then
            other=$(verdict "${suites[i]}" with_extras "$log.extras.log")
            if [ "$other" != "$result" ]; then
                result="$result with 0-2 only, $other with extra descriptors"
                status=1
            fi
        fi
    fi
    printf '%2d  %-9s %s  [%s]\n' "$number" "$result" "$name" "${suites[i]}"
    # Put back with a new time, so the next build leaves no faulty object.
    git -C "$tree" checkout --quiet -- "${files[i]}"
    touch "$file"
done
# The build is left as HEAD builds it.
cmake --build "$build" -j "$jobs" >"$work/build.log" 2>&1 || true
exit $status
