// Benchmark: a curve of 100,000 points in a labelled axis system to PDF as
// a whole process, beside PLplot's native pdf device doing the same. Each
// side is a program of its own (bench_startup_plot, linked with the shared
// library, and bench_plplot_peer), started with fork and exec for every
// run, so that each time holds the dynamic loader, the libraries' start-up,
// the plot and the file. The sides take turns for several rounds and each
// one's median is reported. Target: TORVEX at most 0.7 of PLplot's pdf
// device. Run it pinned (`taskset -c 0`) so that both sides get the same
// core.
//
// Usage: bench_startup [points] [rounds]   (default 100000 points, 11 rounds)
// It needs PLplot's development files (bench/setup.sh installs them) and
// works in a fresh folder under /tmp, which it removes afterwards.
#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"

namespace {

double median_of(std::vector<double> t)
{
    if (t.empty()) return -1;
    std::sort(t.begin(), t.end());
    return t.size() % 2 ? t[t.size() / 2] : 0.5 * (t[t.size() / 2 - 1] + t[t.size() / 2]);
}

struct Side {
    const char *name;
    std::vector<std::string> command;
    const char *output;
    std::vector<double> times;
    long peak_kb = 0, bytes = 0;
    bool ok = true;
};

}  // namespace

int main(int argc, char **argv)
{
#ifndef TVX_PLPLOT_PEER
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "bench_startup: built without PLplot (bench/setup.sh installs it)\n");
    return 1;
#else
    long n = 100000;
    int rounds = 11;
    if (argc > 1) n = std::strtol(argv[1], nullptr, 10);
    if (argc > 2) rounds = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    if (n < 2 || n > 20000000 || rounds < 1 || rounds > 100) {
        std::fprintf(stderr, "usage: bench_startup [points] [rounds], 2 to 20000000 points, 1 to 100 rounds\n");
        return 2;
    }
    char dir[] = "/tmp/tvxbench.XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
        std::perror("bench_startup");
        return 1;
    }
    const std::string points = std::to_string(n);
    std::vector<Side> sides = {
        {"TORVEX PDF", {TVX_STARTUP_PLOT, "PDF", "torvex.pdf", points}, "torvex.pdf", {}},
        {"PLplot pdf", {TVX_PLPLOT_PEER, "pdf", "plplot.pdf", points}, "plplot.pdf", {}},
    };
    for (int round = 0; round < rounds; round++) {
        for (Side &s : sides) {
            if (!s.ok) continue;
            std::remove(s.output);
            const bench::Result r = bench::spawn(s.command);
            const long bytes = bench::file_size(s.output);
            std::remove(s.output);
            if (!r.ok || bytes <= 0) {
                s.ok = false;
                continue;
            }
            s.times.push_back(r.seconds);
            s.peak_kb = std::max(s.peak_kb, r.peak_kb);
            s.bytes = bytes;
        }
    }
    if (chdir("/") == 0) rmdir(dir);

    std::printf("a curve of %ld points in a labelled axis system to PDF, each run a whole process\n", n);
    std::printf("(fork and exec); median of %d rounds in one run\n\n", rounds);
    std::printf("%-12s %9s %11s %12s\n", "program", "median s", "peak kB", "bytes");
    for (const Side &s : sides) {
        if (s.ok)
            std::printf("%-12s %9.4f %11ld %12ld\n", s.name, median_of(s.times), s.peak_kb, s.bytes);
        else
            std::printf("%-12s    failed\n", s.name);
    }
    const bool ok = sides[0].ok && sides[1].ok;
    const double ratio = ok ? median_of(sides[0].times) / median_of(sides[1].times) : -1;
    std::printf("\nTORVEX/PLplot pdf %8.2f  %s (at most 0.7)\n", ratio, ok && ratio <= 0.7 ? "met" : "not met");
    return ok && ratio <= 0.7 ? 0 : 1;
#endif
}
