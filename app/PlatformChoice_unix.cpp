// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformChoice.h"

#include <QString>

// Chooses between X11 and Wayland, the first value that is set deciding, and tells whether a
// platform name means X11.
QByteArray preferredPlatform(const QByteArray &qpaPlatform, const QByteArray &display, const QByteArray &waylandDisplay)
{
    if (!qpaPlatform.isEmpty())
        return {};
    if (!display.isEmpty())
        return QByteArrayLiteral("xcb");
    if (!waylandDisplay.isEmpty())
        return QByteArrayLiteral("wayland");
    return {};
}

bool startsOnX11(const QString &platformName)
{
    // Tests only the beginning, so a name with options after it, "xcb:" and more, counts too.
    return platformName.isEmpty() || platformName.startsWith(QLatin1String("xcb"));
}
