// Benchmark: a whole process drawing one curve of 100,000 points in a
// labelled axis system to PDF, from its start to its end, beside PLplot's
// native pdf device: a program of a user linked with the shared library
// (bench_startup_plot), started anew for each run, so that loading the
// library and what it needs counts as well. The two take turns for several
// rounds; the medians of the wall time and of the processor time (user and
// system) are reported. Target: at most 0.7 of PLplot's wall time. Run it
// under `taskset -c 0`.
//
// Usage: bench_startup [points] [rounds] [program]   (default 100000 points,
// 21 rounds, the bench_startup_plot of the build). A program of another
// build (the same source linked with its library) compares builds.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Run {
    double wall = -1, cpu = -1;
    bool ok = false;
};

// Starts a program with separate arguments (no shell), its standard output
// and error on /dev/null, and waits for it.
Run spawn(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    Run r;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return r;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
            1e-6 * static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

double median(std::vector<double> t)
{
    if (t.empty()) return -1;
    std::sort(t.begin(), t.end());
    return t.size() % 2 ? t[t.size() / 2] : 0.5 * (t[t.size() / 2 - 1] + t[t.size() / 2]);
}

long file_size(const char *name)
{
    struct stat s {};
    return stat(name, &s) == 0 ? static_cast<long>(s.st_size) : -1;
}

struct Case {
    std::string name, output;
    std::vector<std::string> args;
    std::vector<double> wall, cpu;
    long bytes = 0;
    bool ok = true;
};

}  // namespace

int main(int argc, char **argv)
{
    long n = 100000;
    int rounds = 21;
    std::string program = TVX_STARTUP_PLOT;
    if (argc > 1) n = std::strtol(argv[1], nullptr, 10);
    if (argc > 2) rounds = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    if (argc > 3) program = argv[3];
    if (n < 2 || n > 20000000 || rounds < 1 || rounds > 1000) {
        std::fprintf(stderr, "usage: bench_startup [points] [rounds] [program]\n");
        return 2;
    }
    char dir[] = "/tmp/tvxstartup.XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
        std::perror("bench_startup");
        return 1;
    }
    const std::string points = std::to_string(n);
    std::vector<Case> cases = {{"TORVEX PDF", "torvex.pdf", {program, "torvex.pdf", points}, {}, {}}};
#ifdef TVX_PLPLOT_PEER
    cases.push_back({"PLplot pdf", "plplot.pdf", {TVX_PLPLOT_PEER, "pdf", "plplot.pdf", points}, {}, {}});
#endif
    for (int round = 0; round < rounds; round++) {
        for (Case &c : cases) {
            if (!c.ok) continue;
            std::remove(c.output.c_str());
            const Run r = spawn(c.args);
            const long bytes = file_size(c.output.c_str());
            std::remove(c.output.c_str());
            if (!r.ok || bytes <= 0) {
                c.ok = false;
                continue;
            }
            c.wall.push_back(r.wall);
            c.cpu.push_back(r.cpu);
            c.bytes = bytes;
        }
    }
    rmdir(dir);

    std::printf("a whole process: one curve of %ld points to PDF; median of %d rounds\n\n", n, rounds);
    std::printf("%-12s %10s %10s %10s\n", "program", "wall s", "cpu s", "bytes");
    for (const Case &c : cases) {
        if (c.ok)
            std::printf("%-12s %10.4f %10.4f %10ld\n", c.name.c_str(), median(c.wall), median(c.cpu), c.bytes);
        else
            std::printf("%-12s     failed\n", c.name.c_str());
    }
    if (cases.size() < 2 || !cases[0].ok || !cases[1].ok) return 1;
    const double ratio = median(cases[0].wall) / median(cases[1].wall);
    const bool met = ratio <= 0.7;
    std::printf("\nTORVEX/PLplot wall %.2f, cpu %.2f  %s (at most 0.7)\n", ratio,
                median(cases[0].cpu) / median(cases[1].cpu), met ? "met" : "MISSED");
    return met ? 0 : 1;
}
