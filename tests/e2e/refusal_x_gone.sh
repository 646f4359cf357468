#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The X server goes away while the setting's refusal box is shown: the
# program must still end with the refusal's own exit code (2), not the 1
# that Qt ends it with when its X connection breaks. The server is a private
# one (scripts/xserver), since this test ends it.
#
#   tests/e2e/refusal_x_gone.sh PATH/TO/Project1 PATH/TO/scripts/xserver
set -u

program_source=${1:-}
xserver=${2:-}
if [[ ! -x "$program_source" || ! -f "$xserver" ]]; then
    echo "usage: $0 PATH/TO/Project1 PATH/TO/scripts/xserver" >&2
    exit 2
fi
command -v xdotool >/dev/null || { echo "not ok - xdotool is missing (Debian: xdotool)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-xgone.XXXXXX")
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    bash "$xserver" stop "$work/x"
    rm -rf "$work"
}
trap cleanup EXIT

display=$(bash "$xserver" start "$work/x") || { echo "not ok - no X server"; exit 1; }
# The program beside an unusable setting file; a home of its own.
cp "$program_source" "$work/Project1"
printf '[General]\nAdminLogin=\n' >"$work/Project1.ini"
mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS="$work/xdg" XDG_RUNTIME_DIR="$work/runtime" \
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$work/Project1" 2>"$work/stderr" &
pid=$!

# Wait (up to 30 s) until the box is mapped.
shown=
for _ in $(seq 600); do
    if DISPLAY="$display" xdotool search --all --pid "$pid" --onlyvisible --name '^Project1$' >/dev/null 2>&1; then
        shown=1
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
if [[ -z "$shown" ]]; then
    echo "not ok - the refusal box did not appear"
    cat "$work/stderr"
    exit 1
fi

bash "$xserver" stop "$work/x"
wait "$pid"
status=$?
pid=
if [[ "$status" != 2 ]]; then
    echo "not ok - exit code $status after the X server went away, not 2"
    cat "$work/stderr"
    exit 1
fi
echo "ok - exit code 2 after the X server went away while the refusal box was shown"
