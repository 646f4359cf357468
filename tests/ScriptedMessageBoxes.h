// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "MessageBoxes.h"

#include <QMessageBox>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

// Message boxes for tests: each box is recorded; with a script set, the box
// is shown for real (modal) and the script runs while it is open, then the
// box is closed if the script left it open. Without a script the box is
// recorded and answered at once. Nothing waits on a timer.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    struct Record {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        bool modal = false;
        // Where it was, once shown (with a script): its outer frame, its
        // screen's work area, and in its own coordinates the text and "OK".
        QRect frame;
        QRect workArea;
        QRect textRect;
        QRect okRect;
    };

    void exec(QMessageBox &box) override;

    std::function<void(QMessageBox &)> script;
    std::vector<Record> shown;
};

// Checks a shown box's placement: its frame at the centre of its screen's
// work area, and "OK" centred below the text. Reports through QTest.
void verifyStandardBoxPlacement(const ScriptedMessageBoxes::Record &record);
