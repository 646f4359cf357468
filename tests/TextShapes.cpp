// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextShapes.h"

#include <iterator>
#include <random>

namespace {

// Words of one script each, 1 to 12 characters, on lines of up to 60
// characters, now and then an empty line.
template <typename Below> QString mixedScripts(qsizetype length, Below &below)
{
    // Each entry is a single UTF-16 unit, so at() never splits a character; the emoji take two
    // units and have their own table. In the last string letters and combining marks are drawn
    // separately, so a mark may follow a space or another mark.
    static const QString scripts[] = {
        QStringLiteral("abcdefghijklmnopqrstuvwxyz"),       QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"),
        QStringLiteral("абвгдежзийклмнопрстуфхцчшщыэюя"),   QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω"),
        QStringLiteral("אבגדהוזחטיכלמנסעפצקרשת"),           QStringLiteral("ابتثجحخدذرزسشصضطظعغفقكلمنهوي"),
        QStringLiteral("漢字仮名交じり文日本語中文한국어"), QStringLiteral("e\u0301a\u0308o\u0302u\u0300"),
    };
    static const char32_t emoji[] = {0x1F600, 0x1F47E, 0x1F4BB, 0x1F5A5, 0x1F389, 0x1F9D1};
    QString text;
    text.reserve(length);
    int lineLeft = below(61);
    while (text.size() < length) {
        if (lineLeft <= 0) {
            text += below(5) == 0 ? QStringLiteral("\n\n") : QStringLiteral("\n");
            lineLeft = below(61);
            continue;
        }
        // One more than the eight strings: 0 to 7 pick a string, 8 means emoji.
        const int script = below(int(std::size(scripts)) + 1);
        const int letters = 1 + below(12);
        for (int i = 0; i < letters; ++i) {
            if (script == int(std::size(scripts)))
                text += QString::fromUcs4(&emoji[below(int(std::size(emoji)))], 1);
            else
                text += scripts[script].at(below(int(scripts[script].size())));
        }
        text += u' ';
        // Counts characters, not units, and may go below zero: with 1 left, a word of 12 gives
        // -12, hence the <= 0 test above.
        lineLeft -= letters + 1;
    }
    // Exactly `length` units, never half of a pair.
    text.truncate(length);
    // The cut can fall inside an emoji; replacing its first half, rather than dropping it, keeps
    // the length exact.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.back() = u'x';
    return text;
}

} // namespace

const char *textShapeName(TextShape shape)
{
    switch (shape) {
    case TextShape::UnbrokenRun:
        return "run";
    case TextShape::Words:
        return "words";
    case TextShape::ShortLines:
        return "lines";
    case TextShape::EmptyLines:
        return "breaks";
    case TextShape::MixedScripts:
        return "scripts";
    }
    return "?";
}

QString shapedText(TextShape shape, qsizetype length, quint64 seed)
{
    static const QString polish = QStringLiteral("ąćęłńóśźż");
    // Nothing is drawn for this shape, so the seed has no effect.
    if (shape == TextShape::EmptyLines)
        return QString(length, u'\n');
    std::mt19937_64 random(seed);
    // The standard fixes the numbers mt19937_64 gives, and a plain remainder keeps them so; the
    // results of std::uniform_int_distribution may differ between libraries.
    const auto below = [&random](int n) { return int(random() % quint64(n)); };
    if (shape == TextShape::MixedScripts)
        return mixedScripts(length, below);
    QString text;
    text.reserve(length);
    // Words of 1 to 12 letters; lines of up to 40 characters.
    int untilBreak = 1 + below(12);
    int lineLeft = below(41);
    while (text.size() < length) {
        // Drawn as 3, lineLeft lets three characters through, spaces included, and breaks on the
        // fourth pass. A 0 gives an empty line.
        if (shape == TextShape::ShortLines && lineLeft-- == 0) {
            text += u'\n';
            lineLeft = below(41);
            continue;
        }
        // The count is not restarted at a line break, so a word can go on over the break and a
        // line can start with a space.
        if (shape != TextShape::UnbrokenRun && untilBreak-- == 0) {
            text += u' ';
            untilBreak = 1 + below(12);
            continue;
        }
        text += below(10) == 0 ? polish.at(below(int(polish.size()))) : QChar(char16_t(u'a' + below(26)));
    }
    return text;
}
