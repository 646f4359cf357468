// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QtGlobal>

#include <optional>

class QString;
struct SettingFileRead;

// What readSettingFile (SettingFile.cpp) asks of the system, each system's
// own way: SettingFile_unix.cpp and SettingFile_win.cpp, one of which the
// build compiles; and the refusals they share, worded once in
// SettingFile.cpp.
namespace SettingFilePrivate {

// What stands in a file's place, as far as the refusals tell it apart.
enum class Kind { Regular, Folder, Fifo, Socket, Device, Other };

// The system's side. A descriptor is -1, and a failure sets errno, as the
// C library has them.
int openWithoutWaiting(const QString &path);
bool kindOf(int fd, Kind *kind); // of the open file
qint64 readSome(int fd, char *buffer, qint64 size);
void closeFile(int fd);
// What is at path, links followed; nothing where nothing is found.
std::optional<Kind> kindAt(const QString &path);
// Why path could not be opened; error is the system's (errno). A path with
// nothing at it is missing, not refused.
SettingFileRead openFailure(const QString &path, int error);

// The refusals.
SettingFileRead refused(const QString &problem);
SettingFileRead cannotRead(const QString &reason);
QString notARegularFile(Kind kind);
QString notAFolder(const QString &folder);
// The first thing on the way to path that is there and is no folder (a
// file where the path goes on), or empty.
QString notAFolderOnTheWay(const QString &path);

} // namespace SettingFilePrivate
