// Shared steps of the contour tests: grids of known functions and the
// lines conpts and tripts return.
#ifndef TVX_CONTOUR_TEST_H
#define TVX_CONTOUR_TEST_H

#include <cmath>
#include <functional>
#include <vector>

#include "common/process.h"
#include "common/tvxtest.h"

namespace con {

struct Grid {
    std::vector<float> x, y, z;  // z[i * ny + j] at (x[i], y[j])
    int nx() const { return static_cast<int>(x.size()); }
    int ny() const { return static_cast<int>(y.size()); }
};

inline Grid grid(int nx, int ny, float x0, float x1, float y0, float y1, const std::function<float(float, float)> &f)
{
    Grid g;
    for (int i = 0; i < nx; i++) g.x.push_back(x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(nx - 1));
    for (int j = 0; j < ny; j++) g.y.push_back(y0 + (y1 - y0) * static_cast<float>(j) / static_cast<float>(ny - 1));
    for (float xv : g.x)
        for (float yv : g.y) g.z.push_back(f(xv, yv));
    return g;
}

struct Point {
    float x, y;
};
using Line = std::vector<Point>;

// Splits the points of conpts or tripts into their lines.
inline std::vector<Line> split(const std::vector<float> &xp, const std::vector<float> &yp, const std::vector<int> &nray,
                               int nlines)
{
    std::vector<Line> out;
    size_t at = 0;
    for (int k = 0; k < nlines; k++) {
        Line l;
        for (int i = 0; i < nray[static_cast<size_t>(k)]; i++, at++) l.push_back({xp[at], yp[at]});
        out.push_back(l);
    }
    return out;
}

inline std::vector<Line> grid_lines(const Grid &g, float level, int maxpts = 100000, int maxray = 1000)
{
    std::vector<float> xp(static_cast<size_t>(maxpts)), yp(static_cast<size_t>(maxpts));
    std::vector<int> nray(static_cast<size_t>(maxray));
    int n = -1;
    conpts(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), level, xp.data(), yp.data(), maxpts, nray.data(),
           maxray, &n);
    return split(xp, yp, nray, n);
}

// The source tree (this file lies in tests/contour).
inline std::string source_dir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

// Runs a Python program of the independent references (numpy, scipy,
// contourpy, scikit-image from the system's packages) and returns what it
// printed; a failure of the program fails the test.
inline std::string reference(const std::string &code)
{
    const tvxtest::ProcessResult r = tvxtest::run_program({"/usr/bin/python3", "-c", code});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

}  // namespace con

#endif
