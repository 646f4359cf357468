// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationWindow_win.h"
#include "MainWindowEntry.h"

#include <QGuiApplication>

std::unique_ptr<TaskbarEntry> TaskbarEntry::forThisSystem(const QString &title, const QIcon &icon)
{
    // Qt's Windows platform: the application window carries the entry.
    // Other platforms (the tests' offscreen one), and a window system that
    // would not make the application window, leave it to the main window.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        if (std::unique_ptr<TaskbarEntry> window = ApplicationWindow::make(title, icon))
            return window;
    }
    return std::make_unique<MainWindowEntry>();
}
