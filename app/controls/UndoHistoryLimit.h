// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QObject>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

// Bounds how far back an edit box's undo reaches. Qt's edit boxes keep
// everything ever typed or deleted for their undo (a line edit about 16
// bytes per character, a text document the text itself), so over a long
// session they would grow without end. Once the characters inserted and
// removed since the history was last dropped reach CharacterBudget and half
// the box's length (dropping takes time in proportion to the length, so
// this keeps it O(1) per character edited), the history is dropped at the
// start of the next edit from the keyboard, an input method or a drop, and
// that edit can still be undone. Undo and redo keys, modifier keys and caret
// keys never drop it, and no input method composition is cut.
//
// A memo's document keeps every character ever inserted while it can undo,
// even once its undo stacks are cleared (measured: its text buffer grows by
// all the text inserted); building it again from its own text frees them,
// but takes time in proportion to its paragraphs (a few microseconds each:
// as long as pasting the text), so a memo drops its history by clearing the
// stacks, and builds its document again only when dropping it once
// MemoRebuildBudget characters (and four times its length) have been
// inserted since it was last built: its buffer stays within 2 MiB of its
// text.
class UndoHistoryLimit : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype CharacterBudget = 65536;
    static constexpr qsizetype MemoRebuildBudget = 1 << 20;

    // `length` tells how long the box's text is; `dropHistory` drops its
    // history and leaves text, caret, selection and view as they were.
    UndoHistoryLimit(QWidget *box, std::function<qsizetype()> length, std::function<void()> dropHistory);

    // Counts an edit that inserted and removed this many characters.
    void countEdit(qsizetype characters) { m_characters += characters; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dropIfOverBudget();

    std::function<qsizetype()> m_length;
    std::function<void()> m_dropHistory;
    qsizetype m_characters = 0;
    bool m_composing = false;
};

// Puts a line edit's or a plain-text memo's undo history under a limit; the
// limit is a child of the box.
void limitUndoHistory(QLineEdit *box);
void limitUndoHistory(QPlainTextEdit *memo);
