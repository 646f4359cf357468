// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's one taskbar entry on Windows, seen through the Windows API
// as the shell sees it: the application window carries it, with the title
// and the icon and a system menu of Restore, Minimize and Close; none of the
// four windows has one of its own; minimising the login window minimises the
// program and restoring the entry brings back what was shown.
// (Windows only, with Qt's Windows platform: run under Wine on an X server.)
#include "GameFixture.h"
#include "ShowCommand.h"
#include "TApplication.h"
#include "TForm.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

BOOL CALLBACK collectOwnWindows(HWND hwnd, LPARAM list)
{
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == GetCurrentProcessId())
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(hwnd);
    return TRUE;
}

// The program's top-level windows, top of the z-order first.
std::vector<HWND> ownWindows()
{
    std::vector<HWND> windows;
    EnumWindows(collectOwnWindows, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The shell's rule: a visible window gets a button when it is no tool
// window and is not owned or asks for one (WS_EX_APPWINDOW).
bool hasTaskbarButton(HWND hwnd)
{
    if (!IsWindowVisible(hwnd))
        return false;
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    if (exStyle & WS_EX_TOOLWINDOW)
        return false;
    return !GetWindow(hwnd, GW_OWNER) || (exStyle & WS_EX_APPWINDOW);
}

std::vector<HWND> taskbarButtons()
{
    std::vector<HWND> buttons = ownWindows();
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(), [](HWND w) { return !hasTaskbarButton(w); }),
                  buttons.end());
    return buttons;
}

std::vector<HWND> visibleWindows()
{
    std::vector<HWND> shown = ownWindows();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [](HWND w) { return !IsWindowVisible(w); }), shown.end());
    return shown;
}

HWND nativeOf(const QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

HWND entry()
{
    return reinterpret_cast<HWND>(Application->Handle());
}

QList<TForm *> allWindows()
{
    return {Zarn, Form2, Form3, Form4};
}

// "Form2" or "Form2+max" (shown, then maximised).
TForm *windowOf(const QString &item)
{
    return GameFixture::windowByName(item.section(QLatin1Char('+'), 0, 0));
}

bool maximizedIn(const QString &item)
{
    return item.endsWith(QLatin1String("+max"));
}

QString windowText(HWND hwnd)
{
    wchar_t text[256] = {};
    const int length = GetWindowTextW(hwnd, text, 256);
    return QString::fromWCharArray(text, length);
}

QStringList captions(const std::vector<HWND> &windows)
{
    QStringList list;
    for (HWND w : windows)
        list << windowText(w);
    return list;
}

// Shows the windows in order, each one active in turn, and maximises those
// so marked. (Qt counts a window active as soon as any window that shares its
// owner is: the active window is asked of the system.)
bool showInOrder(const QStringList &items)
{
    for (const QString &item : items) {
        TForm *window = windowOf(item);
        window->Show();
        if (!QTest::qWaitFor([window] { return window->isActiveWindow() && QApplication::activeWindow() == window; }))
            return false;
        if (maximizedIn(item)) {
            window->setWindowState(Qt::WindowMaximized);
            if (!QTest::qWaitFor([window] { return IsZoomed(nativeOf(window)); }))
                return false;
        }
    }
    return true;
}

QString activeWindowName()
{
    const QWidget *active = QApplication::activeWindow();
    return QStringLiteral("active: %1, foreground: \"%2\"")
        .arg(active ? active->objectName() : QStringLiteral("none"), windowText(GetForegroundWindow()));
}

void sendSystemCommand(HWND hwnd, WPARAM command)
{
    SendMessageW(hwnd, WM_SYSCOMMAND, command, 0);
}

// Whether the first window lies above the second in the z-order.
bool isAbove(HWND upper, HWND lower)
{
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == upper)
            return true;
    }
    return false;
}

} // namespace

class TestTaskbarEntry : public GameTest {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("windows"))
            QSKIP("needs Qt's Windows platform (QT_QPA_PLATFORM=windows)");
        QVERIFY(entry());
    }

    // Whatever windows are shown, the one window with a button is the
    // application window. (Steps: "Form2" shows a window, "-Form2" closes it.)
    void oneEntry_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("login window") << QStringList{"Zarn"};
        QTest::newRow("login and LAN windows") << QStringList{"Zarn", "Form2"};
        QTest::newRow("all four") << QStringList{"Form2", "Form3", "Form4", "Zarn"};
        QTest::newRow("all four, the LAN window closed again") << QStringList{"Form2", "Form3", "Form4", "-Form2"};
        QTest::newRow("cards shown again after closing")
            << QStringList{"Form3", "Form4", "-Form3", "-Form4", "Form3", "Form4"};
        QTest::newRow("a card maximised") << QStringList{"Form2", "Form4+max"};
    }
    void oneEntry()
    {
        QFETCH(QStringList, steps);
        for (const QString &step : steps) {
            if (step.startsWith(QLatin1Char('-')))
                windowOf(step.mid(1))->Close();
            else
                QVERIFY(showInOrder({step}));
        }
        QCOMPARE(captions(taskbarButtons()), QStringList{Application->Title()});
        QCOMPARE(taskbarButtons().front(), entry());
        for (TForm *window : allWindows())
            QCOMPARE(bool(IsWindowVisible(nativeOf(window))), window->isVisible());
    }

    // The entry shows the title and the icon, and nothing of the window is
    // to be seen.
    void entryLooks()
    {
        QCOMPARE(windowText(entry()), Application->Title());
        QVERIFY(!Application->Title().isEmpty());
        const auto big = reinterpret_cast<HICON>(SendMessageW(entry(), WM_GETICON, ICON_BIG, 0));
        const auto small = reinterpret_cast<HICON>(SendMessageW(entry(), WM_GETICON, ICON_SMALL, 0));
        QVERIFY(big || GetClassLongPtrW(entry(), GCLP_HICON));
        QVERIFY(small || GetClassLongPtrW(entry(), GCLP_HICONSM));
        RECT frame{};
        QVERIFY(GetWindowRect(entry(), &frame));
        QCOMPARE(frame.right - frame.left, 0L);
        QCOMPARE(frame.bottom - frame.top, 0L);
        QVERIFY(IsWindowVisible(entry()));
    }

    void systemMenu_data()
    {
        QTest::addColumn<uint>("command");
        QTest::addColumn<bool>("offered");
        QTest::newRow("Restore") << uint(SC_RESTORE) << true;
        QTest::newRow("Minimize") << uint(SC_MINIMIZE) << true;
        QTest::newRow("Close") << uint(SC_CLOSE) << true;
        QTest::newRow("Maximize") << uint(SC_MAXIMIZE) << false;
        QTest::newRow("Size") << uint(SC_SIZE) << false;
        QTest::newRow("Move") << uint(SC_MOVE) << false;
    }
    void systemMenu()
    {
        QFETCH(uint, command);
        QFETCH(bool, offered);
        HMENU menu = GetSystemMenu(entry(), FALSE);
        QVERIFY(menu);
        QCOMPARE(GetMenuState(menu, command, MF_BYCOMMAND) != UINT(-1), offered);
    }

    // Minimising the login window, or the entry, takes every shown window
    // out of sight and leaves the entry; restoring the entry brings back
    // exactly those, in their states, with the window that was active.
    void minimizeProgram_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("minimize");
        QTest::addColumn<QString>("restore");
        const QStringList lanAndCard{"Form2", "Form4", "Zarn"};
        QTest::newRow("login window alone, its minimise button") << QStringList{"Zarn"} << "login minimise"
                                                                 << "entry restore";
        QTest::newRow("LAN window and a card, the login's minimise button") << lanAndCard << "login minimise"
                                                                            << "entry restore";
        QTest::newRow("LAN window maximised, the login's minimise button")
            << QStringList{"Form2+max", "Zarn"} << "login minimise"
            << "entry restore";
        QTest::newRow("all four, the entry's Minimize, the card active")
            << QStringList{"Zarn", "Form2", "Form3", "Form4"} << "entry minimise"
            << "entry restore";
        QTest::newRow("login window minimised by ShowWindow") << lanAndCard << "login ShowWindow"
                                                              << "entry restore";
        QTest::newRow("entry restored by ShowWindow") << lanAndCard << "login minimise"
                                                      << "entry ShowWindow";
    }
    void minimizeProgram()
    {
        QFETCH(QStringList, shown);
        QFETCH(QString, minimize);
        QFETCH(QString, restore);
        QVERIFY(showInOrder(shown));
        TForm *active = windowOf(shown.last());
        QVERIFY(active->isActiveWindow());

        if (minimize == QLatin1String("login minimise"))
            sendSystemCommand(nativeOf(Zarn), SC_MINIMIZE);
        else if (minimize == QLatin1String("entry minimise"))
            sendSystemCommand(entry(), SC_MINIMIZE);
        else
            ShowWindow(nativeOf(Zarn), SW_MINIMIZE);
        QTRY_VERIFY(IsIconic(entry()));
        QTRY_COMPARE(captions(visibleWindows()), QStringList{Application->Title()});
        QVERIFY(Application->programMinimized());
        QCOMPARE(captions(taskbarButtons()), QStringList{Application->Title()});

        if (restore == QLatin1String("entry restore"))
            sendSystemCommand(entry(), SC_RESTORE);
        else
            ShowWindow(entry(), SW_RESTORE);
        QTRY_VERIFY(!Application->programMinimized());
        QVERIFY(!IsIconic(entry()));
        for (TForm *window : allWindows()) {
            const auto listed = std::find_if(shown.begin(), shown.end(),
                                             [window](const QString &item) { return windowOf(item) == window; });
            const bool wasShown = listed != shown.end();
            QTRY_COMPARE(bool(IsWindowVisible(nativeOf(window))), wasShown);
            QCOMPARE(window->isVisible(), wasShown);
            if (!wasShown)
                continue;
            QVERIFY2(!IsIconic(nativeOf(window)), qPrintable(window->objectName()));
            QCOMPARE(bool(IsZoomed(nativeOf(window))), maximizedIn(*listed));
        }
        QTRY_VERIFY2(active->isActiveWindow() && QApplication::activeWindow() == active,
                     qPrintable(activeWindowName()));
        QCOMPARE(captions(taskbarButtons()), QStringList{Application->Title()});
    }

    // Started with show command 7: only the entry; restoring it shows the
    // login window in the normal state, active.
    void startedMinimized()
    {
        restartGame(QStringLiteral("Riru"), false);
        Application->ShowMainForm(ShowCommandMinimizedNoActivate);
        QTRY_VERIFY(IsIconic(entry()));
        QCOMPARE(captions(visibleWindows()), QStringList{Application->Title()});
        QVERIFY(!Zarn->isVisible());
        sendSystemCommand(entry(), SC_RESTORE);
        QTRY_VERIFY2(Zarn->isActiveWindow() && QApplication::activeWindow() == Zarn, qPrintable(activeWindowName()));
        QVERIFY(IsWindowVisible(nativeOf(Zarn)));
        QVERIFY(!IsIconic(nativeOf(Zarn)) && !IsZoomed(nativeOf(Zarn)));
        QCOMPARE(Zarn->windowState(), Qt::WindowNoState);
        QCOMPARE(captions(taskbarButtons()), QStringList{Application->Title()});
    }

    // The entry's Close is the login window's: the program ends, with its
    // windows as they are until then.
    void entryClose()
    {
        QVERIFY(showInOrder({"Form2", "Form3", "Zarn"}));
        QVERIFY(!Application->Terminated());
        sendSystemCommand(entry(), SC_CLOSE);
        QTRY_VERIFY(Application->Terminated());
        for (TForm *window : QList<TForm *>{Zarn, Form2, Form3})
            QVERIFY(IsWindowVisible(nativeOf(window)));
    }

    // Closing the active window hands the activation on to the next window
    // of the program, not to the application window (which the system
    // activates first, as the owner).
    void closingHandsActivationOn()
    {
        QVERIFY(showInOrder({"Zarn", "Form2", "Form4"}));
        Form4->Close();
        QTRY_VERIFY2(Form2->isActiveWindow() && QApplication::activeWindow() == Form2, qPrintable(activeWindowName()));
        QCOMPARE(GetForegroundWindow(), nativeOf(Form2));
    }

    // A message box (the About message, an error report) has no entry of
    // its own either.
    void messageBoxHasNoEntry()
    {
        QVERIFY(showInOrder({"Form2"}));
        bool shown = false;
        QStringList buttons;
        m_game->boxes().script = [&shown, &buttons](QMessageBox &box) {
            shown = QTest::qWaitFor([&box] { return IsWindowVisible(nativeOf(&box)); });
            buttons = captions(taskbarButtons());
        };
        Application->ShowMessage(QStringLiteral("Zarn"));
        QVERIFY(shown);
        QCOMPARE(buttons, QStringList{Application->Title()});
    }

    // Show brings any window above all the others (none is kept in front of
    // another, as an owned window is in front of its owner).
    void showBringsToFront_data() { GameFixture::addWindowRows("window"); }
    void showBringsToFront()
    {
        QFETCH(QString, window);
        TForm *target = GameFixture::windowByName(window);
        QVERIFY(showInOrder({"Zarn", "Form2", "Form3", "Form4"}));
        QVERIFY(showInOrder({window}));
        // The window manager restacks after the activation is told: the
        // order is waited for, as the activation is.
        for (TForm *other : allWindows()) {
            if (other != target)
                QVERIFY2(QTest::qWaitFor([&] { return isAbove(nativeOf(target), nativeOf(other)); }),
                         qPrintable(other->objectName()));
        }
    }

    // Minimising or maximising a secondary window changes that window alone,
    // however often the whole program was minimised and restored before.
    void secondaryWindowAlone_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Qt::WindowState>("state");
        QTest::addColumn<bool>("byCommand");    // its system command, or Qt's window state
        QTest::addColumn<int>("programCycles"); // the program minimised and restored first
        for (const char *name : {"Form2", "Form3", "Form4"}) {
            QTest::addRow("%s minimised", name) << QString::fromLatin1(name) << Qt::WindowMinimized << true << 0;
            QTest::addRow("%s maximised", name) << QString::fromLatin1(name) << Qt::WindowMaximized << true << 0;
            QTest::addRow("%s minimised through Qt", name)
                << QString::fromLatin1(name) << Qt::WindowMinimized << false << 0;
        }
        QTest::newRow("Form2 minimised, after the program was minimised once")
            << QStringLiteral("Form2") << Qt::WindowMinimized << true << 1;
        QTest::newRow("Form4 minimised, after the program was minimised twice")
            << QStringLiteral("Form4") << Qt::WindowMinimized << true << 2;
    }
    void secondaryWindowAlone()
    {
        QFETCH(QString, window);
        QFETCH(Qt::WindowState, state);
        QFETCH(bool, byCommand);
        QFETCH(int, programCycles);
        TForm *target = GameFixture::windowByName(window);
        QVERIFY(showInOrder({"Zarn", "Form2", "Form3", "Form4"}));
        for (int cycle = 0; cycle < programCycles; ++cycle) {
            sendSystemCommand(nativeOf(Zarn), SC_MINIMIZE);
            QTRY_VERIFY(IsIconic(entry()));
            sendSystemCommand(entry(), SC_RESTORE);
            QTRY_VERIFY(!Application->programMinimized());
            for (TForm *shown : allWindows())
                QTRY_VERIFY2(IsWindowVisible(nativeOf(shown)), qPrintable(shown->objectName()));
        }
        QVERIFY(showInOrder({window}));
        if (byCommand)
            sendSystemCommand(nativeOf(target), state == Qt::WindowMinimized ? SC_MINIMIZE : SC_MAXIMIZE);
        else
            target->setWindowState(state);
        if (state == Qt::WindowMinimized)
            QTRY_VERIFY(IsIconic(nativeOf(target)));
        else
            QTRY_VERIFY(IsZoomed(nativeOf(target)));
        // Once the window manager has done its part too (what it did comes
        // before the activation it hands on next).
        QVERIFY2(showInOrder({"Zarn"}), qPrintable(activeWindowName()));
        QVERIFY(!Application->programMinimized());
        QVERIFY(!IsIconic(entry()));
        for (TForm *other : allWindows()) {
            if (other == target)
                continue;
            QVERIFY2(IsWindowVisible(nativeOf(other)), qPrintable(other->objectName()));
            QVERIFY2(!IsIconic(nativeOf(other)) && !IsZoomed(nativeOf(other)), qPrintable(other->objectName()));
        }
        QCOMPARE(captions(taskbarButtons()), QStringList{Application->Title()});
        // Show brings a minimised window back as it was.
        target->Show();
        QTRY_VERIFY(!IsIconic(nativeOf(target)));
        QVERIFY(IsWindowVisible(nativeOf(target)));
    }
};

ZARN_TEST_MAIN(TestTaskbarEntry)
#include "tst_taskbarentry.moc"
