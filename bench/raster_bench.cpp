// Benchmark: a curve of 1,000,000 points drawn as PNG and as SVG, beside
// gnuplot's pngcairo (or png) and svg terminals on the same points in the
// same run. Each case runs in a child process, so that its wall time and
// peak memory are its own. Targets: each TORVEX case at most a third of
// gnuplot's time, and peak memory about the raster plus the input arrays.
//
// Built by CMake as bench_raster; by hand, for example:
//   g++ -O2 -std=c++20 -Iinclude -Ilib bench/raster_bench.cpp -Lbuild -ltorvex -o raster_bench
// and run it in an empty directory; it writes its pictures there.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "kernel/kernel.h"
#include "torvex.h"

extern char **environ;

namespace {

constexpr int kPoints = 1000000;

struct Result {
    double seconds = -1;
    long peak_kb = 0;
    bool ok = false;
};

// Runs fn in a child process and measures it.
template <typename F>
Result measure(F fn)
{
    Result r;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) _exit(fn() ? 0 : 1);
    int status = 0;
    rusage use{};
    if (pid < 0 || wait4(pid, &status, 0, &use) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.peak_kb = use.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// The curve through the polyline pipeline in plot coordinates, as the
// curve routine hands it on after scaling.
bool torvex_plot(const char *device, const std::vector<float> &x, const std::vector<float> &y)
{
    metafl(device);
    unit(nullptr);
    tvxini();
    glbvar *rec = qqgglb();
    strtqq(rec, x[0], y[0]);
    for (size_t i = 1; i < x.size(); i++) connqq(rec, x[i], y[i]);
    tvxfin();
    return true;
}

bool run_program(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool gnuplot_plot(const std::string &terminal, const std::string &output)
{
    const std::string script = "set terminal " + terminal + " size 853,603; set output '" + output +
                               "'; unset key; plot 'bench_points.bin' binary format='%float%float' with lines";
    return run_program({"gnuplot", "-e", script});
}

void report(const char *what, const Result &r)
{
    if (!r.ok)
        std::printf("%-22s failed\n", what);
    else
        std::printf("%-22s %8.3f s %9ld kB peak\n", what, r.seconds, r.peak_kb);
}

}  // namespace

int main()
{
    // A wavy curve across the page, in plot units of the default page.
    std::vector<float> x(kPoints), y(kPoints);
    for (int i = 0; i < kPoints; i++) {
        x[i] = 100.0f + 2700.0f * static_cast<float>(i) / kPoints;
        y[i] = 1050.0f + 800.0f * std::sin(static_cast<float>(i) * 0.0005f) * std::cos(static_cast<float>(i) * 0.00003f);
    }
    FILE *f = std::fopen("bench_points.bin", "wb");
    if (f == nullptr) return 1;
    for (int i = 0; i < kPoints; i++) {
        std::fwrite(&x[i], sizeof(float), 1, f);
        std::fwrite(&y[i], sizeof(float), 1, f);
    }
    std::fclose(f);

    const Result png = measure([&] { return torvex_plot("PNG", x, y); });
    const Result svg = measure([&] { return torvex_plot("SVG", x, y); });
    Result gpng = measure([] { return gnuplot_plot("pngcairo", "gnuplot.png"); });
    const char *gpng_name = "gnuplot pngcairo";
    if (!gpng.ok) {
        gpng = measure([] { return gnuplot_plot("png", "gnuplot.png"); });
        gpng_name = "gnuplot png";
    }
    const Result gsvg = measure([] { return gnuplot_plot("svg", "gnuplot.svg"); });

    report("TORVEX PNG", png);
    report(gpng_name, gpng);
    report("TORVEX SVG", svg);
    report("gnuplot svg", gsvg);
    const long arrays_kb = 2L * kPoints * static_cast<long>(sizeof(float)) / 1024;
    std::printf("input arrays %ld kB, indexed raster %d kB\n", arrays_kb, 856 * 603 / 1024);

    bool met = png.ok && svg.ok && gpng.ok && gsvg.ok;
    if (met) met = png.seconds * 3 <= gpng.seconds && svg.seconds * 3 <= gsvg.seconds;
    std::printf("time targets (at most 1/3 of gnuplot): %s\n", met ? "met" : "not met");
    return 0;
}
