// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LoginFieldLimit.h"
#include "Startup.h"
#include "TestFiles.h"

#include <QtTest>

#include <filesystem>
#include <string>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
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
// DISPLAY) the box waits for the player: through the driver the test checks
// that the box gets the keyboard focus, is the program's only window, shows
// the message and lies at the centre of the screen, answers it with Enter
// and checks the exit code, and checks that a usable file brings up the
// login window alone, which then logs in with the name.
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

// The cases beyond what can stand in the file's place (SettingPlace,
// TestFiles.h), numbered after those.
enum class Place {
    Missing = SettingPlaceCount,
    File,
    SystemFile,         // the file in the system's folder ($XDG_CONFIG_DIRS), a usable one beside the program
    RelativeConfigHome, // XDG_CONFIG_HOME relative: the file in ~/.config, a usable one in the relative folder
    // File names are bytes: the program and its file in a folder whose name
    // is not UTF-8, or the player's file under such an XDG_CONFIG_HOME.
    ProgramInByteFolder,
    ByteConfigHome,
    FileForConfigFolder,   // a file where $XDG_CONFIG_HOME/zarn should be, a usable file beside the program
    LongConfigHome,        // XDG_CONFIG_HOME with a name longer than the file system allows
    FileWithoutRuntimeDir, // the file beside the program, XDG_RUNTIME_DIR unset (Qt makes up one and says so)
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
        unlockFolder(QFileInfo(settingPath).absolutePath());
        // QTemporaryDir cannot name a folder whose name is not UTF-8.
        if (!byteFolder.empty())
            std::filesystem::remove_all(byteFolder);
    }
    // Standard error so far.
    const QByteArray &errors()
    {
        errorOutput += process.readAllStandardError();
        return errorOutput;
    }
    QTemporaryDir dir;
    QString program;
    QString settingPath;
    QProcess process;
    bool asOtherUser = false;
    std::string byteFolder; // made with a name that is not UTF-8
    QByteArray errorOutput;
    QByteArray driverOutput; // what the driver printed and was not read yet
    QStringList driverLog;   // every line it printed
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

// Sends a command to the test driver in the program, which takes them from
// standard input, and waits for it to be done. Returns its answer: the line
// that starts with its verb ("geometry box 1 2 3 4"), or "ok COMMAND"; an
// empty string when it failed, or the program ended or went silent
// (run.driverLog has every line).
QString drive(Run &run, const QString &command)
{
    const QString prefix = QStringLiteral("zarn-driver: ");
    const QString verb = command.section(u' ', 0, 0);
    run.process.write(command.toUtf8() + '\n');
    for (;;) {
        qsizetype end;
        while ((end = run.driverOutput.indexOf('\n')) < 0) {
            if (!run.process.waitForReadyRead(20000))
                return QString();
            run.driverOutput += run.process.readAllStandardOutput();
        }
        const QString line = QString::fromUtf8(run.driverOutput.left(end));
        run.driverOutput.remove(0, end + 1);
        run.driverLog.append(line);
        if (!line.startsWith(prefix))
            continue;
        const QString answer = line.mid(prefix.size());
        if (answer.startsWith(QLatin1String("FAILED:")))
            return QString();
        if (answer == QStringLiteral("ok ") + command || answer.startsWith(verb + u' '))
            return answer;
    }
}

// The text of a "text NAME TEXT" answer, its \n and \\ undone.
QString textOf(const QString &answer)
{
    const QString escaped = answer.section(u' ', 2);
    QString text;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == u'\\' && i + 1 < escaped.size())
            text += escaped[++i] == u'n' ? u'\n' : escaped[i];
        else
            text += escaped[i];
    }
    return text;
}

// The numbers after the first two words of an answer ("geometry box X Y W H").
QRect rectOf(const QString &answer)
{
    const QStringList fields = answer.split(u' ');
    if (fields.size() != 6)
        return {};
    return {fields[2].toInt(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt()};
}

#ifdef Q_OS_UNIX
// Bytes for printf's %b: what is not plain ASCII as an octal escape, so
// that a name that is not UTF-8 passes through QProcess's UTF-8 arguments.
QString forPrintf(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\0%1").arg(byte, 3, 8, QLatin1Char('0'));
    }
    return text;
}

void writeBytePath(const QByteArray &path, const QByteArray &contents, mode_t mode = 0600)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0 || ::write(fd, contents.constData(), size_t(contents.size())) != ssize_t(contents.size()))
        qFatal("cannot write %s", path.constData());
    ::close(fd);
}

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

// The test driver, for the same reason, from a copy in the run's directory.
void giveDriverToOthers(QProcessEnvironment &environment, const QString &root)
{
    const QString from = QStringLiteral(ZARN_DRIVER_PLUGINS "/generic");
    const QString plugins = root + QStringLiteral("/plugins");
    const QString to = plugins + QStringLiteral("/generic");
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + u'/' + name, to + u'/' + name) ||
            !QFile::setPermissions(to + u'/' + name, QFileDevice::ReadOwner | QFileDevice::ReadOther))
            qFatal("cannot copy the test driver %s", qPrintable(name));
    }
    for (const QString &folder : {plugins, to})
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), plugins);
}
#endif

// The run's directory and its copy of the program.
void copyProgram(Run &run)
{
    if (!run.dir.isValid())
        qFatal("cannot make a temporary directory");
    run.program = run.dir.path() + u'/' + ProgramFileName;
    if (!QFile::copy(QStringLiteral(ZARN_PROGRAM_PATH), run.program) ||
        !QFile::setPermissions(run.program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        qFatal("cannot copy the program");
}

// An XDG_CONFIG_HOME whose name is longer than a file system allows.
QString longConfigHome(const QString &root)
{
    return root + u'/' + QString(256, u'x');
}

// Where the program finds the case's setting file, and the usable files it
// must pass over on its way there. False (with the reason in *skip) when
// this system has no such place.
bool chooseSettingPath(Run &run, int place, bool inConfigDir, QString *skip)
{
    const QString root = run.dir.path();
    const QString configHome = root + QStringLiteral("/config");
#ifdef Q_OS_WIN
    // The player's own file on Windows: %APPDATA%\Zarn\Project1.ini.
    const QString playerFile = configHome + QStringLiteral("/Zarn/Project1.ini");
    if (Place(place) == Place::SystemFile || Place(place) == Place::RelativeConfigHome ||
        Place(place) == Place::FileForConfigFolder || Place(place) == Place::LongConfigHome) {
        *skip = QStringLiteral("the XDG places are Linux's");
        return false;
    }
    if (Place(place) == Place::ProgramInByteFolder || Place(place) == Place::ByteConfigHome) {
        *skip = QStringLiteral("Windows file names are UTF-16, not bytes");
        return false;
    }
#else
    Q_UNUSED(skip);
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
    // Named as the player reads it: U+FFFD for the byte that is not UTF-8.
    if (Place(place) == Place::ProgramInByteFolder)
        run.settingPath = root + QStringLiteral("/lat1\uFFFD/Project1.ini");
    if (Place(place) == Place::ByteConfigHome)
        run.settingPath = root + QStringLiteral("/config\uFFFD/zarn/Project1.ini");
    if (Place(place) == Place::LongConfigHome)
        run.settingPath = longConfigHome(root) + QStringLiteral("/zarn/Project1.ini");
    QDir().mkpath(configHome);
    return true;
}

#ifdef Q_OS_UNIX
// root reads any file: a case about a file that may not be read runs the
// program as nobody instead, who must be able to reach the run's directory.
bool canRunAsNobody(Run &run, QString *skip)
{
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        *skip = QStringLiteral("running as root without setpriv");
        return false;
    }
    // (The run's own directory is opened to others when it starts.)
    if (const QString blocked = closedToOthers(QFileInfo(run.dir.path()).path()); !blocked.isEmpty()) {
        *skip = QStringLiteral("running as root, the program runs as nobody, who cannot enter %1").arg(blocked);
        return false;
    }
    run.asOtherUser = true;
    return true;
}
#endif

// The program and its file in a folder whose name is not UTF-8, or the
// player's file under such an XDG_CONFIG_HOME (QTemporaryDir cannot name
// such a folder: the run removes it).
bool placeInByteFolder(Run &run, int place, const QByteArray &contents, QString *skip)
{
#ifdef Q_OS_UNIX
    Q_UNUSED(skip);
    const QString root = run.dir.path();
    if (Place(place) == Place::ProgramInByteFolder) {
        const QByteArray folder = QFile::encodeName(root) + "/lat1\xFF";
        QFile program(QStringLiteral(ZARN_PROGRAM_PATH));
        if (::mkdir(folder.constData(), 0700) != 0 || !program.open(QIODevice::ReadOnly))
            qFatal("cannot copy the program");
        run.byteFolder = folder.toStdString();
        writeBytePath(folder + '/' + QFile::encodeName(ProgramFileName), program.readAll(), 0700);
        writeBytePath(folder + "/Project1.ini", contents);
        return true;
    }
    const QByteArray folder = QFile::encodeName(root + QStringLiteral("/config")) + "\xFF";
    if (::mkdir(folder.constData(), 0700) != 0 || ::mkdir((folder + "/zarn").constData(), 0700) != 0)
        qFatal("cannot make the folders");
    run.byteFolder = folder.toStdString();
    writeBytePath(folder + "/zarn/Project1.ini", contents);
    return true;
#else
    Q_UNUSED(run);
    Q_UNUSED(place);
    Q_UNUSED(contents);
    *skip = QStringLiteral("Windows file names are UTF-16, not bytes");
    return false;
#endif
}

// Puts the case's setting file (or what stands in its place) at
// run.settingPath. False (with the reason in *skip) when this machine cannot
// set the case up.
bool placeSettingFile(Run &run, int place, const QByteArray &contents, QString *skip)
{
    switch (Place(place)) {
    case Place::Missing:
        return true;
    case Place::File:
    case Place::FileWithoutRuntimeDir:
    case Place::SystemFile:
    case Place::RelativeConfigHome:
        writeTestFile(run.settingPath, contents);
        return true;
    case Place::FileForConfigFolder:
        writeTestFile(run.dir.path() + QStringLiteral("/Project1.ini"), "AdminLogin=Obok\n");
        makeSettingPlace(SettingPlace::FileOnTheWay, run.settingPath, run.dir.path(), contents);
        return true;
    case Place::LongConfigHome:
        return true;
    case Place::ProgramInByteFolder:
    case Place::ByteConfigHome:
        return placeInByteFolder(run, place, contents, skip);
    }
    const auto special = SettingPlace(place);
    *skip = makeSettingPlace(special, run.settingPath, run.dir.path(), contents);
    if (!skip->isEmpty())
        return false;
#ifdef Q_OS_UNIX
    if ((special == SettingPlace::Unreadable || special == SettingPlace::InLockedFolder) && ::geteuid() == 0)
        return canRunAsNobody(run, skip);
#endif
    return true;
}

// The program's environment: the platform, the test driver when a script for
// it is given ("-": its commands come from drive()), the display, and a home
// of its own, so that no setting of the machine's user is read and nothing
// is written outside the run's directory.
QProcessEnvironment programEnvironment(const Run &run, int place, const QString &platform, const QString &display,
                                       const QString &driverScript)
{
    const QString root = run.dir.path();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!driverScript.isEmpty()) {
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(ZARN_DRIVER_PLUGINS));
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                           QStringLiteral("zarndriver:") + QString::fromLatin1(QUrl::toPercentEncoding(driverScript)));
    }
    if (display.isEmpty())
        environment.remove(QStringLiteral("DISPLAY"));
    else
        environment.insert(QStringLiteral("DISPLAY"), display);
    for (const auto &[name, sub] :
         {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_CONFIG_DIRS", "xdg"},
          std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_RUNTIME_DIR", "runtime"}}) {
        const QString path = root + u'/' + QLatin1String(sub);
        QDir().mkpath(path);
        environment.insert(QLatin1String(name), path);
    }
    if (Place(place) == Place::RelativeConfigHome)
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("config")); // the working directory's
    if (Place(place) == Place::LongConfigHome)
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), longConfigHome(root));
    if (Place(place) == Place::FileWithoutRuntimeDir)
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
#ifdef Q_OS_WIN
    environment.insert(QStringLiteral("APPDATA"), QDir::toNativeSeparators(root + QStringLiteral("/config")));
#endif
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
}

#ifdef Q_OS_UNIX
// The program run as nobody, with the run's directory, the program and what
// it reads handed over.
void runAsNobody(Run &run, QProcessEnvironment &environment, const QString &driverScript)
{
    const QString root = run.dir.path();
    giveSuppressionsToOthers(environment, root);
    if (!driverScript.isEmpty())
        giveDriverToOthers(environment, root);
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
}

// The program started by the shell, which makes the bytes of a name that is
// not UTF-8 (QProcess takes names as UTF-8).
void runThroughShell(Run &run, int place)
{
    const QString root = run.dir.path();
    const bool configHomeBytes = Place(place) == Place::ByteConfigHome;
    const QByteArray program = configHomeBytes
                                   ? QFile::encodeName(run.program)
                                   : QFile::encodeName(root) + "/lat1\xFF/" + QFile::encodeName(ProgramFileName);
    run.process.setProgram(QStringLiteral("/bin/sh"));
    run.process.setArguments(
        {QStringLiteral("-c"),
         QStringLiteral("if [ -n \"$2\" ]; then XDG_CONFIG_HOME=\"$(printf %b \"$2\")\"; "
                        "export XDG_CONFIG_HOME; fi; exec \"$(printf %b \"$1\")\""),
         QStringLiteral("sh"), forPrintf(program),
         configHomeBytes ? forPrintf(QFile::encodeName(root + QStringLiteral("/config")) + "\xFF") : QString()});
}
#endif

// The program itself; as nobody (run.asOtherUser); or through the shell
// when its folder's or XDG_CONFIG_HOME's name is not UTF-8.
void chooseProgram(Run &run, int place, QProcessEnvironment &environment, const QString &driverScript)
{
    run.process.setProgram(run.program);
#ifdef Q_OS_UNIX
    if (run.asOtherUser)
        runAsNobody(run, environment, driverScript);
    else if (Place(place) == Place::ProgramInByteFolder || Place(place) == Place::ByteConfigHome)
        runThroughShell(run, place);
#else
    Q_UNUSED(place);
    Q_UNUSED(environment);
    Q_UNUSED(driverScript);
#endif
}

// Sets up the directory, the copy of the program and the setting file, and
// starts the program on the given platform, with the test driver when a
// script for it is given ("-": its commands come from drive()). Returns
// false (with the reason in *skip) when this machine cannot set the case up.
bool startRun(Run &run, int place, const QByteArray &contents, bool inConfigDir, const QString &platform,
              const QString &display, QString *skip, const QString &driverScript = QString())
{
    copyProgram(run);
    if (!chooseSettingPath(run, place, inConfigDir, skip) || !placeSettingFile(run, place, contents, skip))
        return false;
    QProcessEnvironment environment = programEnvironment(run, place, platform, display, driverScript);
    chooseProgram(run, place, environment, driverScript);
    run.process.setWorkingDirectory(run.dir.path());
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
        << int(Place::File) << general + QByteArray(LoginFieldTextLimit + 1, 'z') + "\n"
        << false << false
        << QStringLiteral("nazwa jest dłuższa, niż mieści pole Login (limit znaków: %1).").arg(LoginFieldTextLimit);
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
        << int(SettingPlace::Directory) << QByteArray() << false << false << "w miejscu pliku jest katalog.";
    QTest::newRow("no read permission") << int(SettingPlace::Unreadable) << general + "Riru\n"
                                        << false << false << "nie można odczytać pliku (brak uprawnienia do odczytu).";
    QTest::newRow("FIFO in the file's place") << int(SettingPlace::Fifo) << QByteArray() << false << false
                                              << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik.";
    QTest::newRow("player's file a link to a FIFO") << int(SettingPlace::LinkToFifo) << QByteArray() << true << false
                                                    << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik.";
    QTest::newRow("a socket") << int(SettingPlace::Socket) << QByteArray() << false << false
                              << "w miejscu pliku jest gniazdo, a nie zwykły plik.";
    QTest::newRow("a link to /dev/zero") << int(SettingPlace::LinkToDevice) << QByteArray() << false << false
                                         << "w miejscu pliku jest urządzenie, a nie zwykły plik.";
    QTest::newRow("a link to a file that is gone")
        << int(SettingPlace::BrokenLink) << QByteArray() << false << false
        << "nie można odczytać pliku (dowiązanie wskazuje nieistniejący plik).";
    QTest::newRow("a link loop") << int(SettingPlace::LinkLoop) << QByteArray() << false << false
                                 << "nie można odczytać pliku (dowiązania tworzą pętlę).";
    QTest::newRow("player's file in a folder that cannot be entered")
        << int(SettingPlace::InLockedFolder) << general + "Tester\n"
        << true << false << "nie można odczytać pliku (brak dostępu do katalogu \u201E%1\u201D).";
    QTest::newRow("the system's file before the one beside the program") << int(Place::SystemFile) << general + "\n"
                                                                         << false << false << "wartość jest pusta.";
    QTest::newRow("a relative XDG_CONFIG_HOME is ignored") << int(Place::RelativeConfigHome) << general + "\n"
                                                           << false << false << "wartość jest pusta.";
    QTest::newRow("player's file, usable") << int(Place::File) << general + "Tester\n" << true << true << "Tester";
    QTest::newRow("beside the program in a folder whose name is not UTF-8")
        << int(Place::ProgramInByteFolder) << general + "Beside\n"
        << false << true << "Beside";
    QTest::newRow("beside the program in a folder whose name is not UTF-8, refused")
        << int(Place::ProgramInByteFolder) << general + "\n"
        << false << false << "wartość jest pusta.";
    QTest::newRow("XDG_CONFIG_HOME not UTF-8") << int(Place::ByteConfigHome) << general + "Bajty\n"
                                               << true << true << "Bajty";
    QTest::newRow("XDG_CONFIG_HOME not UTF-8, refused") << int(Place::ByteConfigHome) << general + "\n"
                                                        << true << false << "wartość jest pusta.";
    QTest::newRow("a file where the player's folder should be")
        << int(Place::FileForConfigFolder) << general + "Tester\n"
        << true << false << "nie można odczytać pliku (\u201E%1\u201D nie jest katalogiem).";
    QTest::newRow("XDG_CONFIG_HOME with a name longer than the file system allows")
        << int(Place::LongConfigHome) << QByteArray() << true << false
        << "nie można odczytać pliku (ścieżka zawiera nazwę dłuższą niż 255 bajtów, na co system plików nie "
           "pozwala).";
    // Standard error holds the game's lines alone: not Qt's English one
    // about the runtime folder it makes up.
    QTest::newRow("no XDG_RUNTIME_DIR, usable") << int(Place::FileWithoutRuntimeDir) << general + "Tester\n"
                                                << false << true << "Tester";
    QTest::newRow("no XDG_RUNTIME_DIR, empty value") << int(Place::FileWithoutRuntimeDir) << general + "\n"
                                                     << false << false << "wartość jest pusta.";
    QTest::newRow("player's file, empty value") << int(Place::File) << general + "\n"
                                                << true << false << "wartość jest pusta.";
}

void TestBadSettings::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(ZARN_PROGRAM_PATH)).isExecutable(), ZARN_PROGRAM_PATH);
    // The suite's X server (scripts/xserver, a CTest fixture) or none.
    m_display = qEnvironmentVariable("DISPLAY");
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
    const QString loginCheck = starts ? QStringLiteral("login ") + problem : QString();
    if (!startRun(run, place, contents, inConfigDir, QStringLiteral("offscreen"), QString(), &skip, loginCheck))
        QSKIP(qPrintable(skip));
    if (starts) {
        QVERIFY2(run.process.waitForFinished(60000), "the login check did not end");
        const QByteArray output = run.process.readAllStandardOutput();
        QVERIFY2(run.process.exitStatus() == QProcess::NormalExit && run.process.exitCode() == 0,
                 (output + run.process.readAllStandardError()).constData());
        QVERIFY2(output.contains("zarn-driver: logged in as " + problem.toUtf8() + '\n'), output.constData());
        // Nothing for the player on standard error (the toolkit's notices
        // are not shown in a normal run).
        const QByteArray errors = run.process.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());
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
    // The refusal's line alone.
    QCOMPARE(QString::fromUtf8(errors), message + u'\n');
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
    QSKIP("runs the program on Qt's X11 platform; under Wine the e2e run checks the windows");
#endif
    if (m_display.isEmpty())
        QSKIP("needs an X display (the suite's Xvfb, scripts/xserver)");

    Run run;
    QString skip;
    if (!startRun(run, place, contents, inConfigDir, QStringLiteral("xcb"), m_display, &skip, QStringLiteral("-")))
        QSKIP(qPrintable(skip));
    const auto log = [&run] { return run.driverLog.join(u'\n').toUtf8() + '\n' + run.errors(); };

    if (starts) {
        // The login window alone: the other windows stay hidden, and no box;
        // then a whole login with the name.
        QVERIFY2(!drive(run, QStringLiteral("expect TZarn active")).isEmpty(), log().constData());
        QCOMPARE(drive(run, QStringLiteral("windows")), QStringLiteral("windows TZarn"));
        QVERIFY2(!drive(run, QStringLiteral("login ") + problem).isEmpty(), log().constData());
        QVERIFY2(run.driverLog.contains(QStringLiteral("zarn-driver: logged in as ") + problem), log().constData());
        QVERIFY2(run.process.waitForFinished(30000), "the program did not end");
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
        QVERIFY2(run.errors().isEmpty(), run.errors().constData());
        return;
    }

    // The box gets the keyboard focus, and no game window was made: the box,
    // captioned with the title, is all.
    QVERIFY2(!drive(run, QStringLiteral("expect box active")).isEmpty(), log().constData());
    QCOMPARE(drive(run, QStringLiteral("windows")), QStringLiteral("windows box"));
    QCOMPARE(drive(run, QStringLiteral("caption box")), QStringLiteral("caption box ") + ProgramName);
    // The message is on stderr before the box shows, and the box says the same.
    QTRY_VERIFY2_WITH_TIMEOUT(run.errors().contains('\n'), log().constData(), 10000);
    const QString message = firstLine(run.errors());
    QVERIFY2(message.startsWith(expectedMessage(run.settingPath, problem)), qPrintable(message));
    QCOMPARE(textOf(drive(run, QStringLiteral("text box"))), message);

    // The program's standard box: its outer frame at the centre of the
    // screen, once the window manager has framed it.
    QPoint off;
    const auto centred = [&run, &off] {
        const QRect frame = rectOf(drive(run, QStringLiteral("geometry box")));
        const QRect screen = rectOf(drive(run, QStringLiteral("screen box")));
        off = 2 * (frame.topLeft() - screen.topLeft()) +
              QPoint(frame.width() - screen.width(), frame.height() - screen.height());
        return frame.isValid() && screen.isValid() && qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        centred(),
        qPrintable(QStringLiteral("box off the centre by %1/2, %2/2 px\n").arg(off.x()).arg(off.y()) +
                   QString::fromUtf8(log())),
        10000);

    // Enter as the player gives it, in the box.
    QVERIFY2(!drive(run, QStringLiteral("key box Return")).isEmpty(), log().constData());
    QVERIFY2(run.process.waitForFinished(30000), "Enter did not close the error box");
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), SettingErrorExitCode);
    QCOMPARE(QString::fromUtf8(run.errors()), message + u'\n');
}

QTEST_GUILESS_MAIN(TestBadSettings)
#include "tst_badsettings.moc"
