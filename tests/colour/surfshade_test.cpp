// Shaded surfaces: colours through the z-buffer read back from PPM files
// in the GREY table, the depth store's polygons on PostScript and PDF
// checked by Ghostscript and qpdf, and the calls of the caller's function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "colour/colour_test.h"
#include "common/process.h"
#include "common/tvxtest.h"
#include "torvex.h"

using tvxtest::Fresh;
using tvxtest::output_of;

namespace {

// A box of 0..10 on X and Y and 0..100 on Z, seen from above.
void open_box()
{
    view3d(-1, -1, 8, "ABS");
    graf3d(0, 10, 0, 5, 0, 10, 0, 5, 0, 100, 0, 20);
}

// The pixel of a user point of the box on the raster written last.
int box_pixel(const colourtest::Grey &g, float scale, const float p[2])
{
    return colourtest::pixel(g, scale, p[0], p[1]);
}

int calls = 0;
float tilted(float p, float q, int i)
{
    calls++;
    return i == 1 ? p : i == 2 ? q : 10.0f * p;
}

}  // namespace

// zscale(0, 10) on a surface rising from 0 to 100 shows the highest index
// wherever z exceeds 10; below, the smooth colours follow the Z value.
TEST_F(Fresh, SmoothSurfaceColoursFollowTheZScale)
{
    // z = 10 x on a grid of half units: the colours are interpolated
    // between the corners of each cell.
    std::vector<float> x(21), z(21 * 21);
    for (int i = 0; i < 21; i++) x[static_cast<size_t>(i)] = 0.5f * i;
    for (int i = 0; i < 21 * 21; i++) z[static_cast<size_t>(i)] = 5.0f * (i / 21);
    colourtest::start_grey();
    glbvar *rec = qqgglb();
    shdmod("SMOO", "SURF");
    zscale(0, 10);
    open_box();
    surshd(x.data(), 21, x.data(), 21, z.data());
    EXPECT_EQ(rec->image.zbuffer, 0);  // the routine's own z-buffer is gone
    float high[2], low[2];
    rel3pt(8, 5, 80, &high[0], &high[1]);
    rel3pt(0.5f, 5, 5, &low[0], &low[1]);
    const int mid = jqqclr(rec, 5);
    const float f = rec->scale.dev;
    endgrf();
    tvxfin();
    const colourtest::Grey g = colourtest::read_ppm("plot.ppm");
    EXPECT_EQ(box_pixel(g, f, high), 255);
    EXPECT_NEAR(box_pixel(g, f, low), mid, 15);
}

// In a z-buffer the caller started, a later surface lying behind an
// earlier one stays hidden; "FLAT" colours each cell by its mean value.
TEST_F(Fresh, SharedZBufferAndFlatCells)
{
    const float x[2] = {0, 10}, y[2] = {0, 10};
    const float top[4] = {80, 80, 80, 80}, bottom[4] = {20, 20, 20, 20};
    colourtest::start_grey();
    glbvar *rec = qqgglb();
    shdmod("SMOO", "SURF");
    open_box();
    ASSERT_EQ(zbfini(), 0);
    surshd(x, 2, y, 2, top);
    surshd(x, 2, y, 2, bottom);
    EXPECT_EQ(rec->image.zbuffer, 1);
    zbffin();
    float p[2];
    rel3pt(5, 5, 80, &p[0], &p[1]);
    const int upper = jqqclr(rec, 80);
    const float f = rec->scale.dev;
    endgrf();
    tvxfin();
    colourtest::Grey g = colourtest::read_ppm("plot.ppm");
    EXPECT_EQ(box_pixel(g, f, p), upper);

    // FLAT: a 3 by 2 grid of two cells with the means 25 and 75.
    const float x3[3] = {0, 5, 10}, z3[6] = {0, 0, 50, 50, 100, 100};
    colourtest::start_grey("PPM", "flat.ppm");
    open_box();
    surshd(x3, 3, y, 2, z3);
    float a[2], b[2];
    rel3pt(2.5f, 5, 25, &a[0], &a[1]);
    rel3pt(7.5f, 5, 75, &b[0], &b[1]);
    const int ca = jqqclr(rec, 25), cb = jqqclr(rec, 75);
    endgrf();
    tvxfin();
    g = colourtest::read_ppm("flat.ppm");
    EXPECT_EQ(box_pixel(g, f, a), ca);
    EXPECT_EQ(box_pixel(g, f, b), cb);
}

// "SMOO" on PostScript is refused before anything is drawn; "FLAT" gives
// files that Ghostscript renders and qpdf accepts, and mesh mode ONLY a
// hidden-line mesh: faces in the page's colour, outlined.
TEST_F(Fresh, FlatSurfacesOnPostScriptAndPdf)
{
    std::vector<float> x(20), y(20), z(400);
    for (int i = 0; i < 20; i++) x[static_cast<size_t>(i)] = y[static_cast<size_t>(i)] = 10.0f * i / 19;
    for (int i = 0; i < 20; i++)
        for (int j = 0; j < 20; j++)
            z[static_cast<size_t>(i * 20 + j)] = 50 + 40 * std::sin(0.5f * x[static_cast<size_t>(i)]) *
                                                          std::cos(0.4f * y[static_cast<size_t>(j)]);
    setfil("smooth.ps");
    tvxtest::start_plot("POST");
    shdmod("SMOO", "SURF");
    view3d(-5, -8, 6, "ABS");
    graf3d(0, 10, 0, 5, 0, 10, 0, 5, 0, 100, 0, 20);
    const std::string said = output_of([&] { surshd(x.data(), 20, y.data(), 20, z.data()); });
    EXPECT_NE(said.find("Warning  40"), std::string::npos) << said;
    EXPECT_EQ(qqgglb()->image.zbuffer, 0);
    endgrf();
    tvxfin();

    for (const char *mesh : {"ON", "ONLY"}) {
        for (const char *dev : {"POST", "PDF"}) {
            SCOPED_TRACE(std::string(dev) + " " + mesh);
            const std::string file = std::string("flat_") + mesh + (dev[1] == 'O' ? ".ps" : ".pdf");
            setfil(file.c_str());
            tvxtest::start_plot(dev);
            surmsh(mesh);
            light("ON");
            view3d(-5, -8, 6, "ABS");
            graf3d(0, 10, 0, 5, 0, 10, 0, 5, 0, 100, 0, 20);
            surshd(x.data(), 20, y.data(), 20, z.data());
            endgrf();
            tvxfin();
            if (dev[1] == 'D') {
                const tvxtest::ProcessResult q = tvxtest::run_program({"qpdf", "--check", file});
                EXPECT_EQ(q.status, 0) << q.out << q.err;
            }
            const tvxtest::ProcessResult r = tvxtest::run_program(
                {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r30", "-sOutputFile=page.pgm",
                 file});
            ASSERT_EQ(r.status, 0) << r.err;
            // Among the pixels that are not the page's white, a mesh alone
            // leaves most of the surface white: few dark pixels.
            const std::string pgm = tvxtest::read_file("page.pgm");
            ASSERT_GT(pgm.size(), 100u);
            long dark = 0;
            for (size_t k = pgm.size() / 2; k < pgm.size(); k++) dark += static_cast<unsigned char>(pgm[k]) < 128;
            if (std::string(mesh) == "ONLY") {
                EXPECT_GT(dark, 20);
                EXPECT_LT(dark, static_cast<long>(pgm.size() / 40));
            }
        }
    }
}

// surfcp calls the function 12 times per patch, 60 with lighting; steps
// that would never reach the other bound are refused before any call.
TEST_F(Fresh, ParametricSurfaceCalls)
{
    struct Case {
        float p1, p2, s1, q1, q2, s2;
        bool lit;
        int calls;
        bool warns;
    };
    const Case cases[] = {
        {0, 10, 5, 0, 10, 5, false, 4 * 12, false}, {0, 10, 5, 0, 10, 5, true, 4 * 60, false},
        {10, 0, -5, 0, 10, 5, false, 4 * 12, false}, {0, 10, 0, 0, 10, 5, false, 0, true},
        {0, 10, -5, 0, 10, 5, false, 0, true},      {10, 0, 5, 0, 10, 5, false, 0, true},
        {5, 5, 1, 0, 10, 5, false, 0, true},        {0, 10, 5, 0, 10, 1e-30f, false, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << ".." << c.p2 << " step " << c.s1 << " lit " << c.lit);
        colourtest::start_grey();
        if (c.lit) light("ON");
        open_box();
        calls = 0;
        const std::string said = output_of([&] { surfcp(tilted, c.p1, c.p2, c.s1, c.q1, c.q2, c.s2); });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(said.find("Warning   2") != std::string::npos, c.warns) << said;
        endgrf();
        filmod("DELE");
        tvxfin();
    }
}

// surtri fills each triangle in the colour of its mean Z value and leaves
// out triangles that name points outside 1..n.
TEST_F(Fresh, TrianglesAndBadVertexNumbers)
{
    const float x[4] = {0, 10, 0, 10}, y[4] = {0, 0, 10, 10}, z[4] = {10, 10, 10, 90};
    const int i1[3] = {1, 2, 0}, i2[3] = {2, 4, 2}, i3[3] = {3, 3, 99};
    colourtest::start_grey();
    glbvar *rec = qqgglb();
    open_box();
    surtri(x, y, z, 4, i1, i2, i3, 3);
    float a[2], b[2];
    rel3pt(2, 2, 10, &a[0], &a[1]);
    rel3pt(8, 8, 70, &b[0], &b[1]);
    const int ca = jqqclr(rec, 10), cb = jqqclr(rec, 110.0f / 3);
    const float f = rec->scale.dev;
    endgrf();
    tvxfin();
    const colourtest::Grey g = colourtest::read_ppm("plot.ppm");
    EXPECT_EQ(box_pixel(g, f, a), ca);
    EXPECT_EQ(box_pixel(g, f, b), cb);
}

// Normals of triangles: right-handed, reversed by the flag, unit length
// unless the triangle has no area.
TEST(Normals, OfTriangles)
{
    struct Case {
        float p[9];
        int flip;
        float n[3];
    };
    const Case cases[] = {
        {{0, 0, 0, 2, 0, 0, 0, 3, 0}, 0, {0, 0, 1}},
        {{0, 0, 0, 2, 0, 0, 0, 3, 0}, 1, {0, 0, -1}},
        {{1, 1, 1, 1, 2, 1, 1, 1, 5}, 0, {1, 0, 0}},
        {{1, 1, 1, 2, 2, 2, 3, 3, 3}, 0, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        float n[3];
        qqgnvc(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7], c.p[8], &n[0], &n[1], &n[2], c.flip);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(n[k], c.n[k], 1e-6f);
    }
}

// The shaded surfaces refuse the colour system of graf3.
TEST_F(Fresh, ShadedSurfacesRefuseAColourSystem)
{
    tvxtest::start_plot("GKSV");
    nobar();
    graf3(0, 10, 0, 5, 0, 10, 0, 5, 0, 10, 0, 5);
    const float v[4] = {1, 2, 3, 4};
    calls = 0;
    const std::string said = output_of([&] {
        surshd(v, 2, v, 2, v);
        surfcp(tilted, 0, 1, 0.5f, 0, 1, 0.5f);
    });
    EXPECT_NE(said.find("Warning  35"), std::string::npos) << said;
    EXPECT_EQ(calls, 0);
}
