// The harness of the benchmarks that race the library against gnuplot's
// terminals: each run is a child process of its own, so that its wall time
// and peak memory are its own; the cases take turns for several rounds and
// each one's fastest run is kept, since other work on the machine only ever
// adds time. The plot is one wavy curve of n points in a graf axis system,
// which gnuplot reads from a binary data file.
#ifndef TORVEX_BENCH_HARNESS_H
#define TORVEX_BENCH_HARNESS_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "torvex.h"

extern char **environ;

namespace bench {

struct Result {
    double seconds = -1;
    long peak_kb = 0;
    long bytes = 0;
    bool ok = false;
};

inline long file_size(const char *name)
{
    struct stat s {};
    return stat(name, &s) == 0 ? static_cast<long>(s.st_size) : -1;
}

// Waits for pid and fills in its time since t0 and its peak memory.
inline Result collect(pid_t pid, std::chrono::steady_clock::time_point t0)
{
    Result r;
    int status = 0;
    rusage use{};
    if (pid <= 0 || wait4(pid, &status, 0, &use) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.peak_kb = use.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// One case of the comparison: its name, its output file and one run of it.
struct Case {
    const char *name;
    const char *output;
    std::function<Result()> once;
    Result best;
};

// Runs every case once a round, for the given number of rounds, so that a
// change in the machine's load falls on all cases alike; keeps each case's
// fastest run and largest peak memory. A failed run fails the case. The
// output file is removed after each run.
inline void run_rounds(std::vector<Case> &cases, int rounds)
{
    for (int round = 0; round < rounds; round++) {
        for (Case &c : cases) {
            if (round > 0 && !c.best.ok) continue;
            std::remove(c.output);
            Result r = c.once();
            const long bytes = file_size(c.output);
            std::remove(c.output);
            if (!r.ok || bytes <= 0) {
                c.best = Result{};
                continue;
            }
            if (round == 0 || r.seconds < c.best.seconds) c.best.seconds = r.seconds;
            if (r.peak_kb > c.best.peak_kb) c.best.peak_kb = r.peak_kb;
            c.best.bytes = bytes;
            c.best.ok = true;
        }
    }
}

// The whole plot in a child process: device, the settings of setup (before
// tvxini), axis system, the one curve, end of plot. The arrays exist before
// the fork, so the child's peak memory holds them as well.
inline Result torvex_once(const char *device, const std::vector<float> &x, const std::vector<float> &y,
                          const std::function<void()> &setup = {})
{
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        metafl(device);
        if (setup) setup();
        tvxini();
        errmod("PROT", "OFF");
        graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
        curve(x.data(), y.data(), static_cast<int>(x.size()));
        endgrf();
        tvxfin();
        _exit(0);
    }
    return collect(pid, t0);
}

// Starts a program with separate arguments (no shell), its standard output
// on /dev/null and, with quiet_errors, its standard error too, and waits
// for it.
inline Result spawn(std::vector<std::string> args, bool quiet_errors = true)
{
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    if (quiet_errors) posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return Result{};
    return collect(pid, t0);
}

// gnuplot on the data file, started without a shell. Its output goes to
// /dev/null apart from the plot file.
inline Result gnuplot_once(const std::string &terminal, const std::string &output)
{
    const std::string script = "set terminal " + terminal + "; set output '" + output +
                               "'; unset key; set xrange [0:10]; set yrange [0:5]; "
                               "plot 'bench_points.bin' binary format='%float%float' with lines";
    return spawn({"gnuplot", "-e", script}, false);
}

inline void report(const char *what, const Result &r)
{
    if (!r.ok)
        std::printf("%-26s failed\n", what);
    else
        std::printf("%-26s %8.3f s %9ld kB peak %11ld bytes\n", what, r.seconds, r.peak_kb, r.bytes);
}

inline void ratio(const char *what, const Result &a, const Result &b)
{
    if (a.ok && b.ok && b.seconds > 0) std::printf("%-26s %8.3f\n", what, a.seconds / b.seconds);
}

// The command line [points] [rounds] of a benchmark called name: false
// after a usage line.
inline bool arguments(int argc, char **argv, const char *name, long *n, int *runs)
{
    *n = 1000000;
    *runs = 5;
    if (argc > 1) *n = std::strtol(argv[1], nullptr, 10);
    if (argc > 2) *runs = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    if (*n < 2 || *n > 20000000 || *runs < 1 || *runs > 100) {
        std::fprintf(stderr, "usage: %s [points] [rounds], 2 to 20000000 points, 1 to 100 rounds\n", name);
        return false;
    }
    return true;
}

// A fresh folder under /tmp to work in, the wavy curve of n points in user
// coordinates and gnuplot's data file of it; false when they cannot be made.
inline bool prepare(long n, char *dir, std::vector<float> &x, std::vector<float> &y)
{
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return false;
    const size_t count = static_cast<size_t>(n);
    x.resize(count);
    y.resize(count);
    for (size_t i = 0; i < count; i++) {
        const float t = static_cast<float>(i);
        x[i] = 10.0f * t / static_cast<float>(n - 1);
        y[i] = 2.5f + 2.0f * std::sin(t * 0.0005f) * std::cos(t * 0.00003f);
    }
    FILE *f = std::fopen("bench_points.bin", "wb");
    if (f == nullptr) return false;
    for (size_t i = 0; i < count; i++) {
        std::fwrite(&x[i], sizeof(float), 1, f);
        std::fwrite(&y[i], sizeof(float), 1, f);
    }
    return std::fclose(f) == 0;
}

// Removes the data file and the folder of prepare.
inline void tidy(const char *dir)
{
    std::remove("bench_points.bin");
    if (chdir("/") == 0) rmdir(dir);
}

}  // namespace bench

#endif
