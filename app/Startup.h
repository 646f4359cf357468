// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TApplication;

// The program's start-up after the application object exists: reads the
// setting and makes the four windows, hidden, in their fixed order (the
// login window first, so it becomes the main window). Returns false, after
// telling the player why, when the setting cannot be used; no window is
// made then.
bool StartGame(TApplication &application);

// Makes the four windows, hidden, in their fixed order; AdminLogin must be
// set already.
void CreateGameWindows(TApplication &application);

// The whole run after the application object exists: Initialize, StartGame,
// Run with the show command the process was started with, then the windows
// are destroyed. Returns the program's exit code; where the windows and the
// application object cannot be taken down safely it ends the process with it
// instead, once the loop has ended (ProcessEnd.h).
int RunGame(TApplication &application);

// Exit code of a program that could not start because of its setting.
constexpr int SettingErrorExitCode = 2;
