// Times TVXHPJ rasterising an HPGL file of 1,000,000 segments for the PCL
// printers at 300 dpi (PCL2) and 150 dpi (PCL4), for the Epson FX83, and
// for PCL2 on an A2 page filled by the picture (several bands).
// Each run is a child process doing what the program does (read into the
// vector buffer, rasterise band by band, write the printer file), so that
// its time and peak memory are its own; the child reports the passes it
// made over the vector buffer. Target: each under 2 s, with the memory
// bounded by one band and the 30000 triples in memory whatever the size
// of the file (the rest is in the spill file).
//
// Usage: bench_hpj [segments] [rounds]
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "kernel/kernel.h"
#include "tvxhpj.h"

using namespace bench;

namespace {

int passes_of_last_run;

// With large, on an A2 page (42 by 59.4 cm) filled by the picture (FUL).
Result rasterise_once(const char *input, const char *device, bool large)
{
    int fd[2];
    if (pipe(fd) != 0) return Result{};
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(1);
        drv::program = drv::Program::TVXHPJ;
        hpj::record = jqqlev(0, 3, "TVXHPJ");
        std::snprintf(drv::cfil, sizeof drv::cfil, "%s", input);
        std::snprintf(drv::cdev, sizeof drv::cdev, "%s", device);
        hpj::ifil = drv::chkfil();
        hpj::ndev = drv::qqcdev();
        std::snprintf(hpj::cout_name, sizeof hpj::cout_name, "bench.prn");
        hpj::iout = 1;
        if (large) {
            hpj::ipag = hpj::isclmd = 1;
            hpj::xpag = 2 * 4200.0f;
            hpj::ypag = 2 * 5940.0f;
        }
        const int rc = hpj::ifil == drv::FMT_HPGL && hpj::ndev != 0 ? hpj::drvfil() : 1;
        if (write(fd[1], &hpj::band_passes, sizeof(int)) != static_cast<ssize_t>(sizeof(int))) _exit(1);
        _exit(rc);
    }
    close(fd[1]);
    Result r = collect(pid, t0);
    int passes = 0;
    if (read(fd[0], &passes, sizeof passes) == static_cast<ssize_t>(sizeof passes)) passes_of_last_run = passes;
    close(fd[0]);
    return r;
}

// One wavy curve of n segments over a 16 by 24 cm picture, as the
// library writes HPGL (0.025 mm units): the curve of the other benchmarks,
// turned to run down the page.
bool write_hpgl(const char *name, long n)
{
    std::FILE *f = std::fopen(name, "w");
    if (f == nullptr) return false;
    std::fprintf(f, " SP1;\nIN;PU0,0;PD6400,0;PD6400,9600;PD0,9600;PD0,0;PU");
    for (long i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i);
        const long y = static_cast<long>(9600.0 * t / static_cast<double>(n));
        const long x = static_cast<long>(3200.0 + 2800.0 * std::sin(t * 0.0005) * std::cos(t * 0.00003));
        std::fprintf(f, "%s%ld,%ld;", i == 0 ? "" : "PD", x, y);
        if (i % 8 == 0) std::fputc('\n', f);
    }
    std::fprintf(f, "\n");
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    long n = 0;
    int runs = 0;
    if (!arguments(argc, argv, "bench_hpj", &n, &runs)) return 2;
    if (argc < 3) runs = 3;
    char dir[] = "/tmp/tvxbench.XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0 || !write_hpgl("plot.hpg", n)) {
        std::perror("bench_hpj");
        return 1;
    }
    const struct {
        const char *name, *device;
        bool large;
    } runs_of[] = {{"PCL2 (300 dpi)", "PCL2", false},
                   {"PCL4 (150 dpi)", "PCL4", false},
                   {"FX83", "FX83", false},
                   {"PCL2 on A2, FUL", "PCL2", true}};
    int passes[4] = {0, 0, 0, 0};
    std::vector<Case> cases;
    for (int k = 0; k < 4; ++k) {
        const char *d = runs_of[k].device;
        const bool large = runs_of[k].large;
        int *p = &passes[k];
        cases.push_back({runs_of[k].name, "bench.prn", [d, p, large] {
                             const Result r = rasterise_once("plot.hpg", d, large);
                             *p = passes_of_last_run;
                             return r;
                         },
                         {}});
    }
    run_rounds(cases, runs);
    const long input = file_size("plot.hpg");
    std::remove("plot.hpg");
    if (chdir("/") == 0) rmdir(dir);

    std::printf("HPGL file of %ld segments (%ld bytes), fastest of %d rounds, each run in a child process\n", n,
                input, runs);
    bool met = true;
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case &c = cases[k];
        report(c.name, c.best);
        std::printf("%-26s %8d band passes over the vector buffer\n", "", passes[k]);
        met = met && c.best.ok && c.best.seconds < 2.0;
    }
    std::printf("target (each under 2 s): %s\n", met ? "met" : "NOT met");
    return 0;
}
