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
    void arrowKeys_data();
    void arrowKeys();
    void treeAndPickerKeepTheirArrows();
    void focusComesBackOnReactivation();
};

void TestLanKeyboard::focusAndTabCycle()
{
    QVERIFY(showLanWindow());
    QTRY_COMPARE(focusedControl(), QStringLiteral("TreeView1"));
    for (int i = 1; i <= TabCycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl(), TabCycle[i % TabCycle.size()]);
    }
    for (int i = TabCycle.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedControl(), TabCycle[i]);
    }
}

void TestLanKeyboard::arrowKeys_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Right on the last wraps") << "Button9" << int(Qt::Key_Right) << "Button1";
    QTest::newRow("Down on the last wraps") << "Button9" << int(Qt::Key_Down) << "Button1";
    QTest::newRow("Left on the first wraps") << "Button1" << int(Qt::Key_Left) << "Button9";
    QTest::newRow("Up on the first wraps") << "Button1" << int(Qt::Key_Up) << "Button9";
    QTest::newRow("Right follows the numbering") << "Button1" << int(Qt::Key_Right) << "Button2";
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
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(focusedControl(), QStringLiteral("TreeView1"));
    QVERIFY(view->currentItem() != nullptr);
    QVERIFY(view->currentItem() != view->topLevelItem(0));

    picker()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picker(), Qt::Key_Down);
    QTest::keyClick(picker(), Qt::Key_Right);
    QCOMPARE(focusedControl(), QStringLiteral("DateTimePicker1"));
    QVERIFY(picker()->date() != StartValue.date());
}

void TestLanKeyboard::focusComesBackOnReactivation()
{
    QVERIFY(showLanWindow());
    control(QStringLiteral("Button5"))->setFocus(Qt::TabFocusReason);
    QVERIFY(GameFixture::showAndActivate(Zarn));
    QVERIFY(GameFixture::showAndActivate(Form2));
    QTRY_COMPARE(focusedControl(), QStringLiteral("Button5"));
}

ZARN_TEST_MAIN(TestLanKeyboard)
#include "tst_keyboard.moc"
