// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationTitle.h"
#include "PlatformChoice.h"
#include "ShowCommand.h"

#include <QtTest>

// Checks, from tables of rows, how a program path becomes a title, how a Windows show command
// becomes a start state, and which Qt platform is preferred for given environment values. Each
// test slot fetches one row from the slot of the same name ending in _data, makes one call and
// compares the result. Rows share no state, so their order does not matter and a new case is one
// more row.
class TestApplicationTitle : public QObject {
    Q_OBJECT
private slots:
    void title_data();
    void title();
    void showCommand_data();
    void showCommand();
    void platform_data();
    void platform();
};

// The rows fix the rule: take what follows the last separator, cut it at the first full stop, keep
// the first character as it is and make the rest small. So MyGame.exe gives Mygame, and zARN gives
// zarn.
void TestApplicationTitle::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("capitals") << "C:\\GRY\\PROJECT1.EXE"
                              << "Project1";
    QTest::newRow("mixed case") << "C:\\Games\\MyGame.exe"
                                << "Mygame";
    QTest::newRow("two full stops") << "D:\\game.beta.exe"
                                    << "game";
    QTest::newRow("no full stop") << "/usr/lib/zarn/Project1"
                                  << "Project1";
    QTest::newRow("first letter small") << "/opt/zARN"
                                        << "zarn";
    QTest::newRow("one character") << "/opt/X"
                                   << "X";
    QTest::newRow("one character then extension") << "C:\\x.exe"
                                                  << "x";
    // The first full stop is also the first character, so nothing is left before it.
    QTest::newRow("starts with full stop") << "/opt/.hidden"
                                           << "";
    QTest::newRow("no directory") << "GRA.EXE"
                                  << "Gra";
    // Letters beyond ASCII must be made small as well.
    QTest::newRow("Polish letters") << "C:\\Gry\\ŻÓŁW.EXE"
                                    << "Żółw";
    // The first character takes two UTF-16 units. Both must be kept together as the first
    // character, and only BC after it changes.
    QTest::newRow("first character outside BMP")
        << QString::fromUtf8("/opt/\U0001D400BC") << QString::fromUtf8("\U0001D400bc");
    // Nothing follows the last separator, so the title is empty; the folder's name is not used in
    // its place.
    QTest::newRow("trailing separator") << "C:\\Gry\\"
                                        << "";
    QTest::newRow("mixed separators") << "C:/Gry\\sub/Zarn.Exe"
                                      << "Zarn";
}

void TestApplicationTitle::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFromPath(path), title);
}

void TestApplicationTitle::showCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("state");
    // The states are stored as int, so the column needs no registered type. Only 3 and 7 lead to a
    // state other than Normal.
    QTest::newRow("none passed") << NoShowCommand << int(StartState::Normal);
    QTest::newRow("SW_HIDE") << 0 << int(StartState::Normal);
    QTest::newRow("SW_SHOWNORMAL") << 1 << int(StartState::Normal);
    // This command asks for a minimized window too, yet Normal is expected; 7 is the one that
    // starts minimized.
    QTest::newRow("SW_SHOWMINIMIZED") << 2 << int(StartState::Normal);
    QTest::newRow("SW_SHOWMAXIMIZED") << 3 << int(StartState::Maximized);
    QTest::newRow("SW_MINIMIZE") << 6 << int(StartState::Normal);
    QTest::newRow("SW_SHOWMINNOACTIVE") << 7 << int(StartState::Minimized);
    QTest::newRow("SW_SHOWDEFAULT") << 10 << int(StartState::Normal);
}

void TestApplicationTitle::showCommand()
{
    QFETCH(int, command);
    QFETCH(int, state);
    QCOMPARE(int(startStateForShowCommand(command)), state);
}

void TestApplicationTitle::platform_data()
{
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    // The right answer depends on the system the test runs on, so each row carries two and
    // platform() picks one.
    QTest::addColumn<QByteArray>("platform");        // on X11 systems
    QTest::addColumn<QByteArray>("windowsPlatform"); // on Windows (elsewhere always none)
    const QByteArray windows("windows:fontengine=freetype");
    QTest::newRow("X server alone") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("xcb") << windows;
    // With both present the X server wins; Wayland is expected only when no X display is set.
    QTest::newRow("XWayland beside Wayland")
        << QByteArray() << QByteArray(":1") << QByteArray("wayland-0") << QByteArray("xcb") << windows;
    QTest::newRow("Wayland with no X server")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << windows;
    // A platform the player has set is left alone: the result is empty, whatever the displays are.
    QTest::newRow("the player's Wayland")
        << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland-0") << QByteArray() << QByteArray();
    QTest::newRow("the player's X11") << QByteArray("xcb") << QByteArray() << QByteArray("wayland-0") << QByteArray()
                                      << QByteArray();
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray(":0") << QByteArray() << QByteArray()
                               << QByteArray();
    QTest::newRow("the player's Windows platform")
        << QByteArray("windows") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("no window system") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << windows;
}

void TestApplicationTitle::platform()
{
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, windowsPlatform);
#if defined(Q_OS_WIN)
    // The fetched value is replaced before the comparison, so one QCOMPARE serves all systems.
    // Darwin must be excluded by name below, because Qt defines Q_OS_UNIX there as well.
    platform = windowsPlatform;
#elif !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
    platform.clear();
#endif
    QCOMPARE(preferredPlatform(qpaPlatform, display, waylandDisplay), platform);
}

// No window system is started, so the choice is tested on plain values and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestApplicationTitle)
#include "tst_applicationtitle.moc"
