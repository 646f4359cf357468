// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanWindowTest.h"

#include "ControlTable.h"
#include "GameFixture.h"
#include "LayoutFonts.h"

#include "AdminSetting.h"
#include "Pictures.h"
#include "TApplication.h"
#include "TDateTimePicker.h"
#include "TImage.h"
#include "TTreeView.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

#include <algorithm>
#include <functional>

using namespace lanwindow;

// The LAN window's date picker, by mouse and keyboard.
class TestLanDatePicker : public LanWindowTest {
    Q_OBJECT
private slots:
    void datePicker();
    void datePickerKeyboard();
};

void TestLanDatePicker::datePicker()
{
    QVERIFY(showLanWindow());
    TDateTimePicker *date = picker();
    QCOMPARE(date->dateTime(), StartValue);
    // What it shows: the date alone, in the system's short format.
    QCOMPARE(date->text(), QLocale::system().toString(QDate(2008, 6, 14), QLocale::ShortFormat));
    QVERIFY(date->calendarPopup());
    QCOMPARE(date->displayedSections() & QDateTimeEdit::TimeSections_Mask, QDateTimeEdit::NoSection);

    // A stored value that is no date leaves the value as it was.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a date")));
    date->setStoredDateTime(QStringLiteral("14 czerwca"));
    QCOMPARE(date->dateTime(), StartValue);
}

void TestLanDatePicker::datePickerKeyboard()
{
    QVERIFY(showLanWindow());
    TDateTimePicker *date = picker();
    date->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(date->hasFocus());

    // Free text goes nowhere.
    const QString before = date->text();
    QTest::keyClicks(date, QStringLiteral("abc"));
    QCOMPARE(date->text(), before);
    QCOMPARE(date->dateTime(), StartValue);

    // The parts are edited from the keyboard.
    QTest::keyClick(date, Qt::Key_Up);
    QVERIFY(date->date() != StartValue.date());
    QCOMPARE(focusedControl(), QStringLiteral("DateTimePicker1"));

    // F4 or Alt+Down opens the calendar; Enter takes its date and closes it.
    for (const QKeyCombination &key : {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
        const QDate shown = date->date();
        QTest::keyClick(date, key.key(), key.keyboardModifiers());
        QCalendarWidget *calendar = date->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), shown);
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(date->date(), shown.addDays(1));
    }
    const QDate picked = date->date();
    QCOMPARE(date->time(), StartValue.time());

    // Hiding and showing the window keep the picked date.
    Form2->Close();
    QVERIFY(!Form2->isVisible());
    QVERIFY(showLanWindow());
    QCOMPARE(date->date(), picked);
}

ZARN_TEST_MAIN(TestLanDatePicker)
#include "tst_datepicker.moc"
