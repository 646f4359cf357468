#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window system the program comes up on beside a Wayland compositor (a
# headless weston of this test's own) and the suite's X server: X11 wherever
# there is an X server, also in a Wayland session (where Qt on its own would
# take Wayland, on which stored places and hidden taskbar entries cannot
# hold); Wayland where there is no X server; and what the player names in
# QT_QPA_PLATFORM. Each run asks the test driver which platform Qt runs on,
# closes the login window and expects exit code 0 and nothing on stderr.
#
#   tests/e2e/wayland_platform.sh PATH/TO/Project1 DRIVER-PLUGINS-FOLDER
# (DISPLAY: the suite's X server)
set -u

program_source=${1:-}
plugins=${2:-}
if [[ ! -x "$program_source" || ! -d "$plugins" || -z "${DISPLAY:-}" ]]; then
    echo "usage: DISPLAY=:N $0 PATH/TO/Project1 DRIVER-PLUGINS-FOLDER" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v weston >/dev/null || { echo "not ok - weston is missing (Debian: weston)"; exit 1; }
wayland_plugin=$(find /usr/lib -path '*/qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)
[[ -n "$wayland_plugin" ]] || { echo "not ok - Qt's Wayland platform is missing (Debian: qt6-wayland)"; exit 1; }
# shellcheck source=../../packaging/check/driver.sh
source "$here/../../packaging/check/driver.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-wayland.XXXXXX")
weston_pid=
cleanup() {
    [[ -n "${DRIVER_PID:-}" ]] && kill "$DRIVER_PID" 2>/dev/null
    [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home" "$work/runtime" "$work/app" && chmod 700 "$work/runtime"
cp "$program_source" "$work/app/Project1"
printf '[General]\nAdminLogin=Riru\n' >"$work/app/Project1.ini"

socket=zarn-wayland
env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 400); do
    [[ -S "$work/runtime/$socket" ]] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
if [[ ! -S "$work/runtime/$socket" ]]; then
    echo "not ok - weston did not start"
    cat "$work/weston.log"
    exit 1
fi

failures=0
# run WHAT EXPECTED VARIABLE=VALUE...: one run of the program in that
# environment; it must come up on platform EXPECTED.
run() {
    local what=$1 expected=$2 status
    shift 2
    export DRIVER_LOG="$work/stderr"
    : >"$DRIVER_LOG"
    # A sanitized build's settings go through, its suppressions among them;
    # Wayland's libraries keep no frame pointers, and only the slow unwinder
    # reaches the frames the suppressions name.
    local sanitizer=()
    [[ -n "${ASAN_OPTIONS:-}" ]] && sanitizer+=("ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0")
    [[ -n "${LSAN_OPTIONS:-}" ]] && sanitizer+=("LSAN_OPTIONS=$LSAN_OPTIONS")
    [[ -n "${UBSAN_OPTIONS:-}" ]] && sanitizer+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
    if ! driver_start env -i PATH="$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=zarndriver:- \
        "${sanitizer[@]}" "$@" "$work/app/Project1"; then
        echo "not ok - $what: the program did not start"
        failures=$((failures + 1))
        cat "$DRIVER_LOG"
        return
    fi
    local platform=
    drive expect TZarn visible && drive platform && platform=${DRIVEN#platform }
    drive close TZarn
    wait "$DRIVER_PID"
    status=$?
    DRIVER_PID=
    # The driver's lines go to stdout; stderr holds the program's own.
    if [[ "$platform" == "$expected" && "$status" == 0 && ! -s "$DRIVER_LOG" ]]; then
        echo "ok - $what: on $platform, exit code 0, nothing on stderr"
    else
        echo "not ok - $what: on \"$platform\" (expected $expected), exit code $status; stderr:"
        cat "$DRIVER_LOG"
        failures=$((failures + 1))
    fi
}

run "a Wayland session with XWayland" xcb \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket" DISPLAY="$DISPLAY"
# Without Qt's Wayland platform (Qt's plugins seen through a folder of the
# program's own, qt.conf, that lacks it) Qt on its own would say on every
# start that it cannot find it.
qt_plugins=$(dirname "$(dirname "$wayland_plugin")")
mkdir -p "$work/plugins/platforms"
ln -s "$qt_plugins/platforms/libqxcb.so" "$work/plugins/platforms/"
for folder in "$qt_plugins"/*; do
    [[ "$(basename "$folder")" == platforms ]] || ln -s "$folder" "$work/plugins/"
done
printf '[Paths]\nPlugins=%s\n' "$work/plugins" >"$work/app/qt.conf"
run "a Wayland session with XWayland, without Qt's Wayland platform" xcb \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket" DISPLAY="$DISPLAY"
rm "$work/app/qt.conf"
run "a Wayland session with no X server" wayland \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket"
run "a Wayland compositor with no session type and no X server" wayland \
    WAYLAND_DISPLAY="$socket"
run "the player's QT_QPA_PLATFORM=wayland beside an X server" wayland \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" DISPLAY="$DISPLAY"
run "an X session" xcb \
    XDG_SESSION_TYPE=x11 DISPLAY="$DISPLAY"
exit $((failures > 0))
