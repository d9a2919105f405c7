// Whole-buffer zlib-format compression with libdeflate: one call compresses
// a whole content stream or image, several times faster than zlib's
// streaming deflate at the same level, and every zlib reader inflates it.
// A pool of workers runs the same call for a writer that has several
// buffers to compress; the output does not depend on who compresses, so a
// file is the same byte for byte either way.
#include "devices/compress.h"

#include <libdeflate.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

struct QqzJob {
    const void *in;
    size_t n;
    void *out;
    size_t cap;
    size_t len;
    bool done;
    QqzJob *next;  // the next job waiting for a worker
};

struct QqzPool {
    std::mutex lock;
    std::condition_variable work;      // a job waits, or the pool ends
    std::condition_variable finished;  // a job is done
    QqzJob *first = nullptr, *last = nullptr;
    bool stop = false;
    int level = kZipLevel;
    std::vector<std::thread> workers;
};

namespace {

// One worker: takes the waiting jobs in turn until the pool ends and no
// job is left.
void serve(QqzPool *pool)
{
    libdeflate_compressor *c = libdeflate_alloc_compressor(pool->level);
    std::unique_lock<std::mutex> hold(pool->lock);
    for (;;) {
        pool->work.wait(hold, [pool] { return pool->stop || pool->first != nullptr; });
        QqzJob *job = pool->first;
        if (job == nullptr) break;
        pool->first = job->next;
        if (pool->first == nullptr) pool->last = nullptr;
        hold.unlock();
        // Without a compressor the job gives 0, as qqzip does.
        const size_t len = c != nullptr ? libdeflate_zlib_compress(c, job->in, job->n, job->out, job->cap) : 0;
        hold.lock();
        job->len = len;
        job->done = true;
        pool->finished.notify_all();
    }
    hold.unlock();
    if (c != nullptr) libdeflate_free_compressor(c);
}

}  // namespace

size_t qqzbound(size_t n)
{
    // The bound does not depend on the compressor's level; without a
    // compressor libdeflate gives the bound of every level.
    return libdeflate_zlib_compress_bound(nullptr, n);
}

size_t qqzip(const void *in, size_t n, void *out, size_t cap, int level)
{
    libdeflate_compressor *c = libdeflate_alloc_compressor(std::clamp(level, 1, 12));
    if (c == nullptr) return 0;
    const size_t len = libdeflate_zlib_compress(c, in, n, out, cap);
    libdeflate_free_compressor(c);
    return len;
}

int qqzcores()
{
    // Not the machine's processors: a process pinned to fewer cores (taskset,
    // a container's CPU set) has only those to share between its threads.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

QqzPool *qqzpool(int n, int level)
{
    QqzPool *pool = new (std::nothrow) QqzPool;
    if (pool == nullptr) return nullptr;
    pool->level = std::clamp(level, 1, 12);
    try {
        for (int i = 0; i < (n > 1 ? n : 1); i++) pool->workers.emplace_back(serve, pool);
    } catch (...) {
        // Fewer workers than asked (resources exhausted) still serve.
    }
    if (pool->workers.empty()) {
        delete pool;
        return nullptr;
    }
    return pool;
}

void qqzfree(QqzPool *pool)
{
    if (pool == nullptr) return;
    {
        std::lock_guard<std::mutex> hold(pool->lock);
        pool->stop = true;
    }
    pool->work.notify_all();
    for (std::thread &t : pool->workers) t.join();
    delete pool;
}

QqzJob *qqzbeg(QqzPool *pool, const void *in, size_t n, void *out, size_t cap)
{
    QqzJob *job = new (std::nothrow) QqzJob{in, n, out, cap, 0, false, nullptr};
    if (job == nullptr) return nullptr;
    {
        std::lock_guard<std::mutex> hold(pool->lock);
        if (pool->last != nullptr)
            pool->last->next = job;
        else
            pool->first = job;
        pool->last = job;
    }
    pool->work.notify_one();
    return job;
}

bool qqzready(QqzPool *pool, const QqzJob *job)
{
    std::lock_guard<std::mutex> hold(pool->lock);
    return job->done;
}

size_t qqzend(QqzPool *pool, QqzJob *job)
{
    std::unique_lock<std::mutex> hold(pool->lock);
    pool->finished.wait(hold, [job] { return job->done; });
    const size_t len = job->len;
    hold.unlock();
    delete job;
    return len;
}
