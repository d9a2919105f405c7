// Whole-buffer compression into the zlib format (deflate inside a zlib
// header and Adler-32 check), as PDF's FlateDecode and PNG's image data
// take it, at the level the writer chooses.
#ifndef TORVEX_COMPRESS_H
#define TORVEX_COMPRESS_H

#include <cstddef>

// zlib's default level, at which PNG image data has always been written.
constexpr int kZipLevel = 6;

// The most bytes that n input bytes can compress to.
size_t qqzbound(size_t n);

// Compresses n bytes of in into out, which holds cap bytes (qqzbound(n)
// is always enough), at the given level (1 to 12). Returns the compressed
// length, or 0 when the compressor cannot be made (no memory) or the
// output does not fit.
size_t qqzip(const void *in, size_t n, void *out, size_t cap, int level = kZipLevel);

// The cores this process may run on (its affinity mask), at least one.
int qqzcores();

// Workers that compress as qqzip does, so that a writer goes on drawing
// while its large buffers are compressed. Each worker keeps one
// compressor for all its jobs; the output does not depend on the worker.
struct QqzPool;
struct QqzJob;

// Starts up to n workers (at least one) that compress at the given level.
// Null when none can be started: the caller then compresses with qqzip
// itself.
QqzPool *qqzpool(int n, int level = kZipLevel);

// Waits for the jobs given and ends the workers.
void qqzfree(QqzPool *pool);

// Gives the pool a job; in and out stay the caller's and must stay
// untouched until qqzend. Null when there is no memory for it.
QqzJob *qqzbeg(QqzPool *pool, const void *in, size_t n, void *out, size_t cap);

// Whether the job has finished (qqzend then does not wait).
bool qqzready(QqzPool *pool, const QqzJob *job);

// Waits for the job, releases it and returns what qqzip would have, or 0
// when the worker had no compressor (no memory).
size_t qqzend(QqzPool *pool, QqzJob *job);

#endif
