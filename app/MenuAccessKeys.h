// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QStringList>

class QMenuBar;

// Menus get their access keys automatically. Within one menu, entry by
// entry in menu order, an entry takes the first character of its caption
// that is a digit 0-9 or a letter A-Z (either case) and that no entry of the
// same menu has taken yet; an entry with no such character gets no key.
// Captions use the '&' convention: "&&" is a literal ampersand, and an
// entry whose caption already marks a key keeps it (that key counts as
// taken for the whole menu).
QStringList withAccessKeys(const QStringList &captions);

// Applies the rule to the entries of a menu bar and to each menu under it,
// every menu on its own.
void assignAccessKeys(QMenuBar *bar);
