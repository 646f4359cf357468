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
// Height are there), the client geometry that the window's native window,
// with its styles, has when its window rectangle is the given one: set as
// the window's geometry, before the window is first shown too, it puts the
// window there (shown at once in that rectangle). The native window must
// exist; it need not be shown. Elsewhere (X11, where the frame is known
// only once the window manager has framed the window) an empty rectangle.
QRect systemClientRect(QWidget *window, const QRect &rect);
