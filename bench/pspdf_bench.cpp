// Benchmark: one curve of 1,000,000 points in a graf axis system, written
// as PostScript and as PDF (compressed at the writer's deflate level, and
// uncompressed to show what deflate costs), beside gnuplot's postscript and
// pdfcairo terminals drawing the same points, read from a data file, in the
// same run (see harness.h). The PDF writer compresses in line on one core
// and on workers on more: the cores are those of the process's affinity
// mask (`taskset -c 0` for one core, `taskset -c 0-3` for four).
// Targets: PostScript at most a third of gnuplot's time, PDF no slower than
// gnuplot's, and peak memory the input arrays plus a few megabytes.
//
// Usage: bench_pspdf [points] [rounds]   (default 1000000 points, 5 rounds)
// It works in a fresh folder under /tmp and removes it afterwards.
#include "devices/compress.h"
#include "harness.h"

using namespace bench;

int main(int argc, char **argv)
{
    long n = 0;
    int runs = 0;
    if (!arguments(argc, argv, "bench_pspdf", &n, &runs)) return 2;
    char dir[] = "/tmp/tvxbench.XXXXXX";
    std::vector<float> x, y;
    if (!prepare(n, dir, x, y)) {
        std::perror("bench_pspdf");
        return 1;
    }
    std::vector<Case> cases = {
        {"TORVEX PostScript", "torvex.ps", [&] { return torvex_once("PS", x, y); }, {}},
        {"gnuplot postscript", "gnuplot.ps", [] { return gnuplot_once("postscript", "gnuplot.ps"); }, {}},
        {"TORVEX PDF", "torvex.pdf", [&] { return torvex_once("PDF", x, y); }, {}},
        {"TORVEX PDF uncompressed", "torvex.pdf", [&] { return torvex_once("PDF", x, y, [] { pdfmod("OFF", "COMP"); }); }, {}},
        {"gnuplot pdfcairo", "gnuplot.pdf", [] { return gnuplot_once("pdfcairo", "gnuplot.pdf"); }, {}},
    };
    run_rounds(cases, runs);
    const Result &ps = cases[0].best, &gps = cases[1].best, &pdf = cases[2].best, &raw = cases[3].best,
                 &gpdf = cases[4].best;
    tidy(dir);

    std::printf("points per curve: %ld, fastest of %d rounds, each run in a child process; cores: %d\n", n, runs,
                qqzcores());
    for (const Case &c : cases) report(c.name, c.best);
    ratio("ratio PostScript/gnuplot", ps, gps);
    ratio("ratio PDF/gnuplot", pdf, gpdf);
    ratio("ratio PDF raw/gnuplot", raw, gpdf);
    if (pdf.ok && raw.ok && pdf.seconds > 0)
        std::printf("deflate: %.3f s of the PDF's %.3f s (%.0f%%)\n", pdf.seconds - raw.seconds, pdf.seconds,
                    100.0 * (pdf.seconds - raw.seconds) / pdf.seconds);
    std::printf("input arrays %ld kB\n", static_cast<long>(2 * x.size() * sizeof(float) / 1024));

    const bool all = ps.ok && pdf.ok && raw.ok && gps.ok && gpdf.ok;
    std::printf("PostScript at most 1/3 of gnuplot's time: %s\n",
                all && ps.seconds * 3 <= gps.seconds ? "met" : "not met");
    std::printf("PDF no slower than gnuplot's: %s\n", all && pdf.seconds <= gpdf.seconds ? "met" : "not met");
    return all ? 0 : 1;
}
