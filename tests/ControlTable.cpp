// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTable.h"

#include "LetterContacts.h"

#include "LayoutFonts.h"

#include <QtTest>
#include <QtWidgets>

#include <algorithm>

// Labels size themselves in the installed stand-in for "MS Sans Serif",
// whose metrics differ by up to a fifth: this much either way.
static int labelSizeTolerance(int stored)
{
    // The share is an integer division, so a stored width of 50 gives 3 + 10 = 13 and lets 37 to
    // 63 pass. Below 5 pixels the share is 0 and the fixed 3 is all that is left.
    return 3 + stored / 5;
}

namespace {

// A table file: one map from column name to field per line after the header.
QList<QHash<QString, QString>> readTable(const QString &fileName)
{
    // The tables are compiled into the test program as Qt resources, so the tests do not depend on
    // the working directory.
    QFile file(QStringLiteral(":/layout/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no layout table %s", qPrintable(fileName));
    // Blank lines are dropped here, so a line break at the end of the file makes no row. The line
    // numbers in the message below therefore count only the lines that hold something.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList header = lines.value(0).split(u'\t');
    QList<QHash<QString, QString>> rows;
    for (qsizetype line = 1; line < lines.size(); ++line) {
        // Unlike the split into lines, this one keeps empty parts: an empty cell, even the last
        // one, still counts as a field, and the row matches the header's length.
        const QStringList fields = lines[line].split(u'\t');
        if (fields.size() != header.size())
            qFatal("%s line %d: %d fields, the header names %d", qPrintable(fileName), int(line + 1),
                   int(fields.size()), int(header.size()));
        QHash<QString, QString> row;
        for (qsizetype column = 0; column < header.size(); ++column)
            row.insert(header[column], fields[column]);
        rows.append(row);
    }
    return rows;
}

// A column missing from the header reads as an empty string, which is no number either, so a
// misspelt column name ends the test program just as a bad value does.
int number(const QHash<QString, QString> &row, const char *column)
{
    bool ok = false;
    const int value = row.value(QLatin1String(column)).toInt(&ok);
    if (!ok)
        qFatal("not a number in column %s: \"%s\"", column, qPrintable(row.value(QLatin1String(column))));
    return value;
}

// Only the exact word "yes" counts. An empty cell, "Yes" or a column that does not exist all read
// as false, without a message.
bool yes(const QHash<QString, QString> &row, const char *column)
{
    return row.value(QLatin1String(column)) == QLatin1String("yes");
}

// The columns hold a position and a size, not two corners. For a control the position is relative
// to its parent; clientRect() adds up the parents.
QRect rect(const QHash<QString, QString> &row)
{
    return {number(row, "left"), number(row, "top"), number(row, "width"), number(row, "height")};
}

ControlTable readControlTable(const QString &instance)
{
    ControlTable table;
    for (const auto &row : readTable(instance + QStringLiteral(".tsv"))) {
        // An empty cell means that the control has no tab order. It becomes -1, the value
        // verifyControl() also uses for a widget without the TabOrder property.
        const QString tab = row.value(QStringLiteral("tab order"));
        // The fields are filled by position, so their order here has to follow ControlRow. A row
        // takes one line of the file, so a line break within a text is written there as the two
        // characters \n and turned back into a real one here.
        table.append({row.value(QStringLiteral("name")), row.value(QStringLiteral("class")),
                      row.value(QStringLiteral("parent")), rect(row),
                      row.value(QStringLiteral("text")).replace(QStringLiteral("\\n"), QStringLiteral("\n")),
                      number(row, "points"), yes(row, "bold"), yes(row, "visible at start"),
                      tab.isEmpty() ? -1 : number(row, "tab order")});
    }
    return table;
}

} // namespace

const QList<WindowRow> &windowTable()
{
    // The file is read at the first call and kept until the program ends, so references to its
    // rows, as windowRow() returns them, stay valid.
    static const QList<WindowRow> table = [] {
        QList<WindowRow> windows;
        for (const auto &row : readTable(QStringLiteral("windows.tsv")))
            windows.append(
                {row.value(QStringLiteral("instance")), row.value(QStringLiteral("class")),
                 row.value(QStringLiteral("caption")), rect(row),
                 row.value(QStringLiteral("label size error")).isEmpty() ? -1 : number(row, "label size error")});
        return windows;
    }();
    return table;
}

const WindowRow &windowRow(const QString &instance)
{
    for (const WindowRow &row : windowTable()) {
        if (row.instance == instance)
            return row;
    }
    qFatal("no window %s in windows.tsv", qPrintable(instance));
}

// For names that may or may not be windows: it answers false where windowRow() would end the
// program.
bool isWindowInstance(const QString &name)
{
    return std::any_of(windowTable().cbegin(), windowTable().cend(),
                       [&name](const WindowRow &row) { return row.instance == name; });
}

const ControlTable &controlTable(const QString &instance)
{
    // Each instance's file is parsed at the first request for it; later calls find the finished
    // table under the instance's name.
    static QHash<QString, ControlTable> tables;
    auto found = tables.find(instance);
    if (found == tables.end())
        found = tables.insert(instance, readControlTable(instance));
    return *found;
}

const ControlRow &controlRow(const QString &instance, const QString &name)
{
    for (const ControlRow &row : controlTable(instance)) {
        if (row.name == name)
            return row;
    }
    qFatal("no control %s in %s.tsv", qPrintable(name), qPrintable(instance));
}

// Walks up the parents until it reaches "client", adding each one's offset; the size stays the
// control's own. A control at (10, 20) in a panel at (100, 50) of the client area comes out at
// (110, 70). Each parent on the way needs its own row in the same table, or controlRow() ends the
// program.
QRect clientRect(const QString &instance, const QString &name)
{
    const ControlRow &row = controlRow(instance, name);
    if (row.parent == QLatin1String("client"))
        return row.geometry;
    return row.geometry.translated(clientRect(instance, row.parent).topLeft());
}

const QList<HandlerRow> &handlerTable()
{
    static const QList<HandlerRow> table = [] {
        QList<HandlerRow> handlers;
        for (const auto &row : readTable(QStringLiteral("handlers.tsv"))) {
            const QString action = row.value(QStringLiteral("action"));
            // In the last branch the comma operator calls qFatal(), which does not return. The
            // Show after it only gives the expression a type that fits the other branches.
            const auto kind = action == QLatin1String("show")   ? HandlerRow::Show
                              : action == QLatin1String("hide") ? HandlerRow::Hide
                              : action == QLatin1String("close")
                                  ? HandlerRow::Close
                                  : (qFatal("unknown action %s in handlers.tsv", qPrintable(action)), HandlerRow::Show);
            handlers.append({row.value(QStringLiteral("window")), row.value(QStringLiteral("control")), kind,
                             row.value(QStringLiteral("target"))});
        }
        return handlers;
    }();
    return table;
}

// Puts Qt's mnemonic sign before the first occurrence of the key, upper and lower case being
// distinct: "Anna" with the key n becomes "A&nna". The change is made to a copy, so the row keeps
// its plain text.
QString MenuRow::markedText() const
{
    QString marked = text;
    const qsizetype at = marked.indexOf(key);
    if (at < 0)
        qFatal("menus.tsv: the key %s of %s is not in its text", qPrintable(QString(key)), qPrintable(entry));
    return marked.insert(at, u'&');
}

const QList<MenuRow> &menuTable()
{
    static const QList<MenuRow> table = [] {
        QList<MenuRow> menus;
        for (const auto &row : readTable(QStringLiteral("menus.tsv"))) {
            const QString key = row.value(QStringLiteral("key"));
            // An entry without a key gets a null QChar. markedText() would not find that in the
            // text and would end the program, so it is only for rows that have a key.
            menus.append({row.value(QStringLiteral("window")), row.value(QStringLiteral("menu")),
                          row.value(QStringLiteral("entry")), row.value(QStringLiteral("text")),
                          key.isEmpty() ? QChar() : key.front()});
        }
        return menus;
    }();
    return table;
}

// The entries keep their order in the file. An unknown window or menu gives an empty list, not an
// error.
QList<MenuRow> menuEntries(const QString &window, const QString &menu)
{
    QList<MenuRow> entries;
    for (const MenuRow &row : menuTable()) {
        if (row.window == window && row.menu == menu)
            entries.append(row);
    }
    return entries;
}

// Belongs in a test's _data function. The column holds the index into the same table, which the
// test has to use to look its row up again; the control's name is only the tag shown in the
// results.
void addControlRows(const ControlTable &rows)
{
    QTest::addColumn<int>("row");
    for (qsizetype row = 0; row < rows.size(); ++row)
        QTest::newRow(qPrintable(rows[row].name)) << int(row);
}

QStringList controlNames(const ControlTable &rows)
{
    QStringList names;
    for (const ControlRow &row : rows)
        names.append(row.name);
    return names;
}

// Adds up how far the labels' sizes are from the stored ones. Measured 52x13 against stored 50x16
// gives +2 and -3 and adds 5, as the signs must not cancel out. With a maxOff of 2 the same label
// fails the test because of its height. After a failure the sum returned is incomplete, so it
// means something only if the test has not failed.
int labelSizeErrors(const QWidget *window, const ControlTable &rows, int maxOff)
{
    int total = 0;
    QSet<QString> counted;
    for (const ControlRow &row : rows) {
        if (row.kind != QLatin1String("QLabel"))
            continue;
        const auto *label = window->findChild<const QLabel *>(row.name);
        if (!label) {
            // qFail() records the failure but does not leave the function, hence the return after
            // it.
            QTest::qFail(qPrintable(row.name), __FILE__, __LINE__);
            return total;
        }
        const QSize measured = label->size();
        const QSize stored = row.geometry.size();
        const int dw = measured.width() - stored.width();
        const int dh = measured.height() - stored.height();
        // The same text in the same size and weight is off by the same amount wherever it stands,
        // so repeats would only weigh it more. They are left out of the sum but still logged and
        // held to maxOff.
        const QString key = QStringLiteral("%1/%2/%3").arg(row.text).arg(row.pointSize).arg(row.bold);
        const bool first = !counted.contains(key);
        counted.insert(key);
        if (first)
            total += qAbs(dw) + qAbs(dh);
        qInfo("%-14s %-28s %2d pt%s  measured %3dx%-2d stored %3dx%-2d  error %+d %+d%s", qPrintable(row.name),
              qPrintable(QLatin1Char('"') + row.text + QLatin1Char('"')), row.pointSize, row.bold ? " bold" : "     ",
              measured.width(), measured.height(), stored.width(), stored.height(), dw, dh,
              first ? "" : " (same text counted once)");
        if (qAbs(dw) > maxOff || qAbs(dh) > maxOff) {
            QTest::qFail(qPrintable(QStringLiteral("%1 is more than %2 px off").arg(row.name).arg(maxOff)), __FILE__,
                         __LINE__);
            return total;
        }
    }
    qInfo("total |width error| + |height error|: %d px", total);
    return total;
}

// The QtTest macros return from the function they stand in. A mismatch here skips the rest of the
// label's checks, while verifyControl() carries on with its own.
static void verifyLabel(const QLabel *label, const ControlRow &row)
{
    const QString &text = row.text;
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), row.geometry.topLeft());
    // A label takes the size its text needs, so this must match exactly, while the stored size is
    // compared only within the tolerance.
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY2(qAbs(label->width() - row.geometry.width()) <= labelSizeTolerance(row.geometry.width()),
             qPrintable(QStringLiteral("width %1, stored %2").arg(label->width()).arg(row.geometry.width())));
    QVERIFY2(qAbs(label->height() - row.geometry.height()) <= labelSizeTolerance(row.geometry.height()),
             qPrintable(QStringLiteral("height %1, stored %2").arg(label->height()).arg(row.geometry.height())));
    const QFontMetrics metrics(label->font());
    QVERIFY(label->width() >= metrics.horizontalAdvance(text)); // never cuts its text off
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(!label->wordWrap());
    QVERIFY(!label->autoFillBackground());
    // Drawn as plain text, so runs of spaces stay as they are.
    QVERIFY(label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()));
}

// Compares one control of a built window with its table row. The search goes through all levels
// below the window, so a control's name has to be unique there; the parent is checked separately.
void verifyControl(const QWidget *window, const ControlRow &row)
{
    const auto *widget = window->findChild<QWidget *>(row.name);
    QVERIFY2(widget, qPrintable(row.name));
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), row.kind);
    QCOMPARE(widget->parentWidget()->objectName(), row.parent);
    // isVisibleTo() asks whether the control would show if the window did, so the window itself
    // may still be hidden.
    QCOMPARE(widget->isVisibleTo(window), row.visible);
    QVERIFY(widget->isEnabled());

    const auto *label = qobject_cast<const QLabel *>(widget);
    // The cast also accepts classes derived from QLabel. Those have another class name in the
    // table and must match their stored geometry exactly, like the other controls.
    if (label && row.kind == QLatin1String("QLabel"))
        verifyLabel(label, row);
    else
        QCOMPARE(widget->geometry(), row.geometry);

    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        QCOMPARE(button->text(), row.text);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        // An & in the text would give the button a mnemonic, which appears here as a shortcut.
        QVERIFY(button->shortcut().isEmpty());
        // Its whole text fits inside the button, in the font the game ships with.
        QStyleOptionButton option;
        // initFrom() takes over the widget's rectangle, state and font but not its text. The style
        // then tells how much of the button its frame and margins leave for the text.
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(textWidth <= contents.width(),
                 qPrintable(QStringLiteral("text %1 px wide, room for %2 px").arg(textWidth).arg(contents.width())));
    }
    // Labels and memos are QFrames too, so the class name has to keep them out of the panel
    // checks.
    if (const auto *panel = qobject_cast<const QFrame *>(widget); panel && row.kind == QLatin1String("QFrame")) {
        QCOMPARE(panel->frameShape(), QFrame::Panel);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
        QCOMPARE(panel->lineWidth(), 1);
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    }

    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        QCOMPARE(edit->text(), row.text);
    // toPlainText() separates lines with \n, which is what readControlTable() put into the row's
    // text.
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        QCOMPARE(memo->toPlainText(), row.text);

    // "MS Sans Serif" in the stored size, as the program shows it.
    const QFont font = widget->font();
    QCOMPARE(font, layoutFont(row.pointSize, row.bold));
    QVERIFY(!font.italic());
    // A label's or button's letters are all there, stand apart in it and
    // its spaces read as spaces ("Imię", never "mię"; "Zarn" never "Zam";
    // "2 GB RAM" never "2GB RAM").
    if (label || qobject_cast<const QPushButton *>(widget)) {
        // A text of several lines is examined line by line, as a line break is not a letter to be
        // drawn.
        for (const QString &line : row.text.split(u'\n')) {
            const QStringList faults = readingFaults(font, line);
            QVERIFY2(faults.isEmpty(), qPrintable(line + QStringLiteral(": ") + faults.join(QStringLiteral(", "))));
        }
    }

    // The property is looked up by name at run time. A widget without it passes only if the
    // table's cell is empty, and one with it only if the numbers agree.
    const QVariant order = widget->property("TabOrder");
    QCOMPARE(order.isValid() ? order.toInt() : -1, row.tabOrder);
}
