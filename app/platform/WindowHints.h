// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QRect;
class QWidget;

// The program has one taskbar entry. Where the window system lets a window
// ask for it (X11: _NET_WM_STATE_SKIP_TASKBAR), the secondary windows stay
// off the taskbar; call this after the native window exists and before it
// is mapped, on every showing (the window manager drops the hint when the
// window is withdrawn). Elsewhere it does nothing: on Windows the
// application window carries the entry (ApplicationWindow_win.h).
void keepOffTaskbar(QWidget *window);

// An empty caption, where the window system would otherwise show the
// program's name in its place (X11, Windows): call once the native window
// exists, before it is mapped.
void showEmptyCaption(QWidget *window);

// Where the window system has a window rectangle of its own (Windows: the
// one GetWindowRect reports, which is what a window's Left, Top, Width and
// Height are there), makes a shown window's rectangle the given one through
// the system and returns true. Elsewhere (X11, where the window manager
// adds its frame to what the program sizes) it returns false and does
// nothing.
bool setSystemWindowRect(QWidget *window, const QRect &rect);

// Where the window system has a window rectangle of its own (Windows), the
// client geometry that the window's native window, with its styles, has
// when its window rectangle is the given one: set it as the window's
// geometry before the window is first shown, and the window goes on screen
// in that rectangle at once. The native window must exist; it need not be
// shown. Elsewhere (X11, where the frame is known only once the window
// manager has framed the window) an empty rectangle.
QRect systemClientRect(QWidget *window, const QRect &rect);
