// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConsoleMemo.h"

#include "ConsoleMemoLayout.h"

#include <QtWidgets>

namespace {

// The first `room` characters of `text`, never half of a surrogate pair.
QString fitted(const QString &text, qsizetype room)
{
    // Lengths here are UTF-16 units, so a character outside the basic plane takes two.
    if (text.size() <= room)
        return text;
    if (room <= 0)
        return {};
    // With room 2, "a" followed by a surrogate pair would be cut after the pair's first half, so
    // room drops to 1 and only "a" is kept.
    if (text.at(room - 1).isHighSurrogate())
        --room;
    return text.left(room);
}

// What a key adds to the text, as Qt's memo would insert it.
QString insertedBy(const QKeyEvent *event)
{
    // Enter usually carries "\r" as its text, which is not printable and would be taken below for
    // a key that adds nothing.
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator))
        return QStringLiteral("\n");
    const QString text = event->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t'))
        return text;
    return {};
}

} // namespace

ConsoleMemo::ConsoleMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    auto *document = new QTextDocument(this);
    document->setDocumentLayout(new ConsoleMemoLayout(document));
    setDocument(document);
}

// characterCount() includes the final paragraph separator, so an empty document counts 1 and gives
// 0 here.
qsizetype ConsoleMemo::length() const
{
    return document()->characterCount() - 1;
}

// Typing replaces the selection, so its characters count as free: a full memo with 3 characters
// selected has room for 3.
qsizetype ConsoleMemo::room() const
{
    const QTextCursor cursor = textCursor();
    return TextLimit - length() + (cursor.selectionEnd() - cursor.selectionStart());
}

void ConsoleMemo::keyPressEvent(QKeyEvent *event)
{
    const QString text = insertedBy(event);
    // Keys that add no text, such as arrows and Backspace, must pass even when the memo is full.
    if (text.isEmpty() || text.size() <= room()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const QString part = fitted(text, room());
    if (part.isEmpty())
        return;
    // Key_unknown without modifiers matches no editing shortcut, so the base class just inserts
    // the shortened text.
    QKeyEvent cut(event->type(), Qt::Key_unknown, Qt::NoModifier, part, event->isAutoRepeat());
    QPlainTextEdit::keyPressEvent(&cut);
}

void ConsoleMemo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    // The commit may also replace text around the cursor, which frees that many characters.
    const qsizetype room = this->room() + event->replacementLength();
    if (commit.size() <= room) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Sent on even if nothing of the commit fits, so that the base class still updates the preedit
    // text.
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitted(commit, room), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    event->accept();
}

void ConsoleMemo::insertFromMimeData(const QMimeData *source)
{
    const QString text = source->text();
    if (text.size() <= room()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString part = fitted(text, room());
    if (part.isEmpty())
        return;
    QMimeData cut;
    cut.setText(part);
    QPlainTextEdit::insertFromMimeData(&cut);
}

void appendConsoleLine(ConsoleMemo *memo, const QString &line)
{
    QTextDocument *document = memo->document();
    // An empty last block means the text is empty or ends with a line break.
    const bool startsOwnRow = document->lastBlock().length() <= 1;
    // Inserting through a cursor bypasses the overrides above, so the limit is applied here.
    // room() would not do: it counts the selection as free, but this insertion replaces nothing.
    const QString added = fitted(startsOwnRow ? line + u'\n' : u'\n' + line, ConsoleMemo::TextLimit - memo->length());
    if (added.isEmpty())
        return;

    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    // textCursor() returned a copy, so the memo's own cursor moves only when it is set back.
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
}
