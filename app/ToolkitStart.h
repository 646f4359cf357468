// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the toolkit is given when the application object is made, and what
// happens when it cannot start.
//
// The game reads no command-line arguments, and the toolkit gets none of the
// player's either: only the program's name, so that Qt's own options (-style,
// -qwindowtitle, -name, ...) change nothing, and, unless QT_QPA_PLATFORM names
// one, the window system's platform the game prefers (PlatformChoice.h: X11
// wherever there is an X server). Its environment variables (QT_QPA_PLATFORM
// and the like) still apply.
//
// When the window system cannot be reached (no display, an X server that is
// gone or that refuses the game) the program prints one Polish line naming
// the problem on stderr and exits with code 1, instead of the toolkit's abort
// and the English lines of the toolkit and the libraries under it. Once the
// toolkit has started, ToolkitMessages says what of its messages goes out.
namespace ToolkitStart {

// Call in the application object's base initialiser: starts watching the
// toolkit's start and returns the argument count to pass it; arguments()
// gives the argument vector that goes with it.
int &beginWith(int argc, char **argv);
char **arguments();

// Call once the toolkit has started: what it said meanwhile goes out, as
// ToolkitMessages lets it.
void finish();

constexpr int NoDisplayExitCode = 1;

} // namespace ToolkitStart
