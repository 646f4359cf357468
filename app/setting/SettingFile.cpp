// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingFile.h"

#include "NativePath.h"
#include "SettingFile_p.h"

#include <QFileInfo>

#include <cerrno>

namespace SettingFilePrivate {

SettingFileRead refused(const QString &problem)
{
    SettingFileRead result;
    result.outcome = SettingFileRead::Outcome::Refused;
    result.problem = problem;
    return result;
}

SettingFileRead cannotRead(const QString &reason)
{
    return refused(QStringLiteral("nie można odczytać pliku (%1)").arg(reason));
}

QString notARegularFile(Kind kind)
{
    switch (kind) {
    case Kind::Folder:
        return QStringLiteral("w miejscu pliku jest katalog");
    case Kind::Fifo:
        return QStringLiteral("w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik");
    case Kind::Socket:
        return QStringLiteral("w miejscu pliku jest gniazdo, a nie zwykły plik");
    case Kind::Device:
        return QStringLiteral("w miejscu pliku jest urządzenie, a nie zwykły plik");
    // Other ends here, and so would Regular.
    default:
        return QStringLiteral("w miejscu pliku nie ma zwykłego pliku");
    }
}

QString notAFolder(const QString &folder)
{
    // The folder may hold non-UTF-8 bytes as lone surrogates, which shownPath makes readable.
    return QStringLiteral("\u201E%1\u201D nie jest katalogiem").arg(shownPath(folder));
}

// Walks down from the root through the parent folders; the last name of path is not looked at. For
// /a/b/c.ini with a file at /a/b, it passes /a and returns /a/b.
QString notAFolderOnTheWay(const QString &path)
{
    const QString absolute = QFileInfo(path).absolutePath();
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    // A path such as C:/x starts from its drive, which is not checked itself.
    QString folder = absolute.startsWith(u'/') ? QString() : parts.value(0);
    for (qsizetype i = folder.isEmpty() ? 0 : 1; i < parts.size(); ++i) {
        folder += u'/' + parts[i];
        const std::optional<Kind> kind = kindAt(folder);
        // Below a place where nothing is found there is nothing to blame, so the walk ends.
        if (!kind)
            return {};
        if (*kind != Kind::Folder)
            return folder;
    }
    return {};
}

} // namespace SettingFilePrivate

using namespace SettingFilePrivate;

// Missing can come only from openFailure; once the file is open, the outcome is Read or Refused.
SettingFileRead readSettingFile(const QString &path, qint64 maxSize)
{
    const int fd = openWithoutWaiting(path);
    if (fd < 0)
        return openFailure(path, errno);

    SettingFileRead result;
    Kind kind = Kind::Other;
    if (!kindOf(fd, &kind)) {
        result = cannotRead(qt_error_string(errno));
    } else if (kind != Kind::Regular) {
        result = refused(notARegularFile(kind));
    } else {
        // At most one byte more than allowed is read, whatever the file's size.
        QByteArray bytes(maxSize + 1, Qt::Uninitialized);
        // With maxSize 100, a 100-byte file fills 100 and a larger one 101, so the extra byte
        // shows the excess.
        qint64 filled = 0;
        int error = 0;
        // One read may return less than asked, so reading goes on until the buffer is full or the
        // file ends.
        while (filled < bytes.size()) {
            const qint64 got = readSome(fd, bytes.data() + filled, bytes.size() - filled);
            // A signal interrupted the call before it read anything; the same read is repeated.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                error = errno;
            if (got <= 0)
                break;
            filled += got;
        }
        // An error part-way discards what was already read, so a partial file is never returned as
        // Read.
        if (error != 0) {
            result = cannotRead(qt_error_string(error));
        } else {
            // Cuts off the uninitialized tail; an empty file gives Read with no bytes.
            bytes.truncate(filled);
            result.outcome = SettingFileRead::Outcome::Read;
            result.bytes = bytes;
        }
    }
    // Each branch above must fall through to here, or the descriptor leaks.
    closeFile(fd);
    return result;
}
