// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdminSetting.h"
#include "TestFiles.h"

#include <QtTest>

// The setting file: what is used as stored, what falls back to the shipped
// name, and what is refused with a message naming the file.
class TestAdminSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsFile_data();
    void readsFile();
    void missingFileGivesShippedName();
    void directoryInPlaceOfFile();
    void unreadableFile();
    void brokenLink();
    void oversizedFile();

private:
    QString writeFile(const QByteArray &contents);
    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestAdminSetting::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestAdminSetting::writeFile(const QByteArray &contents)
{
    const QString path = m_dir.filePath(QStringLiteral("setting%1.ini").arg(++m_files));
    writeTestFile(path, contents);
    return path;
}

void TestAdminSetting::readsFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");   // when ok
    QTest::addColumn<QString>("problem"); // part of the message when not ok

    QTest::newRow("shipped") << QByteArray("[General]\nAdminLogin=Riru\n") << true << "Riru"
                             << "";
    QTest::newRow("no section") << QByteArray("AdminLogin=Riru\n") << true << "Riru"
                                << "";
    QTest::newRow("CRLF line ends") << QByteArray("[General]\r\nAdminLogin=Admin\r\n") << true << "Admin"
                                    << "";
    QTest::newRow("other name") << QByteArray("[General]\nAdminLogin=Kowalski\n") << true << "Kowalski"
                                << "";
    QTest::newRow("Polish letters") << QByteArray("[General]\nAdminLogin=Łukasz Żółć\n") << true << "Łukasz Żółć"
                                    << "";
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF[General]\nAdminLogin=Riru\n") << true << "Riru"
                                           << "";
    QTest::newRow("quoted spaces kept") << QByteArray("[General]\nAdminLogin=\" Riru \"\n") << true << " Riru "
                                        << "";
    QTest::newRow("quoted comma") << QByteArray("[General]\nAdminLogin=\"Riru, admin\"\n") << true << "Riru, admin"
                                  << "";
    QTest::newRow("unquoted spaces trimmed") << QByteArray("[General]\nAdminLogin=  Riru  \n") << true << "Riru"
                                             << "";
    QTest::newRow("key missing") << QByteArray("[General]\nOther=1\n") << true << "Riru"
                                 << "";
    QTest::newRow("key in another section") << QByteArray("[Other]\nAdminLogin=Nobody\n") << true << "Riru"
                                            << "";
    QTest::newRow("empty file") << QByteArray() << true << "Riru"
                                << "";
    QTest::newRow("other key twice is fine") << QByteArray("[General]\nX=1\nX=2\nAdminLogin=Riru\n") << true << "Riru"
                                             << "";

    QTest::newRow("empty value") << QByteArray("[General]\nAdminLogin=\n") << false << ""
                                 << "pusta";
    QTest::newRow("only spaces") << QByteArray("[General]\nAdminLogin=   \n") << false << ""
                                 << "pusta";
    QTest::newRow("quoted empty") << QByteArray("[General]\nAdminLogin=\"\"\n") << false << ""
                                  << "pusta";
    QTest::newRow("escaped line break") << QByteArray("[General]\nAdminLogin=Ri\\nru\n") << false << ""
                                        << "sterujący";
    QTest::newRow("escaped tab") << QByteArray("[General]\nAdminLogin=Ri\\tru\n") << false << ""
                                 << "sterujący";
    QTest::newRow("line separator") << QByteArray("[General]\nAdminLogin=Ri\xE2\x80\xA8ru\n") << false << ""
                                    << "sterujący";
    QTest::newRow("invalid UTF-8") << QByteArray("[General]\nAdminLogin=Ri\xFF\xFEru\n") << false << ""
                                   << "UTF-8";
    QTest::newRow("NUL byte") << QByteArray("[General]\nAdminLogin=Ri\0ru\n", 27) << false << ""
                              << "NUL";
    QTest::newRow("duplicate key") << QByteArray("[General]\nAdminLogin=Riru\nAdminLogin=Hacker\n") << false << ""
                                   << "więcej niż raz";
    QTest::newRow("duplicate across General sections")
        << QByteArray("AdminLogin=A\n[General]\nAdminLogin=B\n") << false << ""
        << "więcej niż raz";
    QTest::newRow("duplicate after a bare CR") << QByteArray("AdminLogin=A\rAdminLogin=B\r") << false << ""
                                               << "więcej niż raz";
    QTest::newRow("duplicate with an escaped letter") << QByteArray("AdminLogin=A\n%41dminLogin=B\n") << false << ""
                                                      << "więcej niż raz";
    QTest::newRow("duplicate with an escaped UTF-16 letter")
        << QByteArray("AdminLogin=A\n%U0041dminLogin=B\n") << false << ""
        << "więcej niż raz";
    QTest::newRow("an escaped General section is another section")
        << QByteArray("AdminLogin=A\n[%47eneral]\nAdminLogin=B\n") << true << "A"
        << "";
    QTest::newRow("list value") << QByteArray("[General]\nAdminLogin=Riru, admin\n") << false << ""
                                << "cudzysłów";
    QTest::newRow("variant value") << QByteArray("[General]\nAdminLogin=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n")
                                   << false << ""
                                   << "cudzysłów";
}

void TestAdminSetting::readsFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    QFETCH(QString, problem);

    const QString path = writeFile(contents);
    const AdminSettingResult result = readAdminSetting(path);
    QCOMPARE(result.ok, ok);
    if (ok) {
        QCOMPARE(result.value, value);
        QVERIFY(result.error.isEmpty());
    } else {
        QVERIFY2(result.error.contains(problem), qPrintable(result.error));
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(path)), qPrintable(result.error));
        QVERIFY(result.value.isEmpty());
    }
}

void TestAdminSetting::missingFileGivesShippedName()
{
    const AdminSettingResult result = readAdminSetting(m_dir.filePath(QStringLiteral("missing.ini")));
    QVERIFY(result.ok);
    QCOMPARE(result.value, QStringLiteral("Riru"));
}

void TestAdminSetting::directoryInPlaceOfFile()
{
    const QString path = m_dir.filePath(QStringLiteral("Project1.ini"));
    QVERIFY(QDir().mkpath(path));
    const AdminSettingResult result = readAdminSetting(path);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("katalog")), qPrintable(result.error));
}

void TestAdminSetting::unreadableFile()
{
    const QString path = writeFile("[General]\nAdminLogin=Riru\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("running with rights that read any file (root)");
    const AdminSettingResult result = readAdminSetting(path);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("nie można odczytać pliku (brak uprawnienia do odczytu)")),
             qPrintable(result.error));
}

void TestAdminSetting::brokenLink()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes a shortcut (.lnk) on Windows, an ordinary file to a program that reads it");
#endif
    const QString path = m_dir.filePath(QStringLiteral("link.ini"));
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("gone.ini")), path));
    const AdminSettingResult result = readAdminSetting(path);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("nie można odczytać pliku (dowiązanie wskazuje nieistniejący plik)")),
             qPrintable(result.error));
}

void TestAdminSetting::oversizedFile()
{
    QByteArray contents("[General]\nAdminLogin=");
    contents.append(QByteArray(1024 * 1024, 'a'));
    contents.append('\n');
    const AdminSettingResult result = readAdminSetting(writeFile(contents));
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("64 KiB")), qPrintable(result.error));
}

QTEST_GUILESS_MAIN(TestAdminSetting)
#include "tst_adminsetting.moc"
