// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdminSetting.h"
#include "GameFixture.h"
#include "ScriptedMessageBoxes.h"
#include "Startup.h"
#include "TApplication.h"
#include "TestFiles.h"

#include <QtTest>

#include <memory>

// Which setting file start-up reads: the player's own file in the user's
// configuration directory when there is one, otherwise the shipped file
// beside the program. A player's file that cannot be used stops the start
// with a message naming that file.
class TestSettingLookup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lookup_data();
    void lookup();
    void defaultConfigDirectory();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_savedConfigHome;
    QByteArray m_savedHome;
};

namespace {

enum class UserFile { None, NoConfigDir, File, Directory, BrokenLink };

} // namespace

void TestSettingLookup::init()
{
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    m_savedHome = qgetenv("HOME");
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
}

void TestSettingLookup::cleanup()
{
    Application->DestroyForms();
    AdminLogin.clear();
    qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    qputenv("HOME", m_savedHome);
    m_dir.reset();
}

void TestSettingLookup::lookup_data()
{
    QTest::addColumn<int>("userFile");
    QTest::addColumn<QByteArray>("contents"); // of the player's file, when it is a file
    QTest::addColumn<bool>("readsUserFile");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("adminLogin"); // when it starts

    // The test program has no Project1.ini beside it, so the shipped file
    // gives the shipped name.
    QTest::newRow("no player's file") << int(UserFile::None) << QByteArray() << false << true << "Riru";
    QTest::newRow("no configuration directory")
        << int(UserFile::NoConfigDir) << QByteArray() << false << true << "Riru";
    QTest::newRow("player's name") << int(UserFile::File) << QByteArray("[General]\nAdminLogin=Tester\n") << true
                                   << true << "Tester";
    QTest::newRow("player's Polish name")
        << int(UserFile::File) << QByteArray("AdminLogin=Żaneta\n") << true << true << "Żaneta";
    QTest::newRow("player's file without the key")
        << int(UserFile::File) << QByteArray("[General]\nOther=1\n") << true << true << "Riru";
    QTest::newRow("player's empty value")
        << int(UserFile::File) << QByteArray("[General]\nAdminLogin=\n") << true << false << "";
    QTest::newRow("player's value twice")
        << int(UserFile::File) << QByteArray("[General]\nAdminLogin=A\nAdminLogin=B\n") << true << false << "";
    QTest::newRow("player's file not UTF-8")
        << int(UserFile::File) << QByteArray("AdminLogin=\xFF\xFE\n") << true << false << "";
    QTest::newRow("directory in place of player's file")
        << int(UserFile::Directory) << QByteArray() << true << false << "";
    QTest::newRow("broken link in place of player's file")
        << int(UserFile::BrokenLink) << QByteArray() << true << false << "";
}

void TestSettingLookup::lookup()
{
    QFETCH(int, userFile);
    QFETCH(QByteArray, contents);
    QFETCH(bool, readsUserFile);
    QFETCH(bool, starts);
    QFETCH(QString, adminLogin);

    const QString userPath = m_dir->filePath(QStringLiteral("config/zarn/Project1.ini"));
    QCOMPARE(userAdminSettingPath(), userPath);
    QCOMPARE(shippedAdminSettingPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/Project1.ini"));
    QVERIFY2(!QFileInfo::exists(shippedAdminSettingPath()), "the test program must have no Project1.ini beside it");

    switch (UserFile(userFile)) {
    case UserFile::None:
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("config/zarn"))));
        break;
    case UserFile::NoConfigDir:
        break;
    case UserFile::File:
        writeTestFile(userPath, contents);
        break;
    case UserFile::Directory:
        QVERIFY(QDir().mkpath(userPath));
        break;
    case UserFile::BrokenLink:
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("config/zarn"))));
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone.ini")), userPath));
        break;
    }

    QCOMPARE(adminSettingPath(), readsUserFile ? userPath : shippedAdminSettingPath());

    auto *boxes = new ScriptedMessageBoxes;
    Application->setMessageBoxes(std::unique_ptr<MessageBoxes>(boxes));
    AdminLogin = QStringLiteral("unset");
    QCOMPARE(StartGame(*Application), starts);
    if (starts) {
        QCOMPARE(AdminLogin, adminLogin);
        QCOMPARE(Application->Forms().size(), std::size_t(4));
        QVERIFY(boxes->shown.empty());
    } else {
        QVERIFY(Application->Forms().empty());
        QCOMPARE(boxes->shown.size(), std::size_t(1));
        QCOMPARE(boxes->shown.front().icon, QMessageBox::Critical);
        QVERIFY2(boxes->shown.front().text.contains(QDir::toNativeSeparators(userPath)),
                 qPrintable(boxes->shown.front().text));
    }
}

// Without XDG_CONFIG_HOME the player's file is ~/.config/zarn/Project1.ini.
void TestSettingLookup::defaultConfigDirectory()
{
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_dir->path()));
    QCOMPARE(userAdminSettingPath(), m_dir->filePath(QStringLiteral(".config/zarn/Project1.ini")));

    writeTestFile(userAdminSettingPath(), QByteArray("AdminLogin=Domowy\n"));
    const AdminSettingResult result = readAdminSetting(adminSettingPath());
    QVERIFY(result.ok);
    QCOMPARE(result.value, QStringLiteral("Domowy"));
}

ZARN_TEST_MAIN(TestSettingLookup)
#include "tst_settinglookup.moc"
