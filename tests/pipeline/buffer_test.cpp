// The polyline buffer seen end to end through a GKSVEX file: the 100-point
// restart, dashes, parallel offsets, the origin shift, the 3-D plane
// projection, the base transformation and the public line routines.
#include "pipeline/pipeline.h"

using pipeline::expect_moves;
using pipeline::finish_plot;
using pipeline::Move;
using pipeline::start_plot;
using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

void set_pattern(glbvar *rec, std::initializer_list<int> lengths)
{
    int n = 0;
    for (int v : lengths) rec->line.dash[n++] = v;
    rec->line.ndash = n;
    rec->line.dash_up = 0;
    rec->line.dash_elem = 1;
    rec->line.dash_left = static_cast<float>(rec->line.dash[0]);
}

}  // namespace

TEST_F(Fresh, LongPolylineRestartsEveryHundredPoints)
{
    glbvar *rec = start_plot();
    auto px = [](int i) { return 100.0f + 5.0f * static_cast<float>(i); };
    auto py = [](int i) { return 500.0f + static_cast<float>(i % 2) * 3.0f; };
    strtqq(rec, px(0), py(0));
    for (int i = 1; i < 250; i++) connqq(rec, px(i), py(i));
    // Two strokes have gone out as the buffer filled; the third waits.
    EXPECT_EQ(rec->line.npts, 250 - 198);
    std::vector<Move> want;
    const int starts[] = {0, 99, 198}, ends[] = {99, 198, 249};
    for (int s = 0; s < 3; s++)
        for (int i = starts[s]; i <= ends[s]; i++) want.push_back({i == starts[s] ? 3 : 2, px(i), py(i)});
    expect_moves(finish_plot(), want);
}

TEST_F(Fresh, DashPatternAcrossSegments)
{
    glbvar *rec = start_plot();
    set_pattern(rec, {10, 10});
    strtqq(rec, 100, 500);
    connqq(rec, 115, 500);
    connqq(rec, 130, 500);
    // The element boundary on the end point leaves a lone move pending.
    EXPECT_EQ(rec->line.npts, 1);
    expect_moves(finish_plot(), {{3, 100, 500}, {2, 110, 500}, {3, 115, 500}, {3, 120, 500}, {2, 130, 500},
                                 {3, 130, 500}});
}

TEST_F(Fresh, OddDashPatternSwapsItsRoles)
{
    glbvar *rec = start_plot();
    set_pattern(rec, {10, 5, 3});
    strtqq(rec, 100, 500);
    connqq(rec, 150, 500);
    EXPECT_FLOAT_EQ(rec->line.dash_left, 1);
    expect_moves(finish_plot(), {{3, 100, 500}, {2, 110, 500}, {3, 115, 500}, {2, 118, 500}, {3, 128, 500},
                                 {2, 133, 500}, {3, 136, 500}, {2, 146, 500}, {3, 150, 500}});
}

TEST_F(Fresh, DashStateCarriesOverToTheNextPolyline)
{
    glbvar *rec = start_plot();
    set_pattern(rec, {10, 10});
    strtqq(rec, 100, 500);
    connqq(rec, 105, 500);
    strtqq(rec, 200, 500);
    connqq(rec, 220, 500);
    expect_moves(finish_plot(),
                 {{3, 100, 500}, {2, 105, 500}, {3, 200, 500}, {2, 205, 500}, {3, 215, 500}, {2, 220, 500}});
}

TEST_F(Fresh, DashWalkEndsOnSegmentsBeyondFloatSteps)
{
    glbvar *rec = start_plot();
    set_pattern(rec, {1, 1});
    strtqq(rec, 100, 500);
    connqq(rec, 1.0e20f, 500);           // far off the page: clipped away
    connqq(rec, 100, 600);
    rec->line.dash[0] = 0;                // a pattern element of no length
    rec->line.dash_left = 0;
    connqq(rec, 200, 600);
    std::vector<PlotMove> moves = finish_plot();
    for (const PlotMove &m : moves) {
        EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));
        EXPECT_LE(m.x, 2969.01);
    }
}

TEST_F(Fresh, ParallelOffsetLiesLeftOfTravel)
{
    glbvar *rec = start_plot();
    rec->line.offset = 5;
    strtqq(rec, 100, 500);
    EXPECT_EQ(rec->line.off_pending, 1);
    EXPECT_EQ(rec->line.npts, 0);  // nothing stored until the first segment
    connqq(rec, 200, 500);
    EXPECT_FLOAT_EQ(rec->line.cur_x, 200);
    EXPECT_FLOAT_EQ(rec->line.cur_y, 500);
    connqq(rec, 200, 600);  // turning down the page: left is +x
    EXPECT_NEAR(rec->line.cur_x, 200, 1e-3);
    EXPECT_NEAR(rec->line.cur_y, 600, 1e-3);
    rec->line.offset = 0;
    expect_moves(finish_plot(), {{3, 100, 495}, {2, 200, 495}, {2, 205, 500}, {2, 205, 600}});
}

TEST_F(Fresh, OriginShiftOnlyForStrtqqAndConnqq)
{
    glbvar *rec = start_plot();
    rec->base.orig_x = 50;
    rec->base.orig_y = 20;
    qqmove(rec, 100, 100);
    qqdraw(rec, 200, 100);
    strtqq(rec, 100, 100);
    connqq(rec, 200, 100);
    rec->base.orig_x = rec->base.orig_y = 0;
    expect_moves(finish_plot(), {{3, 100, 100}, {2, 200, 100}, {3, 150, 120}, {2, 250, 120}});
}

TEST_F(Fresh, PlaneProjectionMapsTheAxisCorners)
{
    getlev();
    glbvar *rec = qqgglb();
    rec->base.orig_x = 7;
    rec->base.orig_y = 3;
    rec->axdraw.pos_x = 300;
    rec->axdraw.pos_y = 1800;
    rec->axdraw.len[0] = 1001;
    rec->axdraw.len[1] = 801;
    tvx_view &v = rec->view;
    const float q[3] = {1, 2, 3}, e1[3] = {4, 0, 0}, e2[3] = {0, 5, 0};
    for (int k = 0; k < 3; k++) v.plane_q[k] = q[k], v.plane_e1[k] = e1[k], v.plane_e2[k] = e2[k];
    v.matrix[0][0] = 1;  // x
    v.matrix[1][1] = 1;  // y
    v.matrix[3][2] = 0.5f;
    v.matrix[3][3] = 0.5f;  // w = (z + 1) / 2 = 2 for the plane z = 3
    v.half_scale = 10;
    v.centre_x = 1000;
    v.centre_y = 1000;
    struct Case {
        float x, y, px, py;  // a point of the 2-D system (origin shift included) and its image
    } cases[] = {
        {307, 1803, 7 + 1000 + 10 * 1 / 2.0f, 3 + 1000 - 10 * 2 / 2.0f},    // lower left: Q
        {1307, 1803, 7 + 1000 + 10 * 5 / 2.0f, 3 + 1000 - 10 * 2 / 2.0f},   // lower right: Q + E1
        {307, 1003, 7 + 1000 + 10 * 1 / 2.0f, 3 + 1000 - 10 * 7 / 2.0f},    // upper left: Q + E2
    };
    for (const Case &c : cases) {
        float x = c.x, y = c.y;
        proj3d(rec, &x, &y);
        EXPECT_NEAR(x, c.px, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.py, 1e-3) << c.x << "," << c.y;
    }
    // The pipeline stores the projected point, and only while the flag is on.
    v.plane3d = 1;
    strtqq(rec, 300, 1800);
    EXPECT_NEAR(rec->line.buf_x[0], cases[0].px, 1e-3);
    EXPECT_NEAR(rec->line.buf_y[0], cases[0].py, 1e-3);
    v.plane3d = 0;
    strtqq(rec, 300, 1800);
    EXPECT_FLOAT_EQ(rec->line.buf_x[0], 307);
    rec->line.npts = 0;
}

TEST_F(Fresh, BaseTransformationAppliesToStoredPoints)
{
    glbvar *rec = start_plot();
    rec->trf.on = 1;
    // A quarter turn about (500, 500): (600, 500) goes to (500, 400).
    const float turn[6] = {0, 1, 0, -1, 0, 1000};
    std::copy(turn, turn + 6, rec->trf.m);
    qqmove(rec, 600, 500);
    EXPECT_FLOAT_EQ(rec->line.buf_x[0], 500);
    EXPECT_FLOAT_EQ(rec->line.buf_y[0], 400);
    rec->line.npts = 0;
    const float shift[6] = {1, 0, 100, 0, 1, 50};
    std::copy(shift, shift + 6, rec->trf.m);
    strtqq(rec, 0, 0);
    connqq(rec, 10, 0);
    qqstrk(rec);
    rec->trf.on = 0;
    expect_moves(finish_plot(), {{3, 100, 50}, {2, 110, 50}});
}

TEST_F(Fresh, LineAndPageBorder)
{
    glbvar *rec = start_plot();
    const double W = rec->base.page_w, H = rec->base.page_h;
    pagera();
    line(100, 200, 300, 400);
    rec->modes.page_origin = 1;  // page coordinates from the bottom
    line(100, 200, 300, 400);
    rec->modes.page_origin = 0;
    xline(rec, std::vector<float>{10, 20}.data(), std::vector<float>{30, 40}.data());
    expect_moves(finish_plot(), {{3, 0, 0},
                                 {2, 0, H},
                                 {2, W, H},
                                 {2, W, 0},
                                 {2, 0, 0},
                                 {3, 100, 200},
                                 {2, 300, 400},
                                 {3, 100, H - 200},
                                 {2, 300, H - 400},
                                 {3, 10, 30},
                                 {2, 20, 40}});
    // Outside a plot both are refused by the level gate.
    testing::internal::CaptureStdout();
    line(0, 0, 10, 10);
    pagera();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Warning   3"), std::string::npos) << out;
    EXPECT_NE(out.find("PAGERA"), std::string::npos) << out;
}
