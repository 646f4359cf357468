// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConsoleMemo.h"

#include "ConsoleMemoLayout.h"

#include <QtWidgets>

namespace {

// The first `room` characters of `text`, never half of a surrogate pair.
QString fitted(const QString &text, qsizetype room)
{
    if (text.size() <= room)
        return text;
    if (room <= 0)
        return {};
    if (text.at(room - 1).isHighSurrogate())
        --room;
    return text.left(room);
}

// Whether the document begins a new block after this character of an
// inserted text, as QTextCursor::insertText does.
bool startsBlock(QChar character)
{
    return character == u'\n' || character == u'\r' || character == QChar::ParagraphSeparator ||
           character == QChar(0xFDD0) || character == QChar(0xFDD1);
}

// What a key adds to the text, by the rule Qt's memo inserts a key's text
// by: format characters always; not with Ctrl or Ctrl+Shift alone;
// printable and private-use characters, a whole surrogate pair, a tab.
QString insertedBy(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator))
        return QStringLiteral("\n");
    QString text = event->text();
    if (text.isEmpty())
        return {};
    const QChar first = text.at(0);
    if (first.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    const bool pair = first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse || pair || first == u'\t')
        return text;
    return {};
}

// A selection's data as Qt's memo gives it, made from the selected text
// (paragraphs separated by U+2029, as the document holds them) when asked
// for.
class SelectionData : public QMimeData {
public:
    explicit SelectionData(QString selected)
        : m_selected(std::move(selected))
    {
    }

    QStringList formats() const override
    {
        QStringList formats{QStringLiteral("text/plain"), QStringLiteral("text/html")};
#if QT_CONFIG(textmarkdownwriter)
        formats.append(QStringLiteral("text/markdown"));
#endif
#if QT_CONFIG(textodfwriter)
        formats.append(QStringLiteral("application/vnd.oasis.opendocument.text"));
#endif
        return formats;
    }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        auto *self = const_cast<SelectionData *>(this);
        if (!m_plainSet) {
            // As a document's plain text: paragraph and line separators
            // become line breaks, no-break spaces spaces.
            QString plain = m_selected;
            for (QChar &c : plain) {
                switch (c.unicode()) {
                case 0xFDD0:
                case 0xFDD1:
                case QChar::ParagraphSeparator:
                case QChar::LineSeparator:
                    c = u'\n';
                    break;
                case QChar::Nbsp:
                    c = u' ';
                    break;
                default:
                    break;
                }
            }
            self->setText(plain);
            m_plainSet = true;
        }
        if (!m_richSet && mimeType != QLatin1String("text/plain")) {
            const QTextDocumentFragment fragment = QTextDocumentFragment::fromPlainText(m_selected);
            self->setData(QStringLiteral("text/html"), fragment.toHtml().toUtf8());
#if QT_CONFIG(textmarkdownwriter)
            self->setData(QStringLiteral("text/markdown"), fragment.toMarkdown().toUtf8());
#endif
#if QT_CONFIG(textodfwriter)
            QBuffer buffer;
            QTextDocumentWriter writer(&buffer, "ODF");
            writer.write(fragment);
            buffer.close();
            self->setData(QStringLiteral("application/vnd.oasis.opendocument.text"), buffer.data());
#endif
            m_richSet = true;
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QString m_selected;
    mutable bool m_plainSet = false;
    mutable bool m_richSet = false;
};

} // namespace

ConsoleMemo::ConsoleMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    auto *document = new QTextDocument(this);
    document->setDocumentLayout(new ConsoleMemoLayout(document));
    setDocument(document);
}

qsizetype ConsoleMemo::length() const
{
    return document()->characterCount() - 1;
}

qsizetype ConsoleMemo::room() const
{
    const QTextCursor cursor = textCursor();
    return TextLimit - length() + (cursor.selectionEnd() - cursor.selectionStart());
}

QMimeData *ConsoleMemo::createMimeDataFromSelection() const
{
    return new SelectionData(textCursor().selectedText());
}

void ConsoleMemo::keyPressEvent(QKeyEvent *event)
{
    const QString text = insertedBy(event);
    if (text.isEmpty() || text.size() <= room()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const QString part = fitted(text, room());
    if (part.isEmpty())
        return;
    QKeyEvent cut(event->type(), Qt::Key_unknown, Qt::NoModifier, part, event->isAutoRepeat());
    QPlainTextEdit::keyPressEvent(&cut);
}

void ConsoleMemo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const qsizetype room = this->room() + event->replacementLength();
    if (commit.size() <= room) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitted(commit, room), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    event->accept();
}

void ConsoleMemo::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || isReadOnly()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Qt's memo copies the text into a document of its own and then that
    // document into this one, block by block; inserting the text at the
    // caret makes the same blocks in half the time. The edit block keeps
    // the paste one step of its own for undo, as Qt's. Qt's copy adds the
    // text of the last line last, so that typing right after the paste
    // joins its step: the last line goes in on its own for that.
    const QString part = fitted(source->text(), room());
    if (part.isEmpty())
        return;
    qsizetype lastLine = part.size();
    while (lastLine > 0 && !startsBlock(part.at(lastLine - 1)))
        --lastLine;
    QTextCursor editBlock = textCursor();
    editBlock.beginEditBlock();
    if (lastLine > 0)
        insertPlainText(part.left(lastLine));
    if (lastLine < part.size())
        insertPlainText(part.mid(lastLine));
    editBlock.endEditBlock();
    ensureCursorVisible();
}

void appendConsoleLine(ConsoleMemo *memo, const QString &line)
{
    QTextDocument *document = memo->document();
    // An empty last block means the text is empty or ends with a line break.
    const bool startsOwnRow = document->lastBlock().length() <= 1;
    const QString added = fitted(startsOwnRow ? line + u'\n' : u'\n' + line, ConsoleMemo::TextLimit - memo->length());
    if (added.isEmpty())
        return;

    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
}
