// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "LoginFieldLimit.h"

#include <QLineEdit>

class QLabel;

// A single-line edit box with its bound label ("EditLabel") standing above
// it: same left edge, 3 pixels between the label's bottom and the box's top.
// The label moves, shows and hides with the box. The box selects all of its
// text when it gets the focus from the keyboard. Its undo reaches back a
// bounded way (see UndoHistoryLimit).
//
// Qt lays the whole line out again on every change, measures the whole line
// again on every repaint, and cuts a text that does not fit in time growing
// with the square of what fits, so the box holds at most TextLimit
// characters (the most at which every key and paste was measured to take at
// most 50 ms, bench/editboxes.cpp, and a key at most a frame from the key to
// the repaint seen from outside, docs/performance.md); further typing,
// pasting and dropping go in only as far as they fit, as in a native edit
// box at its limit. Past SteadyCaretLength characters the caret stops
// blinking: each blink would repaint, and so measure, the whole line.
class TLabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString editLabelText READ editLabelText WRITE setEditLabelText)
public:
    static constexpr int TextLimit = LoginFieldTextLimit;
    static constexpr int SteadyCaretLength = 1024;

    explicit TLabeledEdit(QWidget *parent = nullptr);

    QLabel *EditLabel() const { return m_label; }
    QString editLabelText() const;
    void setEditLabelText(const QString &text);

    void setVisible(bool visible) override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeLabel();
    bool isCaretBlink(const QTimerEvent *event) const;

    QLabel *m_label;
    QObject *m_control = nullptr;
};
