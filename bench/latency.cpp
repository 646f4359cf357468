// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Latency of single player actions on the LAN window and a computer card:
// one click handler plus the repaint it causes, as the median and the 99th
// percentile over many clicks. Beside the wall time each click's CPU time
// (of the program's one thread) is taken, and whether the system took the
// processor away during it (an involuntary context switch): on a shared
// machine the slowest clicks are those that waited for a processor. Each
// line
// "latency<TAB>action<TAB>median us<TAB>p99 us<TAB>samples<TAB>paints per action
//  <TAB>CPU median us<TAB>CPU p99 us<TAB>clicks over 2 ms<TAB>of them preempted"
// is read by bench/run (the CPU columns are "-" where the system does not
// tell). Options: --samples N.

#include "BenchSupport.h"
#include "GameFixture.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QtTest>
#include <QtWidgets>

#include <cstdio>

#ifdef __linux__
#include <sys/resource.h>
#include <time.h>
#endif

namespace {

// Counts the paint events of the program's widgets.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    long long take()
    {
        const long long n = m_paints;
        m_paints = 0;
        return n;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++m_paints;
        return false;
    }

private:
    long long m_paints = 0;
};

struct Action {
    Action(const char *name, QPushButton *button, QPushButton *undo)
        : name(name)
        , button(button)
        , undo(undo)
    {
    }

    const char *name;
    QPushButton *button;
    QPushButton *undo; // clicked untimed after the action, or null
    std::vector<qint64> samples;
    std::vector<qint64> cpu;
    long long paints = 0;
    long long slow = 0;      // clicks over 2 ms
    long long preempted = 0; // of them, those the system took the processor from
};

// The thread's CPU time in nanoseconds and its involuntary context
// switches so far, or -1 where the system does not tell.
struct ThreadClock {
    qint64 cpu = -1;
    long switches = -1;

    static ThreadClock now()
    {
        ThreadClock clock;
#ifdef __linux__
        timespec time{};
        if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time) == 0)
            clock.cpu = qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
        rusage usage{};
        if (getrusage(RUSAGE_THREAD, &usage) == 0)
            clock.switches = usage.ru_nivcsw;
#endif
        return clock;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const auto samples =
        std::size_t(bench::sizesArgument(bench::commandLine(argc, argv), QStringLiteral("--samples"), {2000}).front());
    constexpr std::size_t WarmUp = 20;

    GameFixture game;
    bench::openLanWindow();

    // Computer 2: ban and lift the ban, remove and add back, show its card
    // and close it with the card's OK.
    std::vector<Action> actions{
        {"ban", bench::button(Form2, "Zbanuj"), bench::button(Form2, "Button7")},
        {"remove", bench::button(Form2, "Button3"), bench::button(Form2, "Button5")},
        {"show card", bench::button(Form2, "Button2"), nullptr},
        {"close card", bench::button(Form3, "Button1"), nullptr},
    };

    const QWidget *banMark = Form2->findChild<QWidget *>(QStringLiteral("Label7"));
    if (!banMark)
        bench::fail(QStringLiteral("the LAN window has no Label7"));

    PaintCounter paints;
    for (std::size_t round = 0; round < WarmUp + samples; ++round) {
        for (Action &action : actions) {
            paints.take();
            const ThreadClock before = ThreadClock::now();
            const qint64 elapsed = bench::timedClick(action.button);
            const ThreadClock after = ThreadClock::now();
            const long long painted = paints.take();
            if (round >= WarmUp) {
                action.samples.push_back(elapsed);
                action.paints += painted;
                if (before.cpu >= 0 && after.cpu >= 0)
                    action.cpu.push_back(after.cpu - before.cpu);
                if (elapsed > 2000000) {
                    ++action.slow;
                    if (before.switches >= 0 && after.switches > before.switches)
                        ++action.preempted;
                }
            }
            if (action.undo)
                bench::timedClick(action.undo);
        }
        if (round == 0 && (!Form3->isHidden() || banMark->isVisible()))
            bench::fail(QStringLiteral("an action and its undo did not leave the windows as they were"));
    }

    for (const Action &action : actions) {
        std::printf("latency\t%s\t%.1f\t%.1f\t%zu\t%.2f", action.name, bench::median(action.samples) / 1000.0,
                    bench::percentile(action.samples, 0.99) / 1000.0, action.samples.size(),
                    double(action.paints) / double(action.samples.size()));
        if (action.cpu.size() == action.samples.size())
            std::printf("\t%.1f\t%.1f", bench::median(action.cpu) / 1000.0,
                        bench::percentile(action.cpu, 0.99) / 1000.0);
        else
            std::printf("\t-\t-");
        std::printf("\t%lld\t%lld\n", action.slow, action.preempted);
    }
    return 0;
}
