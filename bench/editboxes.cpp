// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The login field and the console memo holding long texts, key by key. For
// each box, text shape (tests/TextShapes) and size the text is pasted with
// Ctrl+V into the emptied box, and then the editing keys a player uses on a
// long text are pressed, each timed with the repaint it causes: typing (at
// the limit it is refused; after a BackSpace it goes in), select all, paste
// over the selection, select to the end, delete a selection, undo, redo,
// BackSpace after each of them (the first edit after a long one also drops
// the undo history, see UndoHistoryLimit). Then the program idles with the
// focus in the box (the caret blinking) and its CPU time is taken. The
// baseline is a bare Qt edit box of the same kind, size and font in a window
// of its own, holding the same text as the game's box, given the same keys
// in the same round; the rounds take turns, game first, then baseline first.
// The bare line edit gets the same length limit (a setting of Qt's own) and
// so the same paste; Qt's memo has no limit, so it is given what the game's
// memo kept of the paste.
// Each line
// "editkey<TAB>box<TAB>shape<TAB>size<TAB>characters held<TAB>key
//  <TAB>game ms<TAB>baseline ms"
// gives one key of one round, and
// "editidle<TAB>box<TAB>shape<TAB>size<TAB>game idle CPU %<TAB>baseline idle CPU %"
// the idle figure; bench/run reads them. Options: --boxes login,memo
// --shapes run,words,lines,breaks,scripts --sizes N,N.. --rounds N
// --idle-ms N --seed N.

#include "BenchSupport.h"
#include "GameFixture.h"
#include "TApplication.h"
#include "TextShapes.h"
#include "Unit1.h"

#include <QtTest>
#include <QtWidgets>

#include <cstdio>
#include <ctime>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

// One key of the sequence: the name it is reported under and the key, for
// a one-line box and for a memo (the ends of a memo are Ctrl+Home/End).
struct Key {
    const char *name;
    QKeySequence line;
    QKeySequence memo;
};

QKeySequence standard(QKeySequence::StandardKey key)
{
    return QKeySequence::keyBindings(key).value(0);
}

std::vector<Key> editingKeys()
{
    const QKeySequence paste = standard(QKeySequence::Paste);
    const QKeySequence all = standard(QKeySequence::SelectAll);
    const QKeySequence undo = standard(QKeySequence::Undo);
    const QKeySequence redo = standard(QKeySequence::Redo);
    const QKeySequence backspace(Qt::Key_Backspace);
    const QKeySequence del(Qt::Key_Delete);
    const QKeySequence typed(Qt::Key_X);
    return {
        {"paste", paste, paste},
        {"typing", typed, typed},
        {"select all", all, all},
        {"paste over all", paste, paste},
        {"typing", typed, typed},
        {"backspace", backspace, backspace},
        {"typing", typed, typed},
        {"select all", all, all},
        {"delete selection", del, del},
        {"undo", undo, undo},
        {"backspace after undo", backspace, backspace},
        {"undo", undo, undo},
        {"redo", redo, redo},
        {"backspace after redo", backspace, backspace},
        {"undo", undo, undo},
        {"to start", QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {"select to end", QKeySequence(Qt::SHIFT | Qt::Key_End), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_End)},
        {"backspace after select to end", backspace, backspace},
        {"undo", undo, undo},
        {"select all", all, all},
        {"delete selection", del, del},
        {"backspace after delete", backspace, backspace},
        {"undo", undo, undo},
        {"select all", all, all},
        {"backspace after select all", backspace, backspace},
        {"typing", typed, typed},
        {"select all", all, all},
        {"delete selection", del, del},
    };
}

qint64 timedKey(QWidget *box, const QKeySequence &key)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keySequence(box, key);
    bench::settle();
    return timer.nsecsElapsed();
}

// CPU time of the process so far, s. On Windows clock() gives the time since
// the start instead.
double processSeconds()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        bench::fail(QStringLiteral("GetProcessTimes failed"));
    const auto seconds = [](const FILETIME &time) {
        return double((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    return double(std::clock()) / CLOCKS_PER_SEC;
#endif
}

// CPU time of the process while its event loop idles for `ms`, as a share
// of that time.
double idlePercent(int ms)
{
    if (ms <= 0)
        return 0.0;
    bench::settle();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const double cpuBefore = processSeconds();
    wall.start();
    loop.exec();
    const double cpu = processSeconds() - cpuBefore;
    return 100.0 * cpu / (double(wall.nsecsElapsed()) / 1e9);
}

// One edit box under test: the game's or the bare one.
struct Box {
    QWidget *window = nullptr;
    QWidget *widget = nullptr;
    bool multiLine = false;

    QString text() const
    {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
            return memo->toPlainText();
        return static_cast<QLineEdit *>(widget)->text();
    }

    void activate() const
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            bench::fail(QStringLiteral("%1 did not become active").arg(window->objectName()));
        widget->setFocus(Qt::MouseFocusReason);
        bench::settle();
    }

    // Empties the box (untimed) and puts `text` on the clipboard.
    void prepare(const QString &text) const
    {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
            memo->clear();
        else
            static_cast<QLineEdit *>(widget)->clear();
        QGuiApplication::clipboard()->setText(text);
        bench::settle();
    }

    std::vector<qint64> run(const std::vector<Key> &keys) const
    {
        std::vector<qint64> times;
        for (const Key &key : keys)
            times.push_back(timedKey(widget, multiLine ? key.memo : key.line));
        return times;
    }
};

// A bare Qt box of the same kind, size and font as `like`, in a window of
// its own.
class Baseline {
public:
    Baseline(const QWidget *like, bool multiLine)
    {
        m_window.setObjectName(QStringLiteral("baseline"));
        m_window.setFont(like->font());
        m_window.resize(like->size() + QSize(16, 16));
        QWidget *widget = nullptr;
        if (multiLine) {
            widget = new QPlainTextEdit(&m_window);
        } else {
            auto *field = new QLineEdit(&m_window);
            field->setMaxLength(static_cast<const QLineEdit *>(like)->maxLength());
            widget = field;
        }
        widget->setGeometry(QRect(QPoint(8, 8), like->size()));
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window))
            bench::fail(QStringLiteral("the baseline window was not shown"));
        m_box = {&m_window, widget, multiLine};
    }
    const Box &box() const { return m_box; }

private:
    QWidget m_window;
    Box m_box;
};

QStringList listArgument(const QStringList &arguments, const QString &name, const QStringList &fallback)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return fallback;
    if (at + 1 >= arguments.size())
        bench::fail(name + QStringLiteral(" needs a comma-separated list"));
    return arguments.at(at + 1).split(u',', Qt::SkipEmptyParts);
}

void measure(const QString &boxName, const char *shapeName, long long size, const QString &text, int rounds, int idleMs)
{
    const bool multiLine = boxName == QLatin1String("memo");
    GameFixture game;
    auto *widget = Zarn->findChild<QWidget *>(multiLine ? QStringLiteral("Logowanie") : QStringLiteral("LabeledEdit1"));
    if (!widget)
        bench::fail(QStringLiteral("the login window lacks the %1 box").arg(boxName));
    const Box ours{Zarn, widget, multiLine};
    Baseline bare(widget, multiLine);
    const std::vector<Key> keys = editingKeys();

    // What the game's box keeps of the text is what the bare box is given.
    ours.activate();
    ours.prepare(text);
    QTest::keySequence(widget, standard(QKeySequence::Paste));
    bench::settle();
    const QString held = ours.text();

    for (int round = 0; round < rounds; ++round) {
        std::vector<qint64> gameTimes;
        std::vector<qint64> bareTimes;
        for (int turn = 0; turn < 2; ++turn) {
            const bool gameTurn = (turn == 0) == (round % 2 == 0);
            const Box &box = gameTurn ? ours : bare.box();
            box.activate();
            box.prepare(gameTurn || !multiLine ? text : held);
            (gameTurn ? gameTimes : bareTimes) = box.run(keys);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::printf("editkey\t%s\t%s\t%lld\t%lld\t%s\t%.3f\t%.3f\n", qPrintable(boxName), shapeName, size,
                        qint64(held.size()), keys[i].name, milliseconds(gameTimes[i]), milliseconds(bareTimes[i]));
        }
        std::fflush(stdout);
    }

    // Idle with the text in the box.
    double idle[2] = {};
    for (int turn = 0; turn < 2; ++turn) {
        const Box &box = turn == 0 ? ours : bare.box();
        box.activate();
        box.prepare(turn == 0 || !multiLine ? text : held);
        QTest::keySequence(box.widget, standard(QKeySequence::Paste));
        idle[turn] = idlePercent(idleMs);
    }
    std::printf("editidle\t%s\t%s\t%lld\t%.3f\t%.3f\n", qPrintable(boxName), shapeName, size, idle[0], idle[1]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const QStringList arguments = bench::commandLine(argc, argv);
    const QStringList boxes =
        listArgument(arguments, QStringLiteral("--boxes"), {QStringLiteral("login"), QStringLiteral("memo")});
    const QStringList shapes = listArgument(arguments, QStringLiteral("--shapes"), {});
    const auto sizes = bench::sizesArgument(arguments, QStringLiteral("--sizes"), {1024, 65536, 1048576});
    const auto rounds = int(bench::sizesArgument(arguments, QStringLiteral("--rounds"), {4}).front());
    const auto idleMs = int(bench::sizesArgument(arguments, QStringLiteral("--idle-ms"), {3000}).front());
    const auto seed = quint64(bench::sizesArgument(arguments, QStringLiteral("--seed"), {20240607}).front());

    for (const QString &boxName : boxes) {
        if (boxName != QLatin1String("login") && boxName != QLatin1String("memo"))
            bench::fail(QStringLiteral("unknown box %1 (login, memo)").arg(boxName));
        for (const TextShape shape : AllTextShapes) {
            const char *shapeName = textShapeName(shape);
            if (!shapes.isEmpty() && !shapes.contains(QLatin1String(shapeName)))
                continue;
            for (const long long size : sizes)
                measure(boxName, shapeName, size, shapedText(shape, qsizetype(size), seed), rounds, idleMs);
        }
    }
    return 0;
}
