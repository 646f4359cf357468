// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QString>
#include <QStringList>

// What decides where the setting file is looked for: the platform and a few
// environment variables, as the process was started with them. On Linux
// the folders hold their bytes as NativePath.h says.
struct SettingEnvironment {
    bool windows = false;
    QString home;          // $HOME, or the user database's home folder without it (not used on Windows)
    QString xdgConfigHome; // $XDG_CONFIG_HOME, as set (may be empty or relative)
    QString xdgConfigDirs; // $XDG_CONFIG_DIRS, as set
    QString appData;       // %APPDATA% (Windows only)
    QString programDir;    // the folder of the program file (empty when unknown)
};

// The running program's environment; what each system gives its own way
// is read in SettingLookup_unix.cpp or SettingLookup_win.cpp.
SettingEnvironment currentSettingEnvironment();

// The setting files in the order they are looked for (docs/setting.md,
// "Where the file is looked for"); the first that exists is the one read.
// Paths are written with '/'.
QStringList settingFileCandidates(const SettingEnvironment &environment);
