/*
 * SPDX-FileCopyrightText: 2026 The Zarn developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 *
 * The floor of the outside start-up figure: a bare Xlib window of the
 * baseline's size with a word and a button outline drawn in the server's
 * own font. What it takes is the X server's and the window manager's share
 * that every program pays. It runs until it is ended (xwatch ends it).
 */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <unistd.h>

int main(void)
{
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xfloor: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 240, 120, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "Hello");
    const unsigned long pid = (unsigned long)getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    (const unsigned char *)&pid, 1);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    const GC gc = DefaultGC(display, screen);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            XDrawString(display, window, gc, 16, 30, "Hello", 5);
            XDrawRectangle(display, window, gc, 16, 56, 75, 25);
            XDrawString(display, window, gc, 46, 73, "OK", 2);
            XFlush(display);
        } else if (event.type == ClientMessage && (Atom)event.xclient.data.l[0] == deleteWindow) {
            break;
        }
    }
    XCloseDisplay(display);
    return 0;
}
