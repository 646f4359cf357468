// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolkitStart.h"

#include "PlatformChoice.h"
#include "StandardError.h"
#include "ToolkitMessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int toolkitArgc = 1;
char programName[] = "Project1";
char platformOption[] = "-platform";
// The platform asked for (PlatformChoice.h), as the option's value.
QByteArray platformValue;
char *toolkitArgv[] = {programName, nullptr, nullptr, nullptr};

// What the toolkit says while it starts is held back: when it cannot start,
// its English lines give way to the one Polish line.
struct HeldMessage {
    QtMsgType type;
    QString text;
    QByteArray file, function, category;
    int line;
};
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;
bool watching = false;

// The line printed when the window system cannot be reached; written
// is what the libraries wrote on standard error meanwhile.
QString noDisplayMessage(const QByteArray &written)
{
    const QString platformName =
        platformValue.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : QString::fromLatin1(platformValue);
    const QString displayName = qEnvironmentVariable("DISPLAY");
    QString text;
    if (!startsOnX11(platformName))
        text = QStringLiteral("Zarn: nie można uruchomić gry: nie można otworzyć okien (platforma \u201E%1\u201D).")
                   .arg(platformName.isEmpty() ? QStringLiteral("windows") : platformName);
    else if (displayName.isEmpty())
        text = QStringLiteral("Zarn: nie można uruchomić gry: brak ekranu (zmienna DISPLAY nie jest ustawiona).");
    else if (written.contains("uthoriz") || written.contains("MAGIC-COOKIE"))
        // The server answered, and refused: no key it accepts (XAUTHORITY).
        text = QStringLiteral("Zarn: nie można uruchomić gry: serwer X ekranu \u201E%1\u201D odmawia dostępu "
                              "(brak uprawnienia do ekranu, zob. zmienną XAUTHORITY).")
                   .arg(displayName);
    else
        text = QStringLiteral("Zarn: nie można uruchomić gry: nie można połączyć się z ekranem \u201E%1\u201D "
                              "(serwer X nie działa lub odmawia połączenia).")
                   .arg(displayName);
    return text;
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // The only fatal error while the toolkit starts is a window system
        // that cannot be reached (or none that the toolkit can use).
        printErrorLine(noDisplayMessage(releaseStandardError()));
        std::_Exit(ToolkitStart::NoDisplayExitCode);
    }
    held.push_back({type, text, context.file, context.function, context.category, context.line});
}

} // namespace

namespace ToolkitStart {

int &beginWith(int argc, char **argv)
{
    if (argc > 0 && argv[0])
        toolkitArgv[0] = argv[0];
    toolkitArgc = 1;
    toolkitArgv[1] = nullptr;
    // The one option the toolkit is given: the platform the game prefers,
    // unless the player named one.
    platformValue = preferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    if (!platformValue.isEmpty()) {
        toolkitArgv[1] = platformOption;
        toolkitArgv[2] = platformValue.data();
        toolkitArgv[3] = nullptr;
        toolkitArgc = 3;
    }
    if (!watching) {
        watching = true;
        previousHandler = qInstallMessageHandler(holdMessage);
        // What the libraries under the toolkit write themselves is held
        // too: it goes out when the toolkit has started, and gives way to
        // the Polish line when it cannot.
        holdStandardError();
    }
    return toolkitArgc;
}

char **arguments()
{
    return toolkitArgv;
}

void finish()
{
    if (!watching)
        return;
    watching = false;
    const QByteArray written = releaseStandardError();
    if (!written.isEmpty()) {
        std::fwrite(written.constData(), 1, size_t(written.size()), stderr);
        std::fflush(stderr);
    }
    qInstallMessageHandler(previousHandler);
    ToolkitMessages::install();
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.isNull() ? "default" : message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

} // namespace ToolkitStart
