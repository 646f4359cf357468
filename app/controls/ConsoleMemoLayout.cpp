// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConsoleMemoLayout.h"

#include <QtGui>

#include <climits>

ConsoleMemoLayout::ConsoleMemoLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{
}

QRectF ConsoleMemoLayout::blockBoundingRect(const QTextBlock &block) const
{
    // A paragraph not laid out since it changed is laid out here, not by
    // the base class.
    if (block.isValid() && block.layout()->lineCount() == 0)
        const_cast<ConsoleMemoLayout *>(this)->layOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void ConsoleMemoLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(qMax(0, from + charsRemoved + charsAdded - 1));
    if (first == last && doc->blockCount() == m_blockCount && first.isValid() && first.length()) {
        // An edit within one paragraph: lay it out once; only when its
        // height changed does what lies below it move.
        const int linesBefore = first.lineCount();
        layOut(first);
        if (first.lineCount() == linesBefore)
            emit updateBlock(first);
        else
            emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
        return;
    }
    // Paragraphs added or removed: the base class keeps its count and lays
    // the changed ones out on demand (through blockBoundingRect).
    m_blockCount = doc->blockCount();
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

void ConsoleMemoLayout::layOut(const QTextBlock &block)
{
    QTextDocument *doc = document();
    const qreal margin = doc->documentMargin();
    QTextLayout *layout = block.layout();
    const QTextOption option = doc->defaultTextOption();
    layout->setTextOption(option);
    // Keep the shaped glyphs for painting and caret positions.
    layout->setCacheEnabled(true);

    qreal extraMargin = 0;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin = QFontMetricsF(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    // The width the memo gave its layout (the base class keeps it to
    // itself, and reports it here).
    const qreal given = frameBoundingRect(doc->rootFrame()).width();
    qreal width = given > 0 ? given : qreal(INT_MAX);
    width -= 2 * margin + extraMargin;

    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    const QString text = block.text();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype nextBreak = 0;
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);

    int previousLineCount = doc->lineCount();
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        if (wordOrAnywhere) {
            // Broken anywhere first; when a place to break between words
            // lies within that line, the word-boundary line is the one.
            layout->setTextOption(anywhere);
            line.setLineWidth(width);
            layout->setTextOption(option);
            const int start = line.textStart();
            const int end = start + line.textLength();
            // The first place to break after the line's start (found once
            // for all the lines of a long run).
            if (nextBreak >= 0 && nextBreak <= start) {
                breaks.setPosition(start);
                nextBreak = breaks.toNextBoundary();
            }
            if (nextBreak >= 0 && nextBreak <= end && end < text.size())
                line.setLineWidth(width);
        } else {
            line.setLineWidth(width);
        }
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
    }
    layout->endLayout();

    const_cast<QTextBlock &>(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
    if (doc->lineCount() != previousLineCount)
        emit documentSizeChanged(documentSize());
}
