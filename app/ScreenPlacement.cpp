// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenPlacement.h"

#include <algorithm>

QPoint placeOnScreen(const QRect &frame, const QRect &ownScreen, const QRect &targetScreen)
{
    QPoint topLeft = targetScreen.topLeft() + (frame.topLeft() - ownScreen.topLeft());
    const int rightOverhang = topLeft.x() + frame.width() - (targetScreen.x() + targetScreen.width());
    const int bottomOverhang = topLeft.y() + frame.height() - (targetScreen.y() + targetScreen.height());
    topLeft.rx() -= std::max(0, rightOverhang);
    topLeft.ry() -= std::max(0, bottomOverhang);
    return topLeft;
}
