// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MenuAccessKeys.h"

#include <QtTest>
#include <QtWidgets>

// The automatic access keys of menu entries.
class TestMenuAccessKeys : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void appliedToEachMenuOnItsOwn();
};

// Qt Test pairs this with rule() by the _data suffix and runs rule() once for each row added here.
void TestMenuAccessKeys::rule_data()
{
    // Column names and types must match the QFETCH calls in rule(), or the fetch fails at run
    // time.
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("keyed");
    QTest::newRow("LAN window menu bar") << QStringList{"Gra", "Informacje"} << QStringList{"&Gra", "&Informacje"};
    QTest::newRow("one entry") << QStringList{"O Zarn"} << QStringList{"&O Zarn"};
    // "Gra" takes G, "Gracz" moves on to r, and "Grafika" finds both taken and ends at a.
    QTest::newRow("first letter taken, next one free")
        << QStringList{"Gra", "Gracz", "Grafika"} << QStringList{"&Gra", "G&racz", "Gr&afika"};
    QTest::newRow("taken regardless of case") << QStringList{"abc", "ABD"} << QStringList{"&abc", "A&BD"};
    QTest::newRow("spaces and punctuation are passed over")
        << QStringList{"-- Kino --", "... x"} << QStringList{"-- &Kino --", "... &x"};
    QTest::newRow("digits count") << QStringList{"1 gracz", "2 graczy"} << QStringList{"&1 gracz", "&2 graczy"};
    QTest::newRow("Polish letters are passed over") << QStringList{"Łódź", "Ósemka"} << QStringList{"Łó&dź", "Ó&semka"};
    // The third caption finds both a and b taken, so it comes back without a mark.
    QTest::newRow("no character left") << QStringList{"ab", "ba", "ab"} << QStringList{"&ab", "&ba", "ab"};
    QTest::newRow("empty caption") << QStringList{"", "Gra"} << QStringList{"", "&Gra"};
    // The later entry's own mark reserves g before unmarked captions are served, so "Gra" falls
    // back to r.
    QTest::newRow("kept mark is taken first") << QStringList{"Gra", "Nowa &gra"} << QStringList{"G&ra", "Nowa &gra"};
    // A doubled ampersand shows as one character. The new mark goes after the pair, before D,
    // which makes three in a row and leaves r for "Drukuj".
    QTest::newRow("literal ampersand is no mark")
        << QStringList{"&&Dane", "Drukuj"} << QStringList{"&&&Dane", "D&rukuj"};
    // With no character after it, the last ampersand marks nothing, so Z still gets a key.
    QTest::newRow("ampersand at the end") << QStringList{"Zapisz&"} << QStringList{"&Zapisz&"};
    QTest::newRow("no entries") << QStringList{} << QStringList{};
}

void TestMenuAccessKeys::rule()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, keyed);
    QCOMPARE(withAccessKeys(captions), keyed);
}

void TestMenuAccessKeys::appliedToEachMenuOnItsOwn()
{
    QMenuBar bar;
    QMenu *game = bar.addMenu(QStringLiteral("Gra"));
    // Expected to get G although the bar's "Gra" has it too, as the bar and the menu are separate
    // scopes.
    game->addAction(QStringLiteral("Gracz"));
    game->addSeparator();
    game->addAction(QStringLiteral("Wyjscie"));
    QMenu *more = game->addMenu(QStringLiteral("Więcej"));
    more->addAction(QStringLiteral("Wyjscie"));
    // Shares G with "Gra" on the same bar, which forces the mark onto r.
    QMenu *help = bar.addMenu(QStringLiteral("Gry"));

    // One call on the bar must also reach the menus and the nested submenu.
    assignAccessKeys(&bar);
    QCOMPARE(game->title(), QStringLiteral("&Gra"));
    QCOMPARE(help->title(), QStringLiteral("G&ry"));
    QStringList entries;
    for (QAction *action : game->actions())
        entries.append(action->text());
    // Separators get nothing; the submenu's entry is keyed within "Gra".
    QCOMPARE(entries, (QStringList{"&Gracz", "", "&Wyjscie", "W&ięcej"}));
    // Each menu on its own: W is free again in the submenu.
    QCOMPARE(more->actions().first()->text(), QStringLiteral("&Wyjscie"));
    // Applying the rule again changes nothing.
    assignAccessKeys(&bar);
    // The marks from the first pass must be kept, neither doubled nor moved.
    QCOMPARE(game->title(), QStringLiteral("&Gra"));
    QCOMPARE(more->actions().first()->text(), QStringLiteral("&Wyjscie"));
}

QTEST_MAIN(TestMenuAccessKeys)
#include "tst_menuaccesskeys.moc"
