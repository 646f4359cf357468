// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"

#include "AdminSetting.h"
#include "ShowCommand.h"
#include "StandardError.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

bool StartGame(TApplication &application)
{
    const AdminSettingResult setting = readAdminSetting(adminSettingPath());
    if (!setting.ok) {
        printErrorLine(setting.error);
        application.ShowError(setting.error);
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
    application.DestroyForms();
    return exitCode;
}
