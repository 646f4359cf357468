// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Decodes Windows device-independent bitmaps held in memory: a BMP file, or
// the first picture of an ICO file. Our own reader, so that the program's
// portraits and icon need none of Qt's image plugins.
//
// Accepted: uncompressed (BI_RGB) pictures of 1, 4, 8, 24 or 32 bits per
// pixel with a BITMAPINFOHEADER or a later, longer header; BMP rows bottom-up
// or top-down. Refused with an error text: compressed pictures (RLE,
// bit fields, embedded PNG or JPEG), OS/2 headers, a palette index beyond
// the palette, and any file too short for what its headers announce.
//
// BMP pixels are opaque (a 32-bit BI_RGB pixel's fourth byte is unused, as
// Windows treats it). An icon's transparency comes from its AND mask, or,
// in a 32-bit icon whose alpha bytes are not all zero, from those.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

struct DibLimits {
    // Pictures larger than this (either side) are refused before any pixel
    // buffer is allocated.
    int maxWidth = 4096;
    int maxHeight = 4096;
};

struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width * height values 0xAARRGGBB, rows top to bottom
};

struct DibResult {
    bool ok = false;
    ArgbImage image;   // valid when ok
    std::string error; // a short English description when !ok
};

DibResult decodeBmp(const std::uint8_t *data, std::size_t size, const DibLimits &limits = {});
DibResult decodeIco(const std::uint8_t *data, std::size_t size, const DibLimits &limits = {});

} // namespace zarn
