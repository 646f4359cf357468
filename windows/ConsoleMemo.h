// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QString>

class QPlainTextEdit;

// Adds a line at the end of a memo so that it begins on a row of its own:
// after a text that is empty or ends with a line break the line and a break
// are added; otherwise a break and then the line. The cost does not depend
// on how much the memo already holds.
void appendConsoleLine(QPlainTextEdit *memo, const QString &line);
