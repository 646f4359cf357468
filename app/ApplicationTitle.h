// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QString>

// The application title, as computed from the running program file's full
// path: the file name after the last path separator, cut before its first
// full stop, with every character after the first lowered.
// "C:\\Games\\MyGame.exe" -> "Mygame", "game.beta.exe" -> "game".
QString applicationTitleFromPath(const QString &programPath);
