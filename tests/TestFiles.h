// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QByteArray;
class QString;

// Writes a fixture file, making its folder first; a file that cannot be
// written ends the test program, since nothing after it would mean anything.
void writeTestFile(const QString &path, const QByteArray &contents);

// What can stand where a setting file is looked for that is not a usable
// regular file.
enum class SettingPlace {
    Directory,
    Fifo,
    LinkToFifo,
    Socket,
    LinkToDevice,
    BrokenLink,
    LinkLoop,
    Unreadable,     // a file its owner may not read
    InLockedFolder, // a file in a folder that may not be entered
    FileOnTheWay,   // a file where the file's folder should be
};
// A test's own places are numbered from here.
constexpr int SettingPlaceCount = int(SettingPlace::FileOnTheWay) + 1;

// Makes the place at path, its folder first. Unreadable, InLockedFolder
// and FileOnTheWay hold contents; what a link points to lies in scratch. Returns why this
// system has no such place (the Unix files and modes on Windows), empty
// when it was made; a place that cannot be made ends the test program.
// (Who reads any file, root, reads Unreadable and InLockedFolder as well:
// the caller decides what that means for its test.)
QString makeSettingPlace(SettingPlace place, const QString &path, const QString &scratch, const QByteArray &contents);

// The owner's read, write and search rights back on a folder a test locked.
void unlockFolder(const QString &path);
