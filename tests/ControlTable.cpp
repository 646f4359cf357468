// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTable.h"

#include "LayoutFonts.h"

#include <QtTest>
#include <QtWidgets>

// Labels size themselves in the installed stand-in for "MS Sans Serif",
// whose metrics differ by up to a fifth: this much either way.
static int labelSizeTolerance(int stored)
{
    return 3 + stored / 5;
}

void addControlRows(const ControlRow *rows, std::size_t count)
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < count; ++row)
        QTest::newRow(rows[row].name) << int(row);
}

QStringList controlNames(const ControlRow *rows, std::size_t count)
{
    QStringList names;
    for (std::size_t row = 0; row < count; ++row)
        names.append(QLatin1String(rows[row].name));
    return names;
}

int labelSizeErrors(const QWidget *window, const ControlRow *rows, std::size_t count, int maxOff)
{
    int total = 0;
    QSet<QString> counted;
    for (std::size_t i = 0; i < count; ++i) {
        const ControlRow &row = rows[i];
        if (qstrcmp(row.kind, "QLabel") != 0)
            continue;
        const auto *label = window->findChild<const QLabel *>(QLatin1String(row.name));
        if (!label) {
            QTest::qFail(row.name, __FILE__, __LINE__);
            return total;
        }
        const QSize measured = label->size();
        const QSize stored = row.geometry.size();
        const int dw = measured.width() - stored.width();
        const int dh = measured.height() - stored.height();
        const QString key =
            QStringLiteral("%1/%2/%3").arg(QString::fromUtf8(row.text)).arg(row.pointSize).arg(row.bold);
        const bool first = !counted.contains(key);
        counted.insert(key);
        if (first)
            total += qAbs(dw) + qAbs(dh);
        qInfo("%-14s %-28s %2d pt%s  measured %3dx%-2d stored %3dx%-2d  error %+d %+d%s", row.name,
              qPrintable(QLatin1Char('"') + QString::fromUtf8(row.text) + QLatin1Char('"')), row.pointSize,
              row.bold ? " bold" : "     ", measured.width(), measured.height(), stored.width(), stored.height(), dw,
              dh, first ? "" : " (same text counted once)");
        if (qAbs(dw) > maxOff || qAbs(dh) > maxOff) {
            QTest::qFail(
                qPrintable(QStringLiteral("%1 is more than %2 px off").arg(QLatin1String(row.name)).arg(maxOff)),
                __FILE__, __LINE__);
            return total;
        }
    }
    qInfo("total |width error| + |height error|: %d px", total);
    return total;
}

static void verifyLabel(const QLabel *label, const ControlRow &row)
{
    const QString text = QString::fromUtf8(row.text);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), row.geometry.topLeft());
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

void verifyControl(const QWidget *window, const ControlRow &row)
{
    const auto *widget = window->findChild<QWidget *>(QLatin1String(row.name));
    QVERIFY2(widget, row.name);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), QString::fromLatin1(row.kind));
    QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(row.parent));
    QCOMPARE(widget->isVisibleTo(window), row.visible);
    QVERIFY(widget->isEnabled());

    const auto *label = qobject_cast<const QLabel *>(widget);
    if (label && qstrcmp(row.kind, "QLabel") == 0)
        verifyLabel(label, row);
    else
        QCOMPARE(widget->geometry(), row.geometry);

    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        QCOMPARE(button->text(), QString::fromUtf8(row.text));
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        QVERIFY(button->shortcut().isEmpty());
        // Its whole text fits inside the button, in the font the game ships with.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(textWidth <= contents.width(),
                 qPrintable(QStringLiteral("text %1 px wide, room for %2 px").arg(textWidth).arg(contents.width())));
    }
    if (const auto *panel = qobject_cast<const QFrame *>(widget); panel && qstrcmp(row.kind, "QFrame") == 0) {
        QCOMPARE(panel->frameShape(), QFrame::Panel);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
        QCOMPARE(panel->lineWidth(), 1);
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    }

    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        QCOMPARE(edit->text(), QString::fromUtf8(row.text));
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        QCOMPARE(memo->toPlainText(), QString::fromUtf8(row.text));

    // "MS Sans Serif" in the stored size, as the program shows it.
    const QFont font = widget->font();
    QCOMPARE(font, layoutFont(row.pointSize, row.bold));
    QVERIFY(!font.italic());

    const QVariant order = widget->property("TabOrder");
    QCOMPARE(order.isValid() ? order.toInt() : -1, row.tabOrder);
}
