// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Latency of single player actions on the LAN window and a computer card:
// one click handler plus the repaint it causes, as the median and the 99th
// percentile over many clicks. Each line
// "latency<TAB>action<TAB>median us<TAB>p99 us<TAB>samples<TAB>paints per action"
// is read by bench/run. Options: --samples N.

#include "BenchSupport.h"
#include "GameFixture.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QtTest>
#include <QtWidgets>

#include <cstdio>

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
    const char *name;
    QPushButton *button;
    QPushButton *undo; // clicked untimed after the action, or null
    std::vector<qint64> samples;
    long long paints = 0;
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
        {"ban", bench::button(Form2, "Zbanuj"), bench::button(Form2, "Button7"), {}, 0},
        {"remove", bench::button(Form2, "Button3"), bench::button(Form2, "Button5"), {}, 0},
        {"show card", bench::button(Form2, "Button2"), nullptr, {}, 0},
        {"close card", bench::button(Form3, "Button1"), nullptr, {}, 0},
    };

    const QWidget *banMark = Form2->findChild<QWidget *>(QStringLiteral("Label7"));
    if (!banMark)
        bench::fail(QStringLiteral("the LAN window has no Label7"));

    PaintCounter paints;
    for (std::size_t round = 0; round < WarmUp + samples; ++round) {
        for (Action &action : actions) {
            paints.take();
            const qint64 elapsed = bench::timedClick(action.button);
            const long long painted = paints.take();
            if (round >= WarmUp) {
                action.samples.push_back(elapsed);
                action.paints += painted;
            }
            if (action.undo)
                bench::timedClick(action.undo);
        }
        if (round == 0 && (!Form3->isHidden() || banMark->isVisible()))
            bench::fail(QStringLiteral("an action and its undo did not leave the windows as they were"));
    }

    for (const Action &action : actions) {
        std::printf("latency\t%s\t%.1f\t%.1f\t%zu\t%.2f\n", action.name, bench::median(action.samples) / 1000.0,
                    bench::percentile(action.samples, 0.99) / 1000.0, action.samples.size(),
                    double(action.paints) / double(action.samples.size()));
    }
    return 0;
}
