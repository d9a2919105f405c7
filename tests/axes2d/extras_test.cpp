// Secondary axes, grids, lines and axes through the origin, titles and
// extra labels, read back from the plot file's pen moves.
#include <algorithm>

#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"
#include "text/text.h"

using tvxtest::Fresh;

namespace {

// Segments of a plot that run the whole height (vertical) or width
// (horizontal) of the axis rectangle.
struct Lines {
    // Vertical lines keep their x and horizontal ones their y. Plot y grows downwards, so after
    // sorting horizontal[0] is the topmost line.
    std::vector<double> vertical, horizontal;
};

// px, py is the lower left corner of the axis rectangle. An axis of lx units covers px to px + lx
// - 1, so a full line is lx - 1 long, and the upper edge lies at py - ly + 1.
Lines spanning(const std::vector<axes::Segment> &segs, int px, int py, int lx, int ly)
{
    Lines out;
    for (const auto &s : segs) {
        // The length test accepts both drawing directions, and 0.6 absorbs rounding to whole plot
        // units. Checking the upper end is enough, as the length then fixes the lower one.
        if (std::fabs(s.x1 - s.x2) < 0.01 && std::fabs(std::fabs(s.y1 - s.y2) - (ly - 1)) < 0.6 &&
            std::min(s.y1, s.y2) > py - ly - 0.5)
            out.vertical.push_back(s.x1);
        if (std::fabs(s.y1 - s.y2) < 0.01 && std::fabs(std::fabs(s.x1 - s.x2) - (lx - 1)) < 0.6 &&
            std::min(s.x1, s.x2) > px - 0.5)
            out.horizontal.push_back(s.y1);
    }
    // Segments arrive in drawing order, but the tests pick lines by index.
    std::sort(out.vertical.begin(), out.vertical.end());
    std::sort(out.horizontal.begin(), out.horizontal.end());
    return out;
}

}  // namespace

TEST_F(Fresh, GridLinesPerLabelInterval)
{
    glbvar *rec = axes::start();
    // Without nograf the frame edges would be found as spanning lines too and spoil the counts.
    nograf();
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    const tvx_axdraw &p = rec->axdraw;
    const int px = p.pos_x, py = p.pos_y, lx = p.len[0], ly = p.len[1];
    // Two lines per X label interval and one per Y interval: 5 * 2 + 1 = 11 vertical and 5 * 1 + 1
    // = 6 horizontal lines.
    grid(2, 1);
    endgrf();
    const Lines l = spanning(axes::segments(axes::finish()), px, py, lx, ly);
    // X: every label and halfway between, 0, 1, .. 10.
    ASSERT_EQ(l.vertical.size(), 11u);
    // Adding 0.5 and truncating rounds to a whole plot unit: with px 300 and lx 1001, i = 3 gives
    // 600.5 and so 600.
    for (int i = 0; i <= 10; i++) EXPECT_NEAR(l.vertical[i], std::trunc(i * (lx - 1) / 10.0 + px + 0.5), 0.6) << i;
    // Y: the labels 0 .. 5 only.
    ASSERT_EQ(l.horizontal.size(), 6u);
    // The value 0 lies at the bottom, which has the largest y, so it is the last sorted entry and
    // the index runs backwards.
    for (int i = 0; i <= 5; i++)
        EXPECT_NEAR(l.horizontal[5 - i], std::trunc(py + 0.5 - i * (ly - 1) / 5.0), 0.6) << i;
}

TEST_F(Fresh, LinesThroughTheOriginOnlyInsideTheScaling)
{
    glbvar *rec = axes::start();
    nograf();
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f);
    const tvx_axdraw &p = rec->axdraw;
    // The second plot below is measured against these numbers as well, so both plots need the same
    // axis position and lengths.
    const int px = p.pos_x, py = p.pos_y, lx = p.len[0], ly = p.len[1];
    axgit();
    cross();
    endgrf();
    // 0 lies on the border, not strictly inside: nothing.
    for (const auto &m : axes::finish()) EXPECT_NE(m.pen, 2) << m.x << " " << m.y;

    axes::start();
    nograf();
    // Zero is now the middle of both scalings, hence one line each way at half the axis length.
    graf(-5.0f, 5.0f, -5.0f, 1.0f, -2.0f, 2.0f, -2.0f, 1.0f);
    axgit();
    endgrf();
    const Lines l = spanning(axes::segments(axes::finish()), px, py, lx, ly);
    ASSERT_EQ(l.vertical.size(), 1u);
    ASSERT_EQ(l.horizontal.size(), 1u);
    EXPECT_NEAR(l.vertical[0], px + (lx - 1) / 2.0, 0.6);
    EXPECT_NEAR(l.horizontal[0], py - (ly - 1) / 2.0, 0.6);

    // The crossed X axis: ticks without labels on y = 0.
    axes::start();
    nograf();
    graf(-5.0f, 5.0f, -5.0f, 1.0f, -2.0f, 2.0f, -2.0f, 1.0f);
    float x0, y0;
    // Converted before endgrf, while the scaling set by graf still applies.
    qqrel2(rec, 0.0f, 0.0f, &x0, &y0);
    xcross();
    endgrf();
    const auto segs = axes::segments(axes::finish());
    const double yaxis = std::trunc(y0 + 0.5f);
    // Ten label intervals with two ticks each, plus the closing one, make 21.
    EXPECT_EQ(axes::ticks_on_x_axis(segs, yaxis, px, px + lx - 1).size(), 21u);
    for (const auto &s : segs) EXPECT_FALSE(s.y1 > yaxis + 30 || s.y2 > yaxis + 30) << "no labels below";
}

TEST_F(Fresh, SecondaryAxisAtLevelOne)
{
    axes::start();
    // With no label strokes, what lies well below the ticks can be taken for the axis name.
    labels("NONE", "X");
    // The lower page edge lies at 2099 on the landscape page.
    xaxis(0.0f, 100.0f, 0.0f, 20.0f, 1000, "Secondary", 0, 300, 1500);
    EXPECT_EQ(getlev(), 1);
    // The refused call goes into the same plot, so the count of 11 ticks below also shows that it
    // added none.
    const std::string out = axes::said([] { xaxis(0.0f, 100.0f, 0.0f, 0.0f, 1000, "", 0, 300, 1500); });
    EXPECT_NE(out.find("Warning   9"), std::string::npos) << out;
    const auto segs = axes::segments(axes::finish());
    // An axis of length 1000 starting at 300 ends at 1299, so its line is 999 units long.
    bool line = false;
    for (const auto &s : segs)
        if (std::fabs(s.y1 - 1500) < 0.6 && std::fabs(s.y2 - 1500) < 0.6 && std::fabs(std::fabs(s.x2 - s.x1) - 999) < 0.6)
            line = true;
    EXPECT_TRUE(line);
    // Ticks every 10 below the axis, and the name further below.
    EXPECT_EQ(axes::ticks_on_x_axis(segs, 1500, 300, 1299).size(), 11u);
    // The largest y is the lowest point on the page.
    double lowest = 0;
    for (const auto &s : segs) lowest = std::max({lowest, s.y1, s.y2});
    EXPECT_GT(lowest, 1530);
}

TEST_F(Fresh, TitleLinesAndUnderline)
{
    glbvar *rec = axes::start();
    nograf();
    EXPECT_NE(axes::said([] { titlin("x", 5); }).find("Warning   2"), std::string::npos);
    titlin("Second line", -2);
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    const tvx_axdraw &p = rec->axdraw;
    const int h = rec->text.height;
    // Measured before the plot ends, with the text settings title() will use.
    const int w = qqnlms(rec, "Second line");
    title();
    endgrf();
    const auto segs = axes::segments(axes::finish());
    const int x = p.pos_x + (p.len[0] - w) / 2;
    const int y = static_cast<int>(p.pos_y - p.len[1] - 2 * rec->text.line_spacing * h - 3 * h);
    // The underline runs a fifth of the text height below the text and extends half a height past
    // both ends.
    const int yl = static_cast<int>(1.2 * h + y);
    bool underline = false;
    for (const auto &s : segs)
        if (std::fabs(s.y1 - yl) < 0.6 && std::fabs(s.y2 - yl) < 0.6 && std::fabs(std::min(s.x1, s.x2) - (x - h / 2)) < 0.6 &&
            std::fabs(std::max(s.x1, s.x2) - (x + w + h / 2)) < 0.6)
            underline = true;
    EXPECT_TRUE(underline);
}

TEST_F(Fresh, ExtraLabelAboveTheUpperEdge)
{
    glbvar *rec = axes::start();
    nograf();
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    const tvx_axdraw &p = rec->axdraw;
    const int top = p.pos_y - p.len[1] + 1;
    const int major = p.tic_major;
    float xp, yp;
    qqrel2(rec, 7.5f, 5.0f, &xp, &yp);
    const int x = static_cast<int>(xp + 0.5f);
    // Tick kind 2 draws a tick of major length, which the search below relies on.
    addlab("extra", 7.5f, 2, "XTOP");
    EXPECT_NE(axes::said([] { addlab("bad", 1.0f, 1, "W"); }).find("Warning   2"), std::string::npos);
    EXPECT_NE(axes::said([] { addlab("z", 1.0f, 1, "Z"); }).find("Warning   3"), std::string::npos);
    // The type is set by hand to reach the refusal, and put back before endgrf closes the system
    // that graf opened.
    rec->axsys.type = 3;
    const std::string out = axes::said([] { addlab("box", 1.0f, 1, "X"); });
    EXPECT_NE(out.find("Additonal labels for graf3d are not supported"), std::string::npos) << out;
    rec->axsys.type = 0;
    endgrf();
    const auto segs = axes::segments(axes::finish());
    bool tick = false;
    // Smaller y is higher, so the minimum over all strokes finds the top of the label.
    double highest = top;
    for (const auto &s : segs) {
        if (std::fabs(s.x1 - x) < 0.6 && std::fabs(s.x2 - x) < 0.6 && std::fabs(std::max(s.y1, s.y2) - top) < 0.6 &&
            std::fabs(std::fabs(s.y1 - s.y2) - major) < 0.6)
            tick = true;
        highest = std::min({highest, s.y1, s.y2});
    }
    EXPECT_TRUE(tick);
    // The label stands above the tick and the label distance.
    EXPECT_LT(highest, top - major - p.lab_dist[0]);
}
