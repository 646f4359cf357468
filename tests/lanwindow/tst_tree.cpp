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

// The LAN window's tree: its items, editing, selection, tooltips and lines.
class TestLanTree : public LanWindowTest {
    Q_OBJECT
private slots:
    void treeItems();
    void treeEdit_data();
    void treeEdit();
    void treeClickEditPending_data();
    void treeClickEditPending();
    void treeSelectionOnlyWithFocus();
    void treeTooltip_data();
    void treeTooltip();
    void treeLinesJoinItems();
};

void TestLanTree::treeItems()
{
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    QCOMPARE(view->topLevelItemCount(), 3);
    const QStringList texts = {"-- Kino --", "Komputer 1", "Komputer 2"};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem *item = view->topLevelItem(i);
        QCOMPARE(item->text(0), texts[i]);
        QCOMPARE(item->childCount(), 0);
        QVERIFY(item->icon(0).isNull());
        QVERIFY(item->flags() & Qt::ItemIsEditable);
        QVERIFY(!item->data(0, Qt::CheckStateRole).isValid());
    }
    QCOMPARE(view->columnCount(), 1);
    // As drawn: the items start right under the frame (no header over
    // them), each text 19 pixels in, after the room for the branch lines,
    // one under the other.
    QCOMPARE(view->viewport()->y(), view->frameWidth());
    for (int i = 0; i < 3; ++i) {
        const QRect drawn = view->visualItemRect(view->topLevelItem(i));
        QCOMPARE(drawn.left(), 19);
        QCOMPARE(drawn.top(), i == 0 ? 0 : view->visualItemRect(view->topLevelItem(i - 1)).bottom() + 1);
    }
    QCOMPARE(view->frameShadow(), QFrame::Sunken);
    QCOMPARE(view->viewport()->backgroundRole(), QPalette::Base);
    QCOMPARE(view->font(), windowFont());
    // Nothing is selected, even once the tree has the focus.
    QTRY_COMPARE(focusedControl(), QStringLiteral("TreeView1"));
    QVERIFY(view->selectedItems().isEmpty());
}

void TestLanTree::treeEdit_data()
{
    QTest::addColumn<QString>("startBy");
    QTest::addColumn<QString>("typed"); // replaces the whole text; empty: the text is erased
    QTest::addColumn<QString>("finishBy");
    QTest::addColumn<QString>("result");
    QTest::newRow("F2, accepted by Enter") << "F2"
                                           << "Serwer"
                                           << "Return"
                                           << "Serwer";
    QTest::newRow("F2, accepted by leaving") << "F2"
                                             << "Serwer"
                                             << "leave"
                                             << "Serwer";
    QTest::newRow("F2, empty text accepted") << "F2"
                                             << ""
                                             << "Return"
                                             << "";
    QTest::newRow("F2, cancelled by Esc") << "F2"
                                          << "Serwer"
                                          << "Escape"
                                          << "Komputer 1";
    QTest::newRow("click on the selected item, accepted") << "click"
                                                          << "Komputer 3"
                                                          << "Return"
                                                          << "Komputer 3";
    QTest::newRow("F2, text wider than the tree") << "F2"
                                                  << "Komputer z bardzo dluga nazwa"
                                                  << "Return"
                                                  << "Komputer z bardzo dluga nazwa";
}

void TestLanTree::treeEdit()
{
    QFETCH(QString, startBy);
    QFETCH(QString, typed);
    QFETCH(QString, finishBy);
    QFETCH(QString, result);
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    QTreeWidgetItem *item = view->topLevelItem(1);
    const QPoint itemCentre = view->visualItemRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre);
    QCOMPARE(view->selectedItems(), QList<QTreeWidgetItem *>{item});
    QMap<QString, QVariant> expected = snapshot();
    expected[QStringLiteral("item1")] = result;

    if (startBy == QLatin1String("F2")) {
        QTest::keyClick(view, Qt::Key_F2);
    } else {
        // A second, slow click on the selected item starts the edit.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre);
    }
    // The tree deletes its editor when the edit ends.
    QPointer<QLineEdit> editor;
    QTRY_VERIFY((editor = view->findChild<QLineEdit *>()) && editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("Komputer 1"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (typed.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, typed);

    if (finishBy == QLatin1String("Return"))
        QTest::keyClick(editor, Qt::Key_Return);
    else if (finishBy == QLatin1String("Escape"))
        QTest::keyClick(editor, Qt::Key_Escape);
    else
        picker()->setFocus(Qt::MouseFocusReason);
    // The editor goes once the edit ends.
    QTRY_VERIFY(editor.isNull());
    // Only the tree changed: the label, the buttons and the cards did not.
    QCOMPARE(snapshot(), expected);
    // An item wider than the tree gives it a horizontal scroll bar, and only then.
    const bool wider =
        view->visualItemRect(item).left() + view->fontMetrics().horizontalAdvance(result) > view->viewport()->width();
    QTRY_COMPARE(view->horizontalScrollBar()->isVisible(), wider);
}

// A click on the selected item starts its edit only after the double-click
// time. In that moment F2 edits at once, and leaving the tree drops the
// pending edit: keys typed elsewhere must not go into an editor that opens
// later.
void TestLanTree::treeClickEditPending_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("F2") << "F2";
    QTest::newRow("a click on the date picker") << "click";
    QTest::newRow("Tab") << "Tab";
}

void TestLanTree::treeClickEditPending()
{
    QFETCH(QString, then);
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    const QPoint itemCentre = view->visualItemRect(view->topLevelItem(1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre);
    QTRY_COMPARE(focusedControl(), QStringLiteral("TreeView1"));
    // The pending edit is the tree's timer of the double-click time.
    const auto editPending = [view] {
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(view);
        return std::any_of(timers.begin(), timers.end(), [](const QAbstractEventDispatcher::TimerInfo &timer) {
            return timer.interval == QApplication::doubleClickInterval();
        });
    };
    QVERIFY(!editPending());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre);
    QVERIFY(editPending());

    if (then == QLatin1String("F2")) {
        QTest::keyClick(view, Qt::Key_F2);
        const auto *editor = view->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("Komputer 1"));
    } else {
        if (then == QLatin1String("click"))
            QTest::mouseClick(picker(), Qt::LeftButton);
        else
            QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(focusedControl(), QStringLiteral("DateTimePicker1"));
        QVERIFY(!view->findChild<QLineEdit *>());
    }
    QVERIFY(!editPending());
}

void TestLanTree::treeSelectionOnlyWithFocus()
{
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    QTreeWidgetItem *item = view->topLevelItem(2);
    const QRect itemRect = view->visualItemRect(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, itemRect.center());
    QCOMPARE(view->selectedItems(), QList<QTreeWidgetItem *>{item});
    QTRY_VERIFY(view->hasFocus());
    // The style may shade the selection a little: count what lies near
    // either highlight colour.
    const QColor colours[] = {view->palette().color(QPalette::Active, QPalette::Highlight),
                              view->palette().color(QPalette::Inactive, QPalette::Highlight)};
    int rightmost = -1;
    auto highlighted = [&]() {
        const QImage drawn = view->viewport()->grab().toImage();
        int count = 0;
        rightmost = -1;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                for (const QColor &colour : colours) {
                    if (qAbs(pixel.red() - colour.red()) <= 16 && qAbs(pixel.green() - colour.green()) <= 16 &&
                        qAbs(pixel.blue() - colour.blue()) <= 16) {
                        ++count;
                        rightmost = std::max(rightmost, x);
                        break;
                    }
                }
            }
        }
        return count;
    };
    QTRY_VERIFY(highlighted() > 100);
    // Behind the item's text only, not to the tree's right edge.
    const int textEnd = itemRect.left() + view->fontMetrics().horizontalAdvance(item->text(0)) +
                        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    QVERIFY2(rightmost <= textEnd,
             qPrintable(QStringLiteral("selection to x %1, text to %2").arg(rightmost).arg(textEnd)));

    // Another control has the focus: the item stays selected but is drawn plain.
    picker()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!view->hasFocus());
    QCOMPARE(view->selectedItems(), QList<QTreeWidgetItem *>{item});
    QCOMPARE(highlighted(), 0);

    // The same while the whole window is inactive.
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(highlighted() > 100);
    QVERIFY(GameFixture::showAndActivate(Zarn));
    QCOMPARE(highlighted(), 0);

    // Back with the focus, the selection shows again.
    QVERIFY(GameFixture::showAndActivate(Form2));
    QTRY_VERIFY(view->hasFocus());
    QTRY_VERIFY(highlighted() > 100);
}

void TestLanTree::treeTooltip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooltip");
    QTest::newRow("fits") << "Komputer 2" << false;
    QTest::newRow("cut off by the width") << "Komputer 2 w pracowni numer siedem" << true;
}

void TestLanTree::treeTooltip()
{
    QFETCH(QString, text);
    QFETCH(bool, tooltip);
    QVERIFY(showLanWindow());
    QTRY_VERIFY(!QToolTip::isVisible());
    TTreeView *view = tree();
    QTreeWidgetItem *item = view->topLevelItem(2);
    item->setText(0, text);
    const QPoint at = view->visualItemRect(item).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    if (tooltip) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
    } else {
        QVERIFY(!QToolTip::isVisible());
    }
    // Texts are clipped, never shortened with an ellipsis.
    QCOMPARE(view->textElideMode(), Qt::ElideNone);
    QToolTip::hideText();
}

void TestLanTree::treeLinesJoinItems()
{
    QVERIFY(showLanWindow());
    TTreeView *view = tree();
    const QImage drawn = view->viewport()->grab().toImage();
    const QRgb line = view->palette().color(QPalette::Dark).rgb();
    const QRect first = view->visualItemRect(view->topLevelItem(0));
    const QRect last = view->visualItemRect(view->topLevelItem(2));
    const int x = first.left() - view->indentation() + view->indentation() / 2;
    auto dotsIn = [&](const QRect &area) { return countPixels(drawn, area, line); };

    // A dotted line runs down the root column from the first item's middle
    // to the last item's middle, and nowhere above or below.
    const QRect joining(QPoint(x, first.center().y()), QPoint(x, last.center().y()));
    QVERIFY(dotsIn(joining) >= joining.height() / 2 - 1);
    QCOMPARE(dotsIn(QRect(QPoint(x, 0), QPoint(x, first.center().y() - 1))), 0);
    QCOMPARE(dotsIn(QRect(QPoint(x, last.center().y() + 1), QPoint(x, drawn.height() - 1))), 0);
    // And across to each item.
    for (int i = 0; i < 3; ++i) {
        const int y = view->visualItemRect(view->topLevelItem(i)).center().y();
        QVERIFY(dotsIn(QRect(QPoint(x + 1, y), QPoint(first.left() - 1, y))) >= 3);
    }
}

ZARN_TEST_MAIN(TestLanTree)
#include "tst_tree.moc"
