// Shaded and filled contours drawn into a virtual raster: band colours by
// the colour positions and cell shadings, values on a level, levels in any
// order with their conclr colours, polygon mode, triangles, the refused
// level counts and coordinates, and cells reaching far beyond the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "axes2d/axes2d.h"
#include "contour/contour_test.h"
#include "devices/raster.h"

using tvxtest::Fresh;

namespace {

void open_raster()
{
    tvxtest::start_plot("VIRT");
    qqgglb()->axdraw.no_axes = 1;
    graf(0, 4, 0, 1, 0, 4, 0, 1);
}

int pixel(float x, float y)
{
    glbvar *rec = qqgglb();
    float xp, yp;
    qqpos2(rec, x, y, &xp, &yp);
    const float f = rec->scale.dev;
    return qqvrpx(static_cast<int>(std::lround(xp * f)), static_cast<int>(std::lround(yp * f)));
}

void close_raster()
{
    endgrf();
    tvxtest::output_of([] { tvxfin(); });
}

// A 5 x 5 grid over 0..4 with value x (so each column of cells lies in
// one band for levels between the grid values).
const con::Grid &ramp()
{
    static const con::Grid g = con::grid(5, 5, 0, 4, 0, 4, [](float x, float) { return x; });
    return g;
}

}  // namespace

TEST_F(Fresh, BandColoursFollowPositionAndCellShading)
{
    const float lev[2] = {1.5f, 2.5f};
    const int colours[2] = {40, 80};
    struct Case {
        const char *pos, *cell;
        int below, middle, above;  // colours at x = 0.5, 2, 3.5; -2 = no fill
    };
    const Case cases[] = {
        {"LOWE", "BOTH", 0, 40, 80},   {"UPPE", "BOTH", 40, 80, 255}, {"MIDD", "BOTH", 0, 40, 80},
        {"LOWE", "NONE", -2, 40, -2},  {"LOWE", "UPPE", -2, 40, 80},  {"LOWE", "LOWE", 0, 40, -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pos) + " " + c.cell);
        open_raster();
        // Paint the area first in colour 7 so that unfilled cells show.
        setclr(7);
        shdpat(16);
        rlrec(0, 4, 4, 4);
        shdmod(c.pos, "COLO");
        shdmod(c.cell, "CELL");
        conclr(colours, 2);
        const con::Grid &g = ramp();
        conshd(g.x.data(), 5, g.y.data(), 5, g.z.data(), lev, 2);
        auto want = [](int v) { return v == -2 ? 7 : v; };
        EXPECT_EQ(pixel(0.5f, 2), want(c.below));
        EXPECT_EQ(pixel(2.0f, 2), want(c.middle));
        EXPECT_EQ(pixel(3.5f, 2), want(c.above));
        EXPECT_EQ(qqgglb()->colour.current, 7);
        close_raster();
    }
}

TEST_F(Fresh, LevelsInAnyOrderKeepTheirColours)
{
    const int colours[2] = {40, 80};
    const float up[2] = {1.5f, 2.5f}, down[2] = {2.5f, 1.5f};
    const int down_colours[2] = {80, 40};
    const con::Grid &g = ramp();
    for (int order = 0; order < 2; order++) {
        SCOPED_TRACE(order);
        open_raster();
        conclr(order == 0 ? colours : down_colours, 2);
        conshd(g.x.data(), 5, g.y.data(), 5, g.z.data(), order == 0 ? up : down, 2);
        EXPECT_EQ(pixel(2.0f, 2), 40);
        EXPECT_EQ(pixel(3.5f, 2), 80);
        close_raster();
    }
    // A cell whose corners all lie on a level is filled in the band below it.
    open_raster();
    conclr(colours, 2);
    const float flat_z[4] = {1.5f, 1.5f, 1.5f, 1.5f}, x2[2] = {1, 3};
    conshd(x2, 2, x2, 2, flat_z, up, 2);
    EXPECT_EQ(pixel(2, 2), 0);
    close_raster();
}

TEST_F(Fresh, PolygonModeFillsOnlyClosedLines)
{
    const con::Grid bump = con::grid(41, 41, 0, 4, 0, 4, [](float x, float y) {
        return std::exp(-((x - 2) * (x - 2) + (y - 2) * (y - 2)));
    });
    const float lev[1] = {0.5f};
    const int colours[1] = {60};
    struct Case {
        const con::Grid *g;
        float x, y;
        int colour;
    };
    const Case cases[] = {{&bump, 2, 2, 60}, {&bump, 0.2f, 0.2f, 0}, {&ramp(), 3.5f, 2, 0}};
    for (const Case &c : cases) {
        open_raster();
        shdmod("POLY", "CONT");
        conclr(colours, 1);
        conshd(c.g->x.data(), c.g->nx(), c.g->y.data(), c.g->ny(), c.g->z.data(), lev, 1);
        EXPECT_EQ(pixel(c.x, c.y), c.colour);
        EXPECT_EQ(qqgglb()->contour.poly_flag, 0);
        close_raster();
    }
}

TEST_F(Fresh, FilledTrianglesSplitAtTheirMiddleLevel)
{
    // Two triangles over the square 0..4 with values x.
    const float x[4] = {0, 4, 4, 0}, y[4] = {0, 0, 4, 4}, z[4] = {0, 4, 4, 0};
    const int i1[3] = {1, 1, 1}, i2[3] = {2, 3, 9}, i3[3] = {3, 4, 2};
    const float lev[1] = {2.0f};
    const int colours[1] = {50};
    open_raster();
    conclr(colours, 1);
    const std::string said = tvxtest::output_of([&] { confll(x, y, z, 4, i1, i2, i3, 3, lev, 1); });
    EXPECT_EQ(said, "");
    EXPECT_EQ(pixel(1.0f, 2.5f), 0);
    EXPECT_EQ(pixel(3.0f, 2.5f), 50);
    EXPECT_EQ(qqgglb()->bars.shade_contour, 0);
    close_raster();
}

TEST_F(Fresh, LevelCountsAreChecked)
{
    const con::Grid &g = ramp();
    const float lev[3] = {1, 2, 3}, same[2] = {2, 2};
    const int colours[1] = {9};
    struct Case {
        const char *name;
        int nlev;
        const float *levels;
        int ncolours;
        const char *warning;
    };
    const Case cases[] = {
        {"no level", 0, lev, 0, "Warning   2"},
        {"fewer colours", 3, lev, 1, "More contour levels as defined colours"},
        {"equal levels", 2, same, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open_raster();
        conclr(colours, c.ncolours);
        const std::string said =
            tvxtest::output_of([&] { conshd(g.x.data(), 5, g.y.data(), 5, g.z.data(), c.levels, c.nlev); });
        if (c.warning[0] == '\0')
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find(c.warning), std::string::npos) << said;
        close_raster();
    }
    std::vector<int> many(257, 1);
    EXPECT_NE(tvxtest::output_of([&] { conclr(many.data(), 257); }).find("Warning   2"), std::string::npos);
}

TEST_F(Fresh, SplitCellsFollowTheCentreDiagonals)
{
    // One cell, only P2 = (4, 0) above the level 0.2; the centre mean 0.25
    // lies above it too. Along the diagonal to P3 = (4, 4) the level lies
    // at (2.4, 2.4), so the point (2.4, 2.56) is below the level.
    const float x[2] = {0, 4}, y[2] = {0, 4}, z[4] = {0, 0, 1, 0};
    const float lev[1] = {0.2f};
    const int colours[1] = {30};
    open_raster();
    conclr(colours, 1);
    shdmod("UPPE", "COLO");
    conshd(x, 2, y, 2, z, lev, 1);
    EXPECT_EQ(pixel(2.4f, 2.56f), 30);   // the lower band's colour
    EXPECT_EQ(pixel(3.6f, 0.4f), 255);   // above the level: the highest index
    close_raster();
}

TEST_F(Fresh, LongClosedLinesAreStillFilled)
{
    // A serpentine corridor through a 400 x 400 grid: its closed boundary
    // has far more than 25,000 points.
    const int n = 400;
    std::vector<float> x(n), y(n), z(static_cast<size_t>(n) * n, 0.0f);
    for (int i = 0; i < n; i++) x[i] = y[i] = 4.0f * static_cast<float>(i) / (n - 1);
    auto high = [&](int i, int j) { z[static_cast<size_t>(i) * n + j] = 1; };
    for (int j = 4; j + 12 < n; j += 16) {
        for (int i = 4; i < n - 4; i++)
            for (int k = 0; k < 8; k++) high(i, j + k);
        // The turn to the next corridor, at the right or the left end.
        const int i0 = (j / 16) % 2 == 0 ? n - 12 : 4;
        if (j + 28 < n)
            for (int k = j; k < j + 24; k++)
                for (int c = 0; c < 8; c++) high(i0 + c, k);
    }
    std::vector<float> xp(200000), yp(200000);
    int nray[10], nlines = 0;
    conpts(x.data(), n, y.data(), n, z.data(), 0.5f, xp.data(), yp.data(), 200000, nray, 10, &nlines);
    ASSERT_EQ(nlines, 1);
    ASSERT_GT(nray[0], 25000);
    const float lev[1] = {0.5f};
    const int colours[1] = {70};
    open_raster();
    shdmod("POLY", "CONT");
    conclr(colours, 1);
    conshd(x.data(), n, y.data(), n, z.data(), lev, 1);
    // The corridor's far end: reached only after the first 25,000 points.
    const int j = 4 + 16 * ((n - 17) / 16);
    EXPECT_EQ(pixel(2.0f, y[j + 4]), 70);
    EXPECT_EQ(pixel(2.0f, y[j - 4]), 0);
    close_raster();
}

// Grid coordinates that are no finite number are refused with warning 2:
// the fill of a cell reaching to infinity never ended. Each case runs in a
// child process that an alarm ends, so that a hang fails the test.
TEST_F(Fresh, NonFiniteGridCoordinatesAreRefused)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char *what;
        int axis;  // 0 x, 1 y
        float bad;
    };
    const Case cases[] = {{"+Inf in y", 1, inf}, {"-Inf in y", 1, -inf}, {"+Inf in x", 0, inf},
                          {"-Inf in x", 0, -inf}, {"NaN in y", 1, nan},   {"NaN in x", 0, nan}};
    const float lev[3] = {0.5f, 1.5f, 2.5f};
    for (const char *mode : {"CELL", "POLY"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + mode);
            auto run = [&] {
                alarm(20);
                open_raster();
                shdmod(mode, "CONT");
                std::vector<float> x = {0, 1, 2, 4}, y = {0, 1, 2, 4};
                (c.axis == 0 ? x : y)[3] = c.bad;
                // Values that span all bands in every cell.
                const std::vector<float> z = {0, 3, 0, 3, 3, 0, 3, 0, 0, 3, 0, 3, 3, 0, 3, 0};
                const std::string said =
                    tvxtest::output_of([&] { conshd(x.data(), 4, y.data(), 4, z.data(), lev, 3); });
                const bool ok = said.find("Warning   2: Incorrect parameter in CONSHD!") != std::string::npos;
                if (!ok) std::fprintf(stderr, "%s\n", said.c_str());
                close_raster();
                _exit(ok ? 0 : 1);
            };
            EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
        }
}

// A cell reaching a million units beyond the axis system is filled where it
// lies in the window, tile by tile from its bilinear values, without
// walking the tiles outside it (which never ended).
TEST_F(Fresh, CellsFarBeyondTheWindowFillOnlyWhatShows)
{
    struct Case {
        const char *what;
        float x[2], y[2];
        float z[4];  // z(x, y) = 0.3 x + 1.5 along x, at the corners
    };
    const Case cases[] = {
        {"to the right", {0, 1.0e6f}, {0, 4}, {1.5f, 1.5f, 3.0e5f + 1.5f, 3.0e5f + 1.5f}},
        {"from the left", {-1.0e6f, 4}, {0, 4}, {-3.0e5f + 1.5f, -3.0e5f + 1.5f, 2.7f, 2.7f}},
        {"far in both directions", {-1.0e6f, 1.0e6f}, {-1.0e6f, 1.0e6f},
         {-3.0e5f + 1.5f, -3.0e5f + 1.5f, 3.0e5f + 1.5f, 3.0e5f + 1.5f}},
    };
    const float lev[3] = {1.0f, 1.8f, 2.4f};
    const int colours[3] = {50, 100, 150};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto run = [&] {
            alarm(20);
            open_raster();
            conclr(colours, 3);
            conshd(c.x, 2, c.y, 2, c.z, lev, 3);
            // Bands at 0.3 x + 1.5: (1, 1.8] up to x = 1, (1.8, 2.4] up
            // to x = 3, above 2.4 beyond.
            const int got[3] = {pixel(0.5f, 2), pixel(2.0f, 2), pixel(3.5f, 2)};
            close_raster();
            const bool ok = got[0] == 50 && got[1] == 100 && got[2] == 150;
            if (!ok) std::fprintf(stderr, "colours %d %d %d\n", got[0], got[1], got[2]);
            _exit(ok ? 0 : 1);
        };
        EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
    }
}
