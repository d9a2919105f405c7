// Whole-buffer zlib-format compression with libdeflate: one call compresses
// a whole content stream or image, several times faster than zlib's
// streaming deflate at the same level, and every zlib reader inflates it.
#include "devices/compress.h"

#include <libdeflate.h>

namespace {

// zlib's default level, which the files have always been written at.
constexpr int kLevel = 6;

}  // namespace

size_t qqzbound(size_t n)
{
    // The bound does not depend on the compressor's level; without a
    // compressor libdeflate gives the bound of every level.
    return libdeflate_zlib_compress_bound(nullptr, n);
}

size_t qqzip(const void *in, size_t n, void *out, size_t cap)
{
    libdeflate_compressor *c = libdeflate_alloc_compressor(kLevel);
    if (c == nullptr) return 0;
    const size_t len = libdeflate_zlib_compress(c, in, n, out, cap);
    libdeflate_free_compressor(c);
    return len;
}
