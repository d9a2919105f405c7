// The rectangular axis system: scaling checks, the axes and ticks that
// reach the plot file, end labels, centring, crossed systems.
#include <algorithm>

#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"

using tvxtest::Fresh;

namespace {

// Plot x of the value v on an axis at pos of length len scaled from a to e.
double at(int pos, int len, double a, double e, double v)
{
    return std::trunc((v - a) * (len - 1) / (e - a) + pos + 0.5);
}

}  // namespace

TEST_F(Fresh, GrafDrawsTheAxesTicksAndFrame)
{
    glbvar *rec = axes::start();
    labels("NONE", "XY");
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    EXPECT_EQ(getlev(), 2);
    const int px = rec->axdraw.pos_x, py = rec->axdraw.pos_y, lx = rec->axdraw.len[0], ly = rec->axdraw.len[1];
    const int major = rec->axdraw.tic_major, minor = rec->axdraw.tic_minor;
    endgrf();
    EXPECT_EQ(getlev(), 1);
    const auto segs = axes::segments(axes::finish());

    // Lower X axis: 11 ticks below the axis, major at the labels 0, 2 .. 10.
    auto lower = axes::ticks_on_x_axis(segs, py, px, px + lx - 1);
    std::sort(lower.begin(), lower.end(), [](const axes::Tick &a, const axes::Tick &b) { return a.at < b.at; });
    ASSERT_EQ(lower.size(), 11u);
    for (int i = 0; i <= 10; i++) {
        EXPECT_NEAR(lower[i].at, at(px, lx, 0, 10, i), 0.01) << i;
        EXPECT_NEAR(lower[i].length, i % 2 == 0 ? major : minor, 0.01) << i;
    }
    // Upper X axis: ticks only, pointing up (outside).
    const auto upper = axes::ticks_on_x_axis(segs, py - ly + 1, px, px + lx - 1);
    ASSERT_EQ(upper.size(), 11u);
    for (const auto &t : upper) EXPECT_LT(t.length, 0.0);
    // Left Y axis: 0 .. 5 with a tick every half unit, pointing left.
    auto left = axes::ticks_on_y_axis(segs, px, py - ly + 1, py);
    ASSERT_EQ(left.size(), 11u);
    std::sort(left.begin(), left.end(), [](const axes::Tick &a, const axes::Tick &b) { return a.at > b.at; });
    for (int i = 0; i <= 10; i++) {
        EXPECT_NEAR(left[i].at, std::trunc(py + 0.5 - i * 0.5 * (ly - 1) / 5.0), 0.01) << i;
        EXPECT_NEAR(left[i].length, i % 2 == 0 ? -major : -minor, 0.01) << i;
    }
    // Right Y axis: ticks to the right.
    const auto right = axes::ticks_on_y_axis(segs, px + lx - 1, py - ly + 1, py);
    ASSERT_EQ(right.size(), 11u);
    for (const auto &t : right) EXPECT_GT(t.length, 0.0);
}

TEST_F(Fresh, GrafChecksTheScaling)
{
    struct Case {
        float x[4];
        const char *warning;  // empty: none
        int level;
    } cases[] = {
        {{0, 10, 0, 0}, "Warning   9: Step equal zero in GRAF", 1},
        {{3, 3, 3, 1}, "Warning  10: Begin and end of scaling are equal in GRAF", 1},
        {{0, 10, 1, -2}, "Warning  50: Incorrect sign for step in GRAF", 2},
        {{0, 10, 12, 2}, "Warning  12: Startlabel out of scaling in GRAF", 2},
        {{10, 0, 10, -2}, "", 2},
    };
    axes::start();
    for (const Case &c : cases) {
        const std::string out = axes::said([&] { graf(c.x[0], c.x[1], c.x[2], c.x[3], 0, 5, 0, 1); });
        if (c.warning[0] != '\0') {
            EXPECT_NE(out.find(c.warning), std::string::npos) << out;
        } else {
            EXPECT_EQ(out, "");
        }
        EXPECT_EQ(getlev(), c.level) << c.x[0] << " " << c.x[1] << " " << c.x[2] << " " << c.x[3];
        if (getlev() == 2) endgrf();
    }
    // A reversed axis maps its start to the left end.
    graf(10, 0, 10, -2, 0, 5, 0, 1);
    EXPECT_FLOAT_EQ(xposn(10.0f), static_cast<float>(qqgglb()->axdraw.pos_x));
    endgrf();
    // Only at level 1.
    const std::string out = axes::said([] { endgrf(); graf(0, 1, 0, 1, 0, 1, 0, 1); graf(0, 1, 0, 1, 0, 1, 0, 1); });
    EXPECT_NE(out.find("Warning   3: Incorrect level in GRAF"), std::string::npos) << out;
    endgrf();
    axes::finish();
}

TEST_F(Fresh, CrossedAxisSystems)
{
    glbvar *rec = axes::start();
    rec->axdraw.style = 1;
    std::string out = axes::said([] { graf(1, 10, 1, 1, -1, 1, -1, 1); });
    EXPECT_NE(out.find("No origin found for crossed axis system in GRAF"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 1);
    scale("LOG", "X");
    out = axes::said([] { graf(0, 1, 0, 1, -1, 1, -1, 1); });
    EXPECT_NE(out.find("Crossed axis systems must have linear scaling"), std::string::npos) << out;
    scale("LIN", "X");
    // The origin is where (0, 0) is drawn.
    graf(-5, 5, -5, 1, -2, 2, -2, 1);
    ASSERT_EQ(getlev(), 2);
    EXPECT_EQ(rec->axdraw.org_x, nxposn(0.0f));
    EXPECT_EQ(rec->axdraw.org_y, nyposn(0.0f));
    endgrf();
    axes::finish();
}

TEST_F(Fresh, LogAxisGetsDecadeTicks)
{
    glbvar *rec = axes::start();
    scale("LOG", "X");
    labels("NONE", "XY");
    rec->axdraw.ticks[0] = 4;
    graf(0, 3, 0, 1, 0, 5, 0, 1);
    const int px = rec->axdraw.pos_x, py = rec->axdraw.pos_y, lx = rec->axdraw.len[0];
    const int major = rec->axdraw.tic_major, minor = rec->axdraw.tic_minor;
    endgrf();
    const auto lower = axes::ticks_on_x_axis(axes::segments(axes::finish()), py, px, px + lx - 1);
    std::vector<double> majors, minors;
    for (const auto &t : lower) (std::fabs(t.length - major) < 0.01 ? majors : minors).push_back(t.at);
    EXPECT_EQ(majors.size(), 4u);
    ASSERT_EQ(minors.size(), 24u);
    std::sort(minors.begin(), minors.end());
    for (int d = 0; d < 3; d++)
        for (int k = 2; k <= 9; k++) {
            const double v = d + std::log10(static_cast<double>(k));
            EXPECT_NEAR(minors[d * 8 + k - 2], px + std::round(v * (lx - 1) / 3.0), 0.01) << d << " " << k;
        }
    for (const auto &t : lower) {
        if (std::fabs(t.length - major) >= 0.01) {
            EXPECT_NEAR(t.length, minor, 0.01);
        }
    }
}

TEST(EndLabels, Modes)
{
    struct Case {
        int n, mode, first, last, inc;
    } cases[] = {
        {6, 0, 0, 6, 1}, {6, 1, 1, 6, 1}, {6, 2, 0, 5, 1}, {6, 3, 1, 5, 1},
        {6, 4, 0, 6, 6}, {6, 5, 0, 0, 1}, {6, 6, 6, 6, 1},
        {1, 4, 0, 1, 1},   // one interval: both ends
        {0, 4, 0, 0, 1},   // no whole interval: the first label, and the loop moves on
    };
    for (const Case &c : cases) {
        int f = -9, l = -9, i = -9;
        endpar(c.n, c.mode, &f, &l, &i);
        EXPECT_EQ(f, c.first) << c.n << " " << c.mode;
        EXPECT_EQ(l, c.last) << c.n << " " << c.mode;
        EXPECT_EQ(i, c.inc) << c.n << " " << c.mode;
    }
}

TEST_F(Fresh, LabelLoopsEndForAnyScaling)
{
    glbvar *rec = axes::start();
    // Only the end labels, and a step longer than the scaling.
    rec->axdraw.ends[0] = rec->axdraw.ends[1] = 4;
    graf(0, 10, 0, 20, 0, 5, 0, 1);
    EXPECT_EQ(getlev(), 2);
    endgrf();
    graf(0, 10, 0, 10, 0, 5, 0, 5);
    EXPECT_EQ(getlev(), 2);
    endgrf();
    rec->axdraw.ends[0] = rec->axdraw.ends[1] = 0;
    // A step tiny against the scaling: at most one label and tick per
    // plot unit of the axis.
    graf(0, 1, 0, 1.0e-9f, 0, 1, 0, 1.0e-9f);
    EXPECT_EQ(getlev(), 2);
    endgrf();
    const auto moves = axes::finish();
    EXPECT_GT(moves.size(), 0u);
}

TEST_F(Fresh, CentringHappensOnce)
{
    glbvar *rec = axes::start();
    rec->axdraw.centre = 1;
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    EXPECT_EQ(rec->axdraw.centre, 2);
    const int ox = rec->base.orig_x, oy = rec->base.orig_y;
    // Margins: below ticks, labels and their distance; left the same with
    // the widest Y label; above and right ticks only (side code TICK).
    const tvx_axdraw &p = rec->axdraw;
    const int tick = p.tic_major;
    const int below = tick + rec->text.height + p.lab_dist[0], above = tick;
    const int left = tick + maxnuy(rec, 5, 0, 1, 2) + p.lab_dist[1], right = tick;
    EXPECT_EQ(ox, (rec->base.page_w - p.len[0] - left - right) / 2 + left - p.pos_x);
    EXPECT_EQ(oy, (rec->base.page_h + p.len[1] + below + above) / 2 - below - p.pos_y);
    endgrf();
    rec->axdraw.len[0] -= 200;
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    EXPECT_EQ(rec->base.orig_x, ox);
    EXPECT_EQ(rec->base.orig_y, oy);
    endgrf();
    axes::finish();
}

TEST_F(Fresh, SideSwitchReducesAndRestores)
{
    glbvar *rec = axes::start();
    tvx_axdraw &p = rec->axdraw;
    std::snprintf(p.names[1], sizeof p.names[1], "%s", "volts");
    struct Case {
        int code, line, ticks, type;
        bool name;
    } cases[] = {
        {0, 0, 0, 0, false}, {1, 1, 0, 0, false}, {2, 1, 2, 0, false}, {3, 1, 2, 1, false}, {4, 1, 2, 1, true},
    };
    for (const Case &c : cases) {
        p.sides[3] = c.code;
        sgrafp(rec, 4, 0);
        EXPECT_EQ(p.line[1], c.line) << c.code;
        EXPECT_EQ(p.ticks[1], c.ticks) << c.code;
        EXPECT_EQ(p.lab_type[1], c.type) << c.code;
        EXPECT_EQ(p.names[1][0] != '\0', c.name) << c.code;
        sgrafp(rec, 4, 1);
        EXPECT_EQ(p.line[1], 1);
        EXPECT_EQ(p.ticks[1], 2);
        EXPECT_EQ(p.lab_type[1], 1);
        EXPECT_STREQ(p.names[1], "volts");
    }
    axes::finish();
}
