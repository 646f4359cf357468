// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformChoice.h"

// Asks for FreeType drawing unless a platform is named, and answers the X11 question with no for
// every name.
QByteArray preferredPlatform(const QByteArray &qpaPlatform, const QByteArray &, const QByteArray &)
{
    if (!qpaPlatform.isEmpty())
        return {};
    return QByteArrayLiteral("windows:fontengine=freetype");
}

bool startsOnX11(const QString &)
{
    return false;
}
