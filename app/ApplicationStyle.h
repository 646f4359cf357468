// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QStyle;

// The style the application object sets for the whole program: the
// platform's own (DeferredIconStyle) everywhere, and on Windows with the
// menu bar drawn in one colour across (MenuBarBackgroundStyle). The caller
// owns what it gets (QApplication::setStyle takes it).
QStyle *makeApplicationStyle();
