// Benchmark: colour plots and surfaces beside gnuplot and matplotlib in the
// same run. A 1000 x 1000 colour matrix (crvmat) to PNG and PDF, a 200 x 200
// matrix surface with hidden lines (surmat) to PNG, and a lit 200 x 200
// shaded surface (surshd), "SMOO" to PNG and "FLAT" to PDF. gnuplot draws
// the same data with "pm3d map", "with image", "splot" under "hidden3d" and
// "pm3d" with lighting; matplotlib (when the system's python3, which has
// Debian's matplotlib, can import it) with pcolormesh, imshow and
// plot_surface. Targets: each case at most gnuplot's time for it, the
// matrix to PDF at most matplotlib's imshow and twice gnuplot's image;
// memory about the grid plus the raster, z-buffer or depth store.
//
// Built by CMake as bench_colour; run it as bench_colour [matrix side]
// [surface side] [rounds]. It works in a fresh folder under /tmp.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "torvex.h"

namespace {

std::vector<float> grid(int n)
{
    std::vector<float> z(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            const double u = 6.0 * i / (n - 1), v = 6.0 * j / (n - 1);
            z[static_cast<size_t>(i) * n + j] = static_cast<float>(std::sin(u) * std::cos(0.8 * v) + 0.1 * u);
        }
    return z;
}

bool write_grid(const char *name, const std::vector<float> &z)
{
    FILE *f = std::fopen(name, "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(z.data(), sizeof(float), z.size(), f) == z.size();
    return std::fclose(f) == 0 && ok;
}

// The library in a child process: plot start, then draw, then the end.
template <typename F>
bench::Result torvex_case(const char *device, const char *file, F draw)
{
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        metafl(device);
        setfil(file);
        filmod("DELE");
        tvxini();
        errmod("PROT", "OFF");
        draw();
        tvxfin();
        _exit(0);
    }
    return bench::collect(pid, t0);
}

bench::Result gnuplot(const std::string &script) { return bench::spawn({"gnuplot", "-e", script}); }

bench::Result matplotlib(const std::string &body)
{
    const std::string script = "import matplotlib\nmatplotlib.use('Agg')\nimport matplotlib.pyplot as plt\n"
                               "import numpy as np\n" + body;
    return bench::spawn({"/usr/bin/python3", "-c", script});
}

bool have_matplotlib()
{
    return bench::spawn({"/usr/bin/python3", "-c", "import matplotlib, numpy"}).ok;
}

}  // namespace

int main(int argc, char **argv)
{
    const int nm = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int ns = argc > 2 ? std::atoi(argv[2]) : 200;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    if (nm < 2 || nm > 5000 || ns < 2 || ns > 2000 || rounds < 1 || rounds > 50) {
        std::fprintf(stderr, "usage: bench_colour [matrix side 2..5000] [surface side 2..2000] [rounds 1..50]\n");
        return 2;
    }
    char dir[] = "/tmp/tvxbench.XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
    const std::vector<float> zm = grid(nm), zs = grid(ns);
    std::vector<float> xs(static_cast<size_t>(ns));
    for (int i = 0; i < ns; i++) xs[static_cast<size_t>(i)] = 6.0f * static_cast<float>(i) / static_cast<float>(ns - 1);
    if (!write_grid("matrix.bin", zm) || !write_grid("surface.bin", zs)) return 1;
    const std::string M = std::to_string(nm), S = std::to_string(ns);

    auto matrix = [&]() {
        autres(nm, nm);
        graf3(0.0f, 6.0f, 0.0f, 1.0f, 0.0f, 6.0f, 0.0f, 1.0f, -1.0f, 1.6f, -1.0f, 0.5f);
        crvmat(zm.data(), nm, nm, 1, 1);
        endgrf();
    };
    auto hidden = [&]() {
        graf3d(0.0f, 6.0f, 0.0f, 1.0f, 0.0f, 6.0f, 0.0f, 1.0f, -1.0f, 1.6f, -1.0f, 0.5f);
        surmat(zs.data(), ns, ns, 1, 1);
        endgrf();
    };
    auto shaded = [&](const char *mode) {
        return [&, mode]() {
            shdmod(mode, "SURF");
            light("ON");
            graf3d(0.0f, 6.0f, 0.0f, 1.0f, 0.0f, 6.0f, 0.0f, 1.0f, -1.0f, 1.6f, -1.0f, 0.5f);
            surshd(xs.data(), ns, xs.data(), ns, zs.data());
            endgrf();
        };
    };
    const std::string gm = "binary array=(" + M + "," + M + ") format='%float' ";
    const std::string gs = "binary array=(" + S + "," + S + ") format='%float' ";
    std::vector<bench::Case> cases = {
        {"crvmat PNG", "m.png", [&] { return torvex_case("PNG", "m.png", matrix); }, {}},
        {"gnuplot pm3d map PNG", "g1.png",
         [&] { return gnuplot("set terminal pngcairo; set output 'g1.png'; set view map; splot 'matrix.bin' " + gm + "with pm3d"); },
         {}},
        {"gnuplot image PNG", "g2.png",
         [&] { return gnuplot("set terminal pngcairo; set output 'g2.png'; plot 'matrix.bin' " + gm + "with image"); },
         {}},
        {"crvmat PDF", "m.pdf", [&] { return torvex_case("PDF", "m.pdf", matrix); }, {}},
        {"gnuplot pm3d map PDF", "g3.pdf",
         [&] { return gnuplot("set terminal pdfcairo; set output 'g3.pdf'; set view map; splot 'matrix.bin' " + gm + "with pm3d"); },
         {}},
        {"gnuplot image PDF", "g4.pdf",
         [&] { return gnuplot("set terminal pdfcairo; set output 'g4.pdf'; plot 'matrix.bin' " + gm + "with image"); },
         {}},
        {"surmat hidden PNG", "h.png", [&] { return torvex_case("PNG", "h.png", hidden); }, {}},
        {"gnuplot hidden3d PNG", "g5.png",
         [&] { return gnuplot("set terminal pngcairo; set output 'g5.png'; set hidden3d; splot 'surface.bin' " + gs + "with lines"); },
         {}},
        {"surshd SMOO PNG", "s.png", [&] { return torvex_case("PNG", "s.png", shaded("SMOO")); }, {}},
        {"surshd FLAT PDF", "s.pdf", [&] { return torvex_case("PDF", "s.pdf", shaded("FLAT")); }, {}},
        {"gnuplot pm3d lit PNG", "g6.png",
         [&] { return gnuplot("set terminal pngcairo; set output 'g6.png'; set pm3d lighting; splot 'surface.bin' " + gs + "with pm3d"); },
         {}},
        {"gnuplot pm3d lit PDF", "g7.pdf",
         [&] { return gnuplot("set terminal pdfcairo; set output 'g7.pdf'; set pm3d lighting; splot 'surface.bin' " + gs + "with pm3d"); },
         {}},
    };
    if (have_matplotlib()) {
        const std::string lm = "z = np.fromfile('matrix.bin', dtype=np.float32).reshape(" + M + "," + M + ")\n";
        const std::string ls = "z = np.fromfile('surface.bin', dtype=np.float32).reshape(" + S + "," + S + ")\n";
        cases.push_back({"matplotlib pcolormesh PNG", "p1.png",
                         [=] { return matplotlib(lm + "plt.pcolormesh(z)\nplt.colorbar()\nplt.savefig('p1.png')\n"); }, {}});
        cases.push_back({"matplotlib imshow PDF", "p2.pdf",
                         [=] { return matplotlib(lm + "plt.imshow(z)\nplt.colorbar()\nplt.savefig('p2.pdf')\n"); }, {}});
        cases.push_back({"matplotlib surface PNG", "p3.png", [=] {
                             return matplotlib(ls + "x, y = np.meshgrid(np.arange(" + S + "), np.arange(" + S +
                                               "))\nax = plt.figure().add_subplot(projection='3d')\n"
                                               "ax.plot_surface(x, y, z, cmap='viridis')\nplt.savefig('p3.png')\n");
                         }, {}});
    } else {
        std::printf("matplotlib not importable: its cases are left out (bench/setup.sh installs it)\n");
    }
    bench::run_rounds(cases, rounds);
    for (const bench::Case &c : cases) bench::report(c.name, c.best);
    // The colour matrix to PDF over the peers that draw it as an image.
    auto best = [&](const std::string &name) -> const bench::Result * {
        for (const bench::Case &c : cases)
            if (name == c.name) return &c.best;
        return nullptr;
    };
    const bench::Result *ours = best("crvmat PDF");
    const struct {
        const char *peer;
        double at_most;
    } peers[] = {{"matplotlib imshow PDF", 1.0}, {"gnuplot image PDF", 2.0}};
    for (const auto &p : peers) {
        const bench::Result *theirs = best(p.peer);
        if (ours == nullptr || theirs == nullptr || !ours->ok || !theirs->ok || theirs->seconds <= 0) continue;
        const double r = ours->seconds / theirs->seconds;
        std::printf("crvmat PDF / %-22s %6.2f  %s (at most %g)\n", p.peer, r, r <= p.at_most ? "met" : "not met",
                    p.at_most);
    }
    std::remove("matrix.bin");
    std::remove("surface.bin");
    if (chdir("/") == 0) rmdir(dir);
    return 0;
}
