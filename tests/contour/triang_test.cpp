// Delaunay triangulation: the enclosing triangle left behind the data,
// duplicates, refused capacities and collinear points, and random point
// sets checked by the empty-circumcircle test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/tvxtest.h"
#include "contour/contour_test.h"

using tvxtest::Fresh;

namespace {

// What one call of triang left behind. The arrays i1, i2 and i3 keep their full capacity, but just
// the first count entries are triangles. Their vertex numbers start at 1, while x and y are
// indexed from 0 and hold n + 3 points.
struct Tri {
    std::vector<float> x, y;
    std::vector<int> i1, i2, i3;
    int n = 0, count = 0;
    std::string said;
};

// Takes the coordinates by value because triang writes into them: the three extra slots receive
// the corners of the enclosing triangle, and 12345 marks them until then. A negative nmax asks for
// the default capacity.
Tri run(std::vector<float> x, std::vector<float> y, int nmax = -1)
{
    Tri t;
    t.n = static_cast<int>(x.size());
    x.resize(x.size() + 3, 12345.0f);
    y.resize(y.size() + 3, 12345.0f);
    // For 3 points this gives 7; RefusedInputsGiveNoTriangles shows that 6 is refused.
    if (nmax < 0) nmax = 2 * t.n + 1;
    t.i1.assign(static_cast<size_t>(nmax), 0);
    t.i2 = t.i3 = t.i1;
    t.said = tvxtest::output_of(
        [&] { t.count = triang(x.data(), y.data(), t.n, t.i1.data(), t.i2.data(), t.i3.data(), nmax); });
    // Copied after the call, so that the corners stored behind the data can be checked.
    t.x = x;
    t.y = y;
    return t;
}

// Twice the signed area of triangle k, positive when its vertices run counter-clockwise. For (0,
// 0), (4, 1), (1, 3) it is 4 * 3 - 1 * 1 = 11.
double cross(const Tri &t, int k)
{
    const int a = t.i1[k] - 1, b = t.i2[k] - 1, c = t.i3[k] - 1;
    return (static_cast<double>(t.x[b]) - t.x[a]) * (static_cast<double>(t.y[c]) - t.y[a]) -
           (static_cast<double>(t.y[b]) - t.y[a]) * (static_cast<double>(t.x[c]) - t.x[a]);
}

// Whether point p lies strictly inside the circumcircle of triangle k
// (counter-clockwise), by the in-circle determinant in double precision.
bool in_circle(const Tri &t, int k, int p)
{
    const int v[3] = {t.i1[k] - 1, t.i2[k] - 1, t.i3[k] - 1};
    double m[3][3];
    for (int r = 0; r < 3; r++) {
        // Coordinates are taken relative to p, widened to double before the subtraction so that no
        // float rounding enters the determinant's input.
        const double dx = static_cast<double>(t.x[v[r]]) - t.x[p], dy = static_cast<double>(t.y[v[r]]) - t.y[p];
        m[r][0] = dx, m[r][1] = dy, m[r][2] = dx * dx + dy * dy;
    }
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // The sign holds for counter-clockwise triangles only. For (0, 0), (1, 0), (0, 1) the point
    // (0.5, 0.5) gives 0.5, inside, and (1, 1) gives 0, on the circle. The small margin keeps
    // points on the circle from counting as inside.
    return det > 1e-9;
}

}  // namespace

TEST_F(Fresh, ThreePointsGiveOneTriangleAndTheEnclosingCorners)
{
    const Tri t = run({0, 4, 1}, {0, 1, 3});
    ASSERT_EQ(t.count, 1);
    // Compared as sets, since the triangle may start at any of its vertices; the orientation is
    // checked separately.
    EXPECT_EQ(std::set<int>({t.i1[0], t.i2[0], t.i3[0]}), std::set<int>({1, 2, 3}));
    EXPECT_GT(cross(t, 0), 0.0);
    // Corners of the enclosing triangle: d = 3 * 4 about the box centre (2, 1.5).
    const float d = 12.0f;
    EXPECT_FLOAT_EQ(t.x[3], 2.0f - 0.866f * d);
    EXPECT_FLOAT_EQ(t.y[3], 1.5f - 0.5f * d);
    EXPECT_FLOAT_EQ(t.x[4], 2.0f + 0.866f * d);
    EXPECT_FLOAT_EQ(t.y[5], 1.5f + d);
    EXPECT_FLOAT_EQ(t.x[0], 0.0f);  // the data stay as they were
}

TEST_F(Fresh, DuplicatesAreInsertedOnce)
{
    const Tri t = run({0, 4, 1, 4, 2}, {0, 1, 3, 1, 1});
    ASSERT_GT(t.count, 0);
    std::set<int> used;
    for (int k = 0; k < t.count; k++) used.insert({t.i1[k], t.i2[k], t.i3[k]});
    // Point 2 or point 4 (the same place) is used, never both.
    EXPECT_EQ(used.count(2) + used.count(4), 1u);
    // Point 5 at (2, 1) lies inside the triangle of the other places, so a full triangulation must
    // use it.
    EXPECT_EQ(used.count(5), 1u);
}

TEST_F(Fresh, RefusedInputsGiveNoTriangles)
{
    struct Case {
        const char *name;
        std::vector<float> x, y;
        int nmax;
        const char *warning;
    };
    const Case cases[] = {
        {"nmax 2n", {0, 4, 1}, {0, 1, 3}, 6, "Warning   2"},
        // Points on one line span no triangle.
        {"collinear", {0, 1, 2, 3}, {0, 1, 2, 3}, 9, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Tri t = run(c.x, c.y, c.nmax);
        EXPECT_EQ(t.count, 0);
        EXPECT_NE(t.said.find(c.warning), std::string::npos) << t.said;
    }
}

TEST_F(Fresh, RandomPointsGiveDelaunayTriangles)
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(-50.0f, 50.0f);
    for (int n : {20, 150, 600}) {
        SCOPED_TRACE(n);
        std::vector<float> x, y;
        for (int i = 0; i < n; i++) x.push_back(u(gen)), y.push_back(u(gen));
        const Tri t = run(x, y);
        // A full triangulation of n points with h on the hull has 2n - 2 - h triangles, for
        // example 30 for n = 20 and h = 8.
        ASSERT_GT(t.count, n);
        double area = 0;
        for (int k = 0; k < t.count; k++) {
            ASSERT_GE(t.i1[k], 1);
            // Numbers n + 1 to n + 3 would be corners of the enclosing triangle, which must not
            // appear in the result.
            ASSERT_LE(std::max({t.i1[k], t.i2[k], t.i3[k]}), n);
            ASSERT_GT(cross(t, k), 0.0);  // counter-clockwise
            area += cross(t, k) / 2;
            for (int p = 0; p < n; p++) {
                if (p + 1 == t.i1[k] || p + 1 == t.i2[k] || p + 1 == t.i3[k]) continue;
                ASSERT_FALSE(in_circle(t, k, p)) << "triangle " << k << " holds point " << p + 1;
            }
        }
        // Every edge is used by one or two triangles: no overlaps.
        std::multiset<std::pair<int, int>> edges;
        for (int k = 0; k < t.count; k++) {
            const int v[3] = {t.i1[k], t.i2[k], t.i3[k]};
            // Edges are stored with their direction. Counter-clockwise neighbours run through a
            // shared edge in opposite ways: 1, 2, 3 and 2, 1, 4 give (1, 2) and (2, 1). The same
            // pair twice means two triangles on one side of an edge.
            for (int e = 0; e < 3; e++) edges.insert({v[e], v[(e + 1) % 3]});
        }
        for (const auto &e : edges) EXPECT_EQ(edges.count(e), 1u);
        EXPECT_GT(area, 0.0);
    }
}

TEST_F(Fresh, TrianglesAgreeWithAnIndependentDelaunay)
{
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> u(0.0f, 1000.0f);
    const int n = 400;
    std::vector<float> x, y;
    std::string text;
    for (int i = 0; i < n; i++) {
        x.push_back(u(gen)), y.push_back(u(gen));
        char line[64];
        // Nine significant digits bring a float back exactly, so the reference works on the same
        // points.
        std::snprintf(line, sizeof line, "%.9g %.9g\n", static_cast<double>(x.back()), static_cast<double>(y.back()));
        text += line;
    }
    tvxtest::write_file("points.txt", text);
    const Tri t = run(x, y);
    std::set<std::vector<int>> ours, theirs;
    for (int k = 0; k < t.count; k++) {
        std::vector<int> v = {t.i1[k], t.i2[k], t.i3[k]};
        // Sorted vertex numbers make triangles comparable whatever their start or direction; the
        // script sorts its own too.
        std::sort(v.begin(), v.end());
        ours.insert(v);
    }
    // The script prints "t" lines for triangles and "h" lines for hull edges, adding 1 to match
    // the numbering of triang.
    const std::string out = con::reference(
        "import numpy as np\n"
        "from scipy.spatial import Delaunay\n"
        "p = np.loadtxt('points.txt', dtype=np.float64)\n"
        "d = Delaunay(p)\n"
        "for s in d.simplices:\n"
        "    print('t', *sorted(int(v) + 1 for v in s))\n"
        "for e in d.convex_hull:\n"
        "    print('h', *sorted(int(v) + 1 for v in e))\n");
    std::set<std::pair<int, int>> hull;
    std::istringstream in(out);
    for (std::string kind; in >> kind;) {
        if (kind == "t") {
            int a, b, c;
            in >> a >> b >> c;
            theirs.insert({a, b, c});
        } else {
            int a, b;
            in >> a >> b;
            hull.insert({a, b});
        }
    }
    ASSERT_FALSE(theirs.empty());
    // Every triangle is one of the reference's; the enclosing triangle is
    // finite, so thin triangles at the convex hull may be missing (those
    // with a corner on the hull), but nothing inside.
    std::set<int> hull_points;
    for (const auto &[a, b] : hull) hull_points.insert({a, b});
    for (const std::vector<int> &v : ours) EXPECT_EQ(theirs.count(v), 1u) << v[0] << " " << v[1] << " " << v[2];
    size_t missing = 0;
    for (const std::vector<int> &v : theirs) {
        if (ours.count(v) != 0) continue;
        missing++;
        const bool on_hull = hull_points.count(v[0]) + hull_points.count(v[1]) + hull_points.count(v[2]) > 0;
        EXPECT_TRUE(on_hull) << v[0] << " " << v[1] << " " << v[2];
    }
    // With about 780 reference triangles the bound is 39, so at most 38 may be missing.
    EXPECT_LT(missing, theirs.size() / 20);
}
