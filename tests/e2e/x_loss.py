# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Qt's X11 platform only (the Windows platform has no X display to lose):
the X server lost, or refusing the game, as the player sees it on standard
error: Polish lines naming the cause, never the toolkit's or libX11's
English ones, and the exit code the cause has.

NO_SERVER: started with no display, with one where nothing answers, or with
one that refuses the connection (no authorisation): exit code 1 and exactly
the one line given.

SERVER_GOES_AWAY: started on a private X server (scripts/xserver) beside the
setting file given (None: none anywhere), the server is stopped once the
named window is shown: the program ends with the exit code given and
standard error holds exactly the lines given.

A new case is one more row in its table."""

import os
import socket
import struct
import subprocess
import threading
import unittest

import client
from client import poll
from session import SOURCE_ROOT, ScenarioTest

DISPLAY_GONE = "{gone}"  # the address where nothing answers
DISPLAY_REFUSING = "{refusing}"  # the address of a server that refuses the game
DISPLAY = "{display}"  # the private server's display
FOLDER = "{folder}"  # the folder the program runs from

# (what, environment beyond PATH, HOME and XDG_RUNTIME_DIR, the one line on stderr)
NO_SERVER = [
    ("no DISPLAY", {"QT_QPA_PLATFORM": "xcb"},
     "Zarn: nie można uruchomić gry: brak ekranu (zmienna DISPLAY nie jest ustawiona)."),
    ("X server gone", {"DISPLAY": DISPLAY_GONE},
     f"Zarn: nie można uruchomić gry: nie można połączyć się z ekranem „{DISPLAY_GONE}” "
     "(serwer X nie działa lub odmawia połączenia)."),
    ("a refusing X server", {"DISPLAY": DISPLAY_REFUSING},
     f"Zarn: nie można uruchomić gry: serwer X ekranu „{DISPLAY_REFUSING}” odmawia dostępu "
     "(brak uprawnienia do ekranu, zob. zmienną XAUTHORITY)."),
]

LOST = (f"Zarn: gra została przerwana: zerwane zostało połączenie z ekranem „{DISPLAY}” "
        "(serwer X zakończył pracę lub zamknął połączenie).")

# (while what is shown, the setting file, the caption of the window to wait for, exit code, the lines on stderr)
SERVER_GOES_AWAY = [
    # The toolkit's own exit code.
    ("the game", None, "Zarn - Logowanie", 1, [LOST]),
    # The refusal's own exit code, not the 1 that Qt ends the program with
    # when its X connection breaks; the refusal's line, then the lost
    # connection's.
    ("the setting's refusal box", "[General]\nAdminLogin=\n", "Project1", 2,
     [f"Nie można użyć ustawienia AdminLogin z pliku „{FOLDER}/Project1.ini”: wartość jest pusta.", LOST]),
]


class RefusingServer:
    """A few lines that answer the connection set-up as an X server without
    the game's key does: "Failed", with the reason libX11 prints. Its
    display, while it runs, is display."""

    REASON = b"Authorization required, but no authorization protocol specified"

    def __init__(self):
        self.server = socket.socket()
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(8)
        self.port = self.server.getsockname()[1]
        self.display = f"127.0.0.1:{self.port - 6000}"
        threading.Thread(target=self._answer, daemon=True).start()

    def _answer(self):
        padded = self.REASON + b"\0" * (-len(self.REASON) % 4)
        while True:
            try:
                connection, _ = self.server.accept()
            except OSError:
                return
            with connection:
                connection.recv(4096)
                connection.sendall(struct.pack("<BBHHH", 0, len(self.REASON), 11, 0, len(padded) // 4) + padded)

    def close(self):
        self.server.close()


def flat(text, limit=500):
    """Text for a result line: its lines joined, at most limit characters."""
    return " ".join(text.split())[:limit]


def fill(text, places):
    """The text with each placeholder replaced by its place."""
    for placeholder, place in places.items():
        text = text.replace(placeholder, place)
    return text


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
            refusing = RefusingServer()
            self.addCleanup(refusing.close)
            if not self.check(f"free local ports for the gone and the refusing X server (got {port}, "
                              f"{refusing.port})", port >= 6000 and refusing.port >= 6000):
                return
            places = {DISPLAY_GONE: f"127.0.0.1:{port - 6000}", DISPLAY_REFUSING: refusing.display}
            for what, extra, expected in NO_SERVER:
                env = dict(self.base_env(), **{k: fill(v, places) for k, v in extra.items()})
                code, errors = run_to_end(["./Project1"], env, self.session.app_dir)
                self.check(f"{what}: exit code 1 (got {code})", code == 1)
                self.check(f"{what}: one line on stderr, in Polish ({flat(errors, 300)})",
                           errors == fill(expected, places) + "\n")

    def test_server_goes_away(self):
        for number, (what, setting, caption, exit_code, lines) in enumerate(SERVER_GOES_AWAY):
            with self.subTest(what):
                self.server_goes_away(os.path.join(self.session.work, f"x-gone-{number}"), what, setting, caption,
                                      exit_code, lines)

    def server_goes_away(self, folder, what, setting, caption, exit_code, lines):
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
            if setting is not None:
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
        errors = self.program.output()
        self.check(f"exit code {exit_code} after the X server went away while {what} was shown (got {code})",
                   code == exit_code)
        expected = "".join(fill(line, {DISPLAY: display, FOLDER: folder}) + "\n" for line in lines)
        self.check(f"the X server went away while {what} was shown: stderr holds the Polish line(s) alone "
                   f"({flat(errors)})", errors == expected)
