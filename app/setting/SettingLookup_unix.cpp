// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingLookup_p.h"

#include "NativePath.h"
#include "SettingLookup.h"

#include <QtGlobal>

#include <pwd.h>
#include <unistd.h>

namespace {

// As the bytes it holds: a folder's name need not be UTF-8.
QString variable(const char *name)
{
    return fromNativePath(qgetenv(name));
}

// The home folder: $HOME, or where HOME is unset or empty the one the user
// database gives the user (as the shell's ~ and the login do).
QString homeFolder()
{
    QString home = variable("HOME");
    if (home.isEmpty()) {
        if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
            home = fromNativePath(entry->pw_dir);
    }
    return home;
}

} // namespace

SettingEnvironment systemSettingEnvironment()
{
    SettingEnvironment environment;
    environment.home = homeFolder();
    environment.xdgConfigHome = variable("XDG_CONFIG_HOME");
    environment.xdgConfigDirs = variable("XDG_CONFIG_DIRS");
    return environment;
}
