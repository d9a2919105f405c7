// Times the pixel road: 2,000,000 shaded, depth-tested triangles (qqztri)
// on a 1024 x 768 indexed raster, reported as shaded pixels per second,
// and 1,000,000 faces through the depth store (stored, sorted and drawn)
// into a PDF file, with the peak memory.
//
// Usage: bench_pixels [triangles] [faces]
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "devices/depthsort.h"
#include "devices/pixels.h"
#include "devices/raster.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The figure is the high-water mark of the whole process and never falls, so a call at the end
// also covers the triangle array and the raster of the first half.
long peak_kb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char **argv)
{
    const long ntri = argc > 1 ? std::atol(argv[1]) : 2000000;
    const long nfaces = argc > 2 ? std::atol(argv[2]) : 1000000;

    // Triangles of about 30 pixels a side at random places and depths.
    int w = 1024, h = 768;
    if (qqvini(2969, 2099, &w, &h, 1, 0, 0) != 0) return 1;
    int st = 0;
    qqzbuf(0, &st);
    // The fixed seed makes every run draw the same triangles. The faces draw from the same
    // generator later, so another triangle count also changes their places.
    std::mt19937 gen(1);
    std::uniform_real_distribution<float> px(0.0f, 1000.0f), py(0.0f, 740.0f), d(-1.0f, 1.0f), off(0.0f, 40.0f);
    // Nine floats a triangle: three x, three y, three depths. They are filled before the clock
    // starts, so making random numbers is not part of the triangle time.
    std::vector<float> v(static_cast<size_t>(ntri) * 9);
    for (long i = 0; i < ntri; i++) {
        float *t = &v[static_cast<size_t>(i) * 9];
        const float x0 = px(gen), y0 = py(gen);
        t[0] = x0, t[1] = x0 + off(gen), t[2] = x0 + off(gen) / 2;
        t[3] = y0, t[4] = y0 + off(gen) / 3, t[5] = y0 + off(gen);
        t[6] = d(gen), t[7] = d(gen), t[8] = d(gen);
    }
    const int colours[3] = {10, 120, 250};
    auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < ntri; i++) {
        const float *t = &v[static_cast<size_t>(i) * 9];
        qqztri(t, t + 3, colours, t + 6, 603);
    }
    const double tri_s = seconds_since(t0);
    qqzbuf(1, &st);
    // The pixels the spans run over: the triangles' areas.
    double area = 0.0;
    for (long i = 0; i < ntri; i++) {
        const float *t = &v[static_cast<size_t>(i) * 9];
        // Half the cross product of two edges: corners (0,0), (30,0) and (15,30) give 0.5 * |30 *
        // 30 - 15 * 0| = 450. Overlapping triangles each count in full, whatever the depth test
        // hides.
        area += 0.5 * std::abs((t[1] - t[0]) * (t[5] - t[3]) - (t[2] - t[0]) * (t[4] - t[3]));
    }
    const double pixels = area;
    std::printf("qqztri: %ld triangles on %dx%d in %.3f s, %.0f million shaded pixels per second\n", ntri, w, h,
                tri_s, pixels / tri_s / 1e6);
    qqvfin();

    // Faces through the depth store to PDF.
    metafl("PDF");
    tvxini();
    errmod("PROT", "OFF");
    glbvar *rec = p_torvex;
    t0 = std::chrono::steady_clock::now();
    dbfini(4, static_cast<int>(nfaces), &st);
    if (st != 0) return 1;
    std::uniform_real_distribution<float> fx(300.0f, 2600.0f), fy(300.0f, 1800.0f), key(0.0f, 1.0f);
    // Unlike the triangles, the faces are made inside the timed loop, so the store time includes
    // their random numbers.
    for (long i = 0; i < nfaces; i++) {
        const float x0 = fx(gen), y0 = fy(gen);
        const float x[4] = {x0, x0 + 20, x0 + 20, x0}, y[4] = {y0, y0, y0 + 20, y0 + 20};
        // The colour runs from 1 to 255 and starts again, never 0: face 254 gets 255, face 255
        // gets 1.
        qqsput(x, y, key(gen), static_cast<int>(i % 255) + 1, &st);
    }
    const double store_s = seconds_since(t0);
    t0 = std::chrono::steady_clock::now();
    std::vector<int> index(static_cast<size_t>(nfaces));
    std::vector<float> keys(static_cast<size_t>(nfaces));
    // The separate sort works on fresh keys of the same distribution, not on the stored faces; its
    // time includes allocating and filling both arrays.
    for (long i = 0; i < nfaces; i++) keys[static_cast<size_t>(i)] = key(gen), index[static_cast<size_t>(i)] = static_cast<int>(i);
    qquick(keys.data(), index.data(), static_cast<int>(nfaces));
    const double sort_s = seconds_since(t0);
    t0 = std::chrono::steady_clock::now();
    dbffin(rec, 4);
    const double draw_s = seconds_since(t0);
    // Ending the plot comes after draw_s is taken, so its cost is in none of the printed times.
    tvxfin();
    std::printf("depth store: %ld faces stored in %.3f s, sorted (qquick) in %.3f s, sorted and drawn to PDF in %.3f s; "
                "peak memory %.1f MB\n",
                nfaces, store_s, sort_s, draw_s, static_cast<double>(peak_kb()) / 1024.0);
    return 0;
}
