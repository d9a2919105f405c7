// Contour lines on grids: the tracer's lines (saddles, closed and boundary
// lines, levels on grid values), contour points with their overflows, and
// the drawn lines with labels, gaps, thick copies and the setters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "axes2d/axes_test.h"
#include "contour/contour_test.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

float dist(con::Point a, float x, float y) { return std::hypot(a.x - x, a.y - y); }

// Mean of the stored points; l must not be empty. A closed line repeats its first point at the
// end, which therefore counts twice and pulls the mean slightly towards it.
con::Point centroid(const con::Line &l)
{
    con::Point c{0, 0};
    for (const con::Point &p : l) c.x += p.x, c.y += p.y;
    c.x /= static_cast<float>(l.size());
    c.y /= static_cast<float>(l.size());
    return c;
}

// n peaks of height 1 on y = 0, at x = 0, 2.5, 5 and so on. One peak adds only about exp(-25) at
// the next one's centre, so at level 0.5 each has practically its own circle.
float bumps(float x, float y, int n)
{
    float v = 0;
    for (int k = 0; k < n; k++) v += std::exp(-((x - 2.5f * k) * (x - 2.5f * k) + y * y) * 4.0f);
    return v;
}

}  // namespace

TEST_F(Fresh, SaddleCellFollowsTheCentreMean)
{
    // High corners (0, 0) and (1, 1), low corners (1, 0) and (0, 1); the
    // centre mean is 0.5.
    con::Grid g{{0, 1}, {0, 1}, {1, 0, 0, 1}};
    struct Case {
        float level;
        bool connected;  // the high corners lie on one side of both lines
    };
    // Both levels cross all four cell edges, so only the pairing of the crossings differs. At 0.45
    // a line runs from (0.55, 0) to (1, 0.45) around the low corner (1, 0); at 0.55 one runs from
    // (0.45, 0) to (0, 0.45) around the high corner (0, 0).
    for (const Case c : {Case{0.45f, true}, Case{0.55f, false}}) {
        SCOPED_TRACE(c.level);
        const std::vector<con::Line> lines = con::grid_lines(g, c.level);
        ASSERT_EQ(lines.size(), 2u);
        for (const con::Line &l : lines) {
            const con::Point m = centroid(l);
            const float to_low = std::min(dist(m, 1, 0), dist(m, 0, 1));
            const float to_high = std::min(dist(m, 0, 0), dist(m, 1, 1));
            // Connected high corners: each line cuts off a low corner.
            EXPECT_EQ(to_low < to_high, c.connected);
        }
    }
}

TEST_F(Fresh, ClosedAndBoundaryLinesAreTracedOnce)
{
    struct Case {
        const char *name;
        con::Grid g;
        float level;
        size_t lines;
        bool closed;
    };
    // Solved from exp(-4 r * r) = 0.5, which gives about 0.416.
    const float r = std::sqrt(std::log(2.0f)) / 2.0f;  // radius of a bump at 0.5
    // The plane cases fix what happens when grid values equal the level: at 0.5, the middle column
    // of the grid, exactly one line comes out, and at the maximum 1.0 none.
    const Case cases[] = {
        {"bump", con::grid(41, 41, -1, 1, -1, 1, [](float x, float y) { return bumps(x, y, 1); }), 0.5f, 1, true},
        {"three bumps", con::grid(121, 41, -1, 6, -1, 1, [](float x, float y) { return bumps(x, y, 3); }), 0.5f, 3,
         true},
        {"plane", con::grid(5, 4, 0, 1, 0, 1, [](float x, float) { return x; }), 0.3f, 1, false},
        {"level on grid values", con::grid(3, 3, 0, 1, 0, 1, [](float x, float) { return x; }), 0.5f, 1, false},
        {"level at the maximum", con::grid(3, 3, 0, 1, 0, 1, [](float x, float) { return x; }), 1.0f, 0, false},
        {"level below the data", con::grid(3, 3, 0, 1, 0, 1, [](float x, float) { return x; }), -1.0f, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<con::Line> lines = con::grid_lines(c.g, c.level);
        ASSERT_EQ(lines.size(), c.lines);
        for (const con::Line &l : lines) {
            ASSERT_GE(l.size(), 3u);
            // A closed line is recognised by its first point being stored again as its last.
            const bool closed = dist(l.front(), l.back().x, l.back().y) < 1e-6f;
            EXPECT_EQ(closed, c.closed);
            if (!c.closed) {
                // A plane x = level: every crossing lies on it, from edge to edge.
                for (const con::Point &p : l) EXPECT_NEAR(p.x, c.level, 1e-5);
                // The tracer may start at either edge, so the ends are compared without regard to
                // direction.
                EXPECT_NEAR(std::min(l.front().y, l.back().y), 0.0f, 1e-6);
                EXPECT_NEAR(std::max(l.front().y, l.back().y), 1.0f, 1e-6);
                continue;
            }
            const con::Point m = centroid(l);
            for (const con::Point &p : l) EXPECT_NEAR(dist(p, m.x, m.y), r, 0.02f);
        }
    }
}

TEST_F(Fresh, ContourPointsNeverOverflowTheirArrays)
{
    const con::Grid g = con::grid(121, 41, -1, 6, -1, 1, [](float x, float y) { return bumps(x, y, 3); });
    const std::vector<con::Line> all = con::grid_lines(g, 0.5f);
    ASSERT_EQ(all.size(), 3u);
    // Traced with ample room, this is the exact number of points the three lines need; the cases
    // below are built from it.
    const int total = static_cast<int>(all[0].size() + all[1].size() + all[2].size());
    struct Case {
        const char *name;
        int maxpts, maxray;
        int lines;           // lines reported
        int stored;          // points stored
        size_t pts_warnings, line_warnings;
    };
    const int first = static_cast<int>(all[0].size());
    // With five points too few the last line is cut short but still reported, with one warning.
    // With a single slot the first line is kept whole and each of the two others gives a warning
    // of its own.
    const Case cases[] = {
        {"exact room", total, 3, 3, total, 0, 0},
        {"points short", total - 5, 3, 3, total - 5, 1, 0},
        {"one line slot", total, 1, 1, first, 0, 2},
    };
    auto count = [](const std::string &s, const std::string &what) {
        size_t n = 0;
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
        return n;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const float fence = -999.0f;
        // The arrays are one element longer than conpts is told. The extra element must keep its
        // mark, or something was written past the end.
        std::vector<float> xp(static_cast<size_t>(c.maxpts) + 1, fence), yp(xp);
        std::vector<int> nray(static_cast<size_t>(c.maxray) + 1, -7);
        int n = -1;
        const std::string said = tvxtest::output_of([&] {
            conpts(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), 0.5f, xp.data(), yp.data(), c.maxpts,
                   nray.data(), c.maxray, &n);
        });
        EXPECT_EQ(n, c.lines);
        int sum = 0;
        // The lengths in nray must add up to the points really stored, also when the last line was
        // cut, since callers split the arrays by them.
        for (int k = 0; k < n; k++) sum += nray[static_cast<size_t>(k)];
        EXPECT_EQ(sum, c.stored);
        EXPECT_EQ(xp[static_cast<size_t>(c.maxpts)], fence);
        EXPECT_EQ(nray[static_cast<size_t>(c.maxray)], -7);
        EXPECT_EQ(count(said, "Too many contour points"), c.pts_warnings) << said;
        EXPECT_EQ(count(said, "Too many contour lines"), c.line_warnings) << said;
        if (c.maxray == 1) {
            EXPECT_EQ(nray[0], first);
        }
    }
}

namespace {

// The moves drawn in colour 5: the contour lines of a plot whose axes are
// drawn in the default colour.
std::vector<PlotMove> in_colour(const std::vector<PlotMove> &m, int colour)
{
    std::vector<PlotMove> out;
    // Moves ahead of the first colour change match no real colour and are dropped. The colour
    // items must still be in m: a list reduced to pen moves gives an empty result.
    int current = -1;
    for (const PlotMove &p : m) {
        if (p.pen == 0)
            current = p.colour;
        else if (current == colour)
            out.push_back(p);
    }
    return out;
}

void axis_system()
{
    axes::start();
    graf(0, 10, 0, 2, 0, 10, 0, 2);
    // Set after graf, so that the axes keep the default colour and in_colour can tell the contour
    // lines from them.
    setclr(5);
}

}  // namespace

TEST_F(Fresh, DrawnLinesFollowTheContourPoints)
{
    // A bump in the middle of the axis system, its circle of radius 0.416 far from the edges, so
    // no clipping changes the number of points.
    const con::Grid g = con::grid(41, 41, 0, 10, 0, 10, [](float x, float y) { return bumps(x - 5, y - 5, 1); });
    axis_system();
    const std::vector<con::Line> pts = con::grid_lines(g, 0.5f);
    contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), 0.5f);
    const std::vector<PlotMove> m = in_colour(axes::finish(), 5);
    ASSERT_EQ(pts.size(), 1u);
    // One move for each contour point: a pen-up move to the first, then draws.
    ASSERT_EQ(m.size(), pts[0].size());
    EXPECT_EQ(m[0].pen, 3);
    EXPECT_TRUE(std::all_of(m.begin() + 1, m.end(), [](const PlotMove &p) { return p.pen == 2; }));
}

TEST_F(Fresh, MatrixContoursSpreadOverTheAxisRange)
{
    // Evenly spaced coordinates from 0 to 10, the same places at which conmat spreads a bare
    // matrix over these axes, so both plots must agree.
    const con::Grid g = con::grid(21, 11, 0, 10, 0, 10, [](float x, float y) { return x + y; });
    axis_system();
    contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), 7.0f);
    const std::vector<PlotMove> a = in_colour(axes::finish(), 5);
    axis_system();
    conmat(g.z.data(), g.nx(), g.ny(), 7.0f);
    // A matrix with one column is refused with a warning. It must draw nothing either, or b would
    // have more moves than a.
    const std::string said = axes::said([&] { conmat(g.z.data(), 1, g.ny(), 7.0f); });
    const std::vector<PlotMove> b = in_colour(axes::finish(), 5);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) EXPECT_NEAR(a[i].x, b[i].x, 0.01);
    EXPECT_NE(said.find("Warning   2"), std::string::npos) << said;
}

namespace {

// A straight horizontal contour line across the axis system, drawn by
// concrv with n points; returns its moves in colour 5.
std::vector<PlotMove> straight_line(int n, int thick, bool labelled)
{
    axis_system();
    if (labelled) {
        labels("CONL", "CON");
        conlab("AB");
    }
    thkcrv(thick);
    std::vector<float> x, y;
    // n must be at least 2. The constant y keeps the whole line on one row, which line_rows
    // depends on.
    for (int i = 0; i < n; i++) x.push_back(10.0f * static_cast<float>(i) / static_cast<float>(n - 1)), y.push_back(5);
    concrv(x.data(), y.data(), n, 1.0f);
    return in_colour(axes::finish(), 5);
}

// The rows of the line itself: the y (in tenths of plot units) of at least
// 20 horizontal draws; text strokes make fewer.
std::set<long> line_rows(const std::vector<PlotMove> &m)
{
    std::map<long, int> draws;
    for (size_t i = 1; i < m.size(); i++)
        if (m[i].pen == 2 && std::fabs(m[i].y - m[i - 1].y) < 0.01 && std::fabs(m[i].x - m[i - 1].x) > 2)
            draws[std::lround(m[i].y * 10)]++;
    std::set<long> rows;
    for (const auto &[row, n] : draws)
        if (n >= 20) rows.insert(row);
    return rows;
}

}  // namespace

TEST_F(Fresh, LabelsSitInGapsOfTheLine)
{
    // The unlabelled line serves to find the row on which the labelled one must lie.
    const std::vector<PlotMove> plain = straight_line(200, 1, false);
    const std::vector<PlotMove> lab = straight_line(200, 1, true);
    const glbvar *rec = qqgglb();
    ASSERT_EQ(line_rows(plain).size(), 1u);
    // Back from tenths to plot units.
    const double row = static_cast<double>(*line_rows(plain).begin()) / 10;
    // The line breaks at the labels: moves on the line's row after its
    // start; the first gap comes after the first 100 plot units.
    std::vector<double> gaps;
    double x0 = 0;
    for (size_t i = 0; i < lab.size(); i++) {
        if (std::fabs(lab[i].y - row) > 0.01) continue;
        if (i == 0) x0 = lab[i].x;
        // A pen-up move on the row after the start is where the line goes on behind a label, so
        // each one stands for a gap.
        if (i > 0 && lab[i].pen == 3) gaps.push_back(lab[i].x);
    }
    ASSERT_FALSE(gaps.empty());
    EXPECT_GT(gaps[0] - x0, 100.0);
    // Text strokes lie off the line's row.
    const size_t off_row = static_cast<size_t>(
        std::count_if(lab.begin(), lab.end(), [&](const PlotMove &p) { return std::fabs(p.y - row) > 0.5; }));
    // Every label must bring strokes of its own, more than four moves off the row for each gap;
    // gaps without text would fail here.
    EXPECT_GT(off_row, 4 * gaps.size());
    // The text angle must be back at 0 after labels were drawn along the line.
    EXPECT_EQ(rec->text.angle, 0);
}

TEST_F(Fresh, ThickLabelledLinesAreCopiesWithOneText)
{
    const std::vector<PlotMove> one = straight_line(200, 1, true);
    const std::vector<PlotMove> three = straight_line(200, 3, true);
    // Thickness 3 gives three parallel copies, each on its own row.
    const std::set<long> rows = line_rows(three);
    ASSERT_EQ(rows.size(), 3u);
    // Counts the moves that lie on none of the three rows, which leaves the text. Were the label
    // drawn again with each copy, the thick line would have about three times as many as the
    // single one.
    auto off_rows = [&](const std::vector<PlotMove> &m) {
        return std::count_if(m.begin(), m.end(), [&](const PlotMove &p) {
            for (long r : rows)
                if (std::fabs(p.y - static_cast<double>(r) / 10) < 0.05) return false;
            return true;
        });
    };
    EXPECT_EQ(off_rows(one), off_rows(three));
    // The shift that places the copies must be taken back, or later lines would be drawn beside
    // their true place.
    EXPECT_EQ(qqgglb()->line.offset, 0.0f);
}

TEST_F(Fresh, LongSearchesKeepEveryPoint)
{
    // A label longer than the line: the search never ends, and the held
    // points, far more than the buffer takes at once, must all be drawn.
    axis_system();
    labels("CONL", "CON");
    conlab("A VERY LONG LABEL TEXT");
    height(200);
    const int n = 3000;
    std::vector<float> x, y;
    for (int i = 0; i < n; i++) {
        // x runs from 1 to 9 and y stays within 4.5 and 5.5, inside the axes from 0 to 10, so
        // clipping removes no point and all 3000 can be expected.
        x.push_back(1.0f + 8.0f * static_cast<float>(i) / static_cast<float>(n - 1));
        y.push_back(5.0f + 0.5f * std::sin(static_cast<float>(i) * 0.01f));
    }
    congap(5.0f);
    concrv(x.data(), y.data(), n, 1.0f);
    const std::vector<PlotMove> m = in_colour(axes::finish(), 5);
    // Every point is drawn once (a move to the pen's own position only
    // restarts the polyline).
    size_t drawn = 0;
    // Counts the first move, every draw, and a pen-up move only if it goes more than 1e-3 away
    // from the position before it.
    for (size_t i = 0; i < m.size(); i++)
        if (i == 0 || m[i].pen == 2 || std::hypot(m[i].x - m[i - 1].x, m[i].y - m[i - 1].y) > 1e-3) drawn++;
    EXPECT_EQ(drawn, static_cast<size_t>(n));
    EXPECT_EQ(m.front().pen, 3);
}

TEST_F(Fresh, LabelSettersCheckTheirValues)
{
    struct Case {
        void (*call)();
        bool refused;
    };
    // The order matters: the accepted calls come before the refused ones for the same setting, so
    // the values read afterwards also show that a refused call changed nothing. The limits are
    // tested as well: 0 is allowed for the first value of conmod and for congap, 1.0 is refused
    // for the second of conmod.
    const Case cases[] = {
        {[] { conmod(0.0f, 1.5f); }, false}, {[] { conmod(0.5f, 1.0f); }, true},
        {[] { conmod(-0.1f, 2.0f); }, true}, {[] { congap(0.0f); }, false},
        {[] { congap(-1.0f); }, true},
    };
    for (const Case &c : cases) {
        const std::string out = tvxtest::output_of(c.call);
        EXPECT_EQ(out.find("Warning   2") != std::string::npos, c.refused) << out;
    }
    const glbvar *rec = qqgglb();
    EXPECT_FLOAT_EQ(rec->bars.con_lead, 0.0f);
    EXPECT_FLOAT_EQ(rec->bars.con_bend, 1.5f);
    EXPECT_FLOAT_EQ(rec->bars.con_gap, 0.0f);
    // 26 letters are cut to the first 20, a to t.
    conlab("abcdefghijklmnopqrstuvwxyz");
    EXPECT_STREQ(rec->bars.con_label, "abcdefghijklmnopqrst");
}

TEST_F(Fresh, EdgeCrossingsAgreeWithAnIndependentContourer)
{
    const con::Grid g = con::grid(30, 25, -3, 3, -2, 2.5f, [](float x, float y) {
        return std::sin(x * 1.3f) * std::cos(y * 1.7f) + 0.1f * x;
    });
    // The Python text below repeats this level as a literal; the two must be changed together.
    const float level = 0.137f;
    std::string xs, ys, zs;
    auto put = [](std::string &s, float v) {
        char b[32];
        // Nine significant digits are enough to give back a float exactly, so both programs
        // contour the same numbers.
        std::snprintf(b, sizeof b, "%.9g\n", static_cast<double>(v));
        s += b;
    };
    for (float v : g.x) put(xs, v);
    for (float v : g.y) put(ys, v);
    // z is written with y running fastest. The Python side therefore reshapes to x by y and
    // transposes, as contourpy wants rows along y.
    for (float v : g.z) put(zs, v);
    // Relative names work because the fixture made the test's own directory the current one.
    tvxtest::write_file("x.txt", xs);
    tvxtest::write_file("y.txt", ys);
    tvxtest::write_file("z.txt", zs);
    // Our crossings of grid edges: the points on a grid line (the others
    // lie on the diagonals to the cell centres).
    auto on_grid = [&](const con::Point &p) {
        for (float v : g.x)
            if (std::fabs(p.x - v) < 1e-6f) return true;
        for (float v : g.y)
            if (std::fabs(p.y - v) < 1e-6f) return true;
        return false;
    };
    using Key = std::pair<long, long>;
    // Sets of positions rounded to 1e-4: direction, starting point, order of the lines and the
    // repeated end of a closed line do not affect the comparison.
    std::set<Key> ours, theirs;
    for (const con::Line &l : con::grid_lines(g, level))
        for (const con::Point &p : l)
            if (on_grid(p)) ours.insert({std::lround(p.x * 1e4), std::lround(p.y * 1e4)});
    const std::string out = con::reference(
        "import numpy as np, contourpy\n"
        "x = np.loadtxt('x.txt'); y = np.loadtxt('y.txt')\n"
        "z = np.loadtxt('z.txt').reshape(len(x), len(y)).T\n"
        "g = contourpy.contour_generator(x, y, z, name='serial', line_type='Separate')\n"
        "for line in g.lines(0.137):\n"
        "    for p in line:\n"
        "        print(repr(float(p[0])), repr(float(p[1])))\n");
    std::istringstream in(out);
    for (double a, b; in >> a >> b;) theirs.insert({std::lround(a * 1e4), std::lround(b * 1e4)});
    // Keeps the comparison from passing on two empty or nearly empty sets.
    ASSERT_GT(theirs.size(), 20u);
    EXPECT_EQ(ours, theirs);
}
