// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProcessEnd.h"

// Qt's Windows platform takes its windows down safely: the process ends as
// usual.
void endProcessWhereTeardownHangs(int) {}
