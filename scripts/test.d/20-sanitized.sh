#!/usr/bin/env bash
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
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DZARN_SANITIZE=ON >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
cmake --build "$build" -j "$jobs" >"$build/sanitized-build.log" 2>&1 ||
    { tail -50 "$build/sanitized-build.log" >&2; exit 1; }

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
