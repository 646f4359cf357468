// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandardError.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <unistd.h>

namespace {

// Writes lines to standard error and can divert its descriptor into a temporary file. Hold and
// release alternate and share these two variables, which are both set while output is held and
// otherwise null and -1.
std::FILE *heldOutput = nullptr;
int standardError = -1; // the real one, while it is held

} // namespace

void printErrorLine(const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void holdStandardError()
{
    std::fflush(stderr);
    heldOutput = std::tmpfile();
    standardError = heldOutput ? ::dup(STDERR_FILENO) : -1;
    // If a step fails, what was opened is closed again and the next release returns nothing.
    if (standardError < 0 || ::dup2(::fileno(heldOutput), STDERR_FILENO) < 0) {
        if (standardError >= 0)
            ::close(standardError);
        standardError = -1;
        if (heldOutput)
            std::fclose(heldOutput);
        heldOutput = nullptr;
    }
}

QByteArray releaseStandardError()
{
    QByteArray written;
    if (!heldOutput)
        return written;
    // Text still buffered must reach the file before the descriptor is switched back.
    std::fflush(stderr);
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    standardError = -1;
    // The duplicated descriptor shares the file's position, which writing has left at the end.
    std::rewind(heldOutput);
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, heldOutput)) > 0)
        written.append(buffer, qsizetype(got));
    std::fclose(heldOutput);
    heldOutput = nullptr;
    return written;
}
