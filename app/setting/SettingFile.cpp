// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingFile.h"

#include "NativePath.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef Q_OS_WIN
#include <io.h>
#include <stdlib.h>
#include <windows.h>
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
    return ::open(toNativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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

// The first thing on the way to path that is there and is no folder (a
// file where the path goes on), or empty.
QString notAFolderOnTheWay(const QString &path)
{
    const QString absolute = QFileInfo(path).absolutePath();
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString folder = absolute.startsWith(u'/') ? QString() : parts.value(0);
    for (qsizetype i = folder.isEmpty() ? 0 : 1; i < parts.size(); ++i) {
        folder += u'/' + parts[i];
#ifdef Q_OS_WIN
        const QFileInfo info(folder);
        if (!info.exists())
            return {};
        if (!info.isDir())
            return folder;
#else
        FileStatus status{};
        if (::stat(toNativePath(folder).constData(), &status) != 0)
            return {};
        if (!S_ISDIR(status.st_mode))
            return folder;
#endif
    }
    return {};
}

QString notAFolder(const QString &folder)
{
    return QStringLiteral("\u201E%1\u201D nie jest katalogiem").arg(shownPath(folder));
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
        if (::access(toNativePath(folder).constData(), X_OK) != 0 && errno == EACCES)
            return folder;
    }
    if (parts.isEmpty() && ::access("/", X_OK) != 0 && errno == EACCES)
        return QStringLiteral("/");
    return {};
}

QString noEntryToFolder(const QString &folder)
{
    return QStringLiteral("brak dostępu do katalogu \u201E%1\u201D").arg(shownPath(folder));
}

// Why a path is too long for the system: one of its names, or the whole.
QString tooLong(const QString &path)
{
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (toNativePath(part).size() > NAME_MAX)
            return QStringLiteral("ścieżka zawiera nazwę dłuższą niż %1 bajtów, na co system plików nie pozwala")
                .arg(NAME_MAX);
    }
    return QStringLiteral("ścieżka jest dłuższa niż %1 bajtów, na co system nie pozwala").arg(PATH_MAX);
}
#endif

// Why a file could not be opened, in the player's language where the
// cause is a common one, otherwise in the system's own words. A path
// with nothing at it is missing, not refused.
SettingFileRead openFailure(const QString &path, int error)
{
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (error == ENOENT && !info.isSymLink()) {
        const QString blocking = notAFolderOnTheWay(path);
        return blocking.isEmpty() ? SettingFileRead() : cannotRead(notAFolder(blocking));
    }
    if (info.isDir())
        return refused(notARegularFile(S_IFDIR));
    if (error == EACCES) {
        // The C library says EACCES for more than one cause; the system's
        // own error tells them apart.
        const unsigned long systemError = _doserrno;
        if (systemError == ERROR_SHARING_VIOLATION || systemError == ERROR_LOCK_VIOLATION)
            return cannotRead(QStringLiteral("plik jest otwarty w innym programie, który nie pozwala go czytać"));
        return cannotRead(QStringLiteral("brak uprawnienia do odczytu"));
    }
#else
    const QByteArray native = toNativePath(path);
    FileStatus status{};
    switch (error) {
    case ENOENT:
        if (::lstat(native.constData(), &status) == 0 && S_ISLNK(status.st_mode))
            return cannotRead(QStringLiteral("dowiązanie wskazuje nieistniejący plik"));
        return {};
    case ENOTDIR: { // something on the way is no folder: it stands where one must be
        const QString blocking = notAFolderOnTheWay(path);
        return cannotRead(blocking.isEmpty() ? qt_error_string(error) : notAFolder(blocking));
    }
    case ENAMETOOLONG:
        return cannotRead(tooLong(path));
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
