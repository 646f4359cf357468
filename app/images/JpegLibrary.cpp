// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "JpegLibrary.h"

#ifdef ZARN_JPEG_SONAME
#include <dlfcn.h>
#endif

#include <memory>
#include <type_traits>

namespace zarn {

// The pointers have the types jpeglib.h gives the functions.
static_assert(std::is_same_v<decltype(&jpeg_std_error), decltype(JpegFunctions::stdError)>);
static_assert(std::is_same_v<decltype(&jpeg_CreateDecompress), decltype(JpegFunctions::createDecompress)>);
static_assert(std::is_same_v<decltype(&jpeg_mem_src), decltype(JpegFunctions::memSrc)>);
static_assert(std::is_same_v<decltype(&jpeg_read_header), decltype(JpegFunctions::readHeader)>);
static_assert(std::is_same_v<decltype(&jpeg_start_decompress), decltype(JpegFunctions::startDecompress)>);
static_assert(std::is_same_v<decltype(&jpeg_read_scanlines), decltype(JpegFunctions::readScanlines)>);
static_assert(std::is_same_v<decltype(&jpeg_finish_decompress), decltype(JpegFunctions::finishDecompress)>);
static_assert(std::is_same_v<decltype(&jpeg_destroy_decompress), decltype(JpegFunctions::destroyDecompress)>);

#ifdef ZARN_JPEG_SONAME

namespace {

// Function is deduced from the address of the table member, so the untyped address from dlsym
// becomes exactly the pointer type that the assertions above check. When the symbol is absent,
// *function is left as it was.
template <typename Function> bool resolve(void *library, const char *name, Function *function, std::string *error)
{
    void *address = dlsym(library, name);
    if (!address) {
        if (error)
            *error = std::string("libjpeg has no ") + name;
        return false;
    }
    *function = reinterpret_cast<Function>(address);
    return true;
}

} // namespace

// Hands out a complete table or none: a single missing symbol fails the whole load, so a caller
// need not test the pointers one by one.
const JpegFunctions *loadJpegFunctions(const char *soname, std::string *error)
{
    // Never closed: the functions stay in use until the program ends.
    void *library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror() clears its message when read, so it is called once and the text kept; a second
        // call would return null.
        const char *why = dlerror();
        if (error)
            *error = std::string("libjpeg could not be loaded: ") + (why ? why : soname);
        return nullptr;
    }
    auto functions = std::make_unique<JpegFunctions>();
    // The chain stops at the first missing symbol, and that is the one the error names. The
    // decompressor is looked up as jpeg_CreateDecompress because jpeg_create_decompress is only a
    // macro in jpeglib.h.
    if (!resolve(library, "jpeg_std_error", &functions->stdError, error) ||
        !resolve(library, "jpeg_CreateDecompress", &functions->createDecompress, error) ||
        !resolve(library, "jpeg_mem_src", &functions->memSrc, error) ||
        !resolve(library, "jpeg_read_header", &functions->readHeader, error) ||
        !resolve(library, "jpeg_start_decompress", &functions->startDecompress, error) ||
        !resolve(library, "jpeg_read_scanlines", &functions->readScanlines, error) ||
        !resolve(library, "jpeg_finish_decompress", &functions->finishDecompress, error) ||
        !resolve(library, "jpeg_destroy_decompress", &functions->destroyDecompress, error))
        return nullptr;
    return functions.release();
}

const JpegFunctions *jpegFunctions(std::string *error)
{
    // Must stay above functions, whose initialiser writes into it. Both are initialised on the
    // first call only, so a failed load is not tried again, and its text is copied out to each
    // caller that asks.
    static std::string loadError;
    static const JpegFunctions *const functions = loadJpegFunctions(ZARN_JPEG_SONAME, &loadError);
    if (!functions && error)
        *error = loadError;
    return functions;
}

#else

const JpegFunctions *jpegFunctions(std::string *)
{
    // The order must be that of the members in JpegFunctions. The compiler does not catch every
    // mix-up: startDecompress and finishDecompress have the same type and could be swapped
    // unnoticed.
    static const JpegFunctions linked = {jpeg_std_error,         jpeg_CreateDecompress,  jpeg_mem_src,
                                         jpeg_read_header,       jpeg_start_decompress,  jpeg_read_scanlines,
                                         jpeg_finish_decompress, jpeg_destroy_decompress};
    return &linked;
}

#endif

} // namespace zarn
