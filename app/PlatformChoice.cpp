// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformChoice.h"

#include <QtGlobal>

// Picks the platform by the system the program is built for; an empty result leaves the choice to
// Qt, as it does whenever qpaPlatform is set. On X11 systems display is tested first, so a session
// with both display values gets xcb.
QByteArray preferredPlatform(const QByteArray &qpaPlatform, const QByteArray &display, const QByteArray &waylandDisplay)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qpaPlatform.isEmpty())
        return {};
    if (!display.isEmpty())
        return QByteArrayLiteral("xcb");
    if (!waylandDisplay.isEmpty())
        return QByteArrayLiteral("wayland");
    return {};
#elif defined(Q_OS_WIN)
    Q_UNUSED(display)
    Q_UNUSED(waylandDisplay)
    if (!qpaPlatform.isEmpty())
        return {};
    return QByteArrayLiteral("windows:fontengine=freetype");
#else
    Q_UNUSED(qpaPlatform)
    Q_UNUSED(display)
    Q_UNUSED(waylandDisplay)
    return {};
#endif
}
