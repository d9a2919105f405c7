// Whole-buffer compression into the zlib format (deflate inside a zlib
// header and Adler-32 check), as PDF's FlateDecode and PNG's image data
// take it, at the library's one compression level.
#ifndef TORVEX_COMPRESS_H
#define TORVEX_COMPRESS_H

#include <cstddef>

// The most bytes that n input bytes can compress to.
size_t qqzbound(size_t n);

// Compresses n bytes of in into out, which holds cap bytes (qqzbound(n)
// is always enough). Returns the compressed length, or 0 when the
// compressor cannot be made (no memory) or the output does not fit.
size_t qqzip(const void *in, size_t n, void *out, size_t cap);

#endif
