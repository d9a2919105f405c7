// Isosurfaces: the configuration table (given rows, classes, complement
// symmetry, the generator's output), a closed sphere whose area matches an
// independent marching-cubes extraction, and suriso's checks, cutting and
// restored settings, drawn into a virtual raster.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/process.h"
#include "common/tvxtest.h"
#include "contour/contour_test.h"
#include "contour/contour.h"
#include "devices/raster.h"

using tvxtest::Fresh;

namespace {

// Edge number to its two corners, numbered 0 to 7 like the bits of a table row. Edges count from
// 1, as 0 ends a row of itrray, so entry 0 is filler. Edges 1 to 4 join corners 0 to 3, edges 5 to
// 8 corners 4 to 7, and edges 9 to 12 join corner n to n + 4. With only corner 0 set (row 1) the
// crossed edges are 1, 4 and 9.
constexpr int kEdge[13][2] = {{0, 0}, {0, 1}, {1, 2}, {2, 3}, {0, 3}, {4, 5}, {5, 6},
                              {6, 7}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

std::vector<std::vector<int>> row_triangles(int c)
{
    // Column 0 of a row holds its class, so triangle t starts at column 1 + 3 * t. A zero first
    // edge ends the list, but a row with four triangles fills columns 1 to 12 and has no such end;
    // the test t < 4 stops there.
    std::vector<std::vector<int>> out;
    for (int t = 0; t < 4 && itrray[c][1 + 3 * t] != 0; t++)
        out.push_back({itrray[c][1 + 3 * t], itrray[c][2 + 3 * t], itrray[c][3 + 3 * t]});
    return out;
}

}  // namespace

TEST(IsoTable, GivenRowsClassesAndCrossedEdges)
{
    // Row number to class and triangles. The comparison is exact, so the order of the triangles
    // and of the edges within each one counts too.
    const std::map<int, std::pair<int, std::vector<std::vector<int>>>> given = {
        {1, {1, {{1, 4, 9}}}},
        {3, {2, {{4, 2, 10}, {10, 4, 9}}}},
        {5, {3, {{1, 4, 9}, {2, 3, 11}}}},
        {7, {5, {{4, 3, 9}, {9, 10, 11}, {11, 9, 3}}}},
        {15, {8, {{9, 10, 11}, {11, 12, 9}}}},
        {23, {11, {{3, 4, 8}, {8, 3, 10}, {10, 8, 5}, {10, 11, 3}}}},
        {90, {13, {{1, 4, 9}, {2, 3, 11}, {5, 6, 10}, {7, 8, 12}}}},
        {127, {1, {{7, 8, 12}}}},
    };
    for (const auto &[c, row] : given) {
        SCOPED_TRACE(c);
        EXPECT_EQ(itrray[c][0], row.first);
        EXPECT_EQ(row_triangles(c), row.second);
    }
    // Triangles per class: row 7 is of class 5 and has counts[5] = 3 of them.
    const int counts[15] = {0, 1, 2, 2, 2, 3, 3, 3, 2, 4, 4, 4, 4, 4, 4};
    std::set<int> classes;
    for (int k = 0; k < 15; k++) EXPECT_EQ(ntrray[k], counts[k]);
    // Rows 0 to 127 are enough, since a pattern and its complement use one row, as the next test
    // checks.
    for (int c = 0; c < 128; c++) {
        SCOPED_TRACE(c);
        // An assertion that stops the test, because the class is used as an index into ntrray
        // below.
        ASSERT_LT(itrray[c][0], 15);
        classes.insert(itrray[c][0]);
        const std::vector<std::vector<int>> tris = row_triangles(c);
        EXPECT_EQ(static_cast<int>(tris.size()), ntrray[itrray[c][0]]);
        // The triangles' vertices lie exactly on the edges the level crosses.
        std::set<int> used, crossed;
        for (const auto &t : tris) used.insert(t.begin(), t.end());
        // An edge is crossed when just one of its ends is set. For c = 3 corners 0 and 1 are set:
        // edge 1 joins them and is not crossed, while 2, 4, 9 and 10 are, the same four that the
        // triangles of row 3 use.
        for (int e = 1; e <= 12; e++)
            if (((c >> kEdge[e][0]) & 1) != ((c >> kEdge[e][1]) & 1)) crossed.insert(e);
        EXPECT_EQ(used, crossed);
    }
    EXPECT_EQ(classes.size(), 15u);
}

TEST(IsoTable, ComplementaryCubesShareTheirRow)
{
    // a has the corners of c below the level 0.5, b all the others. For c = 1 that is corner 0
    // alone against the remaining seven; the surface between them is the same, so both must give
    // the same row.
    for (int c = 0; c < 256; c++) {
        IsoCube a{}, b{};
        for (int n = 0; n < 8; n++) {
            a.w[n] = (c >> n & 1) ? 0.0f : 1.0f;
            b.w[n] = (c >> n & 1) ? 1.0f : 0.0f;
        }
        EXPECT_EQ(qqcubx(a, 0.5f), qqcubx(b, 0.5f)) << c;
    }
    IsoCube level{};
    for (float &w : level.w) w = 0.5f;
    EXPECT_EQ(qqcubx(level, 0.5f), 0);  // values on the level are not below it
}

TEST(IsoTable, GeneratorWritesTheCommittedTable)
{
    // The table in lib/contour is generated: a change made there by hand fails this test, so it
    // has to be made in the generator, whose output is compared byte for byte.
    const std::string src = con::source_dir();
    const std::string out = std::string(testing::TempDir()) + "mctable_check.cpp";
    const tvxtest::ProcessResult r =
        tvxtest::run_program({"/usr/bin/python3", src + "/tools/contour/gen_mctable.py", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tvxtest::read_file(out), tvxtest::read_file(src + "/lib/contour/mctable.cpp"));
    std::remove(out.c_str());
}

namespace {

// A cubic grid with one axis array for all three directions. w holds the squared distance from the
// origin, z running fastest, so the surface at level is a sphere of radius sqrt(level) with the
// lower values inside.
struct Sphere {
    std::vector<float> axis, w;
    int n;
    float level;
};

Sphere sphere(int n, float level)
{
    Sphere s{{}, {}, n, level};
    // n must be at least 2. For n = 5 the axis is -1, -0.5, 0, 0.5, 1.
    for (int i = 0; i < n; i++) s.axis.push_back(-1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n - 1));
    for (float x : s.axis)
        for (float y : s.axis)
            for (float z : s.axis) s.w.push_back(x * x + y * y + z * z);
    return s;
}

}  // namespace

TEST_F(Fresh, SphereIsClosedAndItsAreaMatchesAnIndependentExtraction)
{
    getlev();  // the state record
    glbvar *rec = qqgglb();
    // The 33 values lie 1/16 apart, so each grid value is a whole number of 1/256, while 0.49 is
    // 125.44 of them. A value on the level would let crossings of several edges fall on one grid
    // point and collapse triangles, which upsets the edge count below.
    const Sphere s = sphere(33, 0.49f);  // no grid value on the level
    const IsoGrid g{s.axis.data(), s.axis.data(), s.axis.data(), s.w.data(), s.n, s.n, s.n};
    // The limits take in the whole grid, so qqcub0 has to accept every cube.
    const float lo[3] = {-1, -1, -1}, hi[3] = {1, 1, 1}, scale[3] = {1, 1, 1};
    using Key = std::tuple<long, long, long>;
    // Neighbouring cubes compute a shared vertex separately. Rounding to 1e-5, far below the grid
    // step of 0.0625, makes the two results one key despite small float differences.
    auto key = [](const IsoVertex &v) {
        return Key{std::lround(v.x * 1e5), std::lround(v.y * 1e5), std::lround(v.z * 1e5)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    double area = 0;
    // Room for the largest case, four triangles of three vertices.
    IsoVertex v[12];
    for (int k = 0; k + 1 < s.n; k++)
        for (int j = 0; j + 1 < s.n; j++)
            for (int i = 0; i + 1 < s.n; i++) {
                IsoCube c;
                qqcubs(g, i, j, k, c);
                ASSERT_TRUE(qqcub0(c, lo, hi, false));
                const int nt = qqcub1(rec, c, s.level, 0, false, scale, v);
                for (int t = 0; t < nt; t++) {
                    const IsoVertex *p = &v[3 * t];
                    const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, az = p[1].z - p[0].z;
                    const double bx = p[2].x - p[0].x, by = p[2].y - p[0].y, bz = p[2].z - p[0].z;
                    // Half the length of the cross product of two sides is the triangle's area.
                    area += 0.5 * std::sqrt(std::pow(ay * bz - az * by, 2) + std::pow(az * bx - ax * bz, 2) +
                                            std::pow(ax * by - ay * bx, 2));
                    for (int e = 0; e < 3; e++) {
                        Key a = key(p[e]), b = key(p[(e + 1) % 3]);
                        // Two triangles may run along their common edge in opposite directions;
                        // ordering the ends counts both under one key.
                        if (b < a) std::swap(a, b);
                        edges[{a, b}]++;
                    }
                }
            }
    ASSERT_FALSE(edges.empty());
    // Closed, without cracks: every edge belongs to exactly two triangles.
    for (const auto &[e, count] : edges) ASSERT_EQ(count, 2);
    const std::string code =
        "import numpy as np\n"
        "from skimage import measure\n"
        "a = np.linspace(-1, 1, 33, dtype=np.float32)\n"
        "x, y, z = np.meshgrid(a, a, a, indexing='ij')\n"
        "v, f, _, _ = measure.marching_cubes(x * x + y * y + z * z, 0.49, spacing=(2 / 32,) * 3)\n"
        "print(measure.mesh_surface_area(v, f))\n";
    // atof gives 0 for output that is not a number, and con::reference does not stop the test when
    // Python fails, so the next line has to catch it before the division.
    const double reference = std::atof(con::reference(code).c_str());
    ASSERT_GT(reference, 0.0);
    EXPECT_NEAR(area / reference, 1.0, 0.01) << area << " vs " << reference;
}

namespace {

// A sphere of radius 0.6 about the origin drawn by suriso in colour 7 into
// a virtual raster; returns the colour at the projected centre, or -1 when
// the call warned (its text in said).
int sphere_pixel(float xa, float xe, float level, std::string *said = nullptr, const char *shading = "FLAT")
{
    tvxtest::start_plot("VIRT");
    shdmod(shading, "SURF");
    glbvar *rec = qqgglb();
    rec->axdraw.no_axes = 1;
    // The step takes the sign of the axis: from 1 to -1 it is -0.5.
    graf3d(xa, xe, xa, (xe - xa) / 4, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f);
    setclr(7);
    const Sphere s = sphere(17, level);
    const std::string out = tvxtest::output_of(
        [&] { suriso(s.axis.data(), s.n, s.axis.data(), s.n, s.axis.data(), s.n, s.w.data(), s.level); });
    if (said != nullptr) *said = out;
    float xp, yp;
    rel3pt(0, 0, 0, &xp, &yp);
    const float f = rec->scale.dev;
    // rel3pt gives plot units, and scale.dev turns them into pixels. The raster is read here,
    // while the plot is still open.
    const int colour = qqvrpx(static_cast<int>(std::lround(xp * f)), static_cast<int>(std::lround(yp * f)));
    // suriso has to leave the caller's colour, coordinate mode and z-buffer state as they were.
    EXPECT_EQ(rec->colour.current, 7);
    EXPECT_EQ(rec->area.user_coord, 0);
    EXPECT_EQ(rec->image.zbuffer, 0);
    endgrf();
    tvxtest::output_of([] { tvxfin(); });
    return colour;
}

}  // namespace

TEST_F(Fresh, SurfaceIsDrawnAlsoOnAReversedAxis)
{
    EXPECT_EQ(sphere_pixel(-1, 1, 0.36f), 7);
    EXPECT_EQ(sphere_pixel(1, -1, 0.36f), 7);
    // Values all above the level: no surface.
    EXPECT_EQ(sphere_pixel(-1, 1, -1.0f), 0);
    // Smooth shading through a z-buffer of its own.
    EXPECT_EQ(sphere_pixel(-1, 1, 0.36f, nullptr, "SMOO"), 7);
}

TEST_F(Fresh, IsosurfaceChecksItsSystemAndCoordinates)
{
    const Sphere s = sphere(5, 0.5f);
    std::vector<float> bent = s.axis;
    // The x values become -1, -0.5, -0.5, 0.5, 1.
    bent[2] = bent[1];
    struct Case {
        const char *name;
        void (*open)();
        const std::vector<float> *x;
        const char *warning;
    };
    static const Case *current = nullptr;
    // The first two cases pass good coordinates and fail on the axis system; the third needs a
    // proper 3-D system so that the check of the coordinates is reached.
    const Case cases[] = {
        {"level 1", [] {}, &s.axis, "Warning   3"},
        {"colour axis system", [] { graf3(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1); }, &s.axis, "Warning  35"},
        {"equal neighbours", [] { graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1); }, &bent,
         "arrays must be monoton"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        tvxtest::start_plot("VIRT");
        qqgglb()->axdraw.no_axes = 1;
        c.open();
        const std::string said = tvxtest::output_of(
            [&] { suriso(c.x->data(), s.n, s.axis.data(), s.n, s.axis.data(), s.n, s.w.data(), s.level); });
        EXPECT_NE(said.find(c.warning), std::string::npos) << said;
        tvxtest::output_of([] {
            // The first case opened no axis system, so there is none to end.
            if (getlev() > 1) endgrf();
            tvxfin();
        });
    }
    (void)current;
}

// Cubes to draw are found by bit sets of the values below the level, 64
// grid values to a word along z: a plane level crossing between any two
// neighbouring values, at or beside a word's end, is drawn.
TEST_F(Fresh, PlaneIsDrawnWhereverItCrossesTheZValues)
{
    // 130 values fill two words of 64 and put two more into a third: indices 0 to 63, 64 to 127,
    // and 128 to 129.
    const int nz = 130;
    std::vector<float> xy = {-1.0f, 0.0f, 1.0f}, z(nz), w(9 * nz);
    for (int k = 0; k < nz; k++) z[k] = -1.0f + 2.0f * static_cast<float>(k) / (nz - 1);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            for (int k = 0; k < nz; k++) w[(i * 3 + j) * nz + k] = z[k];
    // The colour at the plane's projected point inside the box.
    auto plane_pixel = [&](float level, float at) {
        tvxtest::start_plot("VIRT");
        glbvar *rec = qqgglb();
        rec->axdraw.no_axes = 1;
        graf3d(-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f);
        setclr(7);
        tvxtest::output_of([&] { suriso(xy.data(), 3, xy.data(), 3, z.data(), nz, w.data(), level); });
        float xp, yp;
        rel3pt(0.1f, 0.1f, at, &xp, &yp);
        const float f = rec->scale.dev;
        const int colour = qqvrpx(static_cast<int>(std::lround(xp * f)), static_cast<int>(std::lround(yp * f)));
        endgrf();
        tvxtest::output_of([] { tvxfin(); });
        return colour;
    };
    // After 63 and 127 the two neighbours lie in different words; 62 and 64 are beside the first
    // seam, 0 and 128 are the first and last cubes along z.
    for (int k : {0, 31, 62, 63, 64, 127, 128}) {
        const float level = 0.5f * (z[k] + z[k + 1]);
        EXPECT_EQ(plane_pixel(level, level), 7) << "crossing after z index " << k;
    }
    // A level beyond the values draws nothing there.
    EXPECT_EQ(plane_pixel(1.5f, z[64]), 0);
}
