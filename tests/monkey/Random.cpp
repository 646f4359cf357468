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

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include <QtTest>
#include <QtWidgets>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>

namespace monkey {

// Text a player might type or paste: ASCII, Polish letters, emoji (also
// joined sequences), right-to-left scripts with direction marks, combining
// marks, NUL and other control characters, line and paragraph separators,
// and now and then a lone surrogate half. A long text reads more like a
// pasted document: mostly words, with the rest sprinkled in; every other
// one is of a shape that costs the edit boxes most to lay out (one unbroken
// run, one paragraph of words, many short lines).
QString randomText(quint64 seed, int length)
{
    if (length > 4096 && seed % 2 == 0)
        return shapedText(AllTextShapes[(seed / 2) % AllTextShapes.size()], length, seed);
    const bool document = length > 4096;
    static const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString rightToLeft = QStringLiteral("אבגדהוזחטיכלמנסעפצקרשת"
                                                      "ابتثجحخدذرزسشصضطظعغفقكلمنهوي");
    static const char32_t marks[] = {0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066,
                                     0x2067, 0x2069, 0x0301, 0x0308, 0x20DD, 0xFEFF, 0x200D, 0xFE0F};
    static const char32_t emoji[] = {0x1F600, 0x1F47E, 0x1F4BB, 0x1F5A5, 0x1F389, 0x1F1F5,
                                     0x1F1F1, 0x1F468, 0x1F469, 0x1F3FD, 0x2764,  0x1F9D1};
    Random random(seed);
    QString text;
    text.reserve(length + 2);
    while (text.size() < length) {
        const int kind = random.below(100);
        if (document && kind < 90) {
            const int word = random.below(100);
            if (word < 12)
                text += u' ';
            else if (word < 14)
                text += u'\n';
            else if (word < 24)
                text += polish.at(random.below(int(polish.size())));
            else
                text += QChar(char16_t(u'a' + random.below(26)));
            continue;
        }
        if (kind < 45) {
            text += QChar(char16_t(0x20 + random.below(0x5F)));
        } else if (kind < 60) {
            text += polish.at(random.below(int(polish.size())));
        } else if (kind < 68) {
            text += rightToLeft.at(random.below(int(rightToLeft.size())));
        } else if (kind < 76) {
            const char32_t c = emoji[random.below(int(std::size(emoji)))];
            text += QString::fromUcs4(&c, 1);
        } else if (kind < 82) {
            const char32_t c = marks[random.below(int(std::size(marks)))];
            text += QString::fromUcs4(&c, 1);
        } else if (kind < 90) {
            static const char16_t controls[] = {0x0000, 0x0001, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B, 0x000C,
                                                0x000D, 0x001B, 0x007F, 0x0085, 0x009B, 0x2028, 0x2029};
            text += QChar(controls[random.below(int(std::size(controls)))]);
        } else if (kind < 99) {
            text += QChar(char16_t(0x00A0 + random.below(0x2FFF)));
        } else {
            text += QChar(char16_t(0xD800 + random.below(0x800))); // a lone surrogate half
        }
    }
    return text;
}

// A paste: mostly small, sometimes large, now and then up to 1 MB (more than
// either box holds: the rest is refused).
int pasteLength(Random &random, bool intoMemo)
{
    const int bucket = random.below(1000);
    if (bucket < 900)
        return 1 + random.below(1000);
    if (bucket < 995)
        return 1000 + random.below(intoMemo ? 64 * 1024 : 16 * 1024);
    return 64 * 1024 + random.below(1024 * 1024 - 64 * 1024 + 1);
}

} // namespace monkey
