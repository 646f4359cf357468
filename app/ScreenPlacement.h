// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>

// Where a window that is about to be shown goes when another window of the
// program is active on a different screen: the same offset from the target
// screen's top-left corner as from its own, then pulled left and up as far
// as needed for its right and bottom edges to lie on the target screen.
// What is placed is the outer frame: the client area with the window
// manager's frame around it. Returns the frame's new top-left corner.
QPoint placeOnScreen(const QRect &client, const QMargins &frame, const QRect &ownScreen, const QRect &targetScreen);
