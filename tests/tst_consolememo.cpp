// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The console memo's own layout breaks its lines where Qt's plain-text layout
// does, only faster: every text below is laid out both ways at the memo's
// width and the lines compared. The memo is the login window's own, with its
// size and wrapping as the game makes them.

#include "ConsoleMemo.h"
#include "GameFixture.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QtTest>
#include <QtWidgets>

namespace {

using Lines = QList<QPair<int, int>>; // start and length of each line

Lines linesOf(const QTextLayout &layout)
{
    Lines lines;
    for (int i = 0; i < layout.lineCount(); ++i)
        lines.append({layout.lineAt(i).textStart(), layout.lineAt(i).textLength()});
    return lines;
}

// What Qt's own layout makes of the text at that width and option.
Lines qtLines(const QString &text, const QFont &font, const QTextOption &option, qreal width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
    }
    layout.endLayout();
    return linesOf(layout);
}

} // namespace

class TestConsoleMemo : public GameTest {
    Q_OBJECT
private slots:
    void breaksLinesAsQtDoes_data();
    void breaksLinesAsQtDoes();
    void editedParagraphIsLaidOutAgain();

private:
    static ConsoleMemo *memo() { return Zarn->findChild<ConsoleMemo *>(QStringLiteral("Logowanie")); }
    // The width Qt's layout gets for the memo's lines.
    static qreal lineWidth() { return memo()->viewport()->width() - 2 * memo()->document()->documentMargin(); }
};

void TestConsoleMemo::breaksLinesAsQtDoes_data()
{
    QTest::addColumn<QString>("text");

    const QString run(3000, u'w');
    QTest::newRow("words") << QStringLiteral("Zalogowany jako Riru wcisnij OK aby przejsc do gry ").repeated(40);
    QTest::newRow("one unbroken run") << run;
    QTest::newRow("a short word, then a run") << QStringLiteral("ab ") + run + QStringLiteral(" cd ef");
    QTest::newRow("runs between words") << (QStringLiteral("jeden dwa ") + run.left(70)).repeated(20);
    QTest::newRow("a run of exactly a line's letters")
        << QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii iiiiiiii ").repeated(30);
    QTest::newRow("many spaces") << (QStringLiteral("a") + QString(200, u' ') + QStringLiteral("b ")).repeated(5);
    QTest::newRow("hyphens and slashes") << QStringLiteral("czarno-biało/zielono-żółte-niebieskie ").repeated(30);
    QTest::newRow("line separators") << (run.left(100) + QChar(QChar::LineSeparator)).repeated(5);
    QTest::newRow("no-break spaces") << (QStringLiteral("ab") + QChar(0x00A0)).repeated(200);
    QTest::newRow("ideographs") << QStringLiteral("漢字かな交じり文").repeated(60);
    QTest::newRow("right to left") << QStringLiteral("שלום עולם مرحبا بالعالم ").repeated(30);
    QTest::newRow("combining marks") << (QStringLiteral("e") + QString(40, QChar(0x0301))).repeated(30);
    QTest::newRow("emoji") << QStringLiteral("\U0001F4BB\U0001F468\u200D\U0001F469 ").repeated(100);
}

void TestConsoleMemo::breaksLinesAsQtDoes()
{
    QFETCH(QString, text);

    memo()->setPlainText(text);

    QTextDocument *document = memo()->document();
    const QTextBlock block = document->firstBlock();
    document->documentLayout()->blockBoundingRect(block);
    const Lines expected = qtLines(text, document->defaultFont(), document->defaultTextOption(), lineWidth());
    QVERIFY(expected.size() > 1);
    QCOMPARE(linesOf(*block.layout()), expected);
}

void TestConsoleMemo::editedParagraphIsLaidOutAgain()
{
    memo()->setPlainText(QString(2000, u'w'));
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::Start);

    // Spaces typed into the run give it places to break between words.
    QTextDocument *document = memo()->document();
    const int linesBefore = document->firstBlock().layout()->lineCount();
    QTest::keyClicks(memo(), QStringLiteral("ab cd "));
    const QTextBlock block = document->firstBlock();
    QCOMPARE(block.layout()->lineAt(0).textLength(), 6);
    QCOMPARE(block.lineCount(), block.layout()->lineCount());
    QCOMPARE(block.layout()->lineCount(), linesBefore + 1);
    QCOMPARE(linesOf(*block.layout()),
             qtLines(block.text(), document->defaultFont(), document->defaultTextOption(), lineWidth()));
}

ZARN_TEST_MAIN(TestConsoleMemo)
#include "tst_consolememo.moc"
