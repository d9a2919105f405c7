// Times TVXDRV replaying one curve of 1,000,000 points, written as GKSVEX,
// CGM and HPGL, to PNG, beside drawing the same plot to PNG directly. Each
// run is a child process of its own, so that its time and peak memory are
// its own; a replay should take at most twice the direct drawing, and its
// memory should not grow with the file, since both passes stream.
//
// Usage: bench_replay [points] [rounds]
#include <spawn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"

using namespace bench;

namespace {

Result replay_once(const char *input)
{
    std::vector<std::string> args = {TVXDRV_PATH, input, "PNG", "F=replay.png", "-Q"};
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return Result{};
    return collect(pid, t0);
}

}  // namespace

int main(int argc, char **argv)
{
    long n = 0;
    int runs = 0;
    if (!arguments(argc, argv, "bench_replay", &n, &runs)) return 2;
    char dir[] = "/tmp/tvxbench.XXXXXX";
    std::vector<float> x, y;
    if (!prepare(n, dir, x, y)) {
        std::perror("bench_replay");
        return 1;
    }
    const char *const inputs[3][2] = {{"GKSV", "plot.met"}, {"CGM", "plot.cgm"}, {"HPGL", "plot.hpg"}};
    for (const auto &in : inputs) {
        const Result r = torvex_once(in[0], x, y, [&] { setfil(in[1]); });
        if (!r.ok) {
            std::fprintf(stderr, "bench_replay: writing %s failed\n", in[1]);
            return 1;
        }
    }
    std::vector<Case> cases = {
        {"TORVEX PNG directly", "torvex.png", [&] { return torvex_once("PNG", x, y); }, {}},
        {"GKSVEX replayed to PNG", "replay.png", [] { return replay_once("plot.met"); }, {}},
        {"CGM replayed to PNG", "replay.png", [] { return replay_once("plot.cgm"); }, {}},
        {"HPGL replayed to PNG", "replay.png", [] { return replay_once("plot.hpg"); }, {}},
    };
    run_rounds(cases, runs);
    for (const auto &in : inputs) std::remove(in[1]);
    tidy(dir);

    std::printf("points per curve: %ld, fastest of %d rounds, each run in a child process\n", n, runs);
    for (const Case &c : cases) report(c.name, c.best);
    bool met = cases[0].best.ok;
    for (size_t i = 1; i < cases.size(); i++) {
        const std::string what = std::string("ratio ") + cases[i].name;
        ratio(what.c_str(), cases[i].best, cases[0].best);
        met = met && cases[i].best.ok && cases[i].best.seconds <= 2 * cases[0].best.seconds;
    }
    std::printf("target (a replay at most twice the direct drawing): %s\n", met ? "met" : "NOT met");
    return 0;
}
