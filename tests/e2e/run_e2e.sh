#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the game end to end with the real program on the X display in
# $DISPLAY (a private Xvfb with openbox, from scripts/xserver), driven by
# xdotool, and checks what the player would see: window places and sizes,
# the focus, and the pixels that change when the player logs in and bans a
# computer.
#
#   scripts/xserver run tests/e2e/run_e2e.sh PATH/TO/Project1 PLUGINS
#   scripts/xserver run tests/e2e/run_e2e.sh PATH/TO/Project1.exe PLUGINS WINE-RUN START-SHOWN REFERENCE-WINDOW
#
# The second form plays the Windows build under Wine (WINE-RUN: the build
# tree's wine-run), in a Wine prefix of its own on this X server, and checks
# the Windows start-up as well: show command 3 (wine start /max) and 7
# (START-SHOWN, tests/wine/StartShown.cpp: Wine's start /min passes 2).
# There each window's frame is compared with the one a plain Win32 window
# made at the same numbers gets (REFERENCE-WINDOW, tests/wine/ReferenceWindow.cpp).
#
# The program runs with the test driver (packaging/check/DriverPlugin.cpp,
# built into PLUGINS/generic): it says where each control lies on the
# screen, which control has the focus, and clicks and types where a step is
# not about the keys. The first run is the typical run by the keyboard
# alone, through the X server; xdotool also does what goes through the
# window manager (activation, Alt+F4, frame extents).
#
# Prints one "ok - ..." / "not ok - ..." line per check and exits non-zero if
# any check failed. When a check fails, the screenshots of every step are
# kept in $E2E_ARTIFACTS (by default a new directory under /tmp, named at
# the end).

# Most helpers run through poll/check/shot_until, which shellcheck cannot follow.
# shellcheck disable=SC2317
set -u

PROGRAM_SOURCE=${1:-}
PLUGINS=${2:-}
RUNNER=${3:-}
START_SHOWN=${4:-}
REFERENCE_WINDOW=${5:-}
if [ -z "$PROGRAM_SOURCE" ] || [ ! -x "$PROGRAM_SOURCE" ] || [ ! -d "$PLUGINS/generic" ]; then
    echo "usage: $0 PATH/TO/Project1 PLUGINS (an executable, next to its Project1.ini; the folder holding" \
        "generic/libzarn_driver.so)" >&2
    exit 2
fi
PLUGINS=$(cd "$PLUGINS" && pwd)
PROGRAM_SOURCE=$(cd "$(dirname "$PROGRAM_SOURCE")" && pwd)/$(basename "$PROGRAM_SOURCE")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PIXELS="$HERE/pixels.py"
# shellcheck source-path=SCRIPTDIR/../../packaging/check
source "$HERE/../../packaging/check/driver.sh"
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3

missing=()
for tool in xdotool xwininfo xprop xdpyinfo import "$PYTHON" timeout; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "not ok - tools missing: ${missing[*]} (Debian: xdotool x11-utils imagemagick python3)"
    exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "not ok - no X display: run it through scripts/xserver"
    exit 1
fi
DISPLAY_NAME=$DISPLAY

WORK=$(mktemp -d /tmp/zarn-e2e.XXXXXX)
ARTIFACTS=${E2E_ARTIFACTS:-}
ARTIFACTS_MADE=
if [ -z "$ARTIFACTS" ]; then
    ARTIFACTS=$(mktemp -d /tmp/zarn-e2e-shots.XXXXXX)
    ARTIFACTS_MADE=yes
fi
mkdir -p "$ARTIFACTS"

APP_PID=
APP_RC=
WATCHDOG_PID=
touch "$WORK/pids"
FAILURES=0

cleanup() {
    local pid
    kill "$WATCHDOG_PID" 2>/dev/null
    if [ -n "$APP_PID" ]; then
        kill "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
    fi
    [ -n "$RUNNER" ] && WINEPREFIX="$WORK/wine" "$RUNNER" --down
    rm -rf "$WORK"
    # The screenshots are kept only when something failed.
    [ "$FAILURES" -eq 0 ] && [ -n "$ARTIFACTS_MADE" ] && rm -rf "$ARTIFACTS"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# If this script is killed outright (a test runner's time-out), nothing above
# runs; a small watchdog then ends what was started, listed in $WORK/pids.
remember_pid() { echo "$1" >>"$WORK/pids"; }
(
    while kill -0 $$ 2>/dev/null; do sleep 0.5; done
    [ -d "$WORK" ] || exit 0
    while read -r pid; do kill "$pid" 2>/dev/null; done <"$WORK/pids"
    rm -rf "$WORK"
) >/dev/null 2>&1 </dev/null &
WATCHDOG_PID=$!

CHECKS=0
ok() { CHECKS=$((CHECKS + 1)); echo "ok - $*"; }
not_ok() { CHECKS=$((CHECKS + 1)); FAILURES=$((FAILURES + 1)); echo "not ok - $*"; }
# check DESCRIPTION COMMAND...: one result line from the command's status.
check() {
    local what=$1
    shift
    if "$@"; then ok "$what"; else not_ok "$what"; fi
}

# poll SECONDS COMMAND...: run the command every 0.1 s until it succeeds.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    while true; do
        "$@" && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# Everything below talks to the private server only, with a clean environment.
x_env() {
    X_ENV=(PATH="$PATH" HOME="$WORK/home" DISPLAY="$DISPLAY_NAME"
        XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/runtime" LANG=C.UTF-8)
    [ -n "${LD_LIBRARY_PATH:-}" ] && X_ENV+=(LD_LIBRARY_PATH="$LD_LIBRARY_PATH")
    # A sanitized build reads its settings from these.
    local name
    for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
        [ -n "${!name:-}" ] && X_ENV+=("$name=${!name}")
    done
    return 0
}
run_x() { env -i "${X_ENV[@]}" "$@"; }
xdo() { run_x timeout 5 xdotool "$@"; }
pix() { "$PYTHON" "$PIXELS" "$@"; }

mkdir -p "$WORK/home/.config" "$WORK/runtime" "$WORK/shots"
chmod 700 "$WORK/runtime"

# ---------------------------------------------------------------- X server
x_env
dpi=$(run_x timeout 5 xdpyinfo 2>/dev/null | sed -n 's/.*resolution: *\([0-9]*x[0-9]*\) dots.*/\1/p')
check "X server $DISPLAY_NAME runs at 96 dpi (found $dpi)" test "$dpi" = 96x96

# The program runs from a copy of its own, so that its title is still Project1
# and it reads its own setting file.
APP_DIR="$WORK/app"
mkdir -p "$APP_DIR"
EXE=
[ -n "$RUNNER" ] && EXE=.exe
cp "$PROGRAM_SOURCE" "$APP_DIR/Project1$EXE"
if [ -f "$(dirname "$PROGRAM_SOURCE")/Project1.ini" ]; then
    cp "$(dirname "$PROGRAM_SOURCE")/Project1.ini" "$APP_DIR/Project1.ini"
else
    printf '[General]\nAdminLogin=Riru\n' >"$APP_DIR/Project1.ini"
fi

# ---------------------------------------------------------------- helpers
# start_program [ARGUMENT...]: the program file named $APP_NAME in $APP_DIR.
APP_NAME=Project1$EXE
# The driver takes commands from this script (drive, drive_rect).
export DRIVER_LOG="$WORK/program.log"
# Under Wine: the Windows platform, and Windows paths.
PROGRAM_ENV=(QT_QPA_PLATFORM=xcb QT_PLUGIN_PATH="$PLUGINS")
if [ -n "$RUNNER" ]; then
    PROGRAM_ENV=(WINEPREFIX="$WORK/wine" QT_PLUGIN_PATH="Z:$PLUGINS")
    # Wine's server and helpers for this X server, started with nothing open.
    env -i "${X_ENV[@]}" WINEPREFIX="$WORK/wine" "$RUNNER" --up
fi
start_program() {
    APP_RC=
    driver_start env -i "${X_ENV[@]}" "${PROGRAM_ENV[@]}" QT_QPA_GENERIC_PLUGINS=zarndriver:- \
        $RUNNER "$APP_DIR/$APP_NAME" "$@"
    APP_PID=$DRIVER_PID
    remember_pid "$APP_PID"
}

program_running() { [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; }
program_ended() { ! program_running; }

# Collects the exit code once the program has ended.
reap_program() {
    wait "$APP_PID" 2>/dev/null
    APP_RC=$?
    APP_PID=
}

# xdo_search ARGS...: xdotool search, made again when it ended with an X
# error: a window that goes away while xdotool walks the window tree (a box
# just closed) ends the search with BadWindow, and no window listed.
xdo_search() {
    local found status
    for _ in 1 2 3 4 5; do
        found=$(xdo search "$@" 2>"$WORK/xdo-search.err")
        status=$?
        grep -q 'X Error' "$WORK/xdo-search.err" || break
    done
    [ -n "$found" ] && echo "$found"
    return $status
}
visible_windows() { xdo_search --onlyvisible --pid "$APP_PID"; }

# window_id TITLE: the visible window of the program with exactly this title.
window_id() {
    local w
    for w in $(visible_windows); do
        if [ "$(xdo getwindowname "$w" 2>/dev/null)" = "$1" ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
window_shown() { window_id "$1" >/dev/null; }
window_gone() { ! window_shown "$1"; }

# A slow first start is waited for; a program that has ended is not.
login_or_end() { window_shown "Zarn - Logowanie" || program_ended; }
wait_for_login() { poll 20 login_or_end && window_shown "Zarn - Logowanie"; }
# why_no_login: sets WHY to what became of the program instead.
why_no_login() {
    if program_ended; then
        reap_program
        WHY="the program ended with exit code $APP_RC"
    else
        WHY="none in 20 s"
    fi
    [ -s "$WORK/program.log" ] && WHY+="; its output: $(tr '\n' ' ' <"$WORK/program.log")"
}

# outer_frame WIN: "LEFT TOP WIDTH HEIGHT" of the frame the window manager
# puts around the client: client geometry grown by _NET_FRAME_EXTENTS.
outer_frame() {
    local info extents l r t b x y w h
    info=$(run_x timeout 5 xwininfo -id "$1" 2>/dev/null) || return 1
    x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
    extents=$(run_x timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r l r t b <<<"$extents"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

frame_is() { [ "$(outer_frame "$1")" = "$2" ]; }

# reference_frame "L T W H": the frame the window manager gives a window at
# those numbers. On X11 the numbers themselves; under Wine they are the
# Windows window rectangle, and the frame is what openbox gives a plain Win32
# window made at them (REFERENCE_WINDOW), which is not the Win32 rectangle.
REFERENCE_FRAME=
reference_frame_shown() {
    local id
    id=$(xdo_search --onlyvisible --name "^$1\$" | head -n 1) && [ -n "$id" ] &&
        REFERENCE_FRAME=$(outer_frame "$id") && [ -n "$REFERENCE_FRAME" ]
}
reference_frame() {
    local name pid
    if [ -z "$RUNNER" ]; then
        REFERENCE_FRAME=$1
        return 0
    fi
    name="Reference ${1// /,}"
    # It stays until its standard input ends.
    rm -f "$WORK/reference.in"
    mkfifo "$WORK/reference.in"
    # shellcheck disable=SC2086 # the numbers are four arguments
    env -i "${X_ENV[@]}" "${PROGRAM_ENV[@]}" "$RUNNER" "$REFERENCE_WINDOW" $1 "$name" \
        <"$WORK/reference.in" >>"$WORK/program.log" 2>&1 &
    pid=$!
    remember_pid "$pid"
    exec 7>"$WORK/reference.in"
    REFERENCE_FRAME=
    poll 20 reference_frame_shown "$name"
    exec 7>&-
    wait "$pid" 2>/dev/null
    [ -n "$REFERENCE_FRAME" ]
}

# check_frame TITLE WIN "L T W H": waits for the frame to settle where the
# window manager puts a window at the stored numbers.
check_frame() {
    if ! reference_frame "$3"; then
        not_ok "\"$1\": no reference window at $3"
    elif poll 5 frame_is "$2" "$REFERENCE_FRAME"; then
        ok "\"$1\" outer frame $REFERENCE_FRAME (left top width height), as a window at the stored $3 gets"
    else
        not_ok "\"$1\" outer frame is $(outer_frame "$2") (left top width height), a window at the stored $3 gets $REFERENCE_FRAME"
    fi
}

active_is() { [ "$(xdo getactivewindow 2>/dev/null)" = "$1" ]; }
focus_is() { [ "$(xdo getwindowfocus 2>/dev/null)" = "$1" ]; }

activate() {
    xdo windowactivate "$1" >/dev/null 2>&1
    poll 5 active_is "$1"
}

# shot NAME: screenshot of the whole screen; the PPM is for the pixel checks,
# a PNG copy of it is kept for people to look at.
SHOT_SEQ=0
shot() {
    SHOT_SEQ=$((SHOT_SEQ + 1))
    LAST_SHOT="$WORK/shots/$(printf '%02d' $SHOT_SEQ)-$1.ppm"
    run_x timeout 5 import -window root -depth 8 "$LAST_SHOT" 2>/dev/null
}
keep_shot() {
    local png
    png="$ARTIFACTS/$(basename "${LAST_SHOT%.ppm}").png"
    convert "$LAST_SHOT" "$png" 2>/dev/null || cp "$LAST_SHOT" "$ARTIFACTS/"
}

# shot_until NAME SECONDS COMMAND...: takes screenshots until the command,
# given the newest one as its last argument, succeeds; keeps the last one.
shot_until() {
    local name=$1 deadline=$((SECONDS + $2)) status
    shift 2
    while true; do
        shot "$name"
        "$@" "$LAST_SHOT"
        status=$?
        if [ $status -eq 0 ] || [ $SECONDS -ge $deadline ]; then
            keep_shot
            return $status
        fi
        rm -f "$LAST_SHOT"
        SHOT_SEQ=$((SHOT_SEQ - 1))
        sleep 0.1
    done
}

# check_shot DESCRIPTION NAME SECONDS CONDITION: check with shot_until; the
# condition leaves what it measured in MEASURED for the result line.
MEASURED=
check_shot() {
    local what=$1
    shift
    MEASURED=
    if shot_until "$@"; then ok "$what ($MEASURED)"; else not_ok "$what ($MEASURED)"; fi
}

# The outer frames come from the expected layout (tests/layout/*.tsv).
layout() { bash "$HERE/../layout/query" "$@"; }
# region WINDOW.CONTROL [INSET]: "X Y W H" of a control on the screen, as the
# driver reports it; INSET pixels less all round.
region() {
    local x y w h inset=${2:-0}
    drive_rect "$1" || { echo "0 0 0 0"; return 1; }
    read -r x y w h <<<"$RECT"
    echo "$((x + inset)) $((y + inset)) $((w - 2 * inset)) $((h - 2 * inset))"
}
# key_to WINDOW.CONTROL KEY: presses KEY (Tab, shift+Tab) until that control
# has the focus, at most 20 times.
focused() { drive focus && [ "$DRIVEN" = "focus $1" ]; }
key_to() {
    local _
    for _ in $(seq 20); do
        poll 2 focused "$1" && return 0
        xdo key "$2" >/dev/null 2>&1
    done
    return 1
}

# ---------------------------------------------------------------- run 1
echo "# run 1: the typical run"
start_program

# Step 1: the login window alone, at its place, with the focus in the login field.
LOGIN=
if wait_for_login; then
    LOGIN=$(window_id "Zarn - Logowanie")
    ok "login window \"Zarn - Logowanie\" appears"
else
    why_no_login
    not_ok "login window \"Zarn - Logowanie\" appears ($WHY)"
    exit 1
fi
check_frame "Zarn - Logowanie" "$LOGIN" "$(layout frame Zarn)"
only_login() { [ "$(visible_windows | wc -l)" -eq 1 ]; }
check "the login window is the program's only visible window" only_login
check "the login window has the keyboard focus" poll 5 focus_is "$LOGIN"

# Regions of the login window, as screen rectangles.
read -r -a FIELD <<<"$(region TZarn.LabeledEdit1 2)" # inside the login field's border
read -r -a OKBOX <<<"$(region TZarn.OK)"             # where "OK" stands once shown
read -r -a MEMO <<<"$(region TZarn.Logowanie 2)"     # inside the console memo's border

shot login
keep_shot
LOGIN_SHOT=$LAST_SHOT
read -r dark _ _ <<<"$(pix dark "$LOGIN_SHOT" "${OKBOX[@]}")"
check "no \"OK\" button before logging in (dark pixels where it stands: $dark)" test "$dark" -eq 0

# Step 2: type the name, Tab to "Zaloguj", Space.
xdo type --delay 30 Riru >/dev/null 2>&1
text_in_field() {
    local count width
    read -r count width _ <<<"$(pix dark "$1" "${FIELD[@]}")"
    MEASURED="$count dark pixels over $width columns"
    [ "$count" -ge 15 ] && [ "$width" -ge 15 ]
}
check_shot "typed \"Riru\" shows in the login field" typed 5 text_in_field
# The login field's context menu opens on a right click (its entries are Qt's
# own, in Polish: tst_loginwindow); Esc closes it.
before=$(visible_windows | wc -l)
more_windows() { [ "$(visible_windows | wc -l)" -gt "$before" ]; }
as_many_windows() { [ "$(visible_windows | wc -l)" -eq "$before" ]; }
xdo mousemove --sync $((FIELD[0] + FIELD[2] / 2)) $((FIELD[1] + FIELD[3] / 2)) >/dev/null 2>&1
xdo click 3 >/dev/null 2>&1
check "a right click on the login field opens its context menu" poll 3 more_windows
shot context-menu
keep_shot
xdo key Escape >/dev/null 2>&1
check "Esc closes the context menu" poll 3 as_many_windows
xdo key Tab >/dev/null 2>&1
xdo key space >/dev/null 2>&1
ok_button_shown() {
    local count width changed
    read -r count width _ <<<"$(pix dark "$1" "${OKBOX[@]}")"
    changed=$(pix diff "$LOGIN_SHOT" "$1" "${OKBOX[@]}")
    MEASURED="$changed pixels changed, $count dark"
    [ "$count" -ge 20 ] && [ "$width" -ge 8 ] && [ "$changed" -ge 50 ]
}
check_shot "Tab + Space on \"Zaloguj\" reveals the \"OK\" button" logged-in 5 ok_button_shown
new_text=$(pix newdark "$LOGIN_SHOT" "$LAST_SHOT" "${MEMO[@]}")
check "the console memo got the success line ($new_text new dark pixels)" test "$new_text" -ge 100

# Step 3: Tab to "OK", Space opens the LAN window.
check "Tab brings the focus to \"OK\"" key_to TZarn.OK Tab
xdo key space >/dev/null 2>&1
LAN=
if poll 5 window_shown "Zarn"; then
    LAN=$(window_id "Zarn")
    ok "\"OK\" opens the LAN window \"Zarn\""
    check_frame "Zarn" "$LAN" "$(layout frame Form2)"
else
    not_ok "\"OK\" opens the LAN window \"Zarn\""
fi

if [ -n "$LAN" ]; then
    shot lan
    keep_shot
fi

# Step 4: Tab to "Zbanuj", Space shows the ban mark over computer 2's picture.
if [ -n "$LAN" ]; then
    # Where the ban mark's rows cross computer 2's picture.
    read -r picture_x _ picture_w _ <<<"$(region TForm2.Image2)"
    read -r _ mark_y _ mark_h <<<"$(region TForm2.Label7)"
    MARK=("$picture_x" "$mark_y" "$picture_w" "$mark_h")
    LAN_SHOT=$LAST_SHOT
    blue=$(pix blue "$LAN_SHOT" "${MARK[@]}")
    check "computer 2's picture shows its blue screen before the ban ($blue blue pixels)" test "$blue" -ge 200
    check "Tab brings the focus to \"Zbanuj\"" key_to TForm2.Zbanuj Tab
    xdo key space >/dev/null 2>&1
    mark_shown() {
        local count
        count=$(pix newdark "$LAN_SHOT" "$1" "${MARK[@]}")
        MEASURED="$count pixels turned dark"
        [ "$count" -ge 40 ]
    }
    check_shot "Space on \"Zbanuj\" writes \"ZBANOWANY\" dark over computer 2's picture" banned 5 mark_shown
    # The mark paints no background: the picture shows between its letters.
    blue_after=$(pix blue "$LAST_SHOT" "${MARK[@]}")
    check "computer 2's picture still shows between the letters ($blue_after of $blue blue pixels left)" \
        test $((blue_after * 2)) -ge "$blue"

    # Step 5: the right "Więcej..." (Shift+Tab back to it) shows the computer
    # 2 card; Enter closes it.
    check "Shift+Tab brings the focus to the right \"Więcej...\"" key_to TForm2.Button2 shift+Tab
    xdo key space >/dev/null 2>&1
    if poll 5 window_shown "Komputer 2"; then
        CARD2=$(window_id "Komputer 2")
        ok "right \"Więcej...\" opens \"Komputer 2\""
        check_frame "Komputer 2" "$CARD2" "$(layout frame Form3)"
        check "\"Komputer 2\" is the active window" poll 5 active_is "$CARD2"
        shot card2
        keep_shot
        xdo key Return >/dev/null 2>&1
        check "Enter on the card's focused \"OK\" hides \"Komputer 2\"" poll 5 window_gone "Komputer 2"
        check "the LAN window stays shown" window_shown "Zarn"
    else
        not_ok "right \"Więcej...\" opens \"Komputer 2\""
    fi

    # Step 6: "Informacje" > "O Zarn" (Alt+I, O) shows the About box, captioned
    # with the application title, at the centre of the screen (the work area:
    # openbox keeps no panel); Enter closes it.
    if activate "$LAN"; then
        before=$(visible_windows | wc -l)
        xdo key alt+i >/dev/null 2>&1
        check "Alt+I opens the \"Informacje\" menu" poll 3 more_windows
        xdo key o >/dev/null 2>&1
        if poll 5 window_shown "Project1"; then
            ABOUT=$(window_id "Project1")
            ok "O (\"O Zarn\") shows the About box \"Project1\""
            about_centred() {
                local l t w h
                read -r l t w h <<<"$(outer_frame "$ABOUT")"
                [ -n "$h" ] || return 1
                ABOUT_OFF="$((2 * l + w - 1280))/2 $((2 * t + h - 1024))/2"
                local dx=$((2 * l + w - 1280)) dy=$((2 * t + h - 1024))
                [ "${dx#-}" -le "$CENTRE_SLACK" ] && [ "${dy#-}" -le "$CENTRE_SLACK" ]
            }
            # (Under Wine openbox's frame is up to 3 px off the Win32
            # rectangle on each side.)
            CENTRE_SLACK=6
            [ -n "$RUNNER" ] && CENTRE_SLACK=12
            ABOUT_OFF=
            if poll 5 about_centred; then
                ok "the About box lies at the centre of the screen (off by $ABOUT_OFF px)"
            else
                not_ok "the About box lies at the centre of the screen: frame $(outer_frame "$ABOUT"), off by $ABOUT_OFF px"
            fi
            shot about
            keep_shot
            xdo key Return >/dev/null 2>&1
            check "Enter closes the About box" poll 5 window_gone "Project1"
        else
            not_ok "O (\"O Zarn\") shows the About box \"Project1\""
        fi
    else
        not_ok "the LAN window can be activated for its menu"
    fi

    # Step 7: "Gra" > "Wyjscie" (Alt+G, W) hides the LAN window; the login
    # window's "OK" shows it again, with the focus where it was.
    if activate "$LAN"; then
        check "Shift+Tab brings the focus to the left \"Więcej...\"" key_to TForm2.Button1 shift+Tab
        before=$(visible_windows | wc -l)
        xdo key alt+g >/dev/null 2>&1
        menu_open() { [ "$(visible_windows | wc -l)" -gt "$before" ]; }
        check "Alt+G opens the \"Gra\" menu" poll 3 menu_open
        shot menu-gra
        keep_shot
        xdo key w >/dev/null 2>&1
        check "W (\"Wyjscie\") hides the LAN window" poll 5 window_gone "Zarn"
        check "the program still runs with the login window shown" \
            eval 'program_running && window_shown "Zarn - Logowanie"'
        shot lan-closed
        keep_shot
        if drive click TZarn.OK && poll 5 window_shown "Zarn"; then
            check "shown again, the LAN window gives the focus back to the left \"Więcej...\"" \
                poll 5 focused TForm2.Button1
        else
            not_ok "the login window's \"OK\" shows the LAN window again ($DRIVEN)"
        fi
    else
        not_ok "the LAN window can be activated for its menu"
    fi
else
    not_ok "steps on the LAN window skipped: no LAN window to play on"
fi

# expect_program_end SECONDS WHAT: WHAT (just done) ends the program within
# SECONDS, with exit code 0; otherwise the program is stopped.
expect_program_end() {
    if poll "$1" program_ended; then
        reap_program
        check "$2 ends the program with exit code 0 (got $APP_RC)" test "$APP_RC" -eq 0
    else
        not_ok "the program still runs $1 s after $2"
        shot not-ended
        keep_shot
        kill "$APP_PID" 2>/dev/null
        reap_program
    fi
}

# Step 8: Alt+F4 on the login window ends the program with exit code 0.
close_login_and_check_exit() {
    local login
    if program_ended; then
        reap_program
        not_ok "$1: the program had already ended, with exit code $APP_RC"
        return
    fi
    login=$(window_id "Zarn - Logowanie") || { not_ok "$1: no login window to close"; return; }
    if activate "$login"; then
        # Through XTEST, so that openbox sees the key and closes the window;
        # the modifier is let go on its own, as the window may be gone by then.
        xdo keydown alt >/dev/null 2>&1
        xdo key F4 >/dev/null 2>&1
        xdo keyup alt >/dev/null 2>&1
    else
        not_ok "the login window can be activated"
    fi
    expect_program_end 10 "$1"
}
close_login_and_check_exit "Alt+F4 on the login window"

# ---------------------------------------------------------------- run 2
echo "# run 2: closing the login window with every window open; Qt's own options are not taken"
start_program -qwindowtitle Obcy -title Obcy -name obcy -style windows
if wait_for_login; then
    LOGIN=$(window_id "Zarn - Logowanie")
    ok "login window appears again, its caption unchanged by -qwindowtitle and -title"
    wm_class=$(run_x timeout 5 xprop -id "$LOGIN" WM_CLASS 2>/dev/null)
    # (Wine names the class after the program file, in lower case.)
    own_class() { [[ "${wm_class,,}" == *project1* && "${wm_class,,}" != *obcy* ]]; }
    check "its window class is the program's, not -name's ($wm_class)" own_class
    activate "$LOGIN" >/dev/null
    # Through the driver: this run is about the windows, not the keys.
    if drive type TZarn.LabeledEdit1 Riru && drive click TZarn.Button1 && drive expect TZarn.OK visible &&
        drive click TZarn.OK && drive expect TForm2 visible; then
        ok "run 2: logged in and opened the LAN window"
        drive click TForm2.Button1 # left "Więcej..."
        if poll 5 window_shown "Komputer - 1"; then
            ok "left \"Więcej...\" opens \"Komputer - 1\""
            check_frame "Komputer - 1" "$(window_id "Komputer - 1")" "$(layout frame Form4)"
        else
            not_ok "left \"Więcej...\" opens \"Komputer - 1\""
        fi
        drive click TForm2.Button2 # right "Więcej..."
        check "right \"Więcej...\" opens \"Komputer 2\"" poll 5 window_shown "Komputer 2"
    else
        not_ok "run 2: logging in and opening the LAN window ($DRIVEN)"
    fi
    all_four() { [ "$(visible_windows | wc -l)" -eq 4 ]; }
    check "four windows are shown: $(for w in $(visible_windows); do printf '"%s" ' "$(xdo getwindowname "$w")"; done)" all_four
    shot all-open
    keep_shot
    close_login_and_check_exit "with every window open, Alt+F4 on the login window"
else
    why_no_login
    not_ok "run 2: login window appears ($WHY)"
fi

# ---------------------------------------------------------------- run 3
echo "# run 3: a program file named .hidden has an empty title"
cp "$APP_DIR/Project1$EXE" "$APP_DIR/.hidden$EXE"
APP_NAME=.hidden$EXE
start_program
if wait_for_login; then
    LOGIN=$(window_id "Zarn - Logowanie")
    activate "$LOGIN" >/dev/null
    drive type TZarn.LabeledEdit1 Riru && drive click TZarn.Button1 && drive click TZarn.OK
    if poll 5 window_shown "Zarn" && activate "$(window_id "Zarn")"; then
        before=$(visible_windows | wc -l)
        xdo key alt+i >/dev/null 2>&1
        poll 3 more_windows
        xdo key o >/dev/null 2>&1
        # The box is the one window with no name.
        about_window() {
            local w
            for w in $(visible_windows); do
                [ -z "$(xdo getwindowname "$w" 2>/dev/null)" ] && return 0
            done
            return 1
        }
        names() { for w in $(visible_windows); do printf '"%s" ' "$(xdo getwindowname "$w")"; done; }
        if poll 5 about_window; then
            ok "the About box's caption is empty, as the title is"
        else
            not_ok "the About box's caption is empty (windows: $(names))"
        fi
        shot run3-about
        keep_shot
        xdo key Return >/dev/null 2>&1
    else
        not_ok "run 3: \"OK\" opens the LAN window"
    fi
    close_login_and_check_exit "run 3: Alt+F4 on the login window"
else
    why_no_login
    not_ok "run 3: login window appears ($WHY)"
fi
APP_NAME=Project1$EXE

# ---------------------------------------------------------------- show commands
# Windows: show command 3 from "wine start /max", 7 from START-SHOWN (the
# program is the starter's child there, found by its windows' names).
named_window() { xdo_search --name "^$1\$" | head -n 1; }
window_state() { run_x timeout 5 xprop -id "$1" WM_STATE _NET_WM_STATE 2>/dev/null; }
maximized() { window_state "$1" | grep -q '_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ\|_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT'; }
iconic() { window_state "$1" | grep -q 'window state: Iconic'; }
normal() { window_state "$1" | grep -q 'window state: Normal' && ! maximized "$1"; }
shown_login() { LOGIN=$(named_window "Zarn - Logowanie") && [ -n "$LOGIN" ] && is_mapped "$LOGIN"; }
is_mapped() { run_x timeout 5 xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
window_gone_named() { local w; w=$(named_window "$1"); [ -z "$w" ] || ! is_mapped "$w"; }
normal_login() { shown_login && normal "$LOGIN"; }
start_with() { # STARTER...: a program that starts $APP_NAME and waits for it
    (cd "$APP_DIR" && exec env -i "${X_ENV[@]}" "${PROGRAM_ENV[@]}" "$RUNNER" "$@" "$APP_NAME") \
        >>"$WORK/program.log" 2>&1 &
    APP_PID=$!
    remember_pid "$APP_PID"
}
close_named_login() { # WHAT: Alt+F4 on the login window, then exit code 0
    activate "$LOGIN" >/dev/null
    xdo keydown alt >/dev/null 2>&1
    xdo key F4 >/dev/null 2>&1
    xdo keyup alt >/dev/null 2>&1
    expect_program_end 10 "$1: Alt+F4 on the login window"
}
if [ -n "$RUNNER" ]; then
    echo "# run 4: wine start /max (show command 3)"
    start_with start /wait /max
    if poll 30 shown_login; then
        check "the login window opens maximised" poll 5 maximized "$LOGIN"
        shot start-max
        keep_shot
        close_named_login "started maximised"
    else
        not_ok "wine start /max: no login window"
    fi
    echo "# run 5: show command 7 (minimised, not activated)"
    # Only the taskbar entry appears: the application window, named after
    # the title and minimised (Wine makes it an iconic X window).
    shown_entry() { ENTRY=$(named_window "Project1") && [ -n "$ENTRY" ] && iconic "$ENTRY"; }
    start_with "$START_SHOWN" 7
    if poll 30 shown_entry; then
        ok "only the minimised program appears (its entry, \"Project1\", iconic)"
        check "no login window before the entry is restored" window_gone_named "Zarn - Logowanie"
        xdo windowactivate "$ENTRY" >/dev/null 2>&1
        if poll 10 shown_login; then
            check "restoring the entry shows the login window in the normal state" poll 5 normal "$LOGIN"
            shot start-min-restored
            keep_shot
            # Minimising the login window minimises the program: the entry
            # alone remains, and restoring it brings the login window back.
            xdo windowminimize "$LOGIN" >/dev/null 2>&1
            entry_only() { iconic "$ENTRY" && window_gone_named "Zarn - Logowanie"; }
            check "minimising the login window leaves only the entry" poll 10 entry_only
            xdo windowactivate "$ENTRY" >/dev/null 2>&1
            check "restoring the entry brings the login window back, normal" poll 10 normal_login
            # The entry's Close (through the window manager) ends the game.
            xdo windowminimize "$LOGIN" >/dev/null 2>&1
            poll 10 entry_only
            run_x "$PYTHON" "$HERE/close_window.py" "$ENTRY"
            expect_program_end 10 "the entry's Close"
        else
            not_ok "restoring the entry shows the login window"
        fi
    else
        not_ok "show command 7: no minimised entry"
    fi
fi

# ---------------------------------------------------------------- no display
# (The Linux build only: the Windows platform has no X display to lose.)
if [ -z "$RUNNER" ]; then
    # Without a display, and with an X server that is gone: one Polish line on
    # stderr that names the problem, exit code 1, no abort.
    no_display_run() {
        local what=$1 expected=$2 rc lines
        shift 2
        (cd "$APP_DIR" && exec env -i "$@" ./Project1) >"$WORK/nodisplay.out" 2>"$WORK/nodisplay.err"
        rc=$?
        lines=$(wc -l <"$WORK/nodisplay.err")
        check "$what: exit code 1 (got $rc)" test "$rc" -eq 1
        one_polish_line() { [ "$lines" -eq 1 ] && grep -q "^$expected" "$WORK/nodisplay.err"; }
        check "$what: one line on stderr, in Polish ($(head -c 200 "$WORK/nodisplay.err"))" one_polish_line
    }
    no_display_run "no DISPLAY" "Zarn: nie można uruchomić gry: brak ekranu" PATH="$PATH" HOME="$WORK/home" \
        XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb
    # An X server that is gone: nothing answers at the display's address (a TCP
    # port of this machine that is bound but not listening, held for the run).
    coproc HOLD { "$PYTHON" -c 'import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1], flush=True)
sys.stdin.read()'; }
    read -r port <&"${HOLD[0]}"
    if [ -n "$port" ] && [ "$port" -ge 6000 ]; then
        gone=127.0.0.1:$((port - 6000))
        # shellcheck disable=SC1111 # the message's own quotation marks
        no_display_run "X server gone" "Zarn: nie można uruchomić gry: nie można połączyć się z ekranem „${gone}”" \
            PATH="$PATH" HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" DISPLAY="$gone"
    else
        not_ok "a free local port for the gone X server (got ${port:-none})"
    fi
    hold_input=${HOLD[1]}
    exec {hold_input}>&-
    wait "$HOLD_PID" 2>/dev/null
fi

if [ "$FAILURES" -gt 0 ]; then
    echo "# screenshots: $ARTIFACTS"
    if [ -s "$WORK/program.log" ]; then
        echo "# program output:"
        sed 's/^/#   /' "$WORK/program.log"
    fi
    echo "# $FAILURES of $CHECKS checks failed"
    exit 1
fi
echo "# all $CHECKS checks passed"
exit 0
