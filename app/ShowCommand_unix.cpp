// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShowCommand.h"

int startupShowCommand()
{
    return NoShowCommand;
}
