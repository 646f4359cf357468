# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Windows only (under Wine): the show command the program is started with.
3 from "wine start /max" opens the login window maximised; 7 from
START-SHOWN (tests/wine/StartShown.cpp: Wine's start /min passes 2) shows
only the program's taskbar entry, minimised, until it is restored. The
program is the starter's child here, found by its windows' names."""

import unittest

from client import poll
from session import LOGIN_CAPTION, ScenarioTest


class ShowCommandTest(ScenarioTest):
    def setUp(self):
        super().setUp()
        if not self.session.wine:
            raise unittest.SkipTest("the show command is the Windows start-up's")
        self.login = None

    def shown_login(self):
        self.login = self.desk.named_window(LOGIN_CAPTION)
        return bool(self.login) and self.desk.mapped(self.login)

    def login_gone(self):
        window = self.desk.named_window(LOGIN_CAPTION)
        return not window or not self.desk.mapped(window)

    def test_maximised(self):
        """Show command 3."""
        self.program = self.session.start_with("start", "/wait", "/max")
        if not poll(30, self.shown_login):
            self.check("wine start /max: no login window", False)
            return
        self.check("the login window opens maximised", poll(5, lambda: self.desk.maximized(self.login)))
        self.desk.shot("start-max")
        self.desk.keep()
        self.desk.activate(self.login)
        self.desk.alt_f4()
        self.expect_program_end(10, "started maximised: Alt+F4 on the login window")

    def test_minimised_not_activated(self):
        """Show command 7: only the taskbar entry appears, the application
        window named after the title and minimised (Wine makes it an iconic
        X window)."""
        entry = None

        def shown_entry():
            nonlocal entry
            entry = self.desk.named_window("Project1")
            return bool(entry) and self.desk.iconic(entry)

        self.program = self.session.start_with(self.session.start_shown, "7")
        if not poll(30, shown_entry):
            self.check("show command 7: no minimised entry", False)
            return
        self.check('only the minimised program appears (its entry, "Project1", iconic)', True)
        self.check("no login window before the entry is restored", self.login_gone())
        self.desk.xdo("windowactivate", entry)
        if not poll(10, self.shown_login):
            self.check("restoring the entry shows the login window", False)
            return
        self.check("restoring the entry shows the login window in the normal state",
                   poll(5, lambda: self.desk.normal(self.login)))
        self.desk.shot("start-min-restored")
        self.desk.keep()
        # Minimising the login window minimises the program: the entry alone
        # remains, and restoring it brings the login window back.
        entry_only = lambda: self.desk.iconic(entry) and self.login_gone()  # noqa: E731
        self.desk.minimize(self.login)
        self.check("minimising the login window leaves only the entry", poll(10, entry_only))
        self.desk.xdo("windowactivate", entry)
        self.check("restoring the entry brings the login window back, normal",
                   poll(10, lambda: self.shown_login() and self.desk.normal(self.login)))
        # The entry's Close (through the window manager) ends the game.
        self.desk.minimize(self.login)
        poll(10, entry_only)
        self.desk.close_window(entry)
        self.expect_program_end(10, "the entry's Close")
