#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Packaging checks, on the build-ci build:
#  1. `cmake --install` into a temporary root: the expected files, the
#     desktop entry (desktop-file-validate), the AppStream metainfo
#     (appstreamcli validate --no-net, and validate-tree on the whole root)
#     and the hicolor icons (nearest-neighbour copies of the application icon);
#  2. `cpack -G DEB`: the package's control fields (Depends from
#     dpkg-shlibdeps) and contents (dpkg-deb -c);
#  3. the package unpacked with dpkg-deb -x: its `zarn` command, run
#     offscreen, plays one login through the real windows (the shipped
#     setting, then a player's own setting in XDG_CONFIG_HOME), and an
#     unusable player's setting stops it with exit code 2 naming that file;
#  4. a Windows cross-build with mingw-w64 (packaging/check/windows): the
#     packaging rules give Project1.exe its resources (zarn.rc through
#     windres), the Qt-free start-up code (app/ShowCommand.cpp) is compiled
#     with -Werror, and the linked program file's manifest and MAINICON are
#     checked.
# Usage: 40-packaging.sh <repo root> <jobs>
set -euo pipefail
root="$1"
jobs="${2:-4}"
build="${ZARN_BUILD_DIR:-$root/build-ci}" # another build dir for trying the check by hand
checks="$root/packaging/check"
sizes=(16 32 48 64 128 256)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

say() { printf -- '--- %s\n' "$*"; }
die() { printf 'packaging check FAILED: %s\n' "$*" >&2; exit 1; }

[[ -f "$build/CPackConfig.cmake" ]] || die "no build in $build (run scripts/test)"
cmake --build "$build" -j "$jobs" --target Project1 zarn_icons zarn_login_check >/dev/null

# --- 1. install tree ------------------------------------------------------
say "cmake --install into a temporary root"
dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
# The private directory follows GNUInstallDirs' libdir (lib with the default
# prefix); the launcher is configured to match.
program="$(cd "$dest" && find usr -path '*/zarn/Project1' -type f)"
[[ -n "$program" ]] || die "the program file was not installed"
privatedir="$(dirname "$program")"
expected="$(
    printf '%s\n' usr/bin/zarn "$privatedir/Project1" "$privatedir/Project1.ini" \
        usr/share/applications/zarn.desktop usr/share/metainfo/example.zarn.Zarn.metainfo.xml
    for size in "${sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x${size}/apps/zarn.png"; done
)"
expected="$(sort <<<"$expected")"
installed="$(cd "$dest" && find . -type f | sed 's|^\./||' | sort)"
[[ "$installed" == "$expected" ]] || die "installed files differ:
$(diff <(echo "$expected") <(echo "$installed") || true)"
[[ -x "$dest/usr/bin/zarn" ]] || die "usr/bin/zarn is not executable"
cmp -s "$root/app/Project1.ini" "$dest/$privatedir/Project1.ini" || die "the shipped setting differs from app/Project1.ini"
echo "installed: usr/bin/zarn, $privatedir/{Project1,Project1.ini}, desktop entry, metainfo, ${#sizes[@]} icons"

say "desktop-file-validate"
desktop-file-validate "$dest/usr/share/applications/zarn.desktop"
grep -qx 'Exec=zarn' "$dest/usr/share/applications/zarn.desktop" || die "the desktop entry does not run zarn"
echo "zarn.desktop is valid"

say "appstreamcli validate --no-net"
appstreamcli validate --no-net "$dest/usr/share/metainfo/example.zarn.Zarn.metainfo.xml"
appstreamcli validate-tree --no-net "$dest"

say "hicolor icons"
python3 "$checks/check_icons.py" "$root/pictures/zarn.png" "$dest/usr/share/icons/hicolor" "${sizes[@]}"

# --- 2. Debian package ----------------------------------------------------
say "cpack -G DEB"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; die "cpack failed"; }
debs=("$work"/deb/*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || die "cpack made no single .deb"
deb="${debs[0]}"
echo "$(basename "$deb")"
dpkg-deb -f "$deb" Package Version Architecture Section Maintainer Depends
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6; do
    [[ "$depends" == *"$library"* ]] || die "Depends lacks $library: $depends"
done

say "dpkg-deb -c"
dpkg-deb -c "$deb" | tee "$work/contents.txt"
listed="$(awk '$1 !~ /^d/ {print $6}' "$work/contents.txt" | sed 's|^\./||' | sort)"
[[ "$listed" == "$expected" ]] || die "package contents differ from the install tree:
$(diff <(echo "$expected") <(echo "$listed") || true)"

# --- 3. the unpacked package runs ----------------------------------------
unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"
plugins="$build/packaging/check-plugins"
[[ -f "$plugins/generic/libzarn_login_check.so" ]] || die "the login check plugin was not built"
mkdir -p "$work/home" "$work/config"

run_unpacked() { # <log> <login name or empty>; runs the unpacked `zarn` offscreen
    local log="$1" name="$2"
    local -a check=()
    [[ -n "$name" ]] && check=(QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS="zarnlogincheck:$name")
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
        XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen "${check[@]}" \
        timeout 60 "$unpacked/usr/bin/zarn" >"$log.out" 2>"$log.err"
}

expect_login() { # <what> <name>
    local what="$1" name="$2" status=0
    run_unpacked "$work/$what" "$name" || status=$?
    cat "$work/$what.out"
    if [[ $status != 0 ]] || ! grep -q '^zarn-login-check: passed' "$work/$what.out"; then
        cat "$work/$what.err" >&2
        die "$what: the unpacked program did not log in as $name (exit code $status)"
    fi
    grep -qxF "zarn-login-check: program $unpacked/$privatedir/Project1" "$work/$what.out" ||
        die "$what: zarn did not start the unpacked $privatedir/Project1"
}

say "unpacked zarn, offscreen: one login with the shipped setting"
expect_login shipped Riru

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
grep -q 'x86_64-w64-mingw32-g++ .*ShowCommand\.cpp' "$win.log" || die "ShowCommand.cpp was not compiled with mingw-w64"
file "$win/Project1.exe" | sed "s|$win/||"
python3 "$checks/check_windows_resources.py" "$win/Project1.exe" "$root/packaging/windows/Project1.exe.manifest"
DESTDIR="$work/windows-install" cmake --install "$win" --prefix /Zarn >/dev/null
[[ "$(cd "$work/windows-install/Zarn" && ls)" == "$(printf 'Project1.exe\nProject1.ini')" ]] ||
    die "the Windows install does not hold Project1.exe and Project1.ini side by side"

echo "packaging checks passed"
