// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QString>

#include <array>

// Long texts of the shapes that cost an edit box the most: one unbroken run
// of letters (nowhere to wrap), ordinary words on one line (one paragraph to
// wrap), and many short lines. The benchmark of the edit boxes and the monkey
// test both use them.
enum class TextShape { UnbrokenRun, Words, ShortLines };

inline constexpr std::array<TextShape, 3> AllTextShapes = {TextShape::UnbrokenRun, TextShape::Words,
                                                           TextShape::ShortLines};

// "run", "words", "lines".
const char *textShapeName(TextShape shape);

// `length` UTF-16 units of that shape (Latin and Polish letters), the same
// for the same seed.
QString shapedText(TextShape shape, qsizetype length, quint64 seed);
