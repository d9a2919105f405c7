// Shapes in plot and user coordinates, symbols, wind barbs and error bars
// as they reach the plot file, and the page-origin rules they share.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"
#include "kernel/kernel.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

using Line = std::vector<PlotMove>;

// The polylines of a plot: each starts at a move.
std::vector<Line> polylines(const std::vector<PlotMove> &m)
{
    std::vector<Line> out;
    for (const PlotMove &p : m) {
        if (p.pen == 0) continue;
        if (p.pen == 3 || out.empty()) out.emplace_back();
        out.back().push_back(p);
    }
    return out;
}

std::vector<PlotMove> pens(const std::vector<PlotMove> &m)
{
    std::vector<PlotMove> out;
    for (const PlotMove &p : m)
        if (p.pen != 0) out.push_back(p);
    return out;
}

struct Box {
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
};

Box extent(const std::vector<PlotMove> &m)
{
    Box b;
    for (const PlotMove &p : m) {
        if (p.pen == 0) continue;
        b.x1 = std::min(b.x1, p.x), b.x2 = std::max(b.x2, p.x);
        b.y1 = std::min(b.y1, p.y), b.y2 = std::max(b.y2, p.y);
    }
    return b;
}

// Draws with f on a fresh GKSVEX plot (page origin at the top or bottom)
// and returns everything the file holds.
template <typename F>
std::vector<PlotMove> drawn(F f, bool bottom = false)
{
    glbvar *rec = axes::start();
    if (bottom) pagorg("BOTT");
    f(rec);
    qqstrk(rec);
    auto m = axes::finish();
    qqsglb(1);
    return m;
}

// A linear axis system without axes, 0..10 in both directions.
glbvar *axis_system()
{
    glbvar *rec = qqgglb();
    rec->axdraw.no_axes = 1;
    graf(0, 10, 0, 1, 0, 10, 0, 1);
    return rec;
}

void expect_box(const Box &b, double x1, double y1, double x2, double y2, double tol, const std::string &what)
{
    EXPECT_NEAR(b.x1, x1, tol) << what;
    EXPECT_NEAR(b.y1, y1, tol) << what;
    EXPECT_NEAR(b.x2, x2, tol) << what;
    EXPECT_NEAR(b.y2, y2, tol) << what;
}

}  // namespace

TEST_F(Fresh, CirclesArcsAndPies)
{
    // A circle of radius 100 at the default spacing: 62 steps on the loop.
    auto m = pens(drawn([](glbvar *) { circle(1000, 800, 100); }));
    ASSERT_GE(m.size(), 63u);
    EXPECT_LE(m.size(), 65u);
    for (const PlotMove &p : m) EXPECT_NEAR(std::hypot(p.x - 1000, p.y - 800), 100, 0.05);
    // Under a bottom page origin the centre's y counts from the bottom.
    m = pens(drawn([](glbvar *rec) { circle(1000, rec->base.page_h - 800, 100); }, true));
    expect_box(extent(m), 900, 700, 1100, 900, 0.5, "flipped circle");

    // arcell from 90 to 0 runs on to 360 degrees.
    m = pens(drawn([](glbvar *) { arcell(1000, 800, 100, 100, 90.0f, 0.0f, 0.0f); }));
    ASSERT_GT(m.size(), 3u);
    EXPECT_NEAR(m.front().x, 1000, 0.05);
    EXPECT_NEAR(m.front().y, 700, 0.05);
    EXPECT_NEAR(m.back().x, 1100, 0.05);
    EXPECT_NEAR(m.back().y, 800, 0.05);
    for (const PlotMove &p : m) EXPECT_FALSE(p.x > 1000.5 && p.y < 799.5) << p.x << " " << p.y;

    // A pie from 0 to 360 is a full circle, not closed through the centre;
    // a quarter pie is.
    m = pens(drawn([](glbvar *) { pie(1000, 800, 100, 0.0f, 360.0f); }));
    for (const PlotMove &p : m) EXPECT_NEAR(std::hypot(p.x - 1000, p.y - 800), 100, 0.05);
    m = pens(drawn([](glbvar *) { pie(1000, 800, 100, 0.0f, 90.0f); }));
    EXPECT_NEAR(m[m.size() - 2].x, 1000, 0.05);
    EXPECT_NEAR(m[m.size() - 2].y, 800, 0.05);

    // An ellipse reaches its half axes.
    m = pens(drawn([](glbvar *) { ellips(1000, 800, 200, 50); }));
    expect_box(extent(m), 800, 750, 1200, 850, 0.5, "ellipse");
}

TEST_F(Fresh, PenMovesFlipUnderABottomOrigin)
{
    auto m = pens(drawn(
        [](glbvar *rec) {
            const float H = static_cast<float>(rec->base.page_h);
            strtpt(100, H - 200);
            connpt(300, H - 200);
            qqstrk(rec);
            xmove(100, H - 400);
            xdraw(300, H - 450);
        },
        true));
    ASSERT_EQ(m.size(), 4u);
    EXPECT_NEAR(m[0].y, 200, 0.05);
    EXPECT_NEAR(m[1].y, 200, 0.05);
    EXPECT_EQ(m[2].pen, 3);
    EXPECT_NEAR(m[2].y, 400, 0.05);
    EXPECT_NEAR(m[3].x, 300, 0.05);
    EXPECT_NEAR(m[3].y, 450, 0.05);
}

TEST_F(Fresh, RectanglesShareOneCornerRule)
{
    // rectan: corners (x, y) .. (x + w - 1, y + h - 1).
    auto m = pens(drawn([](glbvar *) { rectan(100, 200, 100, 60); }));
    ASSERT_EQ(m.size(), 5u);
    expect_box(extent(m), 100, 200, 199, 259, 0.05, "rectan");
    // rndrec with k = 9 on 100 x 60: corner radius 30; the shape keeps the
    // rectangle's extent and has no point at the rectangle's corner.
    m = pens(drawn([](glbvar *) { rndrec(100, 200, 100, 60, 9); }));
    expect_box(extent(m), 100, 200, 199, 259, 0.05, "rndrec");
    for (const PlotMove &p : m) EXPECT_FALSE(std::fabs(p.x - 100) < 1 && std::fabs(p.y - 200) < 1);
    EXPECT_NEAR(m.front().x, 100, 0.05);
    EXPECT_NEAR(m.front().y, 230, 0.05);
    EXPECT_NEAR(m.back().x, m.front().x, 0.05);
    EXPECT_NEAR(m.back().y, m.front().y, 0.05);
    // Under a bottom page origin rectan, rndrec at every k and recfll all
    // cover the same rows, whatever the circle spacing.
    for (int k : {0, 3, 9}) {
        for (int spacing : {1, 10, 200}) {
            m = drawn(
                [&](glbvar *) {
                    circsp(spacing);
                    rndrec(100, 500, 100, 60, k);
                },
                true);
            const std::string what = "rndrec k " + std::to_string(k) + " spacing " + std::to_string(spacing);
            glbvar *rec = nullptr;
            (void)rec;
            const Box b = extent(m);
            EXPECT_NEAR(b.y2 - b.y1, 59, 0.05) << what;
            EXPECT_NEAR(b.x1, 100, 0.05) << what;
            EXPECT_NEAR(b.y2, 2099 - 500, 0.05) << what;
        }
    }
    m = drawn([](glbvar *) { rectan(100, 500, 100, 60); }, true);
    expect_box(extent(m), 100, 2099 - 559, 199, 2099 - 500, 0.05, "rectan bottom");
    m = drawn([](glbvar *) { recfll(100, 500, 100, 60, 3); }, true);
    const Box b = extent(m);
    EXPECT_GE(b.y1, 2099 - 559 - 0.05);
    EXPECT_LE(b.y2, 2099 - 500 + 0.05);
    EXPECT_LE(b.y1, 2099 - 559 + 2);

    glbvar *rec = axes::start();
    const std::string out = axes::said([] {
        rectan(10, 10, 0, 5);
        rndrec(10, 10, 40000, 5, 1);
        rndrec(10, 10, 40, 5, 10);
    });
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_NE(out.find("Incorrect parameter in RECTAN!"), std::string::npos) << out;
    EXPECT_NE(out.find("Incorrect parameter in RNDREC!   (  10)"), std::string::npos) << out;
    (void)rec;
    axes::finish();
}

TEST_F(Fresh, BoxesGiveTheCurrentColourBack)
{
    // The zigzag box of GKSVEX sets the box's colour; the current colour
    // follows it, and the box lies within its corners.
    struct Case {
        const char *what;
        void (*draw)();
        double x1, y1, x2, y2;
    } cases[] = {
        {"recfll", [] { recfll(100, 200, 50, 30, 3); }, 100, 200, 149, 229},
        {"point", [] { point(500, 500, 40, 20, 3); }, 480, 490, 520, 510},
    };
    for (const Case &c : cases) {
        auto m = drawn([&](glbvar *) {
            setclr(5);
            c.draw();
        });
        std::vector<int> colours;
        for (const PlotMove &p : m)
            if (p.pen == 0) colours.push_back(p.colour);
        ASSERT_GE(colours.size(), 2u) << c.what;
        EXPECT_NE(std::find(colours.begin(), colours.end(), 3), colours.end()) << c.what;
        EXPECT_EQ(colours.back(), 5) << c.what;
        const Box b = extent(m);
        EXPECT_GE(b.x1, c.x1 - 0.05) << c.what;
        EXPECT_LE(b.x2, c.x2 + 0.05) << c.what;
        EXPECT_GE(b.y1, c.y1 - 0.05) << c.what;
        EXPECT_LE(b.y2, c.y2 + 0.05) << c.what;
        EXPECT_LE(b.y2 - b.y1, c.y2 - c.y1 + 0.1) << c.what;
        EXPECT_GE(b.y2 - b.y1, c.y2 - c.y1 - 2) << c.what;
    }
}

TEST_F(Fresh, TrianglesAndSectorsFillWithinTheirOutline)
{
    // trifll on GKSVEX: outline and scan lines inside the triangle, in the
    // current colour; the shading pattern comes back afterwards.
    int pattern_after = -1;
    auto m = pens(drawn([&](glbvar *rec) {
        shdpat(3);
        const float x[3] = {100, 400, 100}, y[3] = {100, 100, 400};
        trifll(x, y);
        pattern_after = rec->pattern.code;
    }));
    EXPECT_EQ(pattern_after, 3);
    EXPECT_GT(m.size(), 20u);
    for (const PlotMove &p : m) EXPECT_LE(p.x + p.y, 500.1) << p.x << " " << p.y;
    expect_box(extent(m), 100, 100, 400, 400, 0.05, "triangle");
    // trifll flips y like the other page-coordinate routines.
    m = pens(drawn(
        [](glbvar *rec) {
            const float H = static_cast<float>(rec->base.page_h);
            const float x[3] = {100, 400, 100}, y[3] = {H - 100, H - 100, H - 400};
            trifll(x, y);
        },
        true));
    expect_box(extent(m), 100, 100, 400, 400, 0.05, "flipped triangle");

    // A ring sector stays between its radii; with r1 = 0 it reaches the
    // centre.
    m = pens(drawn([](glbvar *) { sector(1000, 1000, 100, 200, 0.0f, 90.0f, 4); }));
    ASSERT_GT(m.size(), 20u);
    for (const PlotMove &p : m) {
        const double r = std::hypot(p.x - 1000, p.y - 1000);
        EXPECT_GE(r, 99.5);
        EXPECT_LE(r, 200.5);
        EXPECT_GE(p.x, 999.5);
        EXPECT_LE(p.y, 1000.5);
    }
    m = pens(drawn([](glbvar *) { sector(1000, 1000, 0, 200, 0.0f, 90.0f, 4); }));
    EXPECT_LT(extent(m).x1, 1001);
    EXPECT_GT(extent(m).y2, 999);

    axes::start();
    struct Refusal {
        int r1, r2;
        float a, b;
        const char *says;
    } refusals[] = {
        {0, 0, 0, 90, "Warning  51"},
        {-1, 10, 0, 90, "Warning   1"},
        {0, 10, 90, 90, "Warning   8"},
        {20, 10, 0, 90, "Warning   7"},
    };
    for (const Refusal &r : refusals) {
        const std::string out = axes::said([&] { sector(500, 500, r.r1, r.r2, r.a, r.b, 1); });
        EXPECT_NE(out.find(r.says), std::string::npos) << out;
    }
    const std::string both = axes::said([] { sector(500, 500, -1, 0, 0, 90, 1); });
    EXPECT_NE(both.find("Warning  51"), std::string::npos) << both;
    EXPECT_NE(both.find("Warning   1"), std::string::npos) << both;
    EXPECT_TRUE(pens(axes::finish()).empty());
}

TEST_F(Fresh, SymbolsReportThePage)
{
    glbvar *rec = axes::start();
    hsymbl(40);
    std::string out = axes::said([] { symbol(3, 2000, 500); });
    EXPECT_TRUE(out.empty()) << out;
    // Right of the page (plot units): reported, and drawn anyway.
    out = axes::said([] { symbol(3, 2980, 500); });
    EXPECT_NE(out.find(" >>>> (2980/500) out of page in symbol!"), std::string::npos) << out;
    out = axes::said([] { symbol(24, 100, 100); });
    EXPECT_NE(out.find("Incorrect parameter in SYMBOL!   (  24)"), std::string::npos) << out;
    (void)rec;
    auto lines = polylines(axes::finish());
    // Two plus signs of two strokes each; the second's vertical stroke lies
    // beyond the page and is clipped away.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0][0].x, 1980, 0.05);
    EXPECT_NEAR(lines[2][0].x, 2960, 0.05);
}

TEST_F(Fresh, WindBarbs)
{
    // Speed 15 at angle 0: shaft up the page, one full and one half barb.
    auto lines = polylines(drawn([](glbvar *) {
        hsymbl(36);
        windbr(15.0f, 1000, 1000, 300, 0.0f);
    }));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0][1].y, 700, 0.05);
    EXPECT_NEAR(lines[1][0].y, 700, 0.05);
    EXPECT_NEAR(lines[1][1].x, 1036, 0.05);
    EXPECT_NEAR(lines[1][1].y, 688, 0.05);
    EXPECT_NEAR(lines[2][0].y, 712, 0.05);
    EXPECT_NEAR(lines[2][1].x, 1018, 0.05);
    EXPECT_NEAR(lines[2][1].y, 706, 0.05);

    // Speed 65: one pennant (filled), then the full barb after it and one
    // half barb; at angle 90 the shaft points right.
    lines = polylines(drawn([](glbvar *) {
        hsymbl(36);
        windbr(65.0f, 1000, 1000, 300, 90.0f);
    }));
    ASSERT_GT(lines.size(), 4u);
    EXPECT_NEAR(lines.front()[1].x, 1300, 0.05);
    EXPECT_NEAR(lines.front()[1].y, 1000, 0.05);
    const Line &full = lines[lines.size() - 2], &half = lines.back();
    // q after the pennant: 36 / 3 + 6 + 6 = 24.
    EXPECT_NEAR(full[0].x, 1300 - 24, 0.05);
    EXPECT_NEAR(full[1].y, 1036, 0.05);
    EXPECT_NEAR(half[0].x, 1300 - 36, 0.05);
    EXPECT_NEAR(half[1].y, 1018, 0.05);
    for (size_t i = 1; i + 2 < lines.size(); i++)
        for (const PlotMove &p : lines[i]) EXPECT_GE(p.x, 1300 - 12 - 0.05);

    // Speed 5: one half barb set back by half the symbol size.
    lines = polylines(drawn([](glbvar *) {
        hsymbl(36);
        windbr(5.0f, 1000, 1000, 300, 0.0f);
    }));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[1][0].y, 718, 0.05);
    EXPECT_NEAR(lines[1][1].y, 700, 0.05);

    // A speed far below zero is calm, too.
    EXPECT_EQ(polylines(drawn([](glbvar *) { windbr(-1.0e20f, 1000, 1000, 300, 0.0f); })).size(), 2u);

    // Calm: two circles about the station.
    lines = polylines(drawn([](glbvar *) {
        hsymbl(36);
        windbr(0.4f, 1000, 1000, 300, 0.0f);
    }));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(extent(lines[0]).x2 - 1000, 0.49 * 36, 0.1);
    EXPECT_NEAR(extent(lines[1]).x2 - 1000, 0.49 * 29, 0.1);

    axes::start();
    const std::string out = axes::said([] {
        windbr(std::nanf(""), 100, 100, 300, 0.0f);
        windbr(1.0e9f, 100, 100, 300, 0.0f);
        windbr(1.0e20f, 100, 100, 300, 0.0f);
        windbr(5049.0f, 100, 100, 300, 0.0f);  // 101 pennants
    });
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << out;
    EXPECT_NE(out.find("Incorrect parameter in WINDBR!"), std::string::npos) << out;
    EXPECT_TRUE(pens(axes::finish()).empty());
}

TEST_F(Fresh, UserCoordinateShapesTakeTheirSizesFromTheAxes)
{
    float fac = 0, ox = 0, oy = 0;
    auto m = pens(drawn([&](glbvar *) {
        glbvar *rec = axis_system();
        fac = rec->axsys.x_fac;
        qqrel2(rec, 5, 5, &ox, &oy);
        rlcirc(5, 5, 1);
    }));
    ASSERT_GT(fac, 1);
    ASSERT_FALSE(m.empty());
    const double r = std::trunc(fac + 0.5);
    for (const PlotMove &p : m) EXPECT_NEAR(std::hypot(p.x - std::trunc(ox + 0.5), p.y - std::trunc(oy + 0.5)), r, 0.1);

    // rlrec(1, 5, 2, 3) covers user (1, 5) to (3, 2), under either page
    // origin.
    for (bool bottom : {false, true}) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        m = drawn(
            [&](glbvar *) {
                glbvar *rec = axis_system();
                qqrel2(rec, 1, 5, &x1, &y1);
                qqrel2(rec, 3, 2, &x2, &y2);
                rlrec(1, 5, 2, 3);
            },
            bottom);
        const Box b = extent(m);
        EXPECT_NEAR(b.x1, std::trunc(x1 + 0.5), 0.05) << bottom;
        EXPECT_NEAR(b.y1, std::trunc(y1 + 0.5), 0.05) << bottom;
        EXPECT_NEAR(b.x2 - b.x1, std::trunc(x2 - x1 + 0.5) - 1, 0.05) << bottom;
        EXPECT_NEAR(b.y2 - b.y1, std::trunc(y2 - y1 + 0.5) - 1, 0.05) << bottom;
    }

    // Every member draws at the same spot under both page origins.
    auto all = [](glbvar *) {
        axis_system();
        hsymbl(30);
        rline(1, 1, 2, 2);
        rlrnd(3, 4, 2, 2, 5);
        rlell(5, 5, 1, 0.5f);
        rlarc(5, 5, 1, 0.5f, 0, 90, 30);
        rlpie(7, 7, 1, 0, 90);
        rlsymb(4, 8, 2);
        rlvec(1, 8, 3, 9, 1201);
        rlwind(25.0f, 6, 2, 100, 45.0f);
        rlsec(8, 8, 0.5f, 1, 0, 90, 2);
        rlpoin(2, 6, 20, 20, 3);
        rlmess("AB", 1, 9);
        rlnumb(1.5f, 1, 4, 9);
        const float x[3] = {6, 7, 6.5f}, y[3] = {4, 4, 5};
        rlarea(x, y, 3);
    };
    auto top = drawn(all), bottom = drawn(all, true);
    ASSERT_EQ(top.size(), bottom.size());
    for (size_t i = 0; i < top.size(); i++) {
        EXPECT_EQ(top[i].pen, bottom[i].pen) << i;
        EXPECT_NEAR(top[i].x, bottom[i].x, 0.05) << i;
        EXPECT_NEAR(top[i].y, bottom[i].y, 0.05) << i;
    }
}

TEST_F(Fresh, UserCoordinateTextsPointsAndRefusals)
{
    // rlmess at 999, 999 continues after the previous text; 999, 998 is a
    // data position.
    double end_first = 0, start_second = 0, start_third = 0;
    auto m = drawn([&](glbvar *) {
        axis_system();
        rlmess("A", 1, 5);
    });
    end_first = extent(m).x2;
    m = drawn([&](glbvar *) {
        axis_system();
        rlmess("A", 1, 5);
        qqstrk(qqgglb());
        rlmess("A", 999, 999);
    });
    start_second = extent(m).x2;
    EXPECT_GT(start_second, end_first + 5);
    m = drawn([&](glbvar *) {
        axis_system();
        rlmess("A", 999, 998);
    });
    start_third = extent(m).x1;
    EXPECT_GT(start_third, 0);

    glbvar *rec = axes::start();
    axis_system();
    std::string out = axes::said([] {
        rlnumb(1.0f, 101, 1, 1);
        const float x[2] = {1, 2}, y[2] = {1, 2};
        rlarea(x, y, 2);
        shdcrv(x, y, 2, x, y, 0);
    });
    EXPECT_NE(out.find("Incorrect parameter in RLNUMB!   ( 101)"), std::string::npos) << out;
    EXPECT_NE(out.find("Incorrect parameter in RLAREA!   (   2)"), std::string::npos) << out;
    EXPECT_NE(out.find("Incorrect parameter in SHDCRV!   (   0)"), std::string::npos) << out;
    EXPECT_EQ(rec->curve.shaded, 1);
    // A point outside the axis limits is reported and not drawn.
    out = axes::said([] { rlpoin(11, 5, 10, 10, 2); });
    EXPECT_NE(out.find("out of axis scaling!"), std::string::npos) << out;
    // Outside the gate.
    endgrf();
    out = axes::said([] { rlcirc(1, 1, 1); });
    EXPECT_NE(out.find("Warning   3"), std::string::npos) << out;
    EXPECT_NE(out.find("RLCIRC"), std::string::npos) << out;
    EXPECT_TRUE(pens(axes::finish()).empty());

    // A non-positive value on a logarithmic axis stops shdcrv but still
    // counts the shaded curve.
    rec = axes::start();
    rec->axdraw.no_axes = 1;
    scale("LOG", "Y");
    graf(0, 10, 0, 1, -1, 2, -1, 1);
    out = axes::said([] {
        const float x[2] = {1, 2}, y[2] = {0, 2}, y2[2] = {5, 5};
        shdcrv(x, y, 2, x, y2, 2);
    });
    EXPECT_NE(out.find("Warning  27"), std::string::npos) << out;
    EXPECT_EQ(rec->curve.shaded, 1);
    endgrf();
    EXPECT_EQ(rec->curve.shaded, 0);
    axes::finish();
}

TEST_F(Fresh, FieldsAndErrorBars)
{
    // A field of two vectors, one with a point a log axis cannot take.
    auto m = drawn([](glbvar *rec) {
        rec->axdraw.no_axes = 1;
        graf(0, 10, 0, 1, 0, 10, 0, 1);
        const float x1[2] = {1, 2}, y1[2] = {1, 2}, x2[2] = {3, 4}, y2[2] = {1, 2};
        field(x1, y1, x2, y2, 2, 10);
    });
    EXPECT_EQ(polylines(m).size(), 2u);

    // Error bars: a vertical bar with its two ticks around a marker.
    float px = 0, lo = 0, hi = 0, py = 0;
    m = drawn([&](glbvar *rec) {
        rec->axdraw.no_axes = 1;
        graf(0, 10, 0, 1, 0, 10, 0, 1);
        hsymbl(30);
        marker(3);
        float t;
        qqrel2(rec, 5, 5, &px, &py);
        qqrel2(rec, 5, 4, &t, &lo);
        qqrel2(rec, 5, 7, &t, &hi);
        const float x[1] = {5}, y[1] = {5}, e1[1] = {1}, e2[1] = {2};
        errbar(x, y, e1, e2, 1);
    });
    auto lines = polylines(m);
    ASSERT_EQ(lines.size(), 5u);  // the plus marker, the bar, two ticks
    EXPECT_NEAR(lines[2][0].y, std::trunc(lo + 0.5), 0.05);
    EXPECT_NEAR(lines[2][1].y, std::trunc(hi + 0.5), 0.05);
    EXPECT_NEAR(lines[3][1].x - lines[3][0].x, 20, 0.05);

    // On a logarithmic Y axis a lower end at or below zero is left out:
    // the bar runs from the point, with the upper tick only.
    m = drawn([&](glbvar *rec) {
        rec->axdraw.no_axes = 1;
        scale("LOG", "Y");
        graf(0, 10, 0, 1, -1, 2, -1, 1);
        hsymbl(30);
        marker(3);
        const float x[1] = {5}, y[1] = {1}, e1[1] = {2}, e2[1] = {9};
        errbar(x, y, e1, e2, 1);
    });
    lines = polylines(m);
    ASSERT_EQ(lines.size(), 4u);
    for (const Line &l : lines)
        for (const PlotMove &p : l) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

    axes::start();
    const std::string out = axes::said([] {
        graf(0, 10, 0, 1, 0, 10, 0, 1);
        const float v[1] = {1};
        errbar(v, v, v, v, 0);
        field(v, v, v, v, 0, 1);
    });
    EXPECT_NE(out.find("Incorrect parameter in ERRBAR!"), std::string::npos) << out;
    EXPECT_NE(out.find("Incorrect parameter in FIELD!"), std::string::npos) << out;
    axes::finish();
}
