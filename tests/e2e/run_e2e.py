#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the game end to end with the real program on the X display in
$DISPLAY (a private Xvfb with openbox, from scripts/xserver) and checks what
the player would see.

    scripts/xserver run tests/e2e/run_e2e.py PATH/TO/Project1 PLUGINS [TEST...]
    scripts/xserver run tests/e2e/run_e2e.py PATH/TO/Project1.exe PLUGINS \\
        --wine-run WINE-RUN --start-shown START-SHOWN --reference-window REFERENCE-WINDOW [TEST...]

The second form plays the Windows build under Wine (WINE-RUN: the build
tree's wine-run), in a Wine prefix of its own on this X server, and checks
the Windows start-up as well (START-SHOWN: tests/wine/StartShown.cpp). There
each window's frame is compared with the one openbox gives a plain Win32
window made at the same numbers (REFERENCE-WINDOW: tests/wine/ReferenceWindow.cpp).

The program runs with the test driver (packaging/check/DriverPlugin.cpp,
built into PLUGINS/generic): it says where each control lies on the screen,
which control has the focus, and clicks and types where a step is not about
the keys; xdotool does what goes through the X server and the window manager
(client.py). Each scenario is one test class, in a file of its own (SCENARIOS
below; platform_choice, which needs weston, is its own CTest test); TEST
names one to run alone (a unittest name: typical_run, or
x_loss.XServerLossTest.test_no_server).

Prints one "ok - ..." / "not ok - ..." line per check and exits non-zero if
any check failed. When one failed, the screenshots of every step are kept in
$E2E_ARTIFACTS (by default a new folder under /tmp, named at the end), and
each failure names the screenshot taken when it failed.
"""

import argparse
import os
import shutil
import signal
import sys
import unittest

# (No bytecode caches in the source tree.)
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402

SCENARIOS = ["screen", "typical_run", "window_manager_close", "title_rule", "show_command", "x_loss"]


def arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="Project1 or Project1.exe, next to its Project1.ini")
    parser.add_argument("plugins", help="the folder holding generic/ with the test driver")
    parser.add_argument("--wine-run", help="the build tree's wine-run: play the Windows build under Wine")
    parser.add_argument("--start-shown", help="the StartShown.exe helper (with --wine-run)")
    parser.add_argument("--reference-window", help="the ReferenceWindow.exe helper (with --wine-run)")
    parser.add_argument("tests", nargs="*", help="unittest names of the scenarios to run (all by default)")
    args = parser.parse_args()
    if not os.access(args.program, os.X_OK) or not os.path.isdir(os.path.join(args.plugins, "generic")):
        parser.error("PROGRAM must be an executable and PLUGINS the folder holding generic/")
    if not bool(args.wine_run) == bool(args.start_shown) == bool(args.reference_window):
        parser.error("--wine-run, --start-shown and --reference-window go together")
    return args


def main():
    args = arguments()
    missing = [tool for tool in session.TOOLS if not shutil.which(tool)]
    if missing:
        print(f"not ok - tools missing: {' '.join(missing)} (Debian: xdotool x11-utils imagemagick)")
        return 1
    if not os.environ.get("DISPLAY"):
        print("not ok - no X display: run it through scripts/xserver")
        return 1
    # A test runner's time-out or ^C: the clean-up below still runs.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    session.current = session.Session(os.path.abspath(args.program), args.plugins, args.wine_run,
                                      args.start_shown and os.path.abspath(args.start_shown),
                                      args.reference_window and os.path.abspath(args.reference_window))
    passed = False
    try:
        loader = unittest.TestLoader()
        suite = loader.loadTestsFromNames(args.tests or SCENARIOS)
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
        passed = result.wasSuccessful()
        if not passed:
            print(f"# screenshots: {session.current.artifacts}")
            output = session.current.program_output()
            if output:
                print("# program output:")
                print("".join(f"#   {line}\n" for line in output.splitlines()), end="")
    finally:
        session.current.close(passed)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
