/*
 * SPDX-FileCopyrightText: 2026 The Zarn developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 *
 * xwatch: times a program's first window as the player sees it, from
 * outside the program, on the X display named by $DISPLAY.
 *
 *   xwatch [--quiet MS] [--timeout MS] [--trace] PROGRAM [ARGS...]
 *
 * Starts PROGRAM and watches the screen: "mapped" is when the first
 * top-level window of PROGRAM (its _NET_WM_PID, or a window-manager frame
 * around such a window) is mapped (MapNotify on the root window), "painted"
 * the time of the last Damage event on that window before MS milliseconds
 * (default 250) pass without any. Then PROGRAM is ended (SIGTERM, if it has
 * not ended by itself) and one line is printed:
 *
 *   mapped_ms painted_ms peak_rss_kib damage_events
 *
 * with both times counted from just before PROGRAM was started. --trace
 * also prints each event on standard error as it comes (time, kind, and
 * for Damage the rectangle, for ConfigureNotify the window's geometry).
 * Exit status
 * 0 on success, 1 when no window was mapped and painted within the timeout
 * (default 20000 ms), 2 on a usage or X error.
 */

#define _GNU_SOURCE
#include "xwindows.h"

#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

static int usage(void)
{
    fprintf(stderr, "usage: xwatch [--quiet MS] [--timeout MS] [--trace] PROGRAM [ARGS...]\n");
    return 2;
}

int main(int argc, char **argv)
{
    double quiet = 250.0, timeout = 20000.0;
    int first = 1, trace = 0;
    while (first < argc && strncmp(argv[first], "--", 2) == 0) {
        if (strcmp(argv[first], "--trace") == 0) {
            trace = 1;
            ++first;
            continue;
        }
        if (first + 1 >= argc)
            return usage();
        if (strcmp(argv[first], "--quiet") == 0)
            quiet = atof(argv[first + 1]);
        else if (strcmp(argv[first], "--timeout") == 0)
            timeout = atof(argv[first + 1]);
        else
            return usage();
        first += 2;
    }
    if (first >= argc || quiet <= 0 || timeout <= 0)
        return usage();

    int damage_event = 0;
    Display *display = open_display_with_damage("xwatch", &damage_event);
    if (!display)
        return 2;
    const Window root = DefaultRootWindow(display);
    /* Listening before the program starts: no map can be missed. */
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double started = now_ms();
    const pid_t child = fork();
    if (child < 0) {
        perror("xwatch: fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        fprintf(stderr, "xwatch: cannot start %s: %s\n", argv[first], strerror(errno));
        _exit(127);
    }

    Window watched = None;
    Damage damage = None;
    double mapped = -1.0, painted = -1.0;
    long events = 0;
    int child_ended = 0, status = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double at = now_ms();
            if (event.type == MapNotify && watched == None && event.xmap.event == root) {
                const Window own = find_own_window(display, event.xmap.window, (long)child, 4);
                if (own != None) {
                    watched = own;
                    mapped = at;
                    damage = XDamageCreate(display, own, XDamageReportRawRectangles);
                    XSelectInput(display, own, StructureNotifyMask);
                    if (trace)
                        fprintf(stderr, "%9.3f map 0x%lx\n", at - started, (unsigned long)own);
                }
            } else if (event.type == damage_event + XDamageNotify && watched != None) {
                painted = at;
                ++events;
                if (trace) {
                    const XDamageNotifyEvent *d = (const XDamageNotifyEvent *)&event;
                    fprintf(stderr, "%9.3f damage %dx%d+%d+%d\n", at - started, d->area.width, d->area.height,
                            d->area.x, d->area.y);
                }
            } else if (event.type == ConfigureNotify && trace && event.xconfigure.window == watched) {
                fprintf(stderr, "%9.3f configure %dx%d+%d+%d\n", at - started, event.xconfigure.width,
                        event.xconfigure.height, event.xconfigure.x, event.xconfigure.y);
            }
        }
        const double t = now_ms();
        if (painted >= 0 && t - painted >= quiet)
            break;
        if (t - started >= timeout)
            break;
        if (!child_ended && wait4(child, &status, WNOHANG, &usage) == child)
            child_ended = 1;
        /* A program that ended on its own has painted all it will. */
        if (child_ended && painted >= 0 && t - painted >= 20.0)
            break;
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 5);
    }
    if (damage != None)
        XDamageDestroy(display, damage);
    XCloseDisplay(display);
    if (!child_ended) {
        kill(child, SIGTERM);
        if (wait4(child, &status, 0, &usage) < 0)
            perror("xwatch: wait4");
    }
    if (mapped < 0 || painted < 0) {
        fprintf(stderr, "xwatch: %s: no window %s within %.0f ms\n", argv[first], mapped < 0 ? "mapped" : "painted",
                timeout);
        return 1;
    }
    printf("%.3f %.3f %ld %ld\n", mapped - started, painted - started, usage.ru_maxrss, events);
    return 0;
}
