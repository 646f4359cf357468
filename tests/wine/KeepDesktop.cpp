// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// keep_desktop READY-FILE: keeps the Wine prefix's desktop open while the
// test programs come and go, started by "wine-run --up" before them and
// ended with Wine's server by "wine-run --down".
//
// Wine closes a desktop one second after the last program on it has ended
// (explorer.exe, which owns it, then quits), and the next program to start
// starts explorer.exe again and waits for it. When the test programs start
// together, each of them starts one, and they race for the desktop: a
// program may then be left without its message-only windows (Qt says
// "CreateWindow() for QEventDispatcherWin32 internal window failed", and
// its timers never fire), and the explorer.exe that wins keeps that test's
// standard error open. This program is one more program on the desktop, so
// it stays open, with the explorer.exe that it started with nothing open.
//
// It makes a message-only window (which needs the desktop), makes
// READY-FILE and then waits. Exit code 125: bad arguments, 126: no window,
// 127: READY-FILE could not be made.
#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2)
        return 125;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZarnKeepDesktop";
    if (!RegisterClassW(&windowClass) || !CreateWindowExW(0, windowClass.lpszClassName, nullptr, 0, 0, 0, 0, 0,
                                                          HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr))
        return 126;
    HANDLE ready = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE)
        return 127;
    CloseHandle(ready);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
