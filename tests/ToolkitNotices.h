// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The toolkit's known notices that are not the game's business are dropped
// (the offscreen platform cannot raise windows, grab the keyboard or pass
// size hints on; a font without OpenType tables for a script says so on
// every use), and any other warning fails the running test function
// (QTest::failOnWarning), unless the test expects it (QTest::ignoreMessage).
// Call it in each test function, or in init(): the failure rule lasts until
// the end of the test function. GameFixture calls it.
void failOnUnexpectedWarnings();
