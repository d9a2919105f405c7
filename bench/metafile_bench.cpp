// Benchmark: one curve of 1,000,000 points in a graf axis system, written
// as CGM, Windows metafile and HPGL, beside gnuplot's cgm, emf and hpgl
// terminals drawing the same points in the same run (see harness.h).
// Target: each format at most a third of gnuplot's time for it, and peak
// memory the input arrays plus the line buffer.
//
// Usage: bench_metafiles [points] [rounds]   (default 1000000 points, 5 rounds)
// It works in a fresh folder under /tmp and removes it afterwards.
#include "harness.h"

using namespace bench;

int main(int argc, char **argv)
{
    long n = 0;
    int runs = 0;
    if (!arguments(argc, argv, "bench_metafiles", &n, &runs)) return 2;
    char dir[] = "/tmp/tvxbench.XXXXXX";
    std::vector<float> x, y;
    if (!prepare(n, dir, x, y)) {
        std::perror("bench_metafiles");
        return 1;
    }
    std::vector<Case> cases = {
        {"TORVEX CGM", "torvex.cgm", [&] { return torvex_once("CGM", x, y); }, {}},
        {"gnuplot cgm", "gnuplot.cgm", [] { return gnuplot_once("cgm", "gnuplot.cgm"); }, {}},
        {"TORVEX WMF", "torvex.wmf", [&] { return torvex_once("WMF", x, y); }, {}},
        {"gnuplot emf", "gnuplot.emf", [] { return gnuplot_once("emf", "gnuplot.emf"); }, {}},
        {"TORVEX HPGL", "torvex.hpg", [&] { return torvex_once("HPGL", x, y); }, {}},
        {"gnuplot hpgl", "gnuplot.hpgl", [] { return gnuplot_once("hpgl", "gnuplot.hpgl"); }, {}},
    };
    run_rounds(cases, runs);
    tidy(dir);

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
    std::printf("input arrays %ld kB\n", static_cast<long>(2 * x.size() * sizeof(float) / 1024));
    std::printf("each at most 1/3 of gnuplot's time: %s\n", all && met ? "met" : "not met");
    return all ? 0 : 1;
}
