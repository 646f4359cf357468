// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LetterContacts.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Judges how a text reads by drawing each of its glyphs alone and comparing the pixels covered.
// layOut sets the text on one line and makes one Ink per glyph, all of one size and origin, so
// that the same indexes mean the same pixel in each. The three checks lay the text out afresh and
// go through it run by run; glyphs of different runs are not compared with each other.
// readingFaults joins the results of the three.
constexpr int HalfCovered = 128;

// The pixels a glyph covers at least half, row by row.
using Ink = std::vector<std::vector<bool>>;

Ink inkOf(const QGlyphRun &run, qsizetype index, QSize size, QPointF origin)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. From a transparent start, the alpha left after drawing
    // is the glyph's own coverage.
    image.fill(Qt::transparent);
    // The copy keeps the run's font; only the glyph and its position are replaced, so the glyph
    // stands where the layout put it, fractions of a pixel included.
    QGlyphRun one = run;
    one.setGlyphIndexes({run.glyphIndexes().at(index)});
    one.setPositions({run.positions().at(index)});
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawGlyphRun(origin, one);
    painter.end();
    Ink ink(size_t(size.height()), std::vector<bool>(size_t(size.width()), false));
    for (int y = 0; y < size.height(); ++y) {
        // Alpha runs from 0 to 255: 127 does not count as ink, 128 does.
        for (int x = 0; x < size.width(); ++x)
            ink[size_t(y)][size_t(x)] = qAlpha(image.pixel(x, y)) >= HalfCovered;
    }
    return ink;
}

// Both masks must have the same size, since a's row count also indexes b. Only pixels of the same
// row are compared: ink of a in column 5 meets ink of b in columns 4, 5 or 6, but not in column 7,
// and diagonal neighbours do not count.
bool meet(const Ink &a, const Ink &b)
{
    for (size_t y = 0; y < a.size(); ++y) {
        const std::vector<bool> &rowA = a[y];
        const std::vector<bool> &rowB = b[y];
        for (size_t x = 0; x < rowA.size(); ++x) {
            if (!rowA[x])
                continue;
            if (rowB[x] || (x > 0 && rowB[x - 1]) || (x + 1 < rowB.size() && rowB[x + 1]))
                return true;
        }
    }
    return false;
}

} // namespace

namespace {

// A text laid out on one line, and each glyph's ink.
struct LaidOut {
    std::vector<QGlyphRun> runs;
    std::vector<std::vector<Ink>> inks; // per run, per glyph
};

LaidOut layOut(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Only one line is created, so it must be wide enough that the text does not wrap; whatever
    // wrapped would be missing from the glyph runs.
    line.setLineWidth(1e6);
    layout.endLayout();
    const QPointF origin(4, 4);
    // Leaves 4 pixels on each side for ink that reaches past the text's measured box, as ink
    // outside the image is lost. A width of 50.6 gives 50 + 8 = 58 columns; the margin also takes
    // up the dropped fraction.
    const QSize size(int(line.naturalTextWidth()) + 8, int(line.height()) + 8);

    LaidOut laidOut;
    // A layout can return several runs, for instance when some characters come from a fallback
    // font. Runs and inks are filled together, so one index serves both.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const qsizetype count = run.glyphIndexes().size();
        std::vector<Ink> inks;
        inks.reserve(size_t(count));
        for (qsizetype i = 0; i < count; ++i)
            inks.push_back(inkOf(run, i, size, origin));
        laidOut.runs.push_back(run);
        laidOut.inks.push_back(std::move(inks));
    }
    return laidOut;
}

bool hasInk(const Ink &ink)
{
    return std::any_of(ink.cbegin(), ink.cend(), [](const std::vector<bool> &row) {
        return std::find(row.cbegin(), row.cend(), true) != row.cend();
    });
}

// The first and last column in which a glyph covers a pixel at least half.
std::pair<int, int> inkColumns(const Ink &ink)
{
    // Without ink these limits stay as they are and first ends up greater than last, so callers
    // check hasInk beforehand.
    int first = std::numeric_limits<int>::max();
    int last = std::numeric_limits<int>::min();
    for (const std::vector<bool> &row : ink) {
        for (size_t x = 0; x < row.size(); ++x) {
            if (row[x]) {
                first = std::min(first, int(x));
                last = std::max(last, int(x));
            }
        }
    }
    return {first, last};
}

// Where a glyph stands, for a report: "<what> at x <pen position>".
QString at(const QString &what, const QGlyphRun &run, size_t glyph)
{
    return QStringLiteral("%1 at x %2").arg(what).arg(run.positions().at(qsizetype(glyph)).x(), 0, 'f', 1);
}

} // namespace

QStringList letterContacts(const QFont &font, const QString &text)
{
    const LaidOut laidOut = layOut(font, text);
    QStringList contacts;
    for (size_t r = 0; r < laidOut.runs.size(); ++r) {
        const QGlyphRun &run = laidOut.runs[r];
        const std::vector<Ink> &inks = laidOut.inks[r];
        const qsizetype count = qsizetype(inks.size());
        // One glyph per character in these texts (no ligatures), so glyph i
        // is the run's character i.
        const bool onePerCharacter = count == text.size();
        for (qsizetype i = 0; i < count; ++i) {
            // Starting at i + 1 takes each pair once, and pairs that are not neighbours in the
            // text are tested too.
            for (qsizetype j = i + 1; j < count; ++j) {
                if (!meet(inks[size_t(i)], inks[size_t(j)]))
                    continue;
                // Glyph numbers count within the run: a text of five characters split into runs of
                // three and two matches neither count, so its pairs are reported by number.
                const QString pair =
                    onePerCharacter ? QString(text[i]) + text[j] : QStringLiteral("glyphs %1 and %2").arg(i).arg(j);
                // The place given is the pen position of the pair's second glyph.
                contacts.append(at(pair, run, size_t(j)));
            }
        }
    }
    return contacts;
}

QStringList lettersWithoutInk(const QFont &font, const QString &text)
{
    const LaidOut laidOut = layOut(font, text);
    QStringList missing;
    for (size_t r = 0; r < laidOut.runs.size(); ++r) {
        const std::vector<Ink> &inks = laidOut.inks[r];
        const bool onePerCharacter = qsizetype(inks.size()) == text.size();
        for (size_t i = 0; i < inks.size(); ++i) {
            if (hasInk(inks[i]))
                continue;
            const QChar letter = onePerCharacter ? text[qsizetype(i)] : QChar();
            // A space has no ink by nature, so it is not reported as missing.
            if (onePerCharacter && letter.isSpace())
                continue;
            const QString which = onePerCharacter ? QString(letter) : QStringLiteral("glyph %1").arg(i);
            missing.append(at(which, laidOut.runs[r], i));
        }
    }
    return missing;
}

QStringList narrowSpaces(const QFont &font, const QString &text)
{
    const LaidOut laidOut = layOut(font, text);
    QStringList narrow;
    for (size_t r = 0; r < laidOut.runs.size(); ++r) {
        const std::vector<Ink> &inks = laidOut.inks[r];
        // Which glyph is which character: only for texts of one glyph each.
        if (qsizetype(inks.size()) != text.size())
            continue;
        struct WordGap {
            qreal x;
            int columns;
        };
        std::vector<WordGap> wordGaps;
        // Stays at the lowest int if no word has two inked letters, as in "2 G"; then no space can
        // be found narrow.
        int widestLetterGap = std::numeric_limits<int>::min();
        int previousLast = 0;
        bool afterLetter = false;
        bool spaceSince = false;
        for (size_t i = 0; i < inks.size(); ++i) {
            if (text[qsizetype(i)].isSpace()) {
                // A space before the first inked letter separates nothing and is not counted. In a
                // run of spaces the flag stays set, so the run makes a single gap.
                spaceSince = afterLetter;
                continue;
            }
            // A letter without ink has no columns to measure, so the gap is taken between the
            // inked letters around it.
            if (!hasInk(inks[i]))
                continue;
            const auto [first, last] = inkColumns(inks[i]);
            if (afterLetter) {
                // Counts the empty columns between the two: ink ending at column 9 and starting
                // again at 12 gives 12 - 9 - 1 = 2. Letters whose columns overlap give a negative
                // gap.
                const int gap = first - previousLast - 1;
                if (spaceSince)
                    wordGaps.push_back({laidOut.runs[r].positions().at(qsizetype(i)).x(), gap});
                else
                    widestLetterGap = std::max(widestLetterGap, gap);
            }
            previousLast = last;
            afterLetter = true;
            spaceSince = false;
        }
        // Waits until the whole run is measured, because the widest letter gap may come after the
        // space. With letters up to 2 apart, a space of 2 is reported and one of 3 is not.
        for (const WordGap &gap : wordGaps) {
            if (gap.columns <= widestLetterGap)
                narrow.append(QStringLiteral("space before x %1: %2 px, letters up to %3 px apart")
                                  .arg(gap.x, 0, 'f', 1)
                                  .arg(gap.columns)
                                  .arg(widestLetterGap));
        }
    }
    return narrow;
}

QStringList readingFaults(const QFont &font, const QString &text)
{
    QStringList faults;
    // The prefix sets these entries apart from the contacts, which have the same "at x" form.
    for (const QString &missing : lettersWithoutInk(font, text))
        faults.append(QStringLiteral("no ") + missing);
    faults += letterContacts(font, text);
    faults += narrowSpaces(font, text);
    return faults;
}
