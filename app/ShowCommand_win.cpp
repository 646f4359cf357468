// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShowCommand.h"

#include <windows.h>

// Reads the process's start-up information, where wShowWindow counts only if the
// STARTF_USESHOWWINDOW flag is set.
int startupShowCommand()
{
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    if (info.dwFlags & STARTF_USESHOWWINDOW)
        return info.wShowWindow;
    return SW_SHOWDEFAULT;
}
