// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QByteArray;
class QString;

// The program's standard error, as each system has it: StandardError_unix.cpp
// and StandardError_win.cpp, one of which the build compiles.

// Writes one line of text on standard error so that every letter survives:
// in UTF-8 into a pipe or a file, and on Windows through the console's own
// text interface when standard error is a console (whose code page need not
// hold the Polish letters).
void printErrorLine(const QString &line);

// Holds back what is written on standard error below the program's own
// lines (the libraries under the toolkit write there themselves: libX11's
// "Authorization required, ..." when the X server refuses the connection):
// from holdStandardError on it goes into a file, and releaseStandardError
// gives standard error back and returns what was written meanwhile (empty
// when nothing was held). On Windows nothing is held: both do nothing.
void holdStandardError();
QByteArray releaseStandardError();
