// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LetterContacts.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <vector>

namespace {

constexpr int HalfCovered = 128;

// The pixels a glyph covers at least half, row by row.
using Ink = std::vector<std::vector<bool>>;

Ink inkOf(const QGlyphRun &run, qsizetype index, QSize size, QPointF origin)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QGlyphRun one = run;
    one.setGlyphIndexes({run.glyphIndexes().at(index)});
    one.setPositions({run.positions().at(index)});
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawGlyphRun(origin, one);
    painter.end();
    Ink ink(size_t(size.height()), std::vector<bool>(size_t(size.width()), false));
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            ink[size_t(y)][size_t(x)] = qAlpha(image.pixel(x, y)) >= HalfCovered;
    }
    return ink;
}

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

QStringList letterContacts(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QPointF origin(4, 4);
    const QSize size(int(line.naturalTextWidth()) + 8, int(line.height()) + 8);

    QStringList contacts;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const qsizetype count = run.glyphIndexes().size();
        std::vector<Ink> inks;
        inks.reserve(size_t(count));
        for (qsizetype i = 0; i < count; ++i)
            inks.push_back(inkOf(run, i, size, origin));
        // One glyph per character in these texts (no ligatures), so glyph i
        // is the run's character i.
        const bool onePerCharacter = count == text.size();
        for (qsizetype i = 0; i < count; ++i) {
            for (qsizetype j = i + 1; j < count; ++j) {
                if (!meet(inks[size_t(i)], inks[size_t(j)]))
                    continue;
                const QString pair =
                    onePerCharacter ? QString(text[i]) + text[j] : QStringLiteral("glyphs %1 and %2").arg(i).arg(j);
                contacts.append(QStringLiteral("%1 at x %2").arg(pair).arg(run.positions().at(j).x(), 0, 'f', 1));
            }
        }
    }
    return contacts;
}
