#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Packaging checks:
#  1. what debian/ states agrees with the sources: the changelog's version is
#     project(VERSION), Build-Depends are the build packages of
#     scripts/packages-play.txt, and debian/copyright says what the REUSE
#     data says (packaging/check/check_debian_copyright.py);
#  2. the Debian package: `dpkg-buildpackage -us -uc` in a copy of the
#     sources (under build-deb/, where the later steps find the package; the
#     build runs the offscreen tests, debian/rules), then `lintian --pedantic`
#     on the source and binary packages, which must report nothing;
#     its control fields (Depends from dpkg-shlibdeps, fonts-liberation), its
#     conffile and its contents (dpkg-deb -c) against the expected file list;
#  3. the unpacked package: the desktop entry (desktop-file-validate), the
#     AppStream metainfo (appstreamcli validate --pedantic --strict, and
#     validate-tree on the whole root), the hicolor icons (the drawn small
#     sizes and nearest-neighbour copies of the application icon), and its
#     `zarn` command, run offscreen, plays one login through the real windows
#     (the shipped setting found through XDG_CONFIG_DIRS, the same file
#     edited, then a player's own setting in XDG_CONFIG_HOME over it),
#     and an unusable player's setting stops it with exit code 2 naming that
#     file;
#  4. a Windows cross-build with mingw-w64 (packaging/check/windows): the
#     packaging rules give Project1.exe its resources (zarn.rc through
#     windres), the Qt-free start-up code (app/ShowCommand.cpp and
#     ShowCommand_win.cpp) is compiled with -Werror, and the linked program
#     file's manifest and MAINICON are checked.
# Usage: 40-packaging.sh <repo root> <jobs>
set -euo pipefail
root="$1"
jobs="${2:-4}"
build="${ZARN_BUILD_DIR:-$root/build-ci}" # another build dir for trying the check by hand
checks="$root/packaging/check"
sizes=(16 22 24 32 48 64 128 256)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# driver_script: the test driver's argument.
source "$checks/driver.sh"
say() { printf -- '--- %s\n' "$*"; }
die() { printf 'packaging check FAILED: %s\n' "$*" >&2; exit 1; }
names() { sed 's/#.*//' "$@" | awk 'NF { print $1 }' | sort -u; } # package names of list files

[[ -f "$build/CMakeCache.txt" ]] || die "no build in $build (run scripts/test)"
cmake --build "$build" -j "$jobs" --target zarn_driver >/dev/null

# --- 1. debian/ agrees with the sources ----------------------------------
say "debian/changelog, debian/control and debian/copyright"
version="$(sed -n 's/^project(Zarn VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
changelog_version="$(cd "$root" && dpkg-parsechangelog -S Version)"
[[ -n "$version" && "$changelog_version" == "$version" ]] ||
    die "debian/changelog is at version $changelog_version, CMakeLists.txt at $version"
echo "version $version in CMakeLists.txt and debian/changelog"

field() { # <field> <paragraph number>: the package names a field of debian/control lists
    awk -v want="$1:" -v paragraph="$2" 'BEGIN { n = 1 } /^$/ { n++; next }
        n == paragraph && $1 == want { on = 1; sub(/^[^:]*:/, ""); print; next }
        n == paragraph && on && /^[ \t]/ { print; next } { on = 0 }' "$root/debian/control" |
        tr ',|' '\n\n' | sed 's/(.*)//; s/\[.*\]//; s/<.*>//' | awk 'NF && $1 !~ /^\$/ { print $1 }' | sort -u
}
build_depends="$(field Build-Depends 1 | grep -vx debhelper-compat)"
# Not build dependencies: what the package needs or recommends at run time,
# and g++, which comes with build-essential (Build-Depends never names it);
# but the build-time tests (<!nocheck>) need the font.
wanted="$( (names "$root/scripts/packages-play.txt" | grep -vxF -f <(field Depends 2; field Recommends 2; echo g++)
    echo fonts-liberation) | sort -u)"
[[ "$build_depends" == "$wanted" ]] || die "Build-Depends differ from the build packages of packages-play.txt:
$(diff <(echo "$wanted") <(echo "$build_depends") || true)"
echo "Build-Depends: the build packages of scripts/packages-play.txt"

(cd "$root" && reuse spdx) >"$work/reuse.spdx" 2>"$work/reuse.err" || { cat "$work/reuse.err"; die "reuse spdx failed"; }
python3 "$checks/check_debian_copyright.py" "$work/reuse.spdx" "$root/debian/copyright" "$root/LICENSES"

# --- 2. Debian package ----------------------------------------------------
# Built from a copy of the tracked and new files, so that neither the build
# trees nor the package build's own output touch the sources.
say "dpkg-buildpackage -us -uc (source and binary; the offscreen tests run in the build)"
debs="$root/build-deb"
rm -rf "$debs"
mkdir -p "$debs/zarn"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [[ -e "$file" ]] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -C "$debs/zarn" -xf -
# Not through the compile cache (scripts/compile-cache): its relative
# paths give other debug information, so another build-id, than a build
# without it, and the package must be the one anybody builds.
(cd "$debs/zarn" && env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER CCACHE_DISABLE=1 \
    DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc) >"$debs/build.log" 2>&1 ||
    { tail -40 "$debs/build.log"; die "dpkg-buildpackage failed (log: $debs/build.log)"; }
arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
deb="$debs/zarn_${version}_${arch}.deb"
[[ -f "$deb" ]] || die "dpkg-buildpackage made no $(basename "$deb")"
echo "$(basename "$deb")"
# The copy of the tree the packages were built in, with its build tree (some
# 650 MB): the packages and the source package lie beside it.
rm -rf "$debs/zarn"

say "lintian --pedantic"
status=0
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$debs/zarn_${version}_${arch}.changes" \
    >"$work/lintian.txt" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.txt" || true
[[ $status == 0 ]] || die "lintian reports the tags above (exit code $status)"
echo "lintian: no error, warning, info or pedantic tag"

say "control fields"
dpkg-deb -f "$deb" Package Version Architecture Section Maintainer Depends Recommends
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6 fonts-liberation; do
    [[ "$depends" == *"$package"* ]] || die "Depends lacks $package: $depends"
done
dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles >"$work/conffiles" 2>/dev/null || true
[[ "$(cat "$work/conffiles")" == /etc/xdg/zarn/Project1.ini ]] ||
    die "the conffiles are not just /etc/xdg/zarn/Project1.ini: $(cat "$work/conffiles")"
echo "conffiles: /etc/xdg/zarn/Project1.ini"

say "dpkg-deb -c"
dpkg-deb -c "$deb" | tee "$work/contents.txt"
expected="$(
    printf '%s\n' usr/games/zarn usr/libexec/zarn/Project1 etc/xdg/zarn/Project1.ini \
        usr/share/applications/arpa.home.zarn.desktop usr/share/metainfo/arpa.home.zarn.metainfo.xml \
        usr/share/man/man6/zarn.6.gz usr/share/man/pl/man6/zarn.6.gz \
        usr/share/doc/zarn/changelog.gz usr/share/doc/zarn/copyright
    for size in "${sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x${size}/apps/zarn.png"; done
)"
expected="$(sort <<<"$expected")"
listed="$(awk '$1 !~ /^d/ {print $6}' "$work/contents.txt" | sed 's|^\./||' | sort)"
[[ "$listed" == "$expected" ]] || die "package contents differ from the expected files:
$(diff <(echo "$expected") <(echo "$listed") || true)"

# --- 3. the unpacked package ----------------------------------------------
unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"
cmp -s "$root/app/Project1.ini" "$unpacked/etc/xdg/zarn/Project1.ini" || die "the shipped setting differs from app/Project1.ini"

say "desktop-file-validate"
desktop="$unpacked/usr/share/applications/arpa.home.zarn.desktop"
desktop-file-validate "$desktop"
grep -qx 'Exec=zarn' "$desktop" || die "the desktop entry does not run zarn"
echo "arpa.home.zarn.desktop is valid"

say "appstreamcli validate --pedantic --strict --no-net"
metainfo="$unpacked/usr/share/metainfo/arpa.home.zarn.metainfo.xml"
appstreamcli validate --pedantic --strict --no-net "$metainfo"
appstreamcli validate-tree --pedantic --no-net "$unpacked"
grep -qF "<release version=\"$version\" date=" "$metainfo" || die "the metainfo has no release $version"

say "hicolor icons"
python3 "$checks/check_icons.py" "$root/pictures" "$unpacked/usr/share/icons/hicolor" "${sizes[@]}"

plugins="$build/packaging/check-plugins"
[[ -f "$plugins/generic/libzarn_driver.so" ]] || die "the test driver plugin was not built"
mkdir -p "$work/home" "$work/config"

run_unpacked() { # <log> <login name or empty>; runs the unpacked `zarn` offscreen
    local log="$1" name="$2"
    local -a check=()
    [[ -n "$name" ]] && check=(QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS="zarndriver:$(driver_script "login $name")")
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
        XDG_CONFIG_DIRS="$unpacked/etc/xdg" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen "${check[@]}" \
        timeout 60 "$unpacked/usr/games/zarn" >"$log.out" 2>"$log.err"
}

expect_login() { # <what> <name>
    local what="$1" name="$2" status=0
    run_unpacked "$work/$what" "$name" || status=$?
    cat "$work/$what.out"
    if [[ $status != 0 ]] || ! grep -q '^zarn-driver: passed' "$work/$what.out"; then
        cat "$work/$what.err" >&2
        die "$what: the unpacked program did not log in as $name (exit code $status)"
    fi
    grep -qxF "zarn-driver: program $unpacked/usr/libexec/zarn/Project1" "$work/$what.out" ||
        die "$what: zarn did not start the unpacked usr/libexec/zarn/Project1"
}

say "unpacked zarn, offscreen: one login with the shipped setting (XDG_CONFIG_DIRS)"
expect_login shipped Riru

say "unpacked zarn, offscreen: the system's setting, edited, gives its name"
printf '[General]\nAdminLogin=Operator\n' >"$unpacked/etc/xdg/zarn/Project1.ini"
expect_login system Operator

say "unpacked zarn, offscreen: the player's own setting overrides it"
mkdir -p "$work/config/zarn"
printf '[General]\nAdminLogin=Gracz\n' >"$work/config/zarn/Project1.ini"
expect_login override Gracz

say "unpacked zarn, offscreen: an unusable player's setting stops the start"
printf '[General]\nAdminLogin=\n' >"$work/config/zarn/Project1.ini"
status=0
run_unpacked "$work/bad" "" || status=$?
cat "$work/bad.err"
[[ $status == 2 ]] || die "an empty AdminLogin in the player's file gave exit code $status, expected 2"
grep -qF "$work/config/zarn/Project1.ini" "$work/bad.err" || die "the error does not name the player's file"
rm -r "$work/config/zarn"

# --- 4. Windows resources and start-up code -------------------------------
say "mingw-w64: the Windows build of the resources and the start-up code"
win="$work/windows"
cmake -S "$checks/windows" -B "$win" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++ -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres >"$win.log" 2>&1 ||
    { cat "$win.log"; die "the Windows check did not configure"; }
cmake --build "$win" -j "$jobs" --verbose >"$win.log" 2>&1 || { cat "$win.log"; die "the Windows check did not build"; }
grep -q 'x86_64-w64-mingw32-windres .*zarn\.rc' "$win.log" || die "zarn.rc was not compiled with windres"
for source in ShowCommand ShowCommand_win; do
    grep -q "x86_64-w64-mingw32-g++ .*$source\\.cpp" "$win.log" || die "$source.cpp was not compiled with mingw-w64"
done
file "$win/Project1.exe" | sed "s|$win/||"
python3 "$checks/check_windows_resources.py" "$win/Project1.exe" "$root/packaging/windows/Project1.exe.manifest" "$version"
DESTDIR="$work/windows-install" cmake --install "$win" --prefix /Zarn >/dev/null
[[ "$(cd "$work/windows-install/Zarn" && ls)" == "$(printf 'Project1.exe\nProject1.ini')" ]] ||
    die "the Windows install does not hold Project1.exe and Project1.ini side by side"

echo "packaging checks passed"
