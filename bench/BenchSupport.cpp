// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSupport.h"

#include "GameFixture.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QtTest>
#include <QtWidgets>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

// Sends what is already posted, then lets processEvents deliver the rest, and returns without
// waiting for new events.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

qint64 timedClick(QPushButton *button)
{
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    return timer.nsecsElapsed();
}

QPushButton *button(QWidget *window, const char *name)
{
    auto *found = window->findChild<QPushButton *>(QLatin1String(name));
    // fail does not return, so callers can use the result without a null check.
    if (!found)
        fail(QStringLiteral("%1 has no button %2").arg(window->objectName(), QLatin1String(name)));
    return found;
}

// With an even count this is the lower middle sample, not an average: of four, the second
// smallest.
double median(std::vector<qint64> samples)
{
    return percentile(std::move(samples), 0.5);
}

// Sorts its own copy, so the caller's samples keep the run order that mean's index ranges rely on.
double percentile(std::vector<qint64> samples, double fraction)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank.
    auto rank = std::size_t(std::ceil(fraction * double(samples.size())));
    // Five samples at 0.5 give rank 3, index 2; a fraction of 0 gives rank 0, which the clamp
    // lifts to 1 so that rank - 1 cannot wrap.
    rank = std::clamp<std::size_t>(rank, 1, samples.size());
    return double(samples[rank - 1]);
}

// Averages the half-open range [from, to) in run order; to must not exceed samples.size().
double mean(const std::vector<qint64> &samples, std::size_t from, std::size_t to)
{
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(samples[i]);
    return sum / double(to - from);
}

QStringList commandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::vector<long long> sizesArgument(const QStringList &arguments, const QString &name, std::vector<long long> fallback)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return fallback;
    if (at + 1 >= arguments.size())
        fail(name + QStringLiteral(" needs a comma-separated list of sizes"));
    std::vector<long long> sizes;
    // Empty parts are dropped: "1,,2" gives two sizes, while "," gives none and fails below.
    for (const QString &part : arguments.at(at + 1).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long long value = part.toLongLong(&ok);
        if (!ok || value <= 0)
            fail(QStringLiteral("%1: \"%2\" is not a positive size").arg(name, part));
        sizes.push_back(value);
    }
    if (sizes.empty())
        fail(name + QStringLiteral(" needs at least one size"));
    // Callers take back() as the largest size; a fallback is returned in the order given.
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

void fail(const QString &message)
{
    std::fprintf(stderr, "error: %s\n", qPrintable(message));
    std::fflush(stdout);
    // Locals of the calling functions are not destroyed on this way out.
    std::exit(1);
}

// Callers construct a GameFixture first; a visible OK is taken as the sign that the login
// succeeded.
void openLanWindow()
{
    GameFixture::logIn(QStringLiteral("Riru"));
    QPushButton *ok = button(Zarn, "OK");
    if (!ok->isVisible())
        fail(QStringLiteral("logging in as Riru did not show OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    if (!QTest::qWaitForWindowExposed(Form2))
        fail(QStringLiteral("OK did not show the LAN window"));
}

} // namespace bench
