// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QByteArray>
#include <QString>

// The bytes of a setting file, read once. Whatever stands in the file's
// place is opened without waiting (a FIFO with no writer, a device) and
// looked at through the open file itself, so that only a regular file is
// read, and at most maxSize + 1 bytes of it. What each system does its own
// way stands in SettingFile_unix.cpp and SettingFile_win.cpp (SettingFile_p.h).
struct SettingFileRead {
    enum class Outcome { Read, Missing, Refused };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes; // when Read
    QString problem;  // why it cannot be read, in Polish, when Refused
};

SettingFileRead readSettingFile(const QString &path, qint64 maxSize);
