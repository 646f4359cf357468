// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QByteArray;
class QMargins;
class QString;
class TForm;

// What a window of the program asks of the one who keeps the program's
// windows, the application object (TApplication.h): the window base
// (TForm.h) tells it what befalls a window and asks it what concerns the
// whole program. The window base knows the application object through this
// alone, so that the application object, which makes the windows and shows
// them, stands above the window base and not beside it.
class FormOwner {
public:
    // The owner while there is one (the application object, from its making
    // to its end), or null.
    static FormOwner *current() { return s_current; }

    // The main window: closing it ends the program.
    virtual TForm *MainForm() const = 0;
    // Posts the quit request; the message loop ends when it takes it.
    virtual void Terminate() = 0;
    // Minimises the whole program: every shown window goes out of sight and
    // only the taskbar entry remains.
    virtual void Minimize() = 0;
    // Reports an error in the error box.
    virtual void ShowError(const QString &text) = 0;
    // Whether a native message to the main window minimises the program
    // (where the application window carries the entry, its minimise command).
    virtual bool isProgramMinimizeCommand(const QByteArray &eventType, const void *message) const = 0;

    // Window bookkeeping: a window is shown, is activated, hides (which
    // window takes the activation over), the main window is minimised or
    // restored.
    virtual void formShowing(TForm *form) = 0;
    virtual void formActivated(TForm *form) = 0;
    virtual TForm *nextFormToActivate(const TForm *hiding) const = 0;
    virtual void mainFormMinimized() = 0;
    virtual void mainFormRestored() = 0;
    // The window manager's frame around a window, once any window has been
    // shown; used to make a window's outer frame the stored size.
    virtual QMargins knownFrameMargins() const = 0;
    virtual void setKnownFrameMargins(QMargins margins) = 0;

    FormOwner(const FormOwner &) = delete;
    FormOwner &operator=(const FormOwner &) = delete;

protected:
    FormOwner() { s_current = this; }
    ~FormOwner()
    {
        if (s_current == this)
            s_current = nullptr;
    }

private:
    static inline FormOwner *s_current = nullptr;
};
