// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "TaskbarEntry.h"

#include <QWindow>

#include <windows.h>

// The application's own window, where the window system gives a program its
// taskbar entries by window (Windows): never seen itself (no size), it
// carries the program's one entry, with the application title and icon.
// Every window of the program is owned by it, so none has an entry of its
// own, and they all go out of sight when it is minimised and come back as
// they were when it is restored. Its system menu offers Restore, Minimize and
// Close only.
class ApplicationWindow : public TaskbarEntry {
    Q_OBJECT
public:
    // Null when the window system would not make the native window.
    static std::unique_ptr<ApplicationWindow> make(const QString &title, const QIcon &icon);
    ApplicationWindow(const QString &title, const QIcon &icon);
    ~ApplicationWindow() override;

    WId handle() const override;
    bool isMinimizeCommand(const QByteArray &eventType, const void *message) const override;
    void windowShowing(QWidget *window, bool isMainWindow) override;
    void messageBoxShowing(QWidget *box) override;
    void showMinimizedAtStart(QWidget *mainWindow) override;
    void minimizeProgram(QWidget *mainWindow, const QWidgetList &windows) override;
    void restoreProgram(QWidget *active) override;
    void mainWindowMinimized(QWidget *mainWindow, const QWidgetList &windows) override;
    void mainWindowRestored() override;

protected:
    void hideEntry() override;

private:
    class Native;
    friend class Native;

    HWND hwnd() const;
    bool isEntryMinimized() const;
    void own(QWidget *window);
    void showEntry(bool minimized);
    void makeUnseen();
    void trimSystemMenu();
    void onStateChanged();
    bool onNativeEvent(const QByteArray &eventType, void *message, qintptr *result);

    std::unique_ptr<Native> m_window;
    QString m_title;
    bool m_minimizing = false;
};
