// Coloured points, matrices and triangles: colours read back from raster
// files in the GREY table, rectangles counted in SVG by xmllint.
#include <gtest/gtest.h>

#include <string>

#include "axes2d/axes2d.h"
#include "colour/colour.h"
#include "colour/colour_test.h"
#include "common/process.h"
#include "common/tvxtest.h"
#include "torvex.h"

using colourtest::rects_in;
using tvxtest::Fresh;
using tvxtest::output_of;

namespace {

// A colour system of 0..10 in X and Y over the plot square 100..699 by
// 101..700, Z from 0 to 8, no bar.
void colour_system(float za = 0, float ze = 8)
{
    axspos(100, 700);
    axslen(600, 600);
    nobar();
    graf3(0, 10, 0, 5, 0, 10, 0, 5, za, ze, za, (ze - za) / 4);
}

}  // namespace

// One rectangle per matrix point in its colour, the last row and column at
// the range ends; with nobgd, values below the range leave holes.
TEST_F(Fresh, MatrixPointsTakeTheirColours)
{
    const float z[9] = {0, 1, 2, 3, 4, 5, 6, 7, -1};  // z[i*3+j] at x = 5i, y = 5j
    for (bool holes : {false, true}) {
        SCOPED_TRACE(holes ? "nobgd" : "background");
        const std::string file = holes ? "holes.ppm" : "plot.ppm";
        colourtest::start_grey("PPM", file.c_str());
        glbvar *rec = qqgglb();
        pagfll(100);
        if (holes) nobgd();
        colour_system();
        setres(100, 100);
        crvmat(z, 3, 3, 1, 1);
        int expect[9];
        float xp[9], yp[9];
        for (int k = 0; k < 9; k++) {
            expect[k] = jqqclr(rec, z[k]);
            qqrel2(rec, 5.0f * (k / 3), 5.0f * (k % 3), &xp[k], &yp[k]);
            // Points on the axes are looked at inside the axis system.
            xp[k] += k / 3 == 0 ? 20.0f : k / 3 == 2 ? -20.0f : 0.0f;
            yp[k] += k % 3 == 0 ? -20.0f : k % 3 == 2 ? 20.0f : 0.0f;
        }
        const float f = rec->scale.dev;
        endgrf();
        tvxfin();
        const colourtest::Grey g = colourtest::read_ppm(file);
        ASSERT_EQ(g.w, 600);
        for (int k = 0; k < 9; k++) {
            SCOPED_TRACE(k);
            const int want = k == 8 && holes ? 100 : expect[k];
            EXPECT_EQ(colourtest::pixel(g, f, xp[k], yp[k]), want);
        }
        EXPECT_EQ(expect[8], 0);
        EXPECT_EQ(expect[7], 223);  // 7 of 0..8 over the colours 1..254
    }
}

// With one point per cell side crvmat draws exactly nx * ny rectangles;
// with more points per side the cells are filled in between.
TEST_F(Fresh, MatrixRectangleCounts)
{
    const float z[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5};
    struct Case {
        int kx, ky, rects;
    };
    const Case cases[] = {{1, 1, 12}, {2, 3, (3 * 2 + 1) * (2 * 3 + 1)}};
    for (const Case &c : cases) {
        for (bool draw : {false, true}) {
            filmod("DELE");
            setfil(draw ? "m.svg" : "base.svg");
            tvxtest::start_plot("SVG");
            colour_system();
            setres(40, 40);
            if (draw) crvmat(z, 4, 3, c.kx, c.ky);
            endgrf();
            tvxfin();
        }
        EXPECT_EQ(rects_in("m.svg") - rects_in("base.svg"), c.rects) << c.kx << "x" << c.ky;
    }
}

// Points of curve3: one on the X scaling's minimum is drawn, one outside
// is reported and skipped; no points leave the colour as it was.
TEST_F(Fresh, PointsOnAndOutsideTheScaling)
{
    colourtest::start_grey();
    glbvar *rec = qqgglb();
    colour_system();
    setres(20, 20);
    setclr(77);
    const float x[2] = {0, 11}, y[2] = {5, 5}, z[2] = {4, 4};
    const std::string said = output_of([&] { curve3(x, y, z, 2); });
    EXPECT_NE(said.find(" <<<< (  1.1000e+01 /  5.0000e+00) out of axis scaling!"), std::string::npos) << said;
    EXPECT_EQ(getclr(), 77);
    curve3(x, y, z, 0);
    curvx3(x, 5, z, -1);
    EXPECT_EQ(getclr(), 77);
    float xp, yp;
    qqrel2(rec, 0, 5, &xp, &yp);
    const int c = jqqclr(rec, 4);
    const float f = rec->scale.dev;
    endgrf();
    tvxfin();
    const colourtest::Grey g = colourtest::read_ppm("plot.ppm");
    EXPECT_EQ(colourtest::pixel(g, f, xp + 4, yp), c);
}

// Triangles: FLAT fills in the colour of the mean value; SMOO
// interpolates on raster devices and is refused on PostScript; triangles
// naming points that do not exist are left out.
TEST_F(Fresh, ColouredTriangles)
{
    const float x[4] = {1, 9, 1, 9}, y[4] = {1, 1, 9, 9}, z[4] = {0, 8, 8, 4};
    const int i1[3] = {1, 2, 0}, i2[3] = {2, 4, 1}, i3[3] = {3, 3, 5};
    colourtest::start_grey();
    glbvar *rec = qqgglb();
    colour_system();
    crvtri(x, y, z, 4, i1, i2, i3, 3);
    float xp, yp, xq, yq;
    qqrel2(rec, 3, 3, &xp, &yp);
    qqrel2(rec, 7, 7, &xq, &yq);
    const int lower = jqqclr(rec, 16.0f / 3), upper = jqqclr(rec, 20.0f / 3);
    const float f = rec->scale.dev;
    endgrf();
    tvxfin();
    colourtest::Grey g = colourtest::read_ppm("plot.ppm");
    EXPECT_EQ(colourtest::pixel(g, f, xp, yp), lower);
    EXPECT_EQ(colourtest::pixel(g, f, xq, yq), upper);

    // SMOO: near the corner of value 0 the colour is low, near the others high.
    colourtest::start_grey("PPM", "smooth.ppm");
    colour_system();
    shdmod("SMOO", "SURF");
    crvtri(x, y, z, 4, i1, i2, i3, 1);
    qqrel2(rec, 1.5f, 1.5f, &xp, &yp);
    qqrel2(rec, 1.5f, 8.0f, &xq, &yq);
    endgrf();
    tvxfin();
    g = colourtest::read_ppm("smooth.ppm");
    EXPECT_LT(colourtest::pixel(g, f, xp, yp), 60);
    EXPECT_GT(colourtest::pixel(g, f, xq, yq), 180);

    setfil("tri.ps");
    tvxtest::start_plot("POST");
    colour_system();
    shdmod("SMOO", "SURF");
    const std::string said = output_of([&] { crvtri(x, y, z, 4, i1, i2, i3, 1); });
    EXPECT_NE(said.find("Warning  40"), std::string::npos) << said;
    endgrf();
    tvxfin();
}

// The colour plots refuse the box of graf3d.
TEST_F(Fresh, ColourPlotsRefuseA3DBox)
{
    tvxtest::start_plot("GKSV");
    graf3d(0, 10, 0, 5, 0, 10, 0, 5, 0, 10, 0, 5);
    const float v[2] = {1, 2};
    const std::string said = output_of([&] {
        curve3(v, v, v, 2);
        crvmat(v, 2, 1, 1, 1);
    });
    EXPECT_NE(said.find("Warning  35"), std::string::npos) << said;
    EXPECT_EQ(said.find("Warning   2"), std::string::npos) << said;
}
