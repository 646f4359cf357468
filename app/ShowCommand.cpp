// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShowCommand.h"

// Maps a show command to a start state; whatever is not one of the two named values, NoShowCommand
// included, gives Normal.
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
