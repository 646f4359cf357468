#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of one commit in two places give the same bytes:
#  1. Windows: the deliveries of 60-windows.sh (dist/: the zip, the
#     installer, the source archive) against a second build in a clone at
#     another path, made later, with the working tree's changes copied over:
#     only what the deliveries need is built again (Project1.exe; Qt's DLLs
#     come from the same SDK, stripped again), then the target windows_dist;
#     Project1.exe and every other file in the zip must match too;
#  2. Debian: the package of 40-packaging.sh (build-deb/) against a second
#     `dpkg-buildpackage -b` in another folder, with nocheck: the tests
#     change nothing that is shipped.
# The Windows builds take their time stamps from the commit
# (SOURCE_DATE_EPOCH, scripts/source-date-epoch), the package builds from
# debian/changelog, as dpkg-buildpackage does when none is set.
# Usage: 70-reproducible.sh <repo root> <jobs>
set -euo pipefail
root="${1:?repo root}"
jobs="${2:-4}"

say() { printf -- '--- %s\n' "$*"; }
die() { printf 'reproducibility check FAILED: %s\n' "$*" >&2; exit 1; }

version="$(sed -n 's/^project(Zarn VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
name="zarn-$version-windows-x64"
arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
deb="zarn_${version}_${arch}.deb"
[[ -f "$root/dist/$name.zip" && -f "$root/dist/$name-setup.exe" ]] || die "no deliveries in $root/dist (run 60-windows.sh first)"
[[ -f "$root/build-deb/$deb" ]] || die "no $deb in $root/build-deb (run 40-packaging.sh first)"

work="$(mktemp -d "${TMPDIR:-/tmp}/zarn-reproducible.XXXXXX")"
trap 'rm -rf "$work"' EXIT
copy() { # <folder>: the tracked and new files of the sources, as 40-packaging.sh copies them
    mkdir -p "$1"
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [[ -e "$file" ]] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -C "$1" -xf -
}

# zip_differences A B: the members that differ, by name and CRC (and time).
zip_differences() {
    python3 - "$1" "$2" <<'EOF'
import sys, zipfile
a, b = (dict((i.filename, i) for i in zipfile.ZipFile(path).infolist()) for path in sys.argv[1:])
for name in sorted(set(a) | set(b)):
    x, y = a.get(name), b.get(name)
    if x is None or y is None:
        print("  only in %s: %s" % ("the second" if x is None else "the first", name))
    elif (x.CRC, x.date_time, x.external_attr) != (y.CRC, y.date_time, y.external_attr):
        print("  %s: CRC %08x/%08x, time %s/%s" % (name, x.CRC, y.CRC, x.date_time, y.date_time))
EOF
}

# Both second builds compile everything: never through the compile cache
# (scripts/compile-cache), which would hand them the first builds' objects
# and compare them with themselves.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
export CCACHE_DISABLE=1

# --- 1. Windows ---------------------------------------------------------------
say "Windows: a second build at $work/sources-2 (Project1.exe and windows_dist)"
start=$SECONDS
git clone -q --no-hardlinks "$root" "$work/sources-2"
git -C "$work/sources-2" checkout -q "$(git -C "$root" rev-parse HEAD)"
copy "$work/sources-2"
# (As scripts/windows builds, with the time of the clone's commit.)
(cd "$work/sources-2" && SOURCE_DATE_EPOCH="$(bash scripts/source-date-epoch)" && export SOURCE_DATE_EPOCH &&
    cmake --preset windows >"$work/windows.log" 2>&1 &&
    cmake --build --preset windows -j "$jobs" --target windows_dist >>"$work/windows.log" 2>&1) ||
    { tail -40 "$work/windows.log"; die "the second Windows build failed"; }
echo "built in $((SECONDS - start)) s"
failed=()
mapfile -t delivered < <(cd "$work/sources-2/dist" && ls)
[[ " ${delivered[*]} " == *" $name.zip "* && " ${delivered[*]} " == *" $name-setup.exe "* ]] ||
    die "the second build made no zip and installer: ${delivered[*]}"
for file in "${delivered[@]}"; do
    if cmp -s "$root/dist/$file" "$work/sources-2/dist/$file"; then
        echo "same bytes: $file ($(stat -c %s "$root/dist/$file") bytes, sha256 $(sha256sum <"$root/dist/$file" | cut -c1-16))"
    else
        echo "DIFFERENT: $file"
        failed+=("$file")
    fi
done
if [[ " ${failed[*]} " == *" $name.zip "* ]]; then
    zip_differences "$root/dist/$name.zip" "$work/sources-2/dist/$name.zip"
fi

# --- 2. Debian ------------------------------------------------------------------
say "Debian: a second dpkg-buildpackage -b (nocheck) at $work/deb-2/zarn-second"
start=$SECONDS
copy "$work/deb-2/zarn-second"
(cd "$work/deb-2/zarn-second" && env -u SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc -b) \
    >"$work/deb.log" 2>&1 || { tail -40 "$work/deb.log"; die "the second package build failed"; }
echo "built in $((SECONDS - start)) s"
if cmp -s "$root/build-deb/$deb" "$work/deb-2/$deb"; then
    echo "same bytes: $deb ($(stat -c %s "$work/deb-2/$deb") bytes, sha256 $(sha256sum <"$work/deb-2/$deb" | cut -c1-16))"
else
    echo "DIFFERENT: $deb"
    diff <(dpkg-deb -I "$root/build-deb/$deb"; dpkg-deb -c "$root/build-deb/$deb") \
        <(dpkg-deb -I "$work/deb-2/$deb"; dpkg-deb -c "$work/deb-2/$deb") || true
    failed+=("$deb")
fi

((${#failed[@]} == 0)) || die "two builds of one commit differ: ${failed[*]}"
echo "reproducible: the Windows zip and installer, and the Debian package"
