// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QPoint>
#include <QRect>

// Where a window that is about to be shown goes when another window of the
// program is active on a different screen: the same offset from the target
// screen's top-left corner as from its own, then pulled left and up as far
// as needed for its right and bottom edges to lie on the target screen.
QPoint placeOnScreen(const QRect &frame, const QRect &ownScreen, const QRect &targetScreen);
