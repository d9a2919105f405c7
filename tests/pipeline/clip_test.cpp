// Clipping to the window rectangle and to the clip circle, and the small
// intersection routines.
#include "pipeline/pipeline.h"

using pipeline::expect_moves;
using pipeline::finish_plot;
using pipeline::Move;
using pipeline::start_plot;
using tvxtest::Fresh;

namespace {

// The pen numbers in points are not read: run_paths moves to the first entry, which must exist,
// and draws to the others. An empty want expects no moves at all.
struct Path {
    const char *what;
    std::vector<Move> points;  // polyline handed to qqmove/qqdraw
    std::vector<Move> want;    // what reaches the device
};

// Gives each path a plot of its own. setup runs after start_plot, so its clip values go into the
// record of the plot that is already open.
void run_paths(const std::vector<Path> &paths, void (*setup)(glbvar *))
{
    for (const Path &p : paths) {
        glbvar *rec = start_plot();
        setup(rec);
        qqmove(rec, static_cast<float>(p.points[0].x), static_cast<float>(p.points[0].y));
        for (size_t i = 1; i < p.points.size(); i++)
            qqdraw(rec, static_cast<float>(p.points[i].x), static_cast<float>(p.points[i].y));
        // Stored points wait in the buffer until a flush, so the stroke has to go out before the
        // circle switch is cleared.
        qqstrk(rec);
        rec->axsys.circ_clip = 0;
        expect_moves(finish_plot(), p.want, 0.1, p.what);
    }
}

}  // namespace

TEST_F(Fresh, WindowRectangleCutsSegments)
{
    // Points on an edge count as inside. Leaving and coming back lifts the pen: (250,150) to
    // (150,180) crosses x = 200 halfway, so drawing resumes at y = 165. Touching one corner still
    // gives a move and a draw of no length. The path past the corner passes x = 100 at y = 70,
    // outside although its bounding box overlaps the window.
    const std::vector<Path> paths = {
        {"inside to outside", {{3, 150, 150}, {2, 250, 150}}, {{3, 150, 150}, {2, 200, 150}}},
        {"outside to inside", {{3, 50, 150}, {2, 150, 150}}, {{3, 100, 150}, {2, 150, 150}}},
        {"across", {{3, 50, 150}, {2, 250, 150}}, {{3, 100, 150}, {2, 200, 150}}},
        {"wholly left", {{3, 10, 150}, {2, 50, 180}}, {}},
        {"past the corner", {{3, 50, 120}, {2, 150, 20}}, {}},
        {"on the edges", {{3, 100, 100}, {2, 200, 200}}, {{3, 100, 100}, {2, 200, 200}}},
        {"out and back in",
         {{3, 150, 150}, {2, 250, 150}, {2, 150, 180}},
         {{3, 150, 150}, {2, 200, 150}, {3, 200, 165}, {2, 150, 180}}},
        {"touching a corner", {{3, 150, 50}, {2, 250, 150}}, {{3, 200, 100}, {2, 200, 100}}},
        {"diagonal through", {{3, 50, 100}, {2, 250, 300}}, {{3, 100, 150}, {2, 150, 200}}},
    };
    run_paths(paths, [](glbvar *rec) {
        rec->base.clip_l = 100;
        rec->base.clip_t = 100;
        rec->base.clip_r = 200;
        rec->base.clip_b = 200;
    });
}

TEST_F(Fresh, ClipCircleCutsSegments)
{
    // With both ends outside, the chord runs from the larger coordinate to the smaller, here
    // against the direction of travel; cutcrc lists its two points in the same order. In the last
    // case the endless line would cut the circle at x = 400 and 600, but the segment stops at 350,
    // so nothing is drawn.
    const std::vector<Path> paths = {
        {"inside to outside", {{3, 500, 500}, {2, 700, 500}}, {{3, 500, 500}, {2, 600, 500}}},
        {"outside to inside", {{3, 700, 500}, {2, 500, 500}}, {{3, 600, 500}, {2, 500, 500}}},
        {"bisected", {{3, 500, 500}, {2, 650, 500}}, {{3, 500, 500}, {2, 600, 500}}},
        {"chord", {{3, 300, 500}, {2, 700, 500}}, {{3, 600, 500}, {2, 400, 500}}},
        {"vertical chord", {{3, 500, 300}, {2, 500, 700}}, {{3, 500, 600}, {2, 500, 400}}},
        {"miss", {{3, 300, 300}, {2, 700, 300}}, {}},
        {"chord beyond the segment", {{3, 300, 500}, {2, 350, 500}}, {}},
    };
    run_paths(paths, [](glbvar *rec) {
        rec->axsys.circ_clip = 1;
        rec->axsys.clip_cx = 500;
        rec->axsys.clip_cy = 500;
        rec->axsys.clip_r = 100;
    });
    // An azimuthal map drops segments with both ends outside at once.
    run_paths({{"map", {{3, 300, 500}, {2, 700, 500}}, {}}}, [](glbvar *rec) {
        rec->axsys.circ_clip = 1;
        rec->axsys.clip_cx = 500;
        rec->axsys.clip_cy = 500;
        rec->axsys.clip_r = 100;
        // These two settings are the only difference from the chord case above, where the same
        // segment is drawn from 600 to 400.
        rec->view.projection = 33;
        rec->view.map_clip = 1;
    });
}

TEST_F(Fresh, PointTestOfTheClippingRegion)
{
    getlev();
    glbvar *rec = qqgglb();
    rec->base.clip_l = 10, rec->base.clip_t = 20, rec->base.clip_r = 110, rec->base.clip_b = 220;
    EXPECT_EQ(jqqclp(rec, 10, 20), 0);
    EXPECT_EQ(jqqclp(rec, 110, 220), 0);
    EXPECT_EQ(jqqclp(rec, 9.99f, 100), 1);
    EXPECT_EQ(jqqclp(rec, 50, 220.01f), 1);
    // NaN must count as outside, although each ordered comparison with it is false.
    EXPECT_EQ(jqqclp(rec, NAN, 100), 1);
    rec->axsys.circ_clip = 1;
    rec->axsys.clip_cx = 0, rec->axsys.clip_cy = 0, rec->axsys.clip_r = 5;
    // The circle replaces the rectangle: (3,4) lies outside the window set above, yet passes
    // because its distance from the centre is exactly the radius 5.
    EXPECT_EQ(jqqclp(rec, 3, 4), 0);
    EXPECT_EQ(jqqclp(rec, 3, 4.01f), 1);
    rec->axsys.circ_clip = 0;
}

TEST(Geometry, ChkvalXcutYcut)
{
    int kx, ky;
    struct Case {
        float x, y;
        int kx, ky, n;
    } cases[] = {
        {0, 0, 2, 2, 0},       {-0.0009f, 10, 2, 2, 0}, {-0.002f, 10, 1, 2, 1},
        {100.002f, 0, 3, 2, 1}, {-5, 50.5f, 1, 3, 2},   {50, -1, 2, 1, 1},
    };
    // kx and ky are 1 below the range, 2 within it and 3 above it; the result counts the
    // coordinates out of range. The limits have a small tolerance: -0.0009 is still within, -0.002
    // is not.
    for (const Case &c : cases) {
        EXPECT_EQ(chkval(c.x, c.y, &kx, &ky, 0, 0, 100, 50), c.n) << c.x << "," << c.y;
        EXPECT_EQ(kx, c.kx) << c.x;
        EXPECT_EQ(ky, c.ky) << c.y;
    }
    EXPECT_FLOAT_EQ(xcut(0, 0, 10, 20, 10), 5);
    EXPECT_FLOAT_EQ(xcut(3, 7, 10, 7, 100), 3);  // horizontal line: its start
    EXPECT_FLOAT_EQ(ycut(0, 0, 10, 20, 5), 10);
    EXPECT_FLOAT_EQ(ycut(4, 9, 4, 30, 100), 9);  // vertical line: its start
}

TEST(Geometry, CircleAndLineIntersections)
{
    float xs[2], ys[2];
    // The first two arguments are the half axes in x and y of an ellipse about the origin, a
    // circle when they are equal.
    EXPECT_EQ(cutcrc(10, 5, -20, 0, 20, 0, xs, ys), 2);
    EXPECT_FLOAT_EQ(xs[0], 10);
    EXPECT_FLOAT_EQ(xs[1], -10);
    EXPECT_EQ(cutcrc(10, 10, -20, 10, 20, 10, xs, ys), 1);  // tangent
    EXPECT_FLOAT_EQ(ys[0], 10);
    EXPECT_EQ(cutcrc(10, 10, -20, 11, 20, 11, xs, ys), 0);
    // An x difference of 0.05 over this height is taken as vertical at the first x, so y is 4 *
    // sqrt(1 - 36/100) = 3.2.
    EXPECT_EQ(cutcrc(10, 4, 6, -20, 6.05f, 20, xs, ys), 2);  // nearly vertical
    EXPECT_FLOAT_EQ(xs[0], 6);
    EXPECT_FLOAT_EQ(ys[0], 3.2f);
    EXPECT_FLOAT_EQ(ys[1], -3.2f);
    EXPECT_EQ(cutcrc(10, 4, 10, -20, 10, 20, xs, ys), 1);
    EXPECT_EQ(cutcrc(10, 4, 11, -20, 11, 20, xs, ys), 0);

    float x = 0, y = 0;
    const float ax[2] = {0, 10}, ay[2] = {0, 10}, bx[2] = {0, 10}, by[2] = {10, 0};
    EXPECT_EQ(qqcut2(ax, ay, bx, by, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(y, 5);
    const float px[2] = {0, 10}, py[2] = {1, 11.005f};
    // The slopes are 1 and 1.0005; the far crossing near x = -2000 is not reported.
    EXPECT_EQ(qqcut2(ax, ay, px, py, &x, &y), 0);  // parallel within 0.001
    const float vx[2] = {3, 3}, vy[2] = {-5, 5};
    EXPECT_EQ(qqcut2(vx, vy, ax, ay, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(y, 3);
    EXPECT_EQ(qqcut2(bx, by, vx, vy, &x, &y), 1);
    EXPECT_FLOAT_EQ(y, 7);
    EXPECT_EQ(qqcut2(vx, vy, vx, vy, &x, &y), 0);

    EXPECT_FLOAT_EQ(qqatan(1, 1), 0.78539819f);
    EXPECT_FLOAT_EQ(qqatan(5, 1e-6f), 1.570796f);
    // The sign follows the first argument when the second is nearly zero; the arctangent of the
    // plain quotient would be positive here.
    EXPECT_FLOAT_EQ(qqatan(-5, -1e-7f), -1.570796f);
    EXPECT_FLOAT_EQ(qqatan(0, 0), 1.570796f);
}
