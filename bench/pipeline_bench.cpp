// Times the drawing road: solid and dashed segments pushed through
// strtqq/connqq, the buffer, the clipping test and the stroke flush into
// the dispatch, with a device number that has no output so that only the
// library's own work is measured.
//
// Each kind runs five times; the fastest run is reported, since other work
// on the machine only ever adds time.
//
// Usage: bench_pipeline [segments]   (default 10 million)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// A device number outside every device range: the dispatch counts the
// point and drops it.
constexpr int kNoDevice = 999;

// Runs n segments of a polyline that zigzags inside the page and returns
// the nanoseconds per segment.
double run(glbvar *rec, long n)
{
    const auto t0 = std::chrono::steady_clock::now();
    strtqq(rec, 100.0f, 100.0f);
    for (long i = 1; i <= n; i++) {
        const float x = 100.0f + static_cast<float>(i & 1023);
        const float y = 100.0f + static_cast<float>((i & 1) * 15);
        connqq(rec, x, y);
    }
    qqstrk(rec);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(n);
}

constexpr int kRuns = 5;

double fastest(glbvar *rec, long n)
{
    double best = run(rec, n);
    for (int r = 1; r < kRuns; r++) best = std::min(best, run(rec, n));
    return best;
}

}  // namespace

int main(int argc, char **argv)
{
    long n = 10000000;
    if (argc > 1) n = std::strtol(argv[1], nullptr, 10);
    // The plot's vector count is a 32-bit field: keep all runs below it.
    if (n < 1 || n > 100000000) {
        std::fprintf(stderr, "usage: bench_pipeline [segments], 1 to 100000000\n");
        return 2;
    }
    // The plot file goes into a directory of its own.
    char dir[] = "/tmp/tvxbench.XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
        std::perror("bench_pipeline");
        return 1;
    }
    metafl("GKSV");
    tvxini();
    errmod("PROT", "OFF");
    glbvar *rec = qqgglb();
    rec->base.device = kNoDevice;
    rec->line.width = 1;
    rec->line.ndash = 1;

    const long before = rec->base.nvec;
    const double solid = fastest(rec, n);
    const long solid_points = (rec->base.nvec - before) / kRuns;

    rec->line.ndash = 2;
    rec->line.dash[0] = 10;
    rec->line.dash[1] = 10;
    rec->line.dash_up = 0;
    rec->line.dash_elem = 1;
    rec->line.dash_left = 10.0f;
    const long before_dash = rec->base.nvec;
    const double dashed = fastest(rec, n);
    const long dash_points = (rec->base.nvec - before_dash) / kRuns;

    rec->line.ndash = 1;
    rec->base.device = 201;
    tvxfin();
    std::remove("torvex.met");
    if (chdir("/") == 0) rmdir(dir);

    std::printf("segments per run: %ld, fastest of %d runs\n", n, kRuns);
    std::printf("solid:  %6.2f ns per segment (%ld device points a run)\n", solid, solid_points);
    std::printf("dashed: %6.2f ns per segment (%ld device points a run, pattern 10 10)\n", dashed, dash_points);
    return 0;
}
