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

// Workers that compress as qqzip does, so that a writer goes on drawing
// while its large buffers are compressed. Each worker keeps one
// compressor for all its jobs; the output does not depend on the worker.
struct QqzPool;
struct QqzJob;

// Starts up to n workers (at least one). Null when none can be started:
// the caller then compresses with qqzip itself.
QqzPool *qqzpool(int n);

// Waits for the jobs given and ends the workers.
void qqzfree(QqzPool *pool);

// Gives the pool a job; in and out stay the caller's and must stay
// untouched until qqzend. Null when there is no memory for it.
QqzJob *qqzbeg(QqzPool *pool, const void *in, size_t n, void *out, size_t cap);

// Whether the job has finished (qqzend then does not wait).
bool qqzready(QqzPool *pool, const QqzJob *job);

// Waits for the job, releases it and returns what qqzip would have.
size_t qqzend(QqzPool *pool, QqzJob *job);

#endif
