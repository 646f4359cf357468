// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextShapes.h"

#include <random>

const char *textShapeName(TextShape shape)
{
    switch (shape) {
    case TextShape::UnbrokenRun:
        return "run";
    case TextShape::Words:
        return "words";
    case TextShape::ShortLines:
        return "lines";
    }
    return "?";
}

QString shapedText(TextShape shape, qsizetype length, quint64 seed)
{
    static const QString polish = QStringLiteral("ąćęłńóśźż");
    std::mt19937_64 random(seed);
    const auto below = [&random](int n) { return int(random() % quint64(n)); };
    QString text;
    text.reserve(length);
    // Words of 1 to 12 letters; lines of up to 40 characters.
    int untilBreak = 1 + below(12);
    int lineLeft = below(41);
    while (text.size() < length) {
        if (shape == TextShape::ShortLines && lineLeft-- == 0) {
            text += u'\n';
            lineLeft = below(41);
            continue;
        }
        if (shape != TextShape::UnbrokenRun && untilBreak-- == 0) {
            text += u' ';
            untilBreak = 1 + below(12);
            continue;
        }
        text += below(10) == 0 ? polish.at(below(int(polish.size()))) : QChar(char16_t(u'a' + below(26)));
    }
    return text;
}
