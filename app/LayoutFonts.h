// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QFont>
#include <QString>

class QWidget;

// The layouts are drawn in "MS Sans Serif" (8 pt for the windows, larger
// sizes for some labels), and their labels size themselves to their texts.
// Where that font is available it is used as it is. Elsewhere one installed
// stand-in takes its place, chosen once per run, in sizes that make the
// labels measure as the layouts store them. Every font the program shows
// comes from here.

// The family the layouts' font is shown in: "MS Sans Serif" itself, or its
// stand-in.
QString layoutFontFamily();

// The font a stored "MS Sans Serif" font is shown in; any other font is
// returned unchanged.
QFont layoutFont(const QFont &stored);
// The same for the font of the given point size.
QFont layoutFont(int pointSize, bool bold = false);

// The windows' font, "MS Sans Serif" 8 pt, as shown; also the font of the
// application's own texts (message boxes, menus).
QFont windowFont();

// Puts the shown fonts in place of the stored ones on a window and on each of
// its controls that has a font of its own.
void applyLayoutFonts(QWidget *window);
