// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QMessageBox;

// Every modal message box of the program goes through here. The program's
// own implementation runs the box's modal loop; a test installs one that
// answers the box from inside, so no timer has to race the event loop.
class MessageBoxes {
public:
    virtual ~MessageBoxes();
    // Shows the prepared box modally and returns when the player has closed it.
    // On a platform without a screen (offscreen, minimal) returns at once.
    virtual void exec(QMessageBox &box);
};
