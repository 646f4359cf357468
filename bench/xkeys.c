/*
 * SPDX-FileCopyrightText: 2026 The Zarn developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 *
 * xkeys: times keys from the key to the repaint as the player sees it,
 * from outside the program, on the X display named by $DISPLAY.
 *
 *   xkeys [--gap MS] [--timeout MS] [--click[-screen] X,Y] [--repeat N] PID KEY...
 *
 * Finds the top-level window of process PID (its _NET_WM_PID, below the
 * window manager's frame), optionally clicks at X,Y in that window, or on
 * the screen with --click-screen (to put the focus into a box), and then presses each KEY in turn, the whole list
 * N times (default 1); with no KEY it only clicks. A KEY is a keysym name with modifiers before it,
 * "x", "BackSpace", "ctrl+a", "shift+End", "ctrl+shift+End"; the key goes
 * in through XTest like a key of the keyboard. For each key one line
 *
 *   KEY<TAB>first_ms<TAB>done_ms<TAB>damage_events
 *
 * is printed: from just before the key is sent to the first Damage event of
 * the window, and to the last one before MS milliseconds (--gap, default
 * 40) pass without any, which is when the next key is sent. A key that is
 * not repainted within the timeout (default 5000 ms) gives -1 for both.
 * Exit status 0, 1 when the window was not found within the timeout, 2 on
 * a usage or X error.
 */

#define _GNU_SOURCE
#include "xwindows.h"

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { MaxKeysyms = 4 };

static int damage_event;

static int usage(void)
{
    fprintf(stderr, "usage: xkeys [--gap MS] [--timeout MS] [--click[-screen] X,Y] [--repeat N] PID KEY...\n");
    return 2;
}

/* The keycodes of "ctrl+shift+End", modifiers first; their number, or 0. */
static int parse_key(Display *display, const char *keys, KeyCode *codes)
{
    char copy[128];
    if (strlen(keys) >= sizeof copy)
        return 0;
    strcpy(copy, keys);
    int count = 0;
    for (char *part = strtok(copy, "+"); part; part = strtok(NULL, "+")) {
        const char *name = part;
        if (strcmp(part, "ctrl") == 0)
            name = "Control_L";
        else if (strcmp(part, "shift") == 0)
            name = "Shift_L";
        else if (strcmp(part, "alt") == 0)
            name = "Alt_L";
        const KeySym sym = XStringToKeysym(name);
        if (sym == NoSymbol || count == MaxKeysyms)
            return 0;
        codes[count] = XKeysymToKeycode(display, sym);
        if (codes[count] == 0)
            return 0;
        ++count;
    }
    return count;
}

/* Reads events until `quiet` ms pass without a Damage event, or `limit` ms
 * since `from` pass without the first one; the times of the first and the
 * last one, counted from `from` (-1 when none came). */
static long wait_for_paint(Display *display, double from, double quiet, double limit, double *first, double *last)
{
    long events = 0;
    double seen = -1.0;
    *first = *last = -1.0;
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damage_event + XDamageNotify) {
                /* Everything the program sent up to this paint is done. */
                XSync(display, False);
                seen = now_ms();
                if (*first < 0)
                    *first = seen - from;
                *last = seen - from;
                ++events;
            }
        }
        const double t = now_ms();
        if (seen >= 0 && t - seen >= quiet)
            return events;
        if (seen < 0 && t - from >= limit)
            return 0;
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 1);
    }
}

int main(int argc, char **argv)
{
    double gap = 40.0, timeout = 5000.0;
    int repeat = 1, click = 0, click_x = 0, click_y = 0;
    int first = 1;
    while (first < argc && strncmp(argv[first], "--", 2) == 0) {
        if (first + 1 >= argc)
            return usage();
        const char *value = argv[first + 1];
        if (strcmp(argv[first], "--gap") == 0)
            gap = atof(value);
        else if (strcmp(argv[first], "--timeout") == 0)
            timeout = atof(value);
        else if (strcmp(argv[first], "--repeat") == 0)
            repeat = atoi(value);
        else if (strcmp(argv[first], "--click") == 0 && sscanf(value, "%d,%d", &click_x, &click_y) == 2)
            click = 1;
        else if (strcmp(argv[first], "--click-screen") == 0 && sscanf(value, "%d,%d", &click_x, &click_y) == 2)
            click = 2;
        else
            return usage();
        first += 2;
    }
    if (first >= argc || gap <= 0 || timeout <= 0 || repeat < 1)
        return usage();
    const long pid = atol(argv[first]);

    Display *display = open_display_with_damage("xkeys", &damage_event);
    if (!display)
        return 2;
    int xtest_event = 0, xtest_error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor)) {
        fprintf(stderr, "xkeys: the X server has no XTEST extension\n");
        return 2;
    }
    const int keys = argc - first - 1;
    KeyCode(*codes)[MaxKeysyms] = calloc((size_t)keys, sizeof *codes);
    int *lengths = calloc((size_t)keys, sizeof *lengths);
    for (int k = 0; k < keys; ++k) {
        lengths[k] = parse_key(display, argv[first + 1 + k], codes[k]);
        if (lengths[k] == 0) {
            fprintf(stderr, "xkeys: unknown key %s\n", argv[first + 1 + k]);
            return 2;
        }
    }

    Window window = None;
    const double started = now_ms();
    while ((window = find_own_window(display, DefaultRootWindow(display), pid, 4)) == None) {
        if (now_ms() - started >= timeout) {
            fprintf(stderr, "xkeys: no window of process %ld\n", pid);
            return 1;
        }
        poll(NULL, 0, 20);
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    double a = 0, b = 0;
    wait_for_paint(display, now_ms(), gap, gap, &a, &b);
    if (click) {
        Window child = None;
        if (click == 1)
            XTranslateCoordinates(display, window, DefaultRootWindow(display), click_x, click_y, &click_x, &click_y,
                                  &child);
        const double at = now_ms();
        XTestFakeMotionEvent(display, DefaultScreen(display), click_x, click_y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        wait_for_paint(display, at, gap, timeout, &a, &b);
    }

    for (int round = 0; round < repeat; ++round) {
        for (int k = 0; k < keys; ++k) {
            const double at = now_ms();
            for (int i = 0; i < lengths[k]; ++i)
                XTestFakeKeyEvent(display, codes[k][i], True, CurrentTime);
            for (int i = lengths[k] - 1; i >= 0; --i)
                XTestFakeKeyEvent(display, codes[k][i], False, CurrentTime);
            XSync(display, False);
            double first_ms = 0, done_ms = 0;
            const long events = wait_for_paint(display, at, gap, timeout, &first_ms, &done_ms);
            printf("%s\t%.3f\t%.3f\t%ld\n", argv[first + 1 + k], first_ms, done_ms, events);
            fflush(stdout);
        }
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    free(codes);
    free(lengths);
    return 0;
}
