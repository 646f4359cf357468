// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QByteArrayView>
#include <QString>

// One value of the [General] section of an INI file, read from the file's
// bytes by the rules of docs/setting.md ("The file's rules"); whatever
// those rules do not make plain is refused with its cause.
struct IniValue {
    enum class Outcome { Found, NotFound, Refused };
    Outcome outcome = Outcome::NotFound;
    QString value;   // when Found: never empty, no control character
    QString problem; // when Refused: the cause, in Polish
};

IniValue readIniValue(QByteArrayView bytes, QLatin1StringView key);
