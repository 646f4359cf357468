// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// A seeded monkey: random but reproducible player actions on the real
// window set, offscreen, through the same routes a window system uses
// (mouse and key events delivered to windows, so modality, popups and
// shortcuts apply as they do for a player). After every action the game's
// invariants are checked against a model the test keeps.
//
//   ZARN_MONKEY_SEED     seed (default 20080614)
//   ZARN_MONKEY_ACTIONS  number of actions (default 20000)
//   ZARN_MONKEY_TRACE=1  print every action before it runs (for a crash)
//
// Progress lines ("monkey: ...") give actions per second and the resident
// memory after 1k, 10k, 100k and 1M actions. A failure prints the seed and
// the shortest list of actions found that still reproduces it.
class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void randomPlay();
};

namespace {

// ---------------------------------------------------------------- settings

// QTest stops a test function after five minutes; a soak is meant to run
// for longer. Hangs are caught per action instead (see the watchdog).
[[maybe_unused]] const bool longRunsAllowed = [] {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(7 * 24 * 3600 * 1000LL));
    return true;
}();

quint64 environmentNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

struct Memory {
    qint64 rssKiB = 0;
    qint64 peakKiB = 0;
};

Memory memoryNow()
{
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return memory;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const auto number = [&line] { return line.mid(6).trimmed().split(' ').value(0).toLongLong(); };
        if (line.startsWith("VmRSS:"))
            memory.rssKiB = number();
        else if (line.startsWith("VmHWM:"))
            memory.peakKiB = number();
    }
    return memory;
}

// ---------------------------------------------------------------- random

class Random {
public:
    explicit Random(quint64 seed)
        : m_engine(seed)
    {
    }
    quint64 next() { return m_engine(); }
    // 0 <= result < n
    int below(int n) { return n <= 1 ? 0 : int(next() % quint64(n)); }
    bool chance(int perMille) { return below(1000) < perMille; }
    template <class T> const T &pick(const std::vector<T> &items) { return items[size_t(below(int(items.size())))]; }

private:
    std::mt19937_64 m_engine;
};

// Text a player might type or paste: ASCII, Polish letters, emoji (also
// joined sequences), right-to-left scripts with direction marks, combining
// marks, NUL and other control characters, line and paragraph separators,
// and now and then a lone surrogate half. A long text reads more like a
// pasted document: mostly words, with the rest sprinkled in; every other
// one is of a shape that costs the edit boxes most to lay out (one unbroken
// run, one paragraph of words, many short lines).
QString randomText(quint64 seed, int length)
{
    if (length > 4096 && seed % 2 == 0)
        return shapedText(AllTextShapes[(seed / 2) % AllTextShapes.size()], length, seed);
    const bool document = length > 4096;
    static const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString rightToLeft = QStringLiteral("אבגדהוזחטיכלמנסעפצקרשת"
                                                      "ابتثجحخدذرزسشصضطظعغفقكلمنهوي");
    static const char32_t marks[] = {0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066,
                                     0x2067, 0x2069, 0x0301, 0x0308, 0x20DD, 0xFEFF, 0x200D, 0xFE0F};
    static const char32_t emoji[] = {0x1F600, 0x1F47E, 0x1F4BB, 0x1F5A5, 0x1F389, 0x1F1F5,
                                     0x1F1F1, 0x1F468, 0x1F469, 0x1F3FD, 0x2764,  0x1F9D1};
    Random random(seed);
    QString text;
    text.reserve(length + 2);
    while (text.size() < length) {
        const int kind = random.below(100);
        if (document && kind < 90) {
            const int word = random.below(100);
            if (word < 12)
                text += u' ';
            else if (word < 14)
                text += u'\n';
            else if (word < 24)
                text += polish.at(random.below(int(polish.size())));
            else
                text += QChar(char16_t(u'a' + random.below(26)));
            continue;
        }
        if (kind < 45) {
            text += QChar(char16_t(0x20 + random.below(0x5F)));
        } else if (kind < 60) {
            text += polish.at(random.below(int(polish.size())));
        } else if (kind < 68) {
            text += rightToLeft.at(random.below(int(rightToLeft.size())));
        } else if (kind < 76) {
            const char32_t c = emoji[random.below(int(std::size(emoji)))];
            text += QString::fromUcs4(&c, 1);
        } else if (kind < 82) {
            const char32_t c = marks[random.below(int(std::size(marks)))];
            text += QString::fromUcs4(&c, 1);
        } else if (kind < 90) {
            static const char16_t controls[] = {0x0000, 0x0001, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B, 0x000C,
                                                0x000D, 0x001B, 0x007F, 0x0085, 0x009B, 0x2028, 0x2029};
            text += QChar(controls[random.below(int(std::size(controls)))]);
        } else if (kind < 99) {
            text += QChar(char16_t(0x00A0 + random.below(0x2FFF)));
        } else {
            text += QChar(char16_t(0xD800 + random.below(0x800))); // a lone surrogate half
        }
    }
    return text;
}

// A paste: mostly small, sometimes large, now and then up to 1 MB (more than
// either box holds: the rest is refused).
int pasteLength(Random &random, bool intoMemo)
{
    const int bucket = random.below(1000);
    if (bucket < 900)
        return 1 + random.below(1000);
    if (bucket < 995)
        return 1000 + random.below(intoMemo ? 64 * 1024 : 16 * 1024);
    return 64 * 1024 + random.below(1024 * 1024 - 64 * 1024 + 1);
}

// ---------------------------------------------------------------- actions

enum class Kind : quint8 {
    Click,      // a control, at a point within it (x, y per mille); op 1: right button
    ClickPoint, // a point of a window (x, y per mille); op 0 left, 1 right, 2 double
    Key,        // a key from the key table, to whatever has the keyboard
    Type,       // click into a field (control), then key in a short text
    Commit,     // click into a field, then an input method commits a text
    Paste,      // click into a field, then Ctrl+V of a text of `length`
    LogIn,      // click into the login field, select all, key in AdminLogin; op 1 then click
                // "Zaloguj", op 2 Tab and Space, op 3 Tab and Enter
    Clear,      // click into a field, select all, Delete
    Menu,       // op 0 Gra>Wyjscie by keys, 1 Informacje>O Zarn by keys, 2/3 the same by mouse, 4 open and leave
    Window,     // op from WindowOp, on a window
    TreeEdit,   // item x, then F2, text, op 0 Enter / 1 Esc / 2 click away
    Date,       // op 0 keys on a part, 1 the calendar popup
};

enum WindowOp : quint8 { CloseBox, Minimize, Restore, Maximize, Resize, Move, ShowOp, CloseOp, WindowOpCount };

struct Action {
    Kind kind = Kind::Key;
    quint8 window = 0; // 0 Zarn, 1 Form2, 2 Form3, 3 Form4
    quint8 op = 0;
    int x = 0;
    int y = 0;
    int length = 0;
    quint64 seed = 0; // text, and answers to boxes and menus that open during the action
    QString control;
};

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
    const char *name;
};

const std::vector<KeyStroke> &keyTable()
{
    static const std::vector<KeyStroke> keys = {
        {Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
        {Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
        {Qt::Key_Left, Qt::NoModifier, "", "Left"},
        {Qt::Key_Right, Qt::NoModifier, "", "Right"},
        {Qt::Key_Up, Qt::NoModifier, "", "Up"},
        {Qt::Key_Down, Qt::NoModifier, "", "Down"},
        {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},
        {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "keypad Enter"},
        {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
        {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Esc"},
        {Qt::Key_F2, Qt::NoModifier, "", "F2"},
        {Qt::Key_F4, Qt::NoModifier, "", "F4"},
        {Qt::Key_F4, Qt::AltModifier, "", "Alt+F4"},
        {Qt::Key_Home, Qt::NoModifier, "", "Home"},
        {Qt::Key_End, Qt::NoModifier, "", "End"},
        {Qt::Key_PageUp, Qt::NoModifier, "", "PageUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "", "PageDown"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", "Delete"},
        {Qt::Key_Left, Qt::ShiftModifier, "", "Shift+Left"},
        {Qt::Key_End, Qt::ShiftModifier, "", "Shift+End"},
        {Qt::Key_Down, Qt::AltModifier, "", "Alt+Down"},
        {Qt::Key_A, Qt::ControlModifier, "\x01", "Ctrl+A"},
        {Qt::Key_C, Qt::ControlModifier, "\x03", "Ctrl+C"},
        {Qt::Key_X, Qt::ControlModifier, "\x18", "Ctrl+X"},
        {Qt::Key_V, Qt::ControlModifier, "\x16", "Ctrl+V"},
        {Qt::Key_Z, Qt::ControlModifier, "\x1a", "Ctrl+Z"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", "Ctrl+Shift+Z"},
        {Qt::Key_Y, Qt::ControlModifier, "\x19", "Ctrl+Y"},
        {Qt::Key_G, Qt::AltModifier, "g", "Alt+G"},
        {Qt::Key_I, Qt::AltModifier, "i", "Alt+I"},
        {Qt::Key_W, Qt::NoModifier, "w", "W"},
        {Qt::Key_O, Qt::NoModifier, "o", "O"},
        {Qt::Key_R, Qt::NoModifier, "R", "R"},
        {Qt::Key_1, Qt::NoModifier, "1", "1"},
        {Qt::Key_Menu, Qt::NoModifier, "", "Menu"},
        {Qt::Key_F10, Qt::ShiftModifier, "", "Shift+F10"},
        {Qt::Key_F10, Qt::NoModifier, "", "F10"},
        {Qt::Key_Alt, Qt::AltModifier, "", "Alt"},
    };
    return keys;
}

const char *const WindowNames[] = {"Zarn", "Form2", "Form3", "Form4"};

QString describe(const Action &a)
{
    const QString window = QLatin1String(WindowNames[a.window]);
    switch (a.kind) {
    case Kind::Click:
        return QStringLiteral("%1 %2.%3 at %4,%5")
            .arg(a.op == 1 ? QStringLiteral("right-click") : QStringLiteral("click"), window, a.control)
            .arg(a.x)
            .arg(a.y);
    case Kind::ClickPoint:
        return QStringLiteral("%1 %2 at %3,%4")
            .arg(a.op == 0   ? QStringLiteral("click")
                 : a.op == 1 ? QStringLiteral("right-click")
                             : QStringLiteral("double-click"),
                 window)
            .arg(a.x)
            .arg(a.y);
    case Kind::Key:
        return QStringLiteral("key %1").arg(QLatin1String(keyTable()[size_t(a.x)].name));
    case Kind::Type:
        return QStringLiteral("type %1 characters into %2.%3 (text %4)")
            .arg(a.length)
            .arg(window, a.control)
            .arg(a.seed);
    case Kind::Commit:
        return QStringLiteral("input method commits %1 characters into %2.%3 (text %4)")
            .arg(a.length)
            .arg(window, a.control)
            .arg(a.seed);
    case Kind::Paste:
        return QStringLiteral("paste %1 characters into %2.%3 (text %4)")
            .arg(a.length)
            .arg(window, a.control)
            .arg(a.seed);
    case Kind::LogIn: {
        static const char *const then[] = {"", ", click Zaloguj", ", Tab, Space", ", Tab, Enter"};
        return QStringLiteral("type AdminLogin into Zarn.LabeledEdit1%1").arg(QLatin1String(then[a.op]));
    }
    case Kind::Clear:
        return QStringLiteral("clear %1.%2").arg(window, a.control);
    case Kind::Menu: {
        static const char *const routes[] = {"Gra > Wyjscie by keys", "Informacje > O Zarn by keys",
                                             "Gra > Wyjscie by mouse", "Informacje > O Zarn by mouse",
                                             "open a menu and leave it"};
        return QStringLiteral("menu %1 (answer %2)").arg(QLatin1String(routes[a.op])).arg(a.seed);
    }
    case Kind::Window: {
        static const char *const ops[] = {"close box", "minimise", "restore", "maximise",
                                          "resize",    "move",     "Show",    "Close"};
        return QStringLiteral("%1 %2 (%3,%4)").arg(QLatin1String(ops[a.op]), window).arg(a.x).arg(a.y);
    }
    case Kind::TreeEdit:
        return QStringLiteral("edit tree item %1 with %2 characters (text %3), then %4")
            .arg(a.x)
            .arg(a.length)
            .arg(a.seed)
            .arg(a.op == 0   ? QStringLiteral("Enter")
                 : a.op == 1 ? QStringLiteral("Esc")
                             : QStringLiteral("click away"));
    case Kind::Date:
        return QStringLiteral("change the date by %1 (%2)")
            .arg(a.op == 0 ? QStringLiteral("keys") : QStringLiteral("calendar"))
            .arg(a.seed);
    }
    return QString();
}

// ---------------------------------------------------------------- the run

class Monkey;

// Answers every message box as a player would, from inside the box: a few
// clicks on the other windows (which the box must block), then one of the
// ways to close it.
class MonkeyBoxes : public MessageBoxes {
public:
    explicit MonkeyBoxes(Monkey &monkey)
        : m_monkey(monkey)
    {
    }
    void exec(QMessageBox &box) override;

private:
    Monkey &m_monkey;
};

class Monkey : public QObject {
public:
    Monkey();
    ~Monkey() override;

    // Runs the actions, checking after each one; returns the index of the
    // action after which a check failed, or -1. generate: draw new actions
    // from the random source instead of replaying `actions`, and keep them
    // there when `record` (a long run keeps none, so that its memory is the
    // game's: a failure is found again by running the same seed once more).
    qint64 run(std::vector<Action> &actions, qint64 count, Random *generate, bool report, bool record = true);
    QString failure() const { return m_failure; }
    QString failureKind() const { return m_failureKind; }

    void answerBox(QMessageBox &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUp();
    bool fail(const QString &kind, const QString &detail);
    Action generateAction(Random &random);
    void perform(const Action &action);
    void check(bool full);
    void watchControls();
    void answerMenu(QMenu *menu);

    TForm *form(int index) const { return m_forms[size_t(index)]; }
    QWidget *control(int window, const QString &name) const;
    bool usable(const QWidget *window) const;
    bool clickable(const QWidget *widget) const;
    QPoint pointIn(const QWidget *widget, int x, int y) const;
    void clickAt(QWidget *window, QPoint pos, Qt::MouseButton button, bool doubleClick = false);
    bool clickControl(int window, const QString &name, int x = 500, int y = 500,
                      Qt::MouseButton button = Qt::LeftButton);
    bool clickInto(const Action &a);
    void countTyped(const Action &a) { m_typedCharacters[a.control == QLatin1String("Logowanie")] += a.length; }
    QWindow *keyboardWindow() const;
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString());
    void keyIn(const QString &text);
    // Text an input method commits to the focus object.
    void commit(const QString &text);

    void onClicked(const QString &who);
    void onLoginPressed();
    void onLoginClicked();
    void applyHandler(const QString &who);

    std::unique_ptr<GameFixture> m_game;
    std::unique_ptr<MessageBoxes> m_fixtureBoxes;
    std::vector<TForm *> m_forms;
    std::vector<QPointer<TForm>> m_formPointers;
    QPointer<QLineEdit> m_field;
    QPointer<QPlainTextEdit> m_memo;
    QPointer<QPushButton> m_ok;
    QList<QMetaObject::Connection> m_connections;

    // The model.
    bool m_loggedIn = false;
    int m_logins = 0;
    bool m_shown[4] = {true, false, false, false};
    bool m_minimized = false;
    // The LAN window's controls that its buttons show and hide (pictures and
    // ban marks): shown or not, as tests/layout/handlers.tsv says.
    QMap<QString, bool> m_flags;
    int m_aboutTriggers = 0;
    int m_aboutBoxes = 0;

    // How much of the game the run reached, for the report.
    int m_treeEdits = 0;
    int m_dateChanges = 0;
    int m_contextMenus = 0;
    int m_programMinimized = 0;
    qint64 m_typedCharacters[2] = {0, 0}; // into the login field, into the memo

    // Bookkeeping for one action.
    Action m_current;
    int m_clicks = 0;
    qint64 m_memoChanges = 0;
    qint64 m_memoChangesExplained = 0;
    qint64 m_loginMark = -1;
    int m_loginCharacters = 0;
    bool m_loginStartsOwnRow = false;
    bool m_memoTouched = false;
    bool m_inBox = false;

    // What must never change. A label sizes itself to its text when its
    // window is first shown, so its size is fixed from then on.
    struct Fixed {
        QPointer<QWidget> widget;
        QString text;
        QRect geometry;
        bool sized;
    };
    std::vector<Fixed> m_fixed;
    QStringList m_captions;

    QString m_failure;
    QString m_failureKind;
};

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
        if (row.window == QLatin1String("Form2") && row.action != HandlerRow::Close &&
            !GameFixture::windowByName(row.target))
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
    if (QWindow *window = keyboardWindow())
        QTest::sendKeyEvent(QTest::Click, window, code, text, modifiers);
}

void Monkey::commit(const QString &text)
{
    if (QObject *target = QGuiApplication::focusObject()) {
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

Action Monkey::generateAction(Random &random)
{
    Action a;
    a.seed = random.next();
    std::vector<int> usableWindows;
    for (int w = 0; w < 4; ++w) {
        if (usable(form(w)))
            usableWindows.push_back(w);
    }
    const int roll = random.below(1000);
    // A player restores a minimised program soon, and once logged in goes on
    // to the LAN window now and then.
    if (m_minimized && random.chance(250)) {
        a.kind = Kind::Window;
        a.window = 0;
        a.op = Restore;
        return a;
    }
    if (m_loggedIn && !m_shown[1] && usable(Zarn) && random.chance(80)) {
        a.kind = Kind::Click;
        a.window = 0;
        a.control = QStringLiteral("OK");
        a.x = a.y = 500;
        return a;
    }
    // The login field or the console memo, at a random place in it.
    auto fieldTarget = [&](Action &action) {
        action.window = 0;
        action.control = random.below(2) == 0 ? QStringLiteral("LabeledEdit1") : QStringLiteral("Logowanie");
        action.x = random.below(1000);
        action.y = random.below(1000);
    };

    if (roll < 320 && !usableWindows.empty()) {
        a.kind = Kind::Click;
        a.window = quint8(random.pick(usableWindows));
        QList<QWidget *> targets;
        for (QWidget *widget : form(a.window)->findChildren<QWidget *>()) {
            if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_") || !clickable(widget))
                continue;
            const bool button = qobject_cast<QPushButton *>(widget) != nullptr;
            if (button || qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget) ||
                qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QAbstractSpinBox *>(widget) ||
                qobject_cast<QMenuBar *>(widget) || qobject_cast<QLabel *>(widget) || qobject_cast<QFrame *>(widget)) {
                // Buttons are what a player clicks most.
                for (int copies = button ? 4 : 1; copies > 0; --copies)
                    targets.append(widget);
            }
        }
        if (targets.isEmpty())
            return generateAction(random);
        a.control = targets.at(random.below(int(targets.size())))->objectName();
        a.x = 100 + random.below(800);
        a.y = 100 + random.below(800);
        a.op = random.chance(60) ? 1 : 0;
    } else if (roll < 380 && !usableWindows.empty()) {
        a.kind = Kind::ClickPoint;
        a.window = quint8(random.pick(usableWindows));
        const int button = random.below(100);
        a.op = button < 80 ? 0 : button < 93 ? 1 : 2;
        a.x = random.below(1000);
        a.y = random.below(1000);
    } else if (roll < 630) {
        a.kind = Kind::Key;
        a.x = random.below(int(keyTable().size()));
    } else if (roll < 690) {
        a.kind = Kind::Type;
        fieldTarget(a);
        a.length = 1 + random.below(12);
    } else if (roll < 720) {
        a.kind = Kind::Commit;
        fieldTarget(a);
        a.length = 1 + random.below(200);
    } else if (roll < 745) {
        a.kind = Kind::Paste;
        fieldTarget(a);
        a.length = pasteLength(random, a.control == QLatin1String("Logowanie"));
    } else if (roll < 800) {
        a.kind = Kind::LogIn;
        a.op = quint8(random.below(4));
    } else if (roll < 815) {
        a.kind = Kind::Clear;
        fieldTarget(a);
    } else if (roll < 850) {
        a.kind = Kind::Menu;
        a.window = 1;
        a.op = quint8(random.below(5));
    } else if (roll < 950) {
        a.kind = Kind::Window;
        a.window = quint8(random.below(4));
        a.op = quint8(random.below(WindowOpCount));
        a.x = random.below(1000);
        a.y = random.below(1000);
    } else if (roll < 975) {
        a.kind = Kind::TreeEdit;
        a.window = 1;
        a.x = random.below(3);
        a.length = random.below(30);
        a.op = quint8(random.below(3));
    } else {
        a.kind = Kind::Date;
        a.window = 1;
        a.op = quint8(random.below(2));
    }
    return a;
}

void Monkey::perform(const Action &a)
{
    switch (a.kind) {
    case Kind::Click:
        clickControl(a.window, a.control, a.x, a.y, a.op == 1 ? Qt::RightButton : Qt::LeftButton);
        break;
    case Kind::ClickPoint: {
        QWidget *window = form(a.window);
        if (!usable(window))
            break;
        clickAt(window, pointIn(window, a.x, a.y), a.op == 1 ? Qt::RightButton : Qt::LeftButton, a.op == 2);
        break;
    }
    case Kind::Key: {
        const KeyStroke &stroke = keyTable()[size_t(a.x)];
        key(stroke.key, stroke.modifiers, QString::fromLatin1(stroke.text));
        break;
    }
    case Kind::Type:
        if (clickInto(a)) {
            keyIn(randomText(a.seed, a.length));
            countTyped(a);
        }
        break;
    case Kind::Commit:
        if (clickInto(a)) {
            countTyped(a);
            commit(randomText(a.seed, a.length));
        }
        break;
    case Kind::Paste:
        if (clickInto(a)) {
            countTyped(a);
            QGuiApplication::clipboard()->setText(randomText(a.seed, a.length));
            key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        }
        break;
    case Kind::LogIn:
        if (clickControl(0, QStringLiteral("LabeledEdit1")) && QApplication::focusWidget() == m_field) {
            key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
            keyIn(AdminLogin);
            if (a.op == 1) {
                clickControl(0, QStringLiteral("Button1"));
            } else if (a.op >= 2) {
                key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                if (a.op == 2)
                    key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                else
                    key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            }
        }
        break;
    case Kind::Clear:
        if (clickInto(a)) {
            key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
            key(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        }
        break;
    case Kind::Menu: {
        if (!usable(Form2))
            break;
        auto *bar = Form2->findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
        const bool about = a.op == 1 || a.op == 3 || (a.op == 4 && (a.seed & 1));
        auto *menu = Form2->findChild<QMenu *>(about ? QStringLiteral("Informacje1") : QStringLiteral("Gra1"));
        QAction *entry = Form2->findChild<QAction *>(about ? QStringLiteral("OZa1") : QStringLiteral("Wyjscie1"));
        if (a.op <= 1) {
            if (QGuiApplication::focusWindow() != Form2->windowHandle())
                break; // the keys would go to another window
            key(about ? Qt::Key_I : Qt::Key_G, Qt::AltModifier, about ? QStringLiteral("i") : QStringLiteral("g"));
            if (menu->isVisible())
                key(about ? Qt::Key_O : Qt::Key_W, Qt::NoModifier, about ? QStringLiteral("o") : QStringLiteral("w"));
        } else {
            const QRect title = bar->actionGeometry(menu->menuAction());
            clickAt(Form2, bar->mapTo(Form2, title.center()), Qt::LeftButton);
            if (a.op <= 3 && menu->isVisible() && menu->windowHandle()) {
                const QRect item = menu->actionGeometry(entry);
                clickAt(menu, item.center(), Qt::LeftButton);
            }
        }
        break;
    }
    case Kind::Window: {
        TForm *window = form(a.window);
        const bool main = a.window == 0;
        // The window manager can reach only what is on the screen.
        if (!window->isVisible() && a.op != ShowOp)
            break;
        if (m_minimized && a.op != Restore)
            break;
        switch (WindowOp(a.op)) {
        case CloseBox:
            if (main)
                break; // ends the program: the run's last action
            window->close();
            m_shown[a.window] = false;
            break;
        case Minimize:
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
            if (main) {
                m_minimized = true;
                ++m_programMinimized;
            }
            break;
        case Restore:
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            if (main)
                m_minimized = false;
            break;
        case Maximize:
            if (!window->isMinimized())
                window->setWindowState(window->windowState() ^ Qt::WindowMaximized);
            break;
        case Resize:
            if (window->windowState() == Qt::WindowNoState)
                window->resize(40 + a.x, 30 + a.y * 7 / 10);
            break;
        case Move:
            if (window->windowState() == Qt::WindowNoState)
                window->move(a.x - 200, a.y * 8 / 10 - 100);
            break;
        case ShowOp:
            if (m_minimized)
                break;
            window->Show();
            m_shown[a.window] = true;
            break;
        case CloseOp:
            if (main)
                break;
            window->Close();
            m_shown[a.window] = false;
            break;
        case WindowOpCount:
            break;
        }
        QCoreApplication::processEvents();
        break;
    }
    case Kind::TreeEdit: {
        auto *tree = Form2->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        if (!clickable(tree) || a.x >= tree->topLevelItemCount())
            break;
        const QRect item = tree->visualItemRect(tree->topLevelItem(a.x));
        if (item.isEmpty())
            break;
        clickAt(Form2, tree->viewport()->mapTo(Form2, item.center()), Qt::LeftButton);
        key(Qt::Key_F2);
        commit(randomText(a.seed, a.length));
        if (a.op == 0)
            key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (a.op == 1)
            key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        else
            clickControl(1, QStringLiteral("Panel2"), 20, 980);
        break;
    }
    case Kind::Date: {
        if (!clickControl(1, QStringLiteral("DateTimePicker1"), 200 + int(a.seed % 500), 500))
            break;
        Random random(a.seed);
        if (a.op == 1)
            key(Qt::Key_Down, Qt::AltModifier);
        static const Qt::Key keys[] = {Qt::Key_Up,     Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End,  Qt::Key_Return};
        for (int i = random.below(6); i >= 0; --i) {
            const Qt::Key code = keys[random.below(int(std::size(keys)))];
            key(code, Qt::NoModifier, code == Qt::Key_Return ? QStringLiteral("\r") : QString());
        }
        if (random.chance(300))
            keyIn(QString::number(random.below(40)));
        break;
    }
    }
    QCoreApplication::processEvents();
}

// A context menu runs its own loop: it is answered from inside, as a
// player would, by choosing an entry or leaving it with Esc.
void Monkey::answerMenu(QMenu *menu)
{
    ++m_contextMenus;
    Random random(m_current.seed ^ 0x6d656e75ULL);
    QPointer<QMenu> guard(menu);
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

void Monkey::check(bool full)
{
    // The same four windows, and only they.
    for (int w = 0; w < 4; ++w) {
        if (!m_formPointers[size_t(w)])
            fail(QStringLiteral("windows"), QStringLiteral("%1 was destroyed").arg(QLatin1String(WindowNames[w])));
    }
    if (!m_failure.isEmpty())
        return;
    if (Application->Forms() != m_forms || Zarn != m_forms[0] || Form2 != m_forms[1] || Form3 != m_forms[2] ||
        Form4 != m_forms[3])
        fail(QStringLiteral("windows"), QStringLiteral("the window set changed"));
    // Neither edit box ever holds more than its limit.
    if (m_field && m_field->text().size() > TLabeledEdit::TextLimit)
        fail(QStringLiteral("login field"), QStringLiteral("holds %1 characters").arg(m_field->text().size()));
    if (m_memo && m_memo->document()->characterCount() - 1 > ConsoleMemo::TextLimit)
        fail(QStringLiteral("memo"),
             QStringLiteral("holds %1 characters").arg(m_memo->document()->characterCount() - 1));
    int forms = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        forms += qobject_cast<TForm *>(widget) != nullptr;
    if (forms != 4)
        fail(QStringLiteral("windows"), QStringLiteral("%1 windows exist").arg(forms));

    // The login window is shown, or the program minimised with it.
    if (!Zarn->isVisible())
        fail(QStringLiteral("main window"), QStringLiteral("the login window is hidden"));
    if (Application->programMinimized() != m_minimized || Zarn->isMinimized() != m_minimized)
        fail(QStringLiteral("main window"), QStringLiteral("minimised %1, program minimised %2, expected %3")
                                                .arg(Zarn->isMinimized())
                                                .arg(Application->programMinimized())
                                                .arg(m_minimized));
    for (int w = 1; w < 4; ++w) {
        const bool expected = m_shown[w] && !m_minimized;
        if (form(w)->isVisible() != expected)
            fail(QStringLiteral("visibility"), QStringLiteral("%1 is %2")
                                                   .arg(QLatin1String(WindowNames[w]),
                                                        expected ? QStringLiteral("hidden") : QStringLiteral("shown")));
    }

    // Each computer's two flags.
    for (auto flag = m_flags.cbegin(); flag != m_flags.cend(); ++flag) {
        if (control(1, flag.key())->isHidden() == flag.value())
            fail(QStringLiteral("computer"),
                 QStringLiteral("%1 is %2")
                     .arg(flag.key(), flag.value() ? QStringLiteral("hidden") : QStringLiteral("shown")));
    }
    if (!control(1, QStringLiteral("Image3"))->isVisibleTo(Form2))
        fail(QStringLiteral("computer"), QStringLiteral("the administrator's computer is hidden"));

    // Logged in once, logged in for good.
    if (m_ok->isHidden() == m_loggedIn)
        fail(QStringLiteral("login"),
             m_loggedIn ? QStringLiteral("OK hid again after a login") : QStringLiteral("OK is shown without a login"));

    // The memo changes only by logins and by the player's own editing.
    if (m_memoChanges != m_memoChangesExplained && !m_memoTouched)
        fail(QStringLiteral("memo"), QStringLiteral("the memo changed though the player did not edit it"));
    m_memoChangesExplained = m_memoChanges;

    // Every box was closed again; the About box came once per "O Zarn".
    if (QApplication::activeModalWidget())
        fail(QStringLiteral("modality"), QStringLiteral("a modal window is left open"));
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget) && widget->isVisible())
            fail(QStringLiteral("modality"), QStringLiteral("a message box is left open"));
    }
    if (m_aboutBoxes != m_aboutTriggers)
        fail(QStringLiteral("about box"),
             QStringLiteral("%1 boxes for %2 clicks on \"O Zarn\"").arg(m_aboutBoxes).arg(m_aboutTriggers));

    if (!full)
        return;
    for (int w = 0; w < 4; ++w) {
        if (form(w)->windowTitle() != m_captions.at(w))
            fail(QStringLiteral("layout"), QStringLiteral("%1 changed its caption").arg(QLatin1String(WindowNames[w])));
    }
    for (Fixed &fixed : m_fixed) {
        if (!fixed.widget) {
            fail(QStringLiteral("layout"), QStringLiteral("a control was destroyed"));
            continue;
        }
        QString text;
        if (auto *label = qobject_cast<QLabel *>(fixed.widget.data()))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(fixed.widget.data()))
            text = button->text();
        if (!fixed.sized && fixed.widget->window()->isVisible()) {
            fixed.sized = true;
            fixed.geometry.setSize(fixed.widget->size());
        }
        const QRect now = fixed.widget->geometry();
        if (text != fixed.text || now.topLeft() != fixed.geometry.topLeft() ||
            (fixed.sized && now.size() != fixed.geometry.size()))
            fail(QStringLiteral("layout"),
                 QStringLiteral("%1 moved or changed its text").arg(fixed.widget->objectName()));
    }
    auto *tree = Form2->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    if (tree->topLevelItemCount() != 3)
        fail(QStringLiteral("tree"), QStringLiteral("the tree holds %1 items").arg(tree->topLevelItemCount()));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->childCount() != 0)
            fail(QStringLiteral("tree"), QStringLiteral("a tree item gained children"));
    }
    if (!Form2->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->date().isValid())
        fail(QStringLiteral("date"), QStringLiteral("the date picker holds no valid date"));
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
    std::deque<Action> recent;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.setInterval(std::chrono::minutes(2));
    connect(&watchdog, &QTimer::timeout, this, [&] {
        std::printf("monkey: HANG: action %lld did not end within two minutes; the last actions were:\n", index + 1);
        for (size_t k = 0; k < recent.size(); ++k)
            std::printf("  %lld. %s\n", index + 2 - qint64(recent.size() - k), qPrintable(describe(recent[k])));
        std::fflush(stdout);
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
        recent.push_back(m_current);
        if (recent.size() > 31)
            recent.pop_front();
        watchdog.start();
        if (trace)
            std::fprintf(stderr, "monkey: action %lld (field %lld, memo %d characters): %s\n", i + 1,
                         qint64(m_field->text().size()), m_memo->document()->characterCount() - 1,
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
        if (!m_failure.isEmpty())
            return i;
        if (report && (i + 1 == nextReport || i + 1 == count)) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const Memory memory = memoryNow();
            std::printf("monkey: %lld actions, %.1f s, %.0f actions/s, RSS %lld KiB, peak RSS %lld KiB, "
                        "%d clicks on buttons and menu entries, %d logins, %d About boxes, memo %d characters\n",
                        i + 1, seconds, double(i + 1) / std::max(seconds, 1e-9), memory.rssKiB, memory.peakKiB,
                        m_clicks, m_logins, m_aboutBoxes, m_memo->document()->characterCount() - 1);
            if (i + 1 == count)
                std::printf("monkey: reached %d tree edits, %d date changes, %d context menus, the program "
                            "minimised %d times; typed or pasted %lld characters into the login field and %lld "
                            "into the memo\n",
                            m_treeEdits, m_dateChanges, m_contextMenus, m_programMinimized, m_typedCharacters[0],
                            m_typedCharacters[1]);
            std::fflush(stdout);
            if (i + 1 == nextReport)
                nextReport *= 10;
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

// ---------------------------------------------------------------- shrinking

// Does this list of actions, replayed on a fresh window set, fail the same way?
bool reproduces(std::vector<Action> actions, const QString &kind, QString *message)
{
    Monkey monkey;
    const qint64 failed = monkey.run(actions, qint64(actions.size()), nullptr, false);
    if (failed < 0 || monkey.failureKind() != kind)
        return false;
    if (message)
        *message = monkey.failure();
    return true;
}

// The shrinker's budget: actions replayed in all, so that the list it finds
// for a seed is the same on a fast machine and a slow one (about three
// minutes at the soak's pace).
constexpr size_t ShrinkBudgetActions = 500000;

// Delta debugging: removes chunks of actions as long as the failure stays,
// within the budget.
std::vector<Action> shrink(std::vector<Action> actions, const QString &kind, QString *message)
{
    size_t budget = ShrinkBudgetActions;
    size_t chunks = 2;
    while (actions.size() >= 2 && budget > 0) {
        const size_t size = (actions.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (size_t start = 0; start < actions.size() && budget > 0; start += size) {
            std::vector<Action> rest(actions.begin(), actions.begin() + qsizetype(start));
            rest.insert(rest.end(), actions.begin() + qsizetype(std::min(actions.size(), start + size)), actions.end());
            budget -= std::min(budget, rest.size());
            if (!rest.empty() && reproduces(rest, kind, message)) {
                actions = std::move(rest);
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (chunks >= actions.size())
                break;
            chunks = std::min(actions.size(), chunks * 2);
        }
    }
    return actions;
}

} // namespace

void TestMonkey::randomPlay()
{
    const quint64 seed = environmentNumber("ZARN_MONKEY_SEED", 20080614);
    const qint64 count = qint64(environmentNumber("ZARN_MONKEY_ACTIONS", 20000));
    std::printf("monkey: seed %llu, %lld actions\n", seed, count);
    std::fflush(stdout);

    Random random(seed);
    std::vector<Action> actions;
    QString failure;
    QString kind;
    qint64 failed = -1;
    {
        Monkey monkey;
        failed = monkey.run(actions, count, &random, true, false);
        failure = monkey.failure();
        kind = monkey.failureKind();
        if (failed < 0) {
            // The run ends as a player ends it: the login window's close box
            // ends the program, whatever else is open.
            Zarn->close();
            QVERIFY2(Application->Terminated(), "closing the login window did not end the program");
            QVERIFY(Zarn->isVisible());
            return;
        }
    }

    std::printf("monkey: FAILED after action %lld of seed %llu: %s\n", failed + 1, seed, qPrintable(failure));
    std::printf("monkey: looking for a shorter list of actions that still fails...\n");
    std::fflush(stdout);
    // The same seed once more, this time keeping its actions.
    bool replays = false;
    {
        Random again(seed);
        Monkey monkey;
        replays = monkey.run(actions, failed + 1, &again, false, true) == failed && monkey.failureKind() == kind;
    }
    QString shortMessage = failure;
    replays = replays && reproduces(actions, kind, &shortMessage);
    if (replays) {
        const std::vector<Action> shortest = shrink(actions, kind, &shortMessage);
        std::printf("monkey: shortest list found that reproduces it (%zu actions):\n", shortest.size());
        for (size_t i = 0; i < shortest.size(); ++i)
            std::printf("  %zu. %s\n", i + 1, qPrintable(describe(shortest[i])));
        std::printf("monkey: which fails with: %s\n", qPrintable(shortMessage));
    } else {
        // Something outside the actions took part (a timer, for instance).
        std::printf("monkey: the failure did not replay; its last actions were:\n");
        for (size_t i = actions.size() > 30 ? actions.size() - 30 : 0; i < actions.size(); ++i)
            std::printf("  %zu. %s\n", i + 1, qPrintable(describe(actions[i])));
    }
    std::fflush(stdout);
    QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3").arg(seed).arg(failed + 1).arg(failure)));
}

ZARN_TEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
