// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTable.h"
#include "GameFixture.h"
#include "TApplication.h"
#include "TForm.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

// A window shown while another window of the program is active on another
// screen goes onto that screen, its outer frame (not only its client area)
// pulled onto it. Two offscreen screens side by side, as an 800 x 600
// monitor beside a 1280 x 1024 one; offscreen windows have a frame of 2 px
// on each side.
class TestScreenPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void placement_data();
    void placement();
};

namespace {

const QRect Large(0, 0, 1280, 1024);
const QRect Small(1280, 0, 800, 600);

} // namespace

void TestScreenPlacement::initTestCase()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens.at(0)->geometry(), Large);
    QCOMPARE(screens.at(1)->geometry(), Small);
}

void TestScreenPlacement::placement_data()
{
    QTest::addColumn<bool>("shownBefore"); // the LAN window was shown (and closed) on its own screen first
    QTest::newRow("first showing") << false;
    QTest::newRow("shown and closed before") << true;
}

void TestScreenPlacement::placement()
{
    QFETCH(bool, shownBefore);
    GameFixture game;
    if (shownBefore) {
        QVERIFY(GameFixture::showAndActivate(Form2));
        Form2->Close();
        QTRY_VERIFY(QApplication::activeWindow() == Zarn);
    }

    // The login window goes onto the small screen and is active there.
    Zarn->move(Small.topLeft() + QPoint(20, 20));
    QTRY_COMPARE(Zarn->screen()->geometry(), Small);
    QVERIFY(GameFixture::showAndActivate(Zarn));

    QVERIFY(GameFixture::showAndActivate(Form2));
    QTRY_COMPARE(Form2->screen()->geometry(), Small);
    const QRect frame = Form2->frameGeometry();
    QCOMPARE(frame.size(), windowRow(QStringLiteral("Form2")).frame.size());
    // Pulled left and up: its right and bottom edges on the screen's.
    QCOMPARE(frame.topLeft(), QPoint(Small.right() + 1 - frame.width(), Small.bottom() + 1 - frame.height()));
    QVERIFY2(
        Small.contains(frame),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
}

// Two offscreen screens, given to the platform plugin in a file of its own.
int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // The platform's arguments are split at colons, a drive letter's too:
    // the file lies in the working directory and is named relative to it.
    QTemporaryDir dir(QStringLiteral("screens-XXXXXX"));
#else
    QTemporaryDir dir;
#endif
    if (!dir.isValid())
        qFatal("cannot make a temporary directory");
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screens.json")));
    QFile file(config);
    const QByteArray json = R"({"screens": [
        {"name": "Large", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},
        {"name": "Small", "x": 1280, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})";
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
        qFatal("cannot write %s", qPrintable(config));
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));

    TApplication application(argc, argv);
    TestScreenPlacement test;
    // (No QTEST_SET_MAIN_SOURCE_PATH: see ZARN_TEST_MAIN in GameFixture.h.)
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenplacement.moc"
