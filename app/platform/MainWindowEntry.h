// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "TaskbarEntry.h"

// The entry of the main window, where each window can have one of its own
// (X11, offscreen; on Windows when the system would not make the
// application window): the secondary windows ask to stay off the taskbar,
// and the main window's minimised state is the program's. Minimising it
// hides the other shown windows; restoring it shows them again.
class MainWindowEntry : public TaskbarEntry {
    Q_OBJECT
public:
    void windowShowing(QWidget *window, bool isMainWindow) override;
    void showMinimizedAtStart(QWidget *mainWindow) override;
    void minimizeProgram(QWidget *mainWindow, const QWidgetList &windows) override;
    void restoreProgram(QWidget *active) override;
    void mainWindowMinimized(QWidget *mainWindow, const QWidgetList &windows) override;
    void mainWindowRestored() override;
};
