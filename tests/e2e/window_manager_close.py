# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Closing the login window through the window manager (Alt+F4) with every
window open ends the program with exit code 0; Qt's own command-line options
(-qwindowtitle, -title, -name, -style) are not taken."""

from session import LOGIN_CAPTION, ScenarioTest


class WindowManagerCloseTest(ScenarioTest):
    def test_every_window_open(self):
        self.start_program("-qwindowtitle", "Obcy", "-title", "Obcy", "-name", "obcy", "-style", "windows")
        login = self.wait_for_login()
        if not login:
            self.check(f"run 2: login window appears ({self.why_no_login()})", False)
            return
        self.check("login window appears again, its caption unchanged by -qwindowtitle and -title", True)
        wm_class = self.desk.wm_class(login)
        # (Wine names the class after the program file, in lower case.)
        self.check(f"its window class is the program's, not -name's ({wm_class})",
                   "project1" in wm_class.lower() and "obcy" not in wm_class.lower())
        self.desk.activate(login)
        # Through the driver: this scenario is about the windows, not the keys.
        passed, answer = self.program.drive_all("type TZarn.LabeledEdit1 Riru", "click TZarn.Button1",
                                                "expect TZarn.OK visible", "click TZarn.OK",
                                                "expect TForm2 visible")
        if passed:
            self.check("run 2: logged in and opened the LAN window", True)
            self.program.drive("click TForm2.Button1")  # left "Więcej..."
            card = self.window_opens('left "Więcej..." opens "Komputer - 1"', "Komputer - 1")
            if card:
                self.check_frame("Komputer - 1", card, "Form4")
            self.program.drive("click TForm2.Button2")  # right "Więcej..."
            self.window_opens('right "Więcej..." opens "Komputer 2"', "Komputer 2")
        else:
            self.check(f"run 2: logging in and opening the LAN window ({answer})", False)
        windows = self.visible_windows()
        self.check(f"four windows are shown: {self.desk.names(windows)}", len(windows) == 4)
        self.desk.shot("all-open")
        self.desk.keep()
        self.close_login_and_check_exit("with every window open, Alt+F4 on the login window")
