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

// Draws the next action from the random stream and from the present state of the windows, without
// performing it. Two rules for likely next steps come first; otherwise one roll picks the kind,
// and further draws fill in its target and details. As the state and the number of draws both
// shape the result, one more draw or a changed condition gives a different run for the same seed.
Action Monkey::generateAction(Random &random)
{
    Action a;
    // Drawn for every kind and kept in the action, so that later choices, such as those in
    // answerBox and answerMenu, come out of the action itself and a replay without a generator can
    // make them too.
    a.seed = random.next();
    std::vector<int> usableWindows;
    for (int w = 0; w < 4; ++w) {
        if (usable(form(w)))
            usableWindows.push_back(w);
    }
    // The limits below add up, so a band's width is its share in a thousand: a roll of 700 lies
    // between 690 and 720 and gives a Commit. With no usable window, rolls under 380 fall through
    // to the key band, which then takes 630.
    const int roll = random.below(1000);
    // A player restores a minimised program soon, and once logged in goes on
    // to the LAN window now and then.
    if (m_minimized && random.chance(250)) {
        a.kind = Kind::Window;
        a.window = 0;
        a.op = Restore;
        return a;
    }
    // Stops applying once Form2 is shown, so the other actions get their turn again.
    if (m_loggedIn && !m_shown[1] && usable(Zarn) && random.chance(80)) {
        a.kind = Kind::Click;
        a.window = 0;
        a.control = QStringLiteral("OK");
        a.x = a.y = 500;
        return a;
    }
    // The login field or the console memo, at a random place in it.
    auto fieldTarget = [&](Action &action) {
        action.window = 0;
        action.control = random.below(2) == 0 ? QStringLiteral("LabeledEdit1") : QStringLiteral("Logowanie");
        action.x = random.below(1000);
        action.y = random.below(1000);
    };

    if (roll < 320 && !usableWindows.empty()) {
        a.kind = Kind::Click;
        a.window = quint8(random.pick(usableWindows));
        QList<QWidget *> targets;
        for (QWidget *widget : form(a.window)->findChildren<QWidget *>()) {
            // An action keeps only the control's name and finds it again by that, so a nameless
            // widget cannot be a target.
            if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_") || !clickable(widget))
                continue;
            // With two buttons and four other targets the list has 8 + 4 entries, so a button is
            // hit in 8 of 12 draws.
            const bool button = qobject_cast<QPushButton *>(widget) != nullptr;
            if (button || qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget) ||
                qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QAbstractSpinBox *>(widget) ||
                qobject_cast<QMenuBar *>(widget) || qobject_cast<QLabel *>(widget) || qobject_cast<QFrame *>(widget)) {
                // Buttons are what a player clicks most.
                for (int copies = button ? 4 : 1; copies > 0; --copies)
                    targets.append(widget);
            }
        }
        // Starts over with fresh draws, the seed included; another roll can lead to a kind that
        // needs no target.
        if (targets.isEmpty())
            return generateAction(random);
        a.control = targets.at(random.below(int(targets.size())))->objectName();
        // From 100 to 899 thousandths, which keeps off the control's edges; ClickPoint below
        // covers the whole range.
        a.x = 100 + random.below(800);
        a.y = 100 + random.below(800);
        a.op = random.chance(60) ? 1 : 0;
    } else if (roll < 380 && !usableWindows.empty()) {
        a.kind = Kind::ClickPoint;
        a.window = quint8(random.pick(usableWindows));
        const int button = random.below(100);
        // Of 100 draws, 80 are left clicks, 13 right clicks and 7 double clicks.
        a.op = button < 80 ? 0 : button < 93 ? 1 : 2;
        a.x = random.below(1000);
        a.y = random.below(1000);
    } else if (roll < 630) {
        a.kind = Kind::Key;
        a.x = random.below(int(keyTable().size()));
    } else if (roll < 690) {
        a.kind = Kind::Type;
        fieldTarget(a);
        a.length = 1 + random.below(12);
    } else if (roll < 720) {
        a.kind = Kind::Commit;
        fieldTarget(a);
        a.length = 1 + random.below(200);
    } else if (roll < 745) {
        a.kind = Kind::Paste;
        fieldTarget(a);
        // fieldTarget has to run first, as the length is drawn according to the field it chose.
        a.length = pasteLength(random, a.control == QLatin1String("Logowanie"));
    } else if (roll < 800) {
        a.kind = Kind::LogIn;
        a.op = quint8(random.below(4));
    } else if (roll < 815) {
        a.kind = Kind::Clear;
        fieldTarget(a);
    } else if (roll < 850) {
        a.kind = Kind::Menu;
        a.window = 1;
        a.op = quint8(random.below(5));
    } else if (roll < 950) {
        a.kind = Kind::Window;
        // Any of the four, usable or not: a hidden or minimised window can be the target too.
        a.window = quint8(random.below(4));
        a.op = quint8(random.below(WindowOpCount));
        a.x = random.below(1000);
        a.y = random.below(1000);
    } else if (roll < 975) {
        a.kind = Kind::TreeEdit;
        a.window = 1;
        // One of the three items that checkTreeAndDate expects. The length may be 0, which leaves
        // the new text empty.
        a.x = random.below(3);
        a.length = random.below(30);
        a.op = quint8(random.below(3));
    } else {
        a.kind = Kind::Date;
        a.window = 1;
        a.op = quint8(random.below(2));
    }
    return a;
}

} // namespace monkey
