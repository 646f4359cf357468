// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the JPEG decoder: any input must give either a
// picture of the size it claims or an error text, never a crash, a leak or
// undefined behaviour. Small limits keep each run fast.

#include "JpegDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zarn::JpegLimits limits;
    limits.maxWidth = 1024;
    limits.maxHeight = 1024;
    limits.maxScans = 100;
    const zarn::JpegResult r = zarn::decodeJpeg(data, size, limits);
    if (r.ok) {
        const std::size_t expected = std::size_t(r.image.width) * std::size_t(r.image.height) * 3;
        if (r.image.width < 1 || r.image.width > limits.maxWidth || r.image.height < 1 ||
            r.image.height > limits.maxHeight || r.image.pixels.size() != expected || !r.error.empty())
            std::abort();
    } else if (r.error.empty() || !r.image.pixels.empty()) {
        std::abort();
    }
    return 0;
}
