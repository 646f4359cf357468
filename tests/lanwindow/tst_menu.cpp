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

// The LAN window's menu: its entries, Alt+G W, and the About box.
class TestLanMenu : public LanWindowTest {
    Q_OBJECT
private slots:
    void menu();
    void altGThenWClosesWindow();
    void aboutBox_data();
    void aboutBox();
};

void TestLanMenu::menu()
{
    auto *bar = control<QMenuBar>(QStringLiteral("MainMenu1"));
    QVERIFY(bar);
    const QList<QAction *> top = bar->actions();
    QCOMPARE(top.size(), 2);
    QCOMPARE(top[0]->menu(), control<QMenu>(QStringLiteral("Gra1")));
    QCOMPARE(top[1]->menu(), control<QMenu>(QStringLiteral("Informacje1")));
    // Access keys given by the automatic rule.
    QCOMPARE(top[0]->text(), QStringLiteral("&Gra"));
    QCOMPARE(top[1]->text(), QStringLiteral("&Informacje"));
    const struct {
        const char *menu;
        const char *action;
        const char *text;
    } entries[] = {{"Gra1", "Wyjscie1", "&Wyjscie"}, {"Informacje1", "OZa1", "&O Zarn"}};
    for (const auto &entry : entries) {
        const QList<QAction *> actions = control<QMenu>(QLatin1String(entry.menu))->actions();
        QCOMPARE(actions.size(), 1);
        QAction *action = actions.first();
        QCOMPARE(action->objectName(), QLatin1String(entry.action));
        QCOMPARE(action->text(), QString::fromLatin1(entry.text));
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->icon().isNull());
        QVERIFY(!action->isCheckable());
        QVERIFY(!action->isSeparator());
    }
}

void TestLanMenu::altGThenWClosesWindow()
{
    QVERIFY(showLanWindow());
    click(QStringLiteral("Button1")); // a shown card stays shown
    QVERIFY(GameFixture::showAndActivate(Form2));
    QTest::keyClick(Form2, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), control<QMenu>(QStringLiteral("Gra1")));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_W);
    QTRY_VERIFY(!Form2->isVisible());
    QVERIFY(Form2 != nullptr);
    QVERIFY(Form4->isVisible());
    QVERIFY(Zarn->isVisible());
    QVERIFY(!Application->Terminated());
    QVERIFY(m_game->boxes().shown.empty());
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
    } seen;
    m_game->boxes().script = [&](QMessageBox &box) {
        seen.modal = QApplication::activeModalWidget();
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        seen.okIsDefault = ok && box.defaultButton() == ok;
        seen.okIsEscape = ok && box.escapeButton() == ok;
        seen.width = box.frameGeometry().width();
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
