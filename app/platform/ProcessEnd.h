// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the process ends once its message loop has ended.
//
// On Qt's Wayland platform (Qt 6.4) neither destroying the windows nor taking
// the application object down is safe:
//   - the platform stops its two event threads, and when the main thread has
//     just prepared a read for the first of them (it does so each time its
//     loop is about to wait) and that thread is told to stop before it has
//     run, the read is never cancelled; the second thread, woken by whatever
//     the compositor still sends (the answer to the window's first showing,
//     when the login window is closed at once), then waits in
//     wl_display_read_events for that read forever, and the main thread
//     waits for it: the process never ends;
//   - a window destroyed while the compositor's answer to its first frame is
//     being dispatched on the second thread has that frame callback destroyed
//     twice, and libwayland aborts.
// The game holds nothing that needs either (no setting is written, no window
// keeps anything), so there the process ends right here, its output
// written, with EXIT CODE, its windows as they are; the system closes the
// connection and the compositor takes the windows away. (Under
// LeakSanitizer no leak check runs there; the same code is checked on X11.)
//
// On every other platform it returns, and the windows and the application
// object are destroyed as usual.
void endProcessWhereTeardownHangs(int exitCode);
