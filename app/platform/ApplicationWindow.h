// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QList>
#include <QPointer>
#include <QWindow>

// The application's own window, where the window system gives a program its
// taskbar entries by window (Windows): never seen itself (no size), it
// carries the program's one entry, with the application title and icon.
// Every window of the program is owned by it, so none has an entry of its
// own, and they all go out of sight when it is minimised and come back as
// they were when it is restored. Its system menu offers Restore, Minimize and
// Close only.
//
// What the player does to the entry comes out as the signals; the
// application object decides what they mean.
class ApplicationWindow : public QWindow {
    Q_OBJECT
public:
    // Whether the running window system wants one (Qt's Windows platform).
    static bool isWanted();

    // Makes the native window at once; handle() is null when the window
    // system would not make it.
    ApplicationWindow(const QString &title, const QIcon &icon);

    // Makes a window of the program owned by this one: call before the
    // window is shown, on every showing.
    void own(QWindow *window);

    // Shows the entry, normal or minimised, without activating anything.
    void showEntry(bool minimized);
    // Hides the entry (no window of the program is shown).
    void hideEntry();
    // Hides every window it owns and minimises the entry.
    void minimizeProgram();
    // Restores the entry and shows again the windows that minimising hid,
    // the active one (if among them) last.
    void restoreProgram(QWindow *active);
    bool isEntryMinimized() const;

signals:
    // The player minimised or restored the entry, or closed it (its system
    // menu, Alt+F4 while it is active).
    void minimizeRequested();
    void restoreRequested();
    void closeRequested();
    // The entry was restored, or was activated while the program is shown:
    // the activation belongs to a window of the program.
    void activated();

protected:
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void makeUnseen();
    void trimSystemMenu();
    void onStateChanged();

    QString m_title;
    QList<QPointer<QWindow>> m_hidden; // hidden with the minimised program
    bool m_minimizing = false;
};

// Whether a native message is the command to minimise a window (its
// minimise button, the Minimize command of its system menu).
bool isMinimizeCommand(const QByteArray &eventType, const void *message);
