// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the windows lie as the Windows API tells it: the stored Left, Top,
// Width and Height of each window are its window rectangle (GetWindowRect),
// exactly what a plain Win32 window of the same styles, made with
// CreateWindowEx at those numbers, gets from the same system.
// The window goes on screen in that rectangle, not in another one put right
// afterwards (a window manager's late answer to the first size could undo
// the second).
// (Windows only, with Qt's Windows platform: run under Wine on an X server.)
#include "GameFixture.h"
#include "TApplication.h"
#include "TForm.h"

#include <QtTest>
#include <QtWidgets>

#include <windows.h>

namespace {

HWND nativeOf(const QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

QRect windowRect(HWND hwnd)
{
    RECT r{};
    if (!GetWindowRect(hwnd, &r))
        return {};
    return {QPoint(r.left, r.top), QSize(r.right - r.left, r.bottom - r.top)};
}

// A plain window of the system's own making, shown without activation.
class NativeWindow {
public:
    NativeWindow(const QRect &frame, DWORD style, DWORD exStyle)
    {
        static const wchar_t *const className = L"ZarnReferenceWindow";
        static const bool registered = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = className;
            return RegisterClassW(&windowClass) != 0;
        }();
        if (!registered)
            return;
        m_hwnd = CreateWindowExW(exStyle, className, L"Reference", style & ~DWORD(WS_VISIBLE), frame.x(), frame.y(),
                                 frame.width(), frame.height(), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (m_hwnd)
            ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    }
    ~NativeWindow()
    {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    NativeWindow(const NativeWindow &) = delete;
    NativeWindow &operator=(const NativeWindow &) = delete;

    HWND hwnd() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

// The window rectangle each native window had when it went on screen (the
// change that showed it), as the window procedure is told it.
class FirstShownRects : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS *>(msg->lParam)->flags & SWP_SHOWWINDOW) && !m_rects.contains(msg->hwnd))
            m_rects.insert(msg->hwnd, windowRect(msg->hwnd));
        return false;
    }
    QRect of(HWND hwnd) const { return m_rects.value(hwnd); }

private:
    QHash<HWND, QRect> m_rects;
};

} // namespace

class TestWindowRects : public GameTest {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("windows"))
            QSKIP("needs Qt's Windows platform (QT_QPA_PLATFORM=windows)");
        QCoreApplication::instance()->installNativeEventFilter(&m_firstShown);
    }

    // Each window, shown by its Show (the login window first, as the game
    // does), lies where its layout says, as the system reports it.
    void storedFrameIsWindowRect_data() { GameFixture::addWindowRows("window"); }
    void storedFrameIsWindowRect()
    {
        QFETCH(QString, window);
        TForm *target = GameFixture::windowByName(window);
        QVERIFY(GameFixture::showAndActivate(target));
        const QRect stored = target->storedFrame();
        const NativeWindow reference(stored, DWORD(GetWindowLongPtrW(nativeOf(target), GWL_STYLE)),
                                     DWORD(GetWindowLongPtrW(nativeOf(target), GWL_EXSTYLE)));
        QVERIFY(reference.hwnd());
        QTRY_COMPARE(windowRect(nativeOf(target)), windowRect(reference.hwnd()));
        QCOMPARE(windowRect(reference.hwnd()), stored);
        QCOMPARE(m_firstShown.of(nativeOf(target)), stored);
        // And stays there when it is shown again.
        target->Hide();
        target->Show();
        QTRY_COMPARE(windowRect(nativeOf(target)), stored);
    }

private:
    FirstShownRects m_firstShown;
};

ZARN_TEST_MAIN(TestWindowRects)
#include "tst_windowrects.moc"
