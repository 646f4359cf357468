// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationTitle.h"

QString applicationTitleFromPath(const QString &programPath)
{
    // Both separators are taken, so that a Windows-style path gives the same
    // title on every platform.
    const qsizetype lastSeparator = std::max(programPath.lastIndexOf(u'\\'), programPath.lastIndexOf(u'/'));
    QString name = programPath.mid(lastSeparator + 1);

    const qsizetype fullStop = name.indexOf(u'.');
    if (fullStop >= 0)
        name.truncate(fullStop);

    if (name.isEmpty())
        return name;

    // The first character stays as it is; a character outside the BMP is one
    // character, not two halves.
    const qsizetype firstLength =
        (name.size() > 1 && name.at(0).isHighSurrogate() && name.at(1).isLowSurrogate()) ? 2 : 1;
    return name.left(firstLength) + name.mid(firstLength).toLower();
}
