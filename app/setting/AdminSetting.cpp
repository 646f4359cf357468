// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdminSetting.h"

#include "IniGrammar.h"
#include "LoginFieldLimit.h"
#include "NativePath.h"
#include "SettingFile.h"

// Works out the admin login from setting files. The file readers fetch the bytes under one size
// limit and pass them to interpretAdminSetting, which looks up the key and checks the length of
// its value. A missing file or key gives the shipped login, while anything refused gives an error
// and no fallback. The value travels back in the result; no function here assigns this global.
QString AdminLogin;

namespace {

constexpr qint64 MaxSettingFileSize = qint64{64} * 1024;
const QLatin1StringView KeyName("AdminLogin");

AdminSettingResult failure(const QString &path, const QString &problem)
{
    AdminSettingResult result;
    // Both texts go in through one arg() call, so a path that contains %2 is not itself filled in.
    result.error = QStringLiteral("Nie można użyć ustawienia AdminLogin z pliku \u201E%1\u201D: %2.")
                       .arg(shownPath(path), problem);
    return result;
}

AdminSettingResult success(const QString &value)
{
    AdminSettingResult result;
    result.ok = true;
    result.value = value;
    return result;
}

} // namespace

AdminSettingResult interpretAdminSetting(const QString &iniPath, QByteArrayView bytes)
{
    // Checked here as well, since callers may pass bytes that no file reader has limited: 65536
    // bytes pass, 65537 are refused.
    if (bytes.size() > MaxSettingFileSize)
        return failure(iniPath, QStringLiteral("plik jest większy niż 64 KiB"));
    const IniValue read = readIniValue(bytes, KeyName);
    switch (read.outcome) {
    case IniValue::Outcome::Found:
        // A name exactly at the limit passes; a longer one is refused, not cut.
        if (read.value.size() > LoginFieldTextLimit)
            return failure(iniPath, QStringLiteral("nazwa jest dłuższa, niż mieści pole Login (limit znaków: %1)")
                                        .arg(LoginFieldTextLimit));
        return success(read.value);
    case IniValue::Outcome::NotFound:
        return success(shippedAdminLogin());
    case IniValue::Outcome::Refused:
        break;
    }
    return failure(iniPath, read.problem);
}

AdminSettingResult readAdminSetting(const QString &iniPath)
{
    const SettingFileRead read = readSettingFile(iniPath, MaxSettingFileSize);
    if (read.outcome == SettingFileRead::Outcome::Missing)
        return success(shippedAdminLogin());
    if (read.outcome == SettingFileRead::Outcome::Refused)
        return failure(iniPath, read.problem);
    return interpretAdminSetting(iniPath, read.bytes);
}

// The first file that exists decides. If the first path is missing and the second lacks the key,
// the result is the shipped login and a third is never read.
AdminSettingResult readFirstAdminSetting(const QStringList &paths)
{
    for (const QString &path : paths) {
        const SettingFileRead read = readSettingFile(path, MaxSettingFileSize);
        if (read.outcome == SettingFileRead::Outcome::Missing)
            continue;
        if (read.outcome == SettingFileRead::Outcome::Refused)
            return failure(path, read.problem);
        return interpretAdminSetting(path, read.bytes);
    }
    return success(shippedAdminLogin());
}
