#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmarks in CI: only what does not depend on the machine's load.
#  - the instruction count of one start-up of the game against a bare Qt
#    window (callgrind, deterministic), bounded just above the last figure;
#  - a smoke run of the scaling and latency benchmarks with small sizes, so
#    they keep building and running. Their timings are printed, not judged.
# Usage: 30-bench.sh <repo root>; needs the build-ci build.
set -euo pipefail
root="${1:?repo root}"
build="${ZARN_BUILD_DIR:-$root/build-ci}" # another build dir for trying the check by hand
# The goal is 1.20; the bound is the last measured ratio (bench/run, docs/performance.md)
# plus 0.05, so that a start-up that grows is caught.
max_ratio=1.21

echo "start-up instructions (bound ${max_ratio}) and a quick scaling/latency run, from $build"
exec /usr/bin/python3 "$root/bench/run" --build-dir "$build" --no-build --quick \
    --only instructions --only scaling --only latency --scaling-runs 1 --max-instruction-ratio "$max_ratio"
