// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QByteArray;
class QString;

// Writes a fixture file, making its folder first; a file that cannot be
// written ends the test program, since nothing after it would mean anything.
void writeTestFile(const QString &path, const QByteArray &contents);
