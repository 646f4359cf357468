// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NativePath.h"

#include <QDir>

namespace {

constexpr char16_t EscapedByteBase = 0xDC00;

// A lone low surrogate in the escapes' range; the same unit after a high
// surrogate is the second half of a character beyond U+FFFF.
bool isEscapedByte(QStringView path, qsizetype at)
{
    const char16_t c = path[at].unicode();
    return c >= EscapedByteBase + 0x80 && c <= EscapedByteBase + 0xFF && !(at > 0 && path[at - 1].isHighSurrogate());
}

// The length of the well-formed UTF-8 sequence at bytes[at] (RFC 3629: no
// overlong forms, no surrogates, nothing beyond U+10FFFF), or 0.
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(at);
    qsizetype length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (qsizetype k = 1; k < length; ++k) {
        const unsigned b = byte(at + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

} // namespace

QString fromNativePath(QByteArrayView bytes)
{
    QString path;
    path.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length == 0) {
            path += QChar(char16_t(EscapedByteBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        // Decoded here: Qt's decoders drop U+FEFF at the start of what they
        // are given.
        char32_t c = static_cast<unsigned char>(bytes[at]) & (length == 1 ? 0x7F : 0x3F >> (length - 1));
        for (qsizetype k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(bytes[at + k]) & 0x3F);
        if (QChar::requiresSurrogates(c)) {
            path += QChar(QChar::highSurrogate(c));
            path += QChar(QChar::lowSurrogate(c));
        } else {
            path += QChar(char16_t(c));
        }
        at += length;
    }
    return path;
}

QByteArray toNativePath(const QString &path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0; // of the run of text not yet written
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isEscapedByte(path, i))
            continue;
        bytes += QStringView(path).sliced(start, i - start).toUtf8();
        if (i < path.size())
            bytes += char(path[i].unicode() - EscapedByteBase);
        start = i + 1;
    }
    return bytes;
}

QString shownPath(const QString &path)
{
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (isEscapedByte(path, i))
            shown[i] = QChar::ReplacementCharacter;
    }
    return QDir::toNativeSeparators(shown);
}
