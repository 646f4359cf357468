// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformChoice.h"

QByteArray preferredPlatform(const QByteArray &, const QByteArray &, const QByteArray &)
{
    return {};
}

bool startsOnX11(const QString &)
{
    return false;
}
