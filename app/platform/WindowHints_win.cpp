// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowHints.h"

#include <QWidget>

#include <windows.h>

void keepOffTaskbar(QWidget *) {}

void showEmptyCaption(QWidget *window)
{
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}
