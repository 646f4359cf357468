// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QMainWindow>
#include <QPointer>

class QScrollArea;

// The base of every window of the program.
//
// A window is built from its Designer layout (a QMainWindow form whose
// central widget holds the controls at fixed positions). The layout also
// stores, as properties of the form:
//   Left, Top                 the corner of the window's outer frame on the
//                             screen (the frame's size is the form's own);
// and on each control that can take the focus:
//   TabOrder                  its place in its parent's tab order.
// From these the base places the window, builds the Tab chain and handles
// the keyboard rules shared by all windows:
//   - Tab / Shift+Tab follow the tab order; a panel's controls take the
//     panel's place and the panel itself is passed over;
//   - on a focused push button Space and Enter click it;
//   - on a focused button or panel the arrow keys move the focus among the
//     controls that share its parent, in tab order, tab stops or not
//     (Right/Down forward, Left/Up backward, wrapping).
// A window smaller than its controls shows scroll bars; nothing moves. Only
// the scroll bars and the mouse wheel scroll it: a key that the focused
// control does not use goes nowhere.
class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Makes the window visible (where it was, in the state it was; a
    // minimised window in the state it had before it was minimised), brings
    // it to the front and makes it the active window.
    void Show();
    // On the main window ends the program; on any other window hides it.
    void Close();
    // Hides the window, keeping everything it holds; when it was the active
    // window, the next visible window of the program becomes active.
    void Hide();

    // The stored outer frame: Left, Top and the form's size.
    QRect storedFrame() const { return m_storedFrame; }

    void setVisible(bool visible) override;

protected:
    // Called by each window's constructor once its layout is set up.
    void applyLayout();

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTabChain(QWidget *client);
    void prepareFirstShow();
    void sizeLabelsToText();
    void fitOuterFrame();
    void moveToActiveScreen();
    bool moveFocusAmongSiblings(QWidget *from, bool forward);
    void closeOwnPopups();

    QScrollArea *m_scrollArea = nullptr;
    // The control that had the focus when the window was hidden; it has it
    // again when the window is shown.
    QPointer<QWidget> m_focusWhenHidden;
    QRect m_storedFrame;
    QPoint m_frameTopLeft; // where the outer frame goes when it is first fitted
    Qt::WindowStates m_stateBeforeMinimized = Qt::WindowNoState;
    bool m_frameFitted = false;
    bool m_fitQueued = false;
    bool m_prepared = false;
};
