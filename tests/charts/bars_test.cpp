// Bar graphs: groups, automatic positions, the refusals and their effect
// on the group, label boxes, colour and pattern cycles, the 3-D look and
// the setters.
#include <cstring>
#include <string>
#include <vector>

#include "charts/chart_test.h"
#include "charts/charts.h"

using tvxtest::Fresh;

namespace {

std::vector<float> values(std::initializer_list<float> v) { return std::vector<float>(v); }

}  // namespace

TEST_F(Fresh, GroupedBarsStandSideBySide)
{
    glbvar *rec = charts::open_system(0, 5, 0, 1, 0, 10, 0, 2);
    bargrp(3, 0.0f);
    std::vector<float> x = values({1, 2, 3, 4}), y1(4, 0.0f);
    const std::vector<float> tops[3] = {values({3, 5, 2, 4}), values({2, 4, 1, 3}), values({1, 2, 3, 2})};
    for (int k = 0; k < 3; k++) {
        std::vector<float> y2 = tops[k];
        bars(x.data(), y1.data(), y2.data(), 4);
        EXPECT_EQ(rec->bars.member, k == 2 ? 0 : k + 1) << k;
        EXPECT_EQ(rec->bars.calls, k + 1);
    }
    const float spacing = xposn(2) - xposn(1);
    std::vector<float> centres;
    for (int i = 1; i <= 4; i++) centres.push_back(xposn(static_cast<float>(i)));
    const float bottom = yposn(0);
    endgrf();
    EXPECT_EQ(rec->bars.calls, 0);
    const auto b = charts::boxes(axes::finish());
    ASSERT_EQ(b.size(), 12u);
    const double width = 0.75 * spacing / 3;
    for (int k = 0; k < 3; k++) {
        for (int i = 0; i < 4; i++) {
            const charts::Box &bar = b[k * 4 + i];
            // The k-th call draws the k-th bar from the left; the group of
            // three spans 0.75 of the spacing, centred on the position.
            const double left = centres[i] - 0.75 * spacing / 2 + k * width;
            EXPECT_NEAR(bar.x1, left, 1.01) << k << " " << i;
            EXPECT_NEAR(bar.x2 - bar.x1, width, 1.01) << k << " " << i;
            EXPECT_NEAR(bar.y2, bottom, 0.51);
        }
        // No gaps: each bar starts where the one before it ended.
        EXPECT_NEAR(b[4 + 0].x1, b[0].x2, 0.01);
        EXPECT_NEAR(b[8 + 0].x1, b[4].x2, 0.01);
    }
}

TEST_F(Fresh, GroupGapSplitsTheSlot)
{
    glbvar *rec = charts::open_system(0, 5, 0, 1, 0, 10, 0, 2);
    bargrp(2, 0.5f);
    std::vector<float> x = values({1, 2}), y1(2, 0.0f), y2 = values({3, 4});
    bars(x.data(), y1.data(), y2.data(), 2);
    bars(x.data(), y1.data(), y2.data(), 2);
    const float W = 0.75f * (xposn(2) - xposn(1));
    EXPECT_EQ(rec->bars.member, 0);
    endgrf();
    const auto b = charts::boxes(axes::finish());
    ASSERT_EQ(b.size(), 4u);
    const double bar = W / 2.5, gap = 0.5 * bar;
    EXPECT_NEAR(b[0].x2 - b[0].x1, bar, 1.01);
    EXPECT_NEAR(b[2].x1 - b[0].x1, bar + gap, 1.01);
}

TEST_F(Fresh, BarsAtTheTicksAndOnTheAxis)
{
    charts::open_system(0, 10, 0, 2, 0, 10, 0, 2);
    barpos("TICK");
    std::vector<float> x(4, 0.0f), y1(4, 0.0f), y2 = values({1, 2, 3, 4});
    std::string out = axes::said([&] { bars(x.data(), y1.data(), y2.data(), 4); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(x, values({2, 4, 6, 8}));
    std::vector<float> x5(5, 0.0f), a5(5, 1.0f), b5(5, 2.0f);
    out = axes::said([&] { bars(x5.data(), a5.data(), b5.data(), 5); });
    EXPECT_NE(out.find("Warning  28: Number of bars unequal number of main ticks in BARS"), std::string::npos) << out;
    EXPECT_EQ(x5, values({2, 4, 6, 8, 0}));
    endgrf();
    // On the axis: every bar starts at the lower end of the Y scaling,
    // 10 to that power on a log axis.
    barpos("AXIS");
    scale("LOG", "Y");
    graf(0, 10, 0, 2, 0, 3, 0, 1);
    std::vector<float> px = values({1, 2}), s = values({50, 60}), e = values({100, 200});
    bars(px.data(), s.data(), e.data(), 2);
    EXPECT_EQ(s, values({1, 1}));
    endgrf();
    axes::finish();
}

TEST_F(Fresh, RefusedBarsLeaveTheGroup)
{
    glbvar *rec = charts::open_system(0, 5, 0, 1, 0, 10, 0, 2);
    bargrp(2, 0.0f);
    std::vector<float> x = values({1, 2}), y1(2, 0.0f), y2 = values({3, 4});
    bars(x.data(), y1.data(), y2.data(), 2);
    EXPECT_EQ(rec->bars.member, 1);
    std::string out = axes::said([&] { bars(x.data(), y1.data(), y2.data(), 0); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    endgrf();
    // A log check that fails: nothing drawn, and the next call still draws
    // the second member of the group.
    scale("LOG", "Y");
    graf(0, 5, 0, 1, -1, 1, -1, 1);
    std::vector<float> zero = values({0, 1});
    out = axes::said([&] { bars(x.data(), zero.data(), y2.data(), 2); });
    EXPECT_NE(out.find("Warning  27"), std::string::npos) << out;
    EXPECT_EQ(rec->bars.member, 1);
    EXPECT_EQ(rec->bars.calls, 0);
    bars(x.data(), y2.data(), y2.data(), 2);
    EXPECT_EQ(rec->bars.member, 0);
    EXPECT_EQ(rec->bars.calls, 1);
    endgrf();
    axes::finish();
}

TEST_F(Fresh, ColourCycleWrapsAfterThirtyBars)
{
    glbvar *rec = charts::open_system(0, 40, 0, 10, 0, 10, 0, 2);
    chnbar("COLO");
    const int current = rec->colour.current;
    std::vector<float> x(32), y1(32, 0.0f), y2(32, 5.0f);
    for (int i = 0; i < 32; i++) x[i] = static_cast<float>(i + 1);
    bars(x.data(), y1.data(), y2.data(), 32);
    EXPECT_EQ(rec->colour.current, current);
    endgrf();
    const auto b = charts::boxes(axes::finish());
    ASSERT_EQ(b.size(), 32u);
    for (int i = 0; i < 32; i++) EXPECT_EQ(b[i].colour, rec->curve.colour_cycle[i % 30]) << i;
}

TEST_F(Fresh, ZeroWidthAndZeroHeightBars)
{
    glbvar *rec = charts::open_system(0, 5, 0, 1, 0, 10, 0, 2);
    shdpat(16);
    for (int i = 1; i <= 30; i++) patcyc(i, 16);
    barwth(0.0f);
    std::vector<float> x = values({1, 2}), y1(2, 0.0f), y2 = values({3, 4});
    bars(x.data(), y1.data(), y2.data(), 2);
    EXPECT_EQ(rec->pattern.code, 16);
    // Absolute gaps wider than the slot leave bars of no width too.
    barwth(0.75f);
    bargrp(2, -1000.0f);
    bars(x.data(), y1.data(), y2.data(), 2);
    bargrp(1, 0.0f);
    std::vector<float> flat = values({0, 0});
    bars(x.data(), y1.data(), flat.data(), 2);
    endgrf();
    // Unfilled outlines only: each bar is one closed outline, no hatch
    // lines.
    const auto pens = charts::pens_only(axes::finish());
    int moves = 0;
    for (const auto &p : pens) moves += p.pen == 3;
    EXPECT_EQ(moves, 6);
    // The first four outlines have no width: their first side has no
    // length.
    int outline = 0;
    for (size_t i = 0; i + 1 < pens.size() && outline < 4; i++) {
        if (pens[i].pen != 3) continue;
        outline++;
        EXPECT_NEAR(pens[i + 1].x, pens[i].x, 0.01) << outline;
    }
}

TEST_F(Fresh, LabelBoxesByPosition)
{
    glbvar *rec = charts::open_system(0, 5, 0, 1, 0, 10, 0, 2);
    labels("DELT", "BARS");
    labdig(0, "BARS");
    EXPECT_EQ(rec->bars.lab_type, 5);
    // A narrow bar: the label does not fit and stands above (code 12).
    barwth(-10.0f);
    std::vector<float> x = values({2}), y1 = values({1}), y2 = values({9});
    const float top = yposn(9);
    bars(x.data(), y1.data(), y2.data(), 1);
    endgrf();
    auto pens = charts::pens_only(axes::finish());
    const int H = rec->text.height;
    double text_top = 1e9, text_bottom = -1e9;
    for (const auto &p : pens) {
        if (p.y < top - 0.5) {
            text_top = std::min(text_top, p.y);
            text_bottom = std::max(text_bottom, p.y);
        }
    }
    ASSERT_LT(text_top, 1e9) << "no label above the bar";
    // The number of height H starts h/4 below the box top at T - 2.25 H,
    // so it lies between T - 2 H and T - H.
    EXPECT_GE(text_top, top - 2.0 * H - 1);
    EXPECT_LE(text_bottom, top - 0.9 * H);

    // A wide bar holds its label inside, near the end (code 22).
    qqsglb(1);
    charts::open_system(0, 5, 0, 1, 0, 10, 0, 2);
    labels("DELT", "BARS");
    labpos("AUTO", "BARS");
    barwth(0.9f);
    bars(x.data(), y1.data(), y2.data(), 1);
    endgrf();
    pens = charts::pens_only(axes::finish());
    for (const auto &p : pens) EXPECT_GE(p.y, top - 0.5);
}

TEST_F(Fresh, ThreeDimensionalLookAndBorders)
{
    charts::open_system(0, 5, 0, 1, 0, 10, 0, 2);
    bartyp("3DVE");
    baropt(-1.0f, 45.0f);
    std::vector<float> x = values({2}), y1 = values({0}), y2 = values({5});
    bars(x.data(), y1.data(), y2.data(), 1);
    const double W = 0.75 * (xposn(3) - xposn(2));
    const double right = std::round(xposn(2) - W / 2) + std::round(W), top = std::round(yposn(5));
    endgrf();
    const auto pens = charts::pens_only(axes::finish());
    // Front, side and top face, then the borders of all three: six closed
    // outlines; the depth is the bar width at 45 degrees.
    int outlines = 0;
    double xmax = -1e9, ymin = 1e9;
    for (const auto &p : pens) {
        outlines += p.pen == 3;
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
    }
    EXPECT_EQ(outlines, 6);
    const double d = std::trunc(W * std::cos(3.1415927 / 4));
    EXPECT_NEAR(xmax, right + d, 1.01);
    EXPECT_NEAR(ymin, top - d, 1.01);
}

TEST_F(Fresh, BarSettings)
{
    glbvar *rec = axes::start();
    const tvx_bars before = rec->bars;
    std::string out = axes::said([] {
        bargrp(31, 1.0f);
        barclr(-1, 256, 3);
        barbor(-2);
        barmod("VARI", "HEIGHT");
    });
    EXPECT_NE(out.find("(HEIGHT)"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << out;
    EXPECT_EQ(std::memcmp(&before, &rec->bars, sizeof before), 0);
    bargrp(4, -3.0f);
    barclr(1, 2, 3);
    barbor(7);
    barmod("vari", "width");
    baropt(25.0f, 30.0f);
    bartyp("3DHO");
    chnbar("BOTH");
    barpos("BOTH");
    EXPECT_EQ(rec->bars.per_group, 4);
    EXPECT_FLOAT_EQ(rec->bars.group_gap, -3.0f);
    EXPECT_EQ(rec->bars.colours[2], 3);
    EXPECT_EQ(rec->bars.border, 7);
    EXPECT_EQ(rec->bars.width_mode, 1);
    EXPECT_FLOAT_EQ(rec->bars.depth, 25.0f);
    EXPECT_EQ(rec->bars.type, 3);
    EXPECT_EQ(rec->bars.change, 3);
    EXPECT_EQ(rec->bars.on_axis, 1);
    EXPECT_EQ(rec->bars.at_ticks, 1);
    barpos("NONE");
    EXPECT_EQ(rec->bars.on_axis + rec->bars.at_ticks, 0);
    // bars3d needs a 3-D box.
    graf(0, 5, 0, 1, 0, 5, 0, 1);
    const float v[1] = {1};
    const int c[1] = {-1};
    out = axes::said([&] { bars3d(v, v, v, v, v, v, c, 1); });
    EXPECT_NE(out.find("Warning   3"), std::string::npos) << out;
    rec->base.level = 3;
    out = axes::said([&] { bars3d(v, v, v, v, v, v, c, 1); });
    EXPECT_NE(out.find("Warning  35: Confusion of graf3d and graf3 in BARS3D"), std::string::npos) << out;
    rec->base.level = 2;
    endgrf();
    axes::finish();
}

TEST_F(Fresh, HorizontalBarsAndVariableWidths)
{
    charts::open_system(0, 10, 0, 2, 0, 5, 0, 1);
    bartyp("HORI");
    bargrp(2, 0.0f);
    std::vector<float> y = values({1, 3}), x1 = values({0, 1}), x2 = values({4, 6});
    bars(y.data(), x1.data(), x2.data(), 2);
    bars(y.data(), x1.data(), x2.data(), 2);
    const double W = 0.75 * (yposn(1) - yposn(3));
    const double centre = yposn(1), start = xposn(0), end = xposn(4);
    endgrf();
    auto b = charts::boxes(axes::finish());
    ASSERT_EQ(b.size(), 4u);
    // Along X from the start to the end value; the first member of the
    // group is the upper one.
    EXPECT_NEAR(b[0].x1, start, 0.51);
    EXPECT_NEAR(b[0].x2, end, 0.51);
    EXPECT_NEAR(b[0].y1, centre - W / 2, 1.01);
    EXPECT_NEAR(b[2].y1, b[0].y2, 0.01);

    // Variable widths: each bar takes the width factor of the smaller
    // distance to its neighbours.
    qqsglb(1);
    charts::open_system(0, 10, 0, 2, 0, 10, 0, 2);
    barmod("VARI", "WIDTH");
    std::vector<float> x = values({1, 2, 4, 8}), s(4, 0.0f), e(4, 3.0f);
    bars(x.data(), s.data(), e.data(), 4);
    const double unit = xposn(1) - xposn(0);
    endgrf();
    b = charts::boxes(axes::finish());
    ASSERT_EQ(b.size(), 4u);
    const double want[4] = {0.75, 0.75, 1.5, 3.0};
    for (int i = 0; i < 4; i++) EXPECT_NEAR(b[i].x2 - b[i].x1, want[i] * unit, 1.01) << i;
}
