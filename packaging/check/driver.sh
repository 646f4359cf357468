# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shell side of the test driver (DriverPlugin.cpp beside this file), for
# scripts that source it:
#
#   driver_script COMMAND...   prints the commands (one an argument) as the
#                              plugin's argument: QT_QPA_GENERIC_PLUGINS=
#                              "zarndriver:$(driver_script 'login Riru')"
#   driver_start COMMAND...    starts the program, which must load the driver
#                              with its commands from standard input
#                              (QT_PLUGIN_PATH=FOLDER QT_QPA_GENERIC_PLUGINS=
#                              zarndriver:-), as a coprocess; DRIVER_PID is
#                              its process, its standard error goes to
#                              $DRIVER_LOG
#   drive COMMAND              sends one command and waits (20 s) for its
#                              answer, left in DRIVEN; status 1 when it
#                              failed or the program is gone
#   drive_rect WINDOW[.CONTROL] sets RECT to "X Y WIDTH HEIGHT" on the screen

driver_script() {
    python3 -c 'import sys, urllib.parse; print(urllib.parse.quote("\n".join(sys.argv[1:]), safe=""))' "$@"
}

DRIVER_LOG=${DRIVER_LOG:-/dev/null}
driver_start() {
    coproc DRIVER { exec "$@" 2>>"$DRIVER_LOG"; }
    # The program's first line names it.
    read -r -t 20 DRIVEN <&"${DRIVER[0]}" && [[ "$DRIVEN" == "zarn-driver: program "* ]]
}

drive() {
    DRIVEN=
    [[ -n "${DRIVER[1]:-}" ]] || return 1
    { echo "$*" >&"${DRIVER[1]}"; } 2>/dev/null || return 1
    read -r -t 20 DRIVEN <&"${DRIVER[0]}" || return 1
    DRIVEN=${DRIVEN#zarn-driver: }
    [[ "$DRIVEN" != FAILED:* ]]
}

drive_rect() {
    drive geometry "$1" || return 1
    # shellcheck disable=SC2034 # for the caller
    RECT=${DRIVEN#geometry "$1" }
}
