// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QtGlobal>

class QMessageLogContext;
class QString;

// What of the toolkit's own messages reaches standard error once it runs.
//
// In a normal run the player reads only the game's own lines: Qt's debug,
// info and warning lines (a runtime folder it made up for a missing
// XDG_RUNTIME_DIR, a platform that cannot raise a window, ...) are dropped,
// its critical and fatal ones go out. A developer who asks for Qt's
// messages by setting QT_LOGGING_RULES gets every one as Qt filters it.
//
// Where the game knows the cause behind one of Qt's English lines, one
// Polish line takes its place: the X server's connection broken while the
// game runs (Qt then ends the program with exit code 1, as before).
namespace ToolkitMessages {

void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

// Makes handle() the message handler.
void install();

} // namespace ToolkitMessages
