// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Monkey.h"

#include "AdminSetting.h"
#include "ConsoleMemo.h"
#include "ControlTable.h"
#include "GameFixture.h"
#include "MessageBoxes.h"
#include "TApplication.h"
#include "TForm.h"
#include "TLabeledEdit.h"
#include "TextShapes.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include <QtTest>
#include <QtWidgets>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>

namespace monkey {

void MonkeyBoxes::exec(QMessageBox &box)
{
    m_monkey.answerBox(box);
}

Monkey::Monkey() = default;

// A date typed into a calendar is held for a moment in a box over the
// calendar before it is taken (also while the calendar is out of sight).
bool calendarHoldsTypedDate()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (!qobject_cast<QCalendarWidget *>(widget))
            continue;
        for (QFrame *frame : widget->findChildren<QFrame *>(Qt::FindDirectChildrenOnly)) {
            if (!frame->isHidden() && frame->frameShape() == QFrame::Box && frame->findChild<QLabel *>())
                return true;
        }
    }
    return false;
}

Monkey::~Monkey()
{
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    qApp->removeEventFilter(this);
    // Qt 6.4's calendar does not free a typed date that it still holds when
    // it is destroyed (a leak in QCalendarTextNavigator): let it be taken.
    (void)QTest::qWaitFor([] { return !calendarHoldsTypedDate(); }, 5000);
    m_game.reset();
}

bool Monkey::fail(const QString &kind, const QString &detail)
{
    if (m_failure.isEmpty()) {
        m_failureKind = kind;
        m_failure = kind + QStringLiteral(": ") + detail;
    }
    return false;
}

void Monkey::setUp()
{
    m_game = std::make_unique<GameFixture>();
    m_fixtureBoxes = Application->setMessageBoxes(std::make_unique<MonkeyBoxes>(*this));
    QGuiApplication::clipboard()->clear();
    m_forms = {Zarn, Form2, Form3, Form4};
    m_formPointers.assign(m_forms.begin(), m_forms.end());
    m_field = Zarn->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"));
    m_memo = Zarn->findChild<QPlainTextEdit *>(QStringLiteral("Logowanie"));
    m_ok = Zarn->findChild<QPushButton *>(QStringLiteral("OK"));

    // Every control the layout tables name, and the menus.
    for (int window = 0; window < 4; ++window) {
        QStringList names = controlNames(controlTable(QLatin1String(WindowNames[window])));
        if (window == 1)
            names.append(QStringLiteral("MainMenu1"));
        for (const QString &name : names) {
            if (!control(window, name))
                fail(QStringLiteral("layout"),
                     QStringLiteral("%1 has no control %2").arg(QLatin1String(WindowNames[window]), name));
        }
    }
    m_flags.clear();
    for (const HandlerRow &row : handlerTable()) {
        if (row.window == QLatin1String("Form2") && row.action != HandlerRow::Close && !isWindowInstance(row.target))
            m_flags.insert(row.target, controlRow(row.window, row.target).visible);
    }
    if (!Form2->findChild<QAction *>(QStringLiteral("Wyjscie1")) ||
        !Form2->findChild<QAction *>(QStringLiteral("OZa1")))
        fail(QStringLiteral("layout"), QStringLiteral("Form2 lacks its menu entries"));
    if (!m_failure.isEmpty())
        return;

    watchControls();
    qApp->installEventFilter(this);

    // What no action may change: texts and places of the labels, buttons,
    // pictures and panels, and the captions.
    for (TForm *window : m_forms) {
        m_captions.append(window->windowTitle());
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))
                continue;
            if (!(qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget) ||
                  qobject_cast<QFrame *>(widget) || qobject_cast<QAbstractItemView *>(widget) ||
                  qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QLineEdit *>(widget)))
                continue;
            if (qobject_cast<QScrollArea *>(widget) || widget->objectName() == QLatin1String("client"))
                continue;
            QString text;
            if (auto *label = qobject_cast<QLabel *>(widget))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                text = button->text();
            const bool sized = !qobject_cast<QLabel *>(widget) || window->isVisible();
            m_fixed.push_back({widget, text, widget->geometry(), sized});
        }
    }
}

QWidget *Monkey::control(int window, const QString &name) const
{
    return form(window)->findChild<QWidget *>(name);
}

void Monkey::watchControls()
{
    for (int w = 0; w < 4; ++w) {
        for (QPushButton *button : form(w)->findChildren<QPushButton *>()) {
            if (button->objectName().isEmpty() || qobject_cast<QMessageBox *>(button->window()) != nullptr)
                continue;
            const QString who = QLatin1String(WindowNames[w]) + u'.' + button->objectName();
            m_connections.append(connect(button, &QPushButton::clicked, this, [this, who] { onClicked(who); }));
        }
    }
    auto *login = Zarn->findChild<QPushButton *>(QStringLiteral("Button1"));
    m_connections.append(connect(login, &QPushButton::pressed, this, [this] { onLoginPressed(); }));
    m_connections.append(connect(Form2->findChild<QAction *>(QStringLiteral("Wyjscie1")), &QAction::triggered, this,
                                 [this] { onClicked(QStringLiteral("Form2.Wyjscie1")); }));
    m_connections.append(connect(Form2->findChild<QAction *>(QStringLiteral("OZa1")), &QAction::triggered, this,
                                 [this] { onClicked(QStringLiteral("Form2.OZa1")); }));
    m_connections.append(
        connect(m_memo->document(), &QTextDocument::contentsChange, this, [this] { ++m_memoChanges; }));
    m_connections.append(connect(Form2->findChild<QTreeWidget *>(QStringLiteral("TreeView1")),
                                 &QTreeWidget::itemChanged, this, [this] { ++m_treeEdits; }));
    m_connections.append(connect(Form2->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1")),
                                 &QDateEdit::dateChanged, this, [this] { ++m_dateChanges; }));
    m_connections.append(connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now == m_memo)
            m_memoTouched = true;
    }));
}

void Monkey::onLoginPressed()
{
    m_loginMark = m_memoChanges;
    m_loginCharacters = m_memo->document()->characterCount();
    m_loginStartsOwnRow = m_memo->document()->lastBlock().length() <= 1;
}

void Monkey::onClicked(const QString &who)
{
    if (m_inBox)
        fail(QStringLiteral("modality"), who + QStringLiteral(" was clicked while a message box was open"));
    ++m_clicks;
    if (who == u"Zarn.Button1") {
        onLoginClicked();
    } else if (who == u"Form2.OZa1") {
        ++m_aboutTriggers;
    } else {
        if (who == u"Zarn.OK" && !m_loggedIn)
            fail(QStringLiteral("login"), QStringLiteral("OK was clicked before any login"));
        applyHandler(who);
    }
}

// What the click's handler does by the handler table: a window shown or
// closed, a LAN-window control shown or hidden.
void Monkey::applyHandler(const QString &who)
{
    for (const HandlerRow &row : handlerTable()) {
        if (who != row.window + u'.' + row.control)
            continue;
        const bool show = row.action == HandlerRow::Show;
        bool isWindow = false;
        for (int w = 0; w < 4; ++w) {
            if (row.target == QLatin1String(WindowNames[w])) {
                m_shown[w] = show;
                isWindow = true;
            }
        }
        if (!isWindow)
            m_flags[row.target] = show;
    }
}

// Runs after the window's own handler: the memo must have gained exactly
// the success line, by the append rule, or nothing.
void Monkey::onLoginClicked()
{
    if (m_loginMark < 0) {
        fail(QStringLiteral("login"), QStringLiteral("Zaloguj was clicked without being pressed"));
        return;
    }
    const qint64 changes = m_memoChanges - m_loginMark;
    m_loginMark = -1;
    m_memoChangesExplained += changes;
    QTextDocument *document = m_memo->document();
    const bool success = m_field->text() == AdminLogin;
    if (!success) {
        if (changes != 0 || document->characterCount() != m_loginCharacters)
            fail(QStringLiteral("memo"), QStringLiteral("a failed login changed the memo"));
        return;
    }
    m_loggedIn = true;
    ++m_logins;
    const QString line =
        QStringLiteral("Zalogowany jako ") + AdminLogin + QStringLiteral(" wcisnij OK aby przejsc do gry");
    const QChar separator(QChar::ParagraphSeparator);
    QString added = m_loginStartsOwnRow ? line + separator : separator + line;
    // What does not fit under the memo's limit is left out (never half a pair).
    qsizetype room = ConsoleMemo::TextLimit - (m_loginCharacters - 1);
    if (room < added.size()) {
        room = std::max<qsizetype>(room, 0);
        if (room > 0 && added.at(room - 1).isHighSurrogate())
            --room;
        added.truncate(room);
    }
    if (document->characterCount() != m_loginCharacters + added.size()) {
        fail(QStringLiteral("memo"), QStringLiteral("login %1 added %2 characters instead of %3")
                                         .arg(m_logins)
                                         .arg(document->characterCount() - m_loginCharacters)
                                         .arg(added.size()));
        return;
    }
    QTextCursor cursor(document);
    cursor.setPosition(m_loginCharacters - 1);
    cursor.setPosition(document->characterCount() - 1, QTextCursor::KeepAnchor);
    if (cursor.selectedText() != added)
        fail(QStringLiteral("memo"), QStringLiteral("login %1 did not end the memo with its line").arg(m_logins));
}

// What the next action is drawn from and where keys go, for the trace: the
// boxes' lengths; each window visible, exposed, minimised, active; the
// focus, the login window's own, the window that gets the keys; a popup.
QString Monkey::stateSummary() const
{
    QString summary = QStringLiteral("field %1, memo %2 characters; ")
                          .arg(m_field->text().size())
                          .arg(m_memo->document()->characterCount() - 1);
    for (int w = 0; w < 4; ++w) {
        const TForm *window = form(w);
        const QWindow *handle = window->windowHandle();
        summary += QLatin1String(WindowNames[w]) + u' ' + (window->isVisible() ? u'v' : u'-') +
                   (handle && handle->isExposed() ? u'e' : u'-') + (window->isMinimized() ? u'm' : u'-') +
                   (window->isActiveWindow() ? u'a' : u'-') + u' ';
    }
    summary += QStringLiteral("focus ") + describe(QApplication::focusWidget()) + QStringLiteral(" (Zarn's ") +
               describe(Zarn->focusWidget()) + QStringLiteral("), keys to ") + describe(QGuiApplication::focusWindow());
    if (QWidget *popup = QApplication::activePopupWidget())
        summary += QStringLiteral(", popup ") + describe(popup);
    return summary;
}

bool Monkey::usable(const QWidget *window) const
{
    return window && window->isVisible() && !window->isMinimized() && window->windowHandle() &&
           window->windowHandle()->isExposed();
}

bool Monkey::clickable(const QWidget *widget) const
{
    return widget && usable(widget->window()) && widget->isVisible() && widget->isEnabled();
}

QPoint Monkey::pointIn(const QWidget *widget, int x, int y) const
{
    const QPoint local(std::min(widget->width() - 1, widget->width() * x / 1000),
                       std::min(widget->height() - 1, widget->height() * y / 1000));
    return widget->mapTo(widget->window(), local);
}

void Monkey::clickAt(QWidget *window, QPoint pos, Qt::MouseButton button, bool doubleClick)
{
    QWindow *handle = window->windowHandle();
    if (!handle || pos.x() < 0 || pos.y() < 0 || pos.x() >= handle->width() || pos.y() >= handle->height())
        return;
    if (doubleClick)
        QTest::mouseDClick(handle, button, Qt::NoModifier, pos);
    else
        QTest::mouseClick(handle, button, Qt::NoModifier, pos);
}

bool Monkey::clickControl(int window, const QString &name, int x, int y, Qt::MouseButton button)
{
    QWidget *widget = control(window, name);
    if (!clickable(widget))
        return false;
    clickAt(widget->window(), pointIn(widget, x, y), button);
    return true;
}

// Clicks into a field and tells whether it took the keyboard (a click that
// only closes an open menu does not).
bool Monkey::clickInto(const Action &a)
{
    return clickControl(a.window, a.control, a.x, a.y) && QApplication::focusWidget() == control(a.window, a.control);
}

QWindow *Monkey::keyboardWindow() const
{
    QWindow *window = QGuiApplication::focusWindow();
    if (QWidget *popup = QApplication::activePopupWidget())
        window = popup->windowHandle();
    if (!window || !window->isVisible() || !window->isExposed())
        return nullptr;
    if (window->windowStates() & Qt::WindowMinimized)
        return nullptr;
    return window;
}

void Monkey::key(Qt::Key code, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (QWindow *window = keyboardWindow()) {
        // A key goes to the focus object of the window that has the
        // keyboard. That need not be the widget the application calls its
        // focus widget: a window brought up while another window's menu is
        // open gets the keyboard, yet the application keeps the other
        // window active until it is activated again, and focus moving
        // inside it (the arrow keys between its controls) is not announced.
        if (window->focusObject() == m_memo)
            m_memoTouched = true;
        QTest::sendKeyEvent(QTest::Click, window, code, text, modifiers);
    }
}

void Monkey::commit(const QString &text)
{
    if (QObject *target = QGuiApplication::focusObject()) {
        if (target == m_memo)
            m_memoTouched = true;
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(target, &event);
    }
}

void Monkey::keyIn(const QString &text)
{
    // One key event per character as the keyboard gives it (a surrogate
    // pair stays one character).
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        key(Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        i += n - 1;
    }
}

// A context menu runs its own loop: it is answered from inside, as a
// player would, by choosing an entry or leaving it with Esc.
void Monkey::answerMenu(QMenu *menu)
{
    ++m_contextMenus;
    Random random(m_current.seed ^ 0x6d656e75ULL);
    QPointer<QMenu> guard(menu);
    // Choosing from the memo's own menu is editing the memo, also when a
    // right-click gave it the focus of a window that is not active (which
    // the application does not announce).
    if (guard && m_memo && (guard->parentWidget() == m_memo || guard->parentWidget() == m_memo->viewport()))
        m_memoTouched = true;
    for (int i = random.below(8); i > 0 && guard && guard->isVisible(); --i)
        key(Qt::Key_Down);
    if (guard && guard->isVisible()) {
        if (random.chance(600))
            key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    }
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
        key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

void Monkey::answerBox(QMessageBox &box)
{
    if (box.icon() == QMessageBox::Critical) {
        fail(QStringLiteral("error box"), QStringLiteral("an error reached the player: ") + box.text());
        return;
    }
    ++m_aboutBoxes;
    if (box.windowTitle() != Application->Title() || !box.text().startsWith(QStringLiteral("Zarn Wersja 1.0 ")) ||
        box.icon() != QMessageBox::NoIcon || box.buttons().size() != 1 || box.windowModality() != Qt::ApplicationModal)
        fail(QStringLiteral("about box"),
             QStringLiteral("caption \"%1\", text \"%2\"").arg(box.windowTitle(), box.text()));
    if (m_inBox) {
        fail(QStringLiteral("modality"), QStringLiteral("a box opened inside a box"));
        return;
    }
    box.show();
    QCoreApplication::processEvents();

    // Clicks and keys on the other windows must do nothing while it is open.
    Random random(m_current.seed ^ 0x626f78ULL);
    m_inBox = true;
    const int clicksBefore = m_clicks;
    for (int i = random.below(4); i > 0; --i) {
        const int w = random.below(4);
        const QList<QPushButton *> buttons = form(w)->findChildren<QPushButton *>();
        if (!buttons.isEmpty())
            clickControl(w, buttons.at(random.below(int(buttons.size())))->objectName());
    }
    m_inBox = false;
    if (m_clicks != clicksBefore)
        fail(QStringLiteral("modality"), QStringLiteral("a window took a click while the About box was open"));

    QString route;
    switch (random.below(5)) {
    case 0:
        route = QStringLiteral("Enter");
        QTest::sendKeyEvent(QTest::Click, box.windowHandle(), Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        break;
    case 1:
        route = QStringLiteral("Esc");
        QTest::sendKeyEvent(QTest::Click, box.windowHandle(), Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier);
        break;
    case 2:
        route = QStringLiteral("Space");
        QTest::sendKeyEvent(QTest::Click, box.windowHandle(), Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        break;
    case 3: {
        route = QStringLiteral("its OK button");
        QAbstractButton *ok = box.buttons().value(0);
        if (ok)
            clickAt(&box, ok->mapTo(&box, ok->rect().center()), Qt::LeftButton);
        break;
    }
    default:
        route = QStringLiteral("its close box");
        box.close();
        break;
    }
    QCoreApplication::processEvents();
    if (box.isVisible()) {
        fail(QStringLiteral("about box"), QStringLiteral("it did not close on ") + route);
        box.hide();
    }
}

qint64 Monkey::run(std::vector<Action> &actions, qint64 count, Random *generate, bool report, bool record)
{
    setUp();
    if (!m_failure.isEmpty())
        return 0;
    check(true);
    if (!m_failure.isEmpty())
        return 0;
    const bool trace = qEnvironmentVariableIntValue("ZARN_MONKEY_TRACE") != 0;
    const auto start = std::chrono::steady_clock::now();
    qint64 nextReport = 1000;
    // A loop nobody ends (a menu or box that waits for ever) would stop the
    // run without a word: after two minutes on one action, say which and stop.
    qint64 index = 0;
    // The last actions with the state each began in (the windows, the
    // focus, the boxes' lengths), kept so that a failure can name them: a
    // run replayed is not always the same run, as some of the toolkit's
    // behaviour goes by the clock (an item edit that starts a moment after
    // a click, a typed date taken after a pause).
    struct Recent {
        Action action;
        QString state;
    };
    std::deque<Recent> recent;
    const auto printRecent = [&](const char *what) {
        std::printf("monkey: %s; the last actions were (each with the state it began in):\n", what);
        for (size_t k = 0; k < recent.size(); ++k)
            std::printf("  %lld. %s [%s]\n", index + 2 - qint64(recent.size() - k),
                        qPrintable(describe(recent[k].action)), qPrintable(recent[k].state));
        std::fflush(stdout);
    };
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.setInterval(std::chrono::minutes(2));
    connect(&watchdog, &QTimer::timeout, this, [&] {
        printRecent(qPrintable(QStringLiteral("HANG: action %1 did not end within two minutes").arg(index + 1)));
        std::abort();
    });
    for (qint64 i = 0; i < count; ++i) {
        if (generate) {
            // Whatever the seed: 1 MB pasted into the login field and then
            // cleared again, and 1 MB pasted into the memo.
            Action action = generateAction(*generate);
            if (i < 3) {
                action = Action();
                action.kind = i == 1 ? Kind::Clear : Kind::Paste;
                action.control = i == 2 ? QStringLiteral("Logowanie") : QStringLiteral("LabeledEdit1");
                action.x = action.y = 500;
                action.length = i == 1 ? 0 : 1024 * 1024;
                action.seed = generate->next();
            }
            if (record)
                actions.push_back(action);
            m_current = action;
        } else {
            m_current = actions[size_t(i)];
        }
        index = i;
        const QString state = stateSummary();
        recent.push_back({m_current, state});
        if (recent.size() > 31)
            recent.pop_front();
        watchdog.start();
        if (trace)
            std::fprintf(stderr, "monkey: action %lld [%s]: %s\n", i + 1, qPrintable(state),
                         qPrintable(describe(m_current)));
        // Keys reach the memo when it is the focus widget of the login
        // window, even at moments when the application has no active window.
        m_memoTouched = QApplication::focusWidget() == m_memo || Zarn->focusWidget() == m_memo ||
                        QGuiApplication::focusObject() == m_memo;
        m_loginMark = -1;
        const auto actionStart = std::chrono::steady_clock::now();
        perform(m_current);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - actionStart).count();
        if (trace || (report && took > 0.5))
            std::fprintf(stderr, "monkey: action %lld took %.3f s: %s\n", i + 1, took, qPrintable(describe(m_current)));
        check(i % 97 == 0 || i + 1 == count);
        if (!m_failure.isEmpty()) {
            if (report)
                printRecent(qPrintable(QStringLiteral("action %1 failed").arg(i + 1)));
            return i;
        }
        if (report && (i + 1 == nextReport || i + 1 == count)) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const Memory memory = memoryNow();
            std::printf("monkey: %lld actions, %.1f s, %.0f actions/s, RSS %lld KiB, peak RSS %lld KiB, "
                        "heap in use %lld KiB, heap free %lld KiB, "
                        "%d clicks on buttons and menu entries, %d logins, %d About boxes, memo %d characters\n",
                        i + 1, seconds, double(i + 1) / std::max(seconds, 1e-9), memory.rssKiB, memory.peakKiB,
                        memory.heapInUseKiB, memory.heapFreeKiB, m_clicks, m_logins, m_aboutBoxes,
                        m_memo->document()->characterCount() - 1);
            if (i + 1 == count)
                std::printf("monkey: reached %d tree edits, %d date changes, %d context menus, the program "
                            "minimised %d times; typed or pasted %lld characters into the login field and %lld "
                            "into the memo\n",
                            m_treeEdits, m_dateChanges, m_contextMenus, m_programMinimized, m_typedCharacters[0],
                            m_typedCharacters[1]);
            std::fflush(stdout);
            // After 1k, 10k, 100k, then every 100k: the soak's curve.
            if (i + 1 == nextReport)
                nextReport += nextReport < 100000 ? nextReport * 9 : 100000;
        }
    }
    return -1;
}

bool Monkey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *menu = qobject_cast<QMenu *>(watched);
        // The menus of a menu bar are plain popups, and a submenu goes with
        // its menu; any other menu (a context menu, the menu of a tool
        // button, the menu bar's overflow menu) may run a loop of its own.
        const auto *bar = menu ? qobject_cast<QMenuBar *>(menu->parentWidget()) : nullptr;
        const bool ofMenuBar = bar && bar->actions().contains(menu->menuAction());
        if (menu && !ofMenuBar && !qobject_cast<QMenu *>(menu->parentWidget())) {
            QPointer<QMenu> guard(menu);
            QMetaObject::invokeMethod(
                this,
                [this, guard] {
                    if (guard && guard->isVisible())
                        answerMenu(guard);
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace monkey
