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

// The LAN window as built: its frame, its controls as the layout says, their order and the administrator's name.
class TestLanLayout : public LanWindowTest {
    Q_OBJECT
private slots:
    void window();
    void controls_data();
    void controls();
    void labelsMeasureAsStored();
    void creationOrderIsZOrder();
    void adminNames_data();
    void adminNames();
};

void TestLanLayout::window()
{
    QVERIFY(showLanWindow());
    // (Its caption and outer frame: tst_windowoperations, storedOuterFrames.)
    QCOMPARE(Form2->windowState(), Qt::WindowNoState);
    QCOMPARE(Form2->font(), windowFont());
    QVERIFY(Form2->parentWidget() == nullptr);
    QCOMPARE(Form2->windowModality(), Qt::NonModal);
    QCOMPARE(qobject_cast<QMenuBar *>(Form2->menuWidget()), control<QMenuBar>(QStringLiteral("MainMenu1")));
    QVERIFY(Form2->menuWidget()->isVisible());
    // At its stored size everything fits: no scroll bars.
    auto *area = Form2->findChild<QScrollArea *>();
    QVERIFY(area);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    // The login window stays usable beside it.
    QVERIFY(Zarn->isVisible());
    QVERIFY(Zarn->isEnabled());
}

void TestLanLayout::controls_data()
{
    addControlRows(layout());
}

void TestLanLayout::controls()
{
    QFETCH(int, row);
    QVERIFY(showLanWindow());
    verifyControl(Form2, layout()[row]);
}

void TestLanLayout::labelsMeasureAsStored()
{
    QVERIFY(showLanWindow());
    // The LAN window's share of the 16 px that the labels of the login and
    // LAN windows may be off in all; none more than 3 px either way.
    const int total = labelSizeErrors(Form2, layout(), 3);
    QVERIFY2(total <= windowRow(QStringLiteral("Form2")).labelSizeError, qPrintable(QString::number(total)));
}

void TestLanLayout::creationOrderIsZOrder()
{
    // Later controls lie in front of earlier ones that share their parent.
    QMap<QString, QStringList> expected;
    for (const ControlRow &row : layout())
        expected[row.parent].append(row.name);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QStringList actual;
        for (QObject *child : control(it.key())->children()) {
            if (child->isWidgetType() && it.value().contains(child->objectName()))
                actual.append(child->objectName());
        }
        QCOMPARE(actual, it.value());
    }
}

void TestLanLayout::adminNames_data()
{
    QTest::addColumn<QString>("login");
    QTest::newRow("shipped") << "Riru";
    QTest::newRow("long name grows to the right") << "Administrator_sieci_szkolnej";
    QTest::newRow("markup stays text") << "<b>Riru</b>";
    QTest::newRow("Polish letters") << "Żółć";
}

void TestLanLayout::adminNames()
{
    QFETCH(QString, login);
    restartGame(login);
    QVERIFY(showLanWindow());
    auto *name = control<QLabel>(QStringLiteral("Label1"));
    auto *underPicture = control<QLabel>(QStringLiteral("Label2"));
    QCOMPARE(name->text(), login);
    QCOMPARE(underPicture->text(), QStringLiteral("  ") + login);
    QCOMPARE(name->pos(), QPoint(40, 16));
    QCOMPARE(underPicture->pos(), QPoint(240, 280));
    // The whole text, as text, fits the label's size.
    QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(login));
    QVERIFY(underPicture->width() >= underPicture->fontMetrics().horizontalAdvance(QStringLiteral("  ") + login));
}

ZARN_TEST_MAIN(TestLanLayout)
#include "tst_layout.moc"
