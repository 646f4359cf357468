// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "JpegDecoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include <jpeglib.h>

namespace zarn {
namespace {

// libjpeg reports errors through callbacks that must not return; they
// longjmp back to the setjmp in readHeader() or readPixels(). Everything
// those two functions touch is plain C data, so no destructor is skipped by
// the jump. The C++ objects (result, pixel vector) live in decodeImage(),
// whose frame the jump never crosses.
struct Session {
    jpeg_error_mgr err; // first member: cinfo.err points here
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    jpeg_progress_mgr progress;
    int maxScans;
    jpeg_decompress_struct cinfo;
};

Session &sessionOf(j_common_ptr cinfo)
{
    return *reinterpret_cast<Session *>(cinfo->err);
}

// Records libjpeg's text for the current message instead of printing it.
void recordMessage(j_common_ptr cinfo)
{
    Session &s = sessionOf(cinfo);
    s.message[0] = '\0';
    (*cinfo->err->format_message)(cinfo, s.message);
}

[[noreturn]] void failWith(j_common_ptr cinfo)
{
    std::longjmp(sessionOf(cinfo).jump, 1);
}

// Fatal errors: the default would print and call exit().
[[noreturn]] void onErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    failWith(cinfo);
}

// Level -1 is a warning about corrupt data ("Premature end of JPEG file",
// "Corrupt JPEG data: ..."), after which libjpeg would carry on and fill
// the rest with grey. Treat it as an error. Levels 0 and up are trace
// messages: ignore them.
void onEmitMessage(j_common_ptr cinfo, int msgLevel)
{
    if (msgLevel < 0) {
        (*cinfo->err->output_message)(cinfo);
        failWith(cinfo);
    }
}

// Each scan of a multi-scan file is a pass over the whole picture: stop
// files with an absurd number of them before they eat the CPU.
void onProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const auto dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    Session &s = sessionOf(cinfo);
    if (dinfo->input_scan_number > s.maxScans) {
        std::snprintf(s.message, sizeof s.message, "too many scans in the JPEG file (more than %d)", s.maxScans);
        failWith(cinfo);
    }
}

void setUp(Session &s, int maxScans)
{
    std::memset(&s, 0, sizeof s);
    s.cinfo.err = jpeg_std_error(&s.err);
    s.err.error_exit = onErrorExit;
    s.err.emit_message = onEmitMessage;
    s.err.output_message = recordMessage;
    s.progress.progress_monitor = onProgress;
    s.maxScans = maxScans;
}

// Creates the decompressor and reads the markers up to the first scan.
bool readHeader(Session &s, const unsigned char *data, unsigned long size)
{
    if (setjmp(s.jump))
        return false;
    jpeg_create_decompress(&s.cinfo);
    s.cinfo.progress = &s.progress;
    jpeg_mem_src(&s.cinfo, data, size);
    if (jpeg_read_header(&s.cinfo, TRUE) != JPEG_HEADER_OK) {
        std::snprintf(s.message, sizeof s.message, "the JPEG file holds no picture");
        return false;
    }
    return true;
}

// Decodes every row into out, which holds image_width * 3 * image_height
// bytes.
bool readPixels(Session &s, unsigned char *out)
{
    if (setjmp(s.jump))
        return false;
    j_decompress_ptr cinfo = &s.cinfo;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_width != cinfo->image_width || cinfo->output_height != cinfo->image_height ||
        cinfo->output_components != 3) {
        std::snprintf(s.message, sizeof s.message, "libjpeg did not produce 24-bit RGB");
        return false;
    }
    const std::size_t stride = std::size_t(cinfo->output_width) * 3;
    enum { kRowsPerCall = 16 };
    JSAMPROW rows[kRowsPerCall];
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION first = cinfo->output_scanline;
        JDIMENSION count = cinfo->output_height - first;
        if (count > kRowsPerCall)
            count = kRowsPerCall;
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = out + std::size_t(first + i) * stride;
        if (jpeg_read_scanlines(cinfo, rows, count) == 0) {
            // Cannot happen with a memory source; never loop forever on it.
            std::snprintf(s.message, sizeof s.message, "libjpeg stopped before the last row");
            return false;
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

JpegResult failure(std::string text)
{
    JpegResult r;
    r.error = std::move(text);
    return r;
}

std::string libjpegError(const Session &s)
{
    if (s.message[0] == '\0')
        return "libjpeg failed without a message";
    return s.message;
}

// After the header: checks what it announces against the limits, then
// decodes the pixels.
JpegResult decodeImage(Session &s, const JpegLimits &limits)
{
    jpeg_decompress_struct &cinfo = s.cinfo;
    const JDIMENSION w = cinfo.image_width;
    const JDIMENSION h = cinfo.image_height;
    if (w == 0 || h == 0)
        return failure("the JPEG picture has no pixels");
    if (w > JDIMENSION(limits.maxWidth) || h > JDIMENSION(limits.maxHeight))
        return failure("the JPEG picture is too large: " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels, at most " + std::to_string(limits.maxWidth) + " x " +
                       std::to_string(limits.maxHeight) + " allowed");
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        return failure("CMYK JPEG pictures are not supported");
    if (std::size_t(w) > std::numeric_limits<std::size_t>::max() / 3 / std::size_t(h))
        return failure("the JPEG picture is too large for memory");

    cinfo.out_color_space = JCS_RGB; // greyscale is expanded too
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    std::vector<std::uint8_t> pixels;
    try {
        pixels.resize(std::size_t(w) * h * 3);
    } catch (const std::bad_alloc &) {
        return failure("out of memory for the JPEG picture");
    } catch (const std::length_error &) {
        return failure("out of memory for the JPEG picture");
    }
    if (!readPixels(s, pixels.data()))
        return failure(libjpegError(s));

    JpegResult result;
    result.ok = true;
    result.image.width = int(w);
    result.image.height = int(h);
    result.image.pixels = std::move(pixels);
    return result;
}

} // namespace

JpegResult decodeJpeg(const std::uint8_t *data, std::size_t size, const JpegLimits &limits)
{
    if (data == nullptr || size == 0)
        return failure("no data to decode");
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return failure("not a JPEG: the data does not start with the FF D8 marker");
    if constexpr (sizeof(std::size_t) > sizeof(unsigned long)) {
        if (size > std::numeric_limits<unsigned long>::max())
            return failure("the JPEG data is too large");
    }
    if (limits.maxWidth < 1 || limits.maxHeight < 1 || limits.maxScans < 1)
        return failure("invalid JPEG decoding limits");

    Session s;
    setUp(s, limits.maxScans);
    JpegResult result =
        readHeader(s, data, static_cast<unsigned long>(size)) ? decodeImage(s, limits) : failure(libjpegError(s));
    // Safe in every state, also after a failed jpeg_create_decompress (the
    // struct was zeroed, so there is no memory manager to release).
    jpeg_destroy_decompress(&s.cinfo);
    return result;
}

} // namespace zarn
