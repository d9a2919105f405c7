// Hidden lines: the horizon walk of dhline behind the stroke flush.
#include "pipeline/pipeline.h"

using pipeline::expect_moves;
using pipeline::finish_plot;
using pipeline::Move;
using pipeline::start_plot;
using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

void segment(glbvar *rec, float x1, float y1, float x2, float y2)
{
    qqmove(rec, x1, y1);
    qqdraw(rec, x2, y2);
    qqstrk(rec);
}

glbvar *start_hidden(int sub)
{
    glbvar *rec = start_plot();
    rec->writer.hidden = 1;
    rec->writer.hid_sub = sub;
    dhline(rec, 0, 0, 0);
    return rec;
}

std::vector<PlotMove> finish_hidden()
{
    glbvar *rec = qqgglb();
    rec->writer.hidden = 0;
    dhline(rec, 0, 0, 999);
    EXPECT_EQ(rec->writer.hid_alloc, 0);
    return finish_plot();
}

}  // namespace

TEST_F(Fresh, HorizonsHideWhatLiesBetween)
{
    glbvar *rec = start_hidden(1);
    segment(rec, 100, 500, 300, 500);  // first line: all visible
    segment(rec, 100, 520, 300, 520);  // below it: visible
    segment(rec, 100, 510, 299, 510);  // between both: hidden, ends with a move
    segment(rec, 50, 510, 350, 510);   // visible only beyond the drawn columns
    expect_moves(finish_hidden(), {{3, 100, 500},
                                   {2, 300, 500},
                                   {3, 100, 520},
                                   {2, 300, 520},
                                   {3, 100, 510},
                                   {3, 299, 510},
                                   {3, 50, 510},
                                   {2, 99, 510},
                                   {3, 300, 510},
                                   {2, 350, 510}});
}

TEST_F(Fresh, SteepLinesRecordOnlyWhereTheyLeaveAColumn)
{
    // A vertical line never leaves its column, so it hides nothing; the
    // shallow line after it is seen across it.
    glbvar *rec = start_hidden(1);
    segment(rec, 100, 400, 100, 600);
    segment(rec, 90, 500, 110, 500);
    expect_moves(finish_hidden(), {{3, 100, 400}, {2, 100, 600}, {3, 90, 500}, {2, 110, 500}});
}

TEST_F(Fresh, SubModesDecideDrawingAndUpdating)
{
    // 0: draw without updating, so the same line is visible twice.
    glbvar *rec = start_hidden(0);
    segment(rec, 100, 500, 200, 500);
    segment(rec, 100, 500, 200, 500);
    expect_moves(finish_hidden(), {{3, 100, 500}, {2, 200, 500}, {3, 100, 500}, {2, 200, 500}}, 0.01, "draw only");
    // 2: update only; the next line between the recorded ones is hidden.
    rec = start_hidden(2);
    segment(rec, 100, 500, 200, 500);
    segment(rec, 100, 520, 200, 520);
    rec->writer.hid_sub = 1;
    segment(rec, 100, 510, 199, 510);
    expect_moves(finish_hidden(), {{3, 100, 500}, {3, 100, 520}, {3, 100, 510}, {3, 199, 510}}, 0.01,
                 "update only");
}

TEST_F(Fresh, HorizonWalkWithoutHorizonsDrawsNothing)
{
    glbvar *rec = start_plot();
    rec->writer.hidden = 1;
    rec->writer.hid_sub = 1;
    segment(rec, 100, 500, 300, 500);  // only the flush's own start move
    rec->writer.hidden = 0;
    expect_moves(finish_plot(), {{3, 100, 500}});
}

TEST_F(Fresh, TallPagesKeepTheirLines)
{
    getlev();
    glbvar *rec = qqgglb();
    rec->scale.page_cm_w = 2000;
    rec->scale.page_cm_h = 15000;
    rec = start_hidden(1);
    ASSERT_EQ(rec->base.page_h, 15000);
    rec->view.sur_vis = 1;                // only what lies above is seen
    segment(rec, 100, 12000, 300, 12000);  // above everything: visible
    segment(rec, 100, 12500, 299, 12500);  // below: not seen
    segment(rec, 100, 11000, 299, 11000);  // above again
    expect_moves(finish_hidden(), {{3, 100, 12000},
                                   {2, 300, 12000},
                                   {3, 100, 12500},
                                   {3, 299, 12500},
                                   {3, 100, 11000},
                                   {2, 299, 11000}});
}

TEST_F(Fresh, HorizonColumnsStayInsideTheBlock)
{
    glbvar *rec = start_hidden(1);
    const int w = rec->base.page_w;
    // Straight to the horizon pen, far beyond both page edges.
    dhline(rec, -100, 500, 3);
    dhline(rec, static_cast<float>(w + 100), 520, 2);
    dhline(rec, -1e30f, 400, 3);
    dhline(rec, 1e30f, NAN, 2);
    // A wider page grows the block on the next start.
    rec->base.page_w = 3 * w;
    dhline(rec, 0, 0, 0);
    EXPECT_GE(rec->writer.hid_cols, 3 * w + 1);
    dhline(rec, 10, 300, 3);
    dhline(rec, static_cast<float>(3 * w), 300, 2);
    rec->base.page_w = w;
    finish_hidden();
}

TEST_F(Fresh, SurfaceSidesGetTheirColours)
{
    glbvar *rec = start_hidden(1);
    rec->view.sur_clr_on = 1;
    rec->view.sur_top = 5;
    rec->view.sur_bottom = -1;  // the base colour
    rec->view.sur_base = 3;
    rec->view.sur_side = 0;
    segment(rec, 100, 500, 200, 500);  // a fresh column is seen from below first
    segment(rec, 100, 400, 199, 400);  // above: the top colour
    segment(rec, 100, 450, 199, 450);  // hidden: no change
    // The colour changes after the first pen move are the surface's own.
    std::vector<int> colours;
    bool drawing = false;
    for (const PlotMove &m : finish_hidden()) {
        drawing = drawing || m.pen != 0;
        if (drawing && m.pen == 0) colours.push_back(m.colour);
    }
    EXPECT_EQ(colours, (std::vector<int>{3, 5}));
}
