#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Short libFuzzer runs of the JPEG decoder and the setting reader, built with
# clang (20,000 executions each); fails on any crash, sanitizer report,
# leak, timeout or out-of-memory. fuzz/run takes a larger count for a long run.
#
#   25-fuzz.sh REPO_ROOT [JOBS]
set -euo pipefail
root="${1:?usage: 25-fuzz.sh REPO_ROOT [JOBS]}"
jobs="${2:-4}"
echo "fuzzing: fuzz/run 20000 (JPEG decoder, setting reader)"
source "$root/scripts/compile-cache" # its build through the compile cache
ZARN_JOBS="$jobs" bash "$root/fuzz/run" 20000 "$root/build-fuzz"
