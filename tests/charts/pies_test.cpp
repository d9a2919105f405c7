// Pie charts: segment angles, explosion, the 3-D disc, label boxes inside
// and outside with connectors, the value texts and the setters.
#include <cstring>
#include <string>
#include <vector>

#include "charts/chart_test.h"
#include "charts/charts.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

// Starts a GKSVEX plot for pies drawn as outlines only.
glbvar *start_outlines()
{
    glbvar *rec = axes::start();
    shdpat(0);
    for (int i = 1; i <= 30; i++) patcyc(i, 0);
    return rec;
}

// The polylines of a plot: each from a move to the last draw after it; a
// move to the point where the line before it ended continues that line
// (the pipeline flushes long lines in pieces).
std::vector<std::vector<PlotMove>> polylines(const std::vector<PlotMove> &m)
{
    std::vector<std::vector<PlotMove>> out;
    for (const PlotMove &p : m) {
        if (p.pen == 0) continue;
        if (p.pen == 3 && !out.empty() && std::fabs(out.back().back().x - p.x) < 0.01 &&
            std::fabs(out.back().back().y - p.y) < 0.01)
            continue;
        if (p.pen == 3 || out.empty()) out.emplace_back();
        out.back().push_back(p);
    }
    return out;
}

struct Extent {
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    void add(const PlotMove &p)
    {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    }
};

struct Centre {
    int x, y, r;
};

// The pie's centre and radius from the invisible axis system.
Centre centre_of(const glbvar *rec)
{
    const tvx_axdraw &a = rec->axdraw;
    return {a.pos_x + a.len[0] / 2, a.pos_y - a.len[1] / 2, std::min(a.len[0], a.len[1]) / 2};
}

}  // namespace

TEST_F(Fresh, EqualValuesSplitThePie)
{
    glbvar *rec = start_outlines();
    labels("NONE", "PIE");
    const float x[2] = {1, 1};
    piegrf(" ", 0, x, 2);
    EXPECT_EQ(rec->base.level, 2);
    const Centre c = centre_of(rec);
    endgrf();
    const auto lines = polylines(axes::finish());
    ASSERT_EQ(lines.size(), 2u);
    // The first segment runs from 270 through 0 to 90 degrees: the right
    // half; the second the left half. Both are closed through the centre.
    double xmin = 1e9, xmax = -1e9;
    for (const PlotMove &p : lines[0]) xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    EXPECT_NEAR(xmin, c.x, 0.51);
    EXPECT_NEAR(xmax, c.x + c.r, 0.51);
    EXPECT_NEAR(lines[0].front().x, c.x, 0.51);
    EXPECT_NEAR(lines[0].front().y, c.y + c.r, 0.51);
    xmin = 1e9, xmax = -1e9;
    for (const PlotMove &p : lines[1]) xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    EXPECT_NEAR(xmin, c.x - c.r, 0.51);
    EXPECT_NEAR(xmax, c.x, 0.51);
}

TEST_F(Fresh, NegativeValuesExplode)
{
    glbvar *rec = start_outlines();
    labels("NONE", "PIE");
    const float x[2] = {1, -1};
    piegrf(" ", 0, x, 2);
    const Centre c = centre_of(rec);
    endgrf();
    const auto lines = polylines(axes::finish());
    ASSERT_EQ(lines.size(), 2u);
    // The second segment's centre moves by 0.08 r along its mid angle of
    // 180 degrees; the first stays.
    const int off = static_cast<int>(0.08f * c.r + 0.5f);
    auto has_point = [](const std::vector<PlotMove> &l, double x, double y) {
        for (const PlotMove &p : l)
            if (std::fabs(p.x - x) < 0.51 && std::fabs(p.y - y) < 0.51) return true;
        return false;
    };
    EXPECT_TRUE(has_point(lines[0], c.x, c.y));
    EXPECT_TRUE(has_point(lines[1], c.x - off, c.y));
    EXPECT_FALSE(has_point(lines[1], c.x, c.y));
}

TEST_F(Fresh, ZeroValueKeepsItsLegendEntry)
{
    glbvar *rec = start_outlines();
    labels("NONE", "PIE");
    const float x[3] = {1, 0, 1};
    piegrf(" ", 0, x, 3);
    EXPECT_EQ(rec->legend.highest, 3);
    EXPECT_EQ(rec->legend.pattern[1], 0);  // a filled entry with its pattern
    endgrf();
    EXPECT_EQ(polylines(axes::finish()).size(), 2u);
    // A single value is the whole disc.
    start_outlines();
    labels("NONE", "PIE");
    piegrf(" ", 0, x, 1);
    const Centre c = centre_of(qqgglb());
    endgrf();
    const auto lines = polylines(axes::finish());
    ASSERT_EQ(lines.size(), 1u);
    double xmin = 1e9, xmax = -1e9;
    for (const PlotMove &p : lines[0]) xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    EXPECT_NEAR(xmin, c.x - c.r, 0.51);
    EXPECT_NEAR(xmax, c.x + c.r, 0.51);
}

TEST_F(Fresh, RefusedPies)
{
    glbvar *rec = start_outlines();
    const float x[2] = {0, 0};
    std::string out = axes::said([&] { piegrf(" ", 0, x, 0); });
    EXPECT_NE(out.find("Warning   2: Incorrect parameter in PIEGRF!   (   0)"), std::string::npos) << out;
    EXPECT_EQ(rec->base.level, 1);
    out = axes::said([&] { piegrf(" ", 0, x, 2); });
    EXPECT_NE(out.find("Warning  29: Sum of data is zero in PIEGRF"), std::string::npos) << out;
    EXPECT_EQ(rec->base.level, 2);
    out = axes::said([&] { piegrf(" ", 0, x, 2); });
    EXPECT_NE(out.find("Warning   3"), std::string::npos) << out;
    endgrf();
    axes::finish();
}

TEST_F(Fresh, ThreeDimensionalDisc)
{
    glbvar *rec = start_outlines();
    labels("NONE", "PIE");
    pietyp("3D");
    const float x[2] = {1, 1};
    piegrf(" ", 0, x, 2);
    const Centre c = centre_of(rec);
    endgrf();
    const auto moves = axes::finish();
    // An elliptic disc of minor radius 0.797 r standing on a side wall of
    // 0.2 r, outlined in the foreground colour.
    const int rb = static_cast<int>(c.r * (std::sqrt(0.5f) + 45.0f / 500.0f));
    const int d = static_cast<int>(c.r * 0.2f);
    double ymin = 1e9, ymax = -1e9, xmax = -1e9;
    for (const PlotMove &p : moves) {
        if (p.pen == 0) continue;
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
        xmax = std::max(xmax, p.x);
    }
    EXPECT_NEAR(ymin, c.y - rb, 1.01);
    EXPECT_NEAR(ymax, c.y + rb + d, 1.01);
    EXPECT_NEAR(xmax, c.x + c.r, 1.01);
}

TEST_F(Fresh, OutsideLabelWithBrokenConnector)
{
    glbvar *rec = start_outlines();
    labpos("EXTE", "PIE");
    const float x[2] = {1, 1};
    piegrf(" ", 0, x, 2);
    const Centre c = centre_of(rec);
    int bw = 0, bh = 0;
    boxsiz(rec, " ", 0, 1, 1.0f, 50.0f, &bw, &bh);
    endgrf();
    EXPECT_GT(bw, 0);
    EXPECT_GT(bh, 0);
    // The first segment's label sits right of the pie: its box starts a
    // 40-unit run right of the anchor r + 100 from the centre, and a plain
    // line joins the box edge to the anchor.
    const double px = c.x + c.r + 100, bx = px + 40;
    const auto lines = polylines(axes::finish());
    bool run = false;
    double box_left = 1e9;
    for (const auto &l : lines) {
        if (l.size() == 2 && std::fabs(l[0].x - bx) < 0.51 && std::fabs(l[1].x - px) < 0.51 &&
            std::fabs(l[0].y - c.y) < 1.01 && std::fabs(l[1].y - c.y) < 1.01)
            run = true;
        for (const PlotMove &p : l)
            if (p.x > c.x + c.r + 110) box_left = std::min(box_left, p.x);
    }
    EXPECT_TRUE(run);
    EXPECT_NEAR(box_left, bx, 1.01);
}

TEST_F(Fresh, LabelBoxContents)
{
    glbvar *rec = axes::start();
    char buf[TVX_VALUE_LINE];
    bldstr(buf, sizeof buf, "Val", "", 12.5f, 2, 0);
    EXPECT_STREQ(buf, "Val 12.50 ");
    bldstr(buf, sizeof buf, "", "", 25.0f, 2, 1);
    EXPECT_STREQ(buf, "25.00% ");
    bldstr(buf, sizeof buf, "  ", "units", 3.0f, -1, 0);
    EXPECT_STREQ(buf, "3 units");
    // The longest value text: 100 decimals between two texts of 20.
    bldstr(buf, sizeof buf, "12345678901234567890", "abcdefghijabcdefghij", -3.0e38f, 100, 1);
    const std::string s(buf);
    EXPECT_EQ(s.substr(0, 21), "12345678901234567890 ");
    EXPECT_EQ(s.substr(s.size() - 22), "% abcdefghijabcdefghij");
    EXPECT_GT(s.size(), 140u);
    std::memset(buf, 'x', sizeof buf);
    bldstr(buf, 8, "left", "", 1.0f, 3, 0);
    EXPECT_STREQ(buf, "left 1.");

    // BOTH: the segment's text lines, the value line with the texts, then
    // the percentage.
    char cbuf[4 * 10];
    std::memset(cbuf, ' ', sizeof cbuf);
    legini(cbuf, 4, 10);
    leglin(cbuf, "first", 1);
    leglin(cbuf, "second", 2);
    leglin(cbuf, "third", 3);
    labels("BOTH", "PIE");
    labdig(2, "PIE");
    pielab("Val", "LEFT");
    int w = 0, h = 0;
    boxsiz(rec, cbuf, 2, 2, 12.5f, 25.0f, &w, &h);
    const float H = static_cast<float>(rec->text.height), sp = rec->text.line_spacing;
    const int f = rec->axdraw.frame;
    EXPECT_EQ(h, static_cast<int>(H + 2.5f * H * sp + 2.0f * f + 0.5f));  // "third", value, percentage
    EXPECT_EQ(w, static_cast<int>(nlmess("Val 12.50 ") + 0.5f * H * sp + 2.0f * f + 0.5f));
    labels("NONE", "PIE");
    boxsiz(rec, cbuf, 0, 1, 1.0f, 1.0f, &w, &h);
    EXPECT_EQ(w + h, 0);
    axes::finish();
}

TEST_F(Fresh, PieSettings)
{
    glbvar *rec = axes::start();
    const tvx_bars before = rec->bars;
    const int c1[31] = {1, 256}, c2[31] = {3, 4};
    std::string out = axes::said([&] {
        pieopt(0.2f, 100.0f);
        pieopt(0.0f, 45.0f);
        pieclr(c1, c2, 31);
        piebor(300);
        pievec(10000, "ARRO");
    });
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6) << out;
    EXPECT_FLOAT_EQ(rec->bars.pie_angle, 45.0f);
    EXPECT_FLOAT_EQ(rec->bars.pie_thick, 0.2f);
    // A bad colour keeps the valid pairs but not the count.
    out = axes::said([&] { pieclr(c1, c2, 2); });
    EXPECT_NE(out.find("( 256)"), std::string::npos) << out;
    EXPECT_EQ(rec->bars.pie_ncolours, before.pie_ncolours);
    EXPECT_EQ(rec->bars.pie_top[0], 1);
    EXPECT_EQ(rec->bars.pie_side[0], 3);
    pieopt(0.5f, 90.0f);
    pieclr(c2, c1, 1);
    piebor(5);
    pieexp();
    pielab("before the value...............", "LEFT");
    pielab("after", "RIGH");
    pietyp("3d");
    pievec(1201, "STRA");
    chnpie("BOTH");
    EXPECT_FLOAT_EQ(rec->bars.pie_angle, 90.0f);
    EXPECT_EQ(rec->bars.pie_ncolours, 1);
    EXPECT_EQ(rec->bars.pie_border, 5);
    EXPECT_EQ(rec->bars.pie_explode, 1);
    EXPECT_STREQ(rec->bars.pie_before, "before the value....");
    EXPECT_STREQ(rec->bars.pie_after, "after");
    EXPECT_EQ(rec->bars.pie_type, 1);
    EXPECT_EQ(rec->bars.pie_vec_code, 1201);
    EXPECT_EQ(rec->bars.pie_vec_kind, 1);
    EXPECT_EQ(rec->bars.pie_change, 3);
    axes::finish();
}

TEST_F(Fresh, LabelsInsideAndAligned)
{
    // Half a pie each: the inner circle of a half segment has radius r / 2,
    // so each label box is centred halfway out along the mid angle.
    glbvar *rec = start_outlines();
    noarln();
    const float x[2] = {1, 1};
    piegrf(" ", 0, x, 2);
    const Centre c = centre_of(rec);
    endgrf();
    Extent right, left;
    for (const PlotMove &p : axes::finish()) {
        if (p.pen == 0) continue;
        (p.x > c.x ? right : left).add(p);
    }
    EXPECT_NEAR((right.x1 + right.x2) / 2, c.x + c.r / 2, rec->text.height);
    EXPECT_NEAR((right.y1 + right.y2) / 2, c.y, rec->text.height);
    EXPECT_NEAR((left.x1 + left.x2) / 2, c.x - c.r / 2, rec->text.height);

    // Aligned outside labels: every box on the right starts r + 120 from
    // the centre, every box on the left ends there, framed, all as wide as
    // the widest.
    start_outlines();
    noarln();
    labpos("ALIG", "PIE");
    pievec(0, "NONE");
    const float v[4] = {1, 1, 1, 3};
    piegrf(" ", 0, v, 4);
    const Centre d = centre_of(qqgglb());
    endgrf();
    double rmin = 1e9, lmax = -1e9;
    for (const PlotMove &p : axes::finish()) {
        if (p.pen == 0) continue;
        if (p.x > d.x) rmin = std::min(rmin, p.x);
        if (p.x < d.x) lmax = std::max(lmax, p.x);
    }
    EXPECT_NEAR(rmin, d.x + d.r + 120, 1.01);
    EXPECT_LE(lmax, d.x - d.r - 120 + 1.01);
}
