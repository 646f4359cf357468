// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests for zarn::decodeBmp and zarn::decodeIco. The pictures are written
// here from known pixels, and Qt's own BMP and ICO readers (which the
// program no longer uses) read the same bytes as a second opinion.

#include "DibDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include <cstdint>
#include <vector>

namespace {

// Palette entry i: a different colour for each of the 256.
std::uint32_t paletteColour(int i)
{
    // The value is laid out as 0xAARRGGBB with full alpha. Entry 2 has red 74, green 253 and blue
    // 2, so it is 0xff4afd02. Since blue is i itself, no two entries from 0 to 255 can be equal.
    return 0xff000000U | std::uint32_t((i * 37) & 0xff) << 16 | std::uint32_t(255 - i) << 8 | std::uint32_t(i);
}

// Describes one picture to write. The tests fill it by position, as in {width, 7, bits, topDown,
// count}, so reordering the fields would silently change what they build.
struct Layout {
    int width = 5;
    int height = 3;
    int bits = 24;
    bool topDown = false;
    std::uint32_t paletteCount = 0; // written as biClrUsed; 0 = full palette
};

// Appends the low byte first whatever the host's byte order, as BMP and ICO fields require.
void put16(QByteArray &out, std::uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, std::uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Number of palette entries written, 0 above 8 bits. The writer's loop, the row offset in bmpFile
// and the index range in sourcePixel all rest on this figure, so they stay in step.
int paletteSize(const Layout &l)
{
    return l.bits > 8 ? 0 : (l.paletteCount ? int(l.paletteCount) : 1 << l.bits);
}

// The picture the writer stores: palette indices for up to 8 bits per
// pixel, colours otherwise, every pixel different from its neighbours.
std::uint32_t sourcePixel(const Layout &l, int x, int y)
{
    // The remainder keeps each index inside the palette, even a short one: with 4 entries, x = 1,
    // y = 0 gives 3, the highest index allowed.
    if (l.bits <= 8)
        return std::uint32_t((x * 3 + y * 5) % paletteSize(l));
    return 0xff000000U | std::uint32_t((x * 40) & 0xff) << 16 | std::uint32_t((y * 70) & 0xff) << 8 |
           std::uint32_t((x * y * 13 + 7) & 0xff);
}

// The colour a decoder should return for an opaque pixel: indices are looked up in the palette,
// while direct colours already carry alpha 0xff.
std::uint32_t expectedColour(const Layout &l, int x, int y)
{
    const std::uint32_t p = sourcePixel(l, x, y);
    return l.bits <= 8 ? paletteColour(int(p)) : p;
}

// BITMAPINFOHEADER, palette and pixel rows; 'heightFactor' 2 for icons.
QByteArray dibBody(const Layout &l, int heightFactor)
{
    QByteArray out;
    put32(out, 40);
    put32(out, std::uint32_t(l.width));
    // A negative height marks rows stored from the top down. For an icon the height counts the
    // colour rows and the mask rows together, so a picture 3 high is written as 6.
    put32(out, std::uint32_t(l.height * heightFactor * (l.topDown ? -1 : 1)));
    put16(out, 1);
    put16(out, std::uint16_t(l.bits));
    put32(out, 0); // BI_RGB
    put32(out, 0);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, l.paletteCount);
    put32(out, 0);
    // Entries are stored as blue, green, red and a zero byte. The alpha is masked off here, so the
    // decoder has to supply the 0xff that expectedColour asks for.
    for (int i = 0; i < paletteSize(l); ++i)
        put32(out, paletteColour(i) & 0x00ffffff);
    // Rows are padded to a multiple of four bytes. Five pixels of 24 bits take 15 bytes: (120 +
    // 31) / 32 = 4 words, so the stride is 16.
    const int stride = ((l.width * l.bits + 31) / 32) * 4;
    for (int row = 0; row < l.height; ++row) {
        // Without topDown the first row stored is the bottom one: with height 3, row 0 holds y =
        // 2.
        const int y = l.topDown ? row : l.height - 1 - row;
        QByteArray line(stride, '\0');
        for (int x = 0; x < l.width; ++x) {
            const std::uint32_t p = sourcePixel(l, x, y);
            if (l.bits <= 8) {
                const int bit = x * l.bits;
                // The leftmost pixel goes into the highest bits of a byte. At 4 bits, x = 0 is
                // shifted by 4 and x = 1 by 0, so the two share byte 0; the OR keeps the pixel
                // already there.
                line[bit / 8] = char(line[bit / 8] | char(p << (8 - l.bits - bit % 8)));
            } else {
                // Writes blue, green, red, then 0 as the fourth byte of a 32-bit pixel. A 32-bit
                // BMP therefore stores alpha 0 throughout, yet the test expects it to come out
                // opaque.
                for (int c = 0; c < l.bits / 8; ++c)
                    line[x * (l.bits / 8) + c] = char(c < 3 ? (p >> (8 * c)) & 0xff : 0);
            }
        }
        out += line;
    }
    return out;
}

QByteArray bmpFile(const Layout &l)
{
    const QByteArray body = dibBody(l, 1);
    QByteArray out("BM");
    put32(out, std::uint32_t(14 + body.size()));
    put32(out, 0);
    // Offset of the pixel rows: file header of 14 bytes, info header of 40, then four bytes per
    // palette entry. A palette of 4 puts them at 70.
    put32(out, std::uint32_t(14 + 40 + paletteSize(l) * 4));
    return out + body;
}

// Transparent where (x + y) % 3 == 0, by the AND mask.
bool clearAt(int x, int y)
{
    return (x + y) % 3 == 0;
}

// Builds an icon with a single picture: a 6-byte directory, one 16-byte entry, the DIB and its AND
// mask. The mask is written bottom row first, so the layout must not be topDown or mask and
// colours would disagree.
QByteArray icoFile(const Layout &l)
{
    QByteArray dib = dibBody(l, 2);
    // One bit per pixel, padded to four bytes like the colour rows: widths 5 and 32 both give a
    // stride of 4.
    const int maskStride = ((l.width + 31) / 32) * 4;
    for (int row = 0; row < l.height; ++row) {
        const int y = l.height - 1 - row;
        QByteArray line(maskStride, '\0');
        for (int x = 0; x < l.width; ++x) {
            if (clearAt(x, y))
                line[x / 8] = char(line[x / 8] | char(0x80 >> (x % 8)));
        }
        dib += line;
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out += char(l.width);
    out += char(l.height);
    // The colour count has one byte, so a full palette of 256 is written as 0, while 16 stays 16.
    out += char(l.bits <= 8 ? paletteSize(l) % 256 : 0);
    out += char(0);
    put16(out, 1);
    put16(out, std::uint16_t(l.bits));
    put32(out, std::uint32_t(dib.size()));
    // The picture starts right after the directory and its entry, 6 + 16 = 22. The tests that
    // patch the DIB header inside an icon count from this offset.
    put32(out, 22);
    return out + dib;
}

// Premultiplied, so that every clear pixel compares equal whatever colour
// a reader leaves in it.
QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Copies the decoder's row-by-row pixels, whose alpha is not premultiplied, into a QImage, then
// converts it as the other overload does so that both sides of a comparison share one format.
QImage comparable(const zarn::ArgbImage &image)
{
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            out.setPixel(x, y, image.pixels[std::size_t(y * image.width + x)]);
    }
    return comparable(out);
}

zarn::DibResult decode(const QByteArray &bytes, bool icon)
{
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    return icon ? zarn::decodeIco(data, std::size_t(bytes.size())) : zarn::decodeBmp(data, std::size_t(bytes.size()));
}

// A picture that cannot be opened ends the whole test program through qFatal, rather than going on
// with empty bytes.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// A BMP file with some fields of its headers overwritten.
QByteArray patched(QByteArray bytes, int offset, std::uint32_t value, int size = 4)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

} // namespace

// Q_INIT_RESOURCE declares a function and must not be used inside a namespace, so this stands
// outside the unnamed one above.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

// Qt Test runs initTestCase first, which registers the resources before a test reads them. A slot
// ending in _data supplies the rows for the slot of the same name without that ending.
class TestDibDecoder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initPictures(); }

    void decodesUncompressedPictures_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<int>("paletteCount");
        // Odd widths leave padding at the end of each row (and, below 8 bits,
        // pixels sharing a byte); a short palette is named by biClrUsed.
        for (const int bits : {1, 4, 8, 24, 32}) {
            for (const int width : {1, 5, 17}) {
                for (const bool topDown : {false, true}) {
                    QTest::addRow("%d bits, %d wide, %s", bits, width, topDown ? "top-down" : "bottom-up")
                        << bits << width << topDown << 0;
                }
            }
        }
        // The two short palettes have unused index values in their bit depth, so the decoder must
        // take the count from the header and find the pixel rows after fewer entries.
        QTest::newRow("8 bits, palette of 5") << 8 << 9 << false << 5;
        QTest::newRow("4 bits, palette of 3") << 4 << 9 << false << 3;
    }

    void decodesUncompressedPictures()
    {
        QFETCH(int, bits);
        QFETCH(int, width);
        QFETCH(bool, topDown);
        QFETCH(int, paletteCount);
        const Layout layout{width, 7, bits, topDown, std::uint32_t(paletteCount)};
        const QByteArray bytes = bmpFile(layout);

        // The pixels are first checked exactly against the known source, alpha included; the
        // comparison with Qt comes after that.
        const zarn::DibResult result = decode(bytes, false);
        QVERIFY2(result.ok, result.error.c_str());
        QCOMPARE(result.image.width, width);
        QCOMPARE(result.image.height, 7);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < width; ++x)
                QCOMPARE(result.image.pixels[std::size_t(y * width + x)], expectedColour(layout, x, y));
        }
        // Qt's reader agrees, so the writer above writes real BMP files.
        QCOMPARE(comparable(result.image), comparable(QImage::fromData(bytes, "BMP")));
    }

    void decodesIcons_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("width");
        // 32 bits is left out because such an icon may carry its own alpha, which has a test of
        // its own. Width 5 leaves unused bits in each mask row, while 32 fills its four bytes.
        for (const int bits : {1, 4, 8, 24})
            for (const int width : {5, 32})
                QTest::addRow("%d bits, %d wide", bits, width) << bits << width;
    }

    void decodesIcons()
    {
        QFETCH(int, bits);
        QFETCH(int, width);
        const Layout layout{width, 6, bits, false, 0};
        const QByteArray bytes = icoFile(layout);

        const zarn::DibResult result = decode(bytes, true);
        QVERIFY2(result.ok, result.error.c_str());
        for (int y = 0; y < 6; ++y) {
            // A masked pixel must come out as exactly 0, with no colour left under the zero alpha.
            for (int x = 0; x < width; ++x)
                QCOMPARE(result.image.pixels[std::size_t(y * width + x)],
                         clearAt(x, y) ? 0U : expectedColour(layout, x, y));
        }
        // (Qt's ICO reader leaves out the mask of icons above 8 bits.)
        if (bits <= 8)
            QCOMPARE(comparable(result.image), comparable(QImage::fromData(bytes, "ICO")));
    }

    // Once a pixel has alpha, the AND mask must no longer count. The mask marks x = 2, y = 1 as
    // clear, since 2 + 1 is divisible by 3, yet that pixel is expected to keep its 0xc0.
    void thirtyTwoBitIconUsesItsAlpha()
    {
        Layout layout{3, 2, 32, false, 0};
        QByteArray bytes = icoFile(layout);
        // The first stored row is the picture's bottom row; give its pixels
        // alpha 0x40, 0x80, 0xc0 (the top row keeps alpha 0).
        const int pixels = 22 + 40;
        // Alpha is the fourth byte of a pixel, hence + 3. There is no palette at 32 bits, so the
        // rows start straight after the 40-byte header.
        for (int x = 0; x < 3; ++x)
            bytes[pixels + x * 4 + 3] = char(0x40 * (x + 1));
        const zarn::DibResult result = decode(bytes, true);
        QVERIFY2(result.ok, result.error.c_str());
        for (int x = 0; x < 3; ++x) {
            // The bottom row is the second one in the decoded image, so its pixels begin at index
            // 3.
            QCOMPARE(result.image.pixels[std::size_t(3 + x)] >> 24, 0x40U * std::uint32_t(x + 1));
            QCOMPARE(result.image.pixels[std::size_t(x)] >> 24, 0U);
        }
    }

    void readsTheProgramsPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("icon");
        QTest::newRow("portrait Marta") << ":/pictures/portrait-marta.bmp" << false;
        QTest::newRow("portrait Sandoru") << ":/pictures/portrait-sandoru.bmp" << false;
        QTest::newRow("icon") << ":/pictures/zarn.ico" << true;
    }

    void readsTheProgramsPictures()
    {
        QFETCH(QString, path);
        QFETCH(bool, icon);
        const QByteArray bytes = readResource(path);
        const zarn::DibResult result = decode(bytes, icon);
        QVERIFY2(result.ok, result.error.c_str());
        const QImage qt = QImage::fromData(bytes, icon ? "ICO" : "BMP");
        // Tells a failure of Qt's reader apart from a real difference in the pixels.
        QVERIFY(!qt.isNull());
        QCOMPARE(comparable(result.image), comparable(qt));
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<QString>("error");
        // A sound file of 94 bytes. Counted from its start, the row offset is at 10, header size
        // at 14, width at 18, height at 22, planes at 26, bits at 28, compression at 30 and
        // palette count at 46.
        const QByteArray bmp = bmpFile(Layout{5, 3, 8, false, 4});
        // In the entry, the picture's size is at 14 and its offset at 18. The last row below cuts
        // off the 12 mask bytes and lowers that size from 128 to 116 to match; otherwise the
        // picture would be refused for running beyond the end.
        const QByteArray ico = icoFile(Layout{5, 3, 4, false, 0});
        QTest::newRow("empty") << QByteArray() << false << "too short";
        QTest::newRow("not a BMP") << patched(bmp, 0, 'P' | ('K' << 8), 2) << false << "not a BMP";
        QTest::newRow("OS/2 header") << patched(bmp, 14, 12) << false << "unsupported bitmap header";
        QTest::newRow("header longer than the file") << patched(bmp, 14, 4096) << false << "too short";
        QTest::newRow("two planes") << patched(bmp, 26, 2, 2) << false << "plane";
        QTest::newRow("16 bits per pixel") << patched(bmp, 28, 16, 2) << false << "bits per pixel";
        QTest::newRow("RLE8") << patched(bmp, 30, 1) << false << "compressed";
        QTest::newRow("bit fields") << patched(bmp, 30, 3) << false << "compressed";
        QTest::newRow("no width") << patched(bmp, 18, 0) << false << "no pixels";
        QTest::newRow("negative width") << patched(bmp, 18, std::uint32_t(-5)) << false << "no pixels";
        QTest::newRow("no height") << patched(bmp, 22, 0) << false << "no pixels";
        QTest::newRow("wider than the limit") << patched(bmp, 18, 5000) << false << "too large";
        // 4000 by 4000 must pass the size limit that 5000 exceeds, so that the refusal comes from
        // comparing the rows needed with the bytes present.
        QTest::newRow("huge, short file") << patched(patched(bmp, 18, 4000), 22, 4000) << false << "too short";
        QTest::newRow("palette beyond 8 bits") << patched(bmp, 46, 257) << false << "palette larger";
        // The header now claims 2 entries while the pixels still use indices up to 3.
        QTest::newRow("palette index beyond palette") << patched(bmp, 46, 2) << false << "palette index";
        QTest::newRow("rows overlap headers") << patched(bmp, 10, 20) << false << "overlap";
        QTest::newRow("rows beyond the end") << patched(bmp, 10, 4000) << false << "too short";
        QTest::newRow("not an icon") << patched(ico, 2, 2, 2) << true << "not an ICO";
        QTest::newRow("icon without pictures") << patched(ico, 4, 0, 2) << true << "no picture";
        QTest::newRow("icon picture beyond the end") << patched(ico, 14, 4000) << true << "beyond the end";
        QTest::newRow("icon picture offset beyond the end") << patched(ico, 18, 4000) << true << "beyond the end";
        QTest::newRow("PNG icon") << patched(ico, 22, 0x474e5089) << true << "PNG";
        // The sound icon stores 6 for 3 rows of colour and 3 of mask; 7 cannot be halved.
        QTest::newRow("odd icon height") << patched(ico, 22 + 8, 7) << true << "twice";
        QTest::newRow("top-down icon") << patched(ico, 22 + 8, std::uint32_t(-6)) << true << "top-down";
        // 5 x 3 pixels: three mask rows of four bytes.
        QTest::newRow("icon without its mask")
            << patched(ico.left(ico.size() - 12), 14, std::uint32_t(ico.size() - 22 - 12)) << true << "mask";
    }

    void refusesDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, icon);
        QFETCH(QString, error);
        const zarn::DibResult result = decode(bytes, icon);
        QVERIFY(!result.ok);
        // Matching a fragment of the message shows that the intended check refused the file, not
        // some other one. Rewording the decoder's errors can break these rows.
        QVERIFY2(QString::fromStdString(result.error).contains(error), result.error.c_str());
    }

    void refusesEveryTruncation_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("icon");
        QTest::newRow("BMP") << bmpFile(Layout{5, 3, 4, false, 0}) << false;
        QTest::newRow("ICO") << icoFile(Layout{5, 3, 24, false, 0}) << true;
    }

    void refusesEveryTruncation()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, icon);
        // The whole file must be accepted first, or the loop would prove nothing about truncation.
        QVERIFY(decode(bytes, icon).ok);
        // Each prefix in a buffer of its own size, so that a read past the
        // end is caught by the sanitizers.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + length);
            const auto result =
                icon ? zarn::decodeIco(prefix.data(), prefix.size()) : zarn::decodeBmp(prefix.data(), prefix.size());
            QVERIFY2(!result.ok, qPrintable(QStringLiteral("accepted %1 of %2 bytes").arg(length).arg(bytes.size())));
        }
    }
};

// QImage works without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestDibDecoder)
#include "tst_dibdecoder.moc"
