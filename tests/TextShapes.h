// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QString>

#include <array>

// Long texts of the shapes that cost an edit box the most: one unbroken run
// of letters (nowhere to wrap), ordinary words on one line (one paragraph to
// wrap), many short lines, nothing but line breaks (a paragraph per
// character), and words of many scripts (Latin, Polish, Cyrillic, Greek,
// Hebrew, Arabic, ideographs, combining marks, emoji as surrogate pairs) on
// lines of mixed length with empty lines between. The benchmark of the edit
// boxes and the monkey test both use them.
enum class TextShape { UnbrokenRun, Words, ShortLines, EmptyLines, MixedScripts };

inline constexpr std::array<TextShape, 5> AllTextShapes = {
    TextShape::UnbrokenRun, TextShape::Words, TextShape::ShortLines, TextShape::EmptyLines, TextShape::MixedScripts};

// "run", "words", "lines", "breaks", "scripts".
const char *textShapeName(TextShape shape);

// `length` UTF-16 units of that shape, the same for the same seed; a
// surrogate pair is never cut in half.
QString shapedText(TextShape shape, qsizetype length, quint64 seed);
