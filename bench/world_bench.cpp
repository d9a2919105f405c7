// Times world() drawing a shoreline file of the installation root into a
// Mercator map, as PDF and as PNG: the points per second the readers,
// projection and writers keep up, and the peak memory of each run, which
// must not grow with the file (the shoreline readers stream). Each case runs
// in a child process of its own, three times; the fastest run is reported.
//
// Usage: bench_world [GSHF|GSHH|GSHI|GSHL]   (default GSHF; TORVEX names
// the installation root holding map/gshhs_f.b ...)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/kernel.h"
#include "torvex.h"

namespace {

constexpr int kRuns = 3;

// The points of a shoreline file, from its polygon headers.
long long shoreline_points(const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return -1;
    long long total = 0;
    unsigned char h[36];
    while (std::fread(h, 1, 36, f) == 36) {
        const long n = static_cast<long>(static_cast<uint32_t>(h[4]) << 24 | h[5] << 16 | h[6] << 8 | h[7]);
        if (n < 0 || std::fseek(f, n * 8L, SEEK_CUR) != 0) break;
        total += n;
    }
    std::fclose(f);
    return total;
}

void plot(const char *device, const char *base)
{
    metafl(device);
    setfil(device[1] == 'D' ? "bench_world.pdf" : "bench_world.png");
    filmod("DELE");
    if (device[1] != 'D') winsiz(1600, 1200);
    tvxini();
    errmod("PROT", "OFF");
    projct("MERC");
    mapbas(base);
    grafmp(-180, 180, -180, 60, -80, 84, -60, 30);
    world();
    endgrf();
    tvxfin();
}

struct Run {
    double seconds = -1;
    long peak_kb = 0;
};

Run child(const char *device, const char *base)
{
    Run r;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        plot(device, base);
        _exit(0);
    }
    int status = 0;
    rusage use{};
    if (pid <= 0 || wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.peak_kb = use.ru_maxrss;
    return r;
}

}  // namespace

int main(int argc, char **argv)
{
    const char *base = argc > 1 ? argv[1] : "GSHF";
    static const char *const bases[] = {"GSHL", "GSHI", "GSHH", "GSHF"};
    static const char *const files[] = {"gshhs_l.b", "gshhs_i.b", "gshhs_h.b", "gshhs_f.b"};
    int k = -1;
    for (int i = 0; i < 4; i++)
        if (std::strcmp(base, bases[i]) == 0) k = i;
    if (k < 0) {
        std::fprintf(stderr, "usage: bench_world [GSHF|GSHH|GSHI|GSHL]\n");
        return 2;
    }
    const std::string path = std::string(qqroot()) + "/map/" + files[k];
    const long long points = shoreline_points(path);
    if (points <= 0) {
        std::fprintf(stderr, "bench_world: no shoreline points in %s\n", path.c_str());
        return 1;
    }
    std::printf("world() with %s: %lld points\n", path.c_str(), points);
    for (const char *device : {"PDF", "PNG"}) {
        Run best;
        for (int i = 0; i < kRuns; i++) {
            const Run r = child(device, base);
            if (r.seconds < 0) {
                std::fprintf(stderr, "bench_world: the %s run failed\n", device);
                return 1;
            }
            if (best.seconds < 0 || r.seconds < best.seconds) best = r;
        }
        std::printf("  %-4s %8.3f s  %6.2f million points/s  peak %ld KB\n", device, best.seconds,
                    static_cast<double>(points) / best.seconds / 1.0e6, best.peak_kb);
    }
    std::remove("bench_world.pdf");
    std::remove("bench_world.png");
    return 0;
}
