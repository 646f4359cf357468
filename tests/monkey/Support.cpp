// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Monkey.h"

#include "AdminSetting.h"
#include "ConsoleMemo.h"
#include "ControlTable.h"
#include "GameFixture.h"
#include "MessageBoxes.h"
#include "TApplication.h"
#include "TForm.h"
#include "TLabeledEdit.h"
#include "TextShapes.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include <QtTest>
#include <QtWidgets>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace monkey {

// Reads the run's settings from environment variables and takes a snapshot of the process's memory
// in KiB. A figure whose source is absent keeps the value a new Memory starts with.
quint64 environmentNumber(const char *name, quint64 fallback)
{
    // Text that is not a whole unsigned number, an unset variable included, gives the fallback,
    // while an explicit 0 is kept.
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

Memory memoryNow()
{
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    // Without this file the heap figures further down are skipped too.
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return memory;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Both prefixes are six characters long, so a line "VmRSS:   5120 kB" is cut to "5120 kB"
        // and yields 5120.
        const auto number = [&line] { return line.mid(6).trimmed().split(' ').value(0).toLongLong(); };
        if (line.startsWith("VmRSS:"))
            memory.rssKiB = number();
        else if (line.startsWith("VmHWM:"))
            memory.peakKiB = number();
    }
#if defined(__GLIBC__)
    // Every arena, the blocks mapped on their own included.
    const struct mallinfo2 heap = mallinfo2();
    memory.heapInUseKiB = qint64((heap.uordblks + heap.hblkhd) / 1024);
    memory.heapFreeKiB = qint64(heap.fordblks / 1024);
#endif
    return memory;
}

} // namespace monkey
