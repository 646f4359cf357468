// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QRect>
#include <QStringList>

#include <cstddef>

class QWidget;

// One row of a window's control table, as the layout promises it.
struct ControlRow {
    const char *name;
    const char *kind;   // class name
    const char *parent; // object name of the parent ("client": the window itself)
    QRect geometry;     // relative to the parent; labels keep the corner and size to their text
    const char *text;   // nullptr: no text of its own
    int pointSize;
    bool bold;
    bool visible;
    int tabOrder; // -1: no place in the tab order
};

// Adds a column "row" and one data row per control, tagged with its name,
// holding the control's index in the table.
void addControlRows(const ControlRow *rows, std::size_t count);

// The controls' names, in the table's order (their creation order).
QStringList controlNames(const ControlRow *rows, std::size_t count);

// The labels of a shown window beside the sizes that the layout stores: one
// line per label (measured, stored, error) on the test log, and a failure
// for a label more than maxOff pixels off in width or height. Returns the sum
// of |width error| + |height error|, each text in its font counted once.
int labelSizeErrors(const QWidget *window, const ControlRow *rows, std::size_t count, int maxOff);

// Checks one control of a shown window against its row: kind, parent,
// place and size, text, font, visibility, tab order, and what its kind
// brings (plain push buttons, raised one-pixel panels, labels that size
// themselves to their text without wrapping or painting a background).
// Reports through QTest; call QTest::currentTestFailed() after it.
void verifyControl(const QWidget *window, const ControlRow &row);
