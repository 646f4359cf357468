// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowHints.h"

#include <QRect>

#include <QGuiApplication>
#include <QWidget>

#if defined(ZARN_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // The 0 is only_if_exists: the server creates a name it does not know yet, so XCB_ATOM_NONE
    // means that the request failed.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name);
    // Waits for the server's answer, one round trip for each name.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The caller owns the reply; free() also accepts the null of a failed request.
    std::free(reply);
    return atom;
}

// The X connection behind a window that has its native window, or null
// off X11.
xcb_connection_t *x11ConnectionOf(const QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->windowHandle())
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void keepOffTaskbar(QWidget *window)
{
    xcb_connection_t *connection = x11ConnectionOf(window);
    if (!connection)
        return;
    // Looked up on the first call that has a connection and then kept, a failed lookup included:
    // after one XCB_ATOM_NONE the hint stays off until the process ends.
    static const xcb_atom_t netWmState = internAtom(connection, "_NET_WM_STATE");
    static const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (netWmState == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    // Qt merges the states it sets on mapping with what the window holds.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), netWmState, XCB_ATOM_ATOM, 32,
                        1, &skipTaskbar);
    // xcb only queues the request; without the flush it could still sit in the buffer when the
    // window is mapped.
    xcb_flush(connection);
}

void showEmptyCaption(QWidget *window)
{
    xcb_connection_t *connection = x11ConnectionOf(window);
    if (!connection)
        return;
    static const xcb_atom_t netWmName = internAtom(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8String = internAtom(connection, "UTF8_STRING");
    const auto id = xcb_window_t(window->winId());
    // This name needs both looked-up atoms; WM_NAME below uses predefined ones, so it is emptied
    // even when a lookup failed.
    if (netWmName != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8String, 8, 0, "");
    // Replacing with zero elements leaves the property present but empty, which differs from
    // deleting it.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
}

#else

void keepOffTaskbar(QWidget *) {}
void showEmptyCaption(QWidget *) {}

#endif

// Shared by the builds with and without XCB; the empty rectangle means no answer, not a place for
// the window.
QRect systemClientRect(QWidget *, const QRect &)
{
    return {};
}
