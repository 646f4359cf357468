// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowEntry.h"

#include "WindowHints.h"

void MainWindowEntry::windowShowing(QWidget *window, bool isMainWindow)
{
    // The main window's entry is the program's.
    if (!isMainWindow)
        keepOffTaskbar(window);
}

void MainWindowEntry::showMinimizedAtStart(QWidget *mainWindow)
{
    mainWindow->setWindowState(Qt::WindowMinimized);
    mainWindow->setVisible(true);
}

void MainWindowEntry::minimizeProgram(QWidget *mainWindow, const QWidgetList &)
{
    // The rest follows from the main window's new state.
    if (mainWindow)
        mainWindow->setWindowState(mainWindow->windowState() | Qt::WindowMinimized);
}

void MainWindowEntry::restoreProgram(QWidget *)
{
    // The main window's coming back brings the rest (mainWindowRestored).
}

void MainWindowEntry::mainWindowMinimized(QWidget *mainWindow, const QWidgetList &windows)
{
    if (isProgramMinimized())
        return;
    setProgramMinimized(true);
    for (QWidget *window : windows) {
        if (window != mainWindow && window->isVisible()) {
            hideWithProgram(window);
            window->hide();
        }
    }
}

void MainWindowEntry::mainWindowRestored()
{
    if (!isProgramMinimized())
        return;
    setProgramMinimized(false);
    for (const QPointer<QWidget> &window : takeHiddenWithProgram()) {
        if (window)
            window->show();
    }
}
