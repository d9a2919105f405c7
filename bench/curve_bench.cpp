// Times one curve of 1,000,000 points inside a graf axis system: once
// written to the GKSVEX file, and once into a device number without output,
// so that the library's own work (checks, conversion, polyline pipeline,
// clipping) is measured apart from formatting the file. Each kind runs five
// times; the fastest run is reported, since other work on the machine only
// ever adds time. Peak memory is the resident set's high-water mark before
// the arrays exist, with them, and after the curves.
//
// Usage: bench_curve [points]   (default 1000000)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// A device number outside every device range: the dispatch counts the
// point and drops it.
constexpr int kNoDevice = 999;
constexpr int kRuns = 5;

long peak_kb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double run(const std::vector<float> &x, const std::vector<float> &y)
{
    const auto t0 = std::chrono::steady_clock::now();
    curve(x.data(), y.data(), static_cast<int>(x.size()));
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(x.size());
}

double fastest(const std::vector<float> &x, const std::vector<float> &y)
{
    double best = run(x, y);
    for (int r = 1; r < kRuns; r++) best = std::min(best, run(x, y));
    return best;
}

}  // namespace

int main(int argc, char **argv)
{
    long n = 1000000;
    if (argc > 1) n = std::strtol(argv[1], nullptr, 10);
    if (n < 2 || n > 20000000) {
        std::fprintf(stderr, "usage: bench_curve [points], 2 to 20000000\n");
        return 2;
    }
    char dir[] = "/tmp/tvxbench.XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
        std::perror("bench_curve");
        return 1;
    }
    const long rss_start = peak_kb();
    std::vector<float> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    for (long i = 0; i < n; i++) {
        x[static_cast<size_t>(i)] = 10.0f * static_cast<float>(i) / static_cast<float>(n - 1);
        y[static_cast<size_t>(i)] = 2.5f + 2.0f * std::sin(x[static_cast<size_t>(i)] * 7.0f);
    }
    const long rss_arrays = peak_kb();

    metafl("GKSV");
    tvxini();
    errmod("PROT", "OFF");
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    const long rss_graf = peak_kb();
    const double to_file = fastest(x, y);
    glbvar *rec = qqgglb();
    rec->base.device = kNoDevice;
    const double own_work = fastest(x, y);
    rec->base.device = 201;
    const long rss_end = peak_kb();
    endgrf();
    tvxfin();
    FILE *f = std::fopen("torvex.met", "rb");
    long bytes = 0;
    if (f != nullptr) {
        std::fseek(f, 0, SEEK_END);
        bytes = std::ftell(f);
        std::fclose(f);
    }
    std::remove("torvex.met");
    if (chdir("/") == 0) rmdir(dir);

    std::printf("points per curve: %ld, fastest of %d runs\n", n, kRuns);
    std::printf("curve to GKSVEX file:      %6.1f ns per point (%.3f s a curve, %ld bytes for %d curves)\n", to_file,
                to_file * static_cast<double>(n) * 1e-9, bytes, kRuns);
    std::printf("curve, library's own work: %6.1f ns per point\n", own_work);
    std::printf("peak memory: %ld kB at start, %ld kB with the arrays (%ld kB of data), %ld kB after graf, "
                "%ld kB after the curves\n",
                rss_start, rss_arrays, static_cast<long>(2 * n * sizeof(float) / 1024), rss_graf, rss_end);
    return 0;
}
