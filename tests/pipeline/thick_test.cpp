// Thick lines on a device without native widths: centre line first, then
// the nested outlines with their caps and joins.
#include "pipeline/pipeline.h"

using pipeline::expect_moves;
using pipeline::finish_plot;
using pipeline::Move;
using pipeline::start_plot;
using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

std::vector<PlotMove> stroke(int width, int cap, int join, const std::vector<Move> &pts)
{
    glbvar *rec = start_plot();
    rec->line.width = width;
    rec->line.cap = cap;
    rec->line.join = join;
    qqmove(rec, static_cast<float>(pts[0].x), static_cast<float>(pts[0].y));
    for (size_t i = 1; i < pts.size(); i++) qqdraw(rec, static_cast<float>(pts[i].x), static_cast<float>(pts[i].y));
    qqstrk(rec);
    return finish_plot();
}

int count_pen(const std::vector<PlotMove> &m, int pen)
{
    int n = 0;
    for (const PlotMove &p : m) n += p.pen == pen;
    return n;
}

bool has_point(const std::vector<PlotMove> &m, double x, double y)
{
    for (const PlotMove &p : m)
        if (p.pen != 0 && std::fabs(p.x - x) < 0.01 && std::fabs(p.y - y) < 0.01) return true;
    return false;
}

}  // namespace

TEST_F(Fresh, ThickSegmentGetsItsOutline)
{
    // Width 3 with unit factor 1: one outline at half width 1.5.
    expect_moves(stroke(3, 2, 2, {{3, 100, 500}, {2, 200, 500}}),
                 {{3, 100, 500}, {2, 200, 500}, {3, 98.5, 498.5}, {2, 201.5, 498.5}, {2, 201.5, 501.5},
                  {2, 98.5, 501.5}, {2, 98.5, 498.5}},
                 0.01, "LONG caps");
    expect_moves(stroke(3, 0, 2, {{3, 100, 500}, {2, 200, 500}}),
                 {{3, 100, 500}, {2, 200, 500}, {3, 100, 498.5}, {2, 200, 498.5}, {2, 200, 501.5},
                  {2, 100, 501.5}, {2, 100, 498.5}},
                 0.01, "CUT caps");
    expect_moves(stroke(1, 2, 2, {{3, 100, 500}, {2, 200, 500}}), {{3, 100, 500}, {2, 200, 500}}, 0.01, "thin");
    expect_moves(stroke(9, 2, 2, {{3, 100, 500}}), {{3, 100, 500}}, 0.01, "one point");
}

TEST_F(Fresh, RoundCapsAreArcsAroundTheEnds)
{
    // Width 9: outlines at 1.5, 3 and 4.5; arcs of 0, 3 and 5 points.
    std::vector<PlotMove> m = stroke(9, 1, 2, {{3, 100, 500}, {2, 200, 500}});
    EXPECT_EQ(count_pen(m, 2) + count_pen(m, 3), 2 + 5 + (5 + 6) + (5 + 10));
    int arcs = 0;
    for (const PlotMove &p : m) {
        if (p.pen == 0) continue;
        const double cx = p.x > 150 ? 200 : 100;
        const double r = std::hypot(p.x - cx, p.y - 500);
        const bool beyond = p.x > 200.01 || p.x < 99.99;
        if (!beyond) continue;
        arcs++;
        EXPECT_TRUE(std::fabs(r - 3.0) < 0.01 || std::fabs(r - 4.5) < 0.01) << p.x << "," << p.y;
    }
    EXPECT_EQ(arcs, 2 * (3 + 5));
}

TEST_F(Fresh, OpenOutlineIsOneConnectedPath)
{
    // Forward along the left side, back along the right, bevelled joins,
    // cut ends, closed at the start.
    expect_moves(stroke(3, 0, 2, {{3, 100, 500}, {2, 200, 500}, {2, 200, 600}}),
                 {{3, 100, 500},
                  {2, 200, 500},
                  {2, 200, 600},
                  {3, 100, 498.5},
                  {2, 200, 498.5},
                  {2, 201.5, 500},
                  {2, 201.5, 600},
                  {2, 198.5, 600},
                  {2, 198.5, 500},
                  {2, 200, 501.5},
                  {2, 100, 501.5},
                  {2, 100, 498.5}});
}

TEST_F(Fresh, ClosedAndOpenPolylineOutlines)
{
    const std::vector<Move> square = {{3, 100, 100}, {2, 200, 100}, {2, 200, 200}, {2, 100, 200}, {2, 100, 100}};
    const std::vector<Move> open = {{3, 100, 100}, {2, 200, 100}, {2, 200, 200}, {2, 100, 200}};
    // A closed line: two separate closed outlines per level, so three moves.
    std::vector<PlotMove> c = stroke(3, 2, 2, square);
    EXPECT_EQ(count_pen(c, 3), 3) << pipeline::show(c);
    // Its outer outline runs at half width 1.5 outside the square.
    EXPECT_TRUE(has_point(c, 98.5, 98.5) || has_point(c, 200, 98.5)) << pipeline::show(c);
    // An open line: one connected outline per level, with its end caps.
    std::vector<PlotMove> o = stroke(3, 2, 2, open);
    EXPECT_EQ(count_pen(o, 3), 2) << pipeline::show(o);
    EXPECT_TRUE(has_point(o, 98.5, 98.5)) << pipeline::show(o);   // LONG cap at the start
    EXPECT_TRUE(has_point(o, 98.5, 201.5)) << pipeline::show(o);  // and at the end
    // Width 5: two nested levels, each one connected path.
    EXPECT_EQ(count_pen(stroke(5, 2, 2, open), 3), 3);
}

TEST_F(Fresh, SharpJoinsAreMitredWithinTheLimit)
{
    struct Case {
        const char *what;
        int join;
        std::vector<Move> pts;
        double x, y;  // a corner point of the outline
        bool present;
    } cases[] = {
        {"right angle, SHAR", 0, {{3, 100, 500}, {2, 200, 500}, {2, 200, 600}}, 201.5, 498.5, true},
        {"right angle, TRUN", 2, {{3, 100, 500}, {2, 200, 500}, {2, 200, 600}}, 201.5, 498.5, false},
        {"right angle, TRUN bevel", 2, {{3, 100, 500}, {2, 200, 500}, {2, 200, 600}}, 200, 498.5, true},
        {"turn back, SHAR over the limit", 0, {{3, 100, 500}, {2, 200, 500}, {2, 100, 505}}, 200, 498.5, true},
    };
    for (const Case &c : cases) {
        std::vector<PlotMove> m = stroke(3, 0, c.join, c.pts);
        EXPECT_EQ(has_point(m, c.x, c.y), c.present) << c.what << ":" << pipeline::show(m);
        for (const PlotMove &p : m) EXPECT_LT(p.x, 210) << c.what;  // no runaway miter
    }
}
