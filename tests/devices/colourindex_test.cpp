// Colour-index helpers: nearest palette entry, index to colour cell and
// back under each reduction type of a display.
#include <gtest/gtest.h>

#include "devices/raster.h"
#include "devices/x11.h"

namespace {

struct TypeGuard {
    int saved = x11shared::idxtype;
    ~TypeGuard() { x11shared::idxtype = saved; }
};

}  // namespace

TEST(ColourIndex, NearestPaletteEntry)
{
    RasterShared &pal = qqvshr();
    for (int i = 0; i < 256; i++) pal.ivlt_r[i] = pal.ivlt_g[i] = pal.ivlt_b[i] = 200;
    // Entries 3 and 7 at distance 5, nothing nearer: the lower one wins.
    pal.ivlt_r[3] = 15;
    pal.ivlt_g[3] = 10;
    pal.ivlt_b[3] = 10;
    pal.ivlt_r[7] = 10;
    pal.ivlt_g[7] = 10;
    pal.ivlt_b[7] = 5;
    EXPECT_EQ(qqgind(10, 10, 10), 3);
    // Equal to entries 10 and 20: the search stops at 10.
    for (int i : {10, 20}) pal.ivlt_r[i] = 1, pal.ivlt_g[i] = 2, pal.ivlt_b[i] = 3;
    EXPECT_EQ(qqgind(1, 2, 3), 10);
    // Sum of absolute differences, not a Euclidean distance: (50, 50, 50)
    // is 60 from entry 30 and 100 from entry 31.
    pal.ivlt_r[30] = 70, pal.ivlt_g[30] = 70, pal.ivlt_b[30] = 70;
    pal.ivlt_r[31] = 150, pal.ivlt_g[31] = 50, pal.ivlt_b[31] = 50;
    EXPECT_EQ(qqgind(50, 50, 50), 30);
}

TEST(ColourIndex, CellsOfReducedDisplays)
{
    TypeGuard guard;
    struct Case {
        int type, index, cell, back;  // qqgcll(index) = cell, qqscll(cell) = back
    } cases[] = {
        {0, 200, 200, 200}, {7, 17, 17, 17},
        {1, 255, 128, 255}, {1, 0, 0, 0},    {1, 1, 1, 1},     {1, 2, 1, 1},
        {2, 200, 72, 72},   {4, 200, 8, 8},  {6, 200, 8, 8},
        {3, 1, 1, 3},       {3, 2, 1, 3},    {3, 255, 64, 255}, {3, 0, 0, 0},
        {5, 128, 8, 137},   {5, 255, 15, 255}, {5, 0, 0, 0},    {5, 1, 1, 1},
    };
    for (const Case &c : cases) {
        x11shared::idxtype = c.type;
        EXPECT_EQ(qqgcll(c.index), c.cell) << "type " << c.type << " index " << c.index;
        EXPECT_EQ(qqscll(c.cell), c.back) << "type " << c.type << " cell " << c.cell;
    }
}

TEST(ColourIndex, CellsStayInRange)
{
    TypeGuard guard;
    for (int type = 0; type <= 7; type++) {
        x11shared::idxtype = type;
        for (int n : {-1000, -256, -1, 256, 511, 100000}) {
            const int c = qqgcll(n), back = qqscll(n);
            EXPECT_TRUE(c >= 0 && c <= 255) << "type " << type << " index " << n;
            EXPECT_TRUE(back >= 0 && back <= 255) << "type " << type << " cell " << n;
        }
        for (int c = 0; c < 256; c++) {
            const int n = qqscll(c);
            EXPECT_TRUE(n >= 0 && n <= 255) << "type " << type << " cell " << c;
        }
    }
}
