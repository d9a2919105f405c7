// The contour quick plot draws the lines of its levels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/tvxtest.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;

TEST_F(Fresh, ContourQuickPlotDrawsItsLevels)
{
    // A cone over a 21 x 21 matrix, 0 in the middle and 1 at distance 10
    // cells: its middle level of 3 (0.5 of the range 0 .. 1.41) is a circle.
    const int n = 21;
    std::vector<float> z;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) z.push_back(std::hypot(static_cast<float>(i - 10), static_cast<float>(j - 10)) / 10);
    const float zmax = std::hypot(10.0f, 10.0f) / 10, mid = zmax / 2;
    metafl("GKSV");
    tvxtest::output_of([&] { qplcon(z.data(), n, n, 3); });
    glbvar *rec = qqgglb();
    const tvx_axsys a = rec->axsys;
    const std::vector<PlotMove> m = tvxtest::plot_moves(tvxtest::decode_gksvex(tvxtest::read_file("torvex.met")),
                                                        rec->base.page_w, rec->base.page_h);
    // Back to matrix cells: the axis range spans the 21 points.
    const float xa = a.x_scl[0], xe = a.x_scl[1], ya = a.y_scl[0], ye = a.y_scl[1];
    int on_circle = 0;
    for (const PlotMove &p : m) {
        if (p.pen != 2) continue;
        const double ux = xa + (p.x - a.x_off) / a.x_fac, uy = ya + (a.y_off - p.y) / a.y_fac;
        const double ci = (ux - xa) / (xe - xa) * (n - 1) - 10, cj = (uy - ya) / (ye - ya) * (n - 1) - 10;
        if (std::fabs(std::hypot(ci, cj) - mid * 10) < 0.05) on_circle++;
    }
    EXPECT_GT(on_circle, 40);
    EXPECT_EQ(getlev(), 0);
}
