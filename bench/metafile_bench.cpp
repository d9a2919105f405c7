// Benchmark: one curve of 1,000,000 points in a graf axis system, written
// as CGM, Windows metafile and HPGL, beside gnuplot's cgm, emf and hpgl
// terminals drawing the same points, read from a data file, in the same
// run. Each run is a child process of its own, so that its wall time and
// peak memory are its own; the cases take turns for several rounds and
// each one's fastest run is reported.
// Target: each format at most a third of gnuplot's time for it, and peak
// memory the input arrays plus the line buffer.
//
// Usage: bench_formats [points] [rounds]   (default 1000000 points, 5 rounds)
// It works in a fresh folder under /tmp and removes it afterwards.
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

namespace {

struct Result {
    double seconds = -1;
    long peak_kb = 0;
    long bytes = 0;
    bool ok = false;
};

long file_size(const char *name)
{
    struct stat s {};
    return stat(name, &s) == 0 ? static_cast<long>(s.st_size) : -1;
}

// Waits for pid and fills in its time since t0 and its peak memory.
Result collect(pid_t pid, std::chrono::steady_clock::time_point t0)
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
void run_rounds(std::vector<Case> &cases, int rounds)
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

// The whole plot in a child process: device, axis system, the one curve,
// end of plot. The arrays exist before the fork, so the child's peak
// memory holds them as well.
Result torvex_once(const char *device, const std::vector<float> &x, const std::vector<float> &y)
{
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        metafl(device);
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

// gnuplot on the data file, started without a shell. Its output goes to
// /dev/null apart from the plot file.
Result gnuplot_once(const std::string &terminal, const std::string &output)
{
    const std::string script = "set terminal " + terminal + "; set output '" + output +
                               "'; unset key; set xrange [0:10]; set yrange [0:5]; "
                               "plot 'bench_points.bin' binary format='%float%float' with lines";
    std::vector<std::string> args = {"gnuplot", "-e", script};
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return Result{};
    return collect(pid, t0);
}

void report(const char *what, const Result &r)
{
    if (!r.ok)
        std::printf("%-26s failed\n", what);
    else
        std::printf("%-26s %8.3f s %9ld kB peak %11ld bytes\n", what, r.seconds, r.peak_kb, r.bytes);
}

void ratio(const char *what, const Result &a, const Result &b)
{
    if (a.ok && b.ok && b.seconds > 0) std::printf("%-26s %8.3f\n", what, a.seconds / b.seconds);
}

}  // namespace

int main(int argc, char **argv)
{
    long n = 1000000;
    int runs = 5;
    if (argc > 1) n = std::strtol(argv[1], nullptr, 10);
    if (argc > 2) runs = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    if (n < 2 || n > 20000000 || runs < 1 || runs > 100) {
        std::fprintf(stderr, "usage: bench_formats [points] [rounds], 2 to 20000000 points, 1 to 100 rounds\n");
        return 2;
    }
    char dir[] = "/tmp/tvxbench.XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
        std::perror("bench_formats");
        return 1;
    }

    // A wavy curve across the axis system, in user coordinates.
    const size_t count = static_cast<size_t>(n);
    std::vector<float> x(count), y(count);
    for (size_t i = 0; i < count; i++) {
        const float t = static_cast<float>(i);
        x[i] = 10.0f * t / static_cast<float>(n - 1);
        y[i] = 2.5f + 2.0f * std::sin(t * 0.0005f) * std::cos(t * 0.00003f);
    }
    FILE *f = std::fopen("bench_points.bin", "wb");
    if (f == nullptr) return 1;
    for (size_t i = 0; i < count; i++) {
        std::fwrite(&x[i], sizeof(float), 1, f);
        std::fwrite(&y[i], sizeof(float), 1, f);
    }
    if (std::fclose(f) != 0) return 1;

    std::vector<Case> cases = {
        {"TORVEX CGM", "torvex.cgm", [&] { return torvex_once("CGM", x, y); }, {}},
        {"gnuplot cgm", "gnuplot.cgm", [] { return gnuplot_once("cgm", "gnuplot.cgm"); }, {}},
        {"TORVEX WMF", "torvex.wmf", [&] { return torvex_once("WMF", x, y); }, {}},
        {"gnuplot emf", "gnuplot.emf", [] { return gnuplot_once("emf", "gnuplot.emf"); }, {}},
        {"TORVEX HPGL", "torvex.hpg", [&] { return torvex_once("HPGL", x, y); }, {}},
        {"gnuplot hpgl", "gnuplot.hpgl", [] { return gnuplot_once("hpgl", "gnuplot.hpgl"); }, {}},
    };
    run_rounds(cases, runs);
    std::remove("bench_points.bin");
    if (chdir("/") == 0) rmdir(dir);

    std::printf("points per curve: %ld, fastest of %d rounds, each run in a child process\n", n, runs);
    for (const Case &c : cases) report(c.name, c.best);
    bool all = true, met = true;
    for (size_t i = 0; i + 1 < cases.size(); i += 2) {
        const Result &t = cases[i].best, &g = cases[i + 1].best;
        const std::string what = std::string("ratio ") + cases[i].name + "/gnuplot";
        ratio(what.c_str(), t, g);
        all = all && t.ok && g.ok;
        met = met && t.ok && g.ok && t.seconds * 3 <= g.seconds;
    }
    std::printf("input arrays %ld kB\n", static_cast<long>(2 * count * sizeof(float) / 1024));
    std::printf("each at most 1/3 of gnuplot's time: %s\n", all && met ? "met" : "not met");
    return all ? 0 : 1;
}
