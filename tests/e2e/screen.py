# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The X server the run plays on is the one every layout number is for."""

from session import ScenarioTest


class ScreenTest(ScenarioTest):
    def test_96_dpi(self):
        dpi = self.desk.dpi()
        self.check(f"X server {self.desk.env['DISPLAY']} runs at 96 dpi (found {dpi})", dpi == "96x96")
