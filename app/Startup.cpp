// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"

#include "AdminSetting.h"
#include "ProcessEnd.h"
#include "SettingLookup.h"
#include "ShowCommand.h"
#include "StandardError.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <cstdio>
#include <cstdlib>

namespace {

// While the refusal's box is up the program can be ended from inside it:
// Qt ends it with exit code 1 when the X server goes away. Whatever ends it
// then, the exit code is the refusal's own.
bool refusalShown = false;

void keepRefusalExitCode()
{
    if (!refusalShown)
        return;
    std::fflush(nullptr);
    std::_Exit(SettingErrorExitCode);
}

void showRefusal(TApplication &application, const QString &message)
{
    static const bool registered = std::atexit(keepRefusalExitCode) == 0;
    Q_UNUSED(registered);
    refusalShown = true;
    application.ShowError(message);
    refusalShown = false;
}

} // namespace

bool StartGame(TApplication &application)
{
    const AdminSettingResult setting = readFirstAdminSetting(settingFileCandidates(currentSettingEnvironment()));
    if (!setting.ok) {
        printErrorLine(setting.error);
        showRefusal(application, setting.error);
        return false;
    }
    AdminLogin = setting.value;
    CreateGameWindows(application);
    return true;
}

void CreateGameWindows(TApplication &application)
{
    application.CreateForm(Zarn);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
}

int RunGame(TApplication &application)
{
    application.Initialize();
    if (!StartGame(application))
        return SettingErrorExitCode;
    const int exitCode = application.Run(startupShowCommand());
    endProcessWhereTeardownHangs(exitCode);
    application.DestroyForms();
    return exitCode;
}
