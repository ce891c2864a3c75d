#!/usr/bin/env bash
# The viewer's side of its reader process: what a reader that dies, a reader
# that is missing, a viewer started without the launcher and a stray hand-over
# variable do to what is printed.
# Usage: readerprocess-test.sh BUILD_DIR_OF_THE_VIEWER MEDIA_FILE
set -euo pipefail
built=$1
media=$2
export QT_QPA_PLATFORM=offscreen
unset ZENTIQ_FILEINFO_READER
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() { # description, expected, actual
    if [ "$2" != "$3" ]; then
        printf 'FAIL: %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3" >&2
        failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}

name=$(basename "$media")
reference=$("$built/zentiq-fileinfo" --print "$media" 2>&1)
case $reference in
"$name - File information"*) ;;
*)
    echo "FAIL: no dialog printed for $media: $reference" >&2
    exit 1
    ;;
esac

# The viewer program on its own starts a reader itself.
expect "viewer without the launcher" "$reference" \
    "$("$built/zentiq-fileinfo-viewer" --print "$media" 2>&1)"

# A hand-over variable that names no child of the viewer is not taken.
expect "stray hand-over variable" "$reference" \
    "$(ZENTIQ_FILEINFO_READER=1:0:1 "$built/zentiq-fileinfo-viewer" --print "$media" 2>&1)"

# The programs in a folder of their own, with a reader that answers for the
# first file it is given and then crashes.
cp "$built/zentiq-fileinfo" "$built/zentiq-fileinfo-viewer" "$work/"
cat >"$work/zentiq-fileinfo-reader" <<SCRIPT
#!/usr/bin/env bash
IFS= read -r -d '' first
printf '%s\\0' "\$first" | "$built/zentiq-fileinfo-reader"
kill -SEGV \$\$
SCRIPT
chmod +x "$work/zentiq-fileinfo-reader"
status=0
"$work/zentiq-fileinfo" --print "$media" "$media" "$media" >"$work/out" 2>"$work/err" || status=$?
expect "a crashed reader costs only the file it was reading: the others are shown" \
    "$("$built/zentiq-fileinfo" --print "$media" "$media" 2>&1)" "$(cat "$work/out")"
expect "a crashed reader costs only the file it was reading: it is named" \
    "zentiq-fileinfo: $media: The media reader stopped while reading the file" "$(cat "$work/err")"
expect "exit status after a crashed reader" 1 "$status"

# No reader at all.
rm "$work/zentiq-fileinfo-reader"
status=0
output=$("$work/zentiq-fileinfo" --print "$media" 2>&1) || status=$?
expect "missing reader" \
    "zentiq-fileinfo: $media: The media reader could not be started (No such file or directory)" \
    "$output"
expect "exit status without a reader" 1 "$status"

[ "$failures" -eq 0 ]
