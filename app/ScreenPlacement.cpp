// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenPlacement.h"

#include <algorithm>

// Carries the framed window's offset over to the target screen, then takes back what sticks out.
QPoint placeOnScreen(const QRect &client, const QMargins &frame, const QRect &ownScreen, const QRect &targetScreen)
{
    const QRect outer = client.marginsAdded(frame);
    QPoint topLeft = targetScreen.topLeft() + (outer.topLeft() - ownScreen.topLeft());
    // At x 1500, 800 wide on a 1920 wide screen at 0, the overhang is 380 and x becomes 1120; a
    // negative overhang moves nothing.
    const int rightOverhang = topLeft.x() + outer.width() - (targetScreen.x() + targetScreen.width());
    const int bottomOverhang = topLeft.y() + outer.height() - (targetScreen.y() + targetScreen.height());
    topLeft.rx() -= std::max(0, rightOverhang);
    topLeft.ry() -= std::max(0, bottomOverhang);
    return topLeft;
}
