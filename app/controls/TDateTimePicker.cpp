// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TDateTimePicker.h"

#include <QtWidgets>

TDateTimePicker::TDateTimePicker(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    setTimeSpec(Qt::LocalTime);
}

QString TDateTimePicker::storedDateTime() const
{
    return dateTime().toString(Qt::ISODateWithMs);
}

void TDateTimePicker::setStoredDateTime(const QString &isoText)
{
    // The layouts store the milliseconds always: read by that format first.
    // The ISO reader takes the fraction of a second as a floating-point
    // number, through pow(), which alone brings some 200 KiB of the maths
    // library's pages into memory at start-up.
    QDateTime value = QDateTime::fromString(isoText, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (!value.isValid())
        value = QDateTime::fromString(isoText, Qt::ISODateWithMs);
    if (!value.isValid()) {
        qWarning("TDateTimePicker: \"%s\" is not a date and time; the value stays %s", qUtf8Printable(isoText),
                 qUtf8Printable(storedDateTime()));
        return;
    }
    setDateTime(value);
}

bool TDateTimePicker::event(QEvent *event)
{
    // Tab and Shift+Tab move to the next control, not to the date's next
    // part. The date edit moves between its parts through
    // focusNextPrevChild, for Tab as for the separator, Ctrl+Left and
    // Ctrl+Right: only Tab is taken here, before it gets there, so that
    // every other key moves between the parts as in any date edit.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            QWidget::focusNextPrevChild(forward); // NOLINT(bugprone-parent-virtual-call)
            event->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

void TDateTimePicker::openCalendar()
{
    if (!calendarPopup() || isReadOnly())
        return;
    // The calendar opens from a press on the drop-down button; there is no
    // other way in.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QRect button = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QPointF at = button.isValid() ? QPointF(button.center()) : QPointF(width() - 4, height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
}

void TDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool open = (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
                      (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
    if (open) {
        openCalendar();
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}
