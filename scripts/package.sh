#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds the Debian packages on a copy of the tree into build-package/ (ZENTIQ_PACKAGE_DIR),
# checks them with lintian, installs them, runs tests/install/package, and purges them and
# whatever apt took along, however it ends (docs/packaging.md).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zentiq_install_packages "${ZENTIQ_BUILD_PACKAGES[@]}" "${ZENTIQ_PACKAGE_PACKAGES[@]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)

# The minimal FFmpeg as scripts/test.sh builds it: the one of its build when
# there is one, else its source for the package's build to make it.
export ZENTIQ_FFMPEG_SOURCE_CACHE=${ZENTIQ_FFMPEG_SOURCE_CACHE:-$PWD/.cache/ffmpeg-source}
build=${ZENTIQ_BUILD_DIR:-build}
if [ -z "${ZENTIQ_FFMPEG_PREBUILT:-}" ] && [ -f "$build/ffmpeg/install/lib/libavformat.a" ]; then
    export ZENTIQ_FFMPEG_PREBUILT=$PWD/$build/ffmpeg/install
fi
bash scripts/ffmpeg-source.sh || true

# dpkg-buildpackage writes the packages beside the tree it builds, and
# debhelper its work under debian/: a copy of the tree (what git tracks or
# would track) keeps both out of the sources and of their parent.
out=${ZENTIQ_PACKAGE_DIR:-build-package}
mkdir -p "$out"
out=$(cd "$out" && pwd)
# What an earlier run left there, and nothing else of the folder.
rm -rf "$out/source" "$out/debug" "$out/checks" "$out"/*.deb "$out"/*.changes \
    "$out"/*.buildinfo "$out/lintian.txt" "$out/installed-files.txt"
mkdir "$out/source"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "The packages are built from a git checkout: git lists the files of the tree." >&2
    exit 1
fi
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done |
    tar --null -T - -cf - | tar -C "$out/source" -xf -
start=$SECONDS
(cd "$out/source" && DEB_BUILD_OPTIONS="parallel=${ZENTIQ_JOBS:-$(nproc)}" \
    dpkg-buildpackage -b -uc -us)
echo "Packages built in $((SECONDS - start)) s."

# Every error and warning of lintian fails; its notes, and what the packages
# override (each with its reason, from debian/), are shown. Lintian's own
# verdict would count the overrides it shows as failures.
lintian --fail-on none --display-info --show-overrides "$out"/*.changes | tee "$out/lintian.txt"
if grep -q '^[EW]: ' "$out/lintian.txt"; then
    echo "lintian reports errors or warnings (E: and W: above)." >&2
    exit 1
fi

# The debugging symbols (-dbgsym) go to a folder of their own: what a user
# installs is the rest.
mkdir "$out/debug"
for deb in "$out"/*.deb; do
    if [ "$(dpkg-deb -f "$deb" Auto-Built-Package)" = debug-symbols ]; then
        mv "$deb" "$out/debug/"
    fi
done
ls -l "$out"/*.deb "$out/debug"

mapfile -t packages < <(for deb in "$out"/*.deb; do dpkg-deb -f "$deb" Package; done)
# What apt-get install ./*.deb puts on the machine, as a user runs it
# (recommendations included): the packages and what they take along, all of
# it new. An upgrade of a package already there could not be taken back.
for package in "${packages[@]}"; do
    if dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^.[^n]'; then
        echo "$package is installed already: purge it before this run, which purges what it installs." >&2
        exit 1
    fi
done
simulated=$(cd "$out" && "${apt[@]}" install -s ./*.deb)
if grep -E '^Inst [^ ]+ \[' <<<"$simulated"; then
    echo "Installing the packages would upgrade the packages above; not installing them." >&2
    exit 1
fi
mapfile -t incoming < <(awk '/^Inst / { print $2 }' <<<"$simulated")
# Purged however the run ends: whatever of that is on the machine.
purge_incoming() {
    local there=() package
    for package in "${incoming[@]}"; do
        dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^.[^n]' &&
            there+=("$package")
    done
    [ ${#there[@]} -eq 0 ] || "${apt[@]}" purge -y -qq "${there[@]}"
}
trap purge_incoming EXIT
(cd "$out" && "${apt[@]}" install -y -qq ./*.deb)
dpkg -L "${packages[@]}" | sort -u >"$out/installed-files.txt"
cmake -S tests/install/package -B "$out/checks" -DINSTALLED_FILES="$out/installed-files.txt" >/dev/null
(cd "$out/checks" && ctest --output-on-failure -L installed)

purge_incoming
(cd "$out/checks" && ctest --output-on-failure -L purged)
echo "Packages built, checked, installed, run and purged in $SECONDS s."
