// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QObject>
#include <QTimer>

class QCoreApplication;

// Ends the event loop once the first window of the program has been exposed
// and the loop has gone idle: on the first expose a zero timer is started,
// and it fires after the expose (and the paint it brings) has been handled.
// The start-up benchmark's baseline and probe both stop this way, so the
// two runs end at the same point.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(QCoreApplication &application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoreApplication &m_application;
    QTimer m_idle;
};
