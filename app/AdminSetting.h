// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QByteArrayView>
#include <QString>

// The administrator login name. Read once at start-up, before the windows
// are made, and unchanged for the rest of the run.
extern QString AdminLogin;

// The value used when the setting file or its key is missing.
inline QString shippedAdminLogin()
{
    return QStringLiteral("Riru");
}

struct AdminSettingResult {
    bool ok = false;
    QString value; // the login name, exactly as stored, when ok
    QString error; // a message for the player (Polish) naming the file and the problem, when !ok
};

// Reads AdminLogin from an INI file ("AdminLogin=Riru", in [General] or
// before any section), opening it once and reading at most 64 KiB and one
// byte. A missing file or a missing key gives the shipped value. A file or
// a value that cannot be used is reported, never guessed at.
AdminSettingResult readAdminSetting(const QString &iniPath);

// The same for bytes already read from the file at iniPath (which is only
// named in the message).
AdminSettingResult interpretAdminSetting(const QString &iniPath, QByteArrayView bytes);

// The shipped setting file: Project1.ini beside the program file.
QString shippedAdminSettingPath();

// The player's own setting file: zarn/Project1.ini in the user's
// configuration directory, that is $XDG_CONFIG_HOME/zarn/Project1.ini
// (~/.config/zarn/Project1.ini when XDG_CONFIG_HOME is not set) on Linux and
// %LOCALAPPDATA%\zarn\Project1.ini on Windows. Empty when there is no such
// directory.
QString userAdminSettingPath();

// Where the program reads its setting: the player's own file when there is
// anything at its place (a file, a directory or a link, even a broken one, so
// that a file that cannot be used is reported rather than passed over),
// otherwise the shipped file. The chosen file is read on its own: a player's
// file without the key gives the shipped name, not the shipped file's value.
QString adminSettingPath();
