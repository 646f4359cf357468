// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TForm.h"

#include "FormOwner.h"
#include "LayoutFonts.h"
#include "MenuAccessKeys.h"
#include "ScreenPlacement.h"
#include "TImage.h"
#include "UndoHistoryLimit.h"
#include "WindowHints.h"

#include <QtWidgets>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char *const TabOrderProperty = "TabOrder";

// The controls of one parent that have a place in its tab order, in that order.
QList<QWidget *> tabOrderedChildren(const QWidget *parent)
{
    // Each control's place read once (a dynamic property lookup), then sorted.
    std::vector<std::pair<int, QWidget *>> placed;
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QVariant order = child->property(TabOrderProperty);
        if (order.isValid())
            placed.emplace_back(order.toInt(), child);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QWidget *> children;
    children.reserve(qsizetype(placed.size()));
    for (const auto &entry : placed)
        children.append(entry.second);
    return children;
}

void appendInTabOrder(const QWidget *parent, QList<QWidget *> &chain)
{
    for (QWidget *child : tabOrderedChildren(parent)) {
        chain.append(child);
        appendInTabOrder(child, chain);
    }
}

bool isContainer(const QWidget *widget)
{
    return !tabOrderedChildren(widget).isEmpty();
}

bool isPlainTextLabel(const QLabel *label)
{
    return label->pixmap().isNull() && !label->property("picture").isValid();
}

// A picture box is a picture to assistive technology from the start, also
// in a window not shown yet, whose picture is decoded when it is first shown
// (Qt would call a label without its picture a text).
class PictureAccessibleInterface : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit PictureAccessibleInterface(TImage *image)
        : QAccessibleWidget(image, QAccessible::Graphic)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override { return widget()->accessibleDescription(); }
    QSize imageSize() const override
    {
        static_cast<TImage *>(widget())->loadPicture();
        return static_cast<const QLabel *>(widget())->pixmap().deviceIndependentSize().toSize();
    }
    QPoint imagePosition() const override { return rect().topLeft(); }
};

// A panel (a raised frame that holds controls) is told to assistive
// technology as a group, named in the layout by what it groups; Qt would
// call any frame a mere border.
QAccessibleInterface *controlAccessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TImage")) {
        if (auto *image = qobject_cast<TImage *>(object))
            return new PictureAccessibleInterface(image);
        return nullptr;
    }
    if (className != QLatin1String("QFrame"))
        return nullptr;
    auto *frame = qobject_cast<QFrame *>(object);
    if (!frame || frame->frameShape() != QFrame::Panel)
        return nullptr;
    return new QAccessibleWidget(frame, QAccessible::Grouping);
}

void installControlAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(controlAccessibleInterface);
}

} // namespace

TForm::TForm(QWidget *parent)
    : QMainWindow(parent)
{
    // Before any control of the window exists.
    installControlAccessibility();
}

TForm::~TForm() = default;

void TForm::applyLayout()
{
    // The controls that have fonts of their own get the shown ones (the
    // window itself has its own already, see changeEvent).
    applyLayoutFonts(this);

    // The outer frame: its corner in the layout's Left and Top, its size in
    // the layout's own geometry, which the form has been given by now.
    m_storedFrame = QRect(QPoint(property("Left").toInt(), property("Top").toInt()), size());

    // Menu entries get their access keys automatically.
    if (auto *menuBar = qobject_cast<QMenuBar *>(menuWidget()))
        assignAccessKeys(menuBar);

    // Moving the client into the scroll area passes it through a moment
    // without a parent; pinning the window's font on it spares every control
    // two font changes (to the application's font and back) on the way.
    if (QWidget *central = centralWidget())
        central->setFont(font());
    QWidget *client = takeCentralWidget();
    if (!client)
        client = new QWidget;

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("clientScrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setBackgroundRole(QPalette::Window);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(client);
    setCentralWidget(m_scrollArea);
    // A key that no control used goes nowhere; it does not scroll the client.
    m_scrollArea->installEventFilter(this);

    // A memo's undo reaches back a bounded way, as a line edit's does.
    for (QPlainTextEdit *memo : client->findChildren<QPlainTextEdit *>())
        limitUndoHistory(memo);
    // A picture that cannot be shown is reported in the error box, as an
    // error that escapes a handler is.
    for (TImage *image : client->findChildren<TImage *>()) {
        connect(image, &TImage::pictureFailed, this, [](const QString &message) {
            if (FormOwner *owner = FormOwner::current())
                owner->ShowError(message);
        });
    }

    buildTabChain(client);

    // (Labels size themselves to their texts, and pictures are decoded, when
    // the window is first shown, in setVisible: most windows start hidden,
    // and measuring a text loads the font it is in.)

    // The stored figures are the outer frame; the client area is what the
    // frame leaves inside. Until the window manager has told its frame, the
    // last frame seen on any window is the best guess.
    const FormOwner *owner = FormOwner::current();
    const QMargins frame = owner ? owner->knownFrameMargins() : QMargins();
    resize(m_storedFrame.width() - frame.left() - frame.right(), m_storedFrame.height() - frame.top() - frame.bottom());
    m_frameTopLeft = m_storedFrame.topLeft();
    move(m_frameTopLeft);
}

void TForm::prepareFirstShow()
{
    m_prepared = true;
    if (!m_scrollArea || !m_scrollArea->widget())
        return;
    for (TImage *image : m_scrollArea->widget()->findChildren<TImage *>())
        image->loadPicture();
    sizeLabelsToText();
}

void TForm::sizeLabelsToText()
{
    QWidget *client = m_scrollArea->widget();
    // Each label is as large as its text in the font that is really used:
    // the window's, which the client inherits now that it is in the window.
    for (QLabel *label : client->findChildren<QLabel *>()) {
        if (isPlainTextLabel(label))
            label->adjustSize();
    }
    // The scroll range covers every control; a smaller window scrolls.
    QRect extent;
    for (const QWidget *child : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        extent |= child->geometry();
    client->setMinimumSize(std::max(0, extent.right() + 1), std::max(0, extent.bottom() + 1));
}

void TForm::setVisible(bool visible)
{
    if (visible && !m_prepared)
        prepareFirstShow();
    // The focus rule: a window shown again gives the focus back to the
    // control that had it. Qt keeps that control as the window's focus
    // widget, but when the window system reports the window activated after
    // it was hidden (on X11 it can: the activation the closing menu gave
    // back, still queued), Qt finds that control not visible and moves the
    // focus on to the next one in the hidden window.
    QWidget *client = m_scrollArea ? m_scrollArea->widget() : nullptr;
    if (!visible && isVisible() && client && client->isAncestorOf(focusWidget()))
        m_focusWhenHidden = focusWidget();
    QMainWindow::setVisible(visible);
    if (visible && m_focusWhenHidden && m_focusWhenHidden->isVisibleTo(this) && m_focusWhenHidden->isEnabled() &&
        focusWidget() != m_focusWhenHidden)
        m_focusWhenHidden->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::buildTabChain(QWidget *client)
{
    QList<QWidget *> chain;
    appendInTabOrder(client, chain);
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);

    for (QWidget *control : chain) {
        if (qobject_cast<QPushButton *>(control) || isContainer(control))
            control->installEventFilter(this);
    }
}

void TForm::Show()
{
    if (!isVisible()) {
        moveToActiveScreen();
        setVisible(true);
    }
    // A minimised window comes back in the state it had before (normal or
    // maximised): a secondary window has no taskbar entry to restore it from.
    if (isMinimized())
        setWindowState(m_stateBeforeMinimized);
    raise();
    activateWindow();
}

void TForm::Close()
{
    FormOwner *owner = FormOwner::current();
    if (owner && owner->MainForm() == this) {
        // The main window is not hidden first: the program ends with all its
        // windows as they are.
        owner->Terminate();
        return;
    }
    Hide();
}

void TForm::Hide()
{
    if (!isVisible())
        return;
    // The active window hands the activation on to the next visible one.
    const FormOwner *owner = FormOwner::current();
    TForm *next = (owner && isActiveWindow() && !isMinimized()) ? owner->nextFormToActivate(this) : nullptr;
    setVisible(false);
    if (next) {
        next->raise();
        next->activateWindow();
    }
}

void TForm::moveToActiveScreen()
{
    const QWidget *active = QApplication::activeWindow();
    if (!active || active == this)
        return;
    // A hidden window's frameGeometry() has the frame's top-left corner
    // right but may lack its right and bottom edges, so the frame is added
    // here: the one the window manager gave any window of the program, or
    // this window's own. A window not shown yet gets its stored outer size
    // when it is first shown.
    const FormOwner *owner = FormOwner::current();
    QMargins frame = owner ? owner->knownFrameMargins() : QMargins();
    if (frame.isNull() && windowHandle())
        frame = windowHandle()->frameMargins();
    const QSize outerSize = m_frameFitted ? geometry().size().grownBy(frame) : m_storedFrame.size();
    const QRect client(frameGeometry().topLeft() + QPoint(frame.left(), frame.top()), outerSize.shrunkBy(frame));
    const QScreen *target = active->screen();
    const QScreen *own = QGuiApplication::screenAt(client.marginsAdded(frame).center());
    if (!own)
        own = screen();
    if (!target || !own || target == own)
        return;
    const QPoint placed = placeOnScreen(client, frame, own->geometry(), target->geometry());
    // Before the window's first showing the frame is fitted later, there.
    m_frameTopLeft = placed;
    move(placed);
}

void TForm::fitOuterFrame()
{
    if (m_frameFitted || !isVisible() || windowState() != Qt::WindowNoState || !windowHandle())
        return;
    // The system's own frame where it has one (Windows: known from the
    // window's styles as soon as the native window exists, before it is on
    // screen); elsewhere the frame the window manager has put around it.
    const QRect stored(m_frameTopLeft, m_storedFrame.size());
    const QRect systemClient = systemClientRect(this, stored);
    const QMargins frame = windowHandle()->frameMargins();
    if (!systemClient.isValid() && frame.isNull())
        return;
    m_frameFitted = true;
    FormOwner *owner = FormOwner::current();
    if (owner && !frame.isNull())
        owner->setKnownFrameMargins(frame);
    if (systemClient.isValid()) {
        if (geometry() != systemClient)
            setGeometry(systemClient);
        return;
    }
    const QSize client = stored.size().shrunkBy(frame);
    if (size() != client)
        resize(client);
    if (frameGeometry().topLeft() != m_frameTopLeft)
        move(m_frameTopLeft);
}

void TForm::closeEvent(QCloseEvent *event)
{
    // The close box, Alt+F4 and the system menu all come here. Closing is
    // never refused; what it does is the window's Close.
    event->ignore();
    Close();
}

void TForm::showEvent(QShowEvent *event)
{
    // One taskbar entry for the program (the application object's).
    FormOwner *owner = FormOwner::current();
    if (!event->spontaneous() && owner)
        owner->formShowing(this);
    // The native window exists and is not on screen yet: where the system
    // knows its frame already (Windows), the window goes on screen in its
    // stored rectangle, rather than being put right once it is shown (under
    // Wine a busy window manager's late answer to the first size could undo
    // the fitted one).
    if (!event->spontaneous())
        fitOuterFrame();
    QMainWindow::showEvent(event);
}

bool TForm::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    // With an application window, minimising the main window minimises the
    // program through it; the main window keeps its state, out of sight
    // with the others.
    FormOwner *owner = FormOwner::current();
    if (owner && owner->MainForm() == this && owner->isProgramMinimizeCommand(eventType, message)) {
        owner->Minimize();
        *result = 0;
        return true;
    }
    return QMainWindow::nativeEvent(eventType, message, result);
}

void TForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        if (isMinimized() && !(before & Qt::WindowMinimized))
            m_stateBeforeMinimized = before;
    }
    // The layout sets the window's font before it makes the controls: the
    // shown font takes the stored one's place at once, so that the controls
    // are born in it and the stored family is never looked for.
    if (event->type() == QEvent::FontChange) {
        const QFont shown = layoutFont(font());
        if (shown != font())
            setFont(shown);
    }
    FormOwner *owner = FormOwner::current();
    if (event->type() == QEvent::WindowStateChange && owner && owner->MainForm() == this) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        if (isMinimized())
            owner->mainFormMinimized();
        else if (change->oldState() & Qt::WindowMinimized)
            owner->mainFormRestored();
    }
    QMainWindow::changeEvent(event);
}

bool TForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (FormOwner *owner = FormOwner::current())
            owner->formActivated(this);
        fitOuterFrame();
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        // One check waits in the queue at a time, however many events come.
        if (!m_frameFitted && !m_fitQueued && isVisible()) {
            m_fitQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_fitQueued = false;
                    fitOuterFrame();
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::Hide:
        closeOwnPopups();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TForm::closeOwnPopups()
{
    // A menu of a window that goes out of sight closes with it. Left open it
    // would take the keys for a window nobody sees ("Wyjscie" on a window
    // hidden with the minimised program, which then came back on restore).
    for (int open = 0; open < 8; ++open) {
        QWidget *popup = QApplication::activePopupWidget();
        QWidget *owner = popup ? popup->parentWidget() : nullptr;
        while (owner && owner != this)
            owner = owner->parentWidget();
        if (!owner)
            return;
        popup->close();
    }
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    if (watched == m_scrollArea)
        return true;

    auto *control = qobject_cast<QWidget *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (!control || modifiers != Qt::NoModifier)
        return QMainWindow::eventFilter(watched, event);

    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveFocusAmongSiblings(control, true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocusAmongSiblings(control, false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            if (!key->isAutoRepeat())
                button->click();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm::moveFocusAmongSiblings(QWidget *from, bool forward)
{
    const QWidget *parent = from->parentWidget();
    if (!parent)
        return false;
    const QList<QWidget *> siblings = tabOrderedChildren(parent);
    const qsizetype count = siblings.size();
    const qsizetype start = siblings.indexOf(from);
    if (start < 0)
        return false;
    for (qsizetype step = 1; step < count; ++step) {
        const qsizetype index = ((start + (forward ? step : -step)) % count + count) % count;
        QWidget *candidate = siblings[index];
        if (candidate->isVisible() && candidate->isEnabled()) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
