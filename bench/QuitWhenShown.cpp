// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuitWhenShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

QuitWhenShown::QuitWhenShown(QCoreApplication &application)
    : m_application(application)
{
    // A timer object with interval 0 fires when the loop has nothing else to
    // do (unlike a queued call, which would run before pending paints).
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, [] { QCoreApplication::exit(0); });
    m_application.installEventFilter(this);
}

bool QuitWhenShown::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose) {
        const auto *window = qobject_cast<QWindow *>(watched);
        if (window && window->isExposed()) {
            m_application.removeEventFilter(this);
            m_idle.start();
        }
    }
    return false;
}
