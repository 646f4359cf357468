// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
using FileStatus = struct _stat64;
int openWithoutWaiting(const QString &path)
{
    return ::_wopen(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                    _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int statusOf(int fd, FileStatus *status)
{
    return ::_fstat64(fd, status);
}
qint64 readSome(int fd, char *buffer, qint64 size)
{
    return ::_read(fd, buffer, unsigned(size));
}
void closeFile(int fd)
{
    ::_close(fd);
}
#else
using FileStatus = struct stat;
int openWithoutWaiting(const QString &path)
{
    // O_NONBLOCK: opening a FIFO with no writer, or a device, returns at
    // once instead of waiting; O_NOCTTY: a terminal does not become ours.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
int statusOf(int fd, FileStatus *status)
{
    return ::fstat(fd, status);
}
qint64 readSome(int fd, char *buffer, qint64 size)
{
    return ::read(fd, buffer, size_t(size));
}
void closeFile(int fd)
{
    ::close(fd);
}
#endif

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

// What stands in the file's place when it is not a regular file.
QString notARegularFile(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return QStringLiteral("w miejscu pliku jest katalog");
#ifndef Q_OS_WIN
    case S_IFIFO:
        return QStringLiteral("w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik");
    case S_IFSOCK:
        return QStringLiteral("w miejscu pliku jest gniazdo, a nie zwykły plik");
    case S_IFBLK:
#endif
    case S_IFCHR:
        return QStringLiteral("w miejscu pliku jest urządzenie, a nie zwykły plik");
    default:
        return QStringLiteral("w miejscu pliku nie ma zwykłego pliku");
    }
}

#ifndef Q_OS_WIN
// The first folder on the way to path that may not be searched, or empty.
QString unsearchableFolder(const QString &path)
{
    const QString absolute = QFileInfo(path).absolutePath();
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString folder;
    for (const QString &part : parts) {
        folder += u'/' + part;
        if (::access(QFile::encodeName(folder).constData(), X_OK) != 0 && errno == EACCES)
            return folder;
    }
    if (parts.isEmpty() && ::access("/", X_OK) != 0 && errno == EACCES)
        return QStringLiteral("/");
    return {};
}

QString noEntryToFolder(const QString &folder)
{
    return QStringLiteral("brak dostępu do katalogu \u201E%1\u201D").arg(QDir::toNativeSeparators(folder));
}
#endif

// Why a file could not be opened, in the player's language where the
// cause is a common one, otherwise in the system's own words. A path
// with nothing at it is missing, not refused.
SettingFileRead openFailure(const QString &path, int error)
{
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (error == ENOENT && !info.isSymLink())
        return {};
    if (info.isDir())
        return refused(notARegularFile(S_IFDIR));
    if (error == EACCES)
        return cannotRead(QStringLiteral("brak uprawnienia do odczytu"));
#else
    const QByteArray native = QFile::encodeName(path);
    FileStatus status{};
    switch (error) {
    case ENOENT:
        if (::lstat(native.constData(), &status) == 0 && S_ISLNK(status.st_mode))
            return cannotRead(QStringLiteral("dowiązanie wskazuje nieistniejący plik"));
        return {};
    case ENOTDIR: // something on the way is a file: nothing can be here
        return {};
    case ELOOP:
        return cannotRead(QStringLiteral("dowiązania tworzą pętlę"));
    case ENXIO: // a socket, or a device with nothing behind it
        if (::stat(native.constData(), &status) == 0)
            return refused(notARegularFile(status.st_mode));
        break;
    case EACCES: {
        const QString folder = unsearchableFolder(path);
        return cannotRead(folder.isEmpty() ? QStringLiteral("brak uprawnienia do odczytu") : noEntryToFolder(folder));
    }
    default:
        break;
    }
#endif
    return cannotRead(qt_error_string(error));
}

} // namespace

SettingFileRead readSettingFile(const QString &path, qint64 maxSize)
{
    const int fd = openWithoutWaiting(path);
    if (fd < 0)
        return openFailure(path, errno);

    SettingFileRead result;
    FileStatus status{};
    if (statusOf(fd, &status) != 0) {
        result = cannotRead(qt_error_string(errno));
    } else if ((status.st_mode & S_IFMT) != S_IFREG) {
        result = refused(notARegularFile(unsigned(status.st_mode)));
    } else {
        // At most one byte more than allowed is read, whatever the file's size.
        QByteArray bytes(maxSize + 1, Qt::Uninitialized);
        qint64 filled = 0;
        int error = 0;
        while (filled < bytes.size()) {
            const qint64 got = readSome(fd, bytes.data() + filled, bytes.size() - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                error = errno;
            if (got <= 0)
                break;
            filled += got;
        }
        if (error != 0) {
            result = cannotRead(qt_error_string(error));
        } else {
            bytes.truncate(filled);
            result.outcome = SettingFileRead::Outcome::Read;
            result.bytes = bytes;
        }
    }
    closeFile(fd);
    return result;
}
