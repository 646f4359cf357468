#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The package installed the way a player gets it: autopkgtest runs the
# package's own tests (debian/tests: a real login through /usr/games/zarn on
# an X server, the conffile edited, kept by a reinstall) on the source and
# binary packages built by 40-packaging.sh (build-deb/), in a fresh Debian 12
# root (a temporary copy of scripts/bookworm-base's, as autopkgtest-virt-
# chroot's testbed), where apt-get installs them with their dependencies
# from the mirror. Nothing is installed on this system.
# Usage: 65-installed.sh <repo root>
set -euo pipefail
root="${1:?repo root}"

die() { printf 'installed check FAILED: %s\n' "$*" >&2; exit 1; }
command -v autopkgtest >/dev/null || die "autopkgtest is not installed (Debian package autopkgtest)"
dscs=("$root"/build-deb/zarn_*.dsc)
debs=("$root"/build-deb/zarn_*.deb)
[[ -f "${dscs[0]}" && -f "${debs[0]}" ]] || die "no source and binary package in $root/build-deb (run 40-packaging.sh first)"
base="$(bash "$root/scripts/bookworm-base")"

# The testbed's mounts live in a namespace of their own, which goes with
# this script.
if [[ -z "${ZARN_INSTALLED_NAMESPACE:-}" ]]; then
    exec env ZARN_INSTALLED_NAMESPACE=1 unshare --mount --propagation private bash "${BASH_SOURCE[0]}" "$@"
fi
work="$(mktemp -d)"
chroot="$work/root"
cleanup() {
    findmnt -rn -o TARGET | grep -F "$chroot/" | sort -r | while read -r target; do umount -l "$target"; done
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
mkdir "$chroot"
tar -C "$chroot" -xzf "$base"
cp -L /etc/resolv.conf "$chroot/etc/resolv.conf" # the mirror by name, as on this system
printf '#!/bin/sh\n# No services are started in this testbed.\nexit 101\n' >"$chroot/usr/sbin/policy-rc.d"
chmod 755 "$chroot/usr/sbin/policy-rc.d"
mount -t proc proc "$chroot/proc"
mount -t sysfs sysfs "$chroot/sys"
mount --bind /dev "$chroot/dev"
mount --bind /dev/pts "$chroot/dev/pts"
mount -t tmpfs -o mode=1777 shm "$chroot/dev/shm"

echo "autopkgtest $(basename "${dscs[0]}") $(basename "${debs[0]}") -- chroot (a fresh bookworm root)"
status=0
# (The testbed gets this environment: no compile cache there, which it lacks.)
env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER \
    autopkgtest --output-dir "$work/out" "${dscs[0]}" "${debs[0]}" -- chroot "$chroot" >"$work/autopkgtest.log" 2>&1 ||
    status=$?
# The tests' own lines and the summary; the whole log on failure.
sed -n '/test installed: \[-/,/test installed: -*\]/p; /@@@@ summary/,$p' "$work/autopkgtest.log" | grep -v '^autopkgtest \[' || true
[[ $status == 0 ]] || { tail -80 "$work/autopkgtest.log"; die "autopkgtest failed (exit code $status)"; }
echo "installed check passed"
