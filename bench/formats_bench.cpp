// Benchmark: one curve of 1,000,000 points in a labelled graf axis system,
// written as PDF, PostScript, SVG and PNG, beside PLplot's devices for each
// format (cairo and native) and gnuplot's terminals, all in one run; then
// the points each TORVEX vector format writes for that curve, and 1,000 and
// 3,000 plots written into one folder, with default names (each plot takes
// the first free version of torvex.met) and with setfil names.
//
// Each run is a child process of its own, so that its wall time and peak
// memory are its own; the cases take turns for several rounds, so that a
// change in the machine's load falls on all of them alike, and each one's
// median is reported.
// Targets: PDF at most 1.2 of PLplot's fastest PDF device on one core, and
// on four or more (the compression workers) half of it and a third of
// gnuplot's time; PostScript, SVG and PNG at most half of PLplot's fastest
// device of the format and a third of gnuplot's time; peak memory the input
// arrays plus a few MB; 3,000 plots into one folder with default names at
// most twice the time of 3,000 with setfil names. The cores are those of
// the process's affinity mask: run it under `taskset -c 0` for one core,
// `taskset -c 0-3` for four.
//
// Usage: bench_formats [points] [rounds]   (default 1000000 points, 5 rounds)
// It needs gnuplot and PLplot (bench/setup.sh installs them) and works in a
// fresh folder under /tmp, which it removes afterwards.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "devices/compress.h"
#include "torvex.h"

extern char **environ;

namespace {

struct Result {
    double seconds = -1;
    long peak_kb = 0;
    bool ok = false;
};

long file_size(const char *name)
{
    struct stat s {};
    return stat(name, &s) == 0 ? static_cast<long>(s.st_size) : -1;
}

// Waits for pid and gives its time since t0 and its peak memory.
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

// Starts a program with separate arguments (no shell), its standard output
// and error on /dev/null, and waits for it.
Result spawn(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return Result{};
    return collect(pid, t0);
}

// The whole TORVEX plot in a child process: device, axis system with its
// labels, the one curve, end of plot. The arrays exist before the fork, so the
// child's peak memory holds them as well.
Result torvex_once(const char *device, bool compress, const std::vector<float> &x, const std::vector<float> &y)
{
    std::fflush(nullptr);  // the child must not write the parent's pending output
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(1);
        metafl(device);
        if (!compress) pdfmod("OFF", "COMP");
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

Result gnuplot_once(const std::string &terminal, const std::string &output)
{
    return spawn({"gnuplot", "-e",
                  "set terminal " + terminal + "; set output '" + output +
                      "'; unset key; set xlabel 'X axis'; set ylabel 'Y axis'; set xrange [0:10]; "
                      "set yrange [0:5]; plot 'bench_points.bin' binary format='%float%float' with lines"});
}

#ifdef TVX_PLPLOT_PEER
Result plplot_once(const std::string &device, const std::string &output, long n)
{
    return spawn({TVX_PLPLOT_PEER, device, output, std::to_string(n)});
}
#endif

// The median of some times; -1 for none.
double median_of(std::vector<double> t)
{
    if (t.empty()) return -1;
    std::sort(t.begin(), t.end());
    return t.size() % 2 ? t[t.size() / 2] : 0.5 * (t[t.size() / 2 - 1] + t[t.size() / 2]);
}

// One case: the format it writes, who writes it (TORVEX, PLplot or
// gnuplot) and how, its output file and one run of it.
struct Case {
    std::string format, peer, device, output;
    std::function<Result()> once;
    std::vector<double> times;
    long peak_kb = 0, bytes = 0;
    bool ok = true;
    double median() const { return ok ? median_of(times) : -1; }
};

void run_rounds(std::vector<Case> &cases, int rounds)
{
    for (int round = 0; round < rounds; round++) {
        for (Case &c : cases) {
            if (!c.ok) continue;
            std::remove(c.output.c_str());
            const Result r = c.once();
            const long bytes = file_size(c.output.c_str());
            std::remove(c.output.c_str());
            if (!r.ok || bytes <= 0) {
                c.ok = false;
                continue;
            }
            c.times.push_back(r.seconds);
            c.peak_kb = std::max(c.peak_kb, r.peak_kb);
            c.bytes = bytes;
        }
    }
}

std::string read_all(const char *name)
{
    std::string s;
    FILE *f = std::fopen(name, "rb");
    if (f == nullptr) return s;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

long count(const std::string &text, const char *word)
{
    long n = 0;
    const size_t len = std::strlen(word);
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + len)) n++;
    return n;
}

// Points of the path operators or elements each vector format writes.
long points_written(const std::string &format, const std::string &text)
{
    if (format == "PDF") return count(text, " l\n") + count(text, " m\n");
    if (format == "PostScript") return count(text, " u ") + count(text, " d ") + count(text, " u\n") + count(text, " d\n");
    if (format == "SVG") return count(text, ", ") + 2 * count(text, "<line ");
    return 0;
}

// The name the version-th plot into one folder gets by default: torvex.met
// first, then torvex_1.met ... torve_10.met ... tor_1000.met.
std::string default_name(int version)
{
    if (version == 0) return "torvex.met";
    char s[8];
    const int len = std::snprintf(s, sizeof s, "_%d", version);
    return std::string("torvex", static_cast<size_t>(std::min(6, 8 - len))) + s + ".met";
}

// Small plots, one after the other, into one fresh folder, under default
// names or under names of their own given with setfil; afterwards every
// name the plots should have taken must be there.
Result many_plots(int plots, bool named)
{
    std::fflush(nullptr);  // the child must not write the parent's pending output
    std::filesystem::create_directory("many");
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(1);
        if (chdir("many") != 0) _exit(1);
        for (int i = 0; i < plots; i++) {
            metafl("GKSV");
            if (named) setfil(("plot" + std::to_string(i) + ".met").c_str());
            tvxini();
            errmod("PROT", "OFF");
            tvxfin();
        }
        _exit(0);
    }
    Result r = collect(pid, t0);
    for (int i = 0; i < plots && r.ok; i++) {
        const std::string name = "many/" + (named ? "plot" + std::to_string(i) + ".met" : default_name(i));
        if (file_size(name.c_str()) <= 0) r.ok = false;
    }
    std::error_code ec;
    std::filesystem::remove_all("many", ec);
    return r;
}

}  // namespace

int main(int argc, char **argv)
{
    long n = 1000000;
    int rounds = 5;
    if (argc > 1) n = std::strtol(argv[1], nullptr, 10);
    if (argc > 2) rounds = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    if (n < 2 || n > 20000000 || rounds < 1 || rounds > 100) {
        std::fprintf(stderr, "usage: bench_formats [points] [rounds], 2 to 20000000 points, 1 to 100 rounds\n");
        return 2;
    }
    char dir[] = "/tmp/tvxbench.XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) {
        std::perror("bench_formats");
        return 1;
    }

    // A wavy curve across the axis system, in user coordinates.
    const size_t size = static_cast<size_t>(n);
    std::vector<float> x(size), y(size);
    for (size_t i = 0; i < size; i++) {
        const float t = static_cast<float>(i);
        x[i] = 10.0f * t / static_cast<float>(n - 1);
        y[i] = 2.5f + 2.0f * std::sin(t * 0.0005f) * std::cos(t * 0.00003f);
    }
    FILE *f = std::fopen("bench_points.bin", "wb");
    if (f == nullptr) return 1;
    for (size_t i = 0; i < size; i++) {
        std::fwrite(&x[i], sizeof(float), 1, f);
        std::fwrite(&y[i], sizeof(float), 1, f);
    }
    if (std::fclose(f) != 0) return 1;

    struct Format {
        const char *name, *torvex, *ext, *gnuplot;
        std::vector<const char *> plplot;
    };
    const Format formats[] = {
        {"PDF", "PDF", "pdf", "pdfcairo", {"pdfcairo", "pdf"}},
        {"PostScript", "PS", "ps", "postscript", {"pscairo", "psc"}},
        {"SVG", "SVG", "svg", "svg", {"svgcairo", "svg"}},
        {"PNG", "PNG", "png", "pngcairo", {"pngcairo"}},
    };
    std::vector<Case> cases;
    for (const Format &fm : formats) {
        const std::string ext = fm.ext;
        cases.push_back({fm.name, "TORVEX", fm.torvex, "torvex." + ext,
                         [&x, &y, dev = fm.torvex] { return torvex_once(dev, true, x, y); }, {}});
#ifdef TVX_PLPLOT_PEER
        for (const char *d : fm.plplot)
            cases.push_back({fm.name, "PLplot", d, "plplot." + ext,
                             [d, ext, n] { return plplot_once(d, "plplot." + ext, n); }, {}});
#endif
        cases.push_back({fm.name, "gnuplot", fm.gnuplot, "gnuplot." + ext,
                         [t = std::string(fm.gnuplot), ext] { return gnuplot_once(t, "gnuplot." + ext); }, {}});
    }
    run_rounds(cases, rounds);
    const int cores = qqzcores();

    std::printf("one curve of %ld points in a labelled axis system; median of %d rounds in one run,\n", n, rounds);
    std::printf("each run a child process of its own (input arrays %ld kB); cores: %d\n\n",
                static_cast<long>(2 * size * sizeof(float) / 1024), cores);
    std::printf("%-11s %-8s %-11s %9s %11s %12s\n", "format", "program", "device", "median s", "peak kB", "bytes");
    for (const Case &c : cases) {
        if (c.ok)
            std::printf("%-11s %-8s %-11s %9.3f %11ld %12ld\n", c.format.c_str(), c.peer.c_str(), c.device.c_str(),
                        c.median(), c.peak_kb, c.bytes);
        else
            std::printf("%-11s %-8s %-11s    failed\n", c.format.c_str(), c.peer.c_str(), c.device.c_str());
    }

    std::printf("\n%-11s %9s %9s %9s %14s %15s  %s\n", "format", "TORVEX s", "PLplot s", "gnuplot s", "TORVEX/PLplot",
                "TORVEX/gnuplot", "targets");
    bool all = true;
    for (const Format &fm : formats) {
        double ours = -1, plplot = -1, gnuplot = -1;
        for (const Case &c : cases) {
            if (c.format != fm.name || c.median() < 0) continue;
            if (c.peer == "TORVEX") ours = c.median();
            if (c.peer == "PLplot" && (plplot < 0 || c.median() < plplot)) plplot = c.median();
            if (c.peer == "gnuplot") gnuplot = c.median();
        }
        // PDF on fewer than four cores: the compression has no cores of
        // its own, and only the share of PLplot's time is asked.
        const bool pdf_few = std::string(fm.name) == "PDF" && cores < 4;
        const double share = pdf_few ? 1.2 : 0.5;
        const bool met = ours > 0 && plplot > 0 && gnuplot > 0 && ours <= share * plplot &&
                         (pdf_few || 3.0 * ours <= gnuplot);
        all = all && met;
        std::printf("%-11s %9.3f %9.3f %9.3f %14.2f %15.2f  %s (at most %s PLplot%s)\n", fm.name, ours, plplot,
                    gnuplot, plplot > 0 ? ours / plplot : -1.0, gnuplot > 0 ? ours / gnuplot : -1.0,
                    met ? "met" : "not met", pdf_few ? "1.2x" : "1/2", pdf_few ? "" : ", 1/3 gnuplot");
    }

    // The points each vector format writes for the curve (PDF uncompressed,
    // so that its operators can be counted).
    std::printf("\npoints written for the %ld-point curve (axes and labels included):\n", n);
    const struct {
        const char *format, *device, *file;
        bool compress;
    } counted[] = {{"PDF", "PDF", "torvex.pdf", false}, {"PostScript", "PS", "torvex.ps", true},
                   {"SVG", "SVG", "torvex.svg", true}};
    for (const auto &c : counted) {
        std::remove(c.file);
        if (torvex_once(c.device, c.compress, x, y).ok)
            std::printf("  %-11s %9ld\n", c.format, points_written(c.format, read_all(c.file)));
        std::remove(c.file);
    }

    // 1,000 and 3,000 plots into one folder, with default names and with
    // setfil names, taking turns round by round.
    const int counts[] = {1000, 3000};
    std::vector<double> folder[2][2];  // [count][named]
    bool folder_ok = true;
    for (int r = 0; r < rounds; r++) {
        for (int c = 0; c < 2; c++) {
            for (int named = 0; named < 2; named++) {
                const Result m = many_plots(counts[c], named != 0);
                if (m.ok) folder[c][named].push_back(m.seconds);
                folder_ok = folder_ok && m.ok;
            }
        }
    }
    std::printf("\nplots into one folder, median of %d rounds:\n", rounds);
    std::printf("%6s %15s %15s %8s\n", "plots", "default names s", "setfil names s", "ratio");
    double ratio = -1;
    for (int c = 0; c < 2; c++) {
        const double ours = median_of(folder[c][0]), named = median_of(folder[c][1]);
        if (ours > 0 && named > 0) ratio = ours / named;
        std::printf("%6d %15.3f %15.3f %8.2f\n", counts[c], ours, named, ours > 0 && named > 0 ? ours / named : -1.0);
    }
    const bool folder_met = folder_ok && ratio > 0 && ratio <= 2.0;
    std::printf("3000 default names at most 2 times 3000 setfil names: %s\n", folder_met ? "met" : "not met");
    all = all && folder_met;

    std::remove("bench_points.bin");
    if (chdir("/") == 0) rmdir(dir);
    return all ? 0 : 1;
}
