// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The seeded monkey of tst_monkey, by concern: Support.cpp (settings from
// the environment, memory), Random.cpp (the random source's texts a player
// types or pastes), Actions.cpp (the key table and how actions print),
// Monkey.cpp (the run: window set, model, message boxes and menus),
// Invariants.cpp (what must hold after every action), Generate.cpp
// (drawing the next action), Perform.cpp (carrying one out, one function
// per kind), Shrink.cpp (the shortest list that still fails).
#include "GameFixture.h"
#include "MessageBoxes.h"
#include "TForm.h"

#include <QtWidgets>

#include <memory>
#include <random>
#include <vector>

namespace monkey {

quint64 environmentNumber(const char *name, quint64 fallback);

struct Memory {
    qint64 rssKiB = 0;
    qint64 peakKiB = 0;
    // The C library's heap (glibc; -1 elsewhere): bytes handed out and not
    // yet freed, and bytes freed but kept by the heap. RSS less these is
    // code, fonts and other mappings.
    qint64 heapInUseKiB = -1;
    qint64 heapFreeKiB = -1;
};
Memory memoryNow();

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

QString randomText(quint64 seed, int length);
int pasteLength(Random &random, bool intoMemo);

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

// The four windows' instance names, by the index actions use.
extern const char *const WindowNames[4];

const std::vector<KeyStroke> &keyTable();
QString describe(const Action &a);
// A widget or window as reports name it: its object name, else its class.
QString describe(const QObject *object);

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
    void performClick(const Action &a);
    void performClickPoint(const Action &a);
    void performKey(const Action &a);
    void performType(const Action &a);
    void performCommit(const Action &a);
    void performPaste(const Action &a);
    void performLogIn(const Action &a);
    void performClear(const Action &a);
    void performMenu(const Action &a);
    void performWindow(const Action &a);
    void performTreeEdit(const Action &a);
    void performDate(const Action &a);
    // The invariants; full adds the slower ones (captions, layout, tree, date).
    void check(bool full);
    bool checkWindowSet();
    void checkTextLimits();
    void checkVisibility();
    void checkComputers();
    void checkLoginAndMemo();
    void checkBoxes();
    void checkCaptionsAndLayout();
    void checkTreeAndDate();
    void watchControls();
    void answerMenu(QMenu *menu);

    TForm *form(int index) const { return m_forms[size_t(index)]; }
    QWidget *control(int window, const QString &name) const;
    bool usable(const QWidget *window) const;
    QString stateSummary() const;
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

// Does this list of actions, replayed on a fresh window set, fail the same way?
bool reproduces(std::vector<Action> actions, const QString &kind, QString *message);
// Delta debugging: removes chunks of actions as long as the failure stays,
// within a budget counted in actions replayed.
std::vector<Action> shrink(std::vector<Action> actions, const QString &kind, QString *message);

} // namespace monkey
