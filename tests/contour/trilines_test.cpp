// Contour lines of triangulated data: the segment rule, shared on-level
// edges, joined closed lines, plain drawing, bad vertex numbers and the
// overflows of tripts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "axes2d/axes_test.h"
#include "contour/contour_test.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

struct Mesh {
    std::vector<float> x, y, z;
    std::vector<int> i1, i2, i3;
    int n() const { return static_cast<int>(x.size()); }
    int nt() const { return static_cast<int>(i1.size()); }
};

std::vector<con::Line> tri_lines(const Mesh &m, float level, int maxpts = 10000, int maxray = 100,
                                 std::string *said = nullptr)
{
    std::vector<float> xp(static_cast<size_t>(maxpts) + 1, -999.0f), yp(xp);
    std::vector<int> nray(static_cast<size_t>(maxray) + 1, -7);
    int n = -1;
    const std::string out = tvxtest::output_of([&] {
        tripts(m.x.data(), m.y.data(), m.z.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.nt(), level,
               xp.data(), yp.data(), maxpts, nray.data(), maxray, &n);
    });
    if (said != nullptr) *said = out;
    EXPECT_EQ(xp[static_cast<size_t>(maxpts)], -999.0f);
    EXPECT_EQ(nray[static_cast<size_t>(maxray)], -7);
    return con::split(xp, yp, nray, n);
}

// A square grid of (k + 1)^2 points over [-1, 1]^2 split into triangles,
// with values f.
template <typename F>
Mesh square_mesh(int k, F f)
{
    Mesh m;
    for (int i = 0; i <= k; i++)
        for (int j = 0; j <= k; j++) {
            const float x = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(k);
            const float y = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(k);
            m.x.push_back(x), m.y.push_back(y), m.z.push_back(f(x, y));
        }
    for (int i = 0; i < k; i++)
        for (int j = 0; j < k; j++) {
            const int a = i * (k + 1) + j + 1, b = a + k + 1;
            m.i1.insert(m.i1.end(), {a, b});
            m.i2.insert(m.i2.end(), {b, b + 1});
            m.i3.insert(m.i3.end(), {a + 1, a + 1});
        }
    return m;
}

}  // namespace

TEST_F(Fresh, SharedEdgeOnTheLevelIsGivenOnce)
{
    // Two triangles share the edge 1-2, whose ends lie on the level.
    const Mesh m{{0, 1, 0.5f, 0.5f}, {0, 0, 1, -1}, {2, 2, 3, 1}, {1, 2}, {2, 1}, {3, 4}};
    const std::vector<con::Line> lines = tri_lines(m, 2.0f);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    // A triangle with all three vertices on the level gives nothing.
    const Mesh flat{{0, 1, 0}, {0, 0, 1}, {2, 2, 2}, {1}, {2}, {3}};
    EXPECT_TRUE(tri_lines(flat, 2.0f).empty());
}

TEST_F(Fresh, ClosedLineAroundAPeakIsOneLine)
{
    const Mesh m = square_mesh(16, [](float x, float y) { return 1.0f - x * x - y * y; });
    const std::vector<con::Line> lines = tri_lines(m, 0.5f);
    ASSERT_EQ(lines.size(), 1u);
    const con::Line &l = lines[0];
    EXPECT_FLOAT_EQ(l.front().x, l.back().x);
    EXPECT_FLOAT_EQ(l.front().y, l.back().y);
    for (const con::Point &p : l) EXPECT_NEAR(std::hypot(p.x, p.y), std::sqrt(0.5f), 0.02f);
    // A level outside the data: nothing, and no warning.
    std::string said;
    EXPECT_TRUE(tri_lines(m, 5.0f, 100, 10, &said).empty());
    EXPECT_EQ(said, "");
}

TEST_F(Fresh, OverflowsKeepEntriesAndPointsTogether)
{
    // Three separate peaks: three closed lines.
    const Mesh m = square_mesh(30, [](float x, float y) {
        float v = 0;
        for (float c : {-0.6f, 0.0f, 0.6f}) v += std::exp(-((x - c) * (x - c) + y * y) * 60.0f);
        return v;
    });
    const std::vector<con::Line> all = tri_lines(m, 0.5f);
    ASSERT_EQ(all.size(), 3u);
    std::string said;
    const std::vector<con::Line> one = tri_lines(m, 0.5f, 10000, 1, &said);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), all[0].size());
    EXPECT_NE(said.find("Too many contour lines"), std::string::npos);
    EXPECT_EQ(said.find("Too many contour lines"), said.rfind("Too many contour lines"));
    const int room = static_cast<int>(all[0].size()) + 3;
    const std::vector<con::Line> cut = tri_lines(m, 0.5f, room, 100, &said);
    size_t stored = 0;
    for (const con::Line &l : cut) stored += l.size();
    EXPECT_EQ(stored, static_cast<size_t>(room));
    EXPECT_NE(said.find("Too many contour points"), std::string::npos);
}

TEST_F(Fresh, PlainLinesAreOneSegmentPerTriangle)
{
    const Mesh m = square_mesh(4, [](float x, float) { return x; });
    // Vertex numbers outside 1..n are left out, not read.
    Mesh bad = m;
    bad.i1.push_back(0), bad.i2.push_back(2), bad.i3.push_back(3);
    bad.i1.push_back(1), bad.i2.push_back(2), bad.i3.push_back(1000);
    axes::start();
    graf(-1, 1, -1, 0.5f, -1, 1, -1, 0.5f);
    setclr(5);
    contri(bad.x.data(), bad.y.data(), bad.z.data(), bad.n(), bad.i1.data(), bad.i2.data(), bad.i3.data(), bad.nt(),
           0.1f);
    std::vector<PlotMove> moves;
    int colour = -1;
    for (const PlotMove &p : axes::finish()) {
        if (p.pen == 0) colour = p.colour;
        else if (colour == 5) moves.push_back(p);
    }
    // The plane x = 0.1 crosses two triangles of each of the 4 rows.
    ASSERT_EQ(moves.size(), 16u);
    for (size_t i = 0; i < moves.size(); i++) EXPECT_EQ(moves[i].pen, i % 2 == 0 ? 3 : 2);
}
