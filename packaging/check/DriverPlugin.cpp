// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test driver of the real program: a Qt plugin, not part of the game and
// never installed with it. Qt loads it into the unchanged program when it is
// named in QT_QPA_GENERIC_PLUGINS ("zarndriver:SCRIPT") and found under
// QT_PLUGIN_PATH/generic. Once the message loop runs it carries out
// commands, one a line, through the program's own windows and controls:
//
//   SCRIPT, %-encoded (Qt splits the plugin list at commas and passes the
//   argument's bytes as Latin-1): the commands, separated by line breaks;
//   after the last one it prints "passed". The whole script has 30 s.
//   SCRIPT "-": the commands come from standard input, as a test script
//   sends them; each is answered with one line once it is done.
//
// Every line it prints starts with "zarn-driver: "; the first one is
// "program PATH". A command that fails prints "FAILED: why" and ends the
// process with exit code 1. Waits give up after 10 s.
//
// Windows are named by their object names (TZarn, TForm2, TForm3, TForm4),
// controls as WINDOW.CONTROL (TZarn.OK, TForm2.Zbanuj, TForm2.Wyjscie1);
// "box" is the message box on the screen (a command on it first waits for
// one to be shown):
//
//   expect WINDOW[.CONTROL] visible|hidden|active|focused
//                               waits until it is so
//   type WINDOW.CONTROL TEXT    gives it the focus and types TEXT (the rest
//                               of the line) key by key
//   key WINDOW[.CONTROL] KEY    presses and releases KEY ("Return",
//                               "Alt+G") in the active window: on the
//                               control, or where the window's focus is
//   click WINDOW.CONTROL        a left click in the middle of a button, or
//                               a menu entry triggered
//   line WINDOW.CONTROL TEXT    expects a memo to hold the line TEXT
//   geometry WINDOW[.CONTROL]   prints "geometry NAME X Y WIDTH HEIGHT": a
//                               window's outer frame, or the control's
//                               place, on the screen
//   screen WINDOW               prints "screen WINDOW X Y WIDTH HEIGHT" of
//                               the screen the window is on
//   windows                     prints "windows NAME..." of the shown
//                               windows, sorted (a message box as "box")
//   caption WINDOW              prints "caption WINDOW TEXT"
//   text WINDOW[.CONTROL]       prints "text NAME TEXT": a message box's
//                               message, a label's, button's or field's
//                               text (a line break as \n, \ as \\)
//   focus                       prints "focus WINDOW.CONTROL" of the
//                               control that has the keyboard focus
//   platform                    prints "platform NAME": the window system
//                               platform Qt runs on ("xcb", "wayland")
//   close WINDOW                closes the window as its close box does
//   login NAME                  one whole login: the login window active
//                               and alone, the focus in the field, no "OK";
//                               types NAME, clicks "Zaloguj", expects the
//                               success line and "OK", clicks it, expects
//                               the LAN window, closes the login window
//                               (which ends the program)

#include <QtGui/qgenericplugin.h>
#include <QtTest>
#include <QtWidgets>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>

#include <thread>
#else
#include <unistd.h>
#endif

namespace {

constexpr int StepTimeoutMs = 10000;
constexpr int ScriptTimeoutMs = 30000;

void say(const QString &text)
{
#ifdef Q_OS_WIN
    // Lines end in LF, as on Linux.
    static const int binary = _setmode(_fileno(stdout), _O_BINARY);
    Q_UNUSED(binary);
#endif
    std::printf("zarn-driver: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

[[noreturn]] void fail(const QString &text)
{
    say(QStringLiteral("FAILED: ") + text);
    std::_Exit(1);
}

template <class Predicate> void waitFor(const QString &what, Predicate predicate)
{
    if (!QTest::qWaitFor(predicate, StepTimeoutMs))
        fail(QStringLiteral("timed out waiting for ") + what);
}

const QString BoxName = QStringLiteral("box");

// The message box on the screen: the modal one, or else any shown.
QMessageBox *shownMessageBox()
{
    if (auto *modal = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
        return modal;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

QWidget *topLevel(const QString &name)
{
    if (name == BoxName) {
        waitFor(QStringLiteral("a message box"), [] { return shownMessageBox() != nullptr; });
        return shownMessageBox();
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    fail(QStringLiteral("no window %1").arg(name));
}

QString windowName(const QWidget *window)
{
    if (qobject_cast<const QMessageBox *>(window))
        return BoxName;
    if (!window->objectName().isEmpty())
        return window->objectName();
    return QString::fromLatin1(window->metaObject()->className());
}

QStringList shownWindows()
{
    QStringList names;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names.append(windowName(widget));
    }
    names.sort();
    return names;
}

// "WINDOW.CONTROL" or "WINDOW": the window, and the control or nullptr.
struct Target {
    QWidget *window;
    QObject *control; // a QWidget, or a QAction (menu entry)
    QString name;
};

Target target(const QString &name)
{
    const qsizetype dot = name.indexOf(u'.');
    QWidget *window = topLevel(name.left(dot));
    if (dot < 0)
        return {window, nullptr, name};
    const QString controlName = name.mid(dot + 1);
    QObject *control = window->findChild<QWidget *>(controlName);
    if (!control)
        control = window->findChild<QAction *>(controlName);
    if (!control)
        fail(QStringLiteral("no control %1 in %2").arg(controlName, window->objectName()));
    return {window, control, name};
}

QWidget *widgetOf(const Target &t)
{
    auto *widget = qobject_cast<QWidget *>(t.control);
    if (!widget)
        fail(QStringLiteral("%1 is not a control with a place").arg(t.name));
    return widget;
}

// The control of the layouts that has the focus: a control's inner part
// (a spin box's line edit) counts as the control.
QString focusName()
{
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        QWidget *window = widget->window();
        if (widget != window && !widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_")) &&
            window->findChild<QWidget *>(widget->objectName()) == widget)
            return window->objectName() + u'.' + widget->objectName();
    }
    return QStringLiteral("none");
}

QRect screenRect(const Target &t)
{
    if (!t.control)
        return t.window->frameGeometry();
    const QWidget *widget = widgetOf(t);
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

void expect(const Target &t, const QString &state)
{
    const QString what = t.name + u' ' + state;
    if (state == QLatin1String("visible") || state == QLatin1String("hidden")) {
        const bool visible = state == QLatin1String("visible");
        waitFor(what, [&t, visible] {
            if (auto *action = qobject_cast<QAction *>(t.control))
                return action->isVisible() == visible;
            const QWidget *widget = t.control ? widgetOf(t) : t.window;
            return widget->isVisible() == visible;
        });
    } else if (state == QLatin1String("active")) {
        waitFor(what, [&t] { return !t.control && QApplication::activeWindow() == t.window; });
    } else if (state == QLatin1String("focused")) {
        waitFor(what, [&t] { return focusName() == t.name; });
    } else {
        fail(QStringLiteral("no such state: ") + state);
    }
}

void click(const Target &t)
{
    if (auto *action = qobject_cast<QAction *>(t.control)) {
        action->trigger();
        return;
    }
    QWidget *widget = widgetOf(t);
    if (!widget->isVisible() || !widget->isEnabled())
        fail(QStringLiteral("%1 cannot be clicked: hidden or disabled").arg(t.name));
    QTest::mouseClick(widget, Qt::LeftButton);
}

void type(const Target &t, const QString &text)
{
    QWidget *widget = widgetOf(t);
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(widget, text);
}

// A key goes where the player's would: into the active window only.
void pressKey(const Target &t, const QString &key)
{
    const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        fail(QStringLiteral("not one key: ") + key);
    if (QApplication::activeWindow() != t.window)
        fail(QStringLiteral("%1 is not in the active window").arg(t.name));
    QWidget *widget = t.control ? widgetOf(t) : t.window->focusWidget();
    QTest::keyClick(widget ? widget : t.window, sequence[0].key(), sequence[0].keyboardModifiers());
}

QString textOf(const Target &t)
{
    const QObject *object = t.control ? t.control : t.window;
    const QVariant text = object->property("text");
    if (!qobject_cast<const QMessageBox *>(object) && (!t.control || !text.isValid()))
        fail(QStringLiteral("%1 has no text").arg(t.name));
    QString line = text.toString();
    line.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
    return line;
}

void expectLine(const Target &t, const QString &line)
{
    auto *memo = qobject_cast<QPlainTextEdit *>(t.control);
    if (!memo)
        fail(QStringLiteral("%1 is not a memo").arg(t.name));
    if (!memo->toPlainText().split(u'\n').contains(line))
        fail(QStringLiteral("%1 does not show \"%2\" but \"%3\"").arg(t.name, line, memo->toPlainText()));
}

void run(const QString &command);

void logIn(const QString &name)
{
    if (name.isEmpty())
        fail(QStringLiteral("no login name given"));
    run(QStringLiteral("expect TZarn active"));
    for (const char *window : {"TForm2", "TForm3", "TForm4"})
        run(QStringLiteral("expect %1 hidden").arg(QLatin1String(window)));
    for (const QString &command :
         {QStringLiteral("expect TZarn.LabeledEdit1 focused"), QStringLiteral("expect TZarn.OK hidden"),
          QStringLiteral("type TZarn.LabeledEdit1 ") + name, QStringLiteral("click TZarn.Button1"),
          QStringLiteral("line TZarn.Logowanie Zalogowany jako %1 wcisnij OK aby przejsc do gry").arg(name),
          QStringLiteral("expect TZarn.OK visible"), QStringLiteral("click TZarn.OK"),
          QStringLiteral("expect TForm2 visible")})
        run(command);
    auto *field = qobject_cast<QLineEdit *>(target(QStringLiteral("TZarn.LabeledEdit1")).control);
    if (!field || field->text() != name)
        fail(QStringLiteral("the login field does not hold the name typed"));
    say(QStringLiteral("logged in as %1").arg(name));
    run(QStringLiteral("close TZarn"));
}

// Carries out one command; returns what to answer.
QString carryOut(const QString &command)
{
    const QString verb = command.section(u' ', 0, 0);
    const QString object = command.section(u' ', 1, 1);
    const QString rest = command.section(u' ', 2);
    if (verb == QLatin1String("expect")) {
        expect(target(object), rest);
    } else if (verb == QLatin1String("type")) {
        type(target(object), rest);
    } else if (verb == QLatin1String("click")) {
        click(target(object));
    } else if (verb == QLatin1String("line")) {
        expectLine(target(object), rest);
    } else if (verb == QLatin1String("geometry")) {
        const QRect r = screenRect(target(object));
        return QStringLiteral("geometry %1 %2 %3 %4 %5")
            .arg(object)
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    } else if (verb == QLatin1String("key")) {
        pressKey(target(object), rest);
    } else if (verb == QLatin1String("screen")) {
        const Target t = target(object);
        const QRect r = t.window->screen()->geometry();
        return QStringLiteral("screen %1 %2 %3 %4 %5").arg(object).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    } else if (verb == QLatin1String("windows")) {
        return QStringLiteral("windows ") + shownWindows().join(u' ');
    } else if (verb == QLatin1String("caption")) {
        return QStringLiteral("caption %1 %2").arg(object, target(object).window->windowTitle());
    } else if (verb == QLatin1String("text")) {
        return QStringLiteral("text %1 %2").arg(object, textOf(target(object)));
    } else if (verb == QLatin1String("focus")) {
        return QStringLiteral("focus ") + focusName();
    } else if (verb == QLatin1String("platform")) {
        return QStringLiteral("platform ") + QGuiApplication::platformName();
    } else if (verb == QLatin1String("close")) {
        Target t = target(object);
        QMetaObject::invokeMethod(t.window, &QWidget::close, Qt::QueuedConnection);
    } else if (verb == QLatin1String("login")) {
        logIn(command.section(u' ', 1));
    } else {
        fail(QStringLiteral("unknown command: ") + command);
    }
    return QStringLiteral("ok ") + command;
}

void run(const QString &command)
{
    say(carryOut(command));
}

class Driver : public QObject {
public:
    explicit Driver(const QString &script)
    {
        QTimer::singleShot(0, this, [this, script] { start(script); });
    }

private:
    void start(const QString &script)
    {
        say(QStringLiteral("program %1").arg(QCoreApplication::applicationFilePath()));
        if (script != QLatin1String("-")) {
            QTimer::singleShot(ScriptTimeoutMs, this, [] { fail(QStringLiteral("the script took too long")); });
            for (const QString &command : script.split(u'\n', Qt::SkipEmptyParts))
                run(command);
            say(QStringLiteral("passed"));
            return;
        }
#ifdef Q_OS_WIN
        // No notifier for a pipe on Windows: a thread reads the lines and
        // hands them to the event loop.
        std::thread([this] {
            char buffer[4096];
            while (std::fgets(buffer, sizeof buffer, stdin)) {
                const QByteArray bytes(buffer);
                QMetaObject::invokeMethod(
                    this,
                    [this, bytes] {
                        m_pending.append(bytes);
                        runPending();
                    },
                    Qt::QueuedConnection);
            }
        }).detach();
#else
        m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_input, &QSocketNotifier::activated, this, &Driver::readInput);
#endif
    }

    // The complete lines received so far, one command at a time: a command
    // lets the event loop run while it waits, which may bring more lines.
    void runPending()
    {
        if (m_running)
            return;
        m_running = true;
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            QString command = QString::fromUtf8(m_pending.left(end));
            if (command.endsWith(u'\r'))
                command.chop(1);
            m_pending.remove(0, end + 1);
            if (!command.isEmpty())
                run(command);
        }
        m_running = false;
    }
    bool m_running = false;

#ifndef Q_OS_WIN
    // Commands from standard input, as they arrive.
    void readInput()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            m_input->setEnabled(false);
            return;
        }
        m_pending.append(buffer, got);
        runPending();
    }

    QSocketNotifier *m_input = nullptr;
#endif
    QByteArray m_pending;
};

} // namespace

class DriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "zarndriver.json")
public:
    QObject *create(const QString &key, const QString &arguments) override
    {
        if (key.compare(QLatin1String("zarndriver"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new Driver(QUrl::fromPercentEncoding(arguments.toLatin1()));
    }
};

#include "DriverPlugin.moc"
