// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DibDecoder.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace zarn {
namespace {

// Turns the bytes of an uncompressed BMP or ICO file into 32-bit ARGB pixels, top row first. Both
// decoders check their own file header, then share readInfoHeader, which fills a Dib with sizes
// and offsets, and readPixels, which checks the rows against the buffer and writes opaque colours.
// Icons take one more step, applyIconTransparency, which relies on the bounds and the pixel buffer
// that readPixels has established. The helpers return nullptr on success or a message, and the
// first message ends the decoding.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t IconDirSize = 6;
constexpr std::size_t IconEntrySize = 16;
constexpr std::uint32_t BiRgb = 0;

std::uint16_t read16(const std::uint8_t *p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

// Little-endian, whatever the host. Each byte is widened to unsigned before the shift, because a
// top byte of 0x80 or more shifted by 24 as an int would reach the sign bit. The caller checks
// that four bytes are there.
std::uint32_t read32(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

DibResult failure(const char *text)
{
    DibResult result;
    result.error = text;
    return result;
}

// Bytes of one row of a picture 'width' pixels wide at 'bits' per pixel,
// padded to a multiple of four.
std::uint64_t rowStride(std::int64_t width, int bits)
{
    // Adding 31 before the division rounds up to whole 32-bit words: 5 pixels at 24 bits are 120
    // bits, (120 + 31) / 32 = 4 words, so 16 bytes for 15 bytes of colour.
    return ((std::uint64_t(width) * std::uint64_t(bits) + 31) / 32) * 4;
}

// The pixel part of a DIB: what the info header says, and where its
// palette and pixel rows lie within [data, data + size).
struct Dib {
    std::int64_t width = 0;
    std::int64_t height = 0; // rows of the picture itself (an icon's halved)
    bool topDown = false;
    int bits = 0;
    std::size_t paletteOffset = 0;
    // Stays 0 for 24 and 32 bits per pixel, where the rows hold the colours themselves.
    std::uint32_t paletteCount = 0;
    std::size_t pixelOffset = 0;
};

// Reads the info header at 'offset'. 'icon': the stored height counts the
// AND mask too, and the pixels follow the palette directly.
const char *readInfoHeader(const std::uint8_t *data, std::size_t size, std::size_t offset, bool icon,
                           const DibLimits &limits, Dib &dib)
{
    // The offset is compared first so that the unsigned subtraction cannot wrap round.
    if (offset > size || size - offset < 4)
        return "file too short for the bitmap header";
    const std::uint32_t headerSize = read32(data + offset);
    if (headerSize < InfoHeaderSize)
        return "unsupported bitmap header (OS/2 or damaged)";
    // Headers longer than 40 bytes are accepted: only the first 40 are interpreted, and the stated
    // size tells where the palette begins.
    if (size - offset < headerSize)
        return "file too short for the bitmap header";
    const std::uint8_t *h = data + offset;
    const auto width = std::int32_t(read32(h + 4));
    // Widened to 64 bits before the sign is flipped below, since -2147483648 has no positive
    // counterpart in 32 bits.
    auto height = std::int64_t(std::int32_t(read32(h + 8)));
    const std::uint16_t planes = read16(h + 12);
    const std::uint16_t bits = read16(h + 14);
    const std::uint32_t compression = read32(h + 16);
    const std::uint32_t colorsUsed = read32(h + 32);

    if (planes != 1)
        return "bitmap header names more than one plane";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return "unsupported number of bits per pixel";
    if (compression != BiRgb)
        return "compressed bitmaps are not supported";
    dib.topDown = height < 0;
    if (dib.topDown) {
        if (icon)
            return "icon picture stored top-down";
        height = -height;
    }
    if (icon) {
        if (height % 2 != 0)
            return "icon picture height is not twice its size";
        // Halved before the limits are applied, so they measure the visible picture: a stored
        // height of 64 means 32 rows of colour and 32 of mask.
        height /= 2;
    }
    if (width <= 0 || height <= 0)
        return "picture has no pixels";
    if (width > limits.maxWidth || height > limits.maxHeight)
        return "picture too large";

    dib.width = width;
    dib.height = height;
    dib.bits = bits;
    dib.paletteOffset = offset + headerSize;
    if (bits <= 8) {
        const std::uint32_t full = 1U << bits;
        // Zero stands for a full palette, such as 16 entries at 4 bits. A smaller count is kept,
        // and readPixels then refuses indexes beyond it.
        dib.paletteCount = colorsUsed == 0 ? full : colorsUsed;
        if (dib.paletteCount > full)
            return "palette larger than the bits per pixel allow";
    } else {
        dib.paletteCount = 0; // a colour table here is only a hint; skipped
        if (colorsUsed > 256)
            return "colour table too large";
        // An icon has no separate offset to its rows, so an optional table must be stepped over
        // here or its bytes would be read as pixels. A BMP gets its row offset from the file
        // header instead.
        if (icon)
            dib.paletteOffset += std::size_t(colorsUsed) * 4;
    }
    const std::uint64_t paletteBytes = std::uint64_t(dib.paletteCount) * 4;
    // A palette offset past the end counts as zero bytes left instead of wrapping. With no palette
    // to read that passes here, and readPixels rejects the offset.
    if (paletteBytes > size - std::min(size, dib.paletteOffset))
        return "file too short for the palette";
    dib.pixelOffset = dib.paletteOffset + std::size_t(paletteBytes);
    return nullptr;
}

std::uint32_t paletteColour(const std::uint8_t *data, const Dib &dib, std::uint32_t index)
{
    // Entries are four bytes, stored blue, green, red and one ignored byte. The index must be
    // below paletteCount, whose entries readInfoHeader has found to lie within the data.
    const std::uint8_t *entry = data + dib.paletteOffset + std::size_t(index) * 4;
    return 0xff000000U | (std::uint32_t(entry[2]) << 16) | (std::uint32_t(entry[1]) << 8) | entry[0];
}

// Decodes the colour rows starting at dib.pixelOffset into opaque pixels.
const char *readPixels(const std::uint8_t *data, std::size_t size, const Dib &dib, ArgbImage &image)
{
    const std::uint64_t stride = rowStride(dib.width, dib.bits);
    // Comes before the allocation, so a short file claiming a large picture fails without claiming
    // the memory for it.
    if (dib.pixelOffset > size || stride * std::uint64_t(dib.height) > size - dib.pixelOffset)
        return "file too short for its pixels";
    try {
        image.pixels.assign(std::size_t(dib.width * dib.height), 0);
    } catch (const std::bad_alloc &) {
        return "out of memory";
    }
    image.width = int(dib.width);
    image.height = int(dib.height);
    for (std::int64_t y = 0; y < dib.height; ++y) {
        // Rows are normally stored bottom-up: in a picture 10 rows high, output row 0 comes from
        // stored row 9.
        const std::int64_t stored = dib.topDown ? y : dib.height - 1 - y;
        const std::uint8_t *row = data + dib.pixelOffset + std::size_t(stride * std::uint64_t(stored));
        std::uint32_t *out = image.pixels.data() + std::size_t(y * dib.width);
        for (std::int64_t x = 0; x < dib.width; ++x) {
            if (dib.bits <= 8) {
                const std::uint64_t bit = std::uint64_t(x) * std::uint64_t(dib.bits);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 8 - 4 - 4 = 0, the low half of that byte.
                const int shift = 8 - dib.bits - int(bit % 8);
                const std::uint32_t index = (row[bit / 8] >> shift) & ((1U << dib.bits) - 1);
                if (index >= dib.paletteCount)
                    return "palette index beyond the palette";
                out[x] = paletteColour(data, dib, index);
            } else {
                const std::uint8_t *p = row + std::size_t(x) * std::size_t(dib.bits / 8);
                // The fourth byte of a 32-bit pixel is ignored here; for icons,
                // applyIconTransparency looks at it afterwards.
                out[x] = 0xff000000U | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            }
        }
    }
    return nullptr;
}

// An icon's transparency: its own alpha bytes (32 bits per pixel, not all
// zero), else the AND mask after the colour rows (a set bit is clear).
const char *applyIconTransparency(const std::uint8_t *data, std::size_t size, const Dib &dib, ArgbImage &image)
{
    const std::uint64_t colourStride = rowStride(dib.width, dib.bits);
    // The mask follows the colour rows directly: 16 x 16 at 4 bits has 16 rows of 8 bytes, so it
    // starts 128 bytes after pixelOffset.
    const std::size_t maskOffset = dib.pixelOffset + std::size_t(colourStride * std::uint64_t(dib.height));
    if (dib.bits == 32) {
        // Alpha that is zero throughout is taken as unused, as applying it would make the whole
        // icon invisible. Row order doesn't matter for this search.
        bool anyAlpha = false;
        for (std::int64_t y = 0; y < dib.height && !anyAlpha; ++y) {
            const std::uint8_t *row = data + dib.pixelOffset + std::size_t(colourStride * std::uint64_t(y));
            for (std::int64_t x = 0; x < dib.width && !anyAlpha; ++x)
                anyAlpha = row[x * 4 + 3] != 0;
        }
        if (anyAlpha) {
            for (std::int64_t y = 0; y < dib.height; ++y) {
                const std::uint8_t *row =
                    data + dib.pixelOffset + std::size_t(colourStride * std::uint64_t(dib.height - 1 - y));
                std::uint32_t *out = image.pixels.data() + std::size_t(y * dib.width);
                for (std::int64_t x = 0; x < dib.width; ++x)
                    out[x] = (out[x] & 0x00ffffffU) | (std::uint32_t(row[x * 4 + 3]) << 24);
            }
            // Returns before the mask is checked, so an icon with its own alpha may lack one.
            return nullptr;
        }
    }
    // Mask rows hold one bit per pixel and are padded like colour rows: 16 pixels need 2 bytes but
    // take 4.
    const std::uint64_t maskStride = rowStride(dib.width, 1);
    if (maskOffset > size || maskStride * std::uint64_t(dib.height) > size - maskOffset)
        return "file too short for the icon's mask";
    for (std::int64_t y = 0; y < dib.height; ++y) {
        const std::uint8_t *row = data + maskOffset + std::size_t(maskStride * std::uint64_t(dib.height - 1 - y));
        std::uint32_t *out = image.pixels.data() + std::size_t(y * dib.width);
        for (std::int64_t x = 0; x < dib.width; ++x) {
            // The highest bit is the leftmost pixel: x = 10 is byte 1, shifted by 5. A set bit
            // clears colour and alpha together.
            if ((row[x / 8] >> (7 - x % 8)) & 1)
                out[x] = 0;
        }
    }
    return nullptr;
}

} // namespace

DibResult decodeBmp(const std::uint8_t *data, std::size_t size, const DibLimits &limits)
{
    if (!data || size < FileHeaderSize)
        return failure("file too short for a BMP header");
    if (data[0] != 'B' || data[1] != 'M')
        return failure("not a BMP file");
    Dib dib;
    if (const char *error = readInfoHeader(data, size, FileHeaderSize, false, limits, dib))
        return failure(error);
    // The file header says where the rows start; the palette lies before.
    const std::uint32_t pixelOffset = read32(data + 10);
    // A gap after the palette is allowed, an overlap is not: with a 40-byte header and 256 colours
    // the rows start at 14 + 40 + 1024 = 1078 or later. An offset past the end is left to
    // readPixels.
    if (pixelOffset < dib.pixelOffset)
        return failure("pixel rows overlap the headers");
    dib.pixelOffset = pixelOffset;
    DibResult result;
    // A bad palette index can stop this halfway through the picture; returning a fresh failure
    // result discards the partly filled image.
    if (const char *error = readPixels(data, size, dib, result.image))
        return failure(error);
    result.ok = true;
    return result;
}

DibResult decodeIco(const std::uint8_t *data, std::size_t size, const DibLimits &limits)
{
    if (!data || size < IconDirSize)
        return failure("file too short for an icon header");
    if (read16(data) != 0 || read16(data + 2) != 1)
        return failure("not an ICO file");
    if (read16(data + 4) == 0)
        return failure("icon file holds no picture");
    if (size < IconDirSize + IconEntrySize)
        return failure("file too short for an icon header");
    // The first directory entry alone is decoded. Its size bytes are not consulted; the picture's
    // own info header decides.
    const std::uint8_t *entry = data + IconDirSize;
    const std::uint32_t length = read32(entry + 8);
    const std::uint32_t offset = read32(entry + 12);
    if (offset > size || length > size - offset)
        return failure("icon picture lies beyond the end of the file");
    const std::uint8_t *picture = data + offset;
    // Tested before the header is read, because the PNG signature would otherwise pass for a huge
    // header size and give a misleading message.
    if (length >= 4 && picture[0] == 0x89 && picture[1] == 'P')
        return failure("PNG icon pictures are not supported");
    Dib dib;
    // Picture and length are passed in place of the whole file, so offsets count from the
    // picture's start and reads cannot run on into data behind it.
    if (const char *error = readInfoHeader(picture, length, 0, true, limits, dib))
        return failure(error);
    DibResult result;
    if (const char *error = readPixels(picture, length, dib, result.image))
        return failure(error);
    if (const char *error = applyIconTransparency(picture, length, dib, result.image))
        return failure(error);
    result.ok = true;
    return result;
}

} // namespace zarn
