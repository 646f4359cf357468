// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Monkey.h"

#include "AdminSetting.h"
#include "ConsoleMemo.h"
#include "ControlTable.h"
#include "GameFixture.h"
#include "MessageBoxes.h"
#include "TApplication.h"
#include "TForm.h"
#include "TLabeledEdit.h"
#include "TextShapes.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include <QtTest>
#include <QtWidgets>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace monkey;

// A seeded monkey: random but reproducible player actions on the real
// window set, offscreen, through the same routes a window system uses
// (mouse and key events delivered to windows, so modality, popups and
// shortcuts apply as they do for a player). After every action the game's
// invariants are checked against a model the test keeps.
//
//   ZARN_MONKEY_SEED     seed (default 20080614)
//   ZARN_MONKEY_ACTIONS  number of actions (default 20000)
//   ZARN_MONKEY_TRACE=1  print every action before it runs (for a crash)
//   ZARN_MONKEY_QUICK_EXIT=1  end the process as soon as the run has passed,
//                        windows and all still there: under a heap profiler
//                        what is left allocated is what the game held then
//   ZARN_MONKEY_DOUBLE_CLICK_MS  the double-click time (default: the
//                        platform's, 400 ms): a short one makes what waits
//                        for it (a tree item's edit after a click on the
//                        selected item) happen within a few actions, at
//                        moments that go by the clock
//
// Progress lines ("monkey: ...") give actions per second, the resident
// memory and the C library heap's figures after 1k, 10k, 100k actions and
// every 100k after that. A failure prints the seed and
// the shortest list of actions found that still reproduces it.
class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void randomPlay();
};

namespace {

// QTest stops a test function after five minutes; a soak is meant to run
// for longer. Hangs are caught per action instead (see the watchdog).
[[maybe_unused]] const bool longRunsAllowed = [] {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(7 * 24 * 3600 * 1000LL));
    return true;
}();

} // namespace

void TestMonkey::randomPlay()
{
    const quint64 seed = environmentNumber("ZARN_MONKEY_SEED", 20080614);
    const qint64 count = qint64(environmentNumber("ZARN_MONKEY_ACTIONS", 20000));
    std::printf("monkey: seed %llu, %lld actions\n", seed, count);
    std::fflush(stdout);
    if (const int doubleClick = qEnvironmentVariableIntValue("ZARN_MONKEY_DOUBLE_CLICK_MS"); doubleClick > 0)
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClick);

    Random random(seed);
    std::vector<Action> actions;
    QString failure;
    QString kind;
    qint64 failed = -1;
    {
        Monkey monkey;
        failed = monkey.run(actions, count, &random, true, false);
        failure = monkey.failure();
        kind = monkey.failureKind();
        if (failed < 0 && qEnvironmentVariableIntValue("ZARN_MONKEY_QUICK_EXIT") != 0) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        if (failed < 0) {
            // The run ends as a player ends it: the login window's close box
            // ends the program, whatever else is open.
            Zarn->close();
            QVERIFY2(Application->Terminated(), "closing the login window did not end the program");
            QVERIFY(Zarn->isVisible());
            return;
        }
    }

    std::printf("monkey: FAILED after action %lld of seed %llu: %s\n", failed + 1, seed, qPrintable(failure));
    std::printf("monkey: looking for a shorter list of actions that still fails...\n");
    std::fflush(stdout);
    // The same seed once more, this time keeping its actions.
    bool replays = false;
    {
        Random again(seed);
        Monkey monkey;
        replays = monkey.run(actions, failed + 1, &again, false, true) == failed && monkey.failureKind() == kind;
    }
    QString shortMessage = failure;
    replays = replays && reproduces(actions, kind, &shortMessage);
    if (replays) {
        const std::vector<Action> shortest = shrink(actions, kind, &shortMessage);
        std::printf("monkey: shortest list found that reproduces it (%zu actions):\n", shortest.size());
        for (size_t i = 0; i < shortest.size(); ++i)
            std::printf("  %zu. %s\n", i + 1, qPrintable(describe(shortest[i])));
        std::printf("monkey: which fails with: %s\n", qPrintable(shortMessage));
    } else {
        // Something outside the actions took part (the clock, for
        // instance): the failing run's own last actions are printed above.
        std::printf("monkey: the failure did not replay from its seed; see the failing run's last actions above\n");
    }
    std::fflush(stdout);
    QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3").arg(seed).arg(failed + 1).arg(failure)));
}

ZARN_TEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
