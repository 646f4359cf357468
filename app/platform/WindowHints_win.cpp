// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowHints.h"

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <windows.h>

void keepOffTaskbar(QWidget *) {}

void showEmptyCaption(QWidget *window)
{
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}

bool setSystemWindowRect(QWidget *window, const QRect &rect)
{
    // Only Qt's Windows platform has the system's windows (the tests'
    // offscreen one has none); and only where the system's pixels are the
    // layout's: at another scale Qt's own placing keeps the numbers in the
    // layout's units.
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window->windowHandle() ||
        !window->windowHandle()->handle() || window->devicePixelRatio() != 1)
        return false;
    return SetWindowPos(reinterpret_cast<HWND>(window->winId()), nullptr, rect.x(), rect.y(), rect.width(),
                        rect.height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
