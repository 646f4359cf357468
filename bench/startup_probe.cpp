// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up probe: the program's own run (application object, setting,
// the four windows, the login window shown by Run), ended at the same point
// and in the same way as the baseline. It reads the setting file beside
// itself, as the program does.

#include "QuitWhenShown.h"
#include "Startup.h"
#include "TApplication.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    QuitWhenShown quit(application);
    return RunGame(application);
}
