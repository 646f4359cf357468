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
