// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The login field and the console memo holding long texts. For each box,
// text shape (one unbroken run, words, many short lines) and size: the text
// is pasted with Ctrl+V into the emptied box and once more over all of it,
// then a few keys are pressed at its end and at its start, each timed with
// the repaint it causes (the first also drops the undo history); then the
// program idles with the focus in the box (the caret blinking) and its CPU
// time is taken. The baseline is a bare Qt edit box of the same kind and
// size in a window of its own, empty, given the same keys and the same idle
// time right before each probe, so that both see the same machine load.
// Each line
// "editbox<TAB>box<TAB>shape<TAB>size<TAB>characters held<TAB>paste ms
//  <TAB>worst key ms<TAB>idle CPU %<TAB>baseline worst key ms<TAB>baseline idle CPU %"
// is read by bench/run. Options: --boxes login,memo --shapes run,words,lines
// --sizes N,N.. --idle-ms N --seed N.

#include "BenchSupport.h"
#include "GameFixture.h"
#include "TApplication.h"
#include "TextShapes.h"
#include "Unit1.h"

#include <QtTest>
#include <QtWidgets>

#include <cstdio>
#include <ctime>

namespace {

struct Figures {
    qsizetype held = 0;
    double pasteMs = 0;
    double worstKeyMs = 0;
    double idlePercent = 0;
};

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

qint64 timedKey(QWidget *box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(box, key, modifiers);
    bench::settle();
    return timer.nsecsElapsed();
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
    const std::clock_t cpuBefore = std::clock();
    wall.start();
    loop.exec();
    const double cpu = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    return 100.0 * cpu / (double(wall.nsecsElapsed()) / 1e9);
}

// Pastes `text` into the focused, empty box, presses the keys, idles.
Figures exercise(QWidget *box, bool multiLine, const QString &text, int idleMs,
                 const std::function<qsizetype()> &length)
{
    Figures figures;
    QGuiApplication::clipboard()->setText(text);
    bench::settle();
    figures.pasteMs = milliseconds(timedKey(box, Qt::Key_V, Qt::ControlModifier));
    figures.held = length();
    // The same again over all of it: then the next key also drops the undo
    // history (UndoHistoryLimit), the costliest key there is.
    qint64 worst = timedKey(box, Qt::Key_A, Qt::ControlModifier);
    figures.pasteMs = std::max(figures.pasteMs, milliseconds(timedKey(box, Qt::Key_V, Qt::ControlModifier)));
    const Qt::KeyboardModifiers toEnds = multiLine ? Qt::ControlModifier : Qt::NoModifier;
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_End, toEnds},           {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_X, Qt::NoModifier},     {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Home, toEnds},          {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_X, Qt::NoModifier},     {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},
    };
    for (const auto &[key, modifiers] : keys)
        worst = std::max(worst, timedKey(box, key, modifiers));
    figures.worstKeyMs = milliseconds(worst);
    figures.idlePercent = idlePercent(idleMs);
    return figures;
}

void activate(QWidget *window, QWidget *box)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        bench::fail(QStringLiteral("%1 did not become active").arg(window->objectName()));
    box->setFocus(Qt::MouseFocusReason);
    bench::settle();
}

// A bare Qt box of the same kind and size as `like`, empty, in a window of
// its own with the same font.
Figures baseline(const QWidget *like, bool multiLine, const QString &text, int idleMs)
{
    QWidget window;
    window.setObjectName(QStringLiteral("baseline"));
    window.setFont(like->font());
    window.resize(like->size() + QSize(16, 16));
    QWidget *box = nullptr;
    std::function<qsizetype()> length;
    if (multiLine) {
        auto *memo = new QPlainTextEdit(&window);
        length = [memo] { return qsizetype(memo->document()->characterCount() - 1); };
        box = memo;
    } else {
        auto *field = new QLineEdit(&window);
        length = [field] { return field->text().size(); };
        box = field;
    }
    box->setGeometry(QRect(QPoint(8, 8), like->size()));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        bench::fail(QStringLiteral("the baseline window was not shown"));
    activate(&window, box);
    // The bare box gets the same keys, but only a short text: its cost is
    // the floor that any key costs a Qt program.
    return exercise(box, multiLine, text.left(16), idleMs, length);
}

Figures probe(bool multiLine, const QString &text, int idleMs)
{
    GameFixture game;
    QWidget *box = nullptr;
    std::function<qsizetype()> length;
    if (multiLine) {
        auto *memo = Zarn->findChild<QPlainTextEdit *>(QStringLiteral("Logowanie"));
        if (!memo)
            bench::fail(QStringLiteral("the login window has no Logowanie"));
        memo->clear();
        length = [memo] { return qsizetype(memo->document()->characterCount() - 1); };
        box = memo;
    } else {
        auto *field = Zarn->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"));
        if (!field)
            bench::fail(QStringLiteral("the login window has no LabeledEdit1"));
        length = [field] { return field->text().size(); };
        box = field;
    }
    activate(Zarn, box);
    return exercise(box, multiLine, text, idleMs, length);
}

QStringList listArgument(const QStringList &arguments, const QString &name, const QStringList &fallback)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return fallback;
    if (at + 1 >= arguments.size())
        bench::fail(name + QStringLiteral(" needs a comma-separated list"));
    return arguments.at(at + 1).split(u',', Qt::SkipEmptyParts);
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
    const auto idleMs = int(bench::sizesArgument(arguments, QStringLiteral("--idle-ms"), {3000}).front());
    const auto seed = quint64(bench::sizesArgument(arguments, QStringLiteral("--seed"), {20240607}).front());

    for (const QString &boxName : boxes) {
        if (boxName != QLatin1String("login") && boxName != QLatin1String("memo"))
            bench::fail(QStringLiteral("unknown box %1 (login, memo)").arg(boxName));
        const bool multiLine = boxName == QLatin1String("memo");
        for (const TextShape shape : AllTextShapes) {
            const char *shapeName = textShapeName(shape);
            if (!shapes.isEmpty() && !shapes.contains(QLatin1String(shapeName)))
                continue;
            for (const long long size : sizes) {
                const QString text = shapedText(shape, qsizetype(size), seed);
                Figures base;
                {
                    GameFixture sizeOnly;
                    const QWidget *like = Zarn->findChild<QWidget *>(multiLine ? QStringLiteral("Logowanie")
                                                                               : QStringLiteral("LabeledEdit1"));
                    if (!like)
                        bench::fail(QStringLiteral("the login window lacks the %1 box").arg(boxName));
                    base = baseline(like, multiLine, text, idleMs);
                }
                const Figures figures = probe(multiLine, text, idleMs);
                std::printf("editbox\t%s\t%s\t%lld\t%lld\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\n", qPrintable(boxName),
                            shapeName, size, qint64(figures.held), figures.pasteMs, figures.worstKeyMs,
                            figures.idlePercent, base.worstKeyMs, base.idlePercent);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
