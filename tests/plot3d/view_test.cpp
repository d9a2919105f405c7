// The 3-D axis system, its view matrix and the conversions of 3-D points,
// checked with geometric facts of a central perspective.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axes2d/axes_test.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

using tvxtest::Fresh;

namespace {

glbvar *open_box(float lx = 2, float ly = 2, float lz = 2)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    axis3d(lx, ly, lz);
    return rec;
}

void unit_box() { graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2); }

}  // namespace

TEST_F(Fresh, DefaultViewPutsTheBoxCentreOnTheAxisRectangle)
{
    const float lengths[][3] = {{2, 2, 2}, {3, 1, 2}, {1, 4, 0.5f}};
    for (const auto &l : lengths) {
        glbvar *rec = open_box(l[0], l[1], l[2]);
        unit_box();
        ASSERT_EQ(rec->base.level, 3);
        EXPECT_EQ(rec->axsys.type, 3);
        EXPECT_FLOAT_EQ(rec->plot3d.view_point[0], 2 * l[0]);
        EXPECT_FLOAT_EQ(rec->plot3d.view_point[1], -2.5f * l[1]);
        EXPECT_FLOAT_EQ(rec->plot3d.view_point[2], 2 * l[2]);
        const tvx_axdraw &p = rec->axdraw;
        float xp, yp;
        abs3pt(0, 0, 0, &xp, &yp);
        EXPECT_NEAR(xp, p.pos_x + 0.5 * p.len[0], 0.01);
        EXPECT_NEAR(yp, p.pos_y - 0.5 * p.len[1], 0.01);
        // The user centre of the box is the box origin.
        float bx, by, bz;
        pos3pt(5, 5, 5, &bx, &by, &bz);
        EXPECT_NEAR(bx, 0, 1e-6);
        EXPECT_NEAR(by, 0, 1e-6);
        EXPECT_NEAR(bz, 0, 1e-6);
        EXPECT_NEAR(x3dpos(0, 0, 0), -l[0] / 2, 1e-6);
        EXPECT_NEAR(x3dpos(10, 0, 0), l[0] / 2, 1e-6);
        endgrf();
        axes::finish();
        qqsglb(1);
    }
}

TEST_F(Fresh, ViewPointsInAnglesAndInsideTheBox)
{
    glbvar *rec = open_box();
    view3d(30, 20, 10, "ANGL");
    unit_box();
    const double d = 3.14159265358979 / 180;
    EXPECT_NEAR(rec->plot3d.view_point[0], 10 * std::cos(20 * d) * std::sin(30 * d), 1e-4);
    EXPECT_NEAR(rec->plot3d.view_point[1], 10 * std::cos(20 * d) * std::cos(30 * d), 1e-4);
    EXPECT_NEAR(rec->plot3d.view_point[2], 10 * std::sin(20 * d), 1e-4);
    EXPECT_EQ(rec->plot3d.view_kind, 1);
    endgrf();

    // Inside the box and exactly on a face: warning 33 and the default.
    for (float x : {0.5f, 1.0f}) {
        view3d(x, 0.0f, 0.0f, "ABS");
        const std::string out = axes::said([] { unit_box(); });
        EXPECT_NE(out.find("Warning  33"), std::string::npos) << out;
        EXPECT_FLOAT_EQ(rec->plot3d.view_point[0], 4.0f);
        EXPECT_FLOAT_EQ(rec->plot3d.view_point[1], -5.0f);
        endgrf();
    }

    // A USER point is mapped linearly: (10, 5, 5) is the centre of the
    // face x = +1, pushed out by the box length.
    view3d(20, 5, 5, "USER");
    unit_box();
    EXPECT_NEAR(rec->plot3d.view_point[0], 3.0f, 1e-5);
    EXPECT_NEAR(rec->plot3d.view_point[1], 0.0f, 1e-5);
    endgrf();
    axes::finish();
}

TEST_F(Fresh, SettersRejectBadValues)
{
    glbvar *rec = open_box();
    struct Case {
        void (*call)();
        bool warns;
    };
    const Case cases[] = {
        {[] { vang3d(180); }, true},  {[] { vang3d(0); }, true},     {[] { vclp3d(2, 2); }, true},
        {[] { vclp3d(0, -1); }, true}, {[] { axis3d(1, 0, 1); }, true}, {[] { view3d(1, 1, 1, "FOO"); }, true},
        {[] { clip3d("EYE"); }, false}, {[] { vclp3d(2, 0); }, false}, {[] { vang3d(90); }, false},
    };
    for (const Case &c : cases) {
        const std::string out = axes::said(c.call);
        EXPECT_EQ(out.find("Warning   2") != std::string::npos, c.warns) << out;
    }
    EXPECT_EQ(rec->plot3d.clip_mode, 1);
    EXPECT_FLOAT_EQ(rec->plot3d.front_clip, 2.0f);
    EXPECT_FLOAT_EQ(rec->plot3d.back_clip, -1.0f);
    EXPECT_NEAR(std::tan(rec->plot3d.half_angle), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(rec->view.box_len[1], 2.0f);
    EXPECT_EQ(rec->plot3d.view_kind, 0);

    // Equal scaling ends: warning 10, the level stays 1.
    const std::string out = axes::said([] { graf3d(0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); });
    EXPECT_NE(out.find("Warning  10"), std::string::npos) << out;
    EXPECT_EQ(rec->base.level, 1);
    axes::finish();
}

TEST_F(Fresh, FacePointsProjectOntoTheFaceOutlineAndLinesStayStraight)
{
    open_box();
    vup3d(25);
    unit_box();
    // The centre of the face z = +1 lies on the intersection of the
    // projected diagonals of that face.
    float ax, ay, bx, by, cx, cy, dx, dy, mx, my;
    abs3pt(-1, -1, 1, &ax, &ay);
    abs3pt(1, 1, 1, &bx, &by);
    abs3pt(1, -1, 1, &cx, &cy);
    abs3pt(-1, 1, 1, &dx, &dy);
    abs3pt(0, 0, 1, &mx, &my);
    auto cross = [](double px, double py, double qx, double qy, double rx, double ry) {
        // Distance of r from the line through p and q.
        return ((qx - px) * (ry - py) - (qy - py) * (rx - px)) / std::hypot(qx - px, qy - py);
    };
    EXPECT_NEAR(cross(ax, ay, bx, by, mx, my), 0, 1e-2);
    EXPECT_NEAR(cross(cx, cy, dx, dy, mx, my), 0, 1e-2);
    // Points of a 3-D line stay on the projected line.
    for (float t : {0.1f, 0.37f, 0.8f}) {
        float px, py;
        abs3pt(-1 + 2 * t, -1 + 1.5f * t, 1 - 2 * t, &px, &py);
        float ex, ey;
        abs3pt(1, 0.5f, -1, &ex, &ey);
        EXPECT_NEAR(cross(ax, ay, ex, ey, px, py), 0, 1e-2);
    }
    endgrf();
    axes::finish();
}

TEST_F(Fresh, EyeStraightAboveTheFocusGivesAFiniteMatrix)
{
    glbvar *rec = open_box();
    view3d(0, 0, 6, "ABS");
    unit_box();
    for (const auto &row : rec->view.matrix)
        for (float v : row) EXPECT_TRUE(std::isfinite(v));
    float xp, yp;
    abs3pt(0, 0, 0, &xp, &yp);
    EXPECT_NEAR(xp, rec->view.centre_x, 1e-3);
    // Straight down: the box x axis runs to the right on the page.
    float x1, y1;
    abs3pt(1, 0, 0, &x1, &y1);
    EXPECT_GT(x1, xp);
    endgrf();
    axes::finish();
}

TEST_F(Fresh, PageOriginFlipsOnlyY)
{
    glbvar *rec = open_box();
    unit_box();
    const float x0 = x3dabs(1, -1, 1), y0 = y3dabs(1, -1, 1);
    endgrf();
    pagorg("BOTT");
    unit_box();
    EXPECT_FLOAT_EQ(x3dabs(1, -1, 1), x0);
    EXPECT_NEAR(y3dabs(1, -1, 1), rec->base.page_h - y0, 1e-2);
    EXPECT_NEAR(x3drel(10, 0, 10), x0, 1e-2);
    EXPECT_NEAR(y3drel(10, 0, 10), rec->base.page_h - y0, 1e-2);
    endgrf();
    // At a wrong level the value routines give 0.
    const std::string out = axes::said([] { EXPECT_EQ(x3dabs(0, 0, 0), 0.0f); });
    EXPECT_NE(out.find("Warning   3"), std::string::npos);
    axes::finish();
}

TEST(Conversions, AbsWithoutARecordCreatesIt)
{
    qqsglb(1);
    float xp = 7, yp = 7;
    abs3pt(0, 0, 0, &xp, &yp);
    EXPECT_TRUE(std::isfinite(xp));
    EXPECT_TRUE(std::isfinite(yp));
    EXPECT_NE(qqgglb(), nullptr);
    qqsglb(1);
}

TEST(Conversions, SegmentClipping)
{
    // Crossing the whole volume in x: cut at both ends from the segment
    // as passed in.
    float x1 = -3, y1 = 0, z1 = 0.5f, w1 = 1, x2 = 3, y2 = 0, z2 = 0.5f, w2 = 1;
    ASSERT_EQ(qqclp3(&x1, &y1, &z1, &w1, &x2, &y2, &z2, &w2), 1);
    EXPECT_NEAR(x1, -1, 1e-6);
    EXPECT_NEAR(x2, 1, 1e-6);
    // Both ends beyond the same plane: invisible, nothing changed.
    x1 = 2, y1 = -5, z1 = 0.5f, w1 = 1, x2 = 3, y2 = 5, z2 = 0.5f, w2 = 1;
    EXPECT_EQ(qqclp3(&x1, &y1, &z1, &w1, &x2, &y2, &z2, &w2), 0);
    EXPECT_EQ(x1, 2);
    // Boundary values count as inside.
    EXPECT_EQ(qqcsc3(1, -1, 0, 1), 0);
    EXPECT_EQ(qqcsc3(0, 0, 1, 1), 0);
    EXPECT_EQ(qqcsc3(0, 0, 1.01f, 1), 1);
}

TEST_F(Fresh, ScalingCheckReportsOutsidePoints)
{
    glbvar *rec = open_box();
    unit_box();
    const float x[] = {10, 11}, y[] = {0, 5}, z[] = {5, 5};
    std::string out = axes::said([&] { chksc3(rec, x, y, z, 2); });
    EXPECT_EQ(out, " <<<< (  1.1000e+01 /  5.0000e+00 /  5.0000e+00) out of axis scaling!\n");
    rec->curve.data_check = 0;
    out = axes::said([&] { chksc3(rec, x, y, z, 2); });
    EXPECT_EQ(out, "");
    endgrf();
    axes::finish();
}

TEST_F(Fresh, BoxClippingEndsSegmentsOnTheBoxSurface)
{
    open_box();
    unit_box();
    // From the centre through the corner region beyond x and y: cut at the
    // face x = +1 first, then at y = +1.
    strt3d(0, 0, 0);
    conn3d(4, 3, 0);
    float ex, ey;
    abs3pt(1, 0.75f, 0, &ex, &ey);
    // Both ends beyond the same face: nothing; the next draw starts with a
    // move to its entry point.
    conn3d(5, -3, 0);
    conn3d(0, -3, 0.5f);
    conn3d(0, 0, 0.5f);
    float sx, sy, tx, ty;
    abs3pt(0, -1, 0.5f, &sx, &sy);
    abs3pt(0, 0, 0.5f, &tx, &ty);
    endgrf();
    const auto segs = axes::segments(axes::finish());
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_NEAR(segs[0].x2, ex, 0.01);
    EXPECT_NEAR(segs[0].y2, ey, 0.01);
    EXPECT_NEAR(segs[1].x1, sx, 0.01);
    EXPECT_NEAR(segs[1].y1, sy, 0.01);
    EXPECT_NEAR(segs[1].x2, tx, 0.01);
}

TEST_F(Fresh, EyeClippingAndTheZBufferGate)
{
    open_box();
    clip3d("EYE");
    unit_box();
    // Points far behind the eye are cut away; the part in view is drawn.
    strt3d(0, 0, 0);
    conn3d(-400, 500, -400);
    const std::string out = axes::said([] {
        const float x[3] = {1, 2, 3}, y[3] = {1, 2, 1}, z[3] = {1, 1, 1};
        const int c[3] = {1, 1, 1};
        zbftri(x, y, z, c);
    });
    EXPECT_NE(out.find("no initialization of z-buffer"), std::string::npos) << out;
    endgrf();
    const auto moves = axes::finish();
    const auto segs = axes::segments(moves);
    ASSERT_EQ(segs.size(), 1u);
    for (const auto &m : moves) EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));
}

TEST_F(Fresh, BoxOutlineHasTwelveEdgesAtTheProjectedCorners)
{
    open_box();
    unit_box();
    box3d();
    float xs[2], ys[2];
    abs3pt(-1, -1, -1, &xs[0], &ys[0]);
    abs3pt(1, 1, 1, &xs[1], &ys[1]);
    endgrf();
    const auto moves = axes::finish();
    int draws = 0;
    bool first = false, last = false;
    for (const auto &m : moves) {
        if (m.pen == 2) draws++;
        first = first || (std::fabs(m.x - xs[0]) < 0.01 && std::fabs(m.y - ys[0]) < 0.01);
        last = last || (std::fabs(m.x - xs[1]) < 0.01 && std::fabs(m.y - ys[1]) < 0.01);
    }
    EXPECT_EQ(draws, 12);
    EXPECT_TRUE(first && last);
}
