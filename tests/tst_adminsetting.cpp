// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AdminSetting.h"
#include "LoginFieldLimit.h"
#include "TestFiles.h"

#include <QtTest>

#include <utility>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#endif

// The setting file: what is used as stored, what falls back to the shipped
// name, and what is refused with a message naming the file.
namespace {

// Counts how often a file is opened, where the system tells (inotify).
class OpenCounter {
public:
    // The watch reports only what happens after it is added, so build the counter once the file is
    // written and before the code under test runs. readsFile() does it in that order, and so the
    // open made by writing the file is not counted.
    explicit OpenCounter(const QString &path)
    {
#ifdef Q_OS_LINUX
        // IN_NONBLOCK is what lets count() end: on an empty queue read() then fails at once, where
        // it would otherwise wait for an event that may never come.
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // When the watch cannot be added, the descriptor goes back to -1, so works() says false
        // and the destructor does not close it a second time.
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
#else
        Q_UNUSED(path);
#endif
    }
    ~OpenCounter()
    {
#ifdef Q_OS_LINUX
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    // A copy would hold the same descriptor, and both destructors would close it.
    OpenCounter(const OpenCounter &) = delete;
    OpenCounter &operator=(const OpenCounter &) = delete;

    // False where there is no inotify, since m_fd then keeps its initial -1. The caller skips the
    // check of the count in that case instead of failing.
    bool works() const
    {
        return m_fd >= 0;
    }
    // The opens so far (the kernel queues each event as the open happens).
    int count() const
    {
        // Reading takes the events out of the queue, so a second call counts only the opens made
        // since the first.
        int opens = 0;
#ifdef Q_OS_LINUX
        // The buffer is read through an inotify_event pointer, so it needs that type's alignment
        // and not just that of char.
        alignas(inotify_event) char buffer[4096];
        qint64 got = 0;
        // One read() may return several events, and a long queue may need several reads. The loop
        // ends when nothing is left and read() returns -1.
        while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (qint64 at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // The kernel may queue events nobody asked for, such as IN_IGNORED when a watch
                // goes away, so the mask is checked.
                if (event->mask & IN_OPEN)
                    ++opens;
                // Events vary in size: a fixed header, then len bytes of name. For a watch on a
                // file itself len is 0, but the step must include it to land on the next header.
                at += qint64(sizeof(inotify_event)) + event->len;
            }
        }
#endif
        return opens;
    }

private:
    int m_fd = -1;
};

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data fills the table
// for the slot of the same name without that ending. Helpers belong in the plain private section,
// or they would be run as tests.
class TestAdminSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsFile_data();
    void readsFile();
    void missingFileGivesShippedName();
    void notARegularFile_data();
    void notARegularFile();
    void sizeLimit_data();
    void sizeLimit();

private:
    QString writeFile(const QByteArray &contents);
    // Shared by the tests that write ordinary files, and removed with everything in it when the
    // test object is destroyed. notARegularFile() makes a folder of its own for each row, because
    // it changes permissions.
    QTemporaryDir m_dir;
    // Raised before use, so the first file is setting1.ini. A new name for each call keeps a row
    // from reading what an earlier one left.
    int m_files = 0;
};

// Qt Test calls this before the other slots, and a failure here keeps them from running without a
// folder to write in.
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

// Riru is also what the fallback gives, so a row meant to prove that the stored value is used
// should store another name, as the Kowalski row does.
void TestAdminSetting::readsFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");   // when ok
    QTest::addColumn<QString>("problem"); // the message's cause, when not ok

    // Each helper fills the columns its outcome does not use with empty strings, so a row states
    // only what matters and the column order is kept in one place.
    const auto usable = [](const char *tag, const QByteArray &contents, const QString &value) {
        QTest::newRow(tag) << contents << true << value << QString();
    };
    const auto refused = [](const char *tag, const QByteArray &contents, const QString &problem) {
        QTest::newRow(tag) << contents << false << QString() << problem;
    };
    const QString malformedLine = QStringLiteral(
        "wiersz %1 nie jest ani nagłówkiem sekcji w nawiasach [ ], ani komentarzem (; lub # na początku), ani parą "
        "nazwa=wartość");
    // Chained arg() calls fill the lowest marker left: twice.arg(2).arg(3) puts 2 in %1 and then 3
    // in %2, which gives "wiersze 2 i 3".
    const QString twice = QStringLiteral("klucz AdminLogin występuje w pliku więcej niż raz (wiersze %1 i %2)");
    const QString control = QStringLiteral("wartość zawiera znak końca wiersza lub inny znak sterujący");
    const QString empty = QStringLiteral("wartość jest pusta");
    const QString notUtf8 = QStringLiteral("plik nie jest poprawnym tekstem UTF-8");
    const QString utf16 = QStringLiteral("plik jest zapisany w kodowaniu UTF-16, a nie UTF-8");
    const QString unclosedQuote =
        QStringLiteral("cudzysłów otwierający wartość nie jest zamknięty w tym samym wierszu");

    // Sections, names, lines.
    usable("shipped", "[General]\nAdminLogin=Riru\n", "Riru");
    // Lines before the first header count as part of General.
    usable("no section", "AdminLogin=Riru\n", "Riru");
    usable("no line end at the end", "[General]\nAdminLogin=Riru", "Riru");
    // A name longer than the login field holds could never be typed.
    const int limit = LoginFieldTextLimit;
    const QString tooLong = QStringLiteral("nazwa jest dłuższa, niż mieści pole Login (limit znaków: %1)").arg(limit);
    usable("name as long as the login field holds", "AdminLogin=" + QByteArray(limit, 'a'), QString(limit, u'a'));
    // Each ł takes two bytes in UTF-8, so this value has twice as many bytes as the limit and
    // still passes: characters are counted, not bytes.
    usable("as long in Polish letters", "AdminLogin=" + QByteArray("\xc5\x82").repeated(limit), QString(limit, u'ł'));
    refused("name longer than the login field holds", "AdminLogin=" + QByteArray(limit + 1, 'a'), tooLong);
    // The last character takes two UTF-16 units, so the length is limit - 1 + 2 = limit + 1.
    // Counted as one character it would just fit, and the row would be accepted.
    refused("a character outside the BMP past the limit",
            "AdminLogin=" + QByteArray(limit - 1, 'a') + "\xf0\x9f\x98\x80", tooLong);
    usable("CRLF line ends", "[General]\r\nAdminLogin=Admin\r\n", "Admin");
    usable("other name", "[General]\nAdminLogin=Kowalski\n", "Kowalski");
    usable("Polish letters", "[General]\nAdminLogin=Łukasz Żółć\n", "Łukasz Żółć");
    // The mark has to be dropped before the lines are split, or the first line would not start
    // with a bracket and would be refused as malformed.
    usable("UTF-8 byte order mark", "\xEF\xBB\xBF[General]\nAdminLogin=Riru\n", "Riru");
    usable("section and key in other letter case", "[GENERAL]\nadminlogin=Riru\n", "Riru");
    usable("blanks around the header's name", "[ General ]\nAdminLogin=Riru\n", "Riru");
    usable("blanks around the name and the value", "\t AdminLogin \t=\t Riru \t\n", "Riru");
    // A file without the key gives the shipped name, just as a missing file does. A key with an
    // empty value is an error instead.
    usable("key missing", "[General]\nOther=1\n", "Riru");
    usable("key in another section", "[Other]\nAdminLogin=Nobody\n", "Riru");
    // The key under Other neither replaces the one in General nor counts as its duplicate.
    usable("key in another section after General", "[General]\nAdminLogin=A\n[Other]\nAdminLogin=B\n", "A");
    usable("empty file", "", "Riru");
    usable("comments and blank lines only", "; AdminLogin=A\n\n# AdminLogin=B\n   ;indented\n", "Riru");
    usable("other key twice is fine", "[General]\nX=1\nX=2\nAdminLogin=Riru\n", "Riru");
    // QSettings would decode %41 to A and find the key three times. Here names are compared as
    // written, so the second and third lines are just other keys.
    usable("a %-escape is part of a name", "AdminLogin=A\n%41dminLogin=B\n%U0041dminLogin=C\n", "A");
    usable("an escaped General section is another section", "AdminLogin=A\n[%47eneral]\nAdminLogin=B\n", "A");
    // If a backslash at the end joined lines, the AdminLogin line would become part of X's value
    // and the result would be Riru.
    usable("another key's value may end with a backslash", "X=1\\\nAdminLogin=Yod\n", "Yod");
    // The bytes C4 B1 are the dotless ı, whose capital is a plain I. A comparison by Unicode upper
    // case would take this line for AdminLogin and report a duplicate; letter case is ignored for
    // ASCII letters only.
    usable("a non-Latin letter is no ASCII letter in a name", "AdminLog\xC4\xB1n=A\nAdminLogin=B\n", "B");

    // Values: one pair of quotes removed, nothing else interpreted.
    usable("quoted spaces kept", "[General]\nAdminLogin=\" Riru \"\n", " Riru ");
    // Quoted spaces are a value, while the same spaces without quotes are trimmed away and refused
    // as empty further down.
    usable("only spaces, quoted", "[General]\nAdminLogin=\"   \"\n", "   ");
    usable("quoted comma", "[General]\nAdminLogin=\"Riru, admin\"\n", "Riru, admin");
    usable("unquoted comma", "[General]\nAdminLogin=Riru, admin\n", "Riru, admin");
    usable("unquoted spaces trimmed", "[General]\nAdminLogin=  Riru  \n", "Riru");
    usable("semicolon inside a value", "AdminLogin=Ri;ru\n", "Ri;ru");
    usable("hash inside a value", "AdminLogin=Ri#ru\n", "Ri#ru");
    usable("equals sign inside a value", "AdminLogin=a=b\n", "a=b");
    usable("quoted @Variant", "AdminLogin=\"@Variant(x)\"\n", "@Variant(x)");
    // QSettings gives a leading @ a special meaning, such as a serialized value. These rows expect
    // the text unchanged, with or without quotes.
    usable("unquoted @Variant", "AdminLogin=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n",
           "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)");
    usable("quoted @@", "AdminLogin=\"@@Zed\"\n", "@@Zed");
    usable("unquoted @@", "AdminLogin=@@Zed\n", "@@Zed");
    usable("backslash sequences are plain characters", "AdminLogin=Ri\\nru\\t\\x41\n", "Ri\\nru\\t\\x41");
    // The backslash does not escape the quote after it: the last quote on the line closes the
    // value, which leaves Ze and one backslash.
    usable("quoted value ending in a backslash", "AdminLogin=\"Ze\\\"\n", "Ze\\");
    // Only the outermost pair is removed, so a quote between them stays in the name.
    usable("quotes inside a quoted value", "AdminLogin=\"Ri\"ru\"\n", "Ri\"ru");
    usable("a quote inside an unquoted value", "AdminLogin=Ri\"ru\n", "Ri\"ru");

    refused("empty value", "[General]\nAdminLogin=\n", empty);
    refused("only spaces", "[General]\nAdminLogin=   \n", empty);
    refused("quoted empty", "[General]\nAdminLogin=\"\"\n", empty);
    refused("unclosed quote", "AdminLogin=\"Riru\n", unclosedQuote);
    // One character cannot serve as both the opening and the closing quote, so a value of length
    // one has to be caught before a pair is stripped.
    refused("a lone quote", "AdminLogin=\"\n", unclosedQuote);
    // The second line would be malformed by itself, but the expected message is about the first:
    // the earlier cause is the one reported.
    refused("line break in a quoted value", "AdminLogin=\"Ri\nru\"\n", unclosedQuote);
    refused("closing quote only", "AdminLogin=Riru\"\n",
            QStringLiteral("wartość kończy się cudzysłowem, którego nie otwarto na jej początku"));
    // Without quotes a backslash at the end is refused, because it could be meant to continue the
    // line. The message tells the user to quote it, and the quoted row above shows that this
    // works.
    refused("value ending in a backslash", "AdminLogin=Ze\\\n",
            QStringLiteral("wartość kończy się znakiem \\, a wiersze nie są łączone (jeśli \\ należy do nazwy, ujmij "
                           "wartość w cudzysłów)"));
    refused("no continued line", "AdminLogin=Ze\\\nd\n",
            QStringLiteral("wartość kończy się znakiem \\, a wiersze nie są łączone (jeśli \\ należy do nazwy, ujmij "
                           "wartość w cudzysłów)"));
    // Tabs around a value are trimmed as blanks, so only one inside the value gets as far as this
    // check.
    refused("tab inside a value", "AdminLogin=Ri\tru\n", control);
    // Nothing is trimmed within quotes, so here even a leading tab is part of the value and is
    // refused.
    refused("tab inside a quoted value", "AdminLogin=\"\tRiru\"\n", control);
    // The bytes encode U+2028, which Unicode classes as a separator and not as a control
    // character, so a test for control characters alone would let it through.
    refused("line separator", "[General]\nAdminLogin=Ri\xE2\x80\xA8ru\n", control);
    refused("next line (C1 control)", "AdminLogin=Ri\xC2\x85ru\n", control);
    refused("escape character", "AdminLogin=Ri\x1Bru\n", control);

    // The file as a whole.
    refused("invalid UTF-8", "[General]\nAdminLogin=Ri\xFF\xFEru\n", notUtf8);
    // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow.
    refused("encoded surrogate", "AdminLogin=Ri\xED\xA0\x80ru\n", notUtf8);
    // C0 AF is a two-byte form of the slash, which has to be written as one byte.
    refused("overlong encoding", "AdminLogin=Ri\xC0\xAFru\n", notUtf8);
    // CE opens a two-byte sequence that never comes. The AdminLogin line before it is complete,
    // yet the whole file is refused.
    refused("UTF-8 cut off at the end", "AdminLogin=Riru\n\xCE", notUtf8);
    refused("invalid UTF-8 in a comment", "; \xFF\nAdminLogin=Riru\n", notUtf8);
    // The length must be given, since a QByteArray made from a bare literal stops at the first
    // NUL. It is 10 bytes for the header line, 11 for the key with its equals sign, and 6 for the
    // value, its NUL and the line end: 27.
    refused("NUL byte", QByteArray("[General]\nAdminLogin=Ri\0ru\n", 27),
            QStringLiteral("plik zawiera bajt zerowy (NUL)"));
    // The literal is split after the mark because A is a hex digit: written together, \xFEA would
    // be read as one escape too large for a char.
    refused("UTF-16 with byte order mark",
            QByteArray("\xFF\xFE"
                       "A\0=\0R\0\n\0",
                       10),
            utf16);
    refused("UTF-16 big-endian with byte order mark", QByteArray("\xFE\xFF\0A\0=\0R\0\n", 10), utf16);
    refused("UTF-16 without byte order mark", QByteArray("[\0G\0]\0\n\0", 8), utf16);
    // The encoding is told by where the zero bytes lie in the whole file,
    // not by the first two bytes alone.
    const auto encoded = [](QStringConverter::Encoding encoding, const QString &text, bool mark) {
        // WriteBom puts the byte order mark in front of the text; the default flag leaves it out.
        QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder.encode(text));
    };
    // Ł is U+0141, in little-endian UTF-16 the bytes 41 01. Neither is zero, so the first two
    // bytes give no hint; the zeros come later, from the ASCII letters.
    const QString withL = QStringLiteral("Łódź=1\nAdminLogin=Riru\n");
    const QString utf32 = QStringLiteral("plik jest zapisany w kodowaniu UTF-32, a nie UTF-8");
    const QString nul = QStringLiteral("plik zawiera bajt zerowy (NUL)");
    refused("UTF-16 without byte order mark, first character beyond Latin-1",
            encoded(QStringConverter::Utf16LE, withL, false), utf16);
    refused("UTF-16 big-endian without byte order mark, first character beyond Latin-1",
            encoded(QStringConverter::Utf16BE, withL, false), utf16);
    // The little-endian UTF-32 mark is FF FE 00 00, which begins with the UTF-16 mark FF FE.
    // UTF-32 must therefore be tried first, or this row would get the UTF-16 message.
    refused("UTF-32 with byte order mark", encoded(QStringConverter::Utf32LE, withL, true), utf32);
    refused("UTF-32 big-endian with byte order mark", encoded(QStringConverter::Utf32BE, withL, true), utf32);
    refused("UTF-32 without byte order mark", encoded(QStringConverter::Utf32LE, withL, false), utf32);
    refused("UTF-32 big-endian without byte order mark", encoded(QStringConverter::Utf32BE, withL, false), utf32);
    const QByteArray plain("AdminLogin=Riru\n");
    // These three rows begin the way UTF-16 or UTF-32 text might, but the rest has no zero bytes,
    // so the message has to be about the NUL and not about the encoding.
    refused("UTF-8 with NUL as the first byte", QByteArray(1, '\0') + plain, nul);
    // insert() changes the array it is called on, so it works on a copy and leaves plain intact
    // for the next row.
    refused("UTF-8 with NUL as the second byte", QByteArray(plain).insert(1, '\0'), nul);
    refused("UTF-8 with NUL as the first two bytes", QByteArray(2, '\0') + plain, nul);
    // A good AdminLogin line does not end the check: the broken third line still refuses the file.
    refused("a line that is nothing", "[General]\nAdminLogin=Riru\ngarbage\n", malformedLine.arg(3));
    refused("a pair without a name", "=Riru\n", malformedLine.arg(1));
    refused("unclosed header", "[General\nAdminLogin=Riru\n", malformedLine.arg(1));
    refused("text after a header", "[General] x\nAdminLogin=Riru\n", malformedLine.arg(1));
    // The opening bracket decides: the line is taken as a header that lacks its end, not as a pair
    // whose name starts with a bracket.
    refused("a pair that opens like a header", "[General=1\n", malformedLine.arg(1));
    refused("a broken line in another section", "AdminLogin=Riru\n[Other]\nbroken\n", malformedLine.arg(3));

    // Once only.
    refused("duplicate key", "[General]\nAdminLogin=Riru\nAdminLogin=Hacker\n", twice.arg(2).arg(3));
    refused("duplicate across General sections", "AdminLogin=A\n[General]\nAdminLogin=B\n", twice.arg(1).arg(3));
    refused("duplicate after a header with blanks", "[General]\nAdminLogin=Zed\n[ General ]\nAdminLogin=Yod\n",
            twice.arg(2).arg(4));
    refused("duplicate in other letter case", "AdminLogin=A\nADMINLOGIN=B\n", twice.arg(1).arg(2));
    // A bare CR ends a line too. Otherwise this would be one line, with the control character
    // message in place of line numbers 1 and 2.
    refused("duplicate after a bare CR", "AdminLogin=A\rAdminLogin=B\r", twice.arg(1).arg(2));
    // Being there twice is reported ahead of the empty second value.
    refused("duplicate with an empty value", "AdminLogin=A\nAdminLogin=\n", twice.arg(1).arg(2));
    // The file replaced between two reads was used unchecked when it was
    // read twice; now every row checks that the file is opened once, so the
    // bytes checked are the bytes used: here a duplicate with bad bytes.
    refused("what a replaced file held", "AdminLogin=A\nAdminLogin=\xFF\n", notUtf8);
}

void TestAdminSetting::readsFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    QFETCH(QString, problem);

    const QString path = writeFile(contents);
    // Made after the file is written and before it is read, so that the setting's own open is the
    // only one counted.
    const OpenCounter opens(path);
    const AdminSettingResult result = readAdminSetting(path);
    if (opens.works())
        QCOMPARE(opens.count(), 1);
    QCOMPARE(result.ok, ok);
    if (ok) {
        QCOMPARE(result.value, value);
        QVERIFY(result.error.isEmpty());
    } else {
        // Both markers are filled in one arg() call, so a percent sign with a digit in the path is
        // not taken for a marker. The full stop after %2 is added here, which is why the problems
        // in this table have none.
        QCOMPARE(result.error, QStringLiteral("Nie można użyć ustawienia AdminLogin z pliku \u201E%1\u201D: %2.")
                                   .arg(QDir::toNativeSeparators(path), problem));
        QVERIFY(result.value.isEmpty());
    }
}

// Only a file that is truly absent falls back to the shipped name. A path that cannot be used is
// an error, as notARegularFile() checks.
void TestAdminSetting::missingFileGivesShippedName()
{
    const AdminSettingResult result = readAdminSetting(m_dir.filePath(QStringLiteral("missing.ini")));
    QVERIFY(result.ok);
    QCOMPARE(result.value, QStringLiteral("Riru"));
}

namespace {

// This test's own places, beyond those every setting test makes.
enum class Place {
    // Numbering goes on from SettingPlaceCount, so one int column can hold values of both enums
    // without overlap, and makePlace() tells them apart by comparing with that count.
    NameTooLong = SettingPlaceCount, // a folder's name on the way longer than the system allows
    HeldWithoutSharing,              // open in another program that shares it with nobody (Windows)
};

// Root reads any file and enters any folder.
bool readsEverything()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

#ifdef Q_OS_WIN
// The other program's handle, while a row holds the file.
HANDLE heldFile = INVALID_HANDLE_VALUE;
#endif

// Makes what the row puts at path (a row may put the file elsewhere, and
// says where in path); returns why this machine cannot, or empty.
QString makePlace(int place, QString &path, const QString &scratch)
{
    if (place < SettingPlaceCount) {
        const auto where = SettingPlace(place);
        // Permissions do not stop root, so the file would be read and the row would fail for no
        // fault of the code. Such rows are skipped instead.
        if ((where == SettingPlace::Unreadable || where == SettingPlace::InLockedFolder) && readsEverything())
            return QStringLiteral("running with rights that read any file and enter any folder (root)");
        return makeSettingPlace(where, path, scratch, "[General]\nAdminLogin=Riru\n");
    }
    // The rows below need the parent folder, which the test itself does not create.
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (Place(place)) {
    case Place::NameTooLong:
        // 256 characters is one more than the 255 bytes the expected message names. The long
        // folder is never made; changing path is enough, because the caller reads from it and
        // builds the expected message with it.
        path = QFileInfo(path).absolutePath() + u'/' + QString(256, u'x') + QStringLiteral("/Project1.ini");
        return {};
    case Place::HeldWithoutSharing:
#ifdef Q_OS_WIN
        writeTestFile(path, "[General]\nAdminLogin=Riru\n");
        // A share mode of 0 makes other attempts to open the file fail until this handle is
        // closed. OPEN_EXISTING creates nothing, so the file has to be written first.
        heldFile = ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                                 GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return heldFile != INVALID_HANDLE_VALUE ? QString() : QStringLiteral("CreateFileW failed");
#else
        return QStringLiteral("a file no other program may read is Windows' (share modes)");
#endif
    }
    return QStringLiteral("no such place");
}

} // namespace

// Whatever stands in the file's place that is not a regular file, or that
// cannot be opened, is refused at once with its own cause; nothing waits
// (a FIFO with no writer, a device that never ends).
void TestAdminSetting::notARegularFile_data()
{
    // An int and not an enum, since the rows mix SettingPlace and Place. Unlike in
    // readsFile_data(), the problems here carry their own full stop.
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("problem");

    QTest::newRow("directory") << int(SettingPlace::Directory) << "w miejscu pliku jest katalog.";
    QTest::newRow("FIFO") << int(SettingPlace::Fifo) << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik.";
    // The link is followed, so the message names what it leads to, not the link.
    QTest::newRow("link to a FIFO") << int(SettingPlace::LinkToFifo)
                                    << "w miejscu pliku jest potok nazwany (FIFO), a nie zwykły plik.";
    QTest::newRow("socket") << int(SettingPlace::Socket) << "w miejscu pliku jest gniazdo, a nie zwykły plik.";
    QTest::newRow("link to /dev/zero") << int(SettingPlace::LinkToDevice)
                                       << "w miejscu pliku jest urządzenie, a nie zwykły plik.";
    QTest::newRow("broken link") << int(SettingPlace::BrokenLink)
                                 << "nie można odczytać pliku (dowiązanie wskazuje nieistniejący plik).";
    QTest::newRow("link loop") << int(SettingPlace::LinkLoop) << "nie można odczytać pliku (dowiązania tworzą pętlę).";
    QTest::newRow("no read permission") << int(SettingPlace::Unreadable)
                                        << "nie można odczytać pliku (brak uprawnienia do odczytu).";
    // The folder is a temporary one made for the row, unknown while the table is built, so %1
    // stays in the text until notARegularFile() fills it.
    QTest::newRow("inside a folder that cannot be entered")
        << int(SettingPlace::InLockedFolder) << "nie można odczytać pliku (brak dostępu do katalogu \u201E%1\u201D).";
    // Nothing can be at these paths, yet they are not missing files: the
    // path given cannot be used, and the next place is not read instead.
    QTest::newRow("a file where the folder should be")
        << int(SettingPlace::FileOnTheWay) << "nie można odczytać pliku (\u201E%1\u201D nie jest katalogiem).";
#ifndef Q_OS_WIN
    QTest::newRow("a folder's name longer than the system allows")
        << int(Place::NameTooLong)
        << "nie można odczytać pliku (ścieżka zawiera nazwę dłuższą niż 255 bajtów, na co system plików nie pozwala).";
#endif
    // This row is present on every system; elsewhere than on Windows makePlace() returns a reason
    // and the row is skipped.
    QTest::newRow("open in another program that shares it with nobody")
        << int(Place::HeldWithoutSharing)
        << "nie można odczytać pliku (plik jest otwarty w innym programie, który nie pozwala go czytać).";
}

void TestAdminSetting::notARegularFile()
{
    QFETCH(int, place);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QString path = folder + QStringLiteral("/Project1.ini");
    // path is passed by reference and may come back changed, so everything below must use it and
    // not the name built above.
    const QString skip = makePlace(place, path, dir.path());
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const AdminSettingResult result = readAdminSetting(path);
#ifdef Q_OS_WIN
    // Closed before the checks, because a failing check leaves the function at once and the handle
    // would stay open. The exchange puts back the invalid value, so the next row does not close it
    // again.
    if (heldFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(std::exchange(heldFile, INVALID_HANDLE_VALUE));
#endif
    // Also ahead of the checks: a folder left locked by a failing check could keep the temporary
    // directory from being removed.
    unlockFolder(folder);

    QVERIFY(!result.ok);
    // Only the problems that name the folder have a marker; calling arg() on the others would
    // print a warning.
    if (problem.contains(QStringLiteral("%1")))
        problem = problem.arg(QDir::toNativeSeparators(folder));
    const QString expected = QStringLiteral("Nie można użyć ustawienia AdminLogin z pliku \u201E%1\u201D: %2")
                                 .arg(QDir::toNativeSeparators(path), problem);
    QCOMPARE(result.error, expected);
    QVERIFY(result.value.isEmpty());
}

// At most 64 KiB is read; a larger file is refused, however large.
void TestAdminSetting::sizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ok");
    // The limit is inclusive: 65536 bytes are accepted and 65537 refused.
    QTest::newRow("64 KiB") << 64 * 1024 << true;
    QTest::newRow("64 KiB and a byte") << 64 * 1024 + 1 << false;
    QTest::newRow("1 MiB") << 1024 * 1024 << false;
}

void TestAdminSetting::sizeLimit()
{
    QFETCH(int, size);
    QFETCH(bool, ok);
    // The name, then comment lines up to the size.
    QByteArray contents("[General]\nAdminLogin=Riru\n");
    // Each round adds at most 80 bytes, the last of them the line end. From the 26 bytes at the
    // start, 65510 are missing for 64 KiB: 818 full lines and one of 70. With one byte missing, it
    // adds just a line end. The filler is comments, so size alone can cause a refusal.
    while (contents.size() < size)
        contents.append(QByteArray(std::min<qsizetype>(size - contents.size(), 80) - 1, ';')).append('\n');
    QCOMPARE(contents.size(), size);
    const AdminSettingResult result = readAdminSetting(writeFile(contents));
    QCOMPARE(result.ok, ok);
    // Only the end is compared, as the path was not kept; on failure the whole message is printed.
    if (!ok)
        QVERIFY2(result.error.endsWith(QStringLiteral(": plik jest większy niż 64 KiB.")), qPrintable(result.error));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAdminSetting)
#include "tst_adminsetting.moc"
