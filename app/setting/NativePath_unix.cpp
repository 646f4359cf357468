// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NativePath.h"

#include <QCoreApplication>

#include <unistd.h>

QString programFilePath()
{
    // The link's target as bytes; Qt reads the same link but decodes it.
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::readlink("/proc/self/exe", target.data(), size_t(target.size()));
        if (got < 0)
            break;
        if (got < target.size()) {
            target.truncate(got);
            return fromNativePath(target);
        }
        target.resize(target.size() * 2);
    }
    return QCoreApplication::applicationFilePath();
}
