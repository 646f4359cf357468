// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt plugin for checking an installed game from the outside; it is not
// part of the game and is never installed with it.
//
// Qt loads it into the unchanged program when it is named in
// QT_QPA_GENERIC_PLUGINS ("zarnlogincheck:NAME", NAME %-encoded) and found under
// QT_PLUGIN_PATH/generic. Once the message loop runs it plays one login
// through the program's own windows: it types NAME into the login field,
// clicks "Zaloguj", expects the success line in the console and the "OK"
// button, clicks "OK", expects the LAN window, then closes the login window,
// which ends the program (exit code 0).
//
// It prints each step on standard output and ends the process with exit
// code 1 at the first step that fails or after 30 seconds.

#include <QtGui/qgenericplugin.h>
#include <QtTest>
#include <QtWidgets>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int StepTimeoutMs = 10000;
constexpr int WholeRunTimeoutMs = 30000;

void say(const QString &text)
{
#ifdef Q_OS_WIN
    // Lines end in LF, and the text is UTF-8, as on Linux.
    static const int binary = _setmode(_fileno(stdout), _O_BINARY);
    Q_UNUSED(binary);
#endif
    const QByteArray line = (QStringLiteral("zarn-login-check: ") + text + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

[[noreturn]] void fail(const QString &text)
{
    say(QStringLiteral("FAILED: ") + text);
    std::_Exit(1);
}

QWidget *topLevel(const char *name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name))
            return widget;
    }
    return nullptr;
}

template <class Widget> Widget *control(QWidget *window, const char *name)
{
    auto *widget = window->findChild<Widget *>(QLatin1String(name));
    if (!widget)
        fail(QStringLiteral("no control %1 in %2").arg(QLatin1String(name), window->objectName()));
    return widget;
}

template <class Predicate> void waitFor(const QString &what, Predicate predicate)
{
    if (!QTest::qWaitFor(predicate, StepTimeoutMs))
        fail(QStringLiteral("timed out waiting for ") + what);
}

class LoginCheck : public QObject {
public:
    explicit LoginCheck(const QString &name)
        : m_name(name)
    {
        QTimer::singleShot(WholeRunTimeoutMs, this, [] { fail(QStringLiteral("the run took too long")); });
        QTimer::singleShot(0, this, &LoginCheck::run);
    }

private:
    void run()
    {
        say(QStringLiteral("program %1").arg(QCoreApplication::applicationFilePath()));
        if (m_name.isEmpty())
            fail(QStringLiteral("no login name given (zarnlogincheck:NAME)"));
        logIn(m_name);
    }

    void logIn(const QString &name)
    {
        waitFor(QStringLiteral("the login window"), [] {
            QWidget *login = topLevel("TZarn");
            return login && login->isVisible() && QApplication::activeWindow() == login;
        });
        QWidget *login = topLevel("TZarn");
        say(QStringLiteral("login window \"%1\" shown").arg(login->windowTitle()));
        for (const char *windowName : {"TForm2", "TForm3", "TForm4"}) {
            QWidget *window = topLevel(windowName);
            if (!window || window->isVisible())
                fail(QStringLiteral("%1 should exist, hidden").arg(QLatin1String(windowName)));
        }

        auto *field = control<QLineEdit>(login, "LabeledEdit1");
        auto *loginButton = control<QPushButton>(login, "Button1");
        auto *ok = control<QPushButton>(login, "OK");
        auto *memo = control<QPlainTextEdit>(login, "Logowanie");
        waitFor(QStringLiteral("the focus in the login field"), [field] { return field->hasFocus(); });
        if (ok->isVisible())
            fail(QStringLiteral("\"OK\" is visible before the login"));

        QTest::keyClicks(field, name);
        if (field->text() != name)
            fail(QStringLiteral("the login field holds \"%1\"").arg(field->text()));
        QTest::mouseClick(loginButton, Qt::LeftButton);
        const QString line = QStringLiteral("Zalogowany jako %1 wcisnij OK aby przejsc do gry").arg(name);
        if (!memo->toPlainText().split(u'\n').contains(line))
            fail(QStringLiteral("the console does not show \"%1\" but \"%2\"").arg(line, memo->toPlainText()));
        if (!ok->isVisible())
            fail(QStringLiteral("\"OK\" did not appear"));
        say(QStringLiteral("logged in as %1").arg(name));

        QTest::mouseClick(ok, Qt::LeftButton);
        QWidget *lan = topLevel("TForm2");
        waitFor(QStringLiteral("the LAN window"), [lan] { return lan->isVisible(); });
        say(QStringLiteral("LAN window \"%1\" shown").arg(lan->windowTitle()));

        say(QStringLiteral("passed; closing the login window"));
        login->close();
    }

    QString m_name;
};

} // namespace

class LoginCheckPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "zarnlogincheck.json")
public:
    QObject *create(const QString &key, const QString &arguments) override
    {
        if (key.compare(QLatin1String("zarnlogincheck"), Qt::CaseInsensitive) != 0)
            return nullptr;
        // Qt passes the argument's bytes as Latin-1 and splits the plugin
        // list at commas: the name is given %-encoded UTF-8 ("Riru%2C admin").
        return new LoginCheck(QUrl::fromPercentEncoding(arguments.toLatin1()));
    }
};

#include "LoginCheckPlugin.moc"
