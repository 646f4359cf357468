// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QString>
#include <QStringList>

#include <vector>

class QPushButton;
class QWidget;

// What the in-process benchmarks share: one player action with its
// repaint, timed, and the figures they print.
namespace bench {

// Clicks a button with the mouse, then lets the event loop handle what the
// click posted (the repaint among it). Returns the nanoseconds it took.
qint64 timedClick(QPushButton *button);

// Handles everything pending, repaints included.
void settle();

// A button of a window, by object name; ends the program with a message
// when the window has no such button (a layout that changed under us).
QPushButton *button(QWidget *window, const char *name);

double median(std::vector<qint64> samples);
double percentile(std::vector<qint64> samples, double fraction);
double mean(const std::vector<qint64> &samples, std::size_t from, std::size_t to);

// The program's own command line (the application object passes the
// toolkit none of it, so QCoreApplication::arguments() holds the name alone).
QStringList commandLine(int argc, char **argv);

// "--name 1,2,3" among the arguments, or the fallback.
std::vector<long long> sizesArgument(const QStringList &arguments, const QString &name,
                                     std::vector<long long> fallback);

// Logs in as Riru and opens the LAN window with "OK"; ends the program when
// either step does not happen.
void openLanWindow();

// Stops the program with a message (a benchmark that cannot measure what it
// says it measures must not print a figure).
[[noreturn]] void fail(const QString &message);

} // namespace bench
