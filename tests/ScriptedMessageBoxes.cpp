// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScriptedMessageBoxes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QTest>

// Records each message box and, when a script is set, opens the box and lets the script act on it
// before returning. The rectangles are measured only in that case, once the box is on screen and
// laid out. The record is stored before the script runs, so the script can already read it as the
// last entry of shown. verifyStandardBoxPlacement later judges such a record without needing the
// box.
void ScriptedMessageBoxes::exec(QMessageBox &box)
{
    Record record;
    record.caption = box.windowTitle();
    record.text = box.text();
    record.icon = box.icon();
    for (QAbstractButton *button : box.buttons())
        record.buttons.append(button->text());
    record.modal = box.windowModality() == Qt::ApplicationModal;
    if (!script) {
        shown.push_back(record);
        return;
    }
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        qWarning("message box was not exposed");
    record.frame = box.frameGeometry();
    record.workArea = box.screen()->availableGeometry();
    // Qt gives the text label this object name. If it is not found, textRect stays invalid and the
    // placement check fails.
    if (const auto *label = box.findChild<const QLabel *>(QStringLiteral("qt_msgbox_label")))
        record.textRect = QRect(label->mapTo(&box, QPoint(0, 0)), label->size());
    if (const QAbstractButton *ok = box.button(QMessageBox::Ok))
        record.okRect = QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size());
    shown.push_back(record);
    script(box);
    if (box.isVisible())
        box.close();
}

void verifyStandardBoxPlacement(const ScriptedMessageBoxes::Record &record)
{
    QVERIFY2(record.frame.isValid(), "the box was not shown");
    const QPoint offset = record.frame.center() - record.workArea.center();
    // One pixel is allowed because QRect::center() rounds to whole pixels.
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("frame centre %1,%2 off the work area's").arg(offset.x()).arg(offset.y())));
    QVERIFY(record.okRect.isValid() && record.textRect.isValid());
    const int boxCentre = record.frame.width() / 2; // no frame where the tests run offscreen
    const int okCentre = record.okRect.x() + record.okRect.width() / 2;
    // (The box's layout keeps a slightly wider margin on the right.)
    QVERIFY2(qAbs(okCentre - boxCentre) <= 2,
             qPrintable(QStringLiteral("\"OK\" centred at x %1, the box at %2").arg(okCentre).arg(boxCentre)));
    // QRect::bottom() is the last row inside the text, so "OK" may start on the very next row.
    QVERIFY(record.okRect.top() > record.textRect.bottom());
}
