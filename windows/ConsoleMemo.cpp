// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConsoleMemo.h"

#include <QtWidgets>

void appendConsoleLine(QPlainTextEdit *memo, const QString &line)
{
    QTextDocument *document = memo->document();
    // An empty last block means the text is empty or ends with a line break.
    const bool startsOwnRow = document->lastBlock().length() <= 1;

    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(startsOwnRow ? line + u'\n' : u'\n' + line);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
}
