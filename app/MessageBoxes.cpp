// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBoxes.h"

#include <QGuiApplication>
#include <QMessageBox>

MessageBoxes::~MessageBoxes() = default;

namespace {

// Platforms that draw into memory only: nobody sees their windows, so a
// modal box there could never be answered.
bool platformIsHeadless()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

void MessageBoxes::exec(QMessageBox &box)
{
    // Without a screen the box would wait for ever and the program with it;
    // there it counts as answered at once. (What must not be lost, such as a
    // setting that cannot be used, is printed on stderr as well.)
    if (platformIsHeadless())
        return;
    box.exec();
}
