// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UndoHistoryLimit.h"

#include <QtWidgets>

#include <algorithm>

namespace {

// Whether a key may change the text. Undo and redo only move within the
// history, and modifier and caret keys leave it alone, so Ctrl+Z still
// finds what it is meant to undo.
bool editsText(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return false;
    static constexpr QKeySequence::StandardKey edits[] = {QKeySequence::Paste,
                                                          QKeySequence::Cut,
                                                          QKeySequence::Delete,
                                                          QKeySequence::Backspace,
                                                          QKeySequence::DeleteStartOfWord,
                                                          QKeySequence::DeleteEndOfWord,
                                                          QKeySequence::DeleteEndOfLine,
                                                          QKeySequence::DeleteCompleteLine};
    for (const QKeySequence::StandardKey key : edits) {
        if (event->matches(key))
            return true;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    // Text goes in by the rule both boxes take a key's text by: format
    // characters always, nothing with Ctrl or Ctrl+Shift alone (a shortcut;
    // Ctrl+Alt may be AltGr, which types).
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    if (text.at(0).category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return text.at(0).isPrint();
}

// How many characters an edit from `before` to `after` removed plus how many
// it inserted, taking the longest common start and end as untouched.
qsizetype editedCharacters(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    const auto head = std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first - before.begin();
    const auto tail =
        std::mismatch(before.rbegin(), before.rbegin() + (shorter - head), after.rbegin()).first - before.rbegin();
    return (before.size() - head - tail) + (after.size() - head - tail);
}

// Builds the memo's document again from its own text. The raw text keeps
// what the plain text would change (no-break spaces, paragraph separators),
// so the text comes back exactly; caret, selection, view and the modified
// flag are put back.
void rebuildDocument(QPlainTextEdit *memo)
{
    QTextDocument *document = memo->document();
    const QTextCursor before = memo->textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    const int topPosition = memo->cursorForPosition(QPoint(0, 0)).position();
    const bool modified = document->isModified();
    memo->setPlainText(document->toRawText());
    QTextCursor after(document);
    after.setPosition(anchor);
    after.setPosition(position, QTextCursor::KeepAnchor);
    memo->setTextCursor(after);
    // The same line on top: its line number counts the lines of all the
    // paragraphs above it, so they are laid out first.
    const QTextBlock top = document->findBlock(topPosition);
    for (QTextBlock block = document->firstBlock(); block.isValid() && block != top; block = block.next())
        document->documentLayout()->blockBoundingRect(block);
    document->documentLayout()->blockBoundingRect(top);
    const QTextLine line = top.layout()->lineForTextPosition(topPosition - top.position());
    memo->verticalScrollBar()->setValue(top.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0));
    document->setModified(modified);
}

} // namespace

UndoHistoryLimit::UndoHistoryLimit(QWidget *box, std::function<qsizetype()> length, std::function<void()> dropHistory)
    : QObject(box)
    , m_length(std::move(length))
    , m_dropHistory(std::move(dropHistory))
{
    box->installEventFilter(this);
    // A scroll area takes drops on its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
        area->viewport()->installEventFilter(this);
}

bool UndoHistoryLimit::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (editsText(static_cast<QKeyEvent *>(event)))
            dropIfOverBudget();
        break;
    case QEvent::InputMethod:
        // Dropping the history resets the input method: never mid-composition.
        if (!m_composing)
            dropIfOverBudget();
        m_composing = !static_cast<QInputMethodEvent *>(event)->preeditString().isEmpty();
        break;
    case QEvent::Drop:
        dropIfOverBudget();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void UndoHistoryLimit::dropIfOverBudget()
{
    if (m_characters < CharacterBudget || m_characters < m_length() / 2)
        return;
    m_dropHistory();
    // After the drop: building a document again counts as an edit as well.
    m_characters = 0;
}

void limitUndoHistory(QLineEdit *box)
{
    auto *limit = new UndoHistoryLimit(
        box, [box] { return box->text().size(); },
        [box] {
            // Setting the same text again drops the history and emits no
            // change; caret, selection and the modified flag are put back.
            const int cursor = box->cursorPosition();
            const int start = box->selectionStart();
            const int length = box->selectionLength();
            const bool modified = box->isModified();
            box->setText(box->text());
            if (start < 0)
                box->setCursorPosition(cursor);
            else if (cursor == start)
                box->setSelection(start + length, -length);
            else
                box->setSelection(start, length);
            box->setModified(modified);
        });
    // textEdited comes before textChanged, so `last` still holds the text
    // from before the edit when it is counted.
    auto last = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textEdited, limit,
                     [limit, last](const QString &text) { limit->countEdit(editedCharacters(*last, text)); });
    QObject::connect(box, &QLineEdit::textChanged, limit, [last](const QString &text) { *last = text; });
}

void limitUndoHistory(QPlainTextEdit *memo)
{
    // Characters inserted since the document was last built: what its
    // buffer may hold beyond its own text.
    auto inserted = std::make_shared<qsizetype>(0);
    auto *limit = new UndoHistoryLimit(
        memo, [memo] { return qsizetype(memo->document()->characterCount()); },
        [memo, inserted] {
            QTextDocument *document = memo->document();
            const qsizetype length = document->characterCount();
            if (*inserted < UndoHistoryLimit::MemoRebuildBudget || *inserted < 4 * length) {
                // Clearing the stacks frees the undo commands, and takes
                // time in proportion to them alone. The modified flag is set
                // again, with the state it is measured against moved to now.
                document->clearUndoRedoStacks();
                const bool modified = document->isModified();
                const QSignalBlocker quiet(document);
                document->setModified(!modified);
                document->setModified(modified);
                return;
            }
            rebuildDocument(memo);
            *inserted = 0;
        });
    QObject::connect(memo->document(), &QTextDocument::contentsChange, limit,
                     [limit, inserted](int, int removed, int added) {
                         limit->countEdit(qsizetype(removed) + added);
                         *inserted += added;
                     });
}
