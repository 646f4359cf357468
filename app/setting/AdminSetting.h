// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>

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

// Reads AdminLogin from one setting file by the rules of docs/setting.md. A
// missing file or a missing key gives the shipped value; a file or a value
// that cannot be used is reported, never guessed at.
AdminSettingResult readAdminSetting(const QString &iniPath);

// The same for bytes already read from the file at iniPath (which is only
// named in the message).
AdminSettingResult interpretAdminSetting(const QString &iniPath, QByteArrayView bytes);

// The first of the setting files at paths that is there, read as a whole
// (docs/setting.md, "Where the file is looked for"); with none of them
// there, the shipped name.
AdminSettingResult readFirstAdminSetting(const QStringList &paths);
