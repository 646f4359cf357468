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

// The LAN window's ten buttons: what each shows or hides, in any order, and that hiding the window keeps it all.
class TestLanHandlers : public LanWindowTest {
    Q_OBJECT
private slots:
    // Qt Test calls a _data slot first, then runs the test of the same name once for each row it
    // added.
    void handlers_data();
    void handlers();
    void flagCombinations_data();
    void flagCombinations();
    void moreButtonsBringTheSameCard_data();
    void moreButtonsBringTheSameCard();
    void hideAndShowKeepEverything_data();
    void hideAndShowKeepEverything();
};

// Makes one row for each thing a button shows or hides, so a button with two effects is tested
// twice, each time against the full snapshot.
void TestLanHandlers::handlers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target"); // a control, or a window's class
    QTest::addColumn<bool>("after");
    // The buttons' rows of tests/layout/handlers.tsv.
    for (const HandlerRow &row : handlerTable()) {
        if (row.window != QLatin1String("Form2") || row.action == HandlerRow::Close)
            continue;
        // A window is put down by its class, not its instance name, because that is its key in
        // snapshot().
        const bool window = isWindowInstance(row.target);
        QTest::addRow("%s %s %s", qPrintable(row.control), row.action == HandlerRow::Show ? "shows" : "hides",
                      qPrintable(row.target))
            << row.control << (window ? windowRow(row.target).kind : row.target) << (row.action == HandlerRow::Show);
    }
}

// Expects exactly one entry of the snapshot to change, so a button that also touches another
// control, text or window fails.
void TestLanHandlers::handlers()
{
    QFETCH(QString, button);
    QFETCH(QString, target);
    QFETCH(bool, after);
    QVERIFY(showLanWindow());
    // Start from the other state, so that the click has something to do.
    if (QWidget *widget = control(target))
        widget->setVisible(!after);

    QMap<QString, QVariant> expected = snapshot();
    // Only a control can be flipped above; a window has to be in the other state already, or the
    // click would prove nothing. A key missing from the snapshot reads as false here, but the
    // assignment below then adds it and the comparison after the click fails.
    QCOMPARE(expected.value(target).toBool(), !after);
    expected[target] = after;

    click(button);
    QCOMPARE(snapshot(), expected);
    // A second click sets the flag to the value it has: nothing changes.
    if (!target.startsWith(QLatin1String("TForm")))
        click(button);
    QCOMPARE(snapshot(), expected);
}

// By the row names, computer 1 has Button4 (remove), Button6 (add back), Button8 (ban) and Button9
// (lift the ban); computer 2 has Button3, Button5, Zbanuj and Button7. The last row mixes both and
// ends with 1 present but banned, and 2 removed with its ban lifted.
void TestLanHandlers::flagCombinations_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("1: removed") << QStringList{"Button4"};
    QTest::newRow("1: banned") << QStringList{"Button8"};
    QTest::newRow("1: removed, then banned") << QStringList{"Button4", "Button8"};
    QTest::newRow("1: banned, then removed") << QStringList{"Button8", "Button4"};
    QTest::newRow("1: removed, banned, added back") << QStringList{"Button4", "Button8", "Button6"};
    QTest::newRow("1: banned, removed, ban lifted") << QStringList{"Button8", "Button4", "Button9"};
    QTest::newRow("1: ban lifted while not banned") << QStringList{"Button9"};
    QTest::newRow("2: removed") << QStringList{"Button3"};
    QTest::newRow("2: banned") << QStringList{"Zbanuj"};
    QTest::newRow("2: removed, then banned") << QStringList{"Button3", "Zbanuj"};
    QTest::newRow("2: banned, then removed") << QStringList{"Zbanuj", "Button3"};
    QTest::newRow("2: removed, banned, added back") << QStringList{"Button3", "Zbanuj", "Button5"};
    QTest::newRow("2: banned, removed, ban lifted") << QStringList{"Zbanuj", "Button3", "Button7"};
    QTest::newRow("both, interleaved") << QStringList{"Button3", "Button8", "Zbanuj", "Button4", "Button6", "Button7"};
}

// Replays the clicks on a small model of the flags, then compares the model with the window once,
// after the last click.
void TestLanHandlers::flagCombinations()
{
    QFETCH(QStringList, clicks);
    QVERIFY(showLanWindow());
    // The flags start as the layout says and each click sets one of them as
    // tests/layout/handlers.tsv says: no flag touches another.
    QMap<QString, bool> expected;
    for (const ControlRow &row : layout())
        expected.insert(row.name, row.visible);
    for (const QString &button : clicks) {
        click(button);
        // A button can have several rows, and all of them are applied; a later click overwrites
        // what an earlier one set for the same target.
        for (const HandlerRow &row : handlerTable()) {
            if (row.window == QLatin1String("Form2") && row.control == button)
                expected[row.target] = row.action == HandlerRow::Show;
        }
    }
    // Goes through the whole layout, so controls that no click names are checked to have kept
    // their first state.
    for (const ControlRow &row : layout())
        QVERIFY2(!control(row.name)->isHidden() == expected.value(row.name), qPrintable(row.name));
}

void TestLanHandlers::moreButtonsBringTheSameCard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("ban");
    QTest::addColumn<int>("card"); // 4: Form4, 3: Form3
    QTest::newRow("computer 1") << "Button1"
                                << "Button4"
                                << "Button8" << 4;
    QTest::newRow("computer 2") << "Button2"
                                << "Button3"
                                << "Zbanuj" << 3;
}

// Clicks the button twice, first with the card not yet asked for by this test and then with it
// already open, and expects the same window in front both times.
void TestLanHandlers::moreButtonsBringTheSameCard()
{
    QFETCH(QString, button);
    QFETCH(QString, remove);
    QFETCH(QString, ban);
    QFETCH(int, card);
    // The casts give both branches one type, which the conditional operator needs.
    TForm *expected = card == 4 ? static_cast<TForm *>(Form4) : static_cast<TForm *>(Form3);
    // topLevelWidgets() lists hidden windows too, so showing an existing card leaves the count
    // alone, while a newly made one would raise it.
    const QList<QWidget *> windowsBefore = QApplication::topLevelWidgets();
    QVERIFY(showLanWindow());
    // Removed and banned, the computer still has its card.
    click(remove);
    click(ban);
    click(button);
    // Activation comes back from the window system later, so the check is retried instead of made
    // once.
    QTRY_COMPARE(QApplication::activeWindow(), expected);
    QVERIFY(Form2->isVisible());

    // The card is still open here; the LAN window goes in front of it so that the second click has
    // to raise the card again.
    QVERIFY(GameFixture::showAndActivate(Form2));
    click(button);
    QTRY_COMPARE(QApplication::activeWindow(), expected);
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore.size());
    QCOMPARE(Form2->isVisible(), true);
    // A modal card would keep the player from going back to the LAN window.
    QCOMPARE(expected->windowModality(), Qt::NonModal);
}

void TestLanHandlers::hideAndShowKeepEverything_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Gra > Wyjscie") << true;
    QTest::newRow("close box") << false;
}

// Changes something of each kind the snapshot holds (flags, an open window, a tree item, the date)
// and the geometry, hides the window, and expects all of it back after a login.
void TestLanHandlers::hideAndShowKeepEverything()
{
    QFETCH(bool, byMenu);
    QVERIFY(showLanWindow());
    click(QStringLiteral("Button4"));
    click(QStringLiteral("Zbanuj"));
    click(QStringLiteral("Button2"));
    QVERIFY(Form3->isVisible());
    tree()->topLevelItem(1)->setText(0, QStringLiteral("Serwer"));
    picker()->setDate(QDate(2011, 2, 3));
    // Button2 has opened Form3, so the LAN window is made active again before it is moved.
    QVERIFY(GameFixture::showAndActivate(Form2));
    Form2->setGeometry(QRect(300, 150, 400, 300));
    // Read back instead of reusing the numbers asked for, as a window's size limits can change
    // them.
    const QRect geometry = Form2->geometry();
    // Taken while Form2 is shown, so the last comparison also needs the same set of windows to be
    // visible again.
    const QMap<QString, QVariant> before = snapshot();

    // The menu entry is triggered directly, without opening the menu; close() sends the window a
    // close event, as its close box does.
    if (byMenu)
        control<QAction>(QStringLiteral("Wyjscie1"))->trigger();
    else
        Form2->close();
    QVERIFY(!Form2->isVisible());
    // Hiding the LAN window must neither take the other windows with it nor end the program.
    QVERIFY(Form3->isVisible());
    QVERIFY(Zarn->isVisible());
    QVERIFY(!Application->Terminated());

    // "OK" on the login window brings the same window back as it was.
    TForm2 *const same = Form2;
    GameFixture::showAndActivate(Zarn);
    GameFixture::logIn(AdminLogin);
    QTest::mouseClick(Zarn->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
    // Compares the pointers: a new window put in the global Form2 would fail here even if it
    // looked the same.
    QCOMPARE(Form2, same);
    QCOMPARE(Form2->geometry(), geometry);
    QCOMPARE(snapshot(), before);
}

ZARN_TEST_MAIN(TestLanHandlers)
#include "tst_handlers.moc"
