// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace zarn {

// The libjpeg functions the decoder calls. Where libjpeg is a shared
// library of the system (ZARN_JPEG_SONAME is defined), it is loaded when
// the first picture is decoded: the program shows no JPEG at start-up, and
// a library mapped only to wait costs its pages in every run. Elsewhere
// (the Windows build links it in) they are libjpeg's own functions.
struct JpegFunctions {
    jpeg_error_mgr *(*stdError)(jpeg_error_mgr *err);
    void (*createDecompress)(j_decompress_ptr cinfo, int version, std::size_t structSize);
    void (*memSrc)(j_decompress_ptr cinfo, const unsigned char *buffer, unsigned long size);
    int (*readHeader)(j_decompress_ptr cinfo, boolean requireImage);
    boolean (*startDecompress)(j_decompress_ptr cinfo);
    JDIMENSION (*readScanlines)(j_decompress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION maxLines);
    boolean (*finishDecompress)(j_decompress_ptr cinfo);
    void (*destroyDecompress)(j_decompress_ptr cinfo);
};

// The functions, loaded once per run; null, and *error set, when libjpeg
// cannot be loaded (then every later call fails the same way).
const JpegFunctions *jpegFunctions(std::string *error);

#ifdef ZARN_JPEG_SONAME
// Loads the functions from the shared library of this name; null, and
// *error set, when it cannot. jpegFunctions() calls it once, with
// ZARN_JPEG_SONAME.
const JpegFunctions *loadJpegFunctions(const char *soname, std::string *error);
#endif

} // namespace zarn
