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
    void datePickerParts_data();
    void datePickerParts();
};

namespace {

using Keys = QList<QKeyCombination>;

// Keys as the window system delivers them to the window that has the
// keyboard (a printable key with its text, as a keyboard gives it).
void press(QWidget *window, const Keys &keys)
{
    for (const QKeyCombination &key : keys)
        QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());
}

} // namespace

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

void TestLanDatePicker::datePickerParts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<bool>("leaves"); // the focus goes on to the next control

    const QString polish = QStringLiteral("dd.MM.yyyy");
    const QString wine = QStringLiteral("M/d/yyyy");
    const auto digits = [](const char *text) {
        Keys keys;
        for (const char *c = text; *c; ++c)
            keys << QKeyCombination(Qt::Key(*c));
        return keys;
    };
    const auto seq = [](std::initializer_list<Keys> parts) {
        Keys keys;
        for (const Keys &part : parts)
            keys << part;
        return keys;
    };
    const Keys ctrlRight{QKeyCombination(Qt::ControlModifier, Qt::Key_Right)};
    const Keys ctrlLeft{QKeyCombination(Qt::ControlModifier, Qt::Key_Left)};
    const Keys tab{QKeyCombination(Qt::Key_Tab)};
    const Keys backtab{QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)};

    // The separator ends the part and the next digits go to the next one.
    QTest::newRow("dd.MM.yyyy 2.11") << polish << digits("2.11") << QDate(2008, 11, 2) << false;
    QTest::newRow("dd.MM.yyyy 2.11.2010") << polish << digits("2.11.2010") << QDate(2010, 11, 2) << false;
    QTest::newRow("dd.MM.yyyy keypad separator")
        << polish << seq({digits("2"), {QKeyCombination(Qt::KeypadModifier, Qt::Key_Period)}, digits("7")})
        << QDate(2008, 7, 2) << false;
    QTest::newRow("M/d/yyyy 1/25") << wine << digits("1/25") << QDate(2008, 1, 25) << false;
    QTest::newRow("M/d/yyyy 1/25/2009") << wine << digits("1/25/2009") << QDate(2009, 1, 25) << false;
    // Ctrl+arrows move a part at a time; from the last part on, the date
    // edit gives the focus to the next control, as Qt's does.
    QTest::newRow("Ctrl+Right 3") << polish << seq({ctrlRight, digits("3")}) << QDate(2008, 3, 14) << false;
    QTest::newRow("Ctrl+Right Ctrl+Right Ctrl+Left 9")
        << polish << seq({ctrlRight, ctrlRight, ctrlLeft, digits("9")}) << QDate(2008, 9, 14) << false;
    QTest::newRow("Ctrl+Right past the last part")
        << polish << seq({ctrlRight, ctrlRight, ctrlRight}) << QDate(2008, 6, 14) << true;
    // Tab and Shift+Tab leave the picker from any part; the date edit
    // would take them to its next part.
    QTest::newRow("Tab from the first part") << polish << tab << QDate(2008, 6, 14) << true;
    QTest::newRow("Tab from the middle part") << polish << seq({ctrlRight, tab}) << QDate(2008, 6, 14) << true;
    QTest::newRow("Shift+Tab from the middle part")
        << polish << seq({ctrlRight, backtab}) << QDate(2008, 6, 14) << true;
    QTest::newRow("M/d/yyyy 1/ Tab") << wine << seq({digits("1/"), tab}) << QDate(2008, 1, 14) << true;
}

// Each key that moves between the date's parts does in the picker what it
// does in a plain date edit given the same keys; Tab alone differs, as it
// leaves the picker.
void TestLanDatePicker::datePickerParts()
{
    QFETCH(QString, format);
    QFETCH(Keys, keys);
    QFETCH(QDate, expected);
    QFETCH(bool, leaves);
    const bool tab = std::any_of(keys.begin(), keys.end(), [](QKeyCombination key) {
        return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    });

    QVERIFY(showLanWindow());
    TDateTimePicker *date = picker();
    date->setDisplayFormat(format);
    date->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(date->hasFocus());
    press(Form2, keys);
    QCOMPARE(date->date(), expected);
    QCOMPARE(focusedControl() != QStringLiteral("DateTimePicker1"), leaves);
    if (tab)
        return;

    QWidget plainWindow;
    auto *plain = new QDateEdit(StartValue.date(), &plainWindow);
    plain->setDisplayFormat(format);
    auto *next = new QPushButton(QStringLiteral("Dalej"), &plainWindow);
    auto *layout = new QVBoxLayout(&plainWindow);
    layout->addWidget(plain);
    layout->addWidget(next);
    plainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&plainWindow));
    plain->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(plain->hasFocus());
    press(&plainWindow, keys);
    QCOMPARE(plain->date(), expected);
    QCOMPARE(!plain->hasFocus(), leaves);
}

ZARN_TEST_MAIN(TestLanDatePicker)
#include "tst_datepicker.moc"
