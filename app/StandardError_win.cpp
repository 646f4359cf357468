// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandardError.h"

#include <QByteArray>
#include <QString>

#include <windows.h>

void printErrorLine(const QString &line)
{
    const QString text = line + u'\n';
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return; // a program started without standard error
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()), &written, nullptr);
    } else {
        // As it is: the C library's text mode would make the line end CR LF.
        const QByteArray bytes = text.toUtf8();
        WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    }
}

void holdStandardError() {}

QByteArray releaseStandardError()
{
    return {};
}
