#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The package installed the way a player gets it: in a fresh Debian 12 root
# (scripts/bookworm-base), `apt-get install` of the package built by
# 40-packaging.sh (build-deb/) pulls its dependencies from the mirror;
#  1. the command `zarn` on the PATH (/usr/games/zarn) starts the installed
#     /usr/libexec/zarn/Project1, which plays one real login offscreen
#     (the test driver, packaging/check/DriverPlugin.cpp);
#  2. `dpkg --verify` finds nothing changed; an administrator's edit of the
#     conffile /etc/xdg/zarn/Project1.ini is then the one change it reports,
#     as a conffile; the edit survives a reinstall of the same package, and
#     the game then logs in with the edited name;
#  3. purging the package removes the conffile and its folder.
# The root is a temporary copy of the cached base; nothing is installed on
# this system.
# Usage: 65-installed.sh <repo root>
set -euo pipefail
root="${1:?repo root}"
build="${ZARN_BUILD_DIR:-$root/build-ci}" # another build dir for trying the check by hand

say() { printf -- '--- %s\n' "$*"; }
# driver_script: the test driver's argument.
source "$root/packaging/check/driver.sh"
die() { printf 'installed check FAILED: %s\n' "$*" >&2; exit 1; }

debs=("$root"/build-deb/zarn_*.deb)
[[ -f "${debs[0]}" ]] || die "no package in $root/build-deb (run 40-packaging.sh first)"
plugin="$build/packaging/check-plugins/generic/libzarn_driver.so"
[[ -f "$plugin" ]] || die "the test driver plugin was not built in $build"
base="$(bash "$root/scripts/bookworm-base")"

work="$(mktemp -d)"
chroot="$work/root"
cleanup() {
    mountpoint -q "$chroot/proc" && umount "$chroot/proc"
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
mkdir "$chroot"
tar -C "$chroot" -xzf "$base"
cp -L /etc/resolv.conf "$chroot/etc/resolv.conf" # the mirror by name, as on this system
mount -t proc proc "$chroot/proc"
cp "${debs[0]}" "$chroot/tmp/zarn.deb"
mkdir -p "$chroot/opt/zarn-check/generic"
cp "$plugin" "$chroot/opt/zarn-check/generic/"

in_root() { chroot "$chroot" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME=/root \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@" </dev/null; }

say "apt-get install ./zarn.deb in a fresh bookworm root"
in_root apt-get update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; die "apt-get update failed"; }
# libqt6test6 is for the check plugin only.
in_root apt-get install -y -qq --no-install-recommends /tmp/zarn.deb libqt6test6 >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; die "the package did not install"; }
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' zarn
[[ -z "$(in_root dpkg --verify zarn)" ]] || die "dpkg --verify: $(in_root dpkg --verify zarn)"

login() { # <what> <name>: `zarn` from the PATH plays one login as <name>
    local what="$1" name="$2" status=0
    say "installed zarn, offscreen: $what"
    in_root mkdir -p -m 700 /tmp/run
    in_root env XDG_RUNTIME_DIR=/tmp/run QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=/opt/zarn-check \
        QT_QPA_GENERIC_PLUGINS="zarndriver:$(driver_script "login $name")" timeout 60 zarn >"$work/login.out" 2>"$work/login.err" ||
        status=$?
    cat "$work/login.out"
    if [[ $status != 0 ]] || ! grep -q '^zarn-driver: passed' "$work/login.out"; then
        cat "$work/login.err" >&2
        die "$what: the installed game did not log in as $name (exit code $status)"
    fi
    grep -qxF "zarn-driver: program /usr/libexec/zarn/Project1" "$work/login.out" ||
        die "$what: zarn did not start /usr/libexec/zarn/Project1"
}
[[ "$(in_root sh -c 'command -v zarn')" == /usr/games/zarn ]] || die "zarn on the PATH is not /usr/games/zarn"
login "the shipped setting" Riru

say "an edited /etc/xdg/zarn/Project1.ini survives a reinstall"
edited='[General]
AdminLogin=Operator'
printf '%s\n' "$edited" >"$chroot/etc/xdg/zarn/Project1.ini"
# dpkg knows the edited file as a changed conffile ("c"), and nothing else as changed.
verify="$(in_root dpkg --verify zarn || true)"
[[ "$verify" =~ ^..5......\ c\ /etc/xdg/zarn/Project1.ini$ ]] || die "dpkg --verify after the edit: $verify"
echo "dpkg --verify: $verify"
in_root dpkg -i /tmp/zarn.deb >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; die "the reinstall failed"; }
[[ "$(cat "$chroot/etc/xdg/zarn/Project1.ini")" == "$edited" ]] ||
    die "the reinstall changed /etc/xdg/zarn/Project1.ini: $(cat "$chroot/etc/xdg/zarn/Project1.ini")"
echo "kept: $(tr '\n' ' ' <"$chroot/etc/xdg/zarn/Project1.ini")"
login "the edited setting, after the reinstall" Operator

say "dpkg --purge zarn"
in_root dpkg --purge zarn >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; die "the purge failed"; }
for gone in /etc/xdg/zarn /usr/games/zarn /usr/libexec/zarn; do
    [[ ! -e "$chroot$gone" ]] || die "$gone is left after the purge"
done
echo "purged: /etc/xdg/zarn, /usr/games/zarn and /usr/libexec/zarn are gone"
echo "installed check passed"
