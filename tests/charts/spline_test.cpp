// Splines: the points spline returns and the spline curves of curve (SPLI,
// PSPL), their limits and refusals; and the numeric routines for data.
#include <cmath>
#include <vector>

#include "axes2d/axes2d.h"
#include "axes2d/axes_test.h"
#include "charts/charts.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;
using tvxtest::output_of;

namespace {

std::vector<PlotMove> pens_only(const std::vector<PlotMove> &m)
{
    std::vector<PlotMove> out;
    for (const PlotMove &p : m)
        if (p.pen != 0) out.push_back(p);
    return out;
}

glbvar *open_system(float xa, float xe, float ya, float ye)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    clpmod("NONE");
    graf(xa, xe, xa, 1, ya, ye, ya, 1);
    return rec;
}

}  // namespace

TEST_F(Fresh, SplineReproducesACubicAndKeepsTheEnds)
{
    open_system(0, 10, 0, 1000);
    const float x[] = {0, 1, 2.5f, 4, 6, 9};
    float y[6];
    for (int i = 0; i < 6; i++) y[i] = x[i] * x[i] * x[i] - 2 * x[i];
    std::vector<float> xs(201), ys(201);
    int ns = 0;
    spline(x, y, 6, xs.data(), ys.data(), &ns);
    ASSERT_EQ(ns, 201);
    EXPECT_EQ(xs[0], 0.0f);
    EXPECT_EQ(ys[0], y[0]);
    EXPECT_EQ(xs[200], 9.0f);
    EXPECT_EQ(ys[200], y[5]);
    // A not-a-knot cubic spline reproduces a cubic.
    for (int j = 1; j < 200; j++) {
        EXPECT_NEAR(xs[j], 9.0f * j / 200.0f, 1e-4f) << j;
        const float u = xs[j];
        EXPECT_NEAR(ys[j], u * u * u - 2 * u, 0.02f) << j;
    }
}

TEST_F(Fresh, SplineLimitsAndRefusals)
{
    open_system(0, 200, 0, 10);
    std::vector<float> x(143), y(143, 1.0f), xs(30001), ys(30001);
    for (int i = 0; i < 143; i++) x[i] = static_cast<float>(i);
    int ns = -1;
    struct Case {
        int n;
        const char *warning;  // nullptr: accepted
    };
    const Case cases[] = {
        {142, nullptr},
        {143, "Warning  31: Incorrect number of points for spline interpolation in SPLINE!   ( 143)"},
        {3, "Warning  31: Incorrect number of points for spline interpolation in SPLINE!   (   3)"},
    };
    for (const Case &c : cases) {
        ns = -1;
        const std::string out = output_of([&] { spline(x.data(), y.data(), c.n, xs.data(), ys.data(), &ns); });
        if (c.warning == nullptr) {
            EXPECT_EQ(out, "") << c.n;
            EXPECT_EQ(ns, 201);
        } else {
            EXPECT_NE(out.find(c.warning), std::string::npos) << out;
            EXPECT_EQ(ns, -1) << "nothing written";
        }
    }
    // SPLI needs increasing x; PSPL fails on a zero chord.
    const float xr[] = {1, 2, 2, 3}, yr[] = {1, 2, 3, 4};
    xs[0] = -7;
    EXPECT_NE(output_of([&] { spline(xr, yr, 4, xs.data(), ys.data(), &ns); })
                  .find("Warning  32: No increasing x coordinates for spline interpolation"),
              std::string::npos);
    EXPECT_EQ(xs[0], -7.0f) << "outputs untouched after a refusal";
    polcrv("PSPL");
    const float xp[] = {1, 2, 2, 3}, yp[] = {1, 2, 2, 4};
    EXPECT_NE(output_of([&] { spline(xp, yp, 4, xs.data(), ys.data(), &ns); }).find("Warning  38: Singular matrix"),
              std::string::npos);
    endgrf();
}

TEST_F(Fresh, SplineNeedsAPlot)
{
    const float x[] = {1, 2, 3, 4}, y[] = {1, 2, 3, 4};
    float xs[201], ys[201];
    int ns = -1;
    EXPECT_NE(output_of([&] { spline(x, y, 4, xs, ys, &ns); }).find("Warning   3"), std::string::npos);
    EXPECT_EQ(ns, -1);
}

TEST_F(Fresh, SplineCurvesDrawTheirSamples)
{
    // splmod(2, 5): piecewise quadratic, 5 intervals, 6 vertices.
    open_system(0, 10, 0, 10);
    splmod(2, 5);
    polcrv("SPLI");
    const float x[] = {0, 2, 5, 10}, y[] = {1, 3, 2, 5};
    float want_x[6];
    for (int j = 0; j < 6; j++) want_x[j] = xposn(2.0f * j);
    const float want_end = yposn(5);
    curve(x, y, 4);
    endgrf();
    auto got = pens_only(axes::finish());
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].pen, 3);
    for (int j = 1; j < 6; j++) {
        EXPECT_EQ(got[j].pen, 2);
        EXPECT_NEAR(got[j].x, want_x[j], 0.01) << j;
    }
    EXPECT_NEAR(got[5].y, want_end, 0.01);
    qqsglb(1);

    // A logarithmic X axis samples evenly in log10 x: 10^0.5, 10, 10^1.5 ...
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    clpmod("NONE");
    scale("LOG", "X");
    graf(0, 3, 0, 1, 0, 10, 0, 1);
    splmod(3, 6);
    polcrv("SPLI");
    // The spline is fitted in linear x, so data on a straight line in x stay on it.
    const float lx[] = {1, 10, 100, 1000}, ly[] = {0.004f, 0.04f, 0.4f, 4};
    float want_lx[7];
    for (int j = 0; j < 7; j++) want_lx[j] = xposn(std::pow(10.0f, 0.5f * j));
    curve(lx, ly, 4);
    endgrf();
    got = pens_only(axes::finish());
    ASSERT_EQ(got.size(), 7u);
    for (int j = 0; j < 7; j++) EXPECT_NEAR(got[j].x, want_lx[j], 0.05) << j;
}

TEST_F(Fresh, BezierCircleMomentsHistogramSorting)
{
    // A Bezier curve of two control points is the straight line.
    const float bx[] = {0, 10}, by[] = {0, 5};
    float px[11], py[11];
    bezier(bx, by, 2, px, py, 11);
    for (int j = 0; j < 11; j++) {
        EXPECT_NEAR(px[j], j, 1e-5f);
        EXPECT_NEAR(py[j], 0.5f * j, 1e-5f);
    }
    // Three control points: the middle of the curve is the mean of the
    // midpoints of the two legs.
    const float cx[] = {0, 5, 10}, cy[] = {0, 10, 0};
    float qx[3], qy[3];
    bezier(cx, cy, 3, qx, qy, 3);
    EXPECT_NEAR(qx[1], 5.0f, 1e-5f);
    EXPECT_NEAR(qy[1], 5.0f, 1e-5f);

    float xm = 0, ym = 0, r = 0;
    circ3p(1, 0, 0, 1, -1, 0, &xm, &ym, &r);
    EXPECT_NEAR(xm, 0, 1e-6f);
    EXPECT_NEAR(ym, 0, 1e-6f);
    EXPECT_NEAR(r, 1, 1e-6f);
    xm = 9;
    EXPECT_NE(output_of([&] { circ3p(0, 0, 1, 1, 2, 2, &xm, &ym, &r); }).find("Points are collinear"),
              std::string::npos);
    EXPECT_EQ(xm, 9.0f);

    const float v[] = {1, 2, 3, 4};
    EXPECT_FLOAT_EQ(moment(v, 4, "MEAN"), 2.5f);
    EXPECT_FLOAT_EQ(moment(v, 4, "AVER"), 1.0f);
    EXPECT_NEAR(moment(v, 4, "VARI"), 1.6666666f, 1e-6f);
    EXPECT_NEAR(moment(v, 4, "FOUR"), -2.08f, 0.005f);
    EXPECT_NEAR(moment(v, 4, "THIR"), 0.0f, 1e-6f);
    const float flat[] = {2, 2, 2};
    EXPECT_NE(output_of([&] { EXPECT_EQ(moment(flat, 3, "THIR"), 0.0f); })
                  .find("Variance = 0. Value cannot be calculated"),
              std::string::npos);
    EXPECT_NE(output_of([&] { EXPECT_EQ(moment(v, 1, "MEAN"), 0.0f); }).find("n must be greater than 1"),
              std::string::npos);

    const float h[] = {3, 1, 3, 2, 3};
    float xh[5], yh[5];
    int nh = 0;
    histog(h, 5, xh, yh, &nh);
    ASSERT_EQ(nh, 3);
    EXPECT_EQ(std::vector<float>(xh, xh + 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(std::vector<float>(yh, yh + 3), (std::vector<float>{1, 1, 3}));

    float s[] = {5, -1, 3, 3, 0};
    sortr1(s, 5, "d");
    EXPECT_EQ(std::vector<float>(s, s + 5), (std::vector<float>{5, 3, 3, 0, -1}));
    EXPECT_NE(output_of([&] { sortr1(s, 5, "X"); }).find("Warning   2: Incorrect parameter in SORTR1!   (X)"),
              std::string::npos);
    EXPECT_EQ(s[0], 5.0f);
}

TEST_F(Fresh, MatrixResamplingAndGridding)
{
    // 2 x 2 to 3 x 3: the centre is the mean of the four corners, the
    // corners stay.
    const float z[] = {1, 2, 3, 6};
    float out[9];
    trfmat(z, 2, 2, out, 3, 3);
    EXPECT_FLOAT_EQ(out[4], 3.0f);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[8], 6.0f);
    EXPECT_FLOAT_EQ(out[1], 1.5f);

    EXPECT_NE(output_of([] { mdfmat(0, 1, 2.0f); }).find("Warning   2"), std::string::npos);

    // A point exactly on a node gives that node its value, whatever else is near.
    open_system(0, 4, 0, 4);
    const float gx[] = {1, 1.2f, 3.9f}, gy[] = {1, 1.1f, 3.9f}, gz[] = {5, 100, 7};
    float zm[25];
    int im[25];
    float wm[25];
    getmat(gx, gy, gz, 3, zm, 5, 5, -1.0f, im, wm);
    EXPECT_FLOAT_EQ(zm[1 * 5 + 1], 5.0f);
    EXPECT_EQ(im[1 * 5 + 1], -1);
    // The node (4, 4) is near only the third point: its value.
    EXPECT_FLOAT_EQ(zm[4 * 5 + 4], 7.0f);
    // Nodes with no point within two cells keep the default value.
    mdfmat(1, 1, 2.0f);
    getmat(gx, gy, gz, 1, zm, 5, 5, -1.0f, im, wm);
    EXPECT_FLOAT_EQ(zm[4 * 5 + 4], -1.0f);
    endgrf();
}
