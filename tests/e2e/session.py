# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What every scenario of the end-to-end run shares.

Session: the working folder (a copy of the program of its own, so that its
title is still Project1 and it reads its own setting file; a home; the
screenshots), the clean environments the program and the X tools run in,
under Wine a Wine prefix of its own on this X server, and a watchdog that
ends what was started if the run itself is killed outright.

ScenarioTest: the base of the scenarios' test classes: one result line per
check, the program started with the test driver, the program's windows by
their captions, and the checks several scenarios make (a window's outer
frame, the end of the program with exit code 0).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import client
from client import poll

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LOGIN_CAPTION = "Zarn - Logowanie"
TOOLS = ("xdotool", "xwininfo", "xprop", "xdpyinfo", "import", "convert")

current = None  # the Session of this run, made by run_e2e.py
# A failed check's report shows its message, not the frames of check().
__unittest = True


class Session:
    def __init__(self, program, plugins, wine_run=None, start_shown=None, reference_window=None):
        self.plugins = os.path.abspath(plugins)
        self.wine_run = wine_run
        self.start_shown = start_shown
        self.reference_window = reference_window
        self.wine = bool(wine_run)
        # Under Wine openbox's frame is not the Win32 window rectangle: it is
        # up to 3 px larger or smaller on each side.
        self.frame_slack = 3 if self.wine else 0
        self.exe = ".exe" if self.wine else ""
        self.work = tempfile.mkdtemp(prefix="zarn-e2e.", dir="/tmp")
        self.artifacts = os.environ.get("E2E_ARTIFACTS") or ""
        self.artifacts_made = not self.artifacts
        if self.artifacts_made:
            self.artifacts = tempfile.mkdtemp(prefix="zarn-e2e-shots.", dir="/tmp")
        os.makedirs(self.artifacts, exist_ok=True)
        self.home = os.path.join(self.work, "home")
        self.runtime = os.path.join(self.work, "runtime")
        os.makedirs(os.path.join(self.home, ".config"))
        os.makedirs(self.runtime, mode=0o700)
        os.makedirs(os.path.join(self.work, "shots"))
        self.log = os.path.join(self.work, "program.log")
        self.pids = os.path.join(self.work, "pids")
        open(self.pids, "w").close()
        self._start_watchdog()

        # Everything talks to the X server in $DISPLAY only, with a clean
        # environment (a sanitized build reads its settings from it as well).
        self.x_env = {"PATH": os.environ["PATH"], "HOME": self.home, "DISPLAY": os.environ["DISPLAY"],
                      "XDG_CONFIG_HOME": os.path.join(self.home, ".config"), "XDG_RUNTIME_DIR": self.runtime,
                      "LANG": "C.UTF-8"}
        self.x_env.update(self.passed_on_to())
        self.desktop = client.Desktop(self.x_env, os.path.join(self.work, "shots"), self.artifacts)

        self.app_dir = os.path.join(self.work, "app")
        os.makedirs(self.app_dir)
        shutil.copy2(program, os.path.join(self.app_dir, "Project1" + self.exe))
        setting = os.path.join(os.path.dirname(program), "Project1.ini")
        if os.path.isfile(setting):
            shutil.copy2(setting, os.path.join(self.app_dir, "Project1.ini"))
        else:
            with open(os.path.join(self.app_dir, "Project1.ini"), "w") as f:
                f.write("[General]\nAdminLogin=Riru\n")

        # Under Wine: the Windows platform, Windows paths, and Wine's server
        # and helpers for this X server, started with nothing open.
        if self.wine:
            self.program_env = dict(self.x_env, WINEPREFIX=os.path.join(self.work, "wine"),
                                    QT_PLUGIN_PATH="Z:" + self.plugins)
            subprocess.run([self.wine_run, "--up"], env=self.program_env, check=False)
        else:
            self.program_env = dict(self.x_env, QT_QPA_PLATFORM="xcb", QT_PLUGIN_PATH=self.plugins)

    @staticmethod
    def passed_on_to(slow_unwinder=False):
        """What a program started with a clean environment gets of this
        run's: the library path and a sanitized build's settings, its leak
        suppressions among them. SLOW_UNWINDER for one that may load
        libraries keeping no frame pointers (Qt's Wayland platform's): only
        AddressSanitizer's slow unwinder reaches the frames the suppressions
        name."""
        env = {name: os.environ[name] for name in ("LD_LIBRARY_PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")
               if os.environ.get(name)}
        if slow_unwinder and "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        return env

    def _start_watchdog(self):
        """If this run is killed outright (a test runner's time-out), nothing
        of its own clean-up runs: the watchdog then ends what was started
        (listed in the pids file) and removes the working folder."""
        # It leaves the run's process tree at once (a test runner ends the
        # whole tree), and watches the run from outside.
        script = """import os, shutil, signal, sys, time
parent, work, pids = int(sys.argv[1]), sys.argv[2], sys.argv[3]
if os.fork():
    os._exit(0)
while os.path.exists(f"/proc/{parent}") and open(f"/proc/{parent}/stat").read().split()[2] != "Z":
    time.sleep(0.5)
if os.path.isdir(work):
    for line in open(pids):
        try:
            os.kill(int(line), signal.SIGTERM)
        except (OSError, ValueError):
            pass
    shutil.rmtree(work, ignore_errors=True)
"""
        subprocess.run([sys.executable, "-c", script, str(os.getpid()), self.work, self.pids],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       start_new_session=True, check=True)

    def remember(self, program):
        with open(self.pids, "a") as f:
            f.write(f"{program.pid}\n")
        return program

    def start(self, *arguments, name=None):
        """The program file NAME (Project1) in the app folder, with the test
        driver taking commands from this run."""
        name = name or "Project1" + self.exe
        runner = [self.wine_run] if self.wine else []
        env = dict(self.program_env, QT_QPA_GENERIC_PLUGINS="zarndriver:-")
        return self.remember(client.Program(runner + [os.path.join(self.app_dir, name), *arguments], env, self.log))

    def start_with(self, *starter):
        """Under Wine: a starter program (start /wait /max, START-SHOWN 7)
        that starts Project1.exe in the app folder and waits for it."""
        return self.remember(client.Program([self.wine_run, *starter, "Project1.exe"], self.program_env, self.log,
                                            cwd=self.app_dir, driver=False))

    def reference_frame(self, frame):
        """(left, top, width, height) of the frame the window manager gives
        a window stored at FRAME: on X11 the stored numbers themselves; under
        Wine they are the Win32 window rectangle, and the frame is the one
        openbox gives a plain Win32 window made at them (REFERENCE-WINDOW,
        tests/wine/ReferenceWindow.cpp, which stays until its standard input
        ends). None when the reference window did not come up."""
        if not self.wine:
            return tuple(frame)
        name = "Reference " + ",".join(str(n) for n in frame)
        reference = subprocess.Popen([self.wine_run, self.reference_window, *(str(n) for n in frame), name],
                                     env=self.program_env, stdin=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.remember(reference)
        try:
            def shown():
                found = self.desktop.search("--onlyvisible", "--name", f"^{re.escape(name)}$")
                return found and self.desktop.outer_frame(found[0])
            return poll(20, shown) or None
        finally:
            reference.stdin.close()
            try:
                reference.wait(timeout=10)
            except subprocess.TimeoutExpired:
                reference.kill()
                reference.wait()

    def layout_frame(self, instance):
        """(left, top, width, height) of a window's outer frame in the
        expected layout (tests/layout/)."""
        out = subprocess.run(["bash", os.path.join(SOURCE_ROOT, "tests", "layout", "query"), "frame", instance],
                             capture_output=True, text=True, check=True).stdout
        return tuple(int(v) for v in out.split())

    def program_output(self):
        return client.read_text(self.log)

    def close(self, passed):
        if self.wine:
            subprocess.run([self.wine_run, "--down"], env=self.program_env, check=False)
        shutil.rmtree(self.work, ignore_errors=True)
        # The screenshots are kept only when something failed.
        if passed and self.artifacts_made:
            shutil.rmtree(self.artifacts, ignore_errors=True)


class ScenarioTest(unittest.TestCase):
    """A scenario: each check prints one "ok - ..." / "not ok - ..." line;
    a failed check fails the test (as a subtest) and the scenario goes on,
    as the player would."""

    def setUp(self):
        self.session = current
        self.desk = current.desktop
        self.program = None

    def tearDown(self):
        if self.program:
            self.program.stop()

    # ------------------------------------------------------------ results
    def check(self, what, passed):
        """One result line; a failure names a screenshot of the moment and
        the program's output. Returns whether it passed."""
        print(f"{'ok' if passed else 'not ok'} - {what}", flush=True)
        if not passed:
            self.desk.shot("failed")
            self.desk.keep()
            with self.subTest(what):
                self.fail(f"{what}\n    screenshot: {self.desk.last_kept}\n"
                          f"    program output: {' '.join(self.session.program_output().split())[:2000]}")
        return bool(passed)

    # ------------------------------------------------------------ the program
    def start_program(self, *arguments, name=None):
        self.program = self.session.start(*arguments, name=name)
        return self.program

    def visible_windows(self):
        return self.desk.visible_windows(self.program.pid)

    def window_id(self, caption):
        """The visible window of the program with exactly this caption."""
        for window in self.visible_windows():
            if self.desk.name(window) == caption:
                return window
        return None

    def shown(self, caption):
        return self.window_id(caption) is not None

    def gone(self, caption):
        return not self.shown(caption)

    def window_opens(self, what, caption):
        """Checks that the window with this caption is shown within 5 s
        (WHAT just opened it); its id, or None."""
        passed = poll(5, lambda: self.shown(caption))
        self.check(what, passed)
        return self.window_id(caption) if passed else None

    def wait_for_login(self):
        """The login window, or None; a slow first start is waited for, a
        program that has ended is not."""
        poll(20, lambda: self.shown(LOGIN_CAPTION) or self.program.ended())
        return self.window_id(LOGIN_CAPTION)

    def why_no_login(self):
        if self.program.ended():
            why = f"the program ended with exit code {self.program.exit_code()}"
        else:
            why = "none in 20 s"
        output = " ".join(self.session.program_output().split())
        return why + (f"; its output: {output}" if output else "")

    def windows_more_than(self, count):
        return lambda: len(self.visible_windows()) > count

    def check_frame(self, caption, window, instance):
        """Waits for the window's outer frame to settle where the window
        manager puts a window at the layout's numbers."""
        stored = self.session.layout_frame(instance)
        expected = self.session.reference_frame(stored)
        if expected is None:
            self.check(f'"{caption}": a reference window at the stored {stored} comes up', False)
        elif poll(5, lambda: self.desk.outer_frame(window) == expected):
            self.check(f'"{caption}" outer frame {expected} (left top width height), '
                       f"as a window at the stored {stored} gets", True)
        else:
            self.check(f'"{caption}" outer frame is {self.desk.outer_frame(window)} (left top width height), '
                       f"a window at the stored {stored} gets {expected}", False)

    def key_to(self, control, key):
        """Presses KEY (Tab, shift+Tab) until that control has the focus, at
        most 20 times."""
        for _ in range(20):
            if poll(2, lambda: self.program.focus() == control):
                return True
            self.desk.key(key)
        return False

    # ------------------------------------------------------------ the end
    def expect_program_end(self, seconds, what):
        """WHAT (just done) ends the program within SECONDS, with exit code
        0; otherwise the program is stopped."""
        if poll(seconds, self.program.ended):
            code = self.program.exit_code()
            self.check(f"{what} ends the program with exit code 0 (got {code})", code == 0)
        else:
            self.check(f"the program still runs {seconds} s after {what}", False)
            self.program.stop()

    def close_login_and_check_exit(self, what):
        """Alt+F4 on the login window ends the program with exit code 0."""
        if self.program.ended():
            self.check(f"{what}: the program had already ended, with exit code {self.program.exit_code()}",
                       False)
            return
        login = self.window_id(LOGIN_CAPTION)
        if not login:
            self.check(f"{what}: no login window to close", False)
            return
        if self.desk.activate(login):
            self.desk.alt_f4()
        else:
            self.check("the login window can be activated", False)
        self.expect_program_end(10, what)
