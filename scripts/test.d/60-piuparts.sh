#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# piuparts on the package built by 40-packaging.sh (build-deb/): in a fresh
# Debian 12 root (scripts/bookworm-base) it installs the package with its
# dependencies from the mirror, removes and purges it, and fails on anything
# left behind or any maintainer-script error. (The upgrade test needs an
# earlier version in the archive; piuparts skips it while there is none.)
# Usage: 60-piuparts.sh <repo root>
set -euo pipefail
root="${1:?repo root}"

die() { printf 'piuparts check FAILED: %s\n' "$*" >&2; exit 1; }

debs=("$root"/build-deb/zarn_*.deb)
[[ -f "${debs[0]}" ]] || die "no package in $root/build-deb (run 40-packaging.sh first)"
base="$(bash "$root/scripts/bookworm-base")"
mirror="$(bash "$root/scripts/bookworm-base" --mirror)"

work="$(mktemp -d)"
trap 'rm -rf --one-file-system "$work"' EXIT
status=0
piuparts --basetgz "$base" --distribution bookworm --mirror "$mirror main" --tmpdir "$work" \
    --log-file "$work/piuparts.log" "${debs[0]}" >/dev/null 2>&1 || status=$?
grep -E 'INFO: (PASS|FAIL|Installation of|Can.t test)|ERROR|FAIL:' "$work/piuparts.log" | cut -c1-200 || true
[[ $status == 0 ]] || { tail -60 "$work/piuparts.log"; die "piuparts failed (exit code $status)"; }
