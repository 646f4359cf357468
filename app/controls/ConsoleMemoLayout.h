// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QPlainTextDocumentLayout>

// The console memo's layout: Qt's plain-text layout, with three costs of a
// long paragraph taken out. Qt lays an edited paragraph out twice per key,
// throws its shaped glyphs away after each layout (so that every repaint,
// the caret's blink included, shapes the whole paragraph again), and, when
// wrapping at word boundaries, measures the whole rest of an unbroken run
// for each of its lines before it breaks the run anywhere (time growing with
// the square of the run's length). Here a paragraph is laid out once per
// edit, keeps its glyphs, and a line that starts with a run too long for it
// is broken anywhere at once: the lines are the same as Qt's.
class ConsoleMemoLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit ConsoleMemoLayout(QTextDocument *document);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layOut(const QTextBlock &block);

    int m_blockCount = 1;
};
