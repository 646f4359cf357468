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

QRect systemClientRect(QWidget *window, const QRect &rect)
{
    // Only Qt's Windows platform has the system's windows (the tests'
    // offscreen one has none), and only where the system's pixels are the
    // layout's are its window rectangles the window's numbers (at another
    // scale Qt's own placing keeps the numbers in the layout's units).
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window->windowHandle() ||
        !window->windowHandle()->handle() || window->devicePixelRatio() != 1)
        return {};
    // The frame is what the window rectangle holds around the client area
    // (its borders whole, where Qt's frame margins leave out the borders
    // that Windows 10 draws invisible).
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin))
        return {};
    const QMargins frame(origin.x - outer.left, origin.y - outer.top, outer.right - (origin.x + client.right),
                         outer.bottom - (origin.y + client.bottom));
    return rect.marginsRemoved(frame);
}
