// The 3-D and map services the pipeline and the map conversions use.
#include <cmath>
#include <cstring>
#include <utility>

#include "common/tvxtest.h"
#include "maps/maps.h"
#include "plot3d/plot3d.h"

using tvxtest::Fresh;

// The transform and the two inclusion tests are checked on hand-worked points; borders count as
// inside in both tests.
TEST_F(Fresh, ViewVolumeAndBoxTests)
{
    getlev();
    glbvar *rec = qqgglb();
    float m[4][4] = {{1, 0, 0, 1}, {0, 2, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 4}};
    std::memcpy(rec->view.matrix, m, sizeof m);
    float X, Y, Z, W;
    // The matrix multiplies the column (1, 2, 3, 1), so translations sit in the last column: X = 1
    // + 1 = 2, Y = 2 * 2 = 4, and W = 4 comes from the last row.
    qqgsc3(rec, 1, 2, 3, &X, &Y, &Z, &W);
    EXPECT_FLOAT_EQ(X, 2);
    EXPECT_FLOAT_EQ(Y, 4);
    EXPECT_FLOAT_EQ(Z, 3);
    EXPECT_FLOAT_EQ(W, 4);
    struct Case {
        float X, Y, Z, W;
        int out;
    } cases[] = {{0, 0, 0, 1, 0}, {1, -1, 1, 1, 0}, {1.01f, 0, 0.5f, 1, 1}, {0, -1.01f, 0.5f, 1, 1},
                 {0, 0, -0.01f, 1, 1}, {0, 0, 1.01f, 1, 1}};
    // X and Y must lie within -W to W but Z within 0 to W, so Z = -0.01 is out while X = -0.01
    // would not be.
    for (const Case &c : cases) EXPECT_EQ(qqcsc3(c.X, c.Y, c.Z, c.W), c.out) << c.X << " " << c.Y << " " << c.Z;

    // Box lengths are full sides centred on 0, which gives limits of 1, 2 and 3. A flag is 1 below
    // the range, 2 within it and 3 above; the three are packed into one decimal number.
    rec->view.box_len[0] = 2, rec->view.box_len[1] = 4, rec->view.box_len[2] = 6;
    int fx, fy, fz;
    EXPECT_EQ(chkvl3(rec, 1, -2, 3, &fx, &fy, &fz), 0);
    EXPECT_EQ(fx * 100 + fy * 10 + fz, 222);
    EXPECT_EQ(chkvl3(rec, -1.1f, 2.1f, 0, &fx, &fy, &fz), 2);
    EXPECT_EQ(fx * 100 + fy * 10 + fz, 132);
}

TEST_F(Fresh, ProjectionFormulas)
{
    getlev();
    glbvar *rec = qqgglb();
    struct Azi {
        int code;
        float c, r;
    } azi[] = {{30, 0.5f, std::tan(0.5f)},       {31, 0.5f, std::sin(0.5f)}, {31, 2.0f, 2.0f - std::sin(2.0f)},
               {32, 1.0f, 2.0f * std::tan(0.5f)}, {33, 1.2f, 1.2f},          {34, 1.0f, 2.0f * std::sin(0.5f)},
               {0, 1.0f, 0.0f}};
    // The argument is an angle in radians. Code 31 has two branches: 0.5 gives sin(0.5), while
    // 2.0, past a quarter turn, gives 2 - sin(2). Code 0 yields 0.
    for (const Azi &a : azi) {
        rec->view.projection = a.code;
        EXPECT_FLOAT_EQ(aziprj(rec, a.c), a.r) << a.code;
    }
    struct Cyl {
        int code;
        float lon, lat, x, y;
    } cyl[] = {{0, 90, 45, 1.5707964f, 0.78539819f},
               {1, 0, 0, 0, 0},
               {1, 0, 90, 0, std::log(std::tan((89.99f / 2 + 45) * 0.017453292f))},
               {6, 0, 30, 0, 0.5f},
               {3, 10, 30, 0.17453292f, 30}};
    // Input is in degrees. Code 1 at latitude 90 is expected at the value for 89.99, which keeps
    // the logarithm finite; code 3 turns only the longitude into radians and leaves 30 as it is.
    for (const Cyl &c : cyl) {
        rec->view.projection = c.code;
        // cylprj overwrites its arguments, so the table values are copied first.
        float x = c.lon, y = c.lat;
        cylprj(rec, &x, &y);
        EXPECT_NEAR(x, c.x, 1e-5) << c.code;
        EXPECT_NEAR(y, c.y, 1e-4) << c.code;
    }
    rec->view.projection = 0;
}

namespace {
void swap_xy(float *x, float *y) { std::swap(*x, *y); }
}  // namespace

TEST_F(Fresh, UserProjectionIsCalledOnceRegistered)
{
    getlev();
    float x = 1, y = 2;
    qqwprjcb(&x, &y);
    EXPECT_EQ(x, 1);
    const int other = 2, mypr = 1;
    // The callback takes effect only under number 1; registering it as 2 leaves the point
    // unchanged.
    qqwsetcb(swap_xy, &other);
    qqwprjcb(&x, &y);
    EXPECT_EQ(x, 1);
    qqwsetcb(swap_xy, &mypr);
    qqwprjcb(&x, &y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
}
