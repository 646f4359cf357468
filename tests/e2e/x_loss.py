# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Qt's X11 platform only (the Windows platform has no X display to lose):
the program without an X server, and with one that goes away under it.

NO_SERVER: started with no display, or with one where nothing answers: one
Polish line on stderr that names the problem, exit code 1, no abort.

SERVER_GOES_AWAY: started on a private X server (scripts/xserver) beside a
setting file, the server is stopped once the named window is shown: the
program ends with the exit code given, and with the message given on
stderr (None: no message is expected).

A new case is one more row in its table."""

import os
import socket
import subprocess
import unittest

import client
from client import poll
from session import SOURCE_ROOT, ScenarioTest

DISPLAY_GONE = "{gone}"  # stands for the address where nothing answers

# (what, environment beyond PATH, HOME and XDG_RUNTIME_DIR, the start of the one line on stderr)
NO_SERVER = [
    ("no DISPLAY", {"QT_QPA_PLATFORM": "xcb"}, "Zarn: nie można uruchomić gry: brak ekranu"),
    ("X server gone", {"DISPLAY": DISPLAY_GONE},
     f"Zarn: nie można uruchomić gry: nie można połączyć się z ekranem „{DISPLAY_GONE}”"),
]

# (while what is shown, the setting file, the caption of the window to wait for, exit code, message on stderr)
SERVER_GOES_AWAY = [
    # The refusal's own exit code, not the 1 that Qt ends the program with
    # when its X connection breaks.
    ("the setting's refusal box", "[General]\nAdminLogin=\n", "Project1", 2, None),
]


def flat(text, limit=500):
    """Text for a result line: its lines joined, at most limit characters."""
    return " ".join(text.split())[:limit]


def run_to_end(argv, env, cwd, seconds=60):
    """(exit code, stderr) of a program that must end by itself."""
    try:
        done = subprocess.run(argv, env=env, cwd=cwd, capture_output=True, timeout=seconds)
    except subprocess.TimeoutExpired:
        return None, "still running after %d s" % seconds
    return done.returncode, done.stderr.decode("utf-8", errors="replace")


class XServerLossTest(ScenarioTest):
    def setUp(self):
        super().setUp()
        if self.session.wine:
            raise unittest.SkipTest("the Windows platform has no X display to lose")

    def base_env(self):
        return {"PATH": os.environ["PATH"], "HOME": self.session.home, "XDG_RUNTIME_DIR": self.session.runtime}

    def test_no_server(self):
        # A gone X server: nothing answers at the display's address (a TCP
        # port of this machine that is bound but not listening, held for
        # the test).
        with socket.socket() as held:
            held.bind(("127.0.0.1", 0))
            port = held.getsockname()[1]
            if not self.check(f"a free local port for the gone X server (got {port})", port >= 6000):
                return
            gone = f"127.0.0.1:{port - 6000}"
            for what, extra, expected in NO_SERVER:
                env = dict(self.base_env(), **{k: v.replace(DISPLAY_GONE, gone) for k, v in extra.items()})
                code, errors = run_to_end(["./Project1"], env, self.session.app_dir)
                self.check(f"{what}: exit code 1 (got {code})", code == 1)
                expected = expected.replace(DISPLAY_GONE, gone)
                lines = errors.splitlines()
                self.check(f"{what}: one line on stderr, in Polish ({flat(errors, 200)})",
                           len(lines) == 1 and lines[0].startswith(expected))

    def test_server_goes_away(self):
        for number, (what, setting, caption, exit_code, message) in enumerate(SERVER_GOES_AWAY):
            with self.subTest(what):
                self.server_goes_away(os.path.join(self.session.work, f"x-gone-{number}"), what, setting, caption,
                                      exit_code, message)

    def server_goes_away(self, folder, what, setting, caption, exit_code, message):
        # The program beside the setting file; the home is the run's.
        os.makedirs(folder)
        xserver = ["bash", os.path.join(SOURCE_ROOT, "scripts", "xserver")]
        server = os.path.join(folder, "x")
        started = subprocess.run(xserver + ["start", server], capture_output=True, text=True)
        if not self.check(f"while {what}: a private X server starts ({flat(started.stderr)})",
                          started.returncode == 0):
            return
        try:
            display = started.stdout.strip()
            subprocess.run(["cp", os.path.join(self.session.app_dir, "Project1"), folder], check=True)
            with open(os.path.join(folder, "Project1.ini"), "w") as f:
                f.write(setting)
            env = dict(os.environ, HOME=self.session.home, XDG_CONFIG_HOME=os.path.join(self.session.home, ".config"),
                       XDG_CONFIG_DIRS=os.path.join(folder, "xdg"), XDG_RUNTIME_DIR=self.session.runtime,
                       DISPLAY=display, QT_QPA_PLATFORM="xcb")
            log = os.path.join(folder, "stderr")
            self.program = self.session.remember(
                client.Program([os.path.join(folder, "Project1")], env, log, driver=False))
            private = client.Desktop(env, folder, folder)
            def window_shown():
                return bool(private.search("--all", "--pid", str(self.program.pid), "--onlyvisible", "--name",
                                           f"^{caption}$"))

            poll(30, lambda: window_shown() or self.program.ended(), interval=0.05)
            if not self.check(f'while {what}: "{caption}" appears ({flat(self.program.output())})',
                              self.program.running() and window_shown()):
                return
        finally:
            subprocess.run(xserver + ["stop", server], capture_output=True)
        ended = poll(60, self.program.ended)
        code = self.program.exit_code() if ended else "none: still running after 60 s"
        self.check(f"exit code {exit_code} after the X server went away while {what} was shown (got {code}; "
                   f"stderr: {flat(self.program.output())})", code == exit_code)
        if message is not None:
            self.check(f"the X server went away while {what} was shown: stderr says {message!r} "
                       f"({flat(self.program.output())})", message in self.program.output())
