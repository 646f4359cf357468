# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Qt's X11 and Wayland platforms only: the window system the program comes
up on beside a Wayland compositor (a headless weston of this scenario's own)
and the suite's X server. X11 wherever there is an X server, also in a
Wayland session (where Qt on its own would take Wayland, on which stored
places and hidden taskbar entries cannot hold); Wayland where there is no X
server; and what the player names in QT_QPA_PLATFORM. Each run asks the test
driver which platform Qt runs on, closes the login window and expects exit
code 0 and nothing on stderr. On Wayland the login window is also closed at
once, before the compositor has answered its first showing: the end of Qt's
Wayland platform could then wait forever (app/platform/ProcessEnd.h), here
in about one start in forty, so that row starts the program AT_ONCE_STARTS
times, until one fails.

Its own CTest test (wayland-platform), as it needs weston and Qt's Wayland
platform: run_e2e.py ... platform_choice.

A new case is one more row in CASES."""

import glob
import os
import shutil
import unittest

import client
from client import poll
from session import ScenarioTest

SOCKET = "zarn-wayland"
X = "{x}"  # stands for the suite's X display
AT_ONCE_STARTS = 40

# (what, the platform expected, environment beyond the clean one, without Qt's
# Wayland platform, the login window closed at once)
CASES = [
    ("a Wayland session with XWayland", "xcb",
     {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": SOCKET, "DISPLAY": X}, False, False),
    # Qt on its own would say on every start that it cannot find it.
    ("a Wayland session with XWayland, without Qt's Wayland platform", "xcb",
     {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": SOCKET, "DISPLAY": X}, True, False),
    ("a Wayland session with no X server", "wayland",
     {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": SOCKET}, False, False),
    ("a Wayland session with no X server, the login window closed at once", "wayland",
     {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": SOCKET}, False, True),
    ("a Wayland compositor with no session type and no X server", "wayland", {"WAYLAND_DISPLAY": SOCKET}, False, False),
    ("the player's QT_QPA_PLATFORM=wayland beside an X server", "wayland",
     {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": SOCKET, "DISPLAY": X}, False, False),
    ("an X session", "xcb", {"XDG_SESSION_TYPE": "x11", "DISPLAY": X}, False, False),
]


class PlatformChoiceTest(ScenarioTest):
    def setUp(self):
        super().setUp()
        if self.session.wine:
            raise unittest.SkipTest("the platform choice is Qt's X11 and Wayland platforms'")
        found = glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so")
        if not shutil.which("weston") or not found:
            self.fail("weston or Qt's Wayland platform is missing (Debian: weston qt6-wayland)")
        self.qt_plugins = os.path.dirname(os.path.dirname(found[0]))
        self.folder = os.path.join(self.session.work, "wayland")
        self.runtime = os.path.join(self.folder, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.weston_log = os.path.join(self.folder, "weston.log")
        self.weston = client.Program(
            ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}", "--idle-time=0"],
            {"PATH": os.environ["PATH"], "HOME": self.session.home, "XDG_RUNTIME_DIR": self.runtime},
            self.weston_log, driver=False)
        self.session.remember(self.weston)
        self.addCleanup(self.weston.stop)
        socket = os.path.join(self.runtime, SOCKET)
        poll(20, lambda: os.path.exists(socket) or self.weston.ended(), interval=0.05)
        if not os.path.exists(socket):
            self.fail(f"weston did not start: {client.read_text(self.weston_log)}")

    def without_wayland_platform(self):
        """A qt.conf beside the program that names a plugin folder of its own:
        Qt's plugins but for the Wayland platforms."""
        plugins = os.path.join(self.folder, "plugins")
        os.makedirs(os.path.join(plugins, "platforms"), exist_ok=True)
        xcb = os.path.join(plugins, "platforms", "libqxcb.so")
        if not os.path.exists(xcb):
            os.symlink(os.path.join(self.qt_plugins, "platforms", "libqxcb.so"), xcb)
            for name in os.listdir(self.qt_plugins):
                if name != "platforms":
                    os.symlink(os.path.join(self.qt_plugins, name), os.path.join(plugins, name))
        return plugins

    def test_platform_chosen(self):
        app = os.path.join(self.session.app_dir, "Project1")
        qt_conf = os.path.join(self.session.app_dir, "qt.conf")
        for what, expected, extra, no_wayland, at_once in CASES:
            with self.subTest(what):
                if no_wayland:
                    with open(qt_conf, "w") as f:
                        f.write(f"[Paths]\nPlugins={self.without_wayland_platform()}\n")
                try:
                    if not at_once:
                        self.check(*self.run_once(app, what, expected, extra, at_once))
                        continue
                    # Until the first start that fails.
                    for start in range(1, AT_ONCE_STARTS + 1):
                        message, passed = self.run_once(app, what, expected, extra, at_once)
                        if not passed:
                            break
                    self.check(f"{message} (start {start} of {AT_ONCE_STARTS})", passed)
                finally:
                    if os.path.exists(qt_conf):
                        os.remove(qt_conf)

    def run_once(self, app, what, expected, extra, at_once):
        """One start: (what it showed, whether it passed)."""
        log = os.path.join(self.folder, "stderr")
        open(log, "w").close()
        env = {"PATH": os.environ["PATH"], "HOME": self.session.home,
               "XDG_CONFIG_HOME": os.path.join(self.session.home, ".config"), "XDG_RUNTIME_DIR": self.runtime,
               "LANG": "C.UTF-8", "QT_PLUGIN_PATH": self.session.plugins, "QT_QPA_GENERIC_PLUGINS": "zarndriver:-"}
        env.update(self.session.passed_on_to(slow_unwinder=True))
        env.update({k: v.replace(X, self.desk.env["DISPLAY"]) for k, v in extra.items()})
        self.program = self.session.remember(client.Program([app], env, log))
        if not self.program.driver_ready():
            return f"{what}: the program does not start (stderr: {client.read_text(log)!r})", False
        platform = ""
        passed, answer = self.program.drive_all(*(() if at_once else ("expect TZarn visible",)), "platform")
        if passed:
            platform = answer.removeprefix("platform ")
        self.program.drive("close TZarn")
        ended = poll(30, self.program.ended)
        code = self.program.exit_code() if ended else "none: still running after 30 s"
        self.program.stop()
        # The driver's lines go to stdout; stderr holds the program's own.
        errors = client.read_text(log)
        return (f'{what}: on "{platform}" (expected {expected}), exit code {code}, stderr: {errors!r}',
                platform == expected and code == 0 and not errors)
