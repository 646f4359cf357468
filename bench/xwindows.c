/*
 * SPDX-FileCopyrightText: 2026 The Zarn developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#define _GNU_SOURCE
#include "xwindows.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xdamage.h>

#include <stdio.h>
#include <time.h>

/* Clock, display set-up and window search for the observers. open_display_with_damage comes before
   the search, because the error handler it installs keeps a window that vanishes midway from
   ending the process. The search then walks down the window tree depth first, comparing the
   process id that window_pid reads from each window. */
double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

/* Xlib's default handler exits the program on an error; with this one the failed request merely
   returns failure to its caller. */
static int ignore_errors(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

Display *open_display_with_damage(const char *name, int *damage_event)
{
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "%s: cannot open the display\n", name);
        return NULL;
    }
    int damage_error = 0;
    if (!XDamageQueryExtension(display, damage_event, &damage_error)) {
        fprintf(stderr, "%s: the X server has no DAMAGE extension\n", name);
        XCloseDisplay(display);
        return NULL;
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(ignore_errors);
    return display;
}

static long window_pid(Display *display, Window window, Atom net_wm_pid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = NULL;
    /* Stays -1, which no real process has, when the property is absent or malformed. */
    long pid = -1;
    /* Xlib returns format 32 items as unsigned long, even where that is 64 bits wide. */
    if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = (long)*(unsigned long *)data;
    if (data)
        XFree(data);
    return pid;
}

Window find_own_window(Display *display, Window window, long pid, int depth)
{
    const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    if (window_pid(display, window, net_wm_pid) == pid)
        return window;
    /* Tested after the window itself, so depth 4 covers five levels. */
    if (depth == 0)
        return None;
    Window root = None, parent = None, *children = NULL;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found == None; ++i)
            found = find_own_window(display, children[i], pid, depth - 1);
        if (children)
            XFree(children);
    }
    return found;
}
