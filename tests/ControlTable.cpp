// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTable.h"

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

    const QFont font = widget->font();
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pointSize(), row.pointSize);
    QCOMPARE(font.bold(), row.bold);
    QVERIFY(!font.italic());

    const QVariant order = widget->property("TabOrder");
    QCOMPARE(order.isValid() ? order.toInt() : -1, row.tabOrder);
}
