// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Scaling: the cost of one player action must not grow with the session.
//   logins   N successful logins in one run (each adds a console line
//            while it fits; the console is never emptied, as in the game,
//            and once full the logins add nothing to it); the cost per
//            login over the last tenth of the first N
//   typing   a text of S characters (up to the field's limit) typed into
//            the login field as one key event, then "Zaloguj"; the cost per
//            character
//   keys     one typed character when the field already holds L
//            characters (informational: the edit box lays its whole line out
//            again on every key)
//   lan      random clicks on the LAN window's ten buttons; the cost per
//            click over the last tenth of the first N
// Each line "scaling<TAB>section<TAB>N<TAB>microseconds per action" is read
// by bench/run. Options: --logins N,N.. --typing S,S.. --keys L,L..
// --lan N,N.. (sizes), --seed N.

#include "BenchSupport.h"
#include "ConsoleMemo.h"
#include "GameFixture.h"
#include "TApplication.h"
#include "TLabeledEdit.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QtTest>
#include <QtWidgets>

#include <cstdio>
#include <random>

namespace {

void print(const char *section, long long n, double microseconds)
{
    std::printf("scaling\t%s\t%lld\t%.3f\n", section, n, microseconds);
    std::fflush(stdout);
}

// Per-action cost at each checkpoint N: the mean over actions (0.9 N, N].
void printCheckpoints(const char *section, const std::vector<qint64> &samples, const std::vector<long long> &sizes)
{
    for (long long n : sizes) {
        const auto to = std::size_t(n);
        const auto from = std::size_t(n - std::max(1LL, n / 10));
        print(section, n, bench::mean(samples, from, to) / 1000.0);
    }
}

QLineEdit *loginField()
{
    auto *field = Zarn->findChild<QLineEdit *>(QStringLiteral("LabeledEdit1"));
    if (!field)
        bench::fail(QStringLiteral("the login window has no LabeledEdit1"));
    return field;
}

QPlainTextEdit *consoleMemo()
{
    auto *memo = Zarn->findChild<QPlainTextEdit *>(QStringLiteral("Logowanie"));
    if (!memo)
        bench::fail(QStringLiteral("the login window has no Logowanie"));
    return memo;
}

void logins(const std::vector<long long> &sizes)
{
    GameFixture game;
    loginField()->setText(QStringLiteral("Riru"));
    QPushButton *login = bench::button(Zarn, "Button1");
    auto *memo = static_cast<ConsoleMemo *>(consoleMemo());
    const auto total = std::size_t(sizes.back());
    std::vector<qint64> samples;
    samples.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        const int blocksBefore = memo->document()->blockCount();
        const qsizetype roomBefore = ConsoleMemo::TextLimit - memo->length();
        samples.push_back(bench::timedClick(login));
        // A login adds its line while the console has room for more than
        // a console line, as much of it as fits after that, and then
        // nothing.
        const int added = memo->document()->blockCount() - blocksBefore;
        constexpr qsizetype line = 256; // more than a console line
        if ((roomBefore > line && added != 1) || added > 1 || memo->length() > ConsoleMemo::TextLimit)
            bench::fail(QStringLiteral("login %1 added %2 console lines with room for %3 characters")
                            .arg(i)
                            .arg(added)
                            .arg(roomBefore));
    }
    printCheckpoints("logins", samples, sizes);
}

QString randomText(qsizetype length, std::mt19937 &random)
{
    std::uniform_int_distribution<int> letter(0, 25);
    QString text(length, Qt::Uninitialized);
    for (QChar &c : text)
        c = QChar(u'a' + letter(random));
    return text;
}

void typeAsOneKey(QLineEdit *field, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

void typing(const std::vector<long long> &sizes, std::mt19937 &random)
{
    for (long long size : sizes) {
        GameFixture game;
        QLineEdit *field = loginField();
        QPushButton *login = bench::button(Zarn, "Button1");
        field->setFocus(Qt::MouseFocusReason);
        bench::settle();
        const QString text = randomText(size, random);
        QElapsedTimer timer;
        timer.start();
        typeAsOneKey(field, text);
        bench::settle();
        QTest::mouseClick(login, Qt::LeftButton);
        bench::settle();
        const qint64 elapsed = timer.nsecsElapsed();
        if (field->text() != text)
            bench::fail(QStringLiteral("the login field did not take all %1 characters").arg(size));
        print("typing", size, double(elapsed) / 1000.0 / double(size));
    }
}

void keys(const std::vector<long long> &sizes, std::mt19937 &random)
{
    constexpr int Keys = 10;
    for (long long size : sizes) {
        GameFixture game;
        QLineEdit *field = loginField();
        field->setText(randomText(size, random));
        field->setFocus(Qt::MouseFocusReason);
        field->end(false);
        bench::settle();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Keys; ++i) {
            QTest::keyClick(field, Qt::Key_X);
            bench::settle();
        }
        const qint64 elapsed = timer.nsecsElapsed();
        if (field->text().size() != size + Keys)
            bench::fail(QStringLiteral("the login field did not take the typed keys"));
        print("keys", size, double(elapsed) / 1000.0 / Keys);
    }
}

void lanClicks(const std::vector<long long> &sizes, std::mt19937 &random)
{
    GameFixture game;
    bench::openLanWindow();

    std::vector<QPushButton *> buttons;
    for (const char *name :
         {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8", "Button9", "Zbanuj"})
        buttons.push_back(bench::button(Form2, name));
    std::uniform_int_distribution<std::size_t> pick(0, buttons.size() - 1);

    const auto total = std::size_t(sizes.back());
    std::vector<qint64> samples;
    samples.reserve(total);
    for (std::size_t i = 0; i < total; ++i)
        samples.push_back(bench::timedClick(buttons[pick(random)]));
    printCheckpoints("lan", samples, sizes);
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const QStringList arguments = bench::commandLine(argc, argv);
    const auto loginSizes = bench::sizesArgument(arguments, QStringLiteral("--logins"), {1000, 10000, 100000});
    const auto typingSizes =
        bench::sizesArgument(arguments, QStringLiteral("--typing"),
                             {TLabeledEdit::TextLimit / 16, TLabeledEdit::TextLimit / 4, TLabeledEdit::TextLimit});
    const auto keySizes =
        bench::sizesArgument(arguments, QStringLiteral("--keys"), {100, 1000, TLabeledEdit::TextLimit - 10});
    const auto lanSizes = bench::sizesArgument(arguments, QStringLiteral("--lan"), {1000, 10000, 100000});
    const auto seed = bench::sizesArgument(arguments, QStringLiteral("--seed"), {20240607}).front();
    std::mt19937 generator{std::uint32_t(seed)};

    logins(loginSizes);
    typing(typingSizes, generator);
    keys(keySizes, generator);
    lanClicks(lanSizes, generator);
    return 0;
}
