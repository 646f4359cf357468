// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names as the system has them. On Linux a file name is bytes, which
// need not be UTF-8; Qt's own conversion (QFile::decodeName) turns each
// byte that is not part of a UTF-8 sequence into U+FFFD, and so the name
// into another one. Here such a byte b is held as the lone surrogate
// U+DC00 + b (b >= 0x80), which no UTF-8 text gives (the same unit after a
// high surrogate is half of a character beyond U+FFFF), and goes back to the
// same byte: every name survives the way there and back. On Windows file
// names are UTF-16 already and are kept as they are.
QString fromNativePath(QByteArrayView bytes);
QByteArray toNativePath(const QString &path);

// The name as the player reads it: each byte that is not UTF-8 shown as
// U+FFFD, and on Windows with backslashes.
QString shownPath(const QString &path);

// The running program's own file, every byte of its name kept (Qt's
// applicationFilePath loses a folder whose name is not UTF-8). Empty when
// the system does not tell. Each system's own way: NativePath_unix.cpp,
// NativePath_win.cpp.
QString programFilePath();
