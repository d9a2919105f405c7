// The polar axis system: the circle in the axis rectangle, the start and
// direction of angles, the polar grid and its failures.
#include <algorithm>

#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"

using tvxtest::Fresh;

namespace {

double distance(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// The pen moves of the polar system (10, 0, 2, 0, 30) with what `draw`
// adds, and the centre of its circle.
template <typename F>
std::vector<tvxtest::PlotMove> polar_plot(F draw, const char *start = nullptr)
{
    axes::start();
    if (start != nullptr) polmod(start, "ANTI");
    polar(10.0f, 0.0f, 2.0f, 0.0f, 30.0f);
    std::vector<tvxtest::PlotMove> before = axes::finish();
    axes::start();
    if (start != nullptr) polmod(start, "ANTI");
    polar(10.0f, 0.0f, 2.0f, 0.0f, 30.0f);
    draw();
    std::vector<tvxtest::PlotMove> after = axes::finish();
    // What draw added: the moves after those of the axis system alone.
    after.erase(after.begin(), after.begin() + static_cast<long>(std::min(before.size(), after.size())));
    return after;
}

}  // namespace

TEST_F(Fresh, PolarCentresItsCircleInTheAxisRectangle)
{
    glbvar *rec = axes::start();
    axslen(1500, 1000);
    axspos(300, 1600);
    labels("NONE", "XY");
    polar(10.0f, 0.0f, 2.0f, 0.0f, 30.0f);
    ASSERT_EQ(getlev(), 2);
    const tvx_axdraw &p = rec->axdraw;
    EXPECT_EQ(p.org_x, 300 + 750);
    EXPECT_EQ(p.org_y, 1600 - 500);
    // The given lengths and position come back for the next system.
    EXPECT_EQ(p.len[0], 1500);
    EXPECT_EQ(p.len[1], 1000);
    EXPECT_EQ(p.pos_x, 300);
    EXPECT_NEAR(rec->axsys.x_fac, 999.0f / 20.0f, 1e-4);
    endgrf();
    const auto moves = axes::finish();

    // The angle axis: a closed line at radius 500 around the centre.
    int on_circle = 0;
    for (const auto &m : moves)
        if (m.pen == 2 && std::fabs(distance(m.x, m.y, 1050, 1100) - 500) < 1.0) on_circle++;
    EXPECT_GT(on_circle, 100);
    // The horizontal radius axis: ticks on both halves, 21 from -10 to 10.
    const auto segs = axes::segments(moves);
    const auto ticks = axes::ticks_on_x_axis(segs, 1100, 550, 1550);
    EXPECT_EQ(ticks.size(), 21u);
    // The vertical radius axis through the centre: ticks only.
    EXPECT_EQ(axes::ticks_on_y_axis(segs, 1050, 600, 1600).size(), 21u);
}

TEST_F(Fresh, PolarAngleStartAndDirection)
{
    glbvar *rec = axes::start();
    polmod("TOP", "CLOC");
    nograf();
    polar(10.0f, 0.0f, 2.0f, 0.0f, 30.0f);
    float x, y;
    qqrel2(rec, 5.0f, 3.1415927f / 2.0f, &x, &y);
    EXPECT_NEAR(x, rec->axdraw.org_x + 5.0f * rec->axsys.x_fac, 0.01);
    EXPECT_NEAR(y, rec->axdraw.org_y, 0.01);
    // A bad keyword leaves its half of the setting alone.
    const std::string out = axes::said([] { polmod("LEFT", "XXXX"); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    EXPECT_EQ(rec->axsys.polar_start, 2);
    EXPECT_EQ(rec->axsys.polar_dir, 1);
}

TEST_F(Fresh, PolarGridIsGrdpolAndIgnoresTheStart)
{
    const auto by_grid = polar_plot([] { grid(1, 1); });
    const auto by_grdpol = polar_plot([] { grdpol(1, 12); });
    ASSERT_FALSE(by_grid.empty());
    ASSERT_EQ(by_grid.size(), by_grdpol.size());
    for (size_t i = 0; i < by_grid.size(); i++) {
        EXPECT_EQ(by_grid[i].pen, by_grdpol[i].pen) << i;
        EXPECT_NEAR(by_grid[i].x, by_grdpol[i].x, 1e-6) << i;
        EXPECT_NEAR(by_grid[i].y, by_grdpol[i].y, 1e-6) << i;
    }
    const auto turned = polar_plot([] { grdpol(1, 12); }, "TOP");
    ASSERT_EQ(turned.size(), by_grdpol.size());
    for (size_t i = 0; i < turned.size(); i++) {
        EXPECT_NEAR(turned[i].x, by_grdpol[i].x, 1e-6) << i;
        EXPECT_NEAR(turned[i].y, by_grdpol[i].y, 1e-6) << i;
    }
    // 12 rays from the centre, the first to the right.
    const double R = std::trunc(10.0 * qqgglb()->axsys.x_fac + 0.5);
    const auto segs = axes::segments(by_grdpol);
    int rays = 0;
    for (const auto &s : segs)
        if (std::fabs(distance(s.x2, s.y2, s.x1, s.y1) - R) < 2.0) rays++;
    EXPECT_EQ(rays, 12);
}

TEST_F(Fresh, PolarAndGrdpolFailures)
{
    glbvar *rec = axes::start();
    scale("LOG", "X");
    std::string out = axes::said([] { polar(10.0f, 0.0f, 2.0f, 0.0f, 30.0f); });
    EXPECT_NE(out.find("Polar axis systems must have linear scaling"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 1);
    scale("LIN", "X");
    out = axes::said([] { polar(10.0f, 0.0f, 0.0f, 0.0f, 30.0f); });
    EXPECT_NE(out.find("Warning   9"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 1);

    graf(1.0f, 10.0f, 1.0f, 1.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    out = axes::said([] { grdpol(1, 12); });
    EXPECT_NE(out.find("No origin found in axis system scaling"), std::string::npos) << out;
    endgrf();
    EXPECT_EQ(rec->axsys.type, 0);
    polar(10.0f, 0.0f, 2.0f, 0.0f, 30.0f);
    out = axes::said([] { grdpol(-1, 12); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    // A tiny step cannot make the grid loop for long.
    out = axes::said([] { grid(1000000000, 1); });
    EXPECT_EQ(out, "");
    endgrf();
}

TEST_F(Fresh, AngleAxisSkipsTheLabelAt360)
{
    // Labels alone (no circle, no ticks): the axis to 360 draws what the
    // axis to just below 360 draws, so 360 does not cover 0.
    auto labels_to = [](float e) {
        glbvar *rec = axes::start();
        nograf();
        polar(10.0f, 0.0f, 2.0f, 0.0f, 30.0f);
        rec->axdraw.line[1] = 0;
        rec->axdraw.ticks[1] = 0;
        qqypax(rec, 0.0f, e, 0.0f, 30.0f, rec->axdraw.org_x, rec->axdraw.org_y, 400, "");
        endgrf();
        return axes::finish();
    };
    const auto full = labels_to(360.0f), short_of = labels_to(359.0f);
    ASSERT_FALSE(short_of.empty());
    ASSERT_EQ(full.size(), short_of.size());
    for (size_t i = 0; i < full.size(); i++) {
        EXPECT_NEAR(full[i].x, short_of[i].x, 1e-6) << i;
        EXPECT_NEAR(full[i].y, short_of[i].y, 1e-6) << i;
    }
}
