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

// Holds the table of keys the monkey may press and turns actions and widgets into the short texts
// used in traces and failure reports. A Key action carries only a row number of the table, in its
// x: generateAction draws it below the table's size and describe looks it up again. Nothing here
// changes an action or a window. The lookups by window, key and op are unchecked, so an action
// must hold values inside the ranges that generateAction draws from.
const std::vector<KeyStroke> &keyTable()
{
    // Tab, Enter and Space stand twice on purpose of weight: a row is drawn evenly, so each of
    // them comes up in 2 of 44 draws and the other rows in 1. Adding, removing or moving a row
    // changes which key a given draw or a stored x means.
    static const std::vector<KeyStroke> keys = {
        {Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
        {Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
        {Qt::Key_Left, Qt::NoModifier, "", "Left"},
        {Qt::Key_Right, Qt::NoModifier, "", "Right"},
        {Qt::Key_Up, Qt::NoModifier, "", "Up"},
        {Qt::Key_Down, Qt::NoModifier, "", "Down"},
        {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},
        {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "keypad Enter"},
        {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
        {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Esc"},
        {Qt::Key_F2, Qt::NoModifier, "", "F2"},
        {Qt::Key_F4, Qt::NoModifier, "", "F4"},
        {Qt::Key_F4, Qt::AltModifier, "", "Alt+F4"},
        {Qt::Key_Home, Qt::NoModifier, "", "Home"},
        {Qt::Key_End, Qt::NoModifier, "", "End"},
        {Qt::Key_PageUp, Qt::NoModifier, "", "PageUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "", "PageDown"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", "Delete"},
        {Qt::Key_Left, Qt::ShiftModifier, "", "Shift+Left"},
        {Qt::Key_End, Qt::ShiftModifier, "", "Shift+End"},
        {Qt::Key_Down, Qt::AltModifier, "", "Alt+Down"},
        {Qt::Key_A, Qt::ControlModifier, "\x01", "Ctrl+A"},
        {Qt::Key_C, Qt::ControlModifier, "\x03", "Ctrl+C"},
        {Qt::Key_X, Qt::ControlModifier, "\x18", "Ctrl+X"},
        {Qt::Key_V, Qt::ControlModifier, "\x16", "Ctrl+V"},
        {Qt::Key_Z, Qt::ControlModifier, "\x1a", "Ctrl+Z"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", "Ctrl+Shift+Z"},
        {Qt::Key_Y, Qt::ControlModifier, "\x19", "Ctrl+Y"},
        {Qt::Key_G, Qt::AltModifier, "g", "Alt+G"},
        {Qt::Key_I, Qt::AltModifier, "i", "Alt+I"},
        {Qt::Key_W, Qt::NoModifier, "w", "W"},
        {Qt::Key_O, Qt::NoModifier, "o", "O"},
        {Qt::Key_R, Qt::NoModifier, "R", "R"},
        {Qt::Key_1, Qt::NoModifier, "1", "1"},
        {Qt::Key_Menu, Qt::NoModifier, "", "Menu"},
        {Qt::Key_F10, Qt::ShiftModifier, "", "Shift+F10"},
        {Qt::Key_F10, Qt::NoModifier, "", "F10"},
        {Qt::Key_Alt, Qt::AltModifier, "", "Alt"},
        // The ends of a memo, and selecting to its end.
        {Qt::Key_Home, Qt::ControlModifier, "", "Ctrl+Home"},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, "", "Ctrl+Shift+End"},
    };
    return keys;
}

// The index is the window number used everywhere, in the same order as m_forms. The names also
// serve as keys: setUp finds the layout tables by them, and applyHandler compares them with the
// handler table's targets, so changing one affects more than the messages.
const char *const WindowNames[4] = {"Zarn", "Form2", "Form3", "Form4"};

// A widget without an object name is told by its class instead, so that a trace still says what
// kind of object had the focus.
QString describe(const QObject *object)
{
    // The focus widget, focus window or login window's own focus may be null; stateSummary passes
    // them on without a test.
    if (!object)
        return QStringLiteral("none");
    return object->objectName().isEmpty() ? QLatin1String(object->metaObject()->className()) : object->objectName();
}

// What op, x and y mean depends on the kind, so each case reads them in its own way.
QString describe(const Action &a)
{
    // Read before the kind is looked at, so even an action that does not print its window needs an
    // index from 0 to 3.
    const QString window = QLatin1String(WindowNames[a.window]);
    switch (a.kind) {
    case Kind::Click:
        // The strings fill %1 to %3 in one call; each number after them takes the lowest marker
        // left, so x must come before y.
        return QStringLiteral("%1 %2.%3 at %4,%5")
            .arg(a.op == 1 ? QStringLiteral("right-click") : QStringLiteral("click"), window, a.control)
            .arg(a.x)
            .arg(a.y);
    case Kind::ClickPoint:
        return QStringLiteral("%1 %2 at %3,%4")
            .arg(a.op == 0   ? QStringLiteral("click")
                 : a.op == 1 ? QStringLiteral("right-click")
                             : QStringLiteral("double-click"),
                 window)
            .arg(a.x)
            .arg(a.y);
    case Kind::Key:
        // Here x is a row of keyTable, not a position.
        return QStringLiteral("key %1").arg(QLatin1String(keyTable()[size_t(a.x)].name));
    case Kind::Type:
        // The text is named by its length and seed instead of being printed, as it can be long:
        // run pastes 1024 * 1024 characters at its start.
        return QStringLiteral("type %1 characters into %2.%3 (text %4)")
            .arg(a.length)
            .arg(window, a.control)
            .arg(a.seed);
    case Kind::Commit:
        return QStringLiteral("input method commits %1 characters into %2.%3 (text %4)")
            .arg(a.length)
            .arg(window, a.control)
            .arg(a.seed);
    case Kind::Paste:
        return QStringLiteral("paste %1 characters into %2.%3 (text %4)")
            .arg(a.length)
            .arg(window, a.control)
            .arg(a.seed);
    case Kind::LogIn: {
        // Indexed by op, 0 to 3. With 0 the name is only typed, and the line ends after the field.
        static const char *const then[] = {"", ", click Zaloguj", ", Tab, Space", ", Tab, Enter"};
        return QStringLiteral("type AdminLogin into Zarn.LabeledEdit1%1").arg(QLatin1String(then[a.op]));
    }
    case Kind::Clear:
        return QStringLiteral("clear %1.%2").arg(window, a.control);
    case Kind::Menu: {
        // Indexed by op, 0 to 4, the range generateAction draws for a menu.
        static const char *const routes[] = {"Gra > Wyjscie by keys", "Informacje > O Zarn by keys",
                                             "Gra > Wyjscie by mouse", "Informacje > O Zarn by mouse",
                                             "open a menu and leave it"};
        // The seed is shown as the answer because answerBox and answerMenu draw their choices from
        // it.
        return QStringLiteral("menu %1 (answer %2)").arg(QLatin1String(routes[a.op])).arg(a.seed);
    }
    case Kind::Window: {
        // The texts follow the values of the window operations, such as Restore. A new operation
        // needs its text at the same place, or the lookup names the wrong one or reads past the
        // end.
        static const char *const ops[] = {"close box", "minimise", "restore", "maximise",
                                          "resize",    "move",     "Show",    "Close"};
        return QStringLiteral("%1 %2 (%3,%4)").arg(QLatin1String(ops[a.op]), window).arg(a.x).arg(a.y);
    }
    case Kind::TreeEdit:
        return QStringLiteral("edit tree item %1 with %2 characters (text %3), then %4")
            .arg(a.x)
            .arg(a.length)
            .arg(a.seed)
            .arg(a.op == 0   ? QStringLiteral("Enter")
                 : a.op == 1 ? QStringLiteral("Esc")
                             : QStringLiteral("click away"));
    case Kind::Date:
        // The seed is printed because generateAction sets nothing else that tells one date change
        // by the same route from another.
        return QStringLiteral("change the date by %1 (%2)")
            .arg(a.op == 0 ? QStringLiteral("keys") : QStringLiteral("calendar"))
            .arg(a.seed);
    }
    // Reached only by a kind without a case. The switch has no default, which lets a compiler warn
    // when a new kind is not handled.
    return QString();
}

} // namespace monkey
