// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// reference_window LEFT TOP WIDTH HEIGHT NAME: a plain Win32 window of the
// styles the game's windows have, made by CreateWindowEx with that window
// rectangle and shown without activation, until its standard input ends.
// A helper of the e2e run under Wine: the frame the window manager gives it
// is the one a game window at the same numbers must get.
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Closes the window once standard input ends.
DWORD WINAPI closeAtEndOfInput(void *window)
{
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    }
    PostMessageW(static_cast<HWND>(window), WM_CLOSE, 0, 0);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 6)
        return 125;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i)
        numbers[i] = int(std::wcstol(argv[i + 1], nullptr, 10));
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZarnReferenceWindow";
    if (!RegisterClassW(&windowClass))
        return 126;
    HWND hwnd = CreateWindowExW(0, windowClass.lpszClassName, argv[5],
                                WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, numbers[0], numbers[1],
                                numbers[2], numbers[3], nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!hwnd)
        return 127;
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    if (HANDLE reader = CreateThread(nullptr, 0, closeAtEndOfInput, hwnd, 0, nullptr))
        CloseHandle(reader);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
