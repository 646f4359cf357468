#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite once more, built with clang under AddressSanitizer
# (leak checker on) and UndefinedBehaviorSanitizer. Any report fails the
# test that caused it; tests/lsan.supp lists the only leaks let through
# (third-party start-up allocations).
#
#   20-sanitized.sh REPO_ROOT [JOBS] [BUILD_DIR]
set -euo pipefail
root="${1:?usage: 20-sanitized.sh REPO_ROOT [JOBS] [BUILD_DIR]}"
jobs="${2:-4}"
build="${3:-$root/build-asan}"

echo "sanitized suite: clang++ -fsanitize=address,undefined -fno-sanitize-recover=undefined, in $build"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# The "sanitize" preset of CMakePresets.json holds the build and the
# sanitizers' run-time options; here it builds in $build, through the
# compile cache (scripts/compile-cache).
(cd "$root" && source scripts/compile-cache && cmake --preset sanitize -B "$build") >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
cmake --build "$build" -j "$jobs" >"$build/sanitized-build.log" 2>&1 ||
    { tail -50 "$build/sanitized-build.log" >&2; exit 1; }

(cd "$root" && ctest --preset sanitize --test-dir "$build" -j "$jobs")
