// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowEntry.h"

std::unique_ptr<TaskbarEntry> TaskbarEntry::forThisSystem(const QString &, const QIcon &)
{
    // Every window system built for here gives each window an entry.
    return std::make_unique<MainWindowEntry>();
}
