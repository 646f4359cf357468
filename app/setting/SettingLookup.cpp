// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingLookup.h"

#include "NativePath.h"
#include "SettingLookup_p.h"

#include <algorithm>

namespace {

const QString FileName = QStringLiteral("Project1.ini");

// Written the same way whichever system the lookup is worked out on.
bool isAbsolute(const QString &path, bool windows)
{
    if (!windows)
        return path.startsWith(u'/');
    // C:\... or \\server\share\...
    const bool drive = path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 0x80 && path[1] == u':' &&
                       (path[2] == u'\\' || path[2] == u'/');
    return drive || path.startsWith(QStringLiteral("\\\\")) || path.startsWith(QStringLiteral("//"));
}

QString joined(QString folder, const QString &tail, bool windows)
{
    if (windows)
        folder.replace(u'\\', u'/');
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + tail;
}

// The folder of a program file's path, or nothing.
QString folderOf(const QString &file)
{
    const qsizetype separator = std::max(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\'));
    if (separator < 0)
        return {};
    const QString folder = file.left(separator);
    // "/" and "C:/" keep their separator.
    return folder.isEmpty() || folder.endsWith(u':') ? file.left(separator + 1) : folder;
}

} // namespace

SettingEnvironment currentSettingEnvironment()
{
    SettingEnvironment environment = systemSettingEnvironment();
    environment.programDir = folderOf(programFilePath());
    return environment;
}

QStringList settingFileCandidates(const SettingEnvironment &environment)
{
    const bool windows = environment.windows;
    QStringList candidates;
    if (windows) {
        if (isAbsolute(environment.appData, true))
            candidates << joined(environment.appData, QStringLiteral("Zarn/") + FileName, true);
    } else {
        if (isAbsolute(environment.xdgConfigHome, false))
            candidates << joined(environment.xdgConfigHome, QStringLiteral("zarn/") + FileName, false);
        else if (isAbsolute(environment.home, false))
            candidates << joined(environment.home, QStringLiteral(".config/zarn/") + FileName, false);

        const QString dirs =
            environment.xdgConfigDirs.isEmpty() ? QStringLiteral("/etc/xdg") : environment.xdgConfigDirs;
        for (const QString &dir : dirs.split(u':')) {
            if (isAbsolute(dir, false))
                candidates << joined(dir, QStringLiteral("zarn/") + FileName, false);
        }
    }
    // A program whose place is not known has no file beside it (rather
    // than one at the root of the file system).
    if (isAbsolute(environment.programDir, windows))
        candidates << joined(environment.programDir, FileName, windows);
    return candidates;
}
