// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingFile_p.h"

#include "NativePath.h"
#include "SettingFile.h"

#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using namespace SettingFilePrivate;

Kind kindOfMode(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return Kind::Regular;
    case S_IFDIR:
        return Kind::Folder;
    case S_IFIFO:
        return Kind::Fifo;
    case S_IFSOCK:
        return Kind::Socket;
    case S_IFBLK:
    case S_IFCHR:
        return Kind::Device;
    default:
        return Kind::Other;
    }
}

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

} // namespace

namespace SettingFilePrivate {

int openWithoutWaiting(const QString &path)
{
    // O_NONBLOCK: opening a FIFO with no writer, or a device, returns at
    // once instead of waiting; O_NOCTTY: a terminal does not become ours.
    return ::open(toNativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool kindOf(int fd, Kind *kind)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return false;
    *kind = kindOfMode(status.st_mode);
    return true;
}

qint64 readSome(int fd, char *buffer, qint64 size)
{
    return ::read(fd, buffer, size_t(size));
}

void closeFile(int fd)
{
    ::close(fd);
}

std::optional<Kind> kindAt(const QString &path)
{
    struct stat status {};
    if (::stat(toNativePath(path).constData(), &status) != 0)
        return std::nullopt;
    return kindOfMode(status.st_mode);
}

// Why a file could not be opened, in the player's language where the
// cause is a common one, otherwise in the system's own words.
SettingFileRead openFailure(const QString &path, int error)
{
    switch (error) {
    case ENOENT: {
        struct stat status {};
        if (::lstat(toNativePath(path).constData(), &status) == 0 && S_ISLNK(status.st_mode))
            return cannotRead(QStringLiteral("dowiązanie wskazuje nieistniejący plik"));
        return {};
    }
    case ENOTDIR: { // something on the way is no folder: it stands where one must be
        const QString blocking = notAFolderOnTheWay(path);
        return cannotRead(blocking.isEmpty() ? qt_error_string(error) : notAFolder(blocking));
    }
    case ENAMETOOLONG:
        return cannotRead(tooLong(path));
    case ELOOP:
        return cannotRead(QStringLiteral("dowiązania tworzą pętlę"));
    case ENXIO: // a socket, or a device with nothing behind it
        if (const std::optional<Kind> kind = kindAt(path))
            return refused(notARegularFile(*kind));
        break;
    case EACCES: {
        const QString folder = unsearchableFolder(path);
        return cannotRead(folder.isEmpty() ? QStringLiteral("brak uprawnienia do odczytu") : noEntryToFolder(folder));
    }
    default:
        break;
    }
    return cannotRead(qt_error_string(error));
}

} // namespace SettingFilePrivate
