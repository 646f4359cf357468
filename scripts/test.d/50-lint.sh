#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Lint checks on the project's own sources (the C++ ones on the build-ci
# build):
#  1. clang-format: every .cpp and .h that git tracks is formatted as
#     .clang-format says (clang-format --dry-run --Werror); the files that
#     are not are listed.
#  2. clang-tidy: the program's sources, the C++ files the build compiles
#     into Project1 (ninja's inputs of it), with their own headers, pass the
#     checks of .clang-tidy (which lists them and says why some are left
#     out), compiled as build-ci compiles them. Every tracked .cpp under app/
#     and windows/ must be among them, but those only Windows compiles
#     (NAME_win.cpp).
#  3. shellcheck: every shell script that git tracks (named *.sh or *.bash,
#     or starting with a shell's #! line or a "# shellcheck shell=" line)
#     passes shellcheck -S warning; the step fails as well when the tree
#     holds a shell script, as file(1) sees it, that the list left out.
# Each step prints how many files it checked.
# All steps always run; the script fails when any finds something.
# Usage: 50-lint.sh <repo root> <jobs>
set -euo pipefail
root="$1"
jobs="${2:-4}"
build="${ZARN_BUILD_DIR:-$root/build-ci}" # another build dir for trying the check by hand

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

say() { printf -- '--- %s\n' "$*"; }
die() { printf 'lint check FAILED: %s\n' "$*" >&2; exit 1; }

command -v clang-format >/dev/null || die "clang-format is not installed (Debian package clang-format)"
command -v clang-tidy >/dev/null || die "clang-tidy is not installed (Debian package clang-tidy)"
command -v shellcheck >/dev/null || die "shellcheck is not installed (Debian package shellcheck)"
command -v file >/dev/null || die "file is not installed (Debian package file)"
[[ -f "$build/CMakeCache.txt" ]] || die "no build in $build (run scripts/test)"

failed=()

# --- 1. clang-format -------------------------------------------------------
say "clang-format --dry-run --Werror ($(clang-format --version | sed 's/.*version \([0-9.]*\).*/\1/'))"
# Tracked files (a tree without git: every such file outside build trees).
list_tracked() {
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$root" ls-files -- "$@"
    else
        # shellcheck disable=SC2053 # $p is a pattern
        (cd "$root" && find . -path './build*' -prune -o -type f -print | sed 's|^\./||' |
            while read -r f; do for p in "$@"; do [[ "$f" == $p ]] && echo "$f" && break; done; done)
    fi
}
mapfile -t sources < <(list_tracked '*.cpp' '*.h' | sort)
[[ ${#sources[@]} -gt 0 ]] || die "no C++ sources found under $root"
unformatted=()
for source in "${sources[@]}"; do
    clang-format --dry-run --Werror --style=file "$root/$source" >/dev/null 2>&1 || unformatted+=("$source")
done
if [[ ${#unformatted[@]} -eq 0 ]]; then
    echo "all ${#sources[@]} C++ files are formatted"
else
    echo "${#unformatted[@]} of ${#sources[@]} C++ files are not formatted as .clang-format says:"
    printf '  %s\n' "${unformatted[@]}"
    echo "(fix with: cd $root && clang-format -i <files>)"
    failed+=("clang-format")
fi

# --- 2. clang-tidy ---------------------------------------------------------
say "clang-tidy on the program's sources ($(clang-tidy --version | sed -n 's/.*version \([0-9.]*\).*/\1/p'))"
# The compile database of build-ci (scripts/test asks for it), and the
# headers uic and moc generate (already there in CI; a by-hand build dir
# may not have them yet).
cmake --build "$build" -j "$jobs" --target Project1 >/dev/null
database="$build/compile_commands.json"
[[ -f "$database" ]] || die "no $database: configure $build with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON"

# What the build compiles into the program, as paths in the source tree.
mapfile -t program < <(
    ninja -C "$build" -t inputs Project1 | sed -n 's|^\.\./||; s|^'"$root"'/||; /^[^/].*\.cpp$/p' |
        grep -v -e '^build' -e '_autogen/' | sort -u
)
[[ ${#program[@]} -gt 0 ]] || die "ninja names no C++ source of Project1 in $build"
for source in "${program[@]}"; do
    [[ -f "$root/$source" ]] || die "ninja names $source for Project1, which is not in $root"
    grep -qF "\"$root/$source\"" "$database" || die "$source is not in $database"
done
# Every tracked program source is checked, but those only Windows compiles.
mapfile -t tree < <(list_tracked 'app/*.cpp' 'windows/*.cpp' | grep -v '_win\.cpp$' | sort)
missing="$(comm -23 <(printf '%s\n' "${tree[@]}") <(printf '%s\n' "${program[@]}"))"
[[ -z "$missing" ]] || die "not compiled into Project1, so not checked: $missing"
echo "${#program[@]} program sources from the build (the tree has ${#tree[@]} outside Windows-only files)"
header_filter="^$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')/(app|windows)/([A-Za-z0-9_]+/)*[A-Za-z0-9_]+\\.h\$"
echo "$(cd "$root" && clang-tidy --list-checks 2>/dev/null | grep -c '^    ') checks enabled by .clang-tidy"

# Each file on its own, in parallel; only findings are shown.
printf '%s\n' "${program[@]}" | xargs -P "$jobs" -I{} sh -c '
    log="$3/$(echo "$2" | tr / _).log"
    clang-tidy -p "$1" --quiet --header-filter="$5" "$4/$2" >"$log" 2>&1 || echo "$2" >>"$3/failed"
' _ "$build" {} "$work" "$root" "$header_filter"
if [[ -s "$work/failed" ]]; then
    mapfile -t bad < <(sort "$work/failed")
    for source in "${bad[@]}"; do
        echo "== $source"
        grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$work/$(echo "$source" | tr / _).log" || true
    done
    echo "clang-tidy found problems in ${#bad[@]} of ${#program[@]} files: ${bad[*]}"
    failed+=("clang-tidy")
else
    echo "clang-tidy: all ${#program[@]} files are clean"
fi

# --- 3. shellcheck --------------------------------------------------------
say "shellcheck -S warning ($(shellcheck --version | sed -n 's/^version: //p'))"
is_shell_script() { # FILE: by its name, its #! line or its shellcheck directive
    local first
    [[ "$1" == *.sh || "$1" == *.bash ]] && return 0
    IFS= read -r first <"$1" 2>/dev/null || return 1
    [[ "$first" =~ ^#!.*[/\ ](ba|da|k)?sh([[:space:]]|$) || "$first" == "# shellcheck shell="* ]]
}
mapfile -t tracked < <(list_tracked '*' | sort)
scripts=()
for file in "${tracked[@]}"; do
    [[ -f "$root/$file" ]] && is_shell_script "$root/$file" && scripts+=("$file")
done
[[ ${#scripts[@]} -gt 0 ]] || die "no shell script found under $root"
# What file(1) calls a shell script must be among them.
mapfile -t seen < <(cd "$root" && printf '%s\0' "${tracked[@]}" | xargs -0 file --mime-type -- |
    sed -n 's|^\(.*\): *text/x-shellscript$|\1|p' | sort)
left_out="$(comm -23 <(printf '%s\n' "${seen[@]}") <(printf '%s\n' "${scripts[@]}"))"
unclean=()
for script in "${scripts[@]}"; do
    (cd "$root" && shellcheck -S warning -x "$script") >"$work/shellcheck.log" 2>&1 || {
        unclean+=("$script")
        cat "$work/shellcheck.log"
    }
done
echo "${#scripts[@]} shell scripts checked (file(1) finds ${#seen[@]} among the tracked files)"
[[ -z "$left_out" ]] || echo "shell scripts not recognised, so not checked:" $left_out
[[ ${#unclean[@]} -eq 0 ]] || echo "shellcheck found problems in ${#unclean[@]} of ${#scripts[@]} files: ${unclean[*]}"
if [[ -n "$left_out" || ${#unclean[@]} -gt 0 ]]; then
    failed+=("shellcheck")
else
    echo "shellcheck: all ${#scripts[@]} shell scripts are clean"
fi

if [[ ${#failed[@]} -gt 0 ]]; then
    die "${failed[*]}"
fi
echo "lint checks passed"
