#pragma once
#include <QString>

// The administrator login name. Read once at start-up, before the windows
// are made, and unchanged for the rest of the run.
extern QString AdminLogin;

// The value used when the setting file or its key is missing.
inline QString shippedAdminLogin() { return QStringLiteral("Riru"); }

struct AdminSettingResult {
    bool ok = false;
    QString value; // the login name, exactly as stored, when ok
    QString error; // a message for the player (Polish) naming the file and the problem, when !ok
};

// Reads AdminLogin from an INI file ("AdminLogin=Riru", in [General] or
// before any section). A missing file or a missing key gives the shipped
// value. A file or a value that cannot be used is reported, never guessed at.
AdminSettingResult readAdminSetting(const QString &iniPath);

// Where the program looks for its setting: Project1.ini beside the program file.
QString adminSettingPath();
