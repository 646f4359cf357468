// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests for zarn::decodeJpeg. The JPEG files are made here with libjpeg's
// compressor, so the tests know exactly what each picture should hold.

#include "JpegDecoder.h"

#include <QByteArray>
#include <QString>
#include <QtTest>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <jpeglib.h>

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#include <malloc.h>
// mallinfo2() exists from glibc 2.33 on and counts in size_t. Without this macro
// repeatedDecodesReleaseMemory() still runs its decodes, but leaves out the heap comparison.
#define ZARN_HAVE_MALLINFO2 1
#endif

namespace {

// Selects both libjpeg's input colour space and the number of samples per pixel: 3 for Rgb, 1 for
// Grey and 4 for Cmyk.
enum class Colour { Rgb, Grey, Cmyk };

// The defaults describe the 50 x 50 baseline colour picture that most tests start from. Test rows
// change a few fields and go back to EncodeParams{} before the next row, so that no setting
// carries over.
struct EncodeParams {
    int width = 50;
    int height = 50;
    Colour colour = Colour::Rgb;
    // Used for Rgb only. The two colour components keep the factor 1 x 1 of jpeg_set_defaults(),
    // so 2 x 1 here means 4:2:2 and 1 x 1 means 4:4:4.
    int lumaH = 2; // sampling of the brightness component; 2 x 2 = 4:2:0
    int lumaV = 2;
    bool progressive = false;
    // Borrowed, not copied: the array must stay alive until encode() returns. A script set here
    // takes the place of the one that progressive would choose.
    const jpeg_scan_info *scans = nullptr; // own scan script, if any
    int scanCount = 0;
};

struct EncodeError {
    // Must stay the first member. libjpeg knows only the address of pub, and encodeErrorExit()
    // casts that address back to the whole EncodeError.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default handler ends the process.
// Jumping back into compressPlain() turns an encoder error into a plain false.
[[noreturn]] void encodeErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<EncodeError *>(cinfo->err)->jump, 1);
}

// Plain C data only between setjmp and longjmp.
bool compressPlain(const EncodeParams &p, const unsigned char *pixels, int components, unsigned char **out,
                   unsigned long *outSize)
{
    jpeg_compress_struct cinfo{};
    EncodeError err;
    // The error manager has to be in place before jpeg_create_compress(), because that call can
    // already report an error through it.
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = encodeErrorExit;
    // setjmp() gives 0 on the first pass and 1 when encodeErrorExit() jumps back here. The target
    // must be set before the first libjpeg call that can fail.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // Given a null buffer and size 0, as encode() passes them, libjpeg allocates the output with
    // malloc and enlarges it as needed. jpeg_finish_compress() stores the final address and size.
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = JDIMENSION(p.width);
    cinfo.image_height = JDIMENSION(p.height);
    cinfo.input_components = components;
    cinfo.in_color_space = p.colour == Colour::Rgb ? JCS_RGB : p.colour == Colour::Grey ? JCS_GRAYSCALE : JCS_CMYK;
    // Reads in_color_space, so the input fields come first. It also resets sampling factors and
    // the scan script, so every setting of our own has to follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (p.colour == Colour::Rgb) {
        cinfo.comp_info[0].h_samp_factor = p.lumaH;
        cinfo.comp_info[0].v_samp_factor = p.lumaV;
    }
    if (p.progressive)
        jpeg_simple_progression(&cinfo);
    // Placed after jpeg_simple_progression() so that an own script wins when both are set.
    if (p.scans) {
        cinfo.scan_info = p.scans;
        cinfo.num_scans = p.scanCount;
    }
    jpeg_start_compress(&cinfo, TRUE);
    // Rows are packed without padding: at 50 pixels of 3 samples a row takes 150 bytes, and row 10
    // starts at byte 1500.
    const std::size_t stride = std::size_t(p.width) * components;
    while (cinfo.next_scanline < cinfo.image_height) {
        // JSAMPROW is not const, although the compressor only reads the row; the cast does not
        // lead to a write.
        JSAMPROW row = const_cast<unsigned char *>(pixels) + cinfo.next_scanline * stride;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// Colour of the source picture at (x, y): four blocks of different colours.
void sourceColour(int x, int y, int w, int h, unsigned char rgb[3])
{
    static const unsigned char blocks[4][3] = {
        {210, 40, 40},   // top left: red
        {40, 180, 70},   // top right: green
        {30, 60, 200},   // bottom left: blue
        {235, 235, 220}, // bottom right: off-white
    };
    // Column half plus twice the row half. In a 50 x 50 picture (30, 10) gives 1 + 0, green, and
    // (10, 30) gives 0 + 2, blue. With an odd width of 37 the left half has 18 columns. In a 1 x 1
    // picture both halves start at 0, so its pixel is block 3.
    const int i = (x >= w / 2 ? 1 : 0) + (y >= h / 2 ? 2 : 0);
    std::copy(blocks[i], blocks[i] + 3, rgb);
}

unsigned char sourceGrey(int x, int y, int w, int h)
{
    static const unsigned char blocks[4] = {30, 100, 170, 240};
    return blocks[(x >= w / 2 ? 1 : 0) + (y >= h / 2 ? 2 : 0)];
}

// The RGB picture a perfect decoder would give back.
QByteArray expectedRgb(const EncodeParams &p)
{
    QByteArray rgb(p.width * p.height * 3, '\0');
    auto *out = reinterpret_cast<unsigned char *>(rgb.data());
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Three bytes per pixel, rows from the top: (2, 1) in a picture 50 wide starts at (50
            // + 2) * 3 = 156. Grey sources are repeated in all three channels, because the decoder
            // has to return RGB for them too.
            unsigned char *px = out + (std::size_t(y) * p.width + x) * 3;
            if (p.colour == Colour::Grey)
                px[0] = px[1] = px[2] = sourceGrey(x, y, p.width, p.height);
            else
                sourceColour(x, y, p.width, p.height, px);
        }
    return rgb;
}

// Draws the source picture in memory and compresses it. An encoder error gives an empty array,
// which the tests refuse before they decode anything.
QByteArray encode(const EncodeParams &p)
{
    const int components = p.colour == Colour::Rgb ? 3 : p.colour == Colour::Grey ? 1 : 4;
    std::vector<unsigned char> pixels(std::size_t(p.width) * p.height * components);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            unsigned char *px = pixels.data() + (std::size_t(y) * p.width + x) * components;
            if (p.colour == Colour::Grey) {
                px[0] = sourceGrey(x, y, p.width, p.height);
            } else {
                unsigned char rgb[3];
                sourceColour(x, y, p.width, p.height, rgb);
                std::copy(rgb, rgb + 3, px);
                if (p.colour == Colour::Cmyk)
                    px[3] = 0;
            }
        }
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    QByteArray jpeg;
    if (compressPlain(p, pixels.data(), components, &buffer, &size))
        jpeg = QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size));
    // The buffer came from libjpeg's malloc, so it is released with free(). The bytes were copied
    // into the QByteArray before this.
    std::free(buffer);
    return jpeg;
}

QByteArray baseline50()
{
    return encode(EncodeParams{});
}

// A valid greyscale progressive script with as many scans as libjpeg
// allows: every coefficient in its own band, each sent bit by bit.
std::vector<jpeg_scan_info> bitByBitScript()
{
    // Each of the 64 coefficients gets one first scan and ten refinements, 64 * 11 = 704 scans in
    // all.
    std::vector<jpeg_scan_info> scans;
    const int topBit = 10; // the most libjpeg's 8-bit compressor allows
    auto add = [&scans](int ss, int se, int ah, int al) {
        jpeg_scan_info s{};
        s.comps_in_scan = 1;
        s.component_index[0] = 0;
        s.Ss = ss;
        s.Se = se;
        s.Ah = ah;
        s.Al = al;
        scans.push_back(s);
    };
    // Coefficient 0 has to come first and alone: a progressive file sends DC in scans of its own,
    // ahead of the component's AC scans.
    for (int k = 0; k < 64; ++k) {
        add(k, k, 0, topBit);
        // Every refinement names the bit position reached before it: the pairs run from (10, 9)
        // down to (1, 0), after which the coefficient is exact.
        for (int bit = topBit - 1; bit >= 0; --bit)
            add(k, k, bit + 1, bit);
    }
    return scans;
}

// Offset of the first marker segment of the given type before the scan
// data, or -1.
int findMarker(const QByteArray &jpeg, unsigned char marker)
{
    // Skips the two bytes of the start marker, which has no length field.
    int i = 2;
    // Four readable bytes are needed for the marker and its length. A byte other than FF where a
    // marker should begin ends the search.
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF) {
        const uchar m = uchar(jpeg[i + 1]);
        if (m == marker)
            return i;
        // Entropy-coded data follows the SOS segment, so lengths cannot be followed past it. A
        // search for SOS itself has already returned above.
        if (m == 0xDA)
            break;
        // The stored length counts its own two bytes but not the marker. A segment at 2 with
        // length 16 therefore leads to 2 + 2 + 16 = 20.
        i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
    }
    return -1;
}

// Writes a 16-bit big-endian value into the frame header (FF C0 len(2)
// precision(1) height(2) width(2) ...).
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    // Finds baseline frames only, marker C0. For other input the result is empty, which
    // handlesBadInput() reports as a failure.
    const int sof = findMarker(jpeg, 0xC0);
    if (sof < 0)
        return {};
    // Height comes before width in the file, the reverse of the parameters. A height of 60000 is
    // stored as EA 60.
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

QByteArray withFlippedBytes(QByteArray jpeg, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> flips(1, 4);
    // Starts at 2 so that the start marker survives and the damage gets past the first signature
    // check.
    std::uniform_int_distribution<int> where(2, int(jpeg.size()) - 1);
    // Zero is left out, since XOR with it would change nothing.
    std::uniform_int_distribution<int> mask(1, 255);
    for (int n = flips(random); n > 0; --n) {
        const int at = where(random);
        jpeg[at] = char(uchar(jpeg[at]) ^ uchar(mask(random)));
    }
    return jpeg;
}

zarn::JpegResult decode(const QByteArray &jpeg, const zarn::JpegLimits &limits = {})
{
    return zarn::decodeJpeg(reinterpret_cast<const std::uint8_t *>(jpeg.constData()), std::size_t(jpeg.size()), limits);
}

// Unscoped so that the values go straight into an int column. EitherWay asserts neither result,
// but the checks on a consistent result still apply.
enum Outcome { Fails, Decodes, EitherWay };

} // namespace

class TestJpegDecoder : public QObject {
    Q_OBJECT

private slots:
    void decodesPictureFaithfully_data();
    void decodesPictureFaithfully();
    void handlesBadInput_data();
    void handlesBadInput();
    void repeatedDecodesReleaseMemory();
};

void TestJpegDecoder::decodesPictureFaithfully_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    auto row = [](const char *name, const EncodeParams &p) {
        QTest::newRow(name) << encode(p) << expectedRgb(p) << p.width << p.height;
    };
    EncodeParams p;
    row("50x50 baseline 4:2:0", p);
    p = EncodeParams{};
    // Neither 37 nor 23 is a multiple of 8, so the decoder has to drop the padding of the last
    // block column and row.
    p.width = 37;
    p.height = 23;
    p.lumaH = p.lumaV = 1;
    row("37x23 baseline 4:4:4", p);
    p = EncodeParams{};
    p.width = 61;
    p.height = 17;
    p.lumaV = 1;
    row("61x17 baseline 4:2:2", p);
    p = EncodeParams{};
    p.width = p.height = 1;
    row("1x1", p);
    p = EncodeParams{};
    p.progressive = true;
    row("50x50 progressive", p);
    p = EncodeParams{};
    p.colour = Colour::Grey;
    row("50x50 greyscale gives RGB", p);
}

void TestJpegDecoder::decodesPictureFaithfully()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QByteArray, expected);
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY(!jpeg.isEmpty());

    const zarn::JpegResult r = decode(jpeg);
    QVERIFY2(r.ok, r.error.c_str());
    QVERIFY(r.error.empty());
    QCOMPARE(r.image.width, width);
    QCOMPARE(r.image.height, height);
    // Pins the layout: three bytes per pixel and no row padding, for example 37 * 23 * 3 = 2553
    // bytes.
    QCOMPARE(r.image.pixels.size(), std::size_t(width) * height * 3);

    // JPEG is lossy: inside each colour block the colour must be close, and
    // over the whole picture (block edges included) the error must stay
    // small. A wrong row stride, channel order or row order fails both.
    const auto *want = reinterpret_cast<const uchar *>(expected.constData());
    const std::uint8_t *got = r.image.pixels.data();
    // Quarter points lie well inside the four blocks, away from the smeared edges: 12 and 37 for a
    // side of 50. In the 1 x 1 picture all four probes fall on the same pixel.
    const int probes[4][2] = {{width / 4, height / 4},
                              {width * 3 / 4, height / 4},
                              {width / 4, height * 3 / 4},
                              {width * 3 / 4, height * 3 / 4}};
    for (const auto &probe : probes) {
        const std::size_t at = (std::size_t(probe[1]) * width + probe[0]) * 3;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(int(got[at + c]) - int(want[at + c]));
            QVERIFY2(diff <= 12, qPrintable(QStringLiteral("pixel (%1, %2) channel %3: %4, want %5")
                                                .arg(probe[0])
                                                .arg(probe[1])
                                                .arg(c)
                                                .arg(got[at + c])
                                                .arg(want[at + c])));
        }
    }
    double total = 0;
    for (std::size_t i = 0; i < r.image.pixels.size(); ++i)
        total += std::abs(int(got[i]) - int(want[i]));
    const double mean = total / double(r.image.pixels.size());
    QVERIFY2(mean < 8.0, qPrintable(QStringLiteral("mean error %1").arg(mean)));
}

void TestJpegDecoder::handlesBadInput_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("nullPointer");
    QTest::addColumn<int>("size"); // -1: all of data
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<int>("maxScans");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("errorPart"); // expected in the error text, if not empty

    const QByteArray good = baseline50();
    const zarn::JpegLimits def;
    auto row = [&](const char *name, const QByteArray &data, int outcome, const QString &errorPart = QString(),
                   int size = -1) {
        QTest::newRow(name) << data << false << size << def.maxWidth << def.maxHeight << def.maxScans << outcome
                            << errorPart;
    };
    auto limitsRow = [&](const char *name, const QByteArray &data, int maxW, int maxH, int maxScans, int outcome,
                         const QString &errorPart = QString()) {
        QTest::newRow(name) << data << false << -1 << maxW << maxH << maxScans << outcome << errorPart;
    };

    // A size of 100 with no pointer: the size alone does not reveal that there is nothing to read.
    QTest::newRow("null pointer") << QByteArray() << true << 100 << def.maxWidth << def.maxHeight << def.maxScans
                                  << int(Fails) << QString();
    row("zero length", good, Fails, QString(), 0);
    row("one byte", good, Fails, QString(), 1);
    row("wrong magic (BMP)", QByteArray("BM") + good.mid(2), Fails, QStringLiteral("not a JPEG"));
    row("FF D9 instead of FF D8", QByteArray("\xFF\xD9", 2) + good.mid(2), Fails, QStringLiteral("not a JPEG"));
    row("only the start marker", good.left(2), Fails);
    row("start and end marker only", QByteArray("\xFF\xD8\xFF\xD9", 4), Fails);

    const int sos = findMarker(good, 0xDA);
    // Just past the SOS segment, where the coded data begins. With three components the segment
    // length is 12, so the scan starts at sos + 14.
    const int scanStart = sos + 2 + (uchar(good[sos + 2]) << 8 | uchar(good[sos + 3]));
    // Keeps the marker, the length, the precision and the first height byte, so the header ends in
    // the middle of a number.
    row("cut inside the frame header", good.left(findMarker(good, 0xC0) + 6), Fails);
    row("cut after the headers", good.left(scanStart), Fails, QStringLiteral("Premature end of JPEG file"));
    row("cut in the first rows", good.left(scanStart + 40), Fails, QStringLiteral("Premature end of JPEG file"));
    row("cut half way through the scan", good.left((scanStart + good.size()) / 2), Fails,
        QStringLiteral("Premature end of JPEG file"));
    row("end marker missing", good.left(good.size() - 2), Fails, QStringLiteral("Premature end of JPEG file"));
    row("junk after the end marker", good + QByteArray(100, '\x5A'), Decodes);

    row("width 0 in the frame header", withFrameSize(good, 0, 50), Fails);
    row("height 0 in the frame header", withFrameSize(good, 50, 0), Fails);
    row("height 60000", withFrameSize(good, 50, 60000), Fails, QStringLiteral("too large"));
    row("width 5000", withFrameSize(good, 5000, 50), Fails, QStringLiteral("too large"));
    // 4:2:0 data is coded in strips of 16 rows. Height 50 needs four strips, 30 only two and 80
    // five, so the data no longer fits the header. A change to 60 would still mean four strips.
    row("height 30 with data for 50", withFrameSize(good, 50, 30), Fails);
    row("height 80 with data for 50", withFrameSize(good, 50, 80), Fails);
    // The limits are inclusive, and a baseline colour file written here has exactly one scan.
    limitsRow("exactly at the limits", good, 50, 50, 1, Decodes);
    limitsRow("one column over the limit", good, 49, 50, 1, Fails, QStringLiteral("too large"));
    limitsRow("one row over the limit", good, 50, 49, 1, Fails, QStringLiteral("too large"));

    // The real headers still follow the garbage, so a decoder that skipped ahead to the next
    // marker could go on. The row demands a refusal.
    row("garbage after the start marker", good.left(2) + QByteArray("\x12\x34\x56\x78garbage", 11) + good.mid(2),
        Fails);
    row("garbage in place of the headers", good.left(2) + QByteArray(200, '\x77') + good.mid(202), Fails);

    EncodeParams cmyk;
    cmyk.colour = Colour::Cmyk;
    row("CMYK", encode(cmyk), Fails, QStringLiteral("CMYK"));

    // Has to outlive encode(many), because many.scans points into it.
    const std::vector<jpeg_scan_info> script = bitByBitScript();
    EncodeParams many;
    many.colour = Colour::Grey;
    many.scans = script.data();
    many.scanCount = int(script.size());
    const QByteArray manyScans = encode(many);
    limitsRow("704 scans, limit 500", manyScans, 4096, 4096, 500, Fails, QStringLiteral("too many scans"));
    limitsRow("704 scans, limit 704", manyScans, 4096, 4096, 704, Decodes);

    // Random damage: either a 50 x 50 picture or an error, never a crash.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        const QByteArray name = "random byte flips, seed " + QByteArray::number(seed);
        row(name.constData(), withFlippedBytes(good, seed), EitherWay);
    }
}

void TestJpegDecoder::handlesBadInput()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, nullPointer);
    QFETCH(int, size);
    QFETCH(int, maxWidth);
    QFETCH(int, maxHeight);
    QFETCH(int, maxScans);
    QFETCH(int, outcome);
    QFETCH(QString, errorPart);
    // Catches test data that could not be made, such as an encoder failure, which would otherwise
    // pass as one more refused input.
    QVERIFY(nullPointer || !data.isEmpty());

    zarn::JpegLimits limits;
    limits.maxWidth = maxWidth;
    limits.maxHeight = maxHeight;
    limits.maxScans = maxScans;
    const auto *bytes = nullPointer ? nullptr : reinterpret_cast<const std::uint8_t *>(data.constData());
    const std::size_t length = std::size_t(size < 0 ? data.size() : size);
    const zarn::JpegResult r = zarn::decodeJpeg(bytes, length, limits);

    if (outcome == Fails)
        QVERIFY2(!r.ok, "decoded, but should have been refused");
    if (outcome == Decodes)
        QVERIFY2(r.ok, r.error.c_str());

    // The two halves of the result must agree whatever the row expects: success means no error
    // text and a full 50 x 50 picture, failure means a text and no pixels.
    if (r.ok) {
        QVERIFY(r.error.empty());
        QCOMPARE(r.image.width, 50);
        QCOMPARE(r.image.height, 50);
        QCOMPARE(r.image.pixels.size(), std::size_t(50 * 50 * 3));
    } else {
        QVERIFY(!r.error.empty());
        QVERIFY(r.image.pixels.empty());
        if (!errorPart.isEmpty())
            QVERIFY2(QString::fromStdString(r.error).contains(errorPart), r.error.c_str());
    }
}

// Success, early refusal and mid-decode failure all must hand back every
// byte libjpeg took. Under ASan/LSan or valgrind the leak checker reports
// any loss; with glibc the test also compares the heap in use before and
// after.
void TestJpegDecoder::repeatedDecodesReleaseMemory()
{
    const QByteArray good = baseline50();
    const QByteArray inputs[] = {
        good,
        good.left(good.size() / 2),        // fails while reading rows
        withFrameSize(good, 50, 60000),    // refused after the header
        good.left(2) + QByteArray(16, 'x') // fails in the header
    };
    // One of the four inputs is good, so the returned count must equal the number of rounds. That
    // also proves the failures leave nothing behind that spoils the next decode.
    auto runAll = [&inputs](int rounds) {
        int decoded = 0;
        for (int i = 0; i < rounds; ++i)
            for (const QByteArray &in : inputs)
                decoded += decode(in).ok ? 1 : 0;
        return decoded;
    };
    // Warms up first, so that memory allocated once and kept is already part of the starting
    // figure.
    QCOMPARE(runAll(10), 10);

#ifdef ZARN_HAVE_MALLINFO2
    const struct mallinfo2 before = mallinfo2();
#endif
    QCOMPARE(runAll(1000), 1000);
#ifdef ZARN_HAVE_MALLINFO2
    const struct mallinfo2 after = mallinfo2();
    // Large blocks may be mapped outside the main heap and are counted in hblkhd, so both figures
    // are added. The sums are made signed before subtracting, as the heap may also shrink.
    const long long grown = (long long)(after.uordblks + after.hblkhd) - (long long)(before.uordblks + before.hblkhd);
    // 256 KiB over 1000 rounds leaves about 262 bytes a round for noise. Losing one 7500-byte
    // picture per round would show as some 7.5 MB.
    QVERIFY2(grown < 256 * 1024, qPrintable(QStringLiteral("heap grew by %1 bytes").arg(grown)));
#endif
}

QTEST_GUILESS_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
