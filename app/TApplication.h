// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "FormOwner.h"

#include <QApplication>
#include <QMargins>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class MessageBoxes;
class TaskbarEntry;
class TForm;

// The application object: owns the program's windows, knows which one is
// the main window, runs the message loop and ends the program. What the
// windows ask of it is FormOwner's.
class TApplication : public QApplication, public FormOwner {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    // Nothing of the program's own runs here; kept for the usual start-up order.
    void Initialize();

    // Makes a window, hidden, stores it in its reference and keeps it until
    // the program ends. The first window made becomes the main window.
    template <class Form> void CreateForm(Form *&reference)
    {
        auto *form = new Form();
        reference = form;
        adoptForm(form, [&reference] { reference = nullptr; });
    }

    // Shows the main window as the show command asks and runs the message
    // loop until Terminate. Returns the program's exit code.
    int Run(int showCommand);
    // The showing part of Run.
    void ShowMainForm(int showCommand);
    void Terminate() override;
    bool Terminated() const { return m_terminated; }

    // Destroys every window, the last made first.
    void DestroyForms();

    void Minimize() override;
    // Brings the windows that Minimize put out of sight back as they were.
    void Restore();

    QString Title() const { return m_title; }
    // The native handle of the application's own window, which carries the
    // taskbar entry where the window system has one per window (Windows);
    // 0 elsewhere, where the main window carries it.
    WId Handle() const;
    bool isProgramMinimizeCommand(const QByteArray &eventType, const void *message) const override;
    TForm *MainForm() const override { return m_mainForm; }
    const std::vector<TForm *> &Forms() const { return m_forms; }

    // Modal message boxes: the About message and error reports.
    void ShowMessage(const QString &text);
    void ShowError(const QString &text) override;
    // Replaces the message-box runner (tests); returns the previous one.
    std::unique_ptr<MessageBoxes> setMessageBoxes(std::unique_ptr<MessageBoxes> boxes);

    // Window bookkeeping.
    void formShowing(TForm *form) override;
    void formActivated(TForm *form) override;
    TForm *nextFormToActivate(const TForm *hiding) const override;
    void mainFormMinimized() override;
    void mainFormRestored() override;
    bool programMinimized() const;
    QMargins knownFrameMargins() const override { return m_frameMargins; }
    void setKnownFrameMargins(QMargins margins) override { m_frameMargins = margins; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void showMessageBox(int icon, const QString &text);
    void adoptForm(TForm *form, std::function<void()> clearReference);
    void activateLastActiveForm();
    QWidgetList formWidgets() const;

    QString m_title;
    TForm *m_mainForm = nullptr;
    std::vector<TForm *> m_forms; // creation order
    std::vector<std::function<void()>> m_clearReferences;
    std::vector<TForm *> m_activationOrder; // most recently active first
    QPointer<TForm> m_activeBeforeMinimized;
    std::unique_ptr<MessageBoxes> m_messageBoxes;
    std::unique_ptr<TaskbarEntry> m_entry;
    QMargins m_frameMargins;
    bool m_terminated = false;
};

extern TApplication *Application;
