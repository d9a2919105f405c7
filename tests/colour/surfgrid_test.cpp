// Surface grids: the lines each routine draws and their order from the
// near side, the hidden-line pen's sides and horizons, the surface
// function's calls, and the bounds on counts, steps and ranges.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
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
    nograf();  // the box without its axes: only the surface is counted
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

namespace {

// Runs f in a child process that an alarm ends after 20 seconds (and whose
// address space is bounded where no sanitizer reserves its shadow), so that
// a hang or a runaway allocation fails the test instead of the run; the
// child exits 0 when f returns true.
template <typename F>
void bounded(F f)
{
    auto run = [&] {
        alarm(20);
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit limit{4UL << 30, 4UL << 30};
        setrlimit(RLIMIT_AS, &limit);
#endif
        _exit(f() ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

// The longest of the four box edges along X (axis 0) or Y (1) on the page,
// in plot units, for the box of open_box.
double longest_edge(int axis)
{
    double longest = 0.0;
    for (int c = 0; c < 4; c++) {
        const float u = (c & 1) != 0 ? 10.0f : 0.0f, z = (c & 2) != 0 ? 10.0f : 0.0f;
        float x0, y0, x1, y1;
        if (axis == 0) {
            rel3pt(0, u, z, &x0, &y0);
            rel3pt(10, u, z, &x1, &y1);
        } else {
            rel3pt(u, 0, z, &x0, &y0);
            rel3pt(u, 10, z, &x1, &y1);
        }
        longest = std::max(longest, std::hypot(static_cast<double>(x1 - x0), static_cast<double>(y1 - y0)));
    }
    return longest;
}

}  // namespace

// A spacing that is no finite number, or so fine that there would be more
// lines than the page has plot units across, is refused with warning 2
// before the function is called: an infinite one made surfun step for ever.
TEST_F(Fresh, FunctionSpacingsThatCannotBeDrawnAreRefused)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char *what;
        float xdel, ydel;
        bool hide;
    };
    const Case cases[] = {
        {"+Inf along X", inf, 1, true},   {"+Inf along Y", 1, inf, true},   {"+Inf along X, no hiding", inf, 1, false},
        {"NaN along X", nan, 1, true},    {"NaN along Y", 1, nan, false},   {"-Inf along Y", 1, -inf, true},
        {"a million lines", 1.0e-5f, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bounded([&] {
            open_box(-4, -6, 5);
            if (!c.hide) nohide();
            calls = 0;
            const std::string said = output_of([&] { surfun(plane, 1, c.xdel, 1, c.ydel); });
            end_box();
            const bool ok = calls == 0 && said.find("Warning   2: Incorrect parameter in SURFUN!") != std::string::npos;
            if (!ok) std::fprintf(stderr, "%d calls: %s\n", calls, said.c_str());
            return ok;
        });
    }
}

// Many lines per cell are drawn, but no more each way than the box's edges
// have plot units on the page: lines closer together cannot be told apart
// on any device, and 100,000 lines per cell kept surmat busy for minutes.
// The samples along the lines of surfun are thinned alike.
TEST_F(Fresh, LinesPerCellAreBoundedByTheBoxOnThePage)
{
    const std::vector<float> z = bumps();  // 6 x 4
    struct Case {
        const char *what;
        int ixp, iyp;
        bool hide;
        int axis;  // whose edges bound the polylines drawn without hidden lines
    };
    const Case cases[] = {
        {"along Y", 100000, 0, false, 0},
        {"along X", 0, 2000000000, false, 1},
        {"both ways, hidden", 100000, 100000, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bounded([&] {
            open_box(-4, -6, 5);
            const double room = longest_edge(c.axis);
            if (!c.hide) nohide();
            const std::string said = output_of([&] { surmat(z.data(), 6, 4, c.ixp, c.iyp); });
            const int lines = count_pen(end_box(), 3);
            const bool ok = said.empty() && (c.hide || (lines <= room + 1 && lines >= room / 2));
            if (!ok) std::fprintf(stderr, "%d lines for %g plot units: %s\n", lines, room, said.c_str());
            return ok;
        });
    }
    bounded([&] {
        open_box(-4, -6, 5);
        const double room = longest_edge(0);
        nohide();
        calls = 0;
        const std::string said = output_of([&] { surfun(plane, 100000000, 5, 1, 5); });
        end_box();
        // 3 lines along Y of 3 samples, 3 lines along X of samples at least
        // a plot unit apart.
        const bool ok = said.empty() && calls >= 9 + 3 * room / 2 && calls <= 9 + 3 * (room + 2);
        if (!ok) std::fprintf(stderr, "%d calls for %g plot units: %s\n", calls, room, said.c_str());
        return ok;
    });
}

// Sizes and counts at the ends of the int range are refused before any
// arithmetic on them: every |n|-th line of n = INT_MIN has no distance.
TEST_F(Fresh, MatrixLineCountsAtTheEndsOfTheRange)
{
    const std::vector<float> z = bumps();
    struct Case {
        int ixp, iyp;
        const char *warning;
    };
    const Case cases[] = {
        {INT_MIN, 1, "Warning   2: Incorrect parameter in SURMAT!   (-2147483648)"},
        {1, INT_MIN, "Warning   2: Incorrect parameter in SURMAT!   (-2147483648)"},
        {INT_MIN, INT_MIN, "Warning   2: Incorrect parameter in SURMAT!   (-2147483648)"},
        {INT_MIN, 0, "Warning   2: Incorrect parameter in SURMAT!   (-2147483648)"},
        {-INT_MAX, -INT_MAX, ""},  // every 2^31-1-th line: the first ones only
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ixp << " " << c.iyp);
        open_box(-4, -6, 5);
        nohide();
        const std::string said = output_of([&] { surmat(z.data(), 6, 4, c.ixp, c.iyp); });
        const int lines = count_pen(end_box(), 3);
        if (c.warning[0] != '\0') {
            EXPECT_NE(said.find(c.warning), std::string::npos) << said;
            EXPECT_EQ(lines, 0);
        } else {
            EXPECT_EQ(said, "");
            EXPECT_GT(lines, 0);
        }
    }
}

// Surface ranges that are no finite numbers are refused with warning 2 and
// leave the ranges as they were.
TEST_F(Fresh, SurfaceRangesMustBeFinite)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    tvxtest::start_plot("GKSV");
    const float cases[][4] = {{0, inf, 0, 1}, {-inf, 1, 0, 1}, {0, 1, nan, 1}, {0, 1, 0, nan}};
    for (const auto &c : cases) {
        const std::string said = output_of([&] { sursze(c[0], c[1], c[2], c[3]); });
        EXPECT_NE(said.find("Warning   2: Incorrect parameter in SURSZE!"), std::string::npos) << said;
        EXPECT_EQ(qqgglb()->bars.sur_range_set, 0);
    }
    sursze(0, 2, 0, 3);
    EXPECT_EQ(qqgglb()->bars.sur_range_set, 1);
    EXPECT_NE(output_of([&] { sursze(0, inf, 0, 3); }), "");
    EXPECT_EQ(qqgglb()->bars.sur_range[1], 2.0f);
}

// A colour scale of the surfaces whose ends are no finite numbers is refused
// like one whose ends are equal, and the scale in force stays.
TEST_F(Fresh, ColourScaleEndsMustBeFinite)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    tvxtest::start_plot("GKSV");
    zscale(-1, 4);
    const float cases[][2] = {{0, inf}, {-inf, 1}, {nan, 1}, {0, nan}, {2, 2}};
    for (const auto &c : cases) {
        const std::string said = output_of([&] { zscale(c[0], c[1]); });
        EXPECT_NE(said.find("Warning   2: Incorrect parameter in ZSCALE!"), std::string::npos) << said;
        EXPECT_EQ(qqgglb()->bars.zscale_min, -1.0f);
        EXPECT_EQ(qqgglb()->bars.zscale_max, 4.0f);
    }
}
