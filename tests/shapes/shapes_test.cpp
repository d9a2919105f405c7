// Arcs, marker symbols and vectors as they reach the plot file.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "axes2d/axes_test.h"
#include "kernel/kernel.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

std::vector<PlotMove> pens(const std::vector<PlotMove> &m)
{
    std::vector<PlotMove> out;
    for (const PlotMove &p : m)
        if (p.pen != 0) out.push_back(p);
    return out;
}

// Draws with f on a fresh GKSVEX plot and returns the pen moves.
template <typename F>
std::vector<PlotMove> drawn(F f)
{
    glbvar *rec = axes::start();
    f(rec);
    qqstrk(rec);
    auto m = pens(axes::finish());
    qqsglb(1);
    return m;
}

double dist(const PlotMove &p, double x, double y) { return std::hypot(p.x - x, p.y - y); }

}  // namespace

TEST_F(Fresh, ArcStepsFollowTheCircleSpacing)
{
    // Radius 100 at spacing 10: 62 steps, all points on the circle.
    auto m = drawn([](glbvar *rec) {
        rec->symbol.circle_step = 10.0f;
        elpsln(rec, 1000, 1000, 100, 100, 0.0f, 360.0f, 0.0f, 1, 0);
    });
    ASSERT_GE(m.size(), 63u);
    EXPECT_LE(m.size(), 65u);
    for (const PlotMove &p : m) EXPECT_NEAR(dist(p, 1000, 1000), 100, 0.01);
    EXPECT_NEAR(m.front().x, 1100, 0.01);
    // A radius of 1 at spacing 10 has no step and draws nothing; at
    // spacing 1 it still gets five.
    m = drawn([](glbvar *rec) {
        rec->symbol.circle_step = 10.0f;
        elpsln(rec, 500, 500, 1, 1, 0.0f, 360.0f, 0.0f, 1, 0);
    });
    EXPECT_TRUE(m.empty());
    m = drawn([](glbvar *rec) {
        circsp(1);
        elpsln(rec, 500, 500, 1, 1, 0.0f, 360.0f, 0.0f, 1, 0);
    });
    EXPECT_GE(m.size(), 6u);
    // 90 to 0 degrees runs the long way round; a pie closes through the
    // centre; an elliptic arc keeps its polar angles.
    m = drawn([](glbvar *rec) { elpsln(rec, 1000, 1000, 100, 100, 90.0f, 0.0f, 0.0f, 1, 1); });
    ASSERT_GT(m.size(), 3u);
    EXPECT_NEAR(m.front().x, 1000, 0.01);
    EXPECT_NEAR(m.front().y, 900, 0.01);
    EXPECT_NEAR(m[m.size() - 2].x, 1000, 0.01);
    EXPECT_NEAR(m[m.size() - 2].y, 1000, 0.01);
    for (size_t i = 1; i + 2 < m.size(); i++) EXPECT_FALSE(m[i].x > 1000.5 && m[i].y < 999.5) << i;
    m = drawn([](glbvar *rec) { elpsln(rec, 1000, 1000, 200, 100, 0.0f, 90.0f, 0.0f, 1, 0); });
    for (const PlotMove &p : m) {
        const double t = std::atan2(1000 - p.y, p.x - 1000), c = std::cos(t), s = std::sin(t);
        EXPECT_NEAR(dist(p, 1000, 1000), 1 / std::sqrt(c * c / 40000 + s * s / 10000), 0.05);
    }
}

TEST_F(Fresh, CircleSpacingAndBadAxes)
{
    glbvar *rec = axes::start();
    std::string out = axes::said([&] {
        circsp(0);
        circsp(10001);
        elpsln(rec, 10, 10, 0, 5, 0.0f, 90.0f, 0.0f, 1, 0);
    });
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in CIRCSP!   (   0)"), std::string::npos) << out;
    circsp(25);
    EXPECT_FLOAT_EQ(rec->symbol.circle_step, 25.0f);
    axes::finish();
}

TEST_F(Fresh, VectorHeads)
{
    // Kind 1201: head length 30, half width 10, filled, at the end.
    auto m = drawn([](glbvar *) { vector(100, 500, 400, 500, 1201); });
    ASSERT_GE(m.size(), 6u);
    EXPECT_EQ(m[0].pen, 3);
    EXPECT_NEAR(m[0].x, 100, 0.01);
    EXPECT_NEAR(m[1].x, 400, 0.01);
    // The head: base corners at 370 +- 10, the tip at the end.
    EXPECT_EQ(m[2].pen, 3);
    EXPECT_NEAR(m[2].x, 370, 0.01);
    EXPECT_NEAR(std::fabs(m[2].y - 500), 10, 0.01);
    EXPECT_NEAR(m[3].x, 400, 0.01);
    EXPECT_NEAR(m[3].y, 500, 0.01);
    EXPECT_NEAR(m[4].x, 370, 0.01);
    EXPECT_NEAR(m[5].x, m[2].x, 0.01);
    EXPECT_NEAR(m[5].y, m[2].y, 0.01);
    EXPECT_GT(m.size(), 20u) << "the head is filled";

    struct Case {
        int kind;
        size_t moves;       // pen moves (pen 3)
        double xmin, xmax;  // extent of the drawing in x
    } cases[] = {
        {10, 1, 100, 400},    // E = 1, S = 0: a plain line
        {40, 1, 100, 400},    // E = 4, S = 0: a plain line, no check
        {22, 3, 100, 400},    // two open heads pointing outward
        {13, 3, 100, 400},    // shaft between the heads, both towards the end
        {11, 2, 100, 400},    // shaft stops at the head
    };
    for (const Case &c : cases) {
        m = drawn([&](glbvar *) { vector(100, 500, 400, 500, c.kind); });
        size_t moves = 0;
        double xmin = 1e9, xmax = -1e9;
        for (const PlotMove &p : m) {
            moves += p.pen == 3;
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
        }
        EXPECT_EQ(moves, c.moves) << c.kind;
        EXPECT_NEAR(xmin, c.xmin, 0.01) << c.kind;
        EXPECT_NEAR(xmax, c.xmax, 0.01) << c.kind;
    }
    // Kind 11: the shaft runs from the start to the base of the head of
    // length 10.
    m = drawn([](glbvar *) { vector(100, 500, 400, 500, 11); });
    EXPECT_NEAR(m[1].x, 390, 0.01);
    // Kind 41: the line, then warning 2 with the digit 4.
    axes::start();
    const std::string out = axes::said([] { vector(100, 500, 400, 500, 41); });
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in VECTOR!   (   4)"), std::string::npos) << out;
    EXPECT_EQ(pens(axes::finish()).size(), 2u);
    // A vertical vector upwards on the page points its head up.
    m = drawn([](glbvar *) { vector(300, 600, 300, 200, 1211); });
    EXPECT_NEAR(m[3].y, 200, 0.01);
    EXPECT_NEAR(m[2].y, 230, 0.01);
}

TEST_F(Fresh, SymbolShapes)
{
    // Every built-in symbol stays inside its square and the filled ones
    // are filled with many spans.
    for (int n = 0; n <= 23; n++) {
        auto m = drawn([&](glbvar *rec) {
            rec->symbol.size = 40;
            dsymbl(rec, n, 500, 500);
        });
        ASSERT_FALSE(m.empty()) << n;
        int moves = 0;
        for (const PlotMove &p : m) {
            moves += p.pen == 3;
            EXPECT_LE(std::fabs(p.x - 500), 20.01) << n;
            EXPECT_LE(std::fabs(p.y - 500), 20.01) << n;
        }
        const bool filled = (n >= 16 && n <= 21) || n == 23;
        if (filled)
            EXPECT_GT(moves, 20) << n;
        else
            EXPECT_LE(moves, 4) << n;
    }
    // The triangle's apex points up the page, and turns with symrot.
    auto m = drawn([](glbvar *rec) {
        rec->symbol.size = 100;
        dsymbl(rec, 2, 500, 500);
    });
    EXPECT_NEAR(m[0].x, 500, 0.01);
    EXPECT_NEAR(m[0].y, 450, 0.01);
    m = drawn([](glbvar *rec) {
        rec->symbol.size = 100;
        symrot(90.0f);
        dsymbl(rec, 2, 500, 500);
    });
    EXPECT_NEAR(m[0].x, 450, 0.01);
    EXPECT_NEAR(m[0].y, 500, 0.01);
    // The origin shift moves the symbol.
    m = drawn([](glbvar *rec) {
        rec->symbol.size = 100;
        rec->base.orig_x = 30;
        dsymbl(rec, 3, 500, 500);
        rec->base.orig_x = 0;
    });
    EXPECT_NEAR(m[0].x, 480, 0.01);
    // The user symbol is drawn under its number, half its size per unit.
    m = drawn([](glbvar *rec) {
        const float xs[3] = {-1, 1, 0}, ys[3] = {0, 0, 1};
        rec->symbol.size = 100;
        mysymb(xs, ys, 3, 24, 0);
        dsymbl(rec, 24, 500, 500);
        // The record owns the points; the test drops the record.
        std::free(rec->symbol.user_x);
        std::free(rec->symbol.user_y);
        rec->symbol.user_x = rec->symbol.user_y = nullptr;
    });
    ASSERT_EQ(m.size(), 3u);
    EXPECT_NEAR(m[2].y, 450, 0.01);
}
