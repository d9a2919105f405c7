// Triangles and lines of the 3-D box through the z-buffer into a virtual
// raster: the nearer primitive wins, primitives leaving the box are dropped.
#include <gtest/gtest.h>

#include <cmath>

#include "common/tvxtest.h"
#include "devices/raster.h"
#include "kernel/kernel.h"
#include "torvex.h"

using tvxtest::Fresh;

TEST_F(Fresh, NearerTriangleWinsAndBoxLeaversAreDropped)
{
    tvxtest::start_plot("VIRT");
    glbvar *rec = qqgglb();
    rec->axdraw.no_axes = 1;
    graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    ASSERT_EQ(zbfini(), 0);
    // A horizontal triangle at z = 8 and one below it at z = 2: seen from
    // above, the upper one covers the lower one.
    const float x[3] = {2, 8, 5}, y[3] = {2, 2, 8};
    const float top[3] = {8, 8, 8}, low[3] = {2, 2, 2};
    const int c7[3] = {7, 7, 7}, c9[3] = {9, 9, 9}, c11[3] = {11, 11, 11};
    zbftri(x, y, top, c7);
    zbftri(x, y, low, c9);
    float xp, yp;
    rel3pt(5, 4, 8, &xp, &yp);
    const float f = rec->scale.dev;
    const int px = static_cast<int>(std::lround(xp * f)), py = static_cast<int>(std::lround(yp * f));
    EXPECT_EQ(qqvrpx(px, py), 7);
    // A triangle reaching out of the box is dropped whole.
    const float out_z[3] = {9, 9, 11};
    zbftri(x, y, out_z, c11);
    EXPECT_EQ(qqvrpx(px, py), 7);
    zbffin();
    endgrf();
    errmod("PROT", "OFF");
    tvxfin();
}
