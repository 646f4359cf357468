// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanWindowTest.h"

#include "ControlTable.h"
#include "GameFixture.h"
#include "LayoutFonts.h"
#include "LetterContacts.h"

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

// The LAN window's menu: its entries as the layout promises them, each
// chosen by keyboard and by mouse, and the About box.
class TestLanMenu : public LanWindowTest {
    Q_OBJECT
private slots:
    void menus();
    void entries_data();
    void entries();
    void aboutBox_data();
    void aboutBox();
};

namespace {

const QString Window = QStringLiteral("Form2");
const QString Bar = QStringLiteral("MainMenu1");

// The object name of what a menu entry stands for: its menu (on the menu
// bar), or the entry itself.
QString entryName(const QAction *action)
{
    return action->menu() ? action->menu()->objectName() : action->objectName();
}

const MenuRow &rowOf(const QString &entry)
{
    for (const MenuRow &row : menuTable()) {
        if (row.window == Window && row.entry == entry)
            return row;
    }
    qFatal("no menu %s in menus.tsv", qPrintable(entry));
}

} // namespace

void TestLanMenu::menus()
{
    QVERIFY(control<QMenuBar>(Bar));
    QStringList menus = {Bar};
    for (const MenuRow &row : menuEntries(Window, Bar))
        menus.append(row.entry);
    for (const QString &name : menus) {
        const QWidget *menu = control(name);
        QVERIFY2(menu, qPrintable(name));
        QStringList found;
        for (const QAction *action : menu->actions())
            found.append(entryName(action) + u' ' + action->text());
        QStringList expected;
        for (const MenuRow &row : menuEntries(Window, name))
            expected.append(row.entry + u' ' + row.markedText());
        QCOMPARE(found, expected);
    }
}

// Each entry of a menu does what it says, reached by its access keys or by
// the mouse, and is drawn afterwards as a plain entry of its text: no key
// shortcut, icon or check mark beside it, not greyed out.
void TestLanMenu::entries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("byMouse");
    for (const MenuRow &menu : menuEntries(Window, Bar)) {
        for (const MenuRow &row : menuEntries(Window, menu.entry)) {
            for (const bool byMouse : {false, true}) {
                const QString tag =
                    QStringLiteral("%1 > %2 by %3")
                        .arg(menu.text, row.text, byMouse ? QStringLiteral("mouse") : QStringLiteral("keys"));
                QTest::newRow(qPrintable(tag)) << row.entry << byMouse;
            }
        }
    }
}

void TestLanMenu::entries()
{
    QFETCH(QString, entry);
    QFETCH(bool, byMouse);
    const MenuRow &row = rowOf(entry);
    const MenuRow &menuRow = rowOf(row.menu);
    auto *bar = control<QMenuBar>(Bar);
    auto *menu = control<QMenu>(row.menu);
    auto *action = control<QAction>(entry);
    QVERIFY(bar && menu && action);
    QVERIFY(showLanWindow());
    click(QStringLiteral("Button1")); // a shown card stays shown
    QVERIFY(GameFixture::showAndActivate(Form2));
    TForm2 *const lanWindow = Form2;

    if (byMouse) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    } else {
        QTest::keyClick(Form2, menuRow.key.toLatin1(), Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QTest::keyClick(menu, row.key.toLatin1());
    }
    QTRY_VERIFY(!menu->isVisible());

    // What it does: close a window (handlers.tsv), or show the About box once.
    const auto handler = std::find_if(handlerTable().cbegin(), handlerTable().cend(),
                                      [&](const HandlerRow &h) { return h.window == Window && h.control == entry; });
    if (handler != handlerTable().cend()) {
        QCOMPARE(handler->action, HandlerRow::Close);
        QTRY_VERIFY(!GameFixture::windowByName(handler->target)->isVisible());
        QVERIFY(m_game->boxes().shown.empty());
    } else {
        QCOMPARE(m_game->boxes().shown.size(), std::size_t(1));
        QCOMPARE(m_game->boxes().shown.front().text, AboutText);
    }
    // The program goes on, with the same windows.
    QCOMPARE(Form2, lanWindow);
    QVERIFY(Form4->isVisible());
    QVERIFY(Zarn->isVisible());
    QVERIFY(!Application->Terminated());

    // Drawn as Qt draws a plain entry of that text, in the menu's font.
    QMenu plain;
    plain.setFont(menu->font());
    plain.setPalette(menu->palette());
    for (const MenuRow &other : menuEntries(Window, row.menu))
        plain.addAction(other.markedText());
    plain.resize(plain.sizeHint());
    QCOMPARE(menu->grab().toImage(), plain.grab().toImage());
}

void TestLanMenu::aboutBox_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("Enter") << "Return";
    QTest::newRow("keypad Enter") << "Enter";
    QTest::newRow("Esc") << "Escape";
    QTest::newRow("OK") << "OK";
    QTest::newRow("close box") << "close";
}

void TestLanMenu::aboutBox()
{
    QFETCH(QString, closeBy);
    QVERIFY(showLanWindow());
    // A click on "Zaloguj" with the right name would show the login window's "OK".
    Zarn->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"))->setText(AdminLogin);
    auto *login = Zarn->findChild<QPushButton *>(QStringLiteral("Button1"));
    auto *loginOk = Zarn->findChild<QPushButton *>(QStringLiteral("OK"));
    QVERIFY(GameFixture::showAndActivate(Form2));

    struct {
        QWidget *modal = nullptr;
        bool okIsDefault = false;
        bool okIsEscape = false;
        bool loginClickTaken = false;
        bool banClickTaken = false;
        bool closed = false;
        bool closedByOk = false;
        int width = 0;
        QStringList readingFaults;
    } seen;
    m_game->boxes().script = [&](QMessageBox &box) {
        seen.modal = QApplication::activeModalWidget();
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        seen.okIsDefault = ok && box.defaultButton() == ok;
        seen.okIsEscape = ok && box.escapeButton() == ok;
        seen.width = box.frameGeometry().width();
        // Its message reads as written ("Zarn", not "Zam").
        if (const auto *message = box.findChild<const QLabel *>(QStringLiteral("qt_msgbox_label")))
            seen.readingFaults = readingFaults(message->font(), message->text());
        else
            seen.readingFaults = QStringList{QStringLiteral("no message label")};
        // The player's clicks on the other windows go nowhere while it is open.
        windowSystemClick(login);
        seen.loginClickTaken = !loginOk->isHidden();
        windowSystemClick(control(QStringLiteral("Zbanuj")));
        seen.banClickTaken = !control(QStringLiteral("Label7"))->isHidden();

        if (closeBy == QLatin1String("Return"))
            QTest::keyClick(&box, Qt::Key_Return);
        else if (closeBy == QLatin1String("Enter"))
            QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
        else if (closeBy == QLatin1String("Escape"))
            QTest::keyClick(&box, Qt::Key_Escape);
        else if (closeBy == QLatin1String("OK"))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box.close();
        seen.closed = !box.isVisible();
        seen.closedByOk = box.clickedButton() == ok;
    };

    // "Informacje" > "O Zarn" by its access keys.
    QTest::keyClick(Form2, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), control<QMenu>(QStringLiteral("Informacje1")));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);

    QCOMPARE(m_game->boxes().shown.size(), std::size_t(1));
    const ScriptedMessageBoxes::Record &record = m_game->boxes().shown.front();
    QCOMPARE(record.caption, Application->Title());
    QCOMPARE(record.text, AboutText);
    QVERIFY2(seen.readingFaults.isEmpty(), qPrintable(seen.readingFaults.join(QStringLiteral(", "))));
    QCOMPARE(record.icon, QMessageBox::NoIcon);
    QCOMPARE(record.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(record.modal);
    QVERIFY(seen.modal != nullptr);
    QVERIFY(seen.okIsDefault);
    QVERIFY(seen.okIsEscape);
    QVERIFY(seen.closed);
    QVERIFY(seen.closedByOk);
    QVERIFY(!seen.loginClickTaken);
    QVERIFY(!seen.banClickTaken);
    QVERIFY(seen.width <= QGuiApplication::primaryScreen()->geometry().width() / 2);
    verifyStandardBoxPlacement(record);

    // Afterwards the LAN window is active again and nothing else changed;
    // the same clicks now do reach their windows.
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
    QVERIFY(loginOk->isHidden());
    QVERIFY(control(QStringLiteral("Label7"))->isHidden());
    windowSystemClick(control(QStringLiteral("Zbanuj")));
    QVERIFY(control(QStringLiteral("Label7"))->isVisible());
    windowSystemClick(login);
    QVERIFY(!loginOk->isHidden());
}

ZARN_TEST_MAIN(TestLanMenu)
#include "tst_menu.moc"
