// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdminSetting.h"
#include "GameFixture.h"
#include "NativePath.h"
#include "ScriptedMessageBoxes.h"
#include "SettingLookup.h"
#include "Startup.h"
#include "TApplication.h"
#include "TestFiles.h"

#include <QtTest>

#include <memory>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Which setting file start-up reads: the first that exists of the player's
// own file, the system's files and the file beside the program, read as a
// whole; each refused by the same rules, naming its own path.
class TestSettingLookup : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each data row and cleanup after it, also when the row failed, so a
    // row starts with its own empty folder and the environment the program was launched with.
    void init();
    void cleanup();
    // QtTest pairs a slot with the one of the same name ending in _data: that one fills the table,
    // and the plain one then runs once for each row of it.
    void candidates_data();
    void candidates();
    void firstThatExists_data();
    void firstThatExists();
    void startUp_data();
    void startUp();
    void nativePaths_data();
    void nativePaths();
    void bytePaths_data();
    void bytePaths();
    void homeWithoutHome();

private:
    // Made in init and dropped in cleanup. It is held by pointer because the folder is deleted
    // from disk when the QTemporaryDir is destroyed, which has to happen after each row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Values of the variables as init found them. A null value means the variable was not set, an
    // empty one that it was set to nothing; cleanup relies on the difference.
    QHash<QByteArray, QByteArray> m_saved;
    // The current directory before the row. One row of startUp moves into the test's folder, and
    // cleanup has to leave that folder before deleting it.
    QString m_workingDir;
};

namespace {

// The variables that the tests change. init and cleanup walk this list, so a test that sets
// another variable must add it here, or its value leaks into the rows after it.
const char *const Variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};

// An empty argument stands for a variable that is not set. The program's folder is the same for
// all callers; a row that needs another one changes the returned value.
SettingEnvironment linuxEnvironment(const QString &home, const QString &configHome, const QString &configDirs)
{
    SettingEnvironment environment;
    environment.home = home;
    environment.xdgConfigHome = configHome;
    environment.xdgConfigDirs = configDirs;
    environment.programDir = QStringLiteral("/usr/lib/zarn");
    return environment;
}

// The home folder and XDG_CONFIG_HOME are filled in on purpose: the Windows rows expect no path
// below /home/gracz, so a lookup that used them there would fail.
SettingEnvironment windowsEnvironment(const QString &appData)
{
    SettingEnvironment environment;
    environment.windows = true;
    environment.appData = appData;
    // Windows programs see the XDG variables only when someone sets them.
    environment.home = QStringLiteral("/home/gracz");
    environment.xdgConfigHome = QStringLiteral("/home/gracz/.config");
    environment.programDir = QStringLiteral("C:/Gry/Zarn");
    return environment;
}

// What stands at one place of the lookup in a row of firstThatExists.
enum class At { Nothing, File, Directory, BrokenLink, LinkToFifo, InLockedFolder, FileForFolder };

// The contents count only for At::File. For the other kinds firstThatExists writes its own bytes
// or none.
struct Place {
    At at = At::Nothing;
    QByteArray contents;
};

Place nothing()
{
    return {};
}
Place file(const char *contents)
{
    return {At::File, contents};
}
// For the kinds that need no contents from the row.
Place at(At what)
{
    return {what, {}};
}

} // namespace

// Lets a list of places be a column of test data. The macro has to stand at global scope, hence
// after the namespace is closed.
Q_DECLARE_METATYPE(Place)

void TestSettingLookup::init()
{
    // Saved before the test function runs, so what is kept is the value from outside the tests.
    for (const char *name : Variables)
        m_saved.insert(name, qgetenv(name));
    m_workingDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The order matters: the windows go first, then the current directory is put back, and the folder
// is deleted last, when nothing stands in it any more.
void TestSettingLookup::cleanup()
{
    // A successful StartGame leaves its windows behind. They must be gone before the next row,
    // since a refused start is checked by there being no windows at all.
    Application->DestroyForms();
    AdminLogin.clear();
    // startUp puts the directory back itself, but a check that fails before that point returns
    // early. Some systems will not delete a folder that is the current directory.
    QDir::setCurrent(m_workingDir);
    for (const char *name : Variables) {
        // A variable that was not set is removed again, not set to an empty string, so that the
        // process ends up with exactly what it had.
        if (m_saved.value(name).isNull())
            qunsetenv(name);
        else
            qputenv(name, m_saved.value(name));
    }
    m_saved.clear();
    // Deletes the folder with the row's files. This needs rights to enter each folder, which is
    // why firstThatExists unlocks the locked ones before its checks.
    m_dir.reset();
}

// The environments are built by hand and nothing is read from disk, so the Windows rules are
// tested on Linux too, and the other way round. Each expected list is in lookup order.
void TestSettingLookup::candidates_data()
{
    QTest::addColumn<SettingEnvironment>("environment");
    QTest::addColumn<QStringList>("paths");

    // Expected when XDG_CONFIG_HOME gives no usable folder: the home folder with /.config added.
    const QString user = QStringLiteral("/home/gracz/.config/zarn/Project1.ini");
    // Expected when XDG_CONFIG_DIRS is empty.
    const QString system = QStringLiteral("/etc/xdg/zarn/Project1.ini");
    const QString beside = QStringLiteral("/usr/lib/zarn/Project1.ini");

    QTest::newRow("defaults") << linuxEnvironment(QStringLiteral("/home/gracz"), {}, {})
                              << QStringList{user, system, beside};
    // The variable replaces ~/.config and does not add a place: the list still has three paths,
    // and none of them lies below /home/gracz.
    QTest::newRow("XDG_CONFIG_HOME") << linuxEnvironment(QStringLiteral("/home/gracz"), QStringLiteral("/cfg"), {})
                                     << QStringList{QStringLiteral("/cfg/zarn/Project1.ini"), system, beside};
    // Both slashes at the end go, so the path has a single one before "zarn".
    QTest::newRow("XDG_CONFIG_HOME with a trailing slash")
        << linuxEnvironment(QStringLiteral("/home/gracz"), QStringLiteral("/cfg//"), {})
        << QStringList{QStringLiteral("/cfg/zarn/Project1.ini"), system, beside};
    QTest::newRow("relative XDG_CONFIG_HOME is ignored")
        << linuxEnvironment(QStringLiteral("/home/gracz"), QStringLiteral("cfg"), {})
        << QStringList{user, system, beside};
    QTest::newRow("XDG_CONFIG_HOME of a dot is relative")
        << linuxEnvironment(QStringLiteral("/home/gracz"), QStringLiteral("./cfg"), {})
        << QStringList{user, system, beside};
    // With neither a home nor XDG_CONFIG_HOME there is no player's place at all; the list is
    // shorter and does not begin with a path like "/.config/zarn/Project1.ini".
    QTest::newRow("no home") << linuxEnvironment({}, {}, {}) << QStringList{system, beside};
    QTest::newRow("relative home") << linuxEnvironment(QStringLiteral("gracz"), {}, {}) << QStringList{system, beside};
    QTest::newRow("no home, but XDG_CONFIG_HOME")
        << linuxEnvironment({}, QStringLiteral("/cfg"), {})
        << QStringList{QStringLiteral("/cfg/zarn/Project1.ini"), system, beside};
    // Folders that are given take the place of /etc/xdg, in their own order, and the slash after
    // "/b/" is not doubled.
    QTest::newRow("XDG_CONFIG_DIRS in order")
        << linuxEnvironment(QStringLiteral("/home/gracz"), {}, QStringLiteral("/a:/b/"))
        << QStringList{user, QStringLiteral("/a/zarn/Project1.ini"), QStringLiteral("/b/zarn/Project1.ini"), beside};
    // Split at the colons this gives "", "/a", "", "etc/xdg", "/b" and "". Only the two absolute
    // folders remain, still in order.
    QTest::newRow("empty and relative XDG_CONFIG_DIRS folders are ignored")
        << linuxEnvironment(QStringLiteral("/home/gracz"), {}, QStringLiteral(":/a::etc/xdg:/b:"))
        << QStringList{user, QStringLiteral("/a/zarn/Project1.ini"), QStringLiteral("/b/zarn/Project1.ini"), beside};
    // The variable is set but names no usable folder. The default does not come back for it:
    // /etc/xdg is missing from the expected list.
    QTest::newRow("XDG_CONFIG_DIRS of relative folders only")
        << linuxEnvironment(QStringLiteral("/home/gracz"), {}, QStringLiteral("xdg")) << QStringList{user, beside};
    // An empty folder joined with "/Project1.ini" would name a file at the root of the disk, so
    // the place has to be left out instead.
    SettingEnvironment unknownProgram = linuxEnvironment(QStringLiteral("/home/gracz"), {}, {});
    unknownProgram.programDir.clear();
    QTest::newRow("the program's folder unknown: no file beside it, none at the root")
        << unknownProgram << QStringList{user, system};
    // Here the root really is the program's folder. The path must have one slash, not the two that
    // plain joining of "/" and "/Project1.ini" would give.
    SettingEnvironment atRoot = linuxEnvironment(QStringLiteral("/home/gracz"), {}, {});
    atRoot.programDir = QStringLiteral("/");
    QTest::newRow("the program at the root") << atRoot << QStringList{user, system, QStringLiteral("/Project1.ini")};
    // Bytes that are not UTF-8 stay in the paths (NativePath.h).
    const QString byteFF = fromNativePath("/cfg\xFF");
    QTest::newRow("XDG_CONFIG_HOME not UTF-8")
        << linuxEnvironment(QStringLiteral("/home/gracz"), byteFF, {})
        << QStringList{byteFF + QStringLiteral("/zarn/Project1.ini"), system, beside};

    // Backslashes come out as slashes, the folder is "Zarn" with a capital letter, and there is no
    // system place between the player's file and the one beside the program.
    QTest::newRow("Windows") << windowsEnvironment(QStringLiteral("C:\\Users\\gracz\\AppData\\Roaming"))
                             << QStringList{QStringLiteral("C:/Users/gracz/AppData/Roaming/Zarn/Project1.ini"),
                                            QStringLiteral("C:/Gry/Zarn/Project1.ini")};
    // The two slashes at the start mark a network share, so they must survive although doubled
    // slashes elsewhere are dropped.
    QTest::newRow("Windows, APPDATA on a network share")
        << windowsEnvironment(QStringLiteral("\\\\serwer\\profile\\gracz"))
        << QStringList{QStringLiteral("//serwer/profile/gracz/Zarn/Project1.ini"),
                       QStringLiteral("C:/Gry/Zarn/Project1.ini")};
    QTest::newRow("Windows without APPDATA")
        << windowsEnvironment({}) << QStringList{QStringLiteral("C:/Gry/Zarn/Project1.ini")};
    QTest::newRow("Windows, relative APPDATA is ignored")
        << windowsEnvironment(QStringLiteral("AppData")) << QStringList{QStringLiteral("C:/Gry/Zarn/Project1.ini")};
    // "C:AppData" has a drive but no slash after it. Windows takes it from the current directory
    // of that drive, so it counts as relative.
    QTest::newRow("Windows, APPDATA without a folder after the drive")
        << windowsEnvironment(QStringLiteral("C:AppData")) << QStringList{QStringLiteral("C:/Gry/Zarn/Project1.ini")};
}

// The whole list is compared, so an extra, missing or misplaced path fails the row.
void TestSettingLookup::candidates()
{
    QFETCH(SettingEnvironment, environment);
    QFETCH(QStringList, paths);
    QCOMPARE(settingFileCandidates(environment), paths);
}

// Four places in lookup order: the player's file, two system folders, the
// file beside the program. The first with anything there is read as a whole.
void TestSettingLookup::firstThatExists_data()
{
    QTest::addColumn<QList<Place>>("places");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");   // when ok
    // An index into the row's places, from 0 to 3; -1 in the rows that succeed, where it is not
    // used.
    QTest::addColumn<int>("named");       // the place the refusal names, when not ok
    QTest::addColumn<QString>("problem"); // its cause

    const Place usable = file("AdminLogin=Gracz\n");
    // The key is there without a value, which is refused. It differs from a file without the key,
    // which gives the default name.
    const Place empty = file("AdminLogin=\n");

    // "Riru" is the name used when no file sets one.
    QTest::newRow("nothing anywhere") << QList{nothing(), nothing(), nothing(), nothing()} << true << "Riru" << -1
                                      << "";
    QTest::newRow("beside the program only")
        << QList{nothing(), nothing(), nothing(), file("AdminLogin=Obok\n")} << true << "Obok" << -1 << "";
    QTest::newRow("the system's file before the one beside the program")
        << QList{nothing(), nothing(), file("AdminLogin=System\n"), file("AdminLogin=Obok\n")} << true << "System" << -1
        << "";
    QTest::newRow("the first system folder first")
        << QList{nothing(), file("AdminLogin=Pierwszy\n"), file("AdminLogin=Drugi\n"), nothing()} << true << "Pierwszy"
        << -1 << "";
    QTest::newRow("the player's file first")
        << QList{usable, file("AdminLogin=System\n"), nothing(), file("AdminLogin=Obok\n")} << true << "Gracz" << -1
        << "";
    // The first file has no AdminLogin and the second has one. The result is the default "Riru",
    // not "System": files are not merged.
    QTest::newRow("the first file wins as a whole, even without the key")
        << QList{file("[General]\nOther=1\n"), file("AdminLogin=System\n"), nothing(), nothing()} << true << "Riru"
        << -1 << "";
    // The later files would give "Gracz". Success here would mean that the player's mistake was
    // silently passed over.
    QTest::newRow("a refused player's file is not passed over")
        << QList{empty, usable, nothing(), usable} << false << "" << 0 << "wartość jest pusta";
    QTest::newRow("a refused system file names its own path")
        << QList{nothing(), nothing(), empty, usable} << false << "" << 2 << "wartość jest pusta";
    QTest::newRow("a refused file beside the program")
        << QList{nothing(), nothing(), nothing(), empty} << false << "" << 3 << "wartość jest pusta";
    QTest::newRow("a directory in the player's file's place")
        << QList{at(At::Directory), usable, nothing(), nothing()} << false << "" << 0 << "w miejscu pliku jest katalog";
    // QFile::exists follows links and says no for a broken one, so a lookup by that alone would go
    // on to the next place. The link itself has to count as something being there.
    QTest::newRow("a broken link in the player's file's place")
        << QList{at(At::BrokenLink), usable, nothing(), nothing()} << false << "" << 0
        << "nie można odczytać pliku (dowiązanie wskazuje nieistniejący plik)";
    // An ordinary open of a FIFO for reading waits for a writer, and there is none here. The kind
    // of file therefore has to be found out before reading, or start-up would hang.
    QTest::newRow("the player's file a link to a FIFO")
        << QList{at(At::LinkToFifo), usable, nothing(), nothing()} << false << "" << 0
        << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik";
    QTest::newRow("a system file a link to a FIFO")
        << QList{nothing(), at(At::LinkToFifo), nothing(), usable} << false << "" << 1
        << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik";
    // The %1 stays open in the table because the temporary folder's name is known only in
    // firstThatExists, which fills it in.
    QTest::newRow("the player's folder cannot be entered")
        << QList{at(At::InLockedFolder), usable, nothing(), nothing()} << false << "" << 0
        << "nie można odczytać pliku (brak dostępu do katalogu \u201E%1\u201D)";
    QTest::newRow("a file where the player's folder should be")
        << QList{at(At::FileForFolder), usable, nothing(), nothing()} << false << "" << 0
        << "nie można odczytać pliku (\u201E%1\u201D nie jest katalogiem)";
    QTest::newRow("a file where a system folder should be")
        << QList{nothing(), at(At::FileForFolder), nothing(), usable} << false << "" << 1
        << "nie można odczytać pliku (\u201E%1\u201D nie jest katalogiem)";
}

// Builds the row's places on disk, each in a folder of its own, passes their paths to
// readFirstAdminSetting in the same order, and compares either the value or the full text of the
// refusal.
void TestSettingLookup::firstThatExists()
{
    QFETCH(QList<Place>, places);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    QFETCH(int, named);
    QFETCH(QString, problem);

    QStringList paths;
    QStringList lockedFolders;
    for (qsizetype i = 0; i < places.size(); ++i) {
        // For the second place this gives place1/zarn in the test's folder, and
        // place1/zarn/Project1.ini as its file.
        const QString folder = m_dir->filePath(QStringLiteral("place%1/zarn").arg(i));
        const QString path = folder + QStringLiteral("/Project1.ini");
        // Added for empty places too, so that the index in "named" fits both lists.
        paths << path;
        switch (places[i].at) {
        case At::Nothing:
            break;
        case At::File:
            writeTestFile(path, places[i].contents);
            break;
        case At::Directory:
            // Makes a directory that is itself called Project1.ini.
            QVERIFY(QDir().mkpath(path));
            break;
        case At::BrokenLink:
#ifdef Q_OS_UNIX
            QVERIFY(QDir().mkpath(folder));
            // The target gone.ini is never created, so the link leads nowhere.
            QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone.ini")), path));
            break;
#else
            QSKIP("QFile::link makes a shortcut here, which is a plain file");
#endif
        case At::LinkToFifo:
#ifdef Q_OS_UNIX
            QVERIFY(QDir().mkpath(folder));
            // The FIFO has another name in the same folder and Project1.ini is a link to it, so
            // the lookup must judge what the link leads to.
            QVERIFY(::mkfifo(QFile::encodeName(folder + QStringLiteral("/fifo")).constData(), 0600) == 0);
            QVERIFY(QFile::link(folder + QStringLiteral("/fifo"), path));
            break;
#else
            QSKIP("no FIFOs here");
#endif
        case At::FileForFolder:
            // The file is written under the folder's own name, "zarn". The path of Project1.ini
            // then runs through a plain file, and the system cannot look it up.
            writeTestFile(folder, "AdminLogin=Plik\n");
            problem = problem.arg(QDir::toNativeSeparators(folder));
            break;
        case At::InLockedFolder:
#ifdef Q_OS_UNIX
            // Root enters folders whatever their mode, so the lock would have no effect and the
            // file would be read.
            if (::geteuid() == 0)
                QSKIP("running with rights that enter any folder (root); the real program is run as another user "
                      "in badsettings");
#else
            QSKIP("folders are not locked by modes here");
#endif
            // Written before the folder is locked, as nothing can be created in it afterwards. The
            // contents are usable, so only the lock can cause a refusal.
            writeTestFile(path, "AdminLogin=Zamknięty\n");
            // Without the right to search the folder, the system cannot even say whether the file
            // exists. That must not be taken for "nothing there".
            QVERIFY(QFile::setPermissions(folder, {}));
            lockedFolders << folder;
            problem = problem.arg(QDir::toNativeSeparators(folder));
            break;
        }
    }

    // The result is kept and the folders are unlocked before anything is compared: a failing
    // QCOMPARE returns at once, and cleanup could not delete a folder that is still locked.
    const AdminSettingResult result = readFirstAdminSetting(paths);
    for (const QString &folder : lockedFolders)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(result.ok, ok);
    if (ok) {
        QCOMPARE(result.value, value);
    } else {
        // Both values go into one call of arg, which fills the places in a single pass, so a
        // percent sign in the path is not taken for another placeholder.
        QCOMPARE(result.error, QStringLiteral("Nie można użyć ustawienia AdminLogin z pliku \u201E%1\u201D: %2.")
                                   .arg(QDir::toNativeSeparators(paths.at(named)), problem));
    }
}

// The real start-up takes the places from the environment and stops with
// a message naming the refused file, before any window exists.
void TestSettingLookup::startUp_data()
{
    QTest::addColumn<QString>("configHome"); // XDG_CONFIG_HOME, relative to the test's folder unless it is empty
    // When true, XDG_CONFIG_HOME gets the bare word from configHome; otherwise it gets that
    // folder's full path in the test's folder.
    QTest::addColumn<bool>("relativeConfigHome");
    QTest::addColumn<QString>("written"); // the file written, relative to the test's folder
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("adminLogin"); // when it starts

    QTest::newRow("no file: the shipped name") << "config" << false << "" << QByteArray() << true << "Riru";
    QTest::newRow("the player's file") << "config" << false << "config/zarn/Project1.ini"
                                       << QByteArray("AdminLogin=Żaneta\n") << true << "Żaneta";
    QTest::newRow("the player's file refused")
        << "config" << false << "config/zarn/Project1.ini" << QByteArray("AdminLogin=\n") << false << "";
    QTest::newRow("the system's file") << "config" << false << "xdg/zarn/Project1.ini"
                                       << QByteArray("AdminLogin=System\n") << true << "System";
    // A key given twice is refused too; neither value wins.
    QTest::newRow("the system's file refused")
        << "config" << false << "xdg/zarn/Project1.ini" << QByteArray("AdminLogin=A\nAdminLogin=B\n") << false << "";
    QTest::newRow("no XDG_CONFIG_HOME: ~/.config")
        << "" << false << "home/.config/zarn/Project1.ini" << QByteArray("AdminLogin=Domowy\n") << true << "Domowy";
    QTest::newRow("a relative XDG_CONFIG_HOME is ignored: ~/.config")
        << "config" << true << "home/.config/zarn/Project1.ini" << QByteArray("AdminLogin=Domowy\n") << true
        << "Domowy";
}

// Runs the whole way from the environment variables to AdminLogin through StartGame, where the
// tests above call the single steps with ready values.
void TestSettingLookup::startUp()
{
    QFETCH(QString, configHome);
    QFETCH(bool, relativeConfigHome);
    QFETCH(QString, written);
    QFETCH(QByteArray, contents);
    QFETCH(bool, starts);
    QFETCH(QString, adminLogin);
#ifdef Q_OS_WIN
    // Only the row without a file is left on Windows, since the others depend on the XDG
    // variables.
    if (!written.isEmpty() || relativeConfigHome)
        QSKIP("the XDG places are Linux's; on Windows the player's file is %APPDATA%\\Zarn\\Project1.ini "
              "(the candidate rows, and badsettings through the real program)");
#endif

    // The home and system folders are moved into the test's folder, so that setting files of the
    // person or machine running the test cannot change the result.
    qputenv("HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir->filePath(QStringLiteral("xdg"))));
    if (configHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(relativeConfigHome ? configHome : m_dir->filePath(configHome)));
    if (relativeConfigHome) {
        // Were the relative folder taken from the current directory (the
        // test's folder), this file would be read and the start refused.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        writeTestFile(m_dir->filePath(configHome + QStringLiteral("/zarn/Project1.ini")), "AdminLogin=\n");
    }
    if (!written.isEmpty())
        writeTestFile(m_dir->filePath(written), contents);
    // The place beside the program cannot be moved by a variable. A file there would be found last
    // and spoil the row that expects no file.
    QVERIFY2(!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Project1.ini")),
             "the test program must have no Project1.ini beside it");

    // The unique_ptr hands the object over to Application; the plain pointer is kept only to read
    // afterwards which boxes were shown.
    auto *boxes = new ScriptedMessageBoxes;
    Application->setMessageBoxes(std::unique_ptr<MessageBoxes>(boxes));
    // A marker that no row expects, so a matching name proves that StartGame set it.
    AdminLogin = QStringLiteral("unset");
    const bool started = StartGame(*Application);
    QDir::setCurrent(m_workingDir);
    QCOMPARE(started, starts);
    if (starts) {
        QCOMPARE(AdminLogin, adminLogin);
        // The login window and Form2, Form3 and Form4.
        QCOMPARE(Application->Forms().size(), std::size_t(4));
        QVERIFY(boxes->shown.empty());
    } else {
        // The refusal comes before any window is made, and exactly one message tells of it.
        QVERIFY(Application->Forms().empty());
        QCOMPARE(boxes->shown.size(), std::size_t(1));
        QCOMPARE(boxes->shown.front().icon, QMessageBox::Critical);
        QVERIFY2(boxes->shown.front().text.contains(QDir::toNativeSeparators(m_dir->filePath(written))),
                 qPrintable(boxes->shown.front().text));
    }
}

// File names are bytes: every byte of a name comes back from its string
// as it was, and the player is shown U+FFFD for each byte that is not UTF-8.
void TestSettingLookup::nativePaths_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ASCII") << QByteArray("/home/gracz/.config") << QStringLiteral("/home/gracz/.config");
    QTest::newRow("UTF-8") << QByteArray("/home/\xC5\xBC\xC3\xB3\xC5\x82w") << QStringLiteral("/home/żółw");
    QTest::newRow("outside the BMP") << QByteArray("/g/\xF0\x9F\x98\x80") << QStringLiteral("/g/\U0001F600");
    QTest::newRow("Latin-1 byte") << QByteArray("/lat1\xFF") << QStringLiteral("/lat1\uFFFD");
    // The literal is split because a hex escape takes all the hex digits after it: "\x80b" would
    // be read as one number.
    QTest::newRow("a continuation byte alone") << QByteArray("/a\x80"
                                                             "b")
                                               << QStringLiteral("/a\uFFFDb");
    // C0 AF is a two-byte spelling of the slash, which UTF-8 forbids. Read as a slash it would
    // change the path, so both bytes are kept and each is shown as U+FFFD.
    QTest::newRow("overlong") << QByteArray("/\xC0\xAF") << QStringLiteral("/\uFFFD\uFFFD");
    // The three bytes spell U+D800, half of a surrogate pair, which UTF-8 does not allow.
    QTest::newRow("encoded surrogate") << QByteArray("/\xED\xA0\x80") << QStringLiteral("/\uFFFD\uFFFD\uFFFD");
    QTest::newRow("cut off") << QByteArray("/\xE2\x82") << QStringLiteral("/\uFFFD\uFFFD");
    // E2 announces three bytes, but the slash ends the sequence early. It must stay a separator
    // and not be swallowed with the two bytes before it.
    QTest::newRow("cut off before a slash") << QByteArray("/\xE2\x82/x") << QStringLiteral("/\uFFFD\uFFFD/x");
    // The four bytes would be U+110000, one past the last code point.
    QTest::newRow("beyond U+10FFFF") << QByteArray("/\xF4\x90\x80\x80") << QStringLiteral("/\uFFFD\uFFFD\uFFFD\uFFFD");
    // U+830C3's second half is U+DCC3, the unit that holds the byte C3.
    QTest::newRow("a character whose second half looks like a byte")
        << QByteArray("/\xF2\x83\x83\x83\xC3") << QStringLiteral("/\U000830C3\uFFFD");
    // Many decoders drop this mark at the start of a text. Here the name would then lose three
    // bytes and mean another file.
    QTest::newRow("a byte order mark in a name")
        << QByteArray("\xEF\xBB\xBF/x\xEF\xBB\xBF") << QStringLiteral("\uFEFF/x\uFEFF");
    // These bytes spell U+DCFF, the unit that holds a lone byte FF. Accepted as a character, they
    // would come back as that one byte instead of three, so they are held byte by byte.
    QTest::newRow("UTF-8 of what stands for a byte")
        << QByteArray("/\xED\xB3\xBF") << QStringLiteral("/\uFFFD\uFFFD\uFFFD");
}

// Two checks on one string: turned back it gives the very same bytes, and shown to the player it
// has the replacement characters.
void TestSettingLookup::nativePaths()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString path = fromNativePath(bytes);
    QCOMPARE(toNativePath(path), bytes);
#ifdef Q_OS_WIN
    shown = QDir::toNativeSeparators(shown);
#endif
    QCOMPARE(shownPath(path), shown);
}

// The places' folders as the bytes they are: the file found there is read,
// and a refusal names it as the player reads it.
void TestSettingLookup::bytePaths_data()
{
    QTest::addColumn<QByteArray>("variable"); // the one that holds the folder
    QTest::addColumn<QByteArray>("tail");     // from that folder to the file
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("adminLogin"); // empty: refused

    QTest::newRow("XDG_CONFIG_HOME") << QByteArray("XDG_CONFIG_HOME") << QByteArray("/zarn/Project1.ini")
                                     << QByteArray("AdminLogin=Bajty\n") << "Bajty";
    QTest::newRow("XDG_CONFIG_HOME, refused")
        << QByteArray("XDG_CONFIG_HOME") << QByteArray("/zarn/Project1.ini") << QByteArray("AdminLogin=\n") << "";
    QTest::newRow("HOME") << QByteArray("HOME") << QByteArray("/.config/zarn/Project1.ini")
                          << QByteArray("AdminLogin=Dom\n") << "Dom";
    QTest::newRow("XDG_CONFIG_DIRS") << QByteArray("XDG_CONFIG_DIRS") << QByteArray("/zarn/Project1.ini")
                                     << QByteArray("AdminLogin=System\n") << "System";
    QTest::newRow("XDG_CONFIG_DIRS, refused") << QByteArray("XDG_CONFIG_DIRS") << QByteArray("/zarn/Project1.ini")
                                              << QByteArray("AdminLogin=A\nAdminLogin=B\n") << "";
}

// Like startUp, but the folder's name is not valid UTF-8. The folders and the file are made with
// system calls, which take the bytes as they are.
void TestSettingLookup::bytePaths()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, tail);
    QFETCH(QByteArray, contents);
    QFETCH(QString, adminLogin);
#ifdef Q_OS_WIN
    QSKIP("Windows file names are UTF-16; the XDG places are Linux's");
#else
    // A folder named in Latin-1, and one byte that starts a sequence it
    // does not finish: Qt's conversion would make both U+FFFD.
    const QByteArray folder = QFile::encodeName(m_dir->path()) + "/lat1\xFF\xE2\x82";
    const QByteArray file = folder + tail;
    // Makes the folders from the outside in. The first slash is the one where the tail begins, so
    // for "/zarn/Project1.ini" it makes the folder itself, then zarn, and stops as no slash is
    // left.
    for (qsizetype at = folder.size(); at >= 0; at = file.indexOf('/', at + 1)) {
        if (at > 0)
            ::mkdir(file.left(at).constData(), 0700);
    }
    // The results of mkdir are not looked at; a folder that could not be made shows up here, as
    // the file cannot be opened.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, contents.constData(), size_t(contents.size())), ssize_t(contents.size()));
    ::close(fd);
    // The other places: nothing there.
    qputenv("HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir->filePath(QStringLiteral("xdg"))));
    // While XDG_CONFIG_HOME is set, ~/.config is not looked at, so the row about HOME needs it
    // gone.
    if (variable == "HOME")
        qunsetenv("XDG_CONFIG_HOME");
    // Comes last, to replace the harmless value given to the same variable above.
    qputenv(variable.constData(), folder);

    auto *boxes = new ScriptedMessageBoxes;
    Application->setMessageBoxes(std::unique_ptr<MessageBoxes>(boxes));
    const bool started = StartGame(*Application);
    // init and cleanup leave AdminLogin empty between rows, and an empty expected name stands for
    // a refusal.
    QCOMPARE(started, !adminLogin.isEmpty());
    if (started) {
        QCOMPARE(AdminLogin, adminLogin);
        return;
    }
    QCOMPARE(boxes->shown.size(), std::size_t(1));
    // FF, E2 and 82 each become one U+FFFD, the unfinished sequence counting as two bytes. The
    // tail is plain ASCII, so reading it as Latin-1 changes nothing.
    const QString shown = m_dir->path() + QStringLiteral("/lat1\uFFFD\uFFFD\uFFFD") + QString::fromLatin1(tail);
    QVERIFY2(boxes->shown.front().text.contains(QStringLiteral("\u201E%1\u201D").arg(shown)),
             qPrintable(boxes->shown.front().text));
#endif
}

// The XDG rules' home folder is $HOME; without it, the one the user
// database gives (as the shell's ~ does), so that the player's own file is
// not passed over for the system's.
void TestSettingLookup::homeWithoutHome()
{
#ifdef Q_OS_WIN
    QSKIP("no HOME on Windows: %APPDATA%");
#else
    // The entry lies in storage that a later query of the user database may overwrite, so the
    // folder is copied into databaseHome before the program's own code is called.
    const passwd *entry = ::getpwuid(::getuid());
    if (!entry || !entry->pw_dir || !*entry->pw_dir)
        QSKIP("the user database gives this user no home folder");
    const QString databaseHome = fromNativePath(entry->pw_dir);
    qputenv("HOME", QFile::encodeName(m_dir->path()));
    // When both are there, HOME wins over the database.
    QCOMPARE(currentSettingEnvironment().home, m_dir->path());
    qunsetenv("HOME");
    QCOMPARE(currentSettingEnvironment().home, databaseHome);
    // HOME set to nothing counts as not set; it must not give an empty home folder.
    qputenv("HOME", "");
    QCOMPARE(currentSettingEnvironment().home, databaseHome);
    // With XDG_CONFIG_HOME gone, the first candidate has to be built from the home folder.
    // value(0) gives an empty string for an empty list, so the comparison fails instead of the
    // program stopping.
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(settingFileCandidates(currentSettingEnvironment()).value(0),
             databaseHome + QStringLiteral("/.config/zarn/Project1.ini"));
#endif
}

ZARN_TEST_MAIN(TestSettingLookup)
#include "tst_settinglookup.moc"
