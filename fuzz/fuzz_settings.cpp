// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the setting reader: any file's bytes must give what
// the file's rules (docs/setting.md) say, never a crash, a leak,
// undefined behaviour or a guessed value.
//
// The oracle below states those rules a second time, in its own way: its
// own UTF-8 decoder (the byte ranges of RFC 3629), lines split by replacing
// line ends, and the control characters by their Unicode category (Cc, Zl,
// Zp). The reader's result must agree with it: the same name, the shipped
// name when the key is missing, or a refusal that names the file.
//
// The file's path is made from the input too (its first bytes, as a folder
// name, whatever they are: file names are bytes), so that a name that is
// not UTF-8 must come back from the reader's string as the same bytes and
// be shown in the refusal. A file with a wide encoding's byte order mark
// must be refused naming that encoding, and one NUL byte in a long text
// without another zero byte as holding a NUL byte.

#include "AdminSetting.h"
#include "LoginFieldLimit.h"
#include "NativePath.h"

#include <QByteArray>
#include <QChar>
#include <QDir>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The folder of the file: up to 24 of the input's first bytes, without
// the separator and NUL, which no name holds.
QByteArray folderName(const std::string &bytes)
{
    QByteArray name;
    for (std::size_t i = 0; i < bytes.size() && name.size() < 24; ++i) {
        if (bytes[i] != '/' && bytes[i] != '\0')
            name += bytes[i];
    }
    return name;
}

// The cause a refusal must give, where the rules make it plain at a glance.
const char *expectedCause(const std::string &bytes)
{
    const auto starts = [&bytes](const char *mark, std::size_t size) {
        return bytes.compare(0, size, mark, size) == 0;
    };
    if (bytes.size() > 64 * 1024)
        return nullptr;
    if (starts("\xFF\xFE\0\0", 4) || starts("\0\0\xFE\xFF", 4))
        return "UTF-32";
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2))
        return "UTF-16";
    // One NUL, anywhere in a text of 16 bytes or more with no other zero
    // byte, is no wide encoding.
    const std::size_t nul = bytes.find('\0');
    if (bytes.size() >= 16 && nul != std::string::npos && bytes.find('\0', nul + 1) == std::string::npos)
        return "NUL";
    return nullptr;
}

// The text of bytes that are UTF-8, or nothing.
std::optional<std::u32string> decodeUtf8(const std::string &bytes)
{
    std::u32string text;
    std::size_t i = 0;
    const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    while (i < bytes.size()) {
        const unsigned b0 = byte(i);
        // Lead byte: how many bytes follow, and the range the second may take.
        std::size_t more = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        char32_t c = 0;
        if (b0 <= 0x7F) {
            c = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            more = 1;
            c = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            more = 2;
            c = b0 & 0x0F;
            if (b0 == 0xE0)
                low = 0xA0;
            if (b0 == 0xED)
                high = 0x9F; // no surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            more = 3;
            c = b0 & 0x07;
            if (b0 == 0xF0)
                low = 0x90;
            if (b0 == 0xF4)
                high = 0x8F;
        } else {
            return std::nullopt;
        }
        if (i + more >= bytes.size())
            return std::nullopt; // cut short
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned b = byte(i + k);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
                return std::nullopt;
            c = (c << 6) | (b & 0x3F);
        }
        text.push_back(c);
        i += 1 + more;
    }
    return text;
}

std::u32string stripBlanks(const std::u32string &text)
{
    const auto first = text.find_first_not_of(U" \t");
    if (first == std::u32string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(U" \t") - first + 1);
}

std::u32string asciiLower(std::u32string text)
{
    for (char32_t &c : text) {
        if (c >= U'A' && c <= U'Z')
            c += U'a' - U'A';
    }
    return text;
}

bool isControl(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

std::vector<std::u32string> lines(std::u32string text)
{
    std::u32string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            continue; // the LF that follows ends the line
        joined.push_back(text[i] == U'\r' ? U'\n' : text[i]);
    }
    std::vector<std::u32string> result;
    std::size_t start = 0;
    while (start < joined.size()) {
        const auto end = joined.find(U'\n', start);
        result.push_back(joined.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
        if (end == std::u32string::npos)
            break;
        start = end + 1;
    }
    return result;
}

struct Expected {
    enum Kind { Name, Shipped, Refused } kind;
    std::u32string name;
};

Expected refusedFile()
{
    return {Expected::Refused, {}};
}

// What the rules make of a file's bytes.
Expected expected(const std::string &bytes)
{
    if (bytes.size() > 64 * 1024 || bytes.find('\0') != std::string::npos)
        return refusedFile();
    std::optional<std::u32string> text = decodeUtf8(bytes);
    if (!text)
        return refusedFile();
    if (!text->empty() && text->front() == U'\uFEFF')
        text->erase(0, 1);

    bool general = true;
    std::optional<std::u32string> value;
    for (const std::u32string &raw : lines(*text)) {
        const std::u32string line = stripBlanks(raw);
        if (line.empty() || line.front() == U';' || line.front() == U'#')
            continue;
        if (line.front() == U'[') {
            if (line.back() != U']' || line.size() < 2)
                return refusedFile();
            general = asciiLower(stripBlanks(line.substr(1, line.size() - 2))) == U"general";
            continue;
        }
        const auto equals = line.find(U'=');
        if (equals == std::u32string::npos || stripBlanks(line.substr(0, equals)).empty())
            return refusedFile();
        if (!general || asciiLower(stripBlanks(line.substr(0, equals))) != U"adminlogin")
            continue;
        if (value)
            return refusedFile(); // twice
        std::u32string v = stripBlanks(line.substr(equals + 1));
        const bool quoted = v.size() >= 2 && v.front() == U'"' && v.back() == U'"';
        if (quoted)
            v = v.substr(1, v.size() - 2);
        else if (!v.empty() && (v.front() == U'"' || v.back() == U'"' || v.back() == U'\\'))
            return refusedFile(); // one quote alone, or what looks like a continued line
        if (v.empty())
            return refusedFile();
        for (char32_t c : v) {
            if (isControl(c))
                return refusedFile();
        }
        value = v;
    }
    if (!value)
        return {Expected::Shipped, {}};
    // The name must fit the login field: LoginFieldTextLimit UTF-16 code
    // units, two for a character beyond U+FFFF.
    std::size_t units = 0;
    for (char32_t c : *value)
        units += c > 0xFFFF ? 2 : 1;
    if (units > std::size_t(LoginFieldTextLimit))
        return refusedFile();
    return {Expected::Name, *value};
}

[[noreturn]] void fail(const char *what, const AdminSettingResult &result)
{
    std::fprintf(stderr, "%s\nok=%d value=[%s] error=[%s]\n", what, int(result.ok), result.value.toUtf8().constData(),
                 result.error.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const QByteArray nativePath = "/fuzz/" + folderName(bytes) + "/Project1.ini";
    const QString FilePath = fromNativePath(nativePath);
    if (toNativePath(FilePath) != nativePath)
        fail("a file name does not come back as the same bytes", {});
    const AdminSettingResult result =
        interpretAdminSetting(FilePath, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    const Expected rule = expected(bytes);

    switch (rule.kind) {
    case Expected::Name:
        if (!result.ok)
            fail("a plain name was refused", result);
        if (result.value.toStdU32String() != rule.name)
            fail("the name is not the one the file holds", result);
        break;
    case Expected::Shipped:
        if (!result.ok || result.value != shippedAdminLogin())
            fail("a file without the key did not give the shipped name", result);
        break;
    case Expected::Refused:
        if (result.ok)
            fail("a file the rules refuse was accepted", result);
        break;
    }
    if (result.ok && !result.error.isEmpty())
        fail("a usable setting came with a message", result);
    if (!result.ok && (!result.value.isEmpty() || !result.error.contains(shownPath(FilePath))))
        fail("a refusal came with a value or does not name the file", result);
    // A lone low surrogate is how a byte that is not UTF-8 is held; the
    // player must see U+FFFD.
    for (qsizetype i = 0; i < result.error.size(); ++i) {
        if (result.error[i].isHighSurrogate() && i + 1 < result.error.size() && result.error[i + 1].isLowSurrogate())
            ++i;
        else if (result.error[i].isLowSurrogate())
            fail("a refusal shows a byte of a file name as it is held, not as U+FFFD", result);
    }
    if (const char *cause = expectedCause(bytes); cause && !result.error.contains(QLatin1String(cause)))
        fail("a refusal does not name its cause", result);
    return 0;
}
