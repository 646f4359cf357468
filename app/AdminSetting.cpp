// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdminSetting.h"

#include "SettingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

// Finds the INI file that holds the administrator login and checks what it says.
// adminSettingPath() picks the path, and readAdminSetting() takes it through a chain of checks
// that ends at the first failure. The order matters: size and encoding come first, then the count
// of key lines, then QSettings' own parsing, and last the value itself. The outcome is handed back
// in an AdminSettingResult; none of these functions assigns AdminLogin.
QString AdminLogin;

namespace {

constexpr qint64 MaxSettingFileSize = qint64{64} * 1024;
const QString KeyName = QStringLiteral("AdminLogin");

AdminSettingResult failure(const QString &path, const QString &problem)
{
    AdminSettingResult result;
    // The two-argument arg() fills both places in one pass, so a path that itself contains "%2"
    // does not get the problem text put into it.
    result.error = QStringLiteral("Nie można użyć ustawienia AdminLogin z pliku \u201E%1\u201D: %2.")
                       .arg(QDir::toNativeSeparators(path), problem);
    return result;
}

AdminSettingResult success(const QString &value)
{
    AdminSettingResult result;
    result.ok = true;
    result.value = value;
    return result;
}

bool isUnusableCharacter(char32_t c)
{
    // Covers the ASCII control characters, DEL with the C1 controls, and Unicode's line and
    // paragraph separators: U+0085 is refused, U+00A0 passes.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// A key as QSettings reads it: "%UXXXX" and "%XX" stand for one
// character, a backslash for a slash.
QString unescapedName(QStringView name)
{
    QString result;
    result.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        bool ok = false;
        // "%U0141" takes six characters, so i + 5 must still be an index in the name; adding 5,
        // with the loop's own step, lands just past it. When the four characters are not
        // hexadecimal, the shorter form is tried, and failing that the '%' stays.
        if (c == u'%' && i + 5 < name.size() && name[i + 1] == u'U') {
            const uint code = name.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                result += QChar(char16_t(code));
                i += 5;
                continue;
            }
        }
        if (c == u'%' && i + 2 < name.size()) {
            const uint code = name.mid(i + 1, 2).toUInt(&ok, 16);
            if (ok) {
                result += QChar(char16_t(code));
                i += 2;
                continue;
            }
        }
        result += c == u'\\' ? QChar(u'/') : c;
    }
    return result;
}

// QSettings takes the last of several equal keys without a word; a file that
// names the administrator twice is ambiguous, so it is found here first,
// reading lines and names the way QSettings does.
int countKeyLines(const QString &text)
{
    int count = 0;
    bool inGeneral = true; // keys before any section belong to [General]
    QString separated = text;
    separated.replace(u'\r', u'\n'); // a line ends at either
    const auto lines = QStringView(separated).split(u'\n');
    for (QStringView line : lines) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inGeneral = line.startsWith(u"[General]", Qt::CaseInsensitive);
            continue;
        }
        if (!inGeneral || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        // A line without '=' or with nothing before it is no key. "Admin%4Cogin = x" counts: the
        // name is trimmed and %4C read as 'L' before the comparison.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && unescapedName(line.left(equals).trimmed()) == KeyName)
            ++count;
    }
    return count;
}

} // namespace

AdminSettingResult readAdminSetting(const QString &iniPath)
{
    const SettingFileRead read = readSettingFile(iniPath, MaxSettingFileSize);
    if (read.outcome == SettingFileRead::Outcome::Missing)
        return success(shippedAdminLogin());
    if (read.outcome == SettingFileRead::Outcome::Refused)
        return failure(iniPath, read.problem);
    const QByteArray &bytes = read.bytes;
    // A file of exactly 65536 bytes is still accepted.
    if (bytes.size() > MaxSettingFileSize)
        return failure(iniPath, QStringLiteral("plik jest większy niż 64 KiB"));
    // NUL is valid UTF-8, so the decoding below would let it through.
    if (bytes.contains('\0'))
        return failure(iniPath, QStringLiteral("plik zawiera bajt zerowy (NUL)"));

    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() converts only when its result becomes a QString, so hasError() has to be asked
    // after this line.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return failure(iniPath, QStringLiteral("plik nie jest poprawnym tekstem UTF-8"));

    const int keyLines = countKeyLines(text);
    if (keyLines > 1)
        return failure(iniPath, QStringLiteral("klucz AdminLogin występuje w pliku więcej niż raz"));

    const QSettings settings(iniPath, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return failure(iniPath, QStringLiteral("plik ma błędny format"));
    if (!settings.contains(KeyName))
        return success(shippedAdminLogin());

    const QVariant stored = settings.value(KeyName);
    // QSettings splits an unquoted value at commas: a,b comes back as a QStringList.
    if (stored.typeId() != QMetaType::QString)
        return failure(iniPath,
                       QStringLiteral("wartość nie jest pojedynczym tekstem (przecinek lub znak @ wymaga ujęcia "
                                      "wartości w cudzysłów)"));
    const QString value = stored.toString();
    // A key with nothing after the '=' is an error, unlike an absent key, which gives the shipped
    // name.
    if (value.isEmpty())
        return failure(iniPath, QStringLiteral("wartość jest pusta"));
    for (char32_t c : value.toUcs4()) {
        if (isUnusableCharacter(c))
            return failure(iniPath, QStringLiteral("wartość zawiera znak końca wiersza lub inny znak sterujący"));
    }

    return success(value);
}

QString shippedAdminSettingPath()
{
    // The application object must exist by now, since applicationDirPath() depends on it.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Project1.ini");
}

QString userAdminSettingPath()
{
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without this check the path would become "/zarn/Project1.ini", at the root of the file
    // system.
    if (configDir.isEmpty())
        return {};
    return configDir + QStringLiteral("/zarn/Project1.ini");
}

QString adminSettingPath()
{
    QString userPath = userAdminSettingPath();
    if (!userPath.isEmpty()) {
        const QFileInfo info(userPath);
        // exists() follows a link and is false when the target is gone, so a broken link is
        // noticed only by isSymLink().
        if (info.exists() || info.isSymLink())
            return userPath;
    }
    return shippedAdminSettingPath();
}
