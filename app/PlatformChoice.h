// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QByteArray>

class QString;

// Which of Qt's window-system platforms the game asks for on Linux and the
// other X11 systems. Qt 6.4 on its own takes Wayland whenever the session
// says it is one (XDG_SESSION_TYPE=wayland) and its Wayland platform is
// installed; there a window cannot be put where its layout says nor kept
// off the taskbar. So an X server, XWayland included, is preferred wherever
// there is one, and Wayland is taken only where there is none. The X11
// systems' rule is in PlatformChoice_unix.cpp, Windows' in
// PlatformChoice_win.cpp; the build compiles one of them.
//
// Given the values of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, returns
// the platform to ask for, or nothing to leave Qt's own choice: when the
// player named a platform, or when neither window system is there (Qt then
// reports that it cannot start).
//
// On Windows: Qt's Windows platform with its FreeType font engine, unless
// the player named a platform. Its own engines draw the layouts' small
// stand-in font unlike Linux: DirectWrite (a font hinted only vertically)
// at fractions of a pixel, under Wine with stems two pixels wide, so that
// letters run together and spaces come out narrower in one place than in
// another; GDI (a font fully hinted) at whole pixels, narrowed only in
// steps of a sixth at 11 px, and its grey-level glyphs lost the capital "I"
// under Wine. FreeType draws the fonts as it does on Linux, hinted only
// vertically, so that the labels measure as they do there.
QByteArray preferredPlatform(const QByteArray &qpaPlatform, const QByteArray &display,
                             const QByteArray &waylandDisplay);

// Whether the toolkit starts on an X server with the platform given (its
// name, empty for Qt's own choice, which is X11 on the X11 systems), so
// that a start that fails is the X server's failure. On Windows: never.
bool startsOnX11(const QString &platformName);
