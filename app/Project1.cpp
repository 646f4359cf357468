// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Zarn: the player is the administrator of a small local network.

#include "Startup.h"
#include "TApplication.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    return RunGame(application);
}
