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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

namespace monkey {

// What a player does, one function per kind of action: perform() looks the
// kind up in its table and runs the function, then lets the events settle.
void Monkey::perform(const Action &a)
{
    using Performer = void (Monkey::*)(const Action &);
    // A new Kind needs a row here as well: for a kind without one the loop below runs nothing, and
    // the action passes without effect. The table is static, so it is built once, on the first
    // call.
    static const std::pair<Kind, Performer> performers[] = {
        {Kind::Click, &Monkey::performClick},       {Kind::ClickPoint, &Monkey::performClickPoint},
        {Kind::Key, &Monkey::performKey},           {Kind::Type, &Monkey::performType},
        {Kind::Commit, &Monkey::performCommit},     {Kind::Paste, &Monkey::performPaste},
        {Kind::LogIn, &Monkey::performLogIn},       {Kind::Clear, &Monkey::performClear},
        {Kind::Menu, &Monkey::performMenu},         {Kind::Window, &Monkey::performWindow},
        {Kind::TreeEdit, &Monkey::performTreeEdit}, {Kind::Date, &Monkey::performDate},
    };
    for (const auto &[kind, performer] : performers) {
        if (kind == a.kind)
            (this->*performer)(a);
    }
    QCoreApplication::processEvents();
}

void Monkey::performClick(const Action &a)
{
    // The result is ignored because nothing follows the click. The functions below that send keys
    // afterwards have to test it.
    clickControl(a.window, a.control, a.x, a.y, a.op == 1 ? Qt::RightButton : Qt::LeftButton);
}

void Monkey::performClickPoint(const Action &a)
{
    QWidget *window = form(a.window);
    if (!usable(window))
        return;
    // op 2 falls through to the left button and sets the double-click flag, so a double click is
    // always a left one.
    clickAt(window, pointIn(window, a.x, a.y), a.op == 1 ? Qt::RightButton : Qt::LeftButton, a.op == 2);
}

void Monkey::performKey(const Action &a)
{
    // For this kind x is an index into the key table, not a position. operator[] does not check
    // it, so it must be at least 0 and below the table's size.
    const KeyStroke &stroke = keyTable()[size_t(a.x)];
    key(stroke.key, stroke.modifiers, QString::fromLatin1(stroke.text));
}

void Monkey::performType(const Action &a)
{
    if (clickInto(a)) {
        // The action stores just a seed and a length. The text is made again from them, so a
        // replayed list keys in the same characters.
        keyIn(randomText(a.seed, a.length));
        // Adds the length asked for, whether or not the field accepted all of it.
        countTyped(a);
    }
}

void Monkey::performCommit(const Action &a)
{
    if (clickInto(a)) {
        countTyped(a);
        commit(randomText(a.seed, a.length));
    }
}

void Monkey::performPaste(const Action &a)
{
    if (clickInto(a)) {
        countTyped(a);
        // The clipboard must hold the text before Ctrl+V arrives, because the paste reads it at
        // that moment. The key's own text is the control character 0x16, 22 for V as the 22nd
        // letter.
        QGuiApplication::clipboard()->setText(randomText(a.seed, a.length));
        key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    }
}

void Monkey::performLogIn(const Action &a)
{
    // Keys go to whatever has the keyboard, so a click that did not bring the focus to the login
    // field must end the action here. Otherwise the select-all and the login would land in another
    // widget.
    if (clickControl(0, QStringLiteral("LabeledEdit1")) && QApplication::focusWidget() == m_field) {
        // Selecting everything first makes the typed login replace the old content instead of
        // being added to it.
        key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        keyIn(AdminLogin);
        // op 0 matches neither branch: the login stays in the field and is not submitted.
        if (a.op == 1) {
            clickControl(0, QStringLiteral("Button1"));
        } else if (a.op >= 2) {
            key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            if (a.op == 2)
                key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            else
                key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        }
    }
}

void Monkey::performClear(const Action &a)
{
    if (clickInto(a)) {
        key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        key(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    }
}

void Monkey::performMenu(const Action &a)
{
    if (!usable(Form2))
        return;
    auto *bar = Form2->findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
    // op 4 has no menu of its own, so the lowest bit of the seed picks one: seed 7 opens
    // Informacje, seed 6 opens Gra.
    const bool about = a.op == 1 || a.op == 3 || (a.op == 4 && (a.seed & 1));
    auto *menu = Form2->findChild<QMenu *>(about ? QStringLiteral("Informacje1") : QStringLiteral("Gra1"));
    QAction *entry = Form2->findChild<QAction *>(about ? QStringLiteral("OZa1") : QStringLiteral("Wyjscie1"));
    if (a.op <= 1) {
        if (QGuiApplication::focusWindow() != Form2->windowHandle())
            return; // the keys would go to another window
        key(about ? Qt::Key_I : Qt::Key_G, Qt::AltModifier, about ? QStringLiteral("i") : QStringLiteral("g"));
        // The second letter is sent only once the menu is open. Without the test it would go as
        // plain text to whatever has the keyboard.
        if (menu->isVisible())
            key(about ? Qt::Key_O : Qt::Key_W, Qt::NoModifier, about ? QStringLiteral("o") : QStringLiteral("w"));
    } else {
        // actionGeometry() is in the menu bar's coordinates, while the click is made in the
        // form's, hence mapTo().
        const QRect title = bar->actionGeometry(menu->menuAction());
        clickAt(Form2, bar->mapTo(Form2, title.center()), Qt::LeftButton);
        if (a.op <= 3 && menu->isVisible() && menu->windowHandle()) {
            // The open menu is a window of its own, so the item's rectangle needs no mapping.
            const QRect item = menu->actionGeometry(entry);
            clickAt(menu, item.center(), Qt::LeftButton);
        }
    }
}

void Monkey::performWindow(const Action &a)
{
    TForm *window = form(a.window);
    const bool main = a.window == 0;
    // The window manager can reach only what is on the screen.
    if (!window->isVisible() && a.op != ShowOp)
        return;
    // Restore gets through for the other windows too, but m_minimized is cleared only when window
    // 0 is restored.
    if (m_minimized && a.op != Restore)
        return;
    switch (WindowOp(a.op)) {
    case CloseBox:
        if (main)
            break; // ends the program: the run's last action
        window->close();
        // The model follows by hand: m_shown must change together with the window, here and in
        // ShowOp and CloseOp, or the two disagree about what is on the screen.
        m_shown[a.window] = false;
        break;
    case Minimize:
        // The flag is added to the state, not put in its place. A maximized window stays marked as
        // maximized, and Restore, which removes just the minimized flag, brings it back maximized.
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
        if (main) {
            m_minimized = true;
            ++m_programMinimized;
        }
        break;
    case Restore:
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        if (main)
            m_minimized = false;
        break;
    case Maximize:
        // The exclusive or makes this a toggle: a second Maximize returns the window to its normal
        // size.
        if (!window->isMinimized())
            window->setWindowState(window->windowState() ^ Qt::WindowMaximized);
        break;
    case Resize:
        // x = 500 and y = 500 give 540 by 380. The offsets keep the size at 40 by 30 or more for
        // values from 0 up.
        if (window->windowState() == Qt::WindowNoState)
            window->resize(40 + a.x, 30 + a.y * 7 / 10);
        break;
    case Move:
        // Small values put the corner off the top left of the screen's origin: 0, 0 moves to -200,
        // -100, and 1000, 1000 to 800, 700.
        if (window->windowState() == Qt::WindowNoState)
            window->move(a.x - 200, a.y * 8 / 10 - 100);
        break;
    case ShowOp:
        if (m_minimized)
            break;
        window->Show();
        m_shown[a.window] = true;
        break;
    case CloseOp:
        if (main)
            break;
        window->Close();
        m_shown[a.window] = false;
        break;
    case WindowOpCount:
        break;
    }
    QCoreApplication::processEvents();
}

void Monkey::performTreeEdit(const Action &a)
{
    auto *tree = Form2->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    if (!clickable(tree) || a.x >= tree->topLevelItemCount())
        return;
    const QRect item = tree->visualItemRect(tree->topLevelItem(a.x));
    // An item scrolled out of view or hidden has no rectangle to click.
    if (item.isEmpty())
        return;
    // visualItemRect() is relative to the viewport, not to the tree widget, so the mapping starts
    // there.
    clickAt(Form2, tree->viewport()->mapTo(Form2, item.center()), Qt::LeftButton);
    key(Qt::Key_F2);
    commit(randomText(a.seed, a.length));
    if (a.op == 0)
        key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    else if (a.op == 1)
        key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    else
        clickControl(1, QStringLiteral("Panel2"), 20, 980);
}

void Monkey::performDate(const Action &a)
{
    // Lands between 200 and 699 per mille across, so the seed also varies which part of the date
    // is hit: 1234 gives 434.
    if (!clickControl(1, QStringLiteral("DateTimePicker1"), 200 + int(a.seed % 500), 500))
        return;
    auto *picker = Form2->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"));
    // A source of its own, seeded from the action, makes a replay press the same keys whatever
    // actions were removed before it.
    Random random(a.seed);
    if (a.op == 1)
        key(Qt::Key_Down, Qt::AltModifier);
    static const QKeyCombination keys[] = {Qt::Key_Up,
                                           Qt::Key_Down,
                                           Qt::Key_Left,
                                           Qt::Key_Right,
                                           Qt::Key_PageUp,
                                           Qt::Key_Home,
                                           Qt::Key_End,
                                           Qt::Key_Return,
                                           QKeyCombination(Qt::ControlModifier, Qt::Key_Left),
                                           QKeyCombination(Qt::ControlModifier, Qt::Key_Right)};
    // The date's separator (the format's first character that is not a
    // letter: "." in dd.MM.yyyy, "/" in M/d/yyyy) ends a part: the next
    // part is selected and the picker keeps the focus.
    const QString format = picker->displayFormat();
    // For dd.MM.yyyy this is 2. A format of letters only gives its full size, and the next line
    // then falls back to a dot.
    const qsizetype at =
        std::find_if(format.begin(), format.end(), [](QChar c) { return !c.isLetter(); }) - format.begin();
    const QChar separator = at < format.size() ? format[at] : QChar(u'.');
    // below(6) is 0 to 5 and the loop includes 0, so one to six keys are pressed.
    for (int i = random.below(6); i >= 0; --i) {
        if (random.chance(250)) {
            // Read before the key is sent, because the check afterwards compares the new part with
            // this one.
            const int part = picker->currentSectionIndex();
            // Judged only when the key reaches the picker: the picker can
            // be the focus widget while no window has the keyboard (after a
            // menu closed by a click into the window, for one).
            const bool inPicker = picker->hasFocus() && !picker->calendarWidget()->isVisible() &&
                                  keyboardWindow() == picker->window()->windowHandle();
            key(Qt::Key(separator.unicode()), Qt::NoModifier, separator);
            // The last part has no next one and is not judged: with three sections, part 1 must
            // lead to part 2, but part 2 is skipped since 2 + 1 is not below 3.
            if (inPicker && part + 1 < picker->sectionCount() &&
                (!picker->hasFocus() || picker->currentSectionIndex() != part + 1))
                fail(QStringLiteral("date"),
                     QStringLiteral("the separator \u201E%1\u201D in part %2 of %3 moved to part %4 (focus %5)")
                         .arg(separator)
                         .arg(part)
                         .arg(format)
                         .arg(picker->currentSectionIndex())
                         .arg(picker->hasFocus() ? QStringLiteral("kept")
                                                 : QStringLiteral("went to ") + describe(QApplication::focusWidget())));
            continue;
        }
        const QKeyCombination code = keys[random.below(int(std::size(keys)))];
        key(code.key(), code.keyboardModifiers(), code.key() == Qt::Key_Return ? QStringLiteral("\r") : QString());
    }
    // The number runs from 0 to 39, so it includes 0 and values above 31, which no day or month
    // can take.
    if (random.chance(300))
        keyIn(QString::number(random.below(40)));
}

} // namespace monkey
