// Surface grids: the lines each routine draws and their order from the
// near side, the hidden-line pen's sides and horizons, and the surface
// function's calls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/tvxtest.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::PlotMove;

namespace {

// A GKSVEX plot with a 3-D box of 0..10 on each axis seen from the box
// point (ex, ey, ez).
void open_box(float ex, float ey, float ez)
{
    tvxtest::start_plot("GKSV");
    view3d(ex, ey, ez, "ABS");
    graf3d(0, 10, 0, 5, 0, 10, 0, 5, 0, 10, 0, 5);
}

std::vector<PlotMove> end_box()
{
    endgrf();
    return tvxtest::plot_end_moves(true);
}

int count_pen(const std::vector<PlotMove> &m, int pen)
{
    int n = 0;
    for (const PlotMove &p : m) n += p.pen == pen ? 1 : 0;
    return n;
}

// A bumpy surface on a 6 by 4 grid over 0..10.
std::vector<float> bumps()
{
    std::vector<float> z;
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 4; j++) z.push_back(5.0f + 2.0f * std::sin(static_cast<float>(i + 2 * j)));
    return z;
}

int calls = 0;
float plane(float x, float y)
{
    calls++;
    return 0.3f * x + 0.2f * y + 2.0f;
}

// Total length of the drawn segments.
double drawn(const std::vector<PlotMove> &m)
{
    double len = 0.0;
    for (size_t k = 1; k < m.size(); k++)
        if (m[k].pen == 2) len += std::hypot(m[k].x - m[k - 1].x, m[k].y - m[k - 1].y);
    return len;
}

}  // namespace

// Without hidden lines, surmat draws one polyline per grid line asked for:
// ixp lines per cell (or every |ixp|-th grid line) along Y, iyp along X.
TEST_F(Fresh, MatrixGridLineCounts)
{
    const std::vector<float> z = bumps();
    struct Case {
        int ixp, iyp, lines;
    };
    const Case cases[] = {{1, 0, 6}, {0, 1, 4}, {-2, 0, 3}, {2, 0, 11}, {1, 1, 10}, {-2, -2, 5}, {0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ixp << " " << c.iyp);
        open_box(-4, -6, 5);
        nohide();
        surmat(z.data(), 6, 4, c.ixp, c.iyp);
        EXPECT_EQ(count_pen(end_box(), 3), c.lines);
    }
}

// The lines start on the side of the eye; an eye x of exactly 0 starts at
// the last X index; every |ixp|-th line is the same set in either order.
TEST_F(Fresh, MatrixTraversalFromTheEye)
{
    const std::vector<float> z = bumps();
    struct Case {
        float ex;
        std::vector<int> order;
    };
    const Case cases[] = {{-4, {0, 2, 4}}, {4, {4, 2, 0}}, {0, {4, 2, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ex);
        open_box(c.ex, -6, 5);
        glbvar *rec = qqgglb();
        std::vector<PlotMove> want;
        for (int i : c.order) {
            float xp, yp;
            rel3pt(2.0f * static_cast<float>(i), 0.0f, z[static_cast<size_t>(i) * 4], &xp, &yp);
            want.push_back({3, xp, yp, -1});
        }
        (void)rec;
        nohide();
        surmat(z.data(), 6, 4, -2, 0);
        std::vector<PlotMove> starts;
        for (const PlotMove &m : end_box())
            if (m.pen == 3) starts.push_back(m);
        ASSERT_EQ(starts.size(), want.size());
        for (size_t k = 0; k < want.size(); k++) {
            EXPECT_NEAR(starts[k].x, want[k].x, 1.0) << k;
            EXPECT_NEAR(starts[k].y, want[k].y, 1.0) << k;
        }
    }
}

// Hidden lines: a surface hides part of itself and draws less than with
// nohide; survis("TOP") leaves out what is seen from below; shlsur keeps
// the pen on after the surface.
TEST_F(Fresh, HiddenLinesAndVisibleSides)
{
    const std::vector<float> z = bumps();
    const float x[6] = {0, 2, 4, 6, 8, 10}, y[4] = {0, 10.0f / 3, 20.0f / 3, 10};
    struct Case {
        float ez;
        bool hide;
        const char *side;
    };
    auto draws = [&](const Case &c) {
        open_box(-4, -6, c.ez);
        if (!c.hide) nohide();
        survis(c.side);
        surfce(x, 6, y, 4, z.data());
        EXPECT_EQ(qqgglb()->writer.hidden, 0);
        return drawn(end_box());
    };
    const double all = draws({5, false, "BOTH"});
    const double hidden = draws({5, true, "BOTH"});
    EXPECT_GT(hidden, 0.2 * all);
    EXPECT_LT(hidden, 0.95 * all);
    // Seen from below, the top side shows hardly anything.
    const double below_both = draws({-8, true, "BOTH"});
    const double below_top = draws({-8, true, "TOP"});
    const double below_bottom = draws({-8, true, "BOTT"});
    EXPECT_LT(below_top * 4, below_both);
    EXPECT_NEAR(below_bottom, below_both, 0.05 * below_both);

    open_box(-4, -6, 5);
    shlsur();
    surfce(x, 6, y, 4, z.data());
    EXPECT_EQ(qqgglb()->writer.hidden, 1);
    end_box();
}

// The horizons cover the page of the current plot, however narrow the
// page of an earlier plot was.
TEST_F(Fresh, HorizonsFollowThePage)
{
    const std::vector<float> z = bumps();
    const float x[6] = {0, 2, 4, 6, 8, 10}, y[4] = {0, 10.0f / 3, 20.0f / 3, 10};
    auto plot = [&](int w) {
        page(w, 2099);
        tvxtest::start_plot("GKSV");
        axspos(w - 1200, 1800);
        view3d(-4, -6, 5, "ABS");
        graf3d(0, 10, 0, 5, 0, 10, 0, 5, 0, 10, 0, 5);
        surfce(x, 6, y, 4, z.data());
        return count_pen(end_box(), 2);
    };
    const int fresh = plot(6000);
    qqsglb(1);
    plot(1300);
    EXPECT_EQ(plot(6000), fresh);
}

// surfun samples the caller's function on the lines: hidden lines draw
// one family, nohide two; bad spacings are refused before any call.
TEST_F(Fresh, FunctionSurfaceCalls)
{
    struct Case {
        bool hide;
        int ixp;
        float xdel;
        int iyp;
        float ydel;
        int calls;
        bool warns;
    };
    const Case cases[] = {
        {true, 1, 5, 1, 5, 21, false},   {false, 1, 5, 1, 5, 18, false}, {true, 0, 5, 2, 5, 15, false},
        {true, 1, 0, 1, 5, 0, true},     {true, 1, 5, 1, -1, 0, true},   {true, -1, 5, 1, 5, 0, true},
        {true, 0, 5, 0, 5, 0, false},    {true, 1, 1e-30f, 1, 5, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ixp << " " << c.xdel << " " << c.iyp << " " << c.ydel);
        open_box(-4, -6, 5);
        if (!c.hide) nohide();
        calls = 0;
        const std::string said = output_of([&] { surfun(plane, c.ixp, c.xdel, c.iyp, c.ydel); });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(said.find("Warning   2") != std::string::npos, c.warns) << said;
        end_box();
    }
}

// The grid routines refuse the colour system of graf3.
TEST_F(Fresh, GridsRefuseAColourSystem)
{
    tvxtest::start_plot("GKSV");
    nobar();
    graf3(0, 10, 0, 5, 0, 10, 0, 5, 0, 10, 0, 5);
    const float v[4] = {1, 2, 3, 4};
    const std::string said = output_of([&] { surmat(v, 2, 2, 1, 1); });
    EXPECT_NE(said.find("Warning  35"), std::string::npos) << said;
    calls = 0;
    output_of([&] { surfun(plane, 1, 1, 1, 1); });
    EXPECT_EQ(calls, 0);
}

// Under polcrv("BARS") surfce draws a 3-D bar per grid point from the floor
// of the Z axis: each path twice (visible parts, then the horizons), so
// four pen-up moves a bar without hidden lines; points below the Z scaling
// are left out.
TEST_F(Fresh, SurfaceBars)
{
    const float x[3] = {2, 5, 8}, y[2] = {3, 7}, z[6] = {4, 6, -1, 8, 5, 3};
    for (bool hide : {false, true}) {
        open_box(-4, -6, 5);
        if (!hide) nohide();
        polcrv("BARS");
        surfce(x, 3, y, 2, z);
        EXPECT_EQ(qqgglb()->writer.hid_sub, 0);
        const std::vector<PlotMove> m = end_box();
        if (!hide) {
            EXPECT_EQ(count_pen(m, 3), 5 * 4);
        } else {
            EXPECT_GT(count_pen(m, 2), 5 * 4);
        }
    }
}
