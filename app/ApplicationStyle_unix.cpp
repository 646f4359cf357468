// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationStyle.h"
#include "DeferredIconStyle.h"

QStyle *makeApplicationStyle()
{
    return new DeferredIconStyle;
}
