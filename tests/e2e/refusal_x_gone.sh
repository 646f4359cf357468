#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The X server lost, or refusing the game, as the player sees it on
# standard error: one Polish line naming the cause, never the toolkit's or
# libX11's English one, and the exit code the cause has:
#  - the server goes away while the game runs: exit 1 (the toolkit's own);
#  - it goes away while the setting's refusal box is shown: exit 2, the
#    refusal's own (the refusal's line, then the lost connection's);
#  - it refuses the connection (no authorisation): exit 1.
# The servers are private ones (scripts/xserver), since this test ends them;
# the refusing one is a few lines of Python that answer the connection
# setup as an X server without the game's key does.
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
failures=0
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    [[ -n "${REFUSING_PID:-}" ]] && kill "$REFUSING_PID" 2>/dev/null
    bash "$xserver" stop "$work/x"
    rm -rf "$work"
}
trap cleanup EXIT

not_ok() {
    echo "not ok - $1"
    sed 's/^/#   /' "$work/stderr"
    failures=$((failures + 1))
}

# stderr is exactly these lines.
stderr_is() {
    [[ "$(cat "$work/stderr")" == "$(printf '%s\n' "$@")" ]]
}

mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
cp "$program_source" "$work/Project1"
run_program() {
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS="$work/xdg" \
        XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$1" QT_QPA_PLATFORM=xcb "$work/Project1" 2>"$work/stderr" &
    pid=$!
}

# The program's window named $1 mapped on display $2 (waits up to 30 s).
wait_for_window() {
    for _ in $(seq 600); do
        if DISPLAY="$2" xdotool search --all --pid "$pid" --onlyvisible --name "$1" >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Starts the program on a fresh server, waits for its window named $2,
# ends the server; checks the exit code ($3) and the lines on stderr (the
# rest). $1 names the case.
lose_server() {
    local what=$1 window=$2 expected=$3 display status
    shift 3
    display=$(bash "$xserver" start "$work/x") || { not_ok "$what: no X server"; return; }
    run_program "$display"
    if ! wait_for_window "$window" "$display"; then
        not_ok "$what: the window did not appear"
        bash "$xserver" stop "$work/x"
        return
    fi
    bash "$xserver" stop "$work/x"
    wait "$pid"
    status=$?
    pid=
    # The word DISPLAY in an expected line stands for the server's display.
    local lines=()
    for line in "$@"; do
        lines+=("${line//DISPLAY/$display}")
    done
    if [[ "$status" != "$expected" ]]; then
        not_ok "$what: exit code $status, not $expected"
    elif ! stderr_is "${lines[@]}"; then
        not_ok "$what: standard error is not the Polish line(s) alone"
    else
        echo "ok - $what: exit code $expected, stderr in Polish"
    fi
}

# shellcheck disable=SC1111 # the messages' own quotation marks
lost="Zarn: gra została przerwana: zerwane zostało połączenie z ekranem „DISPLAY” (serwer X zakończył pracę lub zamknął połączenie)."

# The game running: no setting file anywhere, the login window shown.
lose_server "the X server gone while the game runs" '^Zarn - Logowanie$' 1 "$lost"

# The refusal box: the program beside an unusable setting file.
printf '[General]\nAdminLogin=\n' >"$work/Project1.ini"
# shellcheck disable=SC1111
refusal="Nie można użyć ustawienia AdminLogin z pliku „$work/Project1.ini”: wartość jest pusta."
lose_server "the X server gone while the refusal box is shown" '^Project1$' 2 "$refusal" "$lost"
rm "$work/Project1.ini"

# A server that refuses the connection: the setup answered with "Failed"
# and the reason libX11 prints.
coproc REFUSING {
    exec /usr/bin/python3 -c '
import socket, struct, sys
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(8)
print(server.getsockname()[1], flush=True)
reason = b"Authorization required, but no authorization protocol specified"
padded = reason + b"\0" * (-len(reason) % 4)
while True:
    client, _ = server.accept()
    client.recv(4096)
    client.sendall(struct.pack("<BBHHH", 0, len(reason), 11, 0, len(padded) // 4) + padded)
    client.close()
'
}
read -r port <&"${REFUSING[0]}"
if [[ -n "$port" && "$port" -ge 6000 ]]; then
    display=127.0.0.1:$((port - 6000))
    run_program "$display"
    wait "$pid"
    status=$?
    pid=
    # shellcheck disable=SC1111
    if [[ "$status" != 1 ]]; then
        not_ok "a refusing X server: exit code $status, not 1"
    elif ! stderr_is "Zarn: nie można uruchomić gry: serwer X ekranu „$display” odmawia dostępu (brak uprawnienia do ekranu, zob. zmienną XAUTHORITY)."; then
        not_ok "a refusing X server: standard error is not the Polish line alone"
    else
        echo "ok - a refusing X server: exit code 1, one Polish line"
    fi
else
    echo "not ok - a free local port for the refusing X server (got ${port:-none})"
    failures=$((failures + 1))
fi
kill "$REFUSING_PID" 2>/dev/null

exit $((failures > 0))
