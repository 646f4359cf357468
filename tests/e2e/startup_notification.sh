#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game ends a launcher's startup notification (the desktop entry says
# StartupNotify=true): started with DESKTOP_STARTUP_ID, as a launcher starts
# it, it sends "remove: ID=<that id>" on the X server once its login window
# is shown, so that the launcher's busy cursor stops then and not at its
# timeout. On $DISPLAY (the suite's X server).
#
#   tests/e2e/startup_notification.sh PATH/TO/Project1 PATH/TO/StartupWatch
set -u
program=${1:-}
watch=${2:-}
if [[ ! -x "$program" || ! -x "$watch" ]]; then
    echo "usage: $0 PATH/TO/Project1 PATH/TO/StartupWatch" >&2
    exit 2
fi
[[ -n "${DISPLAY:-}" ]] || { echo "not ok - no X display: run it through scripts/xserver"; exit 1; }
command -v xdotool >/dev/null || { echo "not ok - xdotool is missing (Debian: xdotool)"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-startup.XXXXXX")
pid=
watch_pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    [[ -n "$watch_pid" ]] && kill "$watch_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
poll() { # TENTHS COMMAND…
    local left=$1
    shift
    until "$@"; do
        ((left-- > 0)) || return 1
        sleep 0.1
    done
}

"$watch" >"$work/messages" &
watch_pid=$!
poll 100 grep -qx ready "$work/messages" || { echo "not ok - the watcher did not start"; exit 1; }

id="zarn-startup-test_TIME0"
mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    DESKTOP_STARTUP_ID="$id" "$program" 2>"$work/stderr" &
pid=$!
removed() { grep -qxF "remove: ID=$id" "$work/messages"; }
if ! poll 300 removed; then
    echo "not ok - no \"remove: ID=$id\" within 30 s; messages seen: $(grep -vx ready "$work/messages" | tr '\n' ' ')"
    cat "$work/stderr"
    exit 1
fi
if ! DISPLAY="$DISPLAY" xdotool search --all --pid "$pid" --onlyvisible --name '^Zarn - Logowanie$' >/dev/null 2>&1; then
    echo "not ok - the notification ended, but the login window is not shown"
    exit 1
fi
echo "ok - the game sent \"remove: ID=$id\" with its login window shown"
