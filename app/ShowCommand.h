// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How the starting process asked the program to show its main window.
// Kept free of Qt so that the Windows part builds with any Windows compiler.

enum class StartState { Normal, Maximized, Minimized };

// Windows show commands that matter here: SW_SHOWMAXIMIZED (3) and
// SW_SHOWMINNOACTIVE (7). Every other value, and "none passed", is normal.
constexpr int ShowCommandMaximized = 3;
constexpr int ShowCommandMinimizedNoActivate = 7;
constexpr int NoShowCommand = -1;

StartState startStateForShowCommand(int showCommand);

// The show command passed to this process at start: on Windows from the
// process's start-up information (ShowCommand_win.cpp), elsewhere none,
// NoShowCommand (ShowCommand_unix.cpp).
int startupShowCommand();
