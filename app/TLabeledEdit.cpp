// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TLabeledEdit.h"

#include "UndoHistoryLimit.h"

#include <QtWidgets>

#include <limits>

namespace {
constexpr int LabelSpacing = 3;
}

// The label is the box's sibling, not its child, because it stands outside the box's rectangle; so
// the box has to move and show it itself.
TLabeledEdit::TLabeledEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_label(new QLabel(parent))
{
    m_label->setObjectName(QStringLiteral("EditLabel"));
    m_label->setBuddy(this);
    // No length limit (QLineEdit would cut at 32767 characters).
    setMaxLength(std::numeric_limits<int>::max());
    limitUndoHistory(this);
}

QString TLabeledEdit::editLabelText() const
{
    return m_label->text();
}

void TLabeledEdit::setEditLabelText(const QString &text)
{
    m_label->setText(text);
    // Sized first, because placeLabel works from the label's height.
    m_label->adjustSize();
    placeLabel();
}

void TLabeledEdit::setVisible(bool visible)
{
    QLineEdit::setVisible(visible);
    m_label->setVisible(visible);
}

void TLabeledEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    placeLabel();
}

void TLabeledEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Keyboard focus selects the whole text; a click places the caret.
    switch (event->reason()) {
    // TForm's arrow keys arrive with the two Tab reasons and a plain setFocus() with
    // OtherFocusReason, so these select too.
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectAll();
        break;
    default:
        break;
    }
}

void TLabeledEdit::placeLabel()
{
    // Both positions are in the shared parent's coordinates: for a box at y 40 and a label 16
    // high, 40 - 16 - 3 = 21.
    m_label->move(x(), y() - m_label->height() - LabelSpacing);
}
