// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How many characters (UTF-16 code units) the login field holds. The
// setting reader refuses a longer administrator name, which could never be
// typed in full; TLabeledEdit says why the field is bounded.
constexpr int LoginFieldTextLimit = 4096;
