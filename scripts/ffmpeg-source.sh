#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Fetches Debian's source package of this machine's FFmpeg into ZENTIQ_FFMPEG_SOURCE_CACHE
# for cmake/FFmpeg.cmake, leaving the machine's apt configuration alone (docs/ffmpeg.md).
# Run it, or source it and call zentiq_fetch_ffmpeg_source; non-zero when nothing came.

# The deb822 stanzas of a deb-src source for every enabled deb source in the
# given one-line (.list) and deb822 (.sources) files.
zentiq_deb_src_stanzas() {
    local file
    # comps and signed come with their leading space.
    local stanza='
        function stanza(uris, suites, comps, signed, trusted) {
            print "Types: deb-src"
            print "URIs: " uris
            print "Suites: " suites
            if (comps != "") print "Components:" comps
            if (signed != "") print "Signed-By:" signed
            if (trusted != "") print "Trusted: " trusted
            print ""
        }'
    for file in "$@"; do
        [ -r "$file" ] || continue
        case $file in
        *.list)
            # deb [opt=value ...] URI SUITE [COMPONENT...]
            awk "$stanza"'
                /^[ \t]*#/ || NF == 0 { next }
                $1 != "deb" { next }
                {
                    signed = ""; trusted = ""; i = 2
                    if ($2 ~ /^\[/) {
                        opts = ""
                        for (; i <= NF; i++) {
                            opts = opts " " $i
                            if ($i ~ /\]$/) { i++; break }
                        }
                        gsub(/[\[\]]/, "", opts)
                        n = split(opts, o, " ")
                        for (k = 1; k <= n; k++) {
                            split(o[k], kv, "=")
                            if (kv[1] == "signed-by") signed = kv[2]
                            if (kv[1] == "trusted") trusted = kv[2]
                        }
                    }
                    uri = $i; suite = $(i + 1); comps = ""
                    for (j = i + 2; j <= NF; j++) comps = comps " " $j
                    stanza(uri, suite, comps, signed == "" ? "" : " " signed, trusted)
                }' "$file"
            ;;
        *.sources)
            # Fields and their continuation lines; an inline Signed-By key
            # block is carried over as it is.
            awk "$stanza"'
                function flush() {
                    if (types ~ /(^|[ \t])deb([ \t]|$)/ && tolower(enabled) != "no" && uris != "")
                        stanza(uris, suites, comps == "" ? "" : " " comps, signed, trusted)
                    types = uris = suites = comps = signed = trusted = enabled = field = ""
                }
                /^[ \t]*#/ { next }
                /^[ \t]*$/ { flush(); next }
                /^[ \t]/ {
                    if (field == "signed-by") signed = signed "\n" $0
                    next
                }
                {
                    colon = index($0, ":")
                    field = tolower(substr($0, 1, colon - 1))
                    value = substr($0, colon + 1)
                    sub(/^[ \t]+/, "", value); sub(/[ \t]+$/, "", value)
                    if (field == "types") types = value
                    else if (field == "uris") uris = value
                    else if (field == "suites") suites = value
                    else if (field == "components") comps = value
                    else if (field == "signed-by") signed = (value == "" ? "" : " " value)
                    else if (field == "trusted") trusted = value
                    else if (field == "enabled") enabled = value
                }
                END { flush() }' "$file"
            ;;
        esac
    done
}

# True when every file the .dsc lists is next to it with its SHA-256.
zentiq_dsc_complete() {
    local dsc=$1 dir sum size name
    dir=$(dirname "$dsc")
    [ -f "$dsc" ] || return 1
    while read -r sum size name; do
        [ -f "$dir/$name" ] || return 1
        echo "$sum  $dir/$name" | sha256sum --quiet -c - 2>/dev/null || return 1
    done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc")
}

zentiq_fetch_ffmpeg_source() {
    local root cache binary version source_field source srcversion upstream dsc
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cache=${ZENTIQ_FFMPEG_SOURCE_CACHE:-$root/.cache/ffmpeg-source}
    binary=libavformat-dev

    # The version installed, or else the one apt would install.
    version=$(dpkg-query -W -f='${Version}' "$binary" 2>/dev/null || true)
    if [ -z "$version" ]; then
        version=$(apt-cache policy "$binary" 2>/dev/null | awk '/Candidate:/ { print $2 }')
        [ "$version" = "(none)" ] && version=
    fi
    if [ -z "$version" ]; then
        echo "ffmpeg-source: no version of $binary known to apt; no FFmpeg source" >&2
        return 1
    fi
    # "Source: name" or "Source: name (version)" when the two versions differ.
    source_field=$(dpkg-query -W -f='${Source}' "$binary" 2>/dev/null || true)
    [ -n "$source_field" ] ||
        source_field=$(apt-cache show "$binary=$version" 2>/dev/null |
            awk '/^Source:/ { sub(/^Source: */, ""); print; exit }')
    source=${source_field%% *}
    source=${source:-$binary}
    srcversion=$version
    case $source_field in
    *"("*")"*) srcversion=${source_field#*(}; srcversion=${srcversion%)*} ;;
    esac
    # File names carry no epoch.
    upstream=${srcversion#*:}
    dsc=$cache/${source}_${upstream}.dsc
    if zentiq_dsc_complete "$dsc"; then
        echo "ffmpeg-source: $source $srcversion already in $cache"
        return 0
    fi

    local work sources_file status=0
    work=$(mktemp -d)
    # mktemp's 0700 would keep _apt (below) out of everything in it.
    chmod 0755 "$work"
    # The lists and the cache written by apt-get update belong to this run only.
    mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" \
        "$work/state" "$work/download"
    sources_file=$work/sources.sources
    # Where this machine's apt reads its sources from (normally
    # /etc/apt/sources.list and /etc/apt/sources.list.d/).
    local SL=/etc/apt/sources.list SP=/etc/apt/sources.list.d/ machine=()
    eval "$(apt-config shell SL Dir::Etc::sourcelist/f SP Dir::Etc::sourceparts/d)"
    [ -f "$SL" ] && machine+=("$SL")
    machine+=("${SP%/}"/*.list "${SP%/}"/*.sources)
    zentiq_deb_src_stanzas "${machine[@]}" >"$sources_file"
    if [ ! -s "$sources_file" ]; then
        echo "ffmpeg-source: no enabled deb sources in the apt configuration" >&2
        rm -rf "$work"
        return 1
    fi
    local apt=(apt-get -q
        -o Dir::Etc::SourceList="$sources_file"
        -o Dir::Etc::SourceParts="$work/parts"
        -o Dir::State="$work/state"
        -o Dir::State::Lists="$work/lists"
        -o Dir::State::status=/var/lib/dpkg/status
        -o Dir::Cache="$work/cache")
    # As root, apt downloads as its unprivileged user _apt, which must be able
    # to write where the files go.
    if [ "$(id -u)" -eq 0 ] && getent passwd _apt >/dev/null; then
        chown -R _apt:root "$work/lists" "$work/download"
    fi
    echo "ffmpeg-source: fetching $source $srcversion (apt-get source)"
    # An index that cannot be fetched is only a warning to apt-get update (a
    # machine's other sources may well have no deb-src); apt-get source then
    # fails if the one it needs is missing.
    if "${apt[@]}" update >"$work/update.log" 2>&1 &&
        (cd "$work/download" && "${apt[@]}" source --download-only "$source=$srcversion"); then
        grep -E '^(W|E):' "$work/update.log" >&2 || true
        mkdir -p "$cache"
        local file
        for file in "$work/download"/*; do
            [ -f "$file" ] && cp "$file" "$cache/"
        done
        if zentiq_dsc_complete "$dsc"; then
            echo "ffmpeg-source: $source $srcversion in $cache"
        else
            echo "ffmpeg-source: apt-get source left an incomplete $dsc" >&2
            status=1
        fi
    else
        [ -f "$work/update.log" ] && sed 's/^/  /' "$work/update.log" >&2
        echo "ffmpeg-source: could not fetch $source $srcversion; the build uses the" \
            "system's FFmpeg instead" >&2
        status=1
    fi
    rm -rf "$work"
    return $status
}

# Run rather than sourced.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    zentiq_fetch_ffmpeg_source
fi
