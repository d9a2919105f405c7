// Conversion of plot points into each device's units, and the vector count.
#include "common/tvxtest.h"
#include "devices/devices.h"

using tvxtest::Fresh;

TEST_F(Fresh, DevicePointsByRange)
{
    getlev();
    glbvar *rec = qqgglb();
    rec->base.page_w = 3000;
    rec->base.page_h = 2000;
    rec->scale.dev = 0.5f;
    struct Case {
        int device, rot;
        float x, y, dx, dy;
    } cases[] = {
        // lower left corner (0, H): upward-y formats put it at the origin
        {201, 0, 0, 2000, 0, 0},       {211, 0, 0, 2000, 0, 0},    {401, 0, 0, 2000, 0, 0},
        {72, 0, 0, 2000, 0, 1000},     {801, 0, 0, 2000, 0, 1000}, {604, 0, 0, 2000, 0, 1000},
        // PostScript and PDF turn a landscape page
        {504, 0, 100, 2000, 1000, 50}, {511, 0, 100, 2000, 1000, 50}, {504, 2, 100, 2000, 50, 0},
        // rotation on a window: the page's x axis runs up the device
        {72, 1, 100, 300, 150, 1450},  {801, 1, 100, 300, 150, 1450}, {201, 1, 100, 300, 150, 50},
        // rounding: add one half and truncate
        {604, 0, 1.2f, 2.9f, 1, 1},    {201, 0, 1.2f, 2.9f, 0.6f, 998.55f},
        // HPGL plotters fitted to paper, Kyocera unflipped, 12-bit terminal
        {402, 0, 10, 20, 5, 990},      {301, 0, 10, 20, 5, 10},    {161, 0, 10, 20, 5, 990},
        {151, 1, 10, 20, 10, 5},
    };
    for (const Case &c : cases) {
        rec->base.device = c.device;
        rec->modes.page_rot = c.rot;
        float dx = -1, dy = -1;
        ASSERT_TRUE(qqdpnt(rec, c.x, c.y, &dx, &dy)) << c.device;
        EXPECT_FLOAT_EQ(dx, c.dx) << c.device << " rot " << c.rot;
        EXPECT_FLOAT_EQ(dy, c.dy) << c.device << " rot " << c.rot;
    }
    // A portrait page on PostScript is not turned.
    rec->base.page_w = 2000;
    rec->base.page_h = 3000;
    rec->base.device = 511;
    rec->modes.page_rot = 0;
    float dx, dy;
    qqdpnt(rec, 0, 3000, &dx, &dy);
    EXPECT_FLOAT_EQ(dx, 0);
    EXPECT_FLOAT_EQ(dy, 0);
    rec->base.device = 999;
    EXPECT_FALSE(qqdpnt(rec, 0, 0, &dx, &dy));
}

TEST_F(Fresh, EveryPenCodeCountsAsVector)
{
    getlev();
    glbvar *rec = qqgglb();
    rec->base.device = 999;  // no output at all
    for (int pen = 2; pen <= 9; pen++) xjdraw(rec, 1, 1, pen);
    EXPECT_EQ(rec->base.nvec, 8);
}

TEST_F(Fresh, DiskName)
{
    char buf[16];
    EXPECT_EQ(qqdisk(buf), 0);
    EXPECT_STREQ(buf, "SYS$TVX1");
}
