// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"
#include "TestFiles.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// The real program with every kind of setting file that cannot be used, and
// with the files that can: each run is a copy of the program in a fresh
// directory, with the setting file beside it (or in the player's
// configuration directory).
//
// A file that cannot be used stops the program with exit code 2 before any
// game window exists; the message names the file and the problem, in
// Polish, on stderr and in an error box. Offscreen nobody can answer the
// box, so the program does not wait for it there: exit code and stderr are
// checked offscreen; a file that can be used is checked there by logging in
// with the name it holds (the test driver of packaging/check, loaded into
// the unchanged program). On an X display (the suite's Xvfb, given in
// DISPLAY) the box waits for the player: the test checks that it is the program's
// only window, answers it with Enter and checks the exit code, and checks
// that a usable file brings up the login window alone.
class TestBadSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void offscreen_data();
    void offscreen();
    void onScreen_data();
    void onScreen();

private:
    void addCases();

    QString m_display; // empty: no X server to run on
};

namespace {

const QString ProgramName = QStringLiteral("Project1");
#ifdef Q_OS_WIN
const QString ProgramFileName = ProgramName + QStringLiteral(".exe");
#else
const QString ProgramFileName = ProgramName;
#endif
const QString LoginCaption = QStringLiteral("Zarn - Logowanie");

enum class Place {
    Missing,
    File,
    Directory,
    Unreadable,
    Fifo,
    LinkToFifo,
    LinkToDevice,
    Socket,
    BrokenLink,
    LinkLoop,
    InLockedFolder,     // the file in a folder that may not be entered
    SystemFile,         // the file in the system's folder ($XDG_CONFIG_DIRS), a usable one beside the program
    RelativeConfigHome, // XDG_CONFIG_HOME relative: the file in ~/.config, a usable one in the relative folder
};

// One run of the program in a directory of its own. A program still
// running at the end (a started game, or a failed check) is stopped.
struct Run {
    ~Run()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
        // A folder that was locked for the run must open again to be removed.
        QFile::setPermissions(QFileInfo(settingPath).absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QTemporaryDir dir;
    QString program;
    QString settingPath;
    QProcess process;
    bool asOtherUser = false;
};

QString expectedMessageStart(const QString &settingPath)
{
    return QStringLiteral("Nie można użyć ustawienia AdminLogin z pliku \u201E%1\u201D: ")
        .arg(QDir::toNativeSeparators(settingPath));
}

// "%1" in a row's problem stands for the setting file's folder.
QString expectedMessage(const QString &settingPath, QString problem)
{
    problem.replace(QStringLiteral("%1"), QDir::toNativeSeparators(QFileInfo(settingPath).absolutePath()));
    return expectedMessageStart(settingPath) + problem;
}

QString firstLine(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    return text.left(text.indexOf(u'\n'));
}

QStringList runCommand(const QString &program, const QStringList &arguments, const QString &display)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Names of the program's mapped windows on the display.
QStringList visibleWindowNames(qint64 pid, const QString &display)
{
    QStringList names;
    const QStringList ids =
        runCommand(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"), QString::number(pid),
                    QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QString()},
                   display);
    for (const QString &id : ids) {
        const QStringList name = runCommand(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}, display);
        names.append(name.value(0));
    }
    names.sort();
    return names;
}

QString windowId(qint64 pid, const QString &name, const QString &display)
{
    return runCommand(QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"), QString::number(pid),
                       QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                       QStringLiteral("^%1$").arg(QRegularExpression::escape(name))},
                      display)
        .value(0);
}

#ifdef Q_OS_UNIX
// The first folder on the way to path (path included) that other users
// cannot enter, or an empty string.
QString closedToOthers(const QString &path)
{
    for (QDir dir(path);; dir.cdUp()) {
        if (!(QFileInfo(dir.path()).permissions() & QFileDevice::ExeOther))
            return dir.path();
        if (dir.isRoot())
            return QString();
    }
}

// A sanitized build reads its leak suppressions from the file named in
// LSAN_OPTIONS, which lies in the checkout; another user may not be allowed
// to read it there (a clone in a private folder), and the sanitizer would
// then end the program with its own exit code. The run gets a copy in its
// own directory, which it can read.
void giveSuppressionsToOthers(QProcessEnvironment &environment, const QString &root)
{
    const QString key = QStringLiteral("LSAN_OPTIONS");
    QStringList options = environment.value(key).split(u':', Qt::SkipEmptyParts);
    for (QString &option : options) {
        const QString prefix = QStringLiteral("suppressions=");
        if (!option.startsWith(prefix))
            continue;
        const QString copy = root + QStringLiteral("/lsan.supp");
        if (!QFile::copy(option.mid(prefix.size()), copy) ||
            !QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadOther))
            qFatal("cannot copy the leak suppressions %s", qPrintable(option));
        option = prefix + copy;
    }
    if (!options.isEmpty())
        environment.insert(key, options.join(u':'));
}
#endif

// Sets up the directory, the copy of the program and the setting file, and
// starts the program on the given platform. Returns false (with the reason
// in *skip) when this machine cannot set the case up.
bool startRun(Run &run, int place, const QByteArray &contents, bool inConfigDir, const QString &platform,
              const QString &display, QString *skip, const QString &loginCheck = QString())
{
    if (!run.dir.isValid())
        qFatal("cannot make a temporary directory");
    const QString root = run.dir.path();
    run.program = root + u'/' + ProgramFileName;
    if (!QFile::copy(QStringLiteral(ZARN_PROGRAM_PATH), run.program) ||
        !QFile::setPermissions(run.program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        qFatal("cannot copy the program");
    const QString configHome = root + QStringLiteral("/config");
#ifdef Q_OS_WIN
    // The player's own file on Windows: %APPDATA%\Zarn\Project1.ini.
    const QString playerFile = configHome + QStringLiteral("/Zarn/Project1.ini");
    if (Place(place) == Place::SystemFile || Place(place) == Place::RelativeConfigHome) {
        *skip = QStringLiteral("the XDG places are Linux's");
        return false;
    }
#else
    const QString playerFile = configHome + QStringLiteral("/zarn/Project1.ini");
#endif
    run.settingPath = inConfigDir ? playerFile : root + QStringLiteral("/Project1.ini");
    if (Place(place) == Place::SystemFile) {
        run.settingPath = root + QStringLiteral("/xdg/zarn/Project1.ini");
        writeTestFile(root + QStringLiteral("/Project1.ini"), "AdminLogin=Obok\n");
    }
    if (Place(place) == Place::RelativeConfigHome) {
        run.settingPath = root + QStringLiteral("/home/.config/zarn/Project1.ini");
        writeTestFile(configHome + QStringLiteral("/zarn/Project1.ini"), "AdminLogin=Obok\n");
    }
    QDir().mkpath(configHome);

    switch (Place(place)) {
    case Place::Missing:
        break;
    case Place::File:
        writeTestFile(run.settingPath, contents);
        break;
    case Place::Directory:
        QDir().mkpath(run.settingPath);
        break;
#ifdef Q_OS_UNIX
    case Place::Fifo:
        QDir().mkpath(QFileInfo(run.settingPath).absolutePath());
        if (::mkfifo(QFile::encodeName(run.settingPath).constData(), 0600) != 0)
            qFatal("cannot make a FIFO");
        break;
    case Place::LinkToFifo:
        QDir().mkpath(QFileInfo(run.settingPath).absolutePath());
        if (::mkfifo(QFile::encodeName(root + QStringLiteral("/fifo")).constData(), 0600) != 0 ||
            !QFile::link(root + QStringLiteral("/fifo"), run.settingPath))
            qFatal("cannot make a link to a FIFO");
        break;
    case Place::LinkToDevice:
        QDir().mkpath(QFileInfo(run.settingPath).absolutePath());
        if (!QFile::link(QStringLiteral("/dev/zero"), run.settingPath))
            qFatal("cannot make a link");
        break;
    case Place::Socket: {
        // A socket nobody listens on; it stays after its descriptor is closed.
        QDir().mkpath(QFileInfo(run.settingPath).absolutePath());
        const QByteArray native = QFile::encodeName(run.settingPath);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (native.size() >= qsizetype(sizeof address.sun_path))
            qFatal("the socket's path is too long");
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            qFatal("cannot make a socket");
        ::close(fd);
        break;
    }
    case Place::BrokenLink:
        QDir().mkpath(QFileInfo(run.settingPath).absolutePath());
        if (!QFile::link(root + QStringLiteral("/gone.ini"), run.settingPath))
            qFatal("cannot make a link");
        break;
    case Place::LinkLoop:
        QDir().mkpath(QFileInfo(run.settingPath).absolutePath());
        if (!QFile::link(root + QStringLiteral("/loop"), run.settingPath) ||
            !QFile::link(run.settingPath, root + QStringLiteral("/loop")))
            qFatal("cannot make a link loop");
        break;
#endif
    case Place::SystemFile:
    case Place::RelativeConfigHome:
        writeTestFile(run.settingPath, contents);
        break;
#ifdef Q_OS_UNIX
    case Place::Unreadable:
    case Place::InLockedFolder:
        writeTestFile(run.settingPath, contents);
        if (Place(place) == Place::Unreadable)
            QFile::setPermissions(run.settingPath, QFileDevice::WriteOwner);
        else
            QFile::setPermissions(QFileInfo(run.settingPath).absolutePath(), {});
        if (::geteuid() == 0) {
            // root reads any file: the program runs as nobody instead.
            if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
                *skip = QStringLiteral("running as root without setpriv");
                return false;
            }
            // (The run's own directory is opened to others below.)
            if (const QString blocked = closedToOthers(QFileInfo(root).path()); !blocked.isEmpty()) {
                *skip = QStringLiteral("running as root, the program runs as nobody, who cannot enter %1").arg(blocked);
                return false;
            }
            run.asOtherUser = true;
        }
        break;
#else
    case Place::Fifo:
    case Place::LinkToFifo:
    case Place::LinkToDevice:
    case Place::Socket:
    case Place::BrokenLink:
    case Place::LinkLoop:
        *skip = QStringLiteral("FIFOs, sockets, devices and symbolic links are Unix files (QFile::link makes a .lnk)");
        return false;
    case Place::Unreadable:
    case Place::InLockedFolder:
        *skip = QStringLiteral("QFile's permissions on Windows set only the read-only attribute");
        return false;
#endif
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!loginCheck.isEmpty()) {
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(ZARN_DRIVER_PLUGINS));
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                           QStringLiteral("zarndriver:") +
                               QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("login ") + loginCheck)));
    }
    if (display.isEmpty())
        environment.remove(QStringLiteral("DISPLAY"));
    else
        environment.insert(QStringLiteral("DISPLAY"), display);
    // A home of its own: no setting of the machine's user is read, and
    // nothing is written outside the run's directory.
    for (const auto &[name, sub] :
         {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_CONFIG_DIRS", "xdg"},
          std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_RUNTIME_DIR", "runtime"}}) {
        const QString path = root + u'/' + QLatin1String(sub);
        QDir().mkpath(path);
        environment.insert(QLatin1String(name), path);
    }
    if (Place(place) == Place::RelativeConfigHome)
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("config")); // the working directory's
#ifdef Q_OS_WIN
    environment.insert(QStringLiteral("APPDATA"), QDir::toNativeSeparators(configHome));
#endif
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    run.process.setWorkingDirectory(root);

#ifdef Q_OS_UNIX
    if (run.asOtherUser) {
        giveSuppressionsToOthers(environment, root);
        const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile::setPermissions(root, open);
        QFile::setPermissions(run.program, open);
        for (const char *sub : {"home", "config", "xdg", "cache", "runtime"}) {
            const QString path = root + u'/' + QLatin1String(sub);
            if (::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
                qFatal("cannot hand %s to nobody", qPrintable(path));
        }
        run.process.setProgram(QStringLiteral("setpriv"));
        run.process.setArguments({QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups"), QStringLiteral("--"), run.program});
    } else {
        run.process.setProgram(run.program);
    }
#else
    run.process.setProgram(run.program);
#endif
    run.process.setProcessEnvironment(environment);
    run.process.start();
    if (!run.process.waitForStarted(10000))
        qFatal("cannot start the program");
    return true;
}

} // namespace

void TestBadSettings::addCases()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("inConfigDir"); // the player's file instead of the shipped one
    QTest::addColumn<bool>("starts");
    // What the message says, when it does not start; the name that logs in, when it does.
    QTest::addColumn<QString>("problem");

    const QByteArray general("[General]\nAdminLogin=");
    QByteArray huge = general;
    huge.append(QByteArray(1024 * 1024, 'a')).append('\n');

    QTest::newRow("missing") << int(Place::Missing) << QByteArray() << false << true << "Riru";
    QTest::newRow("shipped") << int(Place::File) << general + "Riru\n" << false << true << "Riru";
    QTest::newRow("empty file") << int(Place::File) << QByteArray() << false << true << "Riru";
    QTest::newRow("only spaces, quoted") << int(Place::File) << general + "\"   \"\n" << false << true << "   ";
    QTest::newRow("empty value") << int(Place::File) << general + "\n" << false << false << "wartość jest pusta.";
    QTest::newRow("only spaces") << int(Place::File) << general + "   \n" << false << false << "wartość jest pusta.";
    QTest::newRow("1 MB value") << int(Place::File) << huge << false << false << "plik jest większy niż 64 KiB.";
    QTest::newRow("invalid UTF-8") << int(Place::File) << general + "Ri\xC3\x28ru\n"
                                   << false << false << "plik nie jest poprawnym tekstem UTF-8.";
    QTest::newRow("NUL byte") << int(Place::File) << general + QByteArray("Ri\0ru\n", 6) << false << false
                              << "plik zawiera bajt zerowy (NUL).";
    QTest::newRow("line break in a quoted value")
        << int(Place::File) << general + "\"Ri\nru\"\n"
        << false << false << "cudzysłów otwierający wartość nie jest zamknięty w tym samym wierszu.";
    QTest::newRow("backslash-n is two plain characters") << int(Place::File) << general + "Ri\\nru\n"
                                                         << false << true << "Ri\\nru";
    QTest::newRow("duplicate keys") << int(Place::File) << general + "Riru\nAdminLogin=Hacker\n"
                                    << false << false
                                    << "klucz AdminLogin występuje w pliku więcej niż raz (wiersze 2 i 3).";
    QTest::newRow("duplicate after a header with blanks")
        << int(Place::File) << general + "Zed\n[ General ]\nAdminLogin=Yod\n"
        << false << false << "klucz AdminLogin występuje w pliku więcej niż raz (wiersze 2 i 4).";
    QTest::newRow("a comma is a plain character") << int(Place::File) << general + "Riru, admin\n"
                                                  << false << true << "Riru, admin";
    QTest::newRow("a semicolon is a plain character") << int(Place::File) << general + "Ri;ru\n"
                                                      << false << true << "Ri;ru";
    QTest::newRow("quoted @Variant") << int(Place::File) << general + "\"@Variant(x)\"\n"
                                     << false << true << "@Variant(x)";
    QTest::newRow("@@ is plain") << int(Place::File) << general + "@@Zed\n" << false << true << "@@Zed";
    QTest::newRow("name longer than the login field holds")
        << int(Place::File) << general + QByteArray(16385, 'z') + "\n"
        << false << false << "nazwa jest dłuższa, niż mieści pole Login (najwyżej 16384 znaki).";
    QTest::newRow("no line continues another")
        << int(Place::File) << QByteArray("X=1\\\nAdminLogin=Yod\n") << false << true << "Yod";
    QTest::newRow("value ending in a backslash")
        << int(Place::File) << general + "Ze\\\nd\n"
        << false << false
        << "wartość kończy się znakiem \\, a wiersze nie są łączone (jeśli \\ należy do nazwy, ujmij wartość w "
           "cudzysłów).";
    QTest::newRow("unclosed quote") << int(Place::File) << general + "\"Riru\n"
                                    << false << false
                                    << "cudzysłów otwierający wartość nie jest zamknięty w tym samym wierszu.";
    QTest::newRow("tab in the value") << int(Place::File) << general + "Ri\tru\n"
                                      << false << false
                                      << "wartość zawiera znak końca wiersza lub inny znak sterujący.";
    QTest::newRow("UTF-8 cut off at the end")
        << int(Place::File) << general + "Riru\n\xCE" << false << false << "plik nie jest poprawnym tekstem UTF-8.";
    QTest::newRow("UTF-16") << int(Place::File)
                            << QByteArray("\xFF\xFE"
                                          "A\0=\0R\0\n\0",
                                          10)
                            << false << false << "plik jest zapisany w kodowaniu UTF-16, a nie UTF-8.";
    QTest::newRow("a line that is nothing")
        << int(Place::File) << general + "Riru\ngarbage\n"
        << false << false
        << "wiersz 3 nie jest ani nagłówkiem sekcji w nawiasach [ ], ani komentarzem (; lub # na początku), ani parą "
           "nazwa=wartość.";
    QTest::newRow("directory in the file's place")
        << int(Place::Directory) << QByteArray() << false << false << "w miejscu pliku jest katalog.";
    QTest::newRow("no read permission") << int(Place::Unreadable) << general + "Riru\n"
                                        << false << false << "nie można odczytać pliku (brak uprawnienia do odczytu).";
    QTest::newRow("FIFO in the file's place") << int(Place::Fifo) << QByteArray() << false << false
                                              << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik.";
    QTest::newRow("player's file a link to a FIFO") << int(Place::LinkToFifo) << QByteArray() << true << false
                                                    << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik.";
    QTest::newRow("a socket") << int(Place::Socket) << QByteArray() << false << false
                              << "w miejscu pliku jest gniazdo, a nie zwykły plik.";
    QTest::newRow("a link to /dev/zero") << int(Place::LinkToDevice) << QByteArray() << false << false
                                         << "w miejscu pliku jest urządzenie, a nie zwykły plik.";
    QTest::newRow("a link to a file that is gone")
        << int(Place::BrokenLink) << QByteArray() << false << false
        << "nie można odczytać pliku (dowiązanie wskazuje nieistniejący plik).";
    QTest::newRow("a link loop") << int(Place::LinkLoop) << QByteArray() << false << false
                                 << "nie można odczytać pliku (dowiązania tworzą pętlę).";
    QTest::newRow("player's file in a folder that cannot be entered")
        << int(Place::InLockedFolder) << general + "Tester\n"
        << true << false << "nie można odczytać pliku (brak dostępu do katalogu \u201E%1\u201D).";
    QTest::newRow("the system's file before the one beside the program") << int(Place::SystemFile) << general + "\n"
                                                                         << false << false << "wartość jest pusta.";
    QTest::newRow("a relative XDG_CONFIG_HOME is ignored") << int(Place::RelativeConfigHome) << general + "\n"
                                                           << false << false << "wartość jest pusta.";
    QTest::newRow("player's file, usable") << int(Place::File) << general + "Tester\n" << true << true << "Tester";
    QTest::newRow("player's file, empty value") << int(Place::File) << general + "\n"
                                                << true << false << "wartość jest pusta.";
}

void TestBadSettings::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(ZARN_PROGRAM_PATH)).isExecutable(), ZARN_PROGRAM_PATH);
    // The suite's X server (scripts/xserver, a CTest fixture) or none.
    m_display = qEnvironmentVariable("DISPLAY");
    if (!m_display.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QFAIL("an X display is given but xdotool is missing");
}

void TestBadSettings::offscreen_data()
{
    addCases();
}

void TestBadSettings::offscreen()
{
    QFETCH(int, place);
    QFETCH(QByteArray, contents);
    QFETCH(bool, inConfigDir);
    QFETCH(bool, starts);
    QFETCH(QString, problem);

    Run run;
    QString skip;
    // A game that starts is checked by a login with the name it must have,
    // played in the program by a plugin that then closes it (exit code 0).
    const QString loginCheck = starts ? problem : QString();
    if (!startRun(run, place, contents, inConfigDir, QStringLiteral("offscreen"), QString(), &skip, loginCheck))
        QSKIP(qPrintable(skip));
    if (starts) {
        QVERIFY2(run.process.waitForFinished(60000), "the login check did not end");
        const QByteArray output = run.process.readAllStandardOutput();
        QVERIFY2(run.process.exitStatus() == QProcess::NormalExit && run.process.exitCode() == 0,
                 (output + run.process.readAllStandardError()).constData());
        QVERIFY2(output.contains("zarn-driver: logged in as " + problem.toUtf8() + '\n'), output.constData());
        return;
    }
    QVERIFY2(run.process.waitForFinished(20000), "the program did not end");
    const QByteArray errors = run.process.readAllStandardError();
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.process.exitCode() == SettingErrorExitCode, errors.constData());
    const QString message = firstLine(errors);
    QVERIFY2(message.startsWith(expectedMessage(run.settingPath, problem)), qPrintable(message));
    QVERIFY2(message.endsWith(u'.'), qPrintable(message));
    QCOMPARE(QString::fromUtf8(errors).count(QStringLiteral("Nie można użyć")), 1);
    QVERIFY(run.process.readAllStandardOutput().isEmpty());
}

void TestBadSettings::onScreen_data()
{
    addCases();
}

void TestBadSettings::onScreen()
{
    QFETCH(int, place);
    QFETCH(QByteArray, contents);
    QFETCH(bool, inConfigDir);
    QFETCH(bool, starts);
    QFETCH(QString, problem);
#ifdef Q_OS_WIN
    QSKIP("drives the X11 build's windows with xdotool; under Wine the e2e run checks the windows");
#endif
    if (m_display.isEmpty())
        QSKIP("needs an X display (the suite's Xvfb, scripts/xserver)");

    Run run;
    QString skip;
    if (!startRun(run, place, contents, inConfigDir, QStringLiteral("xcb"), m_display, &skip))
        QSKIP(qPrintable(skip));
    // Under setpriv the program is setpriv's child of the same pid (exec).
    const qint64 pid = run.process.processId();

    if (starts) {
        QTRY_VERIFY_WITH_TIMEOUT(
            !windowId(pid, LoginCaption, m_display).isEmpty() || run.process.state() == QProcess::NotRunning, 30000);
        if (run.process.state() != QProcess::Running)
            QFAIL(run.process.readAllStandardError().constData());
        // The login window alone: the other windows stay hidden, and no box.
        QCOMPARE(visibleWindowNames(pid, m_display), QStringList{LoginCaption});
        QVERIFY2(!run.process.readAllStandardError().contains("Nie można użyć"), "an error was reported");
        return;
    }

    // The message is on stderr before the box shows, and the box waits.
    QTRY_VERIFY_WITH_TIMEOUT(
        !windowId(pid, ProgramName, m_display).isEmpty() || run.process.state() == QProcess::NotRunning, 30000);
    QByteArray errors;
    if (run.process.state() != QProcess::Running)
        QFAIL(run.process.readAllStandardError().constData());
    QTRY_VERIFY_WITH_TIMEOUT((errors += run.process.readAllStandardError()).contains('\n'), 10000);
    const QString message = firstLine(errors);
    QVERIFY2(message.startsWith(expectedMessage(run.settingPath, problem)), qPrintable(message));
    // No game window was made: the box, captioned with the title, is all.
    QCOMPARE(visibleWindowNames(pid, m_display), QStringList{ProgramName});

    // Enter as the player gives it: to the box once it is the active window.
    const QString box = windowId(pid, ProgramName, m_display);
    const auto xdotool = [this](const QStringList &arguments) {
        return runCommand(QStringLiteral("xdotool"), arguments, m_display);
    };
    QTRY_VERIFY_WITH_TIMEOUT((xdotool({QStringLiteral("windowactivate"), box}),
                              xdotool({QStringLiteral("getactivewindow")}).value(0) == box),
                             10000);
    // The program's standard box: its outer frame at the centre of the screen.
    QMap<QString, int> client;
    for (const QString &line : runCommand(QStringLiteral("xwininfo"), {QStringLiteral("-id"), box}, m_display)) {
        const QString name = line.section(u':', 0, 0).trimmed();
        client.insert(name, line.section(u':', 1).trimmed().toInt());
    }
    const QStringList extents =
        runCommand(QStringLiteral("xprop"), {QStringLiteral("-id"), box, QStringLiteral("_NET_FRAME_EXTENTS")},
                   m_display)
            .value(0)
            .section(u'=', 1)
            .split(u',');
    QCOMPARE(extents.size(), 4); // left, right, top, bottom
    const QRect frame(client.value(QStringLiteral("Absolute upper-left X")) - extents[0].toInt(),
                      client.value(QStringLiteral("Absolute upper-left Y")) - extents[2].toInt(),
                      client.value(QStringLiteral("Width")) + extents[0].toInt() + extents[1].toInt(),
                      client.value(QStringLiteral("Height")) + extents[2].toInt() + extents[3].toInt());
    const QStringList screen = xdotool({QStringLiteral("getdisplaygeometry")}).value(0).split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(screen.size(), 2);
    const int dx = 2 * frame.x() + frame.width() - screen[0].toInt();
    const int dy = 2 * frame.y() + frame.height() - screen[1].toInt();
    QVERIFY2(qAbs(dx) <= 2 && qAbs(dy) <= 2,
             qPrintable(QStringLiteral("box off the centre by %1/2, %2/2 px").arg(dx).arg(dy)));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(run.process.waitForFinished(30000), "Enter did not close the error box");
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), SettingErrorExitCode);
}

QTEST_GUILESS_MAIN(TestBadSettings)
#include "tst_badsettings.moc"
