// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScriptedMessageBoxes.h"

#include <QAbstractButton>
#include <QTest>

void ScriptedMessageBoxes::exec(QMessageBox &box)
{
    Record record;
    record.caption = box.windowTitle();
    record.text = box.text();
    record.icon = box.icon();
    for (QAbstractButton *button : box.buttons())
        record.buttons.append(button->text());
    record.modal = box.windowModality() == Qt::ApplicationModal;
    shown.push_back(record);

    if (!script)
        return;
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        qWarning("message box was not exposed");
    script(box);
    if (box.isVisible())
        box.close();
}
