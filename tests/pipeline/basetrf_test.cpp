// The base transformation built from shifts, scalings and rotations, as it
// reaches the plot file, and the stroke-glyph rule for texts under it.
#include "kernel/kernel.h"
#include "pipeline/pipeline.h"

using pipeline::expect_moves;
using pipeline::finish_plot;
using pipeline::start_plot;
using tvxtest::Fresh;

TEST_F(Fresh, ShiftMovesEveryLine)
{
    start_plot();
    trfshf(100, 50);
    line(0, 0, 10, 0);
    expect_moves(finish_plot(), {{3, 100, 50}, {2, 110, 50}});
}

TEST_F(Fresh, RotationAboutAPointTurnsAnticlockwise)
{
    setpag("DA4P");
    glbvar *rec = start_plot();
    trfrot(90.0f, 500, 500);
    float x = 600.0f, y = 500.0f;
    btrf01(rec, &x, &y);
    EXPECT_NEAR(x, 500.0f, 0.01f);
    EXPECT_NEAR(y, 400.0f, 0.01f);
    line(500, 500, 600, 500);
    expect_moves(finish_plot(), {{3, 500, 500}, {2, 500, 400}});
}

TEST_F(Fresh, StepsComposeAndResetDiscardsThem)
{
    glbvar *rec = start_plot();
    // A shift after a scaling is not scaled.
    trfscl(2.0f, 3.0f);
    trfshf(10, 20);
    float x = 5.0f, y = 5.0f;
    btrf01(rec, &x, &y);
    EXPECT_FLOAT_EQ(x, 20.0f);
    EXPECT_FLOAT_EQ(y, 35.0f);
    trfres();
    EXPECT_EQ(rec->trf.on, 0);
    trfshf(10, 0);
    line(0, 0, 10, 0);
    expect_moves(finish_plot(), {{3, 10, 0}, {2, 20, 0}});
    // The next plot starts without a transformation.
    start_plot();
    EXPECT_EQ(qqgglb()->trf.on, 0);
    line(0, 0, 10, 0);
    expect_moves(finish_plot(), {{3, 0, 0}, {2, 10, 0}});
}

TEST_F(Fresh, TextUnderATransformationTakesStrokeGlyphs)
{
    glbvar *rec = start_plot();
    EXPECT_TRUE(qqhwtx(rec));
    trfrot(30.0f, 100, 100);
    EXPECT_FALSE(qqhwtx(rec));
    trfres();
    EXPECT_TRUE(qqhwtx(rec));
    rec->view.plane3d = 1;
    EXPECT_FALSE(qqhwtx(rec));
    rec->view.plane3d = 0;
    finish_plot();
}
