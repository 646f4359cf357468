# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The typical run, by the keyboard alone through the X server: log in, open
the LAN window, ban computer 2, look at its card and at the About box, leave
the LAN window by its menu, close the login window with Alt+F4. Window
places and sizes, the focus, and the pixels that change when the player logs
in and bans a computer."""

import pixels
from client import poll
from session import LOGIN_CAPTION, ScenarioTest

# The screen of scripts/xserver.
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024


class TypicalRunTest(ScenarioTest):
    def test_typical_run(self):
        self.start_program()
        login = self.wait_for_login()
        if not login:
            self.fail(f'login window "{LOGIN_CAPTION}" appears ({self.why_no_login()})')
        self.check(f'login window "{LOGIN_CAPTION}" appears', True)
        self.login_window_alone(login)
        self.log_in()
        lan = self.open_lan_window()
        if lan:
            self.ban_computer_2()
            self.open_card_2()
            self.about_box(lan)
            self.leave_lan_window(lan)
        else:
            self.check("steps on the LAN window skipped: no LAN window to play on", False)
        self.close_login_and_check_exit("Alt+F4 on the login window")

    def login_window_alone(self, login):
        """Step 1: the login window alone, at its place, with the focus in
        the login field, and no "OK" yet."""
        self.check_frame(LOGIN_CAPTION, login, "Zarn")
        self.check("the login window is the program's only visible window", len(self.visible_windows()) == 1)
        self.check("the login window has the keyboard focus", poll(5, lambda: self.desk.focus_window() == login))
        self.field = self.program.rect("TZarn.LabeledEdit1", 2)  # inside the login field's border
        self.ok_box = self.program.rect("TZarn.OK")  # where "OK" stands once shown
        self.memo = self.program.rect("TZarn.Logowanie", 2)  # inside the console memo's border
        self.desk.shot("login")
        self.login_shot = self.desk.keep()
        dark, _, _ = pixels.dark(self.login_shot, self.ok_box)
        self.check(f'no "OK" button before logging in (dark pixels where it stands: {dark})', dark == 0)

    def log_in(self):
        """Step 2: type the name (and open the field's context menu on the
        way), Tab to "Zaloguj", Space."""
        self.desk.type("Riru")

        def text_in_field(shot):
            count, width, _ = pixels.dark(shot, self.field)
            self.measured = f"{count} dark pixels over {width} columns"
            return count >= 15 and width >= 15

        passed = self.desk.shot_until("typed", 5, text_in_field)
        self.check(f'typed "Riru" shows in the login field ({self.measured})', passed)
        # The login field's context menu opens on a right click (its entries
        # are Qt's own, in Polish: tst_loginwindow); Esc closes it.
        before = len(self.visible_windows())
        x, y, w, h = self.field
        self.desk.right_click(x + w // 2, y + h // 2)
        self.check("a right click on the login field opens its context menu", poll(3, self.windows_more_than(before)))
        self.desk.shot("context-menu")
        self.desk.keep()
        self.desk.key("Escape")
        self.check("Esc closes the context menu", poll(3, lambda: len(self.visible_windows()) == before))
        self.desk.key("Tab")
        self.desk.key("space")

        def ok_button_shown(shot):
            count, width, _ = pixels.dark(shot, self.ok_box)
            changed = pixels.diff(self.login_shot, shot, self.ok_box)
            self.measured = f"{changed} pixels changed, {count} dark"
            return count >= 20 and width >= 8 and changed >= 50

        passed = self.desk.shot_until("logged-in", 5, ok_button_shown)
        self.check(f'Tab + Space on "Zaloguj" reveals the "OK" button ({self.measured})', passed)
        new_text = pixels.newdark(self.login_shot, self.desk.last_shot, self.memo)
        self.check(f"the console memo got the success line ({new_text} new dark pixels)", new_text >= 100)

    def open_lan_window(self):
        """Step 3: Tab to "OK", Space opens the LAN window."""
        self.check('Tab brings the focus to "OK"', self.key_to("TZarn.OK", "Tab"))
        self.desk.key("space")
        lan = self.window_opens('"OK" opens the LAN window "Zarn"', "Zarn")
        if not lan:
            return None
        self.check_frame("Zarn", lan, "Form2")
        self.desk.shot("lan")
        self.lan_shot = self.desk.keep()
        return lan

    def ban_computer_2(self):
        """Step 4: Tab to "Zbanuj", Space shows the ban mark over computer
        2's picture, which shows between its letters."""
        # Where the ban mark's rows cross computer 2's picture.
        picture_x, _, picture_w, _ = self.program.rect("TForm2.Image2")
        _, mark_y, _, mark_h = self.program.rect("TForm2.Label7")
        mark = (picture_x, mark_y, picture_w, mark_h)
        blue = pixels.blue(self.lan_shot, mark)
        self.check(f"computer 2's picture shows its blue screen before the ban ({blue} blue pixels)", blue >= 200)
        self.check('Tab brings the focus to "Zbanuj"', self.key_to("TForm2.Zbanuj", "Tab"))
        self.desk.key("space")

        def mark_shown(shot):
            count = pixels.newdark(self.lan_shot, shot, mark)
            self.measured = f"{count} pixels turned dark"
            return count >= 40

        passed = self.desk.shot_until("banned", 5, mark_shown)
        self.check(f'Space on "Zbanuj" writes "ZBANOWANY" dark over computer 2\'s picture ({self.measured})', passed)
        # The mark paints no background: the picture shows between its letters.
        blue_after = pixels.blue(self.desk.last_shot, mark)
        self.check(f"computer 2's picture still shows between the letters ({blue_after} of {blue} blue pixels left)",
                   blue_after * 2 >= blue)

    def open_card_2(self):
        """Step 5: the right "Więcej..." (Shift+Tab back to it) shows the
        computer 2 card; Enter closes it."""
        self.check('Shift+Tab brings the focus to the right "Więcej..."', self.key_to("TForm2.Button2", "shift+Tab"))
        self.desk.key("space")
        card = self.window_opens('right "Więcej..." opens "Komputer 2"', "Komputer 2")
        if not card:
            return
        self.check_frame("Komputer 2", card, "Form3")
        self.check('"Komputer 2" is the active window', poll(5, lambda: self.desk.active_window() == card))
        self.desk.shot("card2")
        self.desk.keep()
        self.desk.key("Return")
        self.check('Enter on the card\'s focused "OK" hides "Komputer 2"', poll(5, lambda: self.gone("Komputer 2")))
        self.check("the LAN window stays shown", self.shown("Zarn"))

    def activate_lan(self, lan):
        """Activates the LAN window for a menu; false when it cannot be."""
        if self.desk.activate(lan):
            return True
        self.check("the LAN window can be activated for its menu", False)
        return False

    def open_menu(self, keys, shown_as, menu):
        """Opens a menu of the active window by its access key."""
        before = len(self.visible_windows())
        self.desk.key(keys)
        self.check(f'{shown_as} opens the "{menu}" menu', poll(3, self.windows_more_than(before)))

    def about_box(self, lan):
        """Step 6: "Informacje" > "O Zarn" (Alt+I, O) shows the About box,
        captioned with the application title, at the centre of the screen
        (the work area: openbox keeps no panel); Enter closes it."""
        if not self.activate_lan(lan):
            return
        self.open_menu("alt+i", "Alt+I", "Informacje")
        self.desk.key("o")
        about = self.window_opens('O ("O Zarn") shows the About box "Project1"', "Project1")
        if not about:
            return
        slack = 6 + 2 * self.session.frame_slack
        off = None

        def centred():
            nonlocal off
            frame = self.desk.outer_frame(about)
            if not frame:
                return False
            left, top, width, height = frame
            off = (2 * left + width - SCREEN_WIDTH, 2 * top + height - SCREEN_HEIGHT)
            return abs(off[0]) <= slack and abs(off[1]) <= slack

        if poll(5, centred):
            self.check(f"the About box lies at the centre of the screen (off by {off[0]}/2 {off[1]}/2 px)", True)
        else:
            self.check(f"the About box lies at the centre of the screen: frame {self.desk.outer_frame(about)}, "
                       f"off by {off and f'{off[0]}/2 {off[1]}/2'} px", False)
        self.desk.shot("about")
        self.desk.keep()
        self.desk.key("Return")
        self.check("Enter closes the About box", poll(5, lambda: self.gone("Project1")))

    def leave_lan_window(self, lan):
        """Step 7: "Gra" > "Wyjscie" (Alt+G, W) hides the LAN window; the
        program goes on with the login window, whose "OK" shows the LAN
        window again, with the focus where it was."""
        if not self.activate_lan(lan):
            return
        self.check('Shift+Tab brings the focus to the left "Więcej..."', self.key_to("TForm2.Button1", "shift+Tab"))
        self.open_menu("alt+g", "Alt+G", "Gra")
        self.desk.shot("menu-gra")
        self.desk.keep()
        self.desk.key("w")
        self.check('W ("Wyjscie") hides the LAN window', poll(5, lambda: self.gone("Zarn")))
        self.check("the program still runs with the login window shown",
                   self.program.running() and self.shown(LOGIN_CAPTION))
        self.desk.shot("lan-closed")
        self.desk.keep()
        passed, answer = self.program.drive("click TZarn.OK")
        if passed and poll(5, lambda: self.shown("Zarn")):
            self.check('shown again, the LAN window gives the focus back to the left "Więcej..."',
                       poll(5, lambda: self.program.focus() == "TForm2.Button1"))
        else:
            self.check(f'the login window\'s "OK" shows the LAN window again ({answer})', False)
