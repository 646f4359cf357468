// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

// What the tests expect of the layouts, written once, as data: the files in
// tests/layout/ (tab-separated, a header line naming the columns), compiled
// into the test support library. The .ui files make the windows; these
// tables say what the player must find in them.
//
//   windows.tsv        each window: instance, class, caption, outer frame,
//                      how far its labels' sizes may be off in all
//   INSTANCE.tsv       its controls in creation order: name, class, parent,
//                      place and size, text ("\n" a line break), font size,
//                      bold, visible at start, tab order
//   handlers.tsv       which control shows, hides or closes what
//   menus.tsv          each menu's entries in menu order: the menu bar's
//                      menus and their entries, text and access key

// One row of a window's control table, as the layout promises it.
struct ControlRow {
    QString name;
    QString kind;   // class name
    QString parent; // object name of the parent ("client": the window itself)
    QRect geometry; // relative to the parent; labels keep the corner and size to their text
    QString text;   // empty: no text of its own
    int pointSize;
    bool bold;
    bool visible;
    int tabOrder; // -1: no place in the tab order
};
using ControlTable = QList<ControlRow>;

// The control table of a window by its instance name ("Zarn", "Form2" ...).
const ControlTable &controlTable(const QString &instance);
// One row of it; a name not in the table ends the test program.
const ControlRow &controlRow(const QString &instance, const QString &name);
// A control's place and size in its window's client area (the parents'
// places added up).
QRect clientRect(const QString &instance, const QString &name);

struct WindowRow {
    QString instance; // "Zarn", "Form2" ...
    QString kind;     // class name
    QString caption;
    QRect frame; // outer frame, in screen coordinates
    // The most that its labels' sizes may be off from the stored ones in
    // all (labelSizeErrors); -1: no bound.
    int labelSizeError;
};
// The four windows in creation order.
const QList<WindowRow> &windowTable();
const WindowRow &windowRow(const QString &instance);
// Whether the name is one of the windows' instance names.
bool isWindowInstance(const QString &name);

// What a click on a control does: shows or hides a control of the same
// window, or shows or closes a window.
struct HandlerRow {
    QString window; // instance
    QString control;
    enum Action { Show, Hide, Close } action;
    QString target; // a control of the window, or a window's instance
};
const QList<HandlerRow> &handlerTable();

// One entry of a window's menus: a menu on the menu bar, or an entry of a
// menu. The rows of one menu are in its order.
struct MenuRow {
    QString window; // instance
    QString menu;   // object name of the menu bar or menu it is in
    QString entry;  // object name of the menu (on the menu bar) or entry
    QString text;   // as the player reads it
    QChar key;      // its access key, a character of the text
    // The text with its access key marked ("&Gra").
    QString markedText() const;
};
const QList<MenuRow> &menuTable();
// The entries of one menu, in its order.
QList<MenuRow> menuEntries(const QString &window, const QString &menu);

// Adds a column "row" and one data row per control, tagged with its name,
// holding the control's index in the table.
void addControlRows(const ControlTable &rows);

// The controls' names, in the table's order (their creation order).
QStringList controlNames(const ControlTable &rows);

// The labels of a shown window beside the sizes that the layout stores: one
// line per label (measured, stored, error) on the test log, and a failure
// for a label more than maxOff pixels off in width or height. Returns the sum
// of |width error| + |height error|, each text in its font counted once.
int labelSizeErrors(const QWidget *window, const ControlTable &rows, int maxOff);

// Checks one control of a shown window against its row: kind, parent,
// place and size, text, font, visibility, tab order, and what its kind
// brings (plain push buttons, raised one-pixel panels, labels that size
// themselves to their text without wrapping or painting a background).
// Reports through QTest; call QTest::currentTestFailed() after it.
void verifyControl(const QWidget *window, const ControlRow &row);
