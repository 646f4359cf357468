// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the startup-notification messages sent on $DISPLAY, one a line, as
// a launcher's notification daemon receives them: the text of each
// _NET_STARTUP_INFO_BEGIN message with its _NET_STARTUP_INFO continuations
// (20 bytes each, up to the first zero byte), sent to the root window.
// Prints "ready" first, once it is listening. Runs until it is ended.

#include <X11/Xlib.h>

#include <cstdio>
#include <string>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "StartupWatch: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, PropertyChangeMask);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    std::string message;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.format != 8)
            continue;
        if (event.xclient.message_type == begin)
            message.clear();
        else if (event.xclient.message_type != more)
            continue;
        for (const char byte : event.xclient.data.b) {
            if (byte == '\0') {
                std::printf("%s\n", message.c_str());
                std::fflush(stdout);
                message.clear();
                break;
            }
            message += byte;
        }
    }
}
