// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MenuAccessKeys.h"

#include <QtWidgets>

#include <optional>

namespace {

// Puts '&' marks into menu captions so that entries get access keys. assignAccessKeysTo() gathers
// one menu's captions, has withAccessKeys() work out the marked ones, writes them back and goes
// down into submenus. Only ASCII digits and letters are given out, so "Łap" gets 'a'; keys are
// compared in upper case through keyOf(), which makes 'g' and 'G' the same key.
bool canBeAccessKey(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QChar keyOf(QChar c)
{
    return c.toUpper();
}

// The key a caption marks itself ("&G" in "&Gra"), if any.
std::optional<QChar> markedKey(const QString &caption)
{
    // Stops one short of the end: a lone '&' in last place marks nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i; // a literal ampersand
            continue;
        }
        return keyOf(caption[i + 1]);
    }
    return std::nullopt;
}

// Position of the first character that can still be the key, or -1.
qsizetype firstFreeKey(const QString &caption, const QSet<QChar> &taken)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            ++i; // "&&" stands for one ampersand
            continue;
        }
        if (canBeAccessKey(caption[i]) && !taken.contains(keyOf(caption[i])))
            return i;
    }
    return -1;
}

void assignAccessKeysTo(QWidget *menu)
{
    QList<QAction *> entries;
    QStringList captions;
    for (QAction *action : menu->actions()) {
        // Separators stay out of both lists, so that one index means the same entry in entries,
        // captions and keyed.
        if (action->isSeparator())
            continue;
        entries.append(action);
        captions.append(action->text());
    }
    const QStringList keyed = withAccessKeys(captions);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i]->text() != keyed[i])
            entries[i]->setText(keyed[i]);
        if (QMenu *submenu = entries[i]->menu())
            assignAccessKeysTo(submenu);
    }
}

} // namespace

QStringList withAccessKeys(const QStringList &captions)
{
    QSet<QChar> taken;
    // Marks are gathered before any key is given out, so that a later entry's own mark is
    // respected: "Gra" followed by "&Gracz" becomes "G&ra".
    for (const QString &caption : captions) {
        if (const std::optional<QChar> key = markedKey(caption))
            taken.insert(*key);
    }

    QStringList result;
    result.reserve(captions.size());
    for (const QString &caption : captions) {
        // Two entries that mark the same key both keep it.
        if (markedKey(caption)) {
            result.append(caption);
            continue;
        }
        const qsizetype at = firstFreeKey(caption, taken);
        if (at < 0) {
            result.append(caption);
            continue;
        }
        taken.insert(keyOf(caption[at]));
        QString keyed = caption;
        keyed.insert(at, u'&');
        result.append(keyed);
    }
    return result;
}

void assignAccessKeys(QMenuBar *bar)
{
    assignAccessKeysTo(bar);
}
