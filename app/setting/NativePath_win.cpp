// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NativePath.h"

#include <QCoreApplication>

QString programFilePath()
{
    // File names are UTF-16 here: Qt's own answer keeps every one.
    return QCoreApplication::applicationFilePath();
}
