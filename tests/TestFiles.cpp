// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef Q_OS_UNIX
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// Puts fixture files on disk, and the things a program may meet where it expects one.
// makeSettingPlace() picks the case and builds it from writeTestFile() and the Unix helpers, which
// end the program through qFatal when their step fails, so that no test runs on a half-made
// fixture. unlockFolder() undoes the mode of a locked folder: until then an ordinary user can
// neither enter nor empty it.
void writeTestFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // WriteOnly truncates, so an older, longer file leaves no tail. write() returns the bytes it
    // took or -1, and a short count is a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write fixture file %s", qPrintable(path));
}

void unlockFolder(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

#ifdef Q_OS_UNIX
void makeFifo(const QString &path)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make the FIFO %s", qPrintable(path));
}

void makeLink(const QString &target, const QString &path)
{
    if (!QFile::link(target, path))
        qFatal("cannot make the link %s", qPrintable(path));
}

// A socket nobody listens on; it stays after its descriptor is closed.
void makeSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The test is >= to keep the last byte for the terminating zero that address{} has put there:
    // of Linux's 108 bytes a path may fill 107.
    if (native.size() >= qsizetype(sizeof address.sun_path))
        qFatal("the socket's path is too long: %s", qPrintable(path));
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!bound)
        qFatal("cannot make the socket %s", qPrintable(path));
}

void setPermissions(const QString &path, QFileDevice::Permissions permissions)
{
    if (!QFile::setPermissions(path, permissions))
        qFatal("cannot change the permissions of %s", qPrintable(path));
}
#endif

} // namespace

QString makeSettingPlace(SettingPlace place, const QString &path, const QString &scratch, const QByteArray &contents)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Comes before the mkpath() below, which would make a folder of the name that has to be a
    // file: for a/b/x.ini that is a/b. A folder with something in it survives rmdir(), and
    // writeTestFile() then ends the program.
    if (place == SettingPlace::FileOnTheWay) {
        // (An empty folder made there before gives way.)
        QDir().rmdir(folder);
        writeTestFile(folder, contents);
        return {};
    }
    QDir().mkpath(folder);
    switch (place) {
    case SettingPlace::FileOnTheWay:
        break;
    case SettingPlace::Directory:
        if (!QDir().mkpath(path))
            qFatal("cannot make the folder %s", qPrintable(path));
        return {};
#ifdef Q_OS_UNIX
    case SettingPlace::Fifo:
        makeFifo(path);
        return {};
    case SettingPlace::LinkToFifo:
        // Only the folder of path is made here, so scratch has to exist already.
        makeFifo(scratch + QStringLiteral("/fifo"));
        makeLink(scratch + QStringLiteral("/fifo"), path);
        return {};
    case SettingPlace::Socket:
        makeSocket(path);
        return {};
    case SettingPlace::LinkToDevice:
        makeLink(QStringLiteral("/dev/zero"), path);
        return {};
    case SettingPlace::BrokenLink:
        makeLink(scratch + QStringLiteral("/gone.ini"), path);
        return {};
    case SettingPlace::LinkLoop:
        // Two links pointing at each other.
        makeLink(scratch + QStringLiteral("/loop"), path);
        // A symbolic link may be made before its target exists, which the first link relied on.
        makeLink(path, scratch + QStringLiteral("/loop"));
        return {};
    case SettingPlace::Unreadable:
        writeTestFile(path, contents);
        setPermissions(path, QFileDevice::WriteOwner);
        return {};
    case SettingPlace::InLockedFolder:
        writeTestFile(path, contents);
        // Done last, since no file can be created in a folder without rights.
        setPermissions(folder, {});
        return {};
#else
    case SettingPlace::Fifo:
    case SettingPlace::LinkToFifo:
    case SettingPlace::Socket:
    case SettingPlace::LinkToDevice:
    case SettingPlace::BrokenLink:
    case SettingPlace::LinkLoop:
        Q_UNUSED(scratch);
        Q_UNUSED(contents);
        return QStringLiteral("FIFOs, sockets, devices and symbolic links are Unix files (QFile::link makes a .lnk)");
    case SettingPlace::Unreadable:
    case SettingPlace::InLockedFolder:
        return QStringLiteral("QFile's permissions on Windows set only the read-only attribute");
#endif
    }
    // Reached by a value without an enumerator, such as a test's own number from SettingPlaceCount
    // up; its folder has been made by then.
    return QStringLiteral("no such place");
}
