// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolkitMessages.h"

#include "StandardError.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

QtMessageHandler qtOutput = nullptr; // Qt's own output, as it was before

bool developerAsked()
{
    static const bool asked = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
    return asked;
}

// Qt's line when its X connection breaks: from its event loop, or from the
// handler it gives libX11 for a broken connection, which then prints its
// own "XIO: fatal IO error" and ends the program. Either way the program
// ends with exit code 1.
bool isBrokenX11Connection(const QString &text)
{
    return text.startsWith(QLatin1String("The X11 connection broke"));
}

// Says so once, in Polish, and ends the program as Qt would (exit, so that
// the exit code a refusal box keeps is still its own), before libX11 adds
// its line. Another thread that finds the connection broken meanwhile
// waits for the end.
[[noreturn]] void endForBrokenConnection()
{
    static std::atomic<bool> ending{false};
    if (ending.exchange(true)) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
    printErrorLine(QStringLiteral("Zarn: gra została przerwana: zerwane zostało połączenie z ekranem \u201E%1\u201D "
                                  "(serwer X zakończył pracę lub zamknął połączenie).")
                       .arg(qEnvironmentVariable("DISPLAY")));
    std::fflush(nullptr);
    std::exit(1);
}

} // namespace

namespace ToolkitMessages {

void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (isBrokenX11Connection(text)) {
        if (developerAsked() && qtOutput)
            qtOutput(type, context, text);
        endForBrokenConnection();
    }
    const bool forThePlayer = type == QtCriticalMsg || type == QtFatalMsg;
    if (!forThePlayer && !developerAsked())
        return;
    if (qtOutput)
        qtOutput(type, context, text);
}

void install()
{
    const QtMessageHandler previous = qInstallMessageHandler(handle);
    if (previous != handle)
        qtOutput = previous;
}

} // namespace ToolkitMessages
