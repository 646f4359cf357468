# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The application title comes from the program file's name: a file named
.hidden has an empty title, which the About box shows as its caption."""

import os
import shutil

from client import poll
from session import ScenarioTest


class TitleRuleTest(ScenarioTest):
    def test_hidden_file_has_empty_title(self):
        name = ".hidden" + self.session.exe
        shutil.copy2(os.path.join(self.session.app_dir, "Project1" + self.session.exe),
                     os.path.join(self.session.app_dir, name))
        self.start_program(name=name)
        login = self.wait_for_login()
        if not login:
            self.check(f"run 3: login window appears ({self.why_no_login()})", False)
            return
        self.desk.activate(login)
        self.program.drive_all("type TZarn.LabeledEdit1 Riru", "click TZarn.Button1", "click TZarn.OK")
        if poll(5, lambda: self.shown("Zarn")) and self.desk.activate(self.window_id("Zarn")):
            before = len(self.visible_windows())
            self.desk.key("alt+i")
            poll(3, self.windows_more_than(before))
            self.desk.key("o")
            # The box is the one window with no name.
            nameless = lambda: any(self.desk.name(w) == "" for w in self.visible_windows())  # noqa: E731
            if poll(5, nameless):
                self.check("the About box's caption is empty, as the title is", True)
            else:
                self.check(f"the About box's caption is empty (windows: {self.desk.names(self.visible_windows())})",
                           False)
            self.desk.shot("run3-about")
            self.desk.keep()
            self.desk.key("Return")
        else:
            self.check('run 3: "OK" opens the LAN window', False)
        self.close_login_and_check_exit("run 3: Alt+F4 on the login window")
