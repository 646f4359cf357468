// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Decodes a baseline JPEG held in memory into 24-bit RGB, on libjpeg.
// Never calls exit() and never aborts: every problem libjpeg reports comes
// back as an error text.
//
// Also accepted: progressive and arithmetic-coded JPEGs (within maxScans),
// greyscale JPEGs (returned as RGB with R = G = B). Refused: CMYK/YCCK
// JPEGs, and any file on which libjpeg reports corrupt data, even where it
// would only warn and carry on (a truncated file is an error, not a picture
// with a grey lower half).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

struct JpegLimits {
    // Pictures larger than this (either side) are refused before any pixel
    // buffer is allocated.
    int maxWidth = 4096;
    int maxHeight = 4096;
    // A progressive file may hold any number of scans, and each one walks the
    // whole picture: files with more scans than this are refused.
    int maxScans = 500;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 3 bytes, rows top to bottom, R G B
};

struct JpegResult {
    bool ok = false;
    RgbImage image;    // valid when ok
    std::string error; // a short English description when !ok
};

JpegResult decodeJpeg(const std::uint8_t *data, std::size_t size, const JpegLimits &limits = {});

} // namespace zarn
