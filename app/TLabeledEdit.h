// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QLineEdit>

class QLabel;

// A single-line edit box with its bound label ("EditLabel") standing above
// it: same left edge, 3 pixels between the label's bottom and the box's top.
// The label moves, shows and hides with the box. The box takes text of any
// length and selects all of it when it gets the focus from the keyboard. Its
// undo reaches back a bounded way (see UndoHistoryLimit).
class TLabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString editLabelText READ editLabelText WRITE setEditLabelText)
public:
    explicit TLabeledEdit(QWidget *parent = nullptr);

    QLabel *EditLabel() const { return m_label; }
    QString editLabelText() const;
    void setEditLabelText(const QString &text);

    void setVisible(bool visible) override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void placeLabel();

    QLabel *m_label;
};
