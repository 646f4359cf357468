// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QProxyStyle>

// The base style, except that a menu bar's entries stand on the same
// background as the rest of the bar. Qt's Windows Vista style draws each
// entry on the system theme's menu bar background in another state than
// the bar's empty part, and then the theme's entry itself, also when it is
// neither hovered nor open; under Wine's theme, drawn on the screen, the
// bar's last pixel row came out RGB 246 beneath "Gra" and "Informacje" and
// 255 beside them. An entry in that state gets the empty part's background
// and its text where the base style puts it; a hovered or open entry, and
// every other style, are left as they are.
class MenuBarBackgroundStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit MenuBarBackgroundStyle(QStyle *base);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
