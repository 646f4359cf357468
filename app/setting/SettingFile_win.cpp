// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingFile_p.h"

#include "SettingFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

namespace SettingFilePrivate {

int openWithoutWaiting(const QString &path)
{
    return ::_wopen(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                    _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool kindOf(int fd, Kind *kind)
{
    struct _stat64 status {};
    if (::_fstat64(fd, &status) != 0)
        return false;
    switch (status.st_mode & S_IFMT) {
    case S_IFREG:
        *kind = Kind::Regular;
        break;
    case S_IFDIR:
        *kind = Kind::Folder;
        break;
    case S_IFCHR:
        *kind = Kind::Device;
        break;
    default:
        *kind = Kind::Other;
        break;
    }
    return true;
}

qint64 readSome(int fd, char *buffer, qint64 size)
{
    return ::_read(fd, buffer, unsigned(size));
}

void closeFile(int fd)
{
    ::_close(fd);
}

std::optional<Kind> kindAt(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.isDir() ? Kind::Folder : Kind::Other;
}

// Why a file could not be opened, in the player's language where the
// cause is a common one, otherwise in the system's own words.
SettingFileRead openFailure(const QString &path, int error)
{
    const QFileInfo info(path);
    if (error == ENOENT && !info.isSymLink()) {
        const QString blocking = notAFolderOnTheWay(path);
        return blocking.isEmpty() ? SettingFileRead() : cannotRead(notAFolder(blocking));
    }
    if (info.isDir())
        return refused(notARegularFile(Kind::Folder));
    if (error == EACCES) {
        // The C library says EACCES for more than one cause; the system's
        // own error tells them apart.
        const unsigned long systemError = _doserrno;
        if (systemError == ERROR_SHARING_VIOLATION || systemError == ERROR_LOCK_VIOLATION)
            return cannotRead(QStringLiteral("plik jest otwarty w innym programie, który nie pozwala go czytać"));
        return cannotRead(QStringLiteral("brak uprawnienia do odczytu"));
    }
    return cannotRead(qt_error_string(error));
}

} // namespace SettingFilePrivate
