// The z-buffer and the span rasteriser on an indexed virtual raster.
#include <vector>

#include "common/tvxtest.h"
#include "devices/pixels.h"
#include "devices/raster.h"
#include "devices/x11.h"

using tvxtest::Fresh;

namespace {

// Runs each test on an indexed raster of 40 x 30 pixels with a z-buffer. The buffer is opened
// after the raster with qqzbuf(0) and released before it with qqzbuf(1).
class ZBuf : public Fresh {
protected:
    void SetUp() override
    {
        Fresh::SetUp();
        int w = 40, h = 30;
        ASSERT_EQ(qqvini(2969, 2099, &w, &h, 1, 0, 0), 0);
        int st = 0;
        qqzbuf(0, &st);
        ASSERT_EQ(st, 0);
    }
    void TearDown() override
    {
        int st = 0;
        qqzbuf(1, &st);
        qqvfin();
        Fresh::TearDown();
    }
    static void tri(float x0, float y0, float x1, float y1, float x2, float y2, int c0, int c1, int c2, float z)
    {
        // All three corners get the same depth, so the triangle lies at one distance and a test
        // can tell which of two triangles wins from z alone.
        const float x[3] = {x0, x1, x2}, y[3] = {y0, y1, y2}, zz[3] = {z, z, z};
        const int c[3] = {c0, c1, c2};
        qqztri(x, y, c, zz, 603);
    }
};

}  // namespace

TEST_F(ZBuf, FreshBufferIsFarAndLaterTriangleAtSameDepthWins)
{
    // 2.0 is farther than any depth drawn in these tests, so the first thing drawn at a pixel is
    // visible.
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 9) EXPECT_FLOAT_EQ(qqzget(x, y), 2.0f);
    tri(2, 2, 30, 2, 2, 25, 5, 5, 5, 0.5f);
    EXPECT_EQ(qqvrpx(5, 5), 5);
    EXPECT_FLOAT_EQ(qqzget(5, 5), 0.5f);
    // At equal depth the order of drawing decides, so 9 replaces 5.
    tri(2, 2, 30, 2, 2, 25, 9, 9, 9, 0.5f);
    EXPECT_EQ(qqvrpx(5, 5), 9);
    // A farther one is hidden.
    tri(2, 2, 30, 2, 2, 25, 11, 11, 11, 0.7f);
    EXPECT_EQ(qqvrpx(5, 5), 9);
}

TEST_F(ZBuf, FlatTriangleIsTwoSpansOnItsRow)
{
    // The three y values, 9.98 to 10.05, all round to row 10. The triangle must still fill columns
    // 3 to 20, both ends included, and leave rows 9 and 11 alone.
    tri(3, 10.02f, 20, 10.05f, 12, 9.98f, 7, 7, 7, 0.1f);
    for (int x = 3; x <= 20; x++) EXPECT_EQ(qqvrpx(x, 10), 7) << x;
    EXPECT_EQ(qqvrpx(2, 10), 0);
    EXPECT_EQ(qqvrpx(21, 10), 0);
    EXPECT_EQ(qqvrpx(10, 9), 0);
    EXPECT_EQ(qqvrpx(10, 11), 0);
}

TEST_F(ZBuf, ColoursRunAcrossTheSpanRounded)
{
    qqvhln(0, 10, 4, 10, 20, 0.0, 0.0);
    for (int x = 0; x <= 10; x++) EXPECT_EQ(qqvrpx(x, 4), 10 + x);
    // Colour 10.5 rounds up; the low 8 bits are kept.
    qqvhln(0, 2, 5, 254.5, 256.5, 0.0, 0.0);
    // The colours along the span are 254.5, 255.5 and 256.5. Rounded they are 255, 256 and 257,
    // and the low 8 bits leave 255, 0 and 1.
    EXPECT_EQ(qqvrpx(0, 5), 255);
    EXPECT_EQ(qqvrpx(1, 5), 0);
    EXPECT_EQ(qqvrpx(2, 5), 1);
}

TEST_F(ZBuf, ScreenModeTwoWithLightingExchangesEnds)
{
    qqvshr().irev = 2;
    const int opt = 3, on = 1, off = 0;
    qqwext(&opt, &on);
    // The span asks for 255 on the left and 0 on the right. With screen mode 2 and lighting on,
    // the two come out exchanged.
    qqvhln(0, 1, 3, 255, 0, 0.0, 0.0);
    EXPECT_EQ(qqvrpx(0, 3), 0);
    EXPECT_EQ(qqvrpx(1, 3), 255);
    // Lines keep their colour.
    const int x[2] = {0, 0}, y[2] = {8, 8};
    const float z[2] = {0.0f, 0.0f};
    qqzlin(x, y, 255, z, 603);
    EXPECT_EQ(qqvrpx(0, 8), 255);
    qqwext(&opt, &off);
}

// A line may lie slightly behind the stored depth and still show: 1.0009 is accepted over 1.0,
// while 1.003 is hidden and colour 4 stays.
TEST_F(ZBuf, LineToleranceIsLooserThanTriangles)
{
    const int x[2] = {4, 4}, y[2] = {4, 4};
    float z[2] = {1.0f, 1.0f};
    qqzlin(x, y, 3, z, 603);
    EXPECT_EQ(qqvrpx(4, 4), 3);
    z[0] = z[1] = 1.0009f;
    qqzlin(x, y, 4, z, 603);
    EXPECT_EQ(qqvrpx(4, 4), 4);
    z[0] = z[1] = 1.003f;
    qqzlin(x, y, 5, z, 603);
    EXPECT_EQ(qqvrpx(4, 4), 4);
    // A long line walks along x, rounding y.
    const int lx[2] = {0, 10}, ly[2] = {0, 5};
    const float lz[2] = {0.0f, 0.0f};
    qqzlin(lx, ly, 6, lz, 603);
    EXPECT_EQ(qqvrpx(0, 0), 6);
    EXPECT_EQ(qqvrpx(10, 5), 6);
    EXPECT_EQ(qqvrpx(5, 3), 6);  // y = 2.5 rounds to 3
}

TEST_F(ZBuf, HugeAndHostileTrianglesStayInsideTheRaster)
{
    // Far outside in every direction, NaN, and a triangle that spans
    // billions of rows: nothing outside is touched, and the call returns.
    tri(-1e9f, -1e9f, 1e9f, -1e9f, 0, 1e9f, 2, 2, 2, 0.2f);
    EXPECT_EQ(qqvrpx(20, 15), 2);
    const float nan = std::nanf("");
    tri(nan, 0, 5, 5, 0, 5, 8, 8, 8, 0.0f);
    // The two x values lie 4000000000 apart, more than a 32-bit int can hold, so their difference
    // has to be formed in a wider type.
    const int x[2] = {-2000000000, 2000000000}, y[2] = {-5, 3};
    const float z[2] = {0.0f, 0.0f};
    qqzlin(x, y, 9, z, 603);
    // qqdtri takes no depths, so colour 1 also covers pixels that the first triangle left at depth
    // 0.2.
    const int dx[3] = {-100000, 100000, 0}, dy[3] = {-100000, -100000, 1000000}, dc[3] = {1, 1, 1};
    qqdtri(dx, dy, dc, 603);
    EXPECT_EQ(qqvrpx(0, 0), 1);
}

TEST_F(ZBuf, ShadedTriangleWithoutDepthKeepsToTheClipBox)
{
    RasterShared &sh = qqvshr();
    // The clip box keeps columns 5 to 9, both included. On row 2 the triangle reaches from 0 to
    // 27, so the cuts at 4 and 10 come from the box and not from its edges.
    sh.nxclp = 5;
    sh.nuclp = 9;
    const int x[3] = {0, 30, 0}, y[3] = {0, 0, 20}, c[3] = {4, 4, 4};
    qqdtri(x, y, c, 603);
    EXPECT_EQ(qqvrpx(4, 2), 0);
    EXPECT_EQ(qqvrpx(5, 2), 4);
    EXPECT_EQ(qqvrpx(9, 2), 4);
    EXPECT_EQ(qqvrpx(10, 2), 0);
    // The depth buffer is untouched.
    EXPECT_FLOAT_EQ(qqzget(6, 2), 2.0f);
}

// The results are positions and not values: for {2, 3, 1} the smallest is at 2, the middle one at
// 0 and the largest at 1. The six cases are all the orders of three different values.
TEST(ZOrder, ThreeValuesInAscendingOrder)
{
    struct Case {
        float v[3];
        int r[3];
    } cases[] = {
        {{1, 3, 2}, {0, 2, 1}}, {{1, 2, 3}, {0, 1, 2}}, {{2, 3, 1}, {2, 0, 1}},
        {{3, 1, 2}, {1, 2, 0}}, {{2, 1, 3}, {1, 0, 2}}, {{3, 2, 1}, {2, 1, 0}},
    };
    for (const Case &c : cases) {
        int a, b, d;
        qqtri2(c.v, &a, &b, &d);
        EXPECT_EQ(a, c.r[0]);
        EXPECT_EQ(b, c.r[1]);
        EXPECT_EQ(d, c.r[2]);
        const int iv[3] = {static_cast<int>(c.v[0]), static_cast<int>(c.v[1]), static_cast<int>(c.v[2])};
        qqtri1(iv, &a, &b, &d);
        EXPECT_EQ(a, c.r[0]);
    }
}

TEST_F(Fresh, ZbfiniStatesAndDevices)
{
    tvxtest::start_plot("VIRT");
    // zbfini returns 0 on success, 2 when a z-buffer is already open and 1 on a device that can't
    // have one, such as SVG. It also switches pixel mode on, and zbffin switches it off.
    EXPECT_EQ(zbfini(), 0);
    EXPECT_EQ(p_torvex->image.pixel_mode, 1);
    std::string out = tvxtest::output_of([] { EXPECT_EQ(zbfini(), 2); });
    EXPECT_NE(out.find("z-buffer is already in use"), std::string::npos) << out;
    zbffin();
    EXPECT_EQ(p_torvex->image.pixel_mode, 0);
    out = tvxtest::output_of([] { zbffin(); });
    EXPECT_NE(out.find("no initialization of z-buffer"), std::string::npos) << out;
    // tvxfin releases a z-buffer left open.
    EXPECT_EQ(zbfini(), 0);
    errmod("PROT", "OFF");
    tvxfin();
    EXPECT_FALSE(qqzhas());
    tvxtest::start_plot("SVG");
    out = tvxtest::output_of([] { EXPECT_EQ(zbfini(), 1); });
    EXPECT_NE(out.find("Warning  40"), std::string::npos) << out;
}
