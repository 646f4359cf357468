// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QDateEdit>

// A drop-down date picker: a field showing a date (no time) in the system's
// short date format, with a button that opens a month calendar. No check
// box and no free text: the date changes through the calendar or by
// editing its parts from the keyboard (Up/Down or digits in a part; Left,
// Right, the date separator, Ctrl+Left and Ctrl+Right between parts, as in
// Qt's date edit). F4 or Alt+Down opens the calendar from the keyboard.
// Tab leaves the picker like any other control.
// The layout stores the value, time included, as an ISO 8601 text with
// milliseconds ("2008-06-14T14:04:36.639"); only the date part is shown.
class TDateTimePicker : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(QString storedDateTime READ storedDateTime WRITE setStoredDateTime)
public:
    explicit TDateTimePicker(QWidget *parent = nullptr);

    QString storedDateTime() const;
    // A text that is not a valid date and time leaves the value unchanged.
    void setStoredDateTime(const QString &isoText);

    // Opens the month calendar, as a click on the button does.
    void openCalendar();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
