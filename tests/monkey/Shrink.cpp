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
#include <deque>
#include <functional>
#include <iterator>

namespace monkey {

// Turns a long failing list of player actions into a shorter one that still fails in the same way.
// shrink() cuts the list into pieces, drops one piece at a time and asks reproduces() to replay
// what is left on a fresh Monkey. A replay counts only if its failure kind equals the one asked
// for, and only then is the message written, so it describes the last list that was accepted. The
// list passed in must itself reproduce the failure, since it comes back unchanged when no piece
// can be dropped.
bool reproduces(std::vector<Action> actions, const QString &kind, QString *message)
{
    Monkey monkey;
    const qint64 failed = monkey.run(actions, qint64(actions.size()), nullptr, false);
    if (failed < 0 || monkey.failureKind() != kind)
        return false;
    if (message)
        *message = monkey.failure();
    return true;
}

// The shrinker's budget: actions replayed in all, so that the list it finds
// for a seed is the same on a fast machine and a slow one (about three
// minutes at the soak's pace).
constexpr size_t ShrinkBudgetActions = 500000;

std::vector<Action> shrink(std::vector<Action> actions, const QString &kind, QString *message)
{
    size_t budget = ShrinkBudgetActions;
    size_t chunks = 2;
    while (actions.size() >= 2 && budget > 0) {
        // Rounded up, so the pieces cover the whole list: 10 actions in 3 chunks give size 4, with
        // pieces starting at 0, 4 and 8.
        const size_t size = (actions.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (size_t start = 0; start < actions.size() && budget > 0; start += size) {
            std::vector<Action> rest(actions.begin(), actions.begin() + qsizetype(start));
            rest.insert(rest.end(), actions.begin() + qsizetype(std::min(actions.size(), start + size)), actions.end());
            // The budget is unsigned, so the cost is capped at what is left to keep it from
            // wrapping round.
            budget -= std::min(budget, rest.size());
            if (!rest.empty() && reproduces(rest, kind, message)) {
                actions = std::move(rest);
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // By now the pieces are single actions and none could be dropped, so finer cuts are
            // impossible.
            if (chunks >= actions.size())
                break;
            chunks = std::min(actions.size(), chunks * 2);
        }
    }
    return actions;
}

} // namespace monkey
