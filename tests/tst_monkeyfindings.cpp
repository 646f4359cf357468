// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameFixture.h"
#include "TApplication.h"
#include "TForm.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QtTest>
#include <QtWidgets>

// Action sequences the seeded monkey once found failing, kept as plain
// tests. Events go to the windows the way the window system sends them.
class TestMonkeyFindings : public GameTest {
    Q_OBJECT
private slots:
    void menuOfHiddenWindowCloses_data();
    void menuOfHiddenWindowCloses();
};

// The LAN window's menu is open when the window goes out of sight: with
// the whole program minimised, or closed by its close box. The menu goes
// with it. (It used to stay open and take keys: "W" then closed a window
// that was hidden with the program, and restoring the program showed it
// again although the player had chosen "Wyjscie".)
void TestMonkeyFindings::menuOfHiddenWindowCloses_data()
{
    QTest::addColumn<bool>("minimizeProgram");
    QTest::newRow("program minimised") << true;
    QTest::newRow("LAN window closed by its close box") << false;
}

void TestMonkeyFindings::menuOfHiddenWindowCloses()
{
    QFETCH(bool, minimizeProgram);
    GameFixture::logIn(QStringLiteral("Riru"));
    QTest::mouseClick(Zarn->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    auto *menu = Form2->findChild<QMenu *>(QStringLiteral("Gra1"));
    QTest::keyClick(Form2->windowHandle(), Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());

    if (minimizeProgram)
        Zarn->setWindowState(Qt::WindowMinimized);
    else
        Form2->close();
    QTRY_VERIFY(!Form2->isVisible());
    QVERIFY(!menu->isVisible());
    QVERIFY(!QApplication::activePopupWidget());

    if (minimizeProgram) {
        // Restoring brings the LAN window back as it was, menu closed.
        Zarn->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(Form2->isVisible());
        QVERIFY(!menu->isVisible());
    }
}

ZARN_TEST_MAIN(TestMonkeyFindings)
#include "tst_monkeyfindings.moc"
