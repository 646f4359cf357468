// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct SettingEnvironment;

// The part of the running program's environment that each system gives its
// own way: SettingLookup_unix.cpp and SettingLookup_win.cpp, one of which the
// build compiles. The program's folder is filled in by
// currentSettingEnvironment (SettingLookup.cpp).
SettingEnvironment systemSettingEnvironment();
