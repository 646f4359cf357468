// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "ScriptedMessageBoxes.h"

#include <QObject>
#include <QString>

#include <memory>

class TForm;

// The game's window set as the program makes it, for one test: AdminLogin
// set, the four windows created in order, the login window shown and
// active, message boxes scripted. Everything is destroyed with the fixture.
class GameFixture {
public:
    explicit GameFixture(const QString &adminLogin = QStringLiteral("Riru"), bool showMainWindow = true);
    ~GameFixture();
    GameFixture(const GameFixture &) = delete;
    GameFixture &operator=(const GameFixture &) = delete;

    ScriptedMessageBoxes &boxes() { return *m_boxes; }

    // Shows a window by its Show operation and waits until it is active.
    static bool showAndActivate(TForm *window);
    // One of the four windows by its instance name ("Zarn", "Form2" ...).
    static TForm *windowByName(const QString &name);
    // Adds a text column and one data row per window, tagged with what the
    // window is ("login window" ...) and holding its instance name: all four
    // windows, or only the two computer cards.
    enum class Windows { All, Cards };
    static void addWindowRows(const char *column, Windows windows = Windows::All);
    // Logs in through the login window's controls.
    static void logIn(const QString &name);

private:
    ScriptedMessageBoxes *m_boxes;
};

// A test class whose every test function gets a fresh window set.
class GameTest : public QObject {
    Q_OBJECT
protected:
    // Starts again with another administrator name; the old window set goes
    // first, so that the new one is made the way the program makes it.
    void restartGame(const QString &adminLogin, bool showMainWindow = true)
    {
        m_game.reset();
        m_game = std::make_unique<GameFixture>(adminLogin, showMainWindow);
    }

    std::unique_ptr<GameFixture> m_game;

protected slots:
    void init() { m_game = std::make_unique<GameFixture>(); }
    void cleanup() { m_game.reset(); }
};

// main() for a test program that needs the application object. (Without
// QTEST_SET_MAIN_SOURCE_PATH, which only QFINDTESTDATA uses: the tests' data
// are resources. It would write the build folder's path into every test
// program's object, which two clones could then not share in the compile
// cache, scripts/compile-cache.)
#define ZARN_TEST_MAIN(TestClass)                                                                                      \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TApplication application(argc, argv);                                                                          \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
