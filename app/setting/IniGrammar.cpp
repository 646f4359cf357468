// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "IniGrammar.h"

#include <QList>
#include <QStringDecoder>

namespace {

const QLatin1StringView GeneralSection("General");

IniValue refused(const QString &problem)
{
    IniValue result;
    result.outcome = IniValue::Outcome::Refused;
    result.problem = problem;
    return result;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Names compare without regard to the case of ASCII letters only, so that
// no letter of another alphabet can stand for one of the key's.
bool sameName(QStringView name, QLatin1StringView expected)
{
    if (name.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t a = name[i].unicode();
        char16_t b = char16_t(expected[i].unicode());
        if (a >= u'A' && a <= u'Z')
            a = char16_t(a - u'A' + u'a');
        if (b >= u'A' && b <= u'Z')
            b = char16_t(b - u'A' + u'a');
        if (a != b)
            return false;
    }
    return true;
}

// The wide encoding a file is saved in, when it is one: by its byte order
// mark, or without one by where its zero bytes lie. Text in UTF-16 has a
// zero in the high byte of most of its characters (every ASCII letter of a
// key name), in UTF-32 also in the top two bytes of every character; a
// UTF-8 file with a stray NUL has none of these patterns.
QString wideEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) || bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return QStringLiteral("UTF-32");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16");
    // Zero bytes and all bytes at each place of a four-byte group.
    qsizetype zeros[4] = {0, 0, 0, 0};
    qsizetype all[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        ++all[i % 4];
        if (bytes[i] == '\0')
            ++zeros[i % 4];
    }
    const auto every = [&](int place) { return all[place] > 0 && zeros[place] == all[place]; };
    const auto most = [&](int place) { return all[place] > 0 && 2 * zeros[place] >= all[place]; };
    const auto few = [&](int place) { return 2 * zeros[place] < all[place]; };
    if (bytes.size() % 4 == 0 && ((every(3) && most(2) && few(0)) || (every(0) && most(1) && few(3))))
        return QStringLiteral("UTF-32");
    if (bytes.size() % 2 == 0 && ((most(1) && most(3) && few(0) && few(2)) || (most(0) && most(2) && few(1) && few(3))))
        return QStringLiteral("UTF-16");
    return {};
}

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The value part of a pair, as the name it stands for, or why it is not plain.
IniValue plainValue(QStringView raw)
{
    QStringView value = trimmedBlanks(raw);
    const bool opensQuote = value.startsWith(u'"');
    const bool closesQuote = value.size() >= 2 && value.endsWith(u'"');
    if (opensQuote && !closesQuote)
        return refused(QStringLiteral("cudzysłów otwierający wartość nie jest zamknięty w tym samym wierszu"));
    if (opensQuote) {
        value = value.sliced(1, value.size() - 2);
    } else if (closesQuote) {
        return refused(QStringLiteral("wartość kończy się cudzysłowem, którego nie otwarto na jej początku"));
    } else if (value.endsWith(u'\\')) {
        return refused(QStringLiteral("wartość kończy się znakiem \\, a wiersze nie są łączone (jeśli \\ należy do "
                                      "nazwy, ujmij wartość w cudzysłów)"));
    }
    if (value.isEmpty())
        return refused(QStringLiteral("wartość jest pusta"));
    for (char32_t c : value.toUcs4()) {
        if (isControlCharacter(c))
            return refused(QStringLiteral("wartość zawiera znak końca wiersza lub inny znak sterujący"));
    }
    IniValue result;
    result.outcome = IniValue::Outcome::Found;
    result.value = value.toString();
    return result;
}

} // namespace

IniValue readIniValue(QByteArrayView bytes, QLatin1StringView key)
{
    if (const QString wide = wideEncoding(bytes); !wide.isEmpty())
        return refused(QStringLiteral("plik jest zapisany w kodowaniu %1, a nie UTF-8").arg(wide));
    if (bytes.contains('\0'))
        return refused(QStringLiteral("plik zawiera bajt zerowy (NUL)"));
    // Stateless: a sequence cut off at the end of the file is an error, not
    // left waiting for more bytes. A leading byte order mark is dropped.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return refused(QStringLiteral("plik nie jest poprawnym tekstem UTF-8"));

    bool inGeneral = true; // lines before any header belong to [General]
    int keyLine = 0;
    IniValue found; // not found until the key's line
    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        // A line ends at LF, CR LF or a CR alone.
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = trimmedBlanks(QStringView(text).sliced(pos, end - pos));
        pos = end + ((end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') ? 2 : 1);
        ++lineNumber;

        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        const bool header = line.startsWith(u'[') && line.endsWith(u']');
        const qsizetype equals = header ? -1 : line.indexOf(u'=');
        if (!header && (line.startsWith(u'[') || equals < 0 || trimmedBlanks(line.first(equals)).isEmpty()))
            return refused(QStringLiteral("wiersz %1 nie jest ani nagłówkiem sekcji w nawiasach [ ], ani komentarzem "
                                          "(; lub # na początku), ani parą nazwa=wartość")
                               .arg(lineNumber));
        if (header) {
            inGeneral = sameName(trimmedBlanks(line.sliced(1, line.size() - 2)), GeneralSection);
            continue;
        }
        if (!inGeneral || !sameName(trimmedBlanks(line.first(equals)), key))
            continue;
        if (keyLine != 0)
            return refused(QStringLiteral("klucz %1 występuje w pliku więcej niż raz (wiersze %2 i %3)")
                               .arg(key)
                               .arg(keyLine)
                               .arg(lineNumber));
        // A value that is not plain is reported before anything later in
        // the file: its own line is where the problem lies.
        found = plainValue(line.sliced(equals + 1));
        if (found.outcome == IniValue::Outcome::Refused)
            return found;
        keyLine = lineNumber;
    }
    return found;
}
