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

// The LAN window by the keyboard: the focus, the Tab cycle, the arrow keys.
class TestLanKeyboard : public LanWindowTest {
    Q_OBJECT
private slots:
    void focusAndTabCycle();
    // Qt Test runs a slot ending in _data first and then its namesake once for each row, so the
    // two names must stay paired.
    void arrowKeys_data();
    void arrowKeys();
    void treeAndPickerKeepTheirArrows();
    void focusComesBackOnReactivation_data();
    void focusComesBackOnReactivation();
};

// Walks TabCycle forwards with Tab and then backwards with Shift+Tab, checking the focused control
// after each key.
void TestLanKeyboard::focusAndTabCycle()
{
    QVERIFY(showLanWindow());
    // Focus arrives through the event loop once the window is active, so this waits for it before
    // the first key is sent.
    QTRY_COMPARE(focusedControl(), QStringLiteral("TreeView1"));
    // Starts at 1 because entry 0 already has the focus. The modulo makes the last step the wrap:
    // with n entries, i = n expects entry 0 again.
    for (int i = 1; i <= TabCycle.size(); ++i) {
        // The focused widget is looked up afresh for each key, since the previous one moved the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl(), TabCycle[i % TabCycle.size()]);
    }
    // The forward loop ended on entry 0, so the first Shift+Tab must wrap back to the last entry,
    // and the last one lands on entry 0 again.
    for (int i = TabCycle.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedControl(), TabCycle[i]);
    }
}

void TestLanKeyboard::arrowKeys_data()
{
    QTest::addColumn<QString>("from");
    // The key travels as an int column; arrowKeys() casts it back to Qt::Key.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Right on the last wraps") << "Button9" << int(Qt::Key_Right) << "Button1";
    QTest::newRow("Down on the last wraps") << "Button9" << int(Qt::Key_Down) << "Button1";
    QTest::newRow("Left on the first wraps") << "Button1" << int(Qt::Key_Left) << "Button9";
    QTest::newRow("Up on the first wraps") << "Button1" << int(Qt::Key_Up) << "Button9";
    QTest::newRow("Right follows the numbering") << "Button1" << int(Qt::Key_Right) << "Button2";
    // The control after Button6 is Zbanuj, not Button7, so the order can't be read off the object
    // names alone.
    QTest::newRow("Down follows the numbering") << "Button6" << int(Qt::Key_Down) << "Zbanuj";
    QTest::newRow("Up goes back") << "Zbanuj" << int(Qt::Key_Up) << "Button6";
    QTest::newRow("Left goes back") << "Button4" << int(Qt::Key_Left) << "Button3";
}

void TestLanKeyboard::arrowKeys()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QVERIFY(showLanWindow());
    control(from)->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusedControl(), from);
    // Taken after the focus is set and compared after the key, so the row fails if the arrow does
    // more than move the focus, such as pressing a button.
    const QMap<QString, QVariant> before = snapshot();
    QTest::keyClick(control(from), Qt::Key(key));
    QCOMPARE(focusedControl(), to);
    QCOMPARE(snapshot(), before);
}

void TestLanKeyboard::treeAndPickerKeepTheirArrows()
{
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    QTRY_COMPARE(focusedControl(), QStringLiteral("TreeView1"));
    // Two presses, so that the current item is past item 0 whether the first press only makes item
    // 0 current or already moves off it.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(focusedControl(), QStringLiteral("TreeView1"));
    QVERIFY(view->currentItem() != nullptr);
    QVERIFY(view->currentItem() != view->topLevelItem(0));

    picker()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picker(), Qt::Key_Down);
    QTest::keyClick(picker(), Qt::Key_Right);
    // The focus is still on the picker and its date has left StartValue: the picker used the
    // arrows itself instead of passing the focus on.
    QCOMPARE(focusedControl(), QStringLiteral("DateTimePicker1"));
    QVERIFY(picker()->date() != StartValue.date());
}

void TestLanKeyboard::focusComesBackOnReactivation_data()
{
    QTest::addColumn<QString>("control");
    // Selects the branch in the test. Any text other than "other window", "menu keys" or "menu
    // mouse" takes the close box branch.
    QTest::addColumn<QString>("leftBy");
    // Another window activated and this one activated again.
    QTest::newRow("Button5, other window") << "Button5"
                                           << "other window";
    // Hidden and shown again by the login window's "OK": the menu that
    // closed the window had taken the focus for its keys.
    QTest::newRow("Button1, Wyjscie by keys") << "Button1"
                                              << "menu keys";
    QTest::newRow("date picker, Wyjscie by keys") << "DateTimePicker1"
                                                  << "menu keys";
    QTest::newRow("Button6, Wyjscie by keys") << "Button6"
                                              << "menu keys";
    QTest::newRow("Button7, Wyjscie by keys") << "Button7"
                                              << "menu keys";
    QTest::newRow("Button1, Wyjscie by mouse") << "Button1"
                                               << "menu mouse";
    QTest::newRow("Button9, Wyjscie by mouse") << "Button9"
                                               << "menu mouse";
    QTest::newRow("Button1, close box") << "Button1"
                                        << "close box";
    QTest::newRow("tree, close box") << "TreeView1"
                                     << "close box";
}

// Gives one control the focus, takes the window away in the way the row names, brings it back and
// expects the same control to be focused.
void TestLanKeyboard::focusComesBackOnReactivation()
{
    QFETCH(QString, control);
    QFETCH(QString, leftBy);
    // Logging in comes first because it makes the login window's "OK" visible, and that button is
    // what shows the LAN window again further down.
    GameFixture::logIn(QStringLiteral("Riru"));
    auto *loginOk = Zarn->findChild<QPushButton *>(QStringLiteral("OK"));
    QVERIFY(loginOk && loginOk->isVisible());
    QVERIFY(showLanWindow());
    // Qualified because the fetched QString named control hides the member function of that name.
    LanWindowTest::control(control)->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusedControl(), control);

    auto *bar = LanWindowTest::control<QMenuBar>(QStringLiteral("MainMenu1"));
    auto *menu = LanWindowTest::control<QMenu>(QStringLiteral("Gra1"));
    auto *exit = LanWindowTest::control<QAction>(QStringLiteral("Wyjscie1"));
    QVERIFY(bar && menu && exit);
    // Here the LAN window only loses activation and stays open; the other branch hides it and has
    // to go through "OK".
    if (leftBy == QLatin1String("other window")) {
        QVERIFY(GameFixture::showAndActivate(Zarn));
        QVERIFY(GameFixture::showAndActivate(Form2));
    } else {
        if (leftBy == QLatin1String("menu keys")) {
            QTest::keyClick(Form2, Qt::Key_G, Qt::AltModifier);
            // The popup must be open before its access key is sent to it.
            QTRY_COMPARE(QApplication::activePopupWidget(), menu);
            QTest::keyClick(menu, Qt::Key_W);
        } else if (leftBy == QLatin1String("menu mouse")) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
            QTRY_COMPARE(QApplication::activePopupWidget(), menu);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
        } else {
            Form2->windowHandle()->close(); // as the close box does
        }
        // Both the hiding and the login window's activation must have happened before the
        // activations below are imitated.
        QTRY_VERIFY(!Form2->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Zarn);
        // On X11 the window system may still report the window as activated
        // after it was hidden (its activation queued while the menu closed),
        // and then the login window again; Qt then moves a hidden window's
        // focus on to the next control, since the one it had is not visible.
        // (What Qt does with the window system's activation.)
        QApplication::setActiveWindow(Form2);
        QApplication::setActiveWindow(Zarn);
        QTRY_COMPARE(QApplication::activeWindow(), Zarn);
        QTest::mouseClick(loginOk, Qt::LeftButton);
        // Only an active window has a focus widget to compare, so the check waits for activation
        // first.
        QVERIFY(QTest::qWaitForWindowActive(Form2));
    }
    QTRY_COMPARE(focusedControl(), control);
    // It stays there (nothing moves it on once the window is back).
    QCoreApplication::processEvents();
    QCOMPARE(focusedControl(), control);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
ZARN_TEST_MAIN(TestLanKeyboard)
#include "tst_keyboard.moc"
