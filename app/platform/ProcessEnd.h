// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the process ends once the game's windows are destroyed.
//
// On Qt's Wayland platform (Qt 6.4) taking the application object down can
// hang for good: the platform stops its two event threads, and when the main
// thread has just prepared a read for the first of them (it does so each time
// its loop is about to wait) and that thread is told to stop before it has
// run, the read is never cancelled; the second thread, woken by whatever the
// compositor still sends (the answer to the window's first showing, when the
// login window is closed at once), then waits in wl_display_read_events for
// that read forever, and the main thread waits for it. The game holds nothing
// that needs the application object's end (no setting is written, the windows
// are gone), so there the process ends right here, its output written, with
// EXIT CODE; the system closes the connection. Under LeakSanitizer its leak
// check runs first, as it would at the usual end.
//
// On every other platform it returns, and the application object is taken
// down as usual.
void endProcessWhereTeardownHangs(int exitCode);
