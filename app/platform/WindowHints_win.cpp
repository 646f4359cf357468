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

namespace {

// The window's native window where the system's window rectangles are the
// window's numbers: only Qt's Windows platform has the system's windows
// (the tests' offscreen one has none), and only where the system's pixels
// are the layout's (at another scale Qt's own placing keeps the numbers in
// the layout's units).
HWND systemWindow(QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window->windowHandle() ||
        !window->windowHandle()->handle() || window->devicePixelRatio() != 1)
        return nullptr;
    return reinterpret_cast<HWND>(window->winId());
}

} // namespace

QRect systemClientRect(QWidget *window, const QRect &rect)
{
    // The frame is what the window rectangle holds around the client area
    // (its borders whole, where Qt's frame margins leave out the borders
    // that Windows 10 draws invisible).
    const HWND hwnd = systemWindow(window);
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (!hwnd || !GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin))
        return {};
    const QMargins frame(origin.x - outer.left, origin.y - outer.top, outer.right - (origin.x + client.right),
                         outer.bottom - (origin.y + client.bottom));
    return rect.marginsRemoved(frame);
}
