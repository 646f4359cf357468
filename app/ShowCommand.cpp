// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShowCommand.h"

#ifdef _WIN32
#include <windows.h>
#endif

StartState startStateForShowCommand(int showCommand)
{
    switch (showCommand) {
    case ShowCommandMaximized:
        return StartState::Maximized;
    case ShowCommandMinimizedNoActivate:
        return StartState::Minimized;
    default:
        return StartState::Normal;
    }
}

int startupShowCommand()
{
#ifdef _WIN32
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    if (info.dwFlags & STARTF_USESHOWWINDOW)
        return info.wShowWindow;
    return SW_SHOWDEFAULT;
#else
    return NoShowCommand;
#endif
}
