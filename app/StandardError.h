// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;

// Writes one line of text on standard error so that every letter survives:
// in UTF-8 into a pipe or a file, and on Windows through the console's own
// text interface when standard error is a console (whose code page need not
// hold the Polish letters).
void printErrorLine(const QString &line);
