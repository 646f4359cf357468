// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TaskbarEntry.h"

#include <utility>

// Supplies the defaults for entries without special handling, and drops the minimised state
// together with the hidden windows, so a later restore finds nothing stale.
bool TaskbarEntry::isMinimizeCommand(const QByteArray &, const void *) const
{
    return false;
}

void TaskbarEntry::messageBoxShowing(QWidget *) {}

void TaskbarEntry::reset()
{
    hideEntry();
    m_hiddenWithProgram.clear();
    m_programMinimized = false;
}

QList<QPointer<QWidget>> TaskbarEntry::takeHiddenWithProgram()
{
    return std::exchange(m_hiddenWithProgram, {});
}
