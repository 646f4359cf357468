// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProcessEnd.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

// On Wayland flushes the open output streams itself before exiting, because _Exit runs no
// destructors or atexit handlers.
void endProcessWhereTeardownHangs(int exitCode)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
