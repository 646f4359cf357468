// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

// Where a text drawn in a font has two of its letters run into one another,
// so that they may read as one ("rn" as "m"). Each glyph is drawn alone at
// the place the text's layout gives it; two glyphs meet where, in one pixel
// row, a pixel that one of them covers at least half lies on or right next
// to a pixel that the other covers at least half: no pixel between them is
// even half light. Returns one entry per such pair, "rn at x 12.4"; none for
// a text whose letters all stand apart.
QStringList letterContacts(const QFont &font, const QString &text);

// The letters of a text drawn in a font whose glyph, drawn alone at its
// place, covers no pixel even half: a letter that the font's hinting fitted
// away (a capital "I" as a faint column split between two pixels). Returns
// one entry per such letter, "I at x 0.0".
QStringList lettersWithoutInk(const QFont &font, const QString &text);

// The spaces of a text drawn in a font that do not read as spaces: where
// the words on either side of a space (or a run of spaces) stand no further
// apart, in whole columns of pixels that neither covers even half, than the
// widest such gap between two letters of a word in the text ("2 GB" read as
// "2GB"). Returns one entry per such space, "space before x 8.9: 2 px,
// letters up to 2 px apart".
QStringList narrowSpaces(const QFont &font, const QString &text);

// Everything of the above that keeps a text drawn in a font from reading as
// written: its letters without ink ("no I at x 0.0"), the letters that meet
// and the spaces that do not read as spaces. None for a text that reads right.
QStringList readingFaults(const QFont &font, const QString &text);
