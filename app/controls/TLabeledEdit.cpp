// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TLabeledEdit.h"

#include "UndoHistoryLimit.h"

#include <QtWidgets>

namespace {
constexpr int LabelSpacing = 3;
}

TLabeledEdit::TLabeledEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_label(new QLabel(parent))
{
    m_label->setObjectName(QStringLiteral("EditLabel"));
    m_label->setBuddy(this);
    setMaxLength(TextLimit);
    limitUndoHistory(this);
    // The caret blinks on a timer of the line edit's inner control object.
    for (QObject *child : children()) {
        if (child->inherits("QWidgetLineControl")) {
            m_control = child;
            m_control->installEventFilter(this);
        }
    }
}

QString TLabeledEdit::editLabelText() const
{
    return m_label->text();
}

void TLabeledEdit::setEditLabelText(const QString &text)
{
    m_label->setText(text);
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

bool TLabeledEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Past SteadyCaretLength the blinks are dropped; every edit and every
    // focus shows the caret again, so it stays on.
    if (watched == m_control && event->type() == QEvent::Timer && text().size() > SteadyCaretLength &&
        isCaretBlink(static_cast<QTimerEvent *>(event)))
        return true;
    return QLineEdit::eventFilter(watched, event);
}

bool TLabeledEdit::isCaretBlink(const QTimerEvent *event) const
{
    // The blink timer is the control's timer of half the flash time.
    const auto *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    for (const QAbstractEventDispatcher::TimerInfo &timer : dispatcher->registeredTimers(m_control)) {
        if (timer.timerId == event->timerId())
            return timer.interval == interval;
    }
    return false;
}

void TLabeledEdit::placeLabel()
{
    m_label->move(x(), y() - m_label->height() - LabelSpacing);
}
