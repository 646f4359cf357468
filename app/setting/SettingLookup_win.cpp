// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingLookup_p.h"

#include "SettingLookup.h"

#include <QtGlobal>

// Sets only the Windows flag and the APPDATA folder; every other field stays as SettingEnvironment
// constructs it.
SettingEnvironment systemSettingEnvironment()
{
    SettingEnvironment environment;
    environment.windows = true;
    environment.appData = qEnvironmentVariable("APPDATA");
    return environment;
}
