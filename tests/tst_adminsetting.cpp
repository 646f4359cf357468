// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdminSetting.h"
#include "TestFiles.h"

#include <QtTest>

#include <cstring>
#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// The setting file: what is used as stored, what falls back to the shipped
// name, and what is refused with a message naming the file.
class TestAdminSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsFile_data();
    void readsFile();
    void missingFileGivesShippedName();
    void notARegularFile_data();
    void notARegularFile();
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

namespace {

enum class Place {
    Directory,
    Fifo,
    LinkToFifo,
    Socket,
    LinkToDevice,
    BrokenLink,
    LinkLoop,
    Unreadable,
    InLockedFolder
};

bool readableByEveryone()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// Makes what the row puts at path; returns why this machine cannot, or empty.
QString makePlace(Place place, const QString &path, const QString &scratch)
{
    const QByteArray native = QFile::encodeName(path);
    switch (place) {
    case Place::Directory:
        return QDir().mkpath(path) ? QString() : QStringLiteral("mkdir failed");
#ifdef Q_OS_UNIX
    case Place::Fifo:
        return ::mkfifo(native.constData(), 0600) == 0 ? QString() : QStringLiteral("mkfifo failed");
    case Place::LinkToFifo: {
        const QString fifo = scratch + QStringLiteral("/fifo");
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            return QStringLiteral("mkfifo failed");
        return QFile::link(fifo, path) ? QString() : QStringLiteral("link failed");
    }
    case Place::Socket: {
        // The socket stays, unlistened, after its descriptor is closed.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (native.size() >= qsizetype(sizeof address.sun_path))
            return QStringLiteral("path too long for a socket");
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound ? QString() : QStringLiteral("cannot make a socket");
    }
    case Place::LinkToDevice:
        return QFile::link(QStringLiteral("/dev/zero"), path) ? QString() : QStringLiteral("link failed");
    case Place::LinkLoop:
        // Two links pointing at each other.
        if (!QFile::link(scratch + QStringLiteral("/loop"), path) ||
            !QFile::link(path, scratch + QStringLiteral("/loop")))
            return QStringLiteral("link failed");
        return {};
#endif
    case Place::BrokenLink:
        return QFile::link(scratch + QStringLiteral("/gone.ini"), path) ? QString() : QStringLiteral("link failed");
    case Place::Unreadable:
        if (readableByEveryone())
            return QStringLiteral("running with rights that read any file (root)");
        writeTestFile(path, "[General]\nAdminLogin=Riru\n");
        return QFile::setPermissions(path, QFileDevice::WriteOwner) ? QString() : QStringLiteral("chmod failed");
    case Place::InLockedFolder:
        if (readableByEveryone())
            return QStringLiteral("running with rights that enter any folder (root)");
        writeTestFile(path, "[General]\nAdminLogin=Riru\n");
        return QFile::setPermissions(QFileInfo(path).absolutePath(), {}) ? QString() : QStringLiteral("chmod failed");
    default:
        return QStringLiteral("not on this system");
    }
}

} // namespace

// Whatever stands in the file's place that is not a regular file, or that
// cannot be opened, is refused at once with its own cause; nothing waits
// (a FIFO with no writer, a device that never ends).
void TestAdminSetting::notARegularFile_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("problem");

    QTest::newRow("directory") << int(Place::Directory) << "w miejscu pliku jest katalog.";
    QTest::newRow("FIFO") << int(Place::Fifo) << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik.";
    QTest::newRow("link to a FIFO") << int(Place::LinkToFifo)
                                    << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik.";
    QTest::newRow("socket") << int(Place::Socket) << "w miejscu pliku jest gniazdo, a nie zwykły plik.";
    QTest::newRow("link to /dev/zero") << int(Place::LinkToDevice)
                                       << "w miejscu pliku jest urządzenie, a nie zwykły plik.";
    QTest::newRow("broken link") << int(Place::BrokenLink)
                                 << "nie można odczytać pliku (dowiązanie wskazuje nieistniejący plik).";
    QTest::newRow("link loop") << int(Place::LinkLoop) << "nie można odczytać pliku (dowiązania tworzą pętlę).";
    QTest::newRow("no read permission") << int(Place::Unreadable)
                                        << "nie można odczytać pliku (brak uprawnienia do odczytu).";
    QTest::newRow("inside a folder that cannot be entered")
        << int(Place::InLockedFolder) << "nie można odczytać pliku (brak dostępu do katalogu \u201E%1\u201D).";
}

void TestAdminSetting::notARegularFile()
{
    QFETCH(int, place);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("locked"));
    const QString path = folder + QStringLiteral("/Project1.ini");
    QVERIFY(QDir().mkpath(folder));
    const QString skip = makePlace(Place(place), path, dir.path());
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const AdminSettingResult result = readAdminSetting(path);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(!result.ok);
    if (problem.contains(QStringLiteral("%1")))
        problem = problem.arg(QDir::toNativeSeparators(folder));
    const QString expected = QStringLiteral("Nie można użyć ustawienia AdminLogin z pliku \u201E%1\u201D: %2")
                                 .arg(QDir::toNativeSeparators(path), problem);
    QCOMPARE(result.error, expected);
    QVERIFY(result.value.isEmpty());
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
