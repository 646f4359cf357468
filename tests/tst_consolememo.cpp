// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The console memo's own layout breaks its lines where Qt's plain-text layout
// does, only faster: every text below is laid out both ways at the memo's
// width and the lines compared. A key at the memo's limit changes in its
// document only what the key itself changes, and what a selection gives the
// clipboard is what Qt's own memo gives, and a paste is pasted and undone
// as in Qt's. The memo is the login window's own,
// with its size and wrapping as the game makes them.

#include "ConsoleMemo.h"
#include "GameFixture.h"
#include "TApplication.h"
#include "TextShapes.h"
#include "UndoHistoryLimit.h"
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
    void keyAtTheLimitChangesOnlyItsOwn_data();
    void keyAtTheLimitChangesOnlyItsOwn();
    void selectionGivesWhatQtGives_data();
    void selectionGivesWhatQtGives();
    void pasteIsUndoneAsQtsIs_data();
    void pasteIsUndoneAsQtsIs();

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

void TestConsoleMemo::keyAtTheLimitChangesOnlyItsOwn_data()
{
    // The memo filled with a text of each shape one character short of its
    // limit, and filled again over all of it until more than the undo budget
    // is edited, so the key below also drops the history. At most how many
    // characters the document reports inserted plus removed for the key (a
    // new paragraph is reported with the characters around it).
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("changed");

    const struct {
        const char *name;
        QKeySequence key;
        int changed;
    } keys[] = {
        {"typing", QKeySequence(Qt::Key_X), 1},
        {"backspace", QKeySequence(Qt::Key_Backspace), 1},
        {"line break", QKeySequence(Qt::Key_Return), 3},
        {"select all and delete", QKeySequence(QKeySequence::SelectAll), 0},
    };
    for (const TextShape shape : AllTextShapes) {
        const QString text = shapedText(shape, ConsoleMemo::TextLimit - 1, 20240607);
        for (const auto &key : keys)
            QTest::addRow("%s: %s", textShapeName(shape), key.name) << text << key.key << key.changed;
    }
}

void TestConsoleMemo::keyAtTheLimitChangesOnlyItsOwn()
{
    QFETCH(QString, text);
    QFETCH(QKeySequence, key);
    QFETCH(int, changed);

    ConsoleMemo *box = memo();
    box->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
    for (qsizetype edited = text.size(); edited < UndoHistoryLimit::CharacterBudget; edited += 2 * text.size()) {
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keySequence(box, QKeySequence::Paste);
    }
    QCOMPARE(box->length(), text.size());

    qsizetype touched = 0;
    const QMetaObject::Connection counting =
        connect(box->document(), &QTextDocument::contentsChange, this,
                [&touched](int, int removed, int added) { touched += qsizetype(removed) + added; });
    QTest::keySequence(box, key);
    // Selecting all changes nothing; deleting the selection removes it all.
    if (key == QKeySequence(QKeySequence::SelectAll)) {
        QCOMPARE(touched, 0);
        QTest::keyClick(box, Qt::Key_Delete);
        changed = int(text.size());
    }
    disconnect(counting);
    QVERIFY2(touched >= 1 && touched <= changed, qPrintable(QString::number(touched)));
    // The key itself can still be undone.
    const QString after = box->toPlainText();
    QTest::keySequence(box, QKeySequence::Undo);
    QCOMPARE(box->toPlainText(), text);
    QTest::keySequence(box, QKeySequence::Redo);
    QCOMPARE(box->toPlainText(), after);
}

void TestConsoleMemo::selectionGivesWhatQtGives_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    const QString odd = QStringLiteral("a\u00A0b\u2028c\nd\te ") + QChar(u'\0') +
                        QStringLiteral("\U0001F4BB \u05E9\u05DC\u05D5\u05DD \u0627\u0644 *x* <b>&amp;</b>\n\n");
    QTest::newRow("all of many lines") << odd.repeated(20) << 0 << -1;
    QTest::newRow("from within a line to within another") << odd.repeated(5) << 3 << 40;
    QTest::newRow("backwards") << odd.repeated(5) << 50 << 7;
    QTest::newRow("line breaks alone") << QString(300, u'\n') << 10 << 200;
}

void TestConsoleMemo::selectionGivesWhatQtGives()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);

    // The game's memo and Qt's, the same text selected in both.
    struct QtsOwn : ConsoleMemo {
        QMimeData *ours() const { return ConsoleMemo::createMimeDataFromSelection(); }
        QMimeData *qts() const { return QPlainTextEdit::createMimeDataFromSelection(); }
    } box;
    box.setPlainText(text);
    QTextCursor cursor(box.document());
    cursor.setPosition(from);
    if (to < 0)
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    else
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);

    const std::unique_ptr<QMimeData> ours(box.ours());
    const std::unique_ptr<QMimeData> qts(box.qts());
    QCOMPARE(ours->formats(), qts->formats());
    for (const QString &format : qts->formats())
        QCOMPARE(ours->data(format), qts->data(format));
    QCOMPARE(ours->text(), qts->text());
}

void TestConsoleMemo::pasteIsUndoneAsQtsIs_data()
{
    // Steps: "type T", "paste T" (T put on the clipboard, then Ctrl+V),
    // "all" (Ctrl+A), "left", "undo", "redo".
    QTest::addColumn<QStringList>("steps");
    const auto row = [](const char *name, const QStringList &steps) { QTest::newRow(name) << steps; };
    row("between typing, in one line",
        {"type ab", "paste cd", "type ef", "undo", "undo", "redo", "undo", "undo", "redo", "redo"});
    row("of lines", {"type a", "paste b\nc\r\nd\u2029e\n", "type f", "undo", "undo", "redo", "undo", "undo"});
    row("within a line", {"type abcd", "left", "left", "paste 1\n2", "type z", "undo", "undo", "undo", "redo"});
    row("over a selection", {"type abc", "all", "paste x\ny", "undo", "undo", "redo", "redo"});
    row("of nothing over a selection", {"type abc", "all", "paste ", "type d", "undo", "undo"});
    row("of Windows lines, then typing", {"paste a\r\nb\r\nc", "type d", "undo", "redo", "type e", "undo"});
    row("twice", {"paste ab", "paste cd", "undo", "type e", "undo", "undo", "redo"});
}

void TestConsoleMemo::pasteIsUndoneAsQtsIs()
{
    QFETCH(QStringList, steps);

    ConsoleMemo ours;
    QPlainTextEdit qts;
    for (const QString &step : steps) {
        for (QPlainTextEdit *box : {static_cast<QPlainTextEdit *>(&ours), &qts}) {
            if (step.startsWith(QLatin1String("type "))) {
                QTest::keyClicks(box, step.mid(5));
            } else if (step.startsWith(QLatin1String("paste "))) {
                const QString text = step.mid(6);
                QGuiApplication::clipboard()->setText(text);
                QTest::keySequence(box, QKeySequence::Paste);
            } else if (step == QLatin1String("all")) {
                QTest::keySequence(box, QKeySequence::SelectAll);
            } else if (step == QLatin1String("left")) {
                QTest::keyClick(box, Qt::Key_Left);
            } else if (step == QLatin1String("undo")) {
                QTest::keySequence(box, QKeySequence::Undo);
            } else if (step == QLatin1String("redo")) {
                QTest::keySequence(box, QKeySequence::Redo);
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
        const QString after = QStringLiteral(" after \"%1\"").arg(step);
        QVERIFY2(ours.toPlainText() == qts.toPlainText(), qPrintable(ours.toPlainText() + after));
        QVERIFY2(ours.document()->blockCount() == qts.document()->blockCount(), qPrintable(after));
        QVERIFY2(ours.textCursor().position() == qts.textCursor().position(), qPrintable(after));
        QVERIFY2(ours.textCursor().anchor() == qts.textCursor().anchor(), qPrintable(after));
        // What a step undoes is compared by the texts after it; the document's
        // count of its undo commands differs from Qt's (Qt's copy adds some).
        QVERIFY2(ours.document()->isUndoAvailable() == qts.document()->isUndoAvailable(), qPrintable(after));
        QVERIFY2(ours.document()->isRedoAvailable() == qts.document()->isRedoAvailable(), qPrintable(after));
    }
}

ZARN_TEST_MAIN(TestConsoleMemo)
#include "tst_consolememo.moc"
