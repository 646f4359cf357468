// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanWindowTest.h"

#include "ControlTable.h"
#include "GameFixture.h"
#include "LayoutFonts.h"

#include "AdminSetting.h"
#include "Pictures.h"
#include "TApplication.h"
#include "TDateTimePicker.h"
#include "TImage.h"
#include "TTreeView.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtTest>
#include <QtWidgets>

#include <algorithm>
#include <functional>

using namespace lanwindow;

// The LAN window's pictures as drawn: cut to their boxes, the ban mark written over them, a removed one leaving the
// panel.
class TestLanPictures : public LanWindowTest {
    Q_OBJECT
private slots:
    void picturesAreCutTo49_data();
    void picturesAreCutTo49();
    void banMarkWritesOverPicture_data();
    void banMarkWritesOverPicture();
    void removedPictureLeavesPanel_data();
    void removedPictureLeavesPanel();
};

void TestLanPictures::picturesAreCutTo49_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("freeRows"); // rows of the box no label overlaps
    // The name labels overlap the bottom row of their picture by one pixel.
    QTest::newRow("computer 1") << "Image1" << 48;
    QTest::newRow("computer 2") << "Image2" << 48;
    QTest::newRow("administrator") << "Image3" << 49;
}

void TestLanPictures::picturesAreCutTo49()
{
    QFETCH(QString, image);
    QFETCH(int, freeRows);
    QVERIFY(showLanWindow());
    paintPanelsInTestColour();
    const QImage picture = monitorPicture();
    QCOMPARE(picture.size(), QSize(50, 50));
    const QImage drawn = clientImage();

    // Natural size from the top-left corner: box pixel (x, y) is picture pixel (x, y).
    for (int y = 0; y < freeRows; ++y) {
        for (int x = 0; x < 49; ++x) {
            const QPoint at = onClient(image, QPoint(x, y));
            QVERIFY2(drawn.pixel(at) == picture.pixel(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // The 50th column and row are cut off: the panel shows beyond the box.
    const QRgb panel = PanelTestColour.rgb();
    for (int y = 0; y < freeRows; ++y)
        QCOMPARE(drawn.pixel(onClient(image, QPoint(49, y))), panel);
    if (freeRows == 49) {
        for (int x = 0; x <= 49; ++x)
            QCOMPARE(drawn.pixel(onClient(image, QPoint(x, 49))), panel);
    }
}

void TestLanPictures::banMarkWritesOverPicture_data()
{
    QTest::addColumn<QString>("ban");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("image");
    QTest::newRow("computer 1") << "Button8"
                                << "Label8"
                                << "Image1";
    QTest::newRow("computer 2") << "Zbanuj"
                                << "Label7"
                                << "Image2";
}

void TestLanPictures::banMarkWritesOverPicture()
{
    QFETCH(QString, ban);
    QFETCH(QString, mark);
    QFETCH(QString, image);
    QVERIFY(showLanWindow());
    paintPanelsInTestColour();
    const QImage picture = monitorPicture();
    click(ban);
    QVERIFY(control(mark)->isVisible());
    const QImage drawn = clientImage();

    // Where the mark crosses the picture: letters on the picture, and the
    // picture itself between them (the mark paints no background).
    const QRect markOnImage =
        control(mark)->geometry().intersected(control(image)->geometry()).translated(-control(image)->pos());
    QVERIFY(markOnImage.width() == 49 && markOnImage.height() >= 16);
    const QRgb text = control(mark)->palette().color(QPalette::WindowText).rgb();
    int letters = 0;
    int pictureShows = 0;
    int blanked = 0;
    for (int y = markOnImage.top(); y <= markOnImage.bottom(); ++y) {
        for (int x = markOnImage.left(); x <= markOnImage.right(); ++x) {
            const QRgb pixel = drawn.pixel(onClient(image, QPoint(x, y)));
            if (pixel == text)
                ++letters;
            else if (pixel == picture.pixel(x, y))
                ++pictureShows;
            if (pixel == PanelTestColour.rgb())
                ++blanked;
        }
    }
    QVERIFY2(letters > 20, qPrintable(QString::number(letters)));
    QVERIFY2(pictureShows > markOnImage.width() * markOnImage.height() / 3, qPrintable(QString::number(pictureShows)));
    QCOMPARE(blanked, 0);
}

void TestLanPictures::removedPictureLeavesPanel_data()
{
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("ban");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("mark");
    QTest::newRow("computer 1") << "Button4"
                                << "Button8"
                                << "Image1"
                                << "Label8";
    QTest::newRow("computer 2") << "Button3"
                                << "Zbanuj"
                                << "Image2"
                                << "Label7";
}

void TestLanPictures::removedPictureLeavesPanel()
{
    QFETCH(QString, remove);
    QFETCH(QString, ban);
    QFETCH(QString, image);
    QFETCH(QString, mark);
    QVERIFY(showLanWindow());
    paintPanelsInTestColour();
    const QRgb panel = PanelTestColour.rgb();
    click(remove);
    // Rows 0..47: row 48 lies under the name label.
    QRect box(onClient(image, QPoint(0, 0)), QSize(49, 48));
    QCOMPARE(countPixels(clientImage(), box, panel), 49 * 48);

    // Banned while removed: the letters alone on the panel.
    click(ban);
    QImage drawn = clientImage();
    const QRgb text = control(mark)->palette().color(QPalette::WindowText).rgb();
    QVERIFY(countPixels(drawn, box, text) > 20);
    int other = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            // Letters are drawn smoothed: only mixes of text and panel colour.
            if (pixel != panel && qGreen(pixel) > qRed(pixel))
                ++other;
        }
    }
    QCOMPARE(other, 0);
}

ZARN_TEST_MAIN(TestLanPictures)
#include "tst_pictures.moc"
