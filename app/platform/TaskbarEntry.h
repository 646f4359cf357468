// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QIcon;

// The program's one taskbar entry, as the running window system gives it:
// the main window's own entry (X11, offscreen: MainWindowEntry.h) or the
// application's own window that carries it (Windows: ApplicationWindow_win.h).
// The application object tells it what its windows do and asks it to
// minimise and restore the program; what the player does to the entry comes
// out as the signals.
class TaskbarEntry : public QObject {
    Q_OBJECT
public:
    // The kind the running window system wants, chosen when the program is
    // built for it.
    static std::unique_ptr<TaskbarEntry> forThisSystem(const QString &title, const QIcon &icon);

    // The native handle of the window that carries the entry, where it is
    // not the main window; 0 where the main window carries it.
    virtual WId handle() const { return 0; }
    // Whether a native message is the command that minimises the program
    // when the main window gets it.
    virtual bool isMinimizeCommand(const QByteArray &eventType, const void *message) const;

    // A window of the program is about to be shown (on every showing).
    virtual void windowShowing(QWidget *window, bool isMainWindow) = 0;
    // A message box is about to be shown.
    virtual void messageBoxShowing(QWidget *box);
    // The start with the program minimised: only the entry shows, and
    // restoring it shows the main window in the normal state.
    virtual void showMinimizedAtStart(QWidget *mainWindow) = 0;

    // Minimises the program: every shown window goes out of sight and only
    // the entry remains.
    virtual void minimizeProgram(QWidget *mainWindow, const QWidgetList &windows) = 0;
    // Restores the entry and shows again the windows that minimising hid,
    // the one that was active (if among them) last.
    virtual void restoreProgram(QWidget *active) = 0;
    bool isProgramMinimized() const { return m_programMinimized; }

    // The window system minimised or restored the main window by itself.
    virtual void mainWindowMinimized(QWidget *mainWindow, const QWidgetList &windows) = 0;
    virtual void mainWindowRestored() = 0;

    // No window of the program is shown any more: the entry goes, and
    // nothing is left hidden with the program.
    void reset();

signals:
    // The player minimised or restored the entry, or closed it.
    void minimizeRequested();
    void restoreRequested();
    void closeRequested();
    // The entry was activated while the program is shown: the activation
    // belongs to a window of the program.
    void activated();
    // The main window was minimised by itself where the entry, not the main
    // window, stands for the minimised program: the main window is to come
    // back to its state, and the program to be minimised.
    void mainWindowMinimizedAlone();

protected:
    void setProgramMinimized(bool minimized) { m_programMinimized = minimized; }
    // The windows hidden with the minimised program, in the order they were
    // hidden; taking them empties the list.
    void hideWithProgram(QWidget *window) { m_hiddenWithProgram.append(window); }
    QList<QPointer<QWidget>> takeHiddenWithProgram();
    // The entry's own part of reset().
    virtual void hideEntry() {}

private:
    QList<QPointer<QWidget>> m_hiddenWithProgram;
    bool m_programMinimized = false;
};
