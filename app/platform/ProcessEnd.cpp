// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProcessEnd.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define ZARN_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARN_LEAK_CHECK 1
#endif
#endif
#ifdef ZARN_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

void endProcessWhereTeardownHangs(int exitCode)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
#ifdef ZARN_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}
