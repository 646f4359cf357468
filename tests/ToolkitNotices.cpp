// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolkitNotices.h"

#include <QtTest>

namespace {

QtMessageHandler testLibHandler = nullptr;

bool knownNotice(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg && (message.startsWith(QLatin1String("This plugin does not support")) ||
                                    message.contains(QLatin1String("OpenType support missing")));
}

void dropKnownNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (knownNotice(type, message))
        return;
    if (testLibHandler)
        testLibHandler(type, context, message);
}

} // namespace

void failOnUnexpectedWarnings()
{
    // Installed once, in front of the handler QTest installs for its run.
    static const bool installed = [] {
        testLibHandler = qInstallMessageHandler(dropKnownNotices);
        return true;
    }();
    Q_UNUSED(installed);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}
