/*
 * SPDX-FileCopyrightText: 2026 The Zarn developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 *
 * What the outside observers on X (xwatch, xkeys) share: the clock, the
 * display with the DAMAGE extension, and finding a program's top-level
 * window by its process.
 */
#pragma once

#include <X11/Xlib.h>

/* CLOCK_MONOTONIC in milliseconds. */
double now_ms(void);

/* Opens $DISPLAY, checks for DAMAGE and sets *damage_event to its first
 * event number; windows vanish while they are looked at, so X errors are
 * ignored from then on. NULL (with the reason on stderr, prefixed by
 * `name`) when either is missing. */
Display *open_display_with_damage(const char *name, int *damage_event);

/* The window of process `pid` at or below `window` (a window manager's
 * frame holds the program's window a few levels down, `depth` at most), or
 * None. */
Window find_own_window(Display *display, Window window, long pid, int depth);
