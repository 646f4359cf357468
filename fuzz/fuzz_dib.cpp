// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the BMP and ICO reader: any input, read as either,
// must give a picture of the size it claims or an error text, never a
// crash, a leak or undefined behaviour. Small limits keep each run fast.

#include "DibDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const zarn::DibResult &r, const zarn::DibLimits &limits)
{
    if (r.ok) {
        const std::size_t expected = std::size_t(r.image.width) * std::size_t(r.image.height);
        if (r.image.width < 1 || r.image.width > limits.maxWidth || r.image.height < 1 ||
            r.image.height > limits.maxHeight || r.image.pixels.size() != expected || !r.error.empty())
            std::abort();
    } else if (r.error.empty() || !r.image.pixels.empty()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zarn::DibLimits limits;
    limits.maxWidth = 1024;
    limits.maxHeight = 1024;
    check(zarn::decodeBmp(data, size, limits), limits);
    check(zarn::decodeIco(data, size, limits), limits);
    return 0;
}
