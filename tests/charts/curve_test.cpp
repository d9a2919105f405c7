// Curves: the refusals and checks, the eight interpolation modes and thick
// curves as they reach the plot file, and the attribute cycles.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"
#include "charts/charts.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

struct Pt {
    int pen;
    float x, y;  // user values
};

// Opens an axis system without axes or axis clipping, so that only the
// curve reaches the plot.
glbvar *open_system(float xa, float xe, float ya, float ye)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    clpmod("NONE");
    graf(xa, xe, xa, 1, ya, ye, ya, 1);
    return rec;
}

std::vector<PlotMove> pens_only(const std::vector<PlotMove> &m)
{
    std::vector<PlotMove> out;
    for (const PlotMove &p : m)
        if (p.pen != 0) out.push_back(p);
    return out;
}

// Runs the curve and compares its pen moves with the user points given.
void expect_curve(const char *mode, const std::vector<float> &x, const std::vector<float> &y,
                  const std::vector<Pt> &want, float gap = 0.0f)
{
    open_system(-1, 10, -1, 10);
    polcrv(mode);
    if (gap > 0.0f) gapcrv(gap);
    std::vector<Pt> plot;
    for (const Pt &p : want) plot.push_back({p.pen, xposn(p.x), yposn(p.y)});
    curve(x.data(), y.data(), static_cast<int>(x.size()));
    endgrf();
    const auto got = pens_only(axes::finish());
    ASSERT_EQ(got.size(), plot.size()) << mode;
    for (size_t i = 0; i < plot.size(); i++) {
        EXPECT_EQ(got[i].pen, plot[i].pen) << mode << " " << i;
        EXPECT_NEAR(got[i].x, plot[i].x, 0.01) << mode << " " << i;
        EXPECT_NEAR(got[i].y, plot[i].y, 0.01) << mode << " " << i;
    }
    qqsglb(1);
}

}  // namespace

TEST_F(Fresh, PointsOutsideTheScaling)
{
    axes::start();
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    const float x[4] = {12.0f, 5.0f, 2.0e7f, 0.0f}, y[4] = {5.5f, 1.0f, 3.0e-8f, -1.0f};
    std::string out = axes::said([&] { curve(x, y, 4); });
    EXPECT_EQ(out,
              " <<<< (12.000000 / 5.500000) out of axis scaling!\n"
              " <<<< (  2.0000e+07 /  3.0000e-08) out of axis scaling!\n"
              " <<<< (0.000000 / -1.000000) out of axis scaling!\n");
    errmod("CHECK", "OFF");
    out = axes::said([&] { curve(x, y, 4); });
    EXPECT_EQ(out, "");
    endgrf();
    axes::finish();
}

TEST_F(Fresh, RefusedCurves)
{
    glbvar *rec = axes::start();
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    const float x[2] = {1, 2}, y[2] = {0, 3};
    struct Case {
        const char *what;
        int n;
        int marks;
        const char *warning;  // empty: accepted
    } cases[] = {
        {"no points", 0, 0, "Warning   2: Incorrect parameter in CURVE!   (   0)"},
        {"one point with a line", 1, 0, "Warning   2: Incorrect parameter in CURVE!   (   1)"},
        {"one point as a symbol", 1, -1, ""},
    };
    for (const Case &c : cases) {
        incmrk(c.marks);
        const int attr = rec->curve.attr;
        const std::string out = axes::said([&] { curve(x, y, c.n); });
        if (c.warning[0] == '\0') {
            EXPECT_EQ(out, "") << c.what;
        } else {
            EXPECT_NE(out.find(c.warning), std::string::npos) << c.what << ": " << out;
            EXPECT_EQ(rec->curve.attr, attr) << c.what;
        }
    }
    incmrk(0);
    endgrf();
    // Logarithmic Y axis: a value 0 is refused unless neglog is set.
    scale("LOG", "Y");
    graf(0, 10, 0, 2, -1, 2, -1, 1);
    std::string out = axes::said([&] { curve(x, y, 2); });
    EXPECT_NE(out.find("Warning  27: Non positive values for log scaling in CURVE"), std::string::npos) << out;
    EXPECT_EQ(jqqlog(rec, y, y, 2), 1);
    scale("LOG", "XY");
    out = axes::said([&] { EXPECT_EQ(jqqlog(rec, y, y, 2), 2); });
    scale("LIN", "X");
    neglog(0.1f);
    out = axes::said([&] { curve(x, y, 2); });
    EXPECT_EQ(out.find("Warning  27"), std::string::npos) << out;
    endgrf();
    // Polar systems take lines, stems and bars only.
    scale("LIN", "Y");
    graf(0, 10, 0, 2, 0, 5, 0, 1);
    rec->axsys.type = 1;
    polcrv("STEP");
    out = axes::said([&] { curve(x, y, 2); });
    EXPECT_NE(out.find("Warning 101: Bad interpolation method for polar scaling in CURVE"), std::string::npos)
        << out;
    polcrv("BARS");
    out = axes::said([&] { curve(x, y, 2); });
    EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
    rec->axsys.type = 0;
    endgrf();
    axes::finish();
}

TEST_F(Fresh, InterpolationModes)
{
    expect_curve("LINE", {0, 1, 3}, {1, 2, 1}, {{3, 0, 1}, {2, 1, 2}, {2, 3, 1}});
    expect_curve("STEP", {0, 1, 3}, {1, 2, 3},
                 {{3, -0.5f, 1}, {2, 0, 1}, {2, 0.5f, 1}, {2, 0.5f, 2}, {2, 1, 2}, {2, 2, 2}, {2, 2, 3}, {2, 3, 3},
                  {2, 4, 3}});
    expect_curve("STAI", {0, 1, 3}, {1, 2, 3}, {{3, 0, 1}, {2, 1, 1}, {2, 1, 2}, {2, 3, 2}, {2, 3, 3}});
    expect_curve("STEM", {2, 4}, {3, 5}, {{3, 2, 0}, {2, 2, 3}, {3, 4, 0}, {2, 4, 5}});
    expect_curve("BARS", {1, 2, 3}, {2, 4, 3},
                 {{3, 0.625f, -1}, {2, 0.625f, 2}, {2, 1.375f, 2}, {2, 1.375f, -1},
                  {3, 1.625f, -1}, {2, 1.625f, 4}, {2, 2.375f, 4}, {2, 2.375f, -1},
                  {3, 2.625f, -1}, {2, 2.625f, 3}, {2, 3.375f, 3}, {2, 3.375f, -1}});
    // Gaps break lines at any jump, steps and stairs at rising jumps only.
    expect_curve("LINE", {0, 1, 3, 4}, {1, 1, 2, 2}, {{3, 0, 1}, {2, 1, 1}, {3, 3, 2}, {2, 4, 2}}, 1.5f);
    expect_curve("LINE", {4, 3, 1, 0}, {1, 1, 2, 2}, {{3, 4, 1}, {2, 3, 1}, {3, 1, 2}, {2, 0, 2}}, 1.5f);
    expect_curve("STAI", {4, 3, 1, 0}, {1, 1, 2, 2}, {{3, 4, 1}, {2, 3, 1}, {2, 3, 1}, {2, 1, 1}, {2, 1, 2},
                                                      {2, 0, 2}, {2, 0, 2}}, 1.5f);
    expect_curve("STAI", {0, 1, 3}, {1, 2, 3}, {{3, 0, 1}, {2, 1, 1}, {2, 1, 2}, {3, 3, 3}}, 1.5f);
}

TEST_F(Fresh, BarsStandOnTheScaling)
{
    // Bars of absolute width stand on the lower edge of the axis system.
    glbvar *rec = open_system(0, 10, 0, 10);
    polcrv("BARS");
    barwth(-20.0f);
    const float x[2] = {2, 5}, y[2] = {3, 6};
    const float px = xposn(2), top = yposn(3);
    const float edge = static_cast<float>(rec->axdraw.pos_y);
    curve(x, y, 2);
    endgrf();
    auto got = pens_only(axes::finish());
    ASSERT_EQ(got.size(), 8u);
    EXPECT_NEAR(got[0].x, px - 10, 0.01);
    EXPECT_NEAR(got[0].y, edge, 0.01);
    EXPECT_NEAR(got[1].y, top, 0.01);
    EXPECT_NEAR(got[2].x, px + 10, 0.01);
    qqsglb(1);

    // On a logarithmic Y axis the bars stand on the value at the start of
    // the scaling (10 to the exponent), not on the exponent.
    rec = axes::start();
    rec->axdraw.no_axes = 1;
    clpmod("NONE");
    scale("LOG", "Y");
    graf(0, 10, 0, 1, 0, 3, 0, 1);
    polcrv("BARS");
    const float bottom = yposn(1.0f);
    const float ly[2] = {10, 100};
    curve(x, ly, 2);
    endgrf();
    got = pens_only(axes::finish());
    ASSERT_EQ(got.size(), 8u);
    EXPECT_NEAR(got[0].y, bottom, 0.01);
    EXPECT_NEAR(got[3].y, bottom, 0.01);
}

TEST_F(Fresh, FilledBarsRestoreThePattern)
{
    glbvar *rec = open_system(0, 10, 0, 10);
    polcrv("FBAR");
    shdpat(3);
    const int code = rec->pattern.code;
    const float x[2] = {2, 5}, y[2] = {3, 6};
    curve(x, y, 2);
    EXPECT_EQ(rec->pattern.code, code);
    endgrf();
    const auto got = pens_only(axes::finish());
    // Two outlines of four corners each, and the solid fill.
    EXPECT_GT(got.size(), 8u);
}

TEST_F(Fresh, ThickCurvesAreParallelStrokes)
{
    open_system(0, 10, 0, 10);
    thkcrv(3);
    const float x[2] = {1, 9}, y[2] = {5, 5};
    const float y0 = yposn(5);
    curve(x, y, 2);
    endgrf();
    const auto got = pens_only(axes::finish());
    ASSERT_EQ(got.size(), 6u);
    std::set<double> ys;
    for (const auto &p : got) ys.insert(std::round(p.y * 100) / 100);
    EXPECT_EQ(ys, (std::set<double>{y0 - 1.0, y0, y0 + 1.0}));
    qqsglb(1);

    // With inches as unit the thickness counts in hundredths of a
    // centimetre: 3 becomes 8 strokes, 1 / 2.54 plot units apart.
    units("INCH");
    glbvar *rec = open_system(0, 10, 0, 10);
    thkcrv(3);
    curve(x, y, 2);
    EXPECT_FLOAT_EQ(rec->line.offset, 0.0f);
    endgrf();
    EXPECT_EQ(pens_only(axes::finish()).size(), 16u);
}

TEST_F(Fresh, SymbolsOnlyDrawNoLines)
{
    glbvar *rec = open_system(0, 10, 0, 10);
    incmrk(-3);
    std::vector<float> x(10), y(10, 5.0f);
    for (int i = 0; i < 10; i++) x[i] = static_cast<float>(i);
    curve(x.data(), y.data(), 10);
    EXPECT_EQ(rec->symbol.marker, 1);  // the next curve takes the next symbol
    const float size = static_cast<float>(rec->symbol.size);
    std::vector<float> px, py;
    for (int i = 0; i < 10; i += 3) {
        px.push_back(xposn(x[i]));
        py.push_back(yposn(y[i]));
    }
    endgrf();
    // Only the markers at every third point are drawn: every pen position
    // lies on a symbol, none on the way between two of them.
    const auto moves = pens_only(axes::finish());
    ASSERT_FALSE(moves.empty());
    std::set<size_t> marked;
    for (const PlotMove &m : moves) {
        size_t near = px.size();
        for (size_t k = 0; k < px.size(); k++)
            if (std::fabs(m.x - px[k]) <= size / 2 + 1 && std::fabs(m.y - py[k]) <= size / 2 + 1) near = k;
        ASSERT_LT(near, px.size()) << m.x << " " << m.y;
        marked.insert(near);
    }
    EXPECT_EQ(marked.size(), px.size());
}

TEST_F(Fresh, AttributeCycles)
{
    glbvar *rec = open_system(0, 10, 0, 10);
    const float x[2] = {1, 2}, y[2] = {1, 2};
    chncrv("COLO");
    const int current = rec->colour.current;
    std::vector<int> colours;
    for (int i = 0; i < 31; i++) {
        colours.push_back(rec->curve.colour_cycle[rec->curve.attr - 1]);
        curve(x, y, 2);
        EXPECT_EQ(rec->colour.current, current) << "after curve " << i;
    }
    EXPECT_EQ(rec->curve.number, 32);
    EXPECT_EQ(colours[30], colours[0]);
    EXPECT_NE(colours[1], colours[0]);
    // chnatt right after a curve that advanced does nothing.
    const int attr = rec->curve.attr;
    chnatt();
    EXPECT_EQ(rec->curve.attr, attr);

    // Two curves per attribute change; chnatt forces the change after the
    // first.
    inccrv(2);
    const int a0 = rec->curve.attr;
    curve(x, y, 2);
    EXPECT_EQ(rec->curve.attr, a0);
    curve(x, y, 2);
    EXPECT_EQ(rec->curve.attr, a0 % 30 + 1);
    curve(x, y, 2);
    chnatt();
    EXPECT_EQ(rec->curve.attr, (a0 + 1) % 30 + 1);
    endgrf();
    EXPECT_EQ(rec->curve.number, 1);
    EXPECT_EQ(rec->curve.attr, 1);
    // Each curve was drawn in its colour of the cycle.
    const auto moves = axes::finish();
    std::vector<int> drawn;
    int colour = -1;
    for (size_t i = 0; i < moves.size(); i++) {
        if (moves[i].pen == 0) colour = moves[i].colour;
        if (moves[i].pen == 3 && drawn.size() < 31) drawn.push_back(colour);
    }
    ASSERT_EQ(drawn.size(), 31u);
    EXPECT_EQ(drawn[1], colours[1]);
    EXPECT_EQ(drawn[30], drawn[0]);
}

TEST_F(Fresh, CurveSetters)
{
    glbvar *rec = axes::start();
    barwth(-3.5f);
    EXPECT_FLOAT_EQ(rec->curve.bar_width, -3.5f);
    splmod(4, 500);
    EXPECT_EQ(rec->pattern.spline_order, 4);
    EXPECT_EQ(rec->pattern.spline_points, 500);
    const std::string out = axes::said([] { splmod(11, 4); });
    EXPECT_NE(out.find("(  11)"), std::string::npos) << out;
    EXPECT_NE(out.find("(   4)"), std::string::npos) << out;
    splmod(5, 4);
    EXPECT_EQ(rec->pattern.spline_order, 4);
    axes::finish();
}
