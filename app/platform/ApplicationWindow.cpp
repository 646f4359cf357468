// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>

#include <algorithm>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The window property behind Qt::WA_ShowWithoutActivating, which Qt's
// Windows platform reads when it shows a window.
const char *const ShowWithoutActivating = "_q_showWithoutActivating";

#ifdef Q_OS_WIN
const MSG *windowsMessage(const QByteArray &eventType, const void *message)
{
    if (eventType != QByteArrayLiteral("windows_generic_MSG") || !message)
        return nullptr;
    return static_cast<const MSG *>(message);
}

// The system command a WM_SYSCOMMAND carries (its low four bits are the
// system's own), or 0 for any other message.
WPARAM systemCommandOf(const QByteArray &eventType, const void *message)
{
    const MSG *msg = windowsMessage(eventType, message);
    return msg && msg->message == WM_SYSCOMMAND ? (msg->wParam & 0xFFF0) : 0;
}
#endif

} // namespace

bool isMinimizeCommand(const QByteArray &eventType, const void *message)
{
#ifdef Q_OS_WIN
    return systemCommandOf(eventType, message) == SC_MINIMIZE;
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}

bool ApplicationWindow::isWanted()
{
#ifdef Q_OS_WIN
    return QGuiApplication::platformName() == QLatin1String("windows");
#else
    return false;
#endif
}

ApplicationWindow::ApplicationWindow(const QString &title, const QIcon &icon)
    : m_title(title)
{
    setObjectName(QStringLiteral("ApplicationWindow"));
    // No frame, so that nothing of it is drawn; a system menu with Minimize
    // for the entry, and no Maximize.
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setTitle(title);
    if (!icon.isNull())
        setIcon(icon);
    // Shown without taking the activation.
    setProperty(ShowWithoutActivating, true);
    create();
    // Without a native window (the window system refused one) there is no
    // entry to carry: the application object goes on without it.
    if (!handle())
        return;
    makeUnseen();
    trimSystemMenu();
    connect(this, &QWindow::windowStateChanged, this, &ApplicationWindow::onStateChanged);
}

void ApplicationWindow::makeUnseen()
{
#ifdef Q_OS_WIN
    const auto hwnd = reinterpret_cast<HWND>(winId());
    // No size, just above and left of the screens: nothing to see and
    // nothing to click (Wine would map a window with no size on a screen
    // as an X window of one pixel).
    SetWindowPos(hwnd, nullptr, GetSystemMetrics(SM_XVIRTUALSCREEN) - 1, GetSystemMetrics(SM_YVIRTUALSCREEN) - 1, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // Qt would show the program's name in place of an empty title.
    if (m_title.isEmpty())
        SetWindowTextW(hwnd, L"");
#endif
}

void ApplicationWindow::trimSystemMenu()
{
#ifdef Q_OS_WIN
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (!menu)
        return;
    for (const UINT command : {SC_MAXIMIZE, SC_SIZE, SC_MOVE})
        DeleteMenu(menu, command, MF_BYCOMMAND);
#endif
}

void ApplicationWindow::own(QWindow *window)
{
    // Qt makes the native owner from the transient parent whenever it shows
    // the window, so that is where it is said.
    if (window && window != this && window->transientParent() != this)
        window->setTransientParent(this);
}

void ApplicationWindow::showEntry(bool minimized)
{
    if (isVisible())
        return;
    if (minimized) {
        // (Qt would show a window that takes no activation in the normal
        // state; a minimised one takes none anyway.)
        setProperty(ShowWithoutActivating, false);
        showMinimized();
        setProperty(ShowWithoutActivating, true);
    } else {
        setVisible(true);
    }
}

void ApplicationWindow::hideEntry()
{
#ifdef Q_OS_WIN
    // The next showing starts from the normal state.
    const auto hwnd = reinterpret_cast<HWND>(winId());
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
#endif
    setVisible(false);
    m_hidden.clear();
}

bool ApplicationWindow::isEntryMinimized() const
{
#ifdef Q_OS_WIN
    return IsIconic(reinterpret_cast<HWND>(winId()));
#else
    return windowStates() & Qt::WindowMinimized;
#endif
}

void ApplicationWindow::minimizeProgram()
{
#ifdef Q_OS_WIN
    const auto hwnd = reinterpret_cast<HWND>(winId());
    m_minimizing = true;
    // The owned windows go out of sight, each in its state, and Qt still
    // counts them as shown. Minimising then activates whatever lies below
    // the program.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->transientParent() != this || !window->handle())
            continue;
        const auto owned = reinterpret_cast<HWND>(window->winId());
        if (IsWindowVisible(owned)) {
            m_hidden.append(window);
            ShowWindow(owned, SW_HIDE);
        }
    }
    if (!IsIconic(hwnd))
        ShowWindow(hwnd, SW_MINIMIZE);
    m_minimizing = false;
#endif
}

void ApplicationWindow::restoreProgram(QWindow *active)
{
#ifdef Q_OS_WIN
    const auto hwnd = reinterpret_cast<HWND>(winId());
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    // Exactly the windows that minimising hid, unless hidden since, each in
    // its state and place in the z-order (the system's own way back for
    // owned windows would restore a maximised one). They come back from the
    // bottom up and the active one last, as a window manager that stacks
    // and focuses each window it maps (Wine's X11) then leaves them.
    const QList<QPointer<QWindow>> hidden = std::exchange(m_hidden, {});
    std::vector<HWND> order;
    for (const QPointer<QWindow> &window : hidden) {
        if (window && window != active && window->isVisible() && window->handle())
            order.push_back(reinterpret_cast<HWND>(window->winId()));
    }
    std::vector<HWND> bottomUp;
    for (HWND w = order.empty() ? nullptr : GetWindow(order.front(), GW_HWNDLAST); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (std::find(order.begin(), order.end(), w) != order.end())
            bottomUp.push_back(w);
    }
    if (active && hidden.contains(active) && active->isVisible() && active->handle())
        bottomUp.push_back(reinterpret_cast<HWND>(active->winId()));
    for (HWND w : bottomUp)
        ShowWindow(w, SW_SHOWNA);
#else
    Q_UNUSED(active);
#endif
}

bool ApplicationWindow::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
#ifdef Q_OS_WIN
    // Activated while the program is shown (the system passes it the
    // activation when the active window goes, a window manager when the
    // entry comes back): the activation belongs to a window of the program,
    // handed on once the system is done with this message. (Each time:
    // Qt tells a window's activation only when it changes.)
    if (const MSG *msg = windowsMessage(eventType, message); msg && msg->message == WM_ACTIVATE &&
                                                             LOWORD(msg->wParam) != WA_INACTIVE && !m_minimizing &&
                                                             !isEntryMinimized()) {
        QMetaObject::invokeMethod(this, &ApplicationWindow::activated, Qt::QueuedConnection);
    }
    switch (systemCommandOf(eventType, message)) {
    case SC_MINIMIZE:
        emit minimizeRequested();
        *result = 0;
        return true;
    case SC_RESTORE:
        emit restoreRequested();
        *result = 0;
        return true;
    case SC_MAXIMIZE:
    case SC_SIZE:
    case SC_MOVE:
        // Not in its menu, and not done by any other way either.
        *result = 0;
        return true;
    default:
        break;
    }
#endif
    return QWindow::nativeEvent(eventType, message, result);
}

void ApplicationWindow::closeEvent(QCloseEvent *event)
{
    // The window itself stays: closing the entry is the program's business.
    event->ignore();
    emit closeRequested();
}

void ApplicationWindow::onStateChanged()
{
    // Minimised or restored by other means than its system commands (the
    // system's "minimise all", a window manager). Qt tells the change after
    // the fact, so what counts is the state now.
    if (m_minimizing || !isVisible())
        return;
    if (isEntryMinimized())
        emit minimizeRequested();
    else
        emit restoreRequested();
}
