// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QByteArrayView>
#include <QString>

// One value of the [General] section of an INI file, read from the file's
// bytes by the classic rules a person editing it in a text editor expects
// (README, "The setting"): a line is a comment (";" or "#" first), a
// section header ("[name]"), a pair "name=value" or blank; names are
// trimmed and compared without regard to the case of ASCII letters; lines
// before any header belong to [General]; one pair of double quotes around
// a value is removed, and nothing else in a value is interpreted. Whatever
// these rules do not make plain is refused with its cause.
struct IniValue {
    enum class Outcome { Found, NotFound, Refused };
    Outcome outcome = Outcome::NotFound;
    QString value;   // when Found: never empty, no control character
    QString problem; // when Refused: the cause, in Polish
};

IniValue readIniValue(QByteArrayView bytes, QLatin1StringView key);
