// Times the contours, the triangulation and the isosurfaces beside their
// peers in one run:
//  - 20 contour levels of a 500 x 500 grid, with and without labels, into a
//    device without output and to PDF, beside matplotlib's contour and
//    gnuplot's set contour (its table output);
//  - shaded contours of a 1000 x 1000 grid at 21 levels, one box a cell
//    (conshd in CELL mode), to PDF beside matplotlib's contourf of the same
//    grid and levels, with the files' sizes; target at most half of
//    contourf's time;
//  - triang of 100,000 random points beside scipy's Delaunay;
//  - suriso of a 128^3 grid to PNG (lighting, depth sort and raster) beside
//    scikit-image's marching_cubes (extraction only).
// The library's times are the fastest of three runs inside this process;
// the Python peers report their own time of the same work (the import is
// left out), gnuplot its wall time; for contourf the wall time of its
// process is given as well. Peak memory is the resident set's
// high-water mark.
//
// Usage: bench_contour
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "torvex.h"

// Handed to posix_spawnp in peer, so a child runs with the same environment as this process.
extern char **environ;

namespace {

// Put into the library's record by contours while the contour lines are drawn; the file itself is
// opened under a real device.
constexpr int kNoDevice = 999;
constexpr int kRuns = 3;

using Clock = std::chrono::steady_clock;

// ru_maxrss is in kB on Linux and never falls, so the difference of two readings shows only growth
// beyond the earlier peak.
long peak_kb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Everything inside f is timed, so the plotting lambdas below include opening the plot, closing it
// and deleting its file. The start value 1e30 is above any real time, so the first run replaces
// it.
template <typename F>
double fastest(F f)
{
    double best = 1e30;
    for (int r = 0; r < kRuns; r++) {
        const auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// Runs a peer without a shell; returns its standard output (the Python
// peers print their own time) and its wall time in *seconds.
std::string peer(std::vector<std::string> args, double *seconds)
{
    // The pointers lead into the strings of args, which is taken by value: they are writable, as
    // the spawn call's type asks, and stay valid until peer returns. The null pointer ends the
    // list.
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    char name[] = "/tmp/tvxbench.XXXXXX";
    const int fd = mkstemp(name);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Only standard output goes to the temporary file; the child's error messages still reach this
    // program's standard error.
    posix_spawn_file_actions_adddup2(&fa, fd, 1);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    // The clock stops after the child has ended, so the wall time includes process start, imports
    // and reading of input.
    if (rc == 0) waitpid(pid, &status, 0);
    *seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::string out;
    // The file is opened afresh by name, because fd shares its offset with the child and stands
    // behind the text already written.
    if (FILE *f = std::fopen(name, "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f) != nullptr) out += buf;
        std::fclose(f);
    }
    close(fd);
    std::remove(name);
    // A time of -1 marks a failure for the callers: the child didn't start, was ended by a signal
    // or returned a non-zero status. It replaces the time measured above.
    if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) *seconds = -1;
    return out;
}

// The script must print its own seconds before anything else, since atof reads the number at the
// start of the output. A failed child gives -1, which line prints as "failed".
double python_time(const std::string &code)
{
    double wall = 0;
    const std::string out = peer({"/usr/bin/python3", "-c", code}, &wall);
    return wall < 0 ? -1 : std::atof(out.c_str());
}

void line(const char *what, double s)
{
    if (s < 0)
        std::printf("%-44s failed\n", what);
    else
        std::printf("%-44s %9.3f s\n", what, s);
}

// Raw floats in the machine's byte order with no header, so each script must repeat the type and
// shape. The name is relative to the working directory, which the children inherit.
void write_floats(const char *name, const std::vector<float> &v)
{
    if (FILE *f = std::fopen(name, "wb")) {
        std::fwrite(v.data(), sizeof(float), v.size(), f);
        std::fclose(f);
    }
}

void contours()
{
    const int n = 500, nlev = 20;
    std::vector<float> x(n), y(n), z(static_cast<size_t>(n) * n);
    // Both axes run from 0 to 10 inclusive: i = 0 gives 0 and i = 499 gives 10.
    for (int i = 0; i < n; i++) x[i] = y[i] = 10.0f * static_cast<float>(i) / (n - 1);
    // The first index follows x and the second y, so z(x[i], y[j]) is at i * n + j. Matplotlib
    // takes rows as y, which is why the script transposes the array.
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) z[static_cast<size_t>(i) * n + j] = std::sin(x[i]) * std::cos(y[j] * 1.3f);
    auto plot = [&](const char *device, bool labelled) {
        metafl(device);
        setfil("bench_contour.out");
        filmod("DELETE");
        tvxini();
        errmod("ALL", "OFF");
        graf(0, 10, 0, 2, 0, 10, 0, 2);
        glbvar *rec = qqgglb();
        // The axes are drawn before the device number is swapped, so they still go to the open
        // file. The number is put back before endgrf and tvxfin, so that the plot ends on the
        // device it was started with.
        const int dev = rec->base.device;
        if (std::string(device) == "GKSV") rec->base.device = kNoDevice;
        if (labelled) labels("FLOAT", "CONTOUR");
        // The levels run from -0.95 (k = 0) to 0.95 (k = 19) in steps of 0.1; both peers are given
        // the same values, so a change here must be made there too.
        for (int k = 0; k < nlev; k++) contur(x.data(), n, y.data(), n, z.data(), -0.95f + 0.1f * static_cast<float>(k));
        rec->base.device = dev;
        endgrf();
        tvxfin();
        std::remove("bench_contour.out");
    };
    // Read once the grid exists, so the growth printed below leaves the arrays out and covers the
    // largest need of the three variants.
    const long before = peak_kb();
    line("contur 500x500, 20 levels (no output)", fastest([&] { plot("GKSV", false); }));
    line("contur 500x500, 20 levels, labels (no output)", fastest([&] { plot("GKSV", true); }));
    line("contur 500x500, 20 levels, PDF", fastest([&] { plot("PDF", false); }));
    std::printf("%-44s %9ld kB (grid %zu kB)\n", "peak memory growth", peak_kb() - before,
                z.size() * sizeof(float) / 1024);
    write_floats("bench_grid.bin", z);
    line("matplotlib contour, 20 levels, PDF",
         python_time("import time, numpy as np, matplotlib\n"
                     "matplotlib.use('Agg')\n"
                     "import matplotlib.pyplot as plt\n"
                     "z = np.fromfile('bench_grid.bin', dtype=np.float32).reshape(500, 500).T\n"
                     "a = np.linspace(0, 10, 500)\n"
                     "t = time.perf_counter()\n"
                     "plt.contour(a, a, z, levels=[-0.95 + 0.1 * k for k in range(20)])\n"
                     "plt.savefig('bench_mpl.pdf')\n"
                     "print(time.perf_counter() - t)\n"));
    std::remove("bench_mpl.pdf");
    // gnuplot: the grid as a text matrix, contours to a table.
    if (FILE *f = std::fopen("bench_grid.txt", "w")) {
        // One text line for each y with x running along it, the same orientation as the transposed
        // array in the Python script.
        for (int j = 0; j < n; j++) {
            for (int i = 0; i < n; i++) std::fprintf(f, "%g ", static_cast<double>(z[static_cast<size_t>(i) * n + j]));
            std::fputc('\n', f);
        }
        std::fclose(f);
    }
    double gp = 0;
    peer({"gnuplot", "-e",
          "set contour base; set cntrparam levels incremental -0.95, 0.1, 0.95; unset surface; "
          "set table 'bench_gnuplot.txt'; splot 'bench_grid.txt' matrix with lines"},
         &gp);
    // This time includes parsing the text grid, which the matplotlib figure leaves out.
    line("gnuplot set contour, 20 levels, table", gp);
    std::remove("bench_gnuplot.txt");
    std::remove("bench_grid.txt");
    std::remove("bench_grid.bin");
}

long file_size(const char *name)
{
    // The struct keyword is needed because a function named stat hides the type.
    struct stat s {};
    return stat(name, &s) == 0 ? static_cast<long>(s.st_size) : -1;
}

void shaded_cells()
{
    const int n = 1000, nlev = 21;
    std::vector<float> x(n), y(n), z(static_cast<size_t>(n) * n), zlev(nlev);
    for (int i = 0; i < n; i++) x[i] = y[i] = 10.0f * static_cast<float>(i) / (n - 1);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) z[static_cast<size_t>(i) * n + j] = std::sin(x[i]) * std::cos(y[j] * 1.3f);
    // The levels run from -1.0 (k = 0) to 1.0 (k = 20), the same list as in the contourf script.
    for (int k = 0; k < nlev; k++) zlev[k] = -1.0f + 0.1f * static_cast<float>(k);
    long ours_bytes = -1;
    const double ours = fastest([&] {
        metafl("PDF");
        setfil("bench_shaded.pdf");
        filmod("DELETE");
        tvxini();
        errmod("ALL", "OFF");
        graf(0, 10, 0, 2, 0, 10, 0, 2);
        shdmod("CELL", "CONTOUR");
        conshd(x.data(), n, y.data(), n, z.data(), zlev.data(), nlev);
        endgrf();
        tvxfin();
        // The size is read after tvxfin has ended the plot and before the file is removed; the
        // last run's value is kept.
        ours_bytes = file_size("bench_shaded.pdf");
        std::remove("bench_shaded.pdf");
    });
    // A missing file (-1) or an empty one (0) turns the result into "failed", whatever time was
    // measured.
    line("conshd cells 1000x1000, 21 levels, PDF", ours_bytes > 0 ? ours : -1);
    std::printf("%-44s %9ld bytes\n", "  file", ours_bytes);
    write_floats("bench_grid.bin", z);
    double wall = 0;
    // Calls peer directly instead of python_time, because both the script's own time and the wall
    // time are reported.
    const std::string out = peer({"/usr/bin/python3", "-c",
                                  "import time, numpy as np, matplotlib\n"
                                  "matplotlib.use('Agg')\n"
                                  "import matplotlib.pyplot as plt\n"
                                  "z = np.fromfile('bench_grid.bin', dtype=np.float32).reshape(1000, 1000).T\n"
                                  "a = np.linspace(0, 10, 1000)\n"
                                  "t = time.perf_counter()\n"
                                  "plt.contourf(a, a, z, levels=[-1.0 + 0.1 * k for k in range(21)])\n"
                                  "plt.savefig('bench_mpl_shaded.pdf')\n"
                                  "print(time.perf_counter() - t)\n"},
                                 &wall);
    const double theirs = wall < 0 ? -1 : std::atof(out.c_str());
    const long their_bytes = file_size("bench_mpl_shaded.pdf");
    line("matplotlib contourf, 21 levels, PDF", theirs);
    line("  the same, whole process", wall);
    std::printf("%-44s %9ld bytes\n", "  file", their_bytes);
    std::remove("bench_mpl_shaded.pdf");
    std::remove("bench_grid.bin");
    // The ratio is printed only when both sides succeeded. For example, 1.5 s against 4.0 s gives
    // 0.38 and "met", since 1.5 is at most 2.0.
    if (ours > 0 && ours_bytes > 0 && theirs > 0)
        std::printf("%-44s %9.2f  %s (at most 0.5)\n", "conshd cells / contourf", ours / theirs,
                    ours <= 0.5 * theirs ? "met" : "not met");
}

void triangulation()
{
    const int n = 100000;
    // The fixed seed gives the same points on each run with the same standard library, so timings
    // can be compared.
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // The arrays are three elements longer than the point count; triang is told n, and only the
    // first n points are written for scipy.
    std::vector<float> x(n + 3), y(n + 3);
    for (int i = 0; i < n; i++) x[i] = u(gen), y[i] = u(gen);
    // A triangulation of n points in the plane has at most 2n - 5 triangles, here 199,995, so
    // 200,001 entries per corner array are enough.
    std::vector<int> i1(2 * n + 1), i2(2 * n + 1), i3(2 * n + 1);
    int nt = 0;
    line("triang 100,000 points",
         fastest([&] { nt = triang(x.data(), y.data(), n, i1.data(), i2.data(), i3.data(), 2 * n + 1); }));
    std::printf("%-44s %9d\n", "triangles", nt);
    std::vector<float> xy;
    // Pairs x, y one after the other, as reshape(-1, 2) expects them.
    for (int i = 0; i < n; i++) xy.push_back(x[i]), xy.push_back(y[i]);
    write_floats("bench_points.bin", xy);
    line("scipy Delaunay 100,000 points",
         python_time("import time, numpy as np\n"
                     "from scipy.spatial import Delaunay\n"
                     "p = np.fromfile('bench_points.bin', dtype=np.float32).reshape(-1, 2).astype(np.float64)\n"
                     "t = time.perf_counter()\n"
                     "Delaunay(p)\n"
                     "print(time.perf_counter() - t)\n"));
    std::remove("bench_points.bin");
}

void isosurface()
{
    const int n = 128;
    std::vector<float> a(n), w(static_cast<size_t>(n) * n * n);
    for (int i = 0; i < n; i++) a[i] = -1.0f + 2.0f * static_cast<float>(i) / (n - 1);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            for (int k = 0; k < n; k++)
                w[(static_cast<size_t>(i) * n + j) * n + k] = a[i] * a[i] + a[j] * a[j] + a[k] * a[k];
    line("suriso 128^3, lit, to PNG", fastest([&] {
             metafl("PNG");
             setfil("bench_iso.png");
             filmod("DELETE");
             tvxini();
             errmod("ALL", "OFF");
             graf3d(-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f);
             light("ON");
             suriso(a.data(), n, a.data(), n, a.data(), n, w.data(), 0.5f);
             endgrf();
             tvxfin();
             std::remove("bench_iso.png");
         }));
    write_floats("bench_volume.bin", w);
    line("skimage marching_cubes 128^3",
         python_time("import time, numpy as np\n"
                     "from skimage import measure\n"
                     "v = np.fromfile('bench_volume.bin', dtype=np.float32).reshape(128, 128, 128)\n"
                     "t = time.perf_counter()\n"
                     "measure.marching_cubes(v, 0.5)\n"
                     "print(time.perf_counter() - t)\n"));
    std::remove("bench_volume.bin");
}

}  // namespace

// contours has to stay first: the peak memory never falls, and the larger grids of the later parts
// would raise it beforehand and hide the growth it reports. The exit status is 0 even if a peer
// failed or the target was not met.
int main()
{
    contours();
    shaded_cells();
    triangulation();
    isosurface();
    return 0;
}
