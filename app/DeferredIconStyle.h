// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QProxyStyle>

// The platform's own style, except that the icons of toolbar and menu-bar
// extension buttons ("more entries than fit") are read from their files
// only when one is first drawn. Qt reads such an icon file by asking every
// image plugin to recognise it, which loads them all; every menu bar asks
// for the icon when it is made, and almost none ever shows its button.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    DeferredIconStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
