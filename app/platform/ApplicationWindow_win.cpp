// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ApplicationWindow_win.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>

#include <algorithm>
#include <vector>

namespace {

// The window property behind Qt::WA_ShowWithoutActivating, which Qt's
// Windows platform reads when it shows a window.
const char *const ShowWithoutActivating = "_q_showWithoutActivating";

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

HWND nativeOf(const QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

} // namespace

// The native window itself: what the system tells it goes to the entry.
class ApplicationWindow::Native : public QWindow {
public:
    explicit Native(ApplicationWindow *entry)
        : m_entry(entry)
    {
    }

protected:
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override
    {
        return m_entry->onNativeEvent(eventType, message, result) || QWindow::nativeEvent(eventType, message, result);
    }

    void closeEvent(QCloseEvent *event) override
    {
        // The window itself stays: closing the entry is the program's business.
        event->ignore();
        emit m_entry->closeRequested();
    }

private:
    ApplicationWindow *m_entry;
};

std::unique_ptr<ApplicationWindow> ApplicationWindow::make(const QString &title, const QIcon &icon)
{
    auto window = std::make_unique<ApplicationWindow>(title, icon);
    if (!window->m_window->handle())
        return nullptr;
    return window;
}

ApplicationWindow::ApplicationWindow(const QString &title, const QIcon &icon)
    : m_window(std::make_unique<Native>(this))
    , m_title(title)
{
    m_window->setObjectName(QStringLiteral("ApplicationWindow"));
    // No frame, so that nothing of it is drawn; a system menu with Minimize
    // for the entry, and no Maximize.
    m_window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    m_window->setTitle(title);
    if (!icon.isNull())
        m_window->setIcon(icon);
    // Shown without taking the activation.
    m_window->setProperty(ShowWithoutActivating, true);
    m_window->create();
    // Without a native window (the window system refused one) there is no
    // entry to carry (make() gives none).
    if (!m_window->handle())
        return;
    makeUnseen();
    trimSystemMenu();
    connect(m_window.get(), &QWindow::windowStateChanged, this, &ApplicationWindow::onStateChanged);
}

ApplicationWindow::~ApplicationWindow() = default;

HWND ApplicationWindow::hwnd() const
{
    return reinterpret_cast<HWND>(m_window->winId());
}

WId ApplicationWindow::handle() const
{
    return m_window->winId();
}

bool ApplicationWindow::isMinimizeCommand(const QByteArray &eventType, const void *message) const
{
    return systemCommandOf(eventType, message) == SC_MINIMIZE;
}

void ApplicationWindow::makeUnseen()
{
    // No size, just above and left of the screens: nothing to see and
    // nothing to click (Wine would map a window with no size on a screen
    // as an X window of one pixel).
    SetWindowPos(hwnd(), nullptr, GetSystemMetrics(SM_XVIRTUALSCREEN) - 1, GetSystemMetrics(SM_YVIRTUALSCREEN) - 1, 0,
                 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // Qt would show the program's name in place of an empty title.
    if (m_title.isEmpty())
        SetWindowTextW(hwnd(), L"");
}

void ApplicationWindow::trimSystemMenu()
{
    HMENU menu = GetSystemMenu(hwnd(), FALSE);
    if (!menu)
        return;
    for (const UINT command : {SC_MAXIMIZE, SC_SIZE, SC_MOVE})
        DeleteMenu(menu, command, MF_BYCOMMAND);
}

void ApplicationWindow::own(QWidget *window)
{
    // Qt makes the native owner from the transient parent whenever it shows
    // the window, so that is where it is said.
    QWindow *native = window ? window->windowHandle() : nullptr;
    if (native && native->transientParent() != m_window.get())
        native->setTransientParent(m_window.get());
}

void ApplicationWindow::windowShowing(QWidget *window, bool isMainWindow)
{
    // Every window is owned by the application window, which carries the
    // entry from the main window's first showing on.
    own(window);
    if (isMainWindow)
        showEntry(false);
}

void ApplicationWindow::messageBoxShowing(QWidget *box)
{
    // Owned as the program's windows are, so it has no entry of its own
    // (before the entry is shown, as when a setting is refused at start-up,
    // the box is the program's one window and keeps its own).
    if (!m_window->isVisible())
        return;
    box->winId();
    own(box);
}

void ApplicationWindow::showMinimizedAtStart(QWidget *)
{
    // Only the entry; the main window is first shown when the player
    // restores it.
    setProgramMinimized(true);
    showEntry(true);
}

void ApplicationWindow::showEntry(bool minimized)
{
    if (m_window->isVisible())
        return;
    if (minimized) {
        // (Qt would show a window that takes no activation in the normal
        // state; a minimised one takes none anyway.)
        m_window->setProperty(ShowWithoutActivating, false);
        m_window->showMinimized();
        m_window->setProperty(ShowWithoutActivating, true);
    } else {
        m_window->setVisible(true);
    }
}

void ApplicationWindow::hideEntry()
{
    // The next showing starts from the normal state.
    if (IsIconic(hwnd()))
        ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    m_window->setVisible(false);
}

bool ApplicationWindow::isEntryMinimized() const
{
    return IsIconic(hwnd());
}

void ApplicationWindow::minimizeProgram(QWidget *, const QWidgetList &)
{
    if (isProgramMinimized())
        return;
    setProgramMinimized(true);
    m_minimizing = true;
    // The owned windows go out of sight, each in its state, and Qt still
    // counts them as shown. Minimising then activates whatever lies below
    // the program.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const QWindow *native = window->windowHandle();
        if (!native || native->transientParent() != m_window.get() || !native->handle())
            continue;
        if (IsWindowVisible(nativeOf(window))) {
            hideWithProgram(window);
            ShowWindow(nativeOf(window), SW_HIDE);
        }
    }
    if (!IsIconic(hwnd()))
        ShowWindow(hwnd(), SW_MINIMIZE);
    m_minimizing = false;
}

void ApplicationWindow::restoreProgram(QWidget *active)
{
    setProgramMinimized(false);
    if (IsIconic(hwnd()))
        ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    // Shown again from scratch, at no size, however it was restored: once
    // minimised, Wine keeps it as an X window of its own, which the owned
    // windows are transient for, so that the window manager would minimise
    // them all with any one of them (and Wine then this one too).
    ShowWindow(hwnd(), SW_HIDE);
    makeUnseen();
    ShowWindow(hwnd(), SW_SHOWNA);
    // Exactly the windows that minimising hid, unless hidden since, each in
    // its state and place in the z-order (the system's own way back for
    // owned windows would restore a maximised one). They come back from the
    // bottom up and the active one last, as a window manager that stacks
    // and focuses each window it maps (Wine's X11) then leaves them.
    const QList<QPointer<QWidget>> hidden = takeHiddenWithProgram();
    const auto shownAgain = [](const QWidget *window) {
        return window && window->isVisible() && window->windowHandle() && window->windowHandle()->handle();
    };
    std::vector<HWND> order;
    for (const QPointer<QWidget> &window : hidden) {
        if (window != active && shownAgain(window))
            order.push_back(nativeOf(window));
    }
    std::vector<HWND> bottomUp;
    for (HWND w = order.empty() ? nullptr : GetWindow(order.front(), GW_HWNDLAST); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (std::find(order.begin(), order.end(), w) != order.end())
            bottomUp.push_back(w);
    }
    if (active && hidden.contains(active) && shownAgain(active))
        bottomUp.push_back(nativeOf(active));
    for (HWND w : bottomUp)
        ShowWindow(w, SW_SHOWNA);
}

void ApplicationWindow::mainWindowMinimized(QWidget *, const QWidgetList &)
{
    // Minimised by other means than its minimise command: once the system
    // is done with it, the main window comes back to its state, and the
    // program is minimised.
    QMetaObject::invokeMethod(this, &ApplicationWindow::mainWindowMinimizedAlone, Qt::QueuedConnection);
}

void ApplicationWindow::mainWindowRestored() {}

bool ApplicationWindow::onNativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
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
        return false;
    }
}

void ApplicationWindow::onStateChanged()
{
    // Minimised or restored by other means than its system commands (the
    // system's "minimise all", a window manager). Qt tells the change after
    // the fact, so what counts is the state now.
    if (m_minimizing || !m_window->isVisible())
        return;
    if (isEntryMinimized())
        emit minimizeRequested();
    else
        emit restoreRequested();
}
