// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A minimal Windows program around the Qt-free start-up code: links the
// show-command lookup and the program's resources into a real .exe, so
// that both are checked the way Windows sees them.
#include "ShowCommand.h"

int main()
{
    return startStateForShowCommand(startupShowCommand()) == StartState::Normal ? 0 : 1;
}
