// The depth store: sorting farthest first, capacity, and faces of the 3-D
// box projected into it.
#include <algorithm>
#include <random>
#include <vector>

#include "common/tvxtest.h"
#include "devices/depthsort.h"
#include "plot3d/plot3d.h"

using tvxtest::Fresh;

namespace {

// Runs a whole life of the store: mode 0 of qqsini creates it for a number of vertices and faces,
// 2 sorts it and 1 releases it. The colour carries the insertion index, so the colours read back
// give the drawing order. Since colours hold 8 bits, this works for at most 256 keys.
std::vector<int> keys_in_drawing_order(const std::vector<float> &keys)
{
    int st = 0;
    qqsini(0, 3, static_cast<int>(keys.size()), &st);
    EXPECT_EQ(st, 0);
    for (size_t i = 0; i < keys.size(); i++) {
        const float x[3] = {static_cast<float>(i), 0, 0}, y[3] = {0, 0, 0};
        qqsput(x, y, keys[i], static_cast<int>(i), &st);
        EXPECT_EQ(st, 0);
    }
    qqsini(2, 0, 0, &st);
    std::vector<int> order;
    for (size_t k = 0; k < keys.size(); k++) {
        float x[3], y[3];
        int colour = 0;
        qqsget(x, y, static_cast<int>(k), &colour, &st);
        EXPECT_EQ(st, 0);
        order.push_back(colour);
    }
    float x[3], y[3];
    int colour;
    // Reading one past the last face reports status 1.
    qqsget(x, y, static_cast<int>(keys.size()), &colour, &st);
    EXPECT_EQ(st, 1);
    qqsini(1, 0, 0, &st);
    return order;
}

}  // namespace

TEST(DepthStore, FarthestFirstForAnyKeys)
{
    // Key 3 is the farthest, so the faces come out as 0, 2, 1.
    EXPECT_EQ(keys_in_drawing_order({3.0f, 1.0f, 2.0f}), (std::vector<int>{0, 2, 1}));
    // A fixed seed makes the keys the same in each run.
    std::mt19937 gen(7);
    for (int n : {13, 100, 5000}) {
        std::vector<float> keys(static_cast<size_t>(n));
        // There are fewer possible values than keys, for n = 13 only 0 to 4, so equal keys are
        // certain to occur.
        std::uniform_int_distribution<int> d(0, n / 3);
        for (float &k : keys) k = static_cast<float>(d(gen));
        // Colours hold 8 bits, so compare the sorted keys through qquick.
        std::vector<int> index(static_cast<size_t>(n));
        for (int i = 0; i < n; i++) index[static_cast<size_t>(i)] = i;
        // qquick leaves the keys in place and orders the indices by ascending key, the reverse of
        // the drawing order.
        qquick(keys.data(), index.data(), n);
        for (size_t i = 1; i < index.size(); i++)
            ASSERT_LE(keys[static_cast<size_t>(index[i - 1])], keys[static_cast<size_t>(index[i])]) << n;
        // Ordered keys alone would not show a lost or doubled index; sorted, the indices must be 0
        // to n - 1 again.
        std::vector<int> sorted = index;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; i++) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
    }
}

TEST(DepthStore, FullStoreDropsFacesAndVerticesKeepTheirPositions)
{
    int st = 0;
    qqsini(0, 4, 2, &st);
    const float x[4] = {40000.4f, -40000.6f, 3, 4}, y[4] = {1, 2, 3, 70000};
    // The store has room for two faces, so the third put fails with status 1 and the first two
    // stay.
    for (int i = 0; i < 3; i++) qqsput(x, y, static_cast<float>(i), i, &st);
    EXPECT_EQ(st, 1);
    qqsini(3, 0, 0, &st);
    // Mode 3 returns the number of stored faces through the status argument, so 2 is not an error
    // here.
    EXPECT_EQ(st, 2);
    qqsini(2, 0, 0, &st);
    float gx[4], gy[4];
    int colour;
    qqsget(gx, gy, 0, &colour, &st);
    // Key 1 lies farther than key 0, and the dropped face with key 2 does not appear.
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(gx[0], 40000.0f);
    // Coordinates are cut towards zero, not rounded: -40000.6 becomes -40000. Values beyond 16
    // bits, such as 70000, survive.
    EXPECT_EQ(gx[1], -40000.0f);
    EXPECT_EQ(gy[3], 70000.0f);
    // A second creation replaces the first store; dbffin without a store
    // does nothing.
    dbfini(3, 5, &st);
    EXPECT_EQ(st, 0);
    qqsini(3, 0, 0, &st);
    // The count is 0, so the two faces of the former store are gone.
    EXPECT_EQ(st, 0);
    qqsini(1, 0, 0, &st);
}

TEST_F(Fresh, FacesOfTheBoxAreClippedExceptWithAGivenKey)
{
    tvxtest::start_plot("GKSV");
    glbvar *rec = p_torvex;
    // An identity view of a box of side 2.
    for (int i = 0; i < 4; i++) rec->view.matrix[i][i] = 1.0f;
    rec->view.matrix[3][3] = 1.0f;
    // Shifts z = 0 to 0.5, the middle of the depth range from 0 to W.
    rec->view.matrix[2][3] = 0.5f;
    rec->view.half_scale = 100.0f;
    rec->view.centre_x = 500.0f;
    rec->view.centre_y = 400.0f;
    for (float &l : rec->view.box_len) l = 2.0f;
    rec->plot3d.clip_mode = 0;
    int st = 0;
    dbfini(4, 10, &st);
    // With a count of 5 the face has four vertices and the fifth z value is its sort key, here 7.
    const float x[5] = {0, 0.5f, 0.5f, 0}, y[5] = {0, 0, 0.5f, 0.5f}, z[5] = {0, 0, 0, 0, 7.0f};
    qqds3d(rec, x, y, z, 3, 1);
    const float xo[5] = {0, 5.0f, 0.5f, 0}, zo[5] = {0, 0, 0, 0, 7.0f};
    qqds3d(rec, xo, y, zo, 4, 2);  // a vertex outside the box: dropped
    qqds3d(rec, xo, y, zo, 5, 3);  // given key: stored
    qqsini(3, 0, 0, &st);
    EXPECT_EQ(st, 2);
    qqsini(2, 0, 0, &st);
    float gx[4], gy[4];
    int colour;
    qqsget(gx, gy, 0, &colour, &st);
    EXPECT_EQ(colour, 3);  // key 7 is the farthest
    // The vertex at x = 5 is projected although the box ends at 1: 500 + 5 * 100 = 1000.
    EXPECT_EQ(gx[1], 1000.0f);
    qqsget(gx, gy, 1, &colour, &st);
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(gx[1], 550.0f);
    // Plot y runs downwards: 400 - 0.5 * 100 = 350, while x is 500 + 0.5 * 100 = 550.
    EXPECT_EQ(gy[2], 350.0f);
    // A point at the eye (W = 0) drops the face instead of dividing.
    rec->view.matrix[3][3] = 0.0f;
    const float x0[5] = {0, 0, 0, 0}, z0[5] = {0, 0, 0, 0, 1.0f};
    // A given key skips the box test, so this call gets as far as the projection; the count must
    // stay at 2.
    qqds3d(rec, x0, x0, z0, 5, 4);
    qqsini(3, 0, 0, &st);
    EXPECT_EQ(st, 2);
    dbffin(rec, 4);
    qqsini(3, 0, 0, &st);
    // After dbffin the store counts no faces.
    EXPECT_EQ(st, 0);
}
