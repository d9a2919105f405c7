// Map axis systems: the projection settings and their checks, the scaling
// of each family, and the projection formulas, with the projections PROJ
// also knows compared against PROJ's own program on a unit sphere.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "axes2d/axes_test.h"
#include "common/process.h"
#include "maps/maps.h"

using tvxtest::Fresh;

namespace {

constexpr float kDeg = 0.017453292f;

// Runs a map setter at level 1 and returns what it printed.
template <typename F>
std::string setter(F f)
{
    return axes::said(f);
}

}  // namespace

TEST_F(Fresh, ProjectionKeywordsAndSetters)
{
    glbvar *rec = axes::start();
    struct Key {
        const char *keyword;
        int code;
    } keys[] = {{"CYLI", 0}, {"MERC", 1}, {"UTM", 4}, {"EQUA", 6}, {"MOLL", 10}, {"WINK", 13},
                {"ELLI", 15}, {"CONF", 20}, {"CONI", 23}, {"GNOM", 30}, {"LAMB", 34}, {"MYPR", 100}};
    for (const Key &k : keys) {
        projct(k.keyword);
        EXPECT_EQ(rec->view.projection, k.code) << k.keyword;
    }
    std::string out = setter([] { projct("XYZ"); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    EXPECT_EQ(rec->view.projection, 100);

    struct Pair {
        void (*fn)(float, float);
        float a, b;
        bool ok;
    } pairs[] = {{mappol, 180.1f, 90.1f, true},  {mappol, 180.2f, 0, false}, {mappol, 0, -90.2f, false},
                 {mapref, 30, 60, true},         {mapref, -60, -30, true},   {mapref, -30, 30, false},
                 {mapref, 30, -30, true},        {mapref, -91, -30, false},  {mapref, 30, 91, false}};
    for (const Pair &p : pairs) {
        out = setter([&] { p.fn(p.a, p.b); });
        EXPECT_EQ(out.find("Warning   2") == std::string::npos, p.ok) << p.a << " " << p.b << out;
    }
    EXPECT_EQ(rec->plot3d.conic_state, -1);
    EXPECT_FLOAT_EQ(rec->plot3d.map_ref[0], 30.0f);
    struct Sph {
        float r;
        bool ok;
    } sph[] = {{90, true}, {0, false}, {90.5f, false}, {45, true}};
    for (const Sph &s : sph) {
        out = setter([&] { mapsph(s.r); });
        EXPECT_EQ(out.find("Warning   2") == std::string::npos, s.ok) << s.r;
    }
    EXPECT_FLOAT_EQ(rec->plot3d.map_sphere, 45.0f * kDeg);
    axes::finish();
}

TEST_F(Fresh, GrafmpChecksTheLimitsOfEachFamily)
{
    axes::start();
    struct Case {
        const char *projection;
        float xa, xe, ya, ye;
        bool ok;
    } cases[] = {
        {"MERC", -180, 180, -86, 86, false}, {"MERC", -180, 180, -85, 85, true},
        {"CONF", -20, 20, -10, 50, false},   {"CONF", -20, 20, 0, 50, true},
        {"CYLI", -540, 540, -180, 180, true}, {"CYLI", 10, 0, 0, 10, false},
        {"AITO", -181, 180, -90, 90, false},  {"AITO", -180, 180, -90, 90, true},
        {"ORTH", -180, 180, -90, 90, true},   {"ORTH", -100, 100, 0, 60, false},
        {"ORTH", -60, 60, 0, 60, true},       {"UTM", -540, 540, -90, 90, true},
    };
    for (const Case &c : cases) {
        projct(c.projection);
        const std::string out = axes::said([&] { grafmp(c.xa, c.xe, c.xa, 10, c.ya, c.ye, c.ya, 10); });
        EXPECT_EQ(getlev(), c.ok ? 2 : 1) << c.projection << " " << c.xa << " " << c.ya << " " << out;
        if (!c.ok) {
            EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
        }
        if (getlev() == 2) endgrf();
    }
    // Start not below the end of the latitude axis.
    projct("MERC");
    const std::string out = axes::said([] { grafmp(-180, 180, -180, 30, 40, 40, 40, 10); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 1);
    axes::finish();
}

TEST_F(Fresh, MapScalingOfEachFamily)
{
    glbvar *rec = axes::start();
    const tvx_axsys &s = rec->axsys;
    const tvx_axdraw &p = rec->axdraw;
    // A cylindrical map puts its lower latitude on the lower edge and its
    // middle meridian in the middle of the X axis.
    projct("MERC");
    grafmp(-180, 180, -180, 30, -60, 80, -60, 20);
    EXPECT_NEAR(y2dpos(0, -60), static_cast<float>(p.pos_y), 1e-2);
    EXPECT_NEAR(y2dpos(0, 80), static_cast<float>(p.pos_y - p.len[1] + 1), 0.1);
    EXPECT_NEAR(x2dpos(0, 0), static_cast<float>(p.pos_x + p.len[0] / 2), 1e-3);
    endgrf();
    // A conic map from 20 to 60 degrees without mapref uses 30 and 50.
    projct("CONF");
    grafmp(-40, 40, -40, 20, 20, 60, 20, 10);
    ASSERT_EQ(getlev(), 2);
    EXPECT_NEAR(rec->plot3d.map_ref[0], 60.0f * kDeg, 1e-6);
    EXPECT_NEAR(rec->plot3d.map_ref[1], 40.0f * kDeg, 1e-6);
    // The middle meridian spans the Y axis.
    EXPECT_NEAR(y2dpos(0, 20) - y2dpos(0, 60), static_cast<float>(p.len[1] - 1), 0.1);
    endgrf();
    // mapref serves the next conic map only; equal parallels take the
    // one-parallel formulas.
    mapref(40, 40);
    grafmp(-40, 40, -40, 20, 20, 60, 20, 10);
    x2dpos(0, 40);
    EXPECT_EQ(rec->plot3d.conic_state, 1);
    endgrf();
    grafmp(-40, 40, -40, 20, 20, 60, 20, 10);
    x2dpos(0, 40);
    EXPECT_EQ(rec->plot3d.conic_state, 2);
    endgrf();
    // A circular azimuthal map: the sphere radius lies on the circle.
    projct("AZIM");
    mappol(0, 90);
    grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
    ASSERT_EQ(getlev(), 2);
    EXPECT_EQ(rec->maps.outline, 1);
    const int m = p.len[0] < p.len[1] ? p.len[0] : p.len[1];
    const float r = std::hypot(x2dpos(0, 0) - x2dpos(0, 90), y2dpos(0, 0) - y2dpos(0, 90));
    EXPECT_NEAR(r, (m - 1) / 2.0f, 0.05);
    EXPECT_NEAR(s.clip_r, static_cast<float>(m / 2 + p.grace), 1e-3);
    endgrf();
    axes::finish();
}

TEST_F(Fresh, FormulaEdgeCases)
{
    getlev();
    glbvar *rec = qqgglb();
    struct Ell {
        int code;
        float lon, lat, x, y;
    } ell[] = {{11, 0, 0, 0, 0}, {12, 0, 0, 0, 0}, {13, 0, 0, 0, 0}, {11, 0, 90, 0, 1.5707964f},
               {12, 0, 90, 0, std::sqrt(2.0f)}, {14, 90, 60, 0.78539819f, 1.0471976f}, {10, 30, 40, 30, 40}};
    for (const Ell &e : ell) {
        rec->view.projection = e.code;
        float x = e.lon, y = e.lat;
        ellprj(rec, &x, &y);
        EXPECT_NEAR(x, e.x, 1e-5) << e.code;
        EXPECT_NEAR(y, e.y, 1e-5) << e.code;
    }
    // Mercator stops short of the poles.
    rec->view.projection = 1;
    float x = 0, y = 95, x2 = 0, y2 = 89.99f;
    cylprj(rec, &x, &y);
    cylprj(rec, &x2, &y2);
    EXPECT_FLOAT_EQ(y, y2);
    // The centre itself and the orthographic antipode.
    rec->plot3d.map_centre[0] = 20;
    rec->plot3d.map_centre[1] = 30;
    x = 20;
    y = 30;
    azipxy(rec, &x, &y);
    EXPECT_EQ(y, 0.0f);
    rec->view.projection = 34;
    EXPECT_EQ(aziprj(rec, 0.0f), 0.0f);
    rec->view.projection = 31;
    EXPECT_NEAR(aziprj(rec, 3.1415927f), 2.0f, 1e-6);
    // Edge clipping at the sphere radius.
    rec->plot3d.map_sphere = 1.0f;
    float c1 = 1, c2 = 1;
    EXPECT_EQ(aziclp(rec, &c1, &c2), 0);
    c1 = 0.5f;
    c2 = 1.5f;
    EXPECT_EQ(aziclp(rec, &c1, &c2), 1);
    EXPECT_EQ(c2, 1.0f);
    EXPECT_EQ(c1, 0.5f);
    c1 = 2;
    c2 = 3;
    EXPECT_EQ(aziclp(rec, &c1, &c2), -1);
    // Lambert conformal at the opposite pole is finite (179.99 degrees).
    rec->view.projection = 20;
    rec->plot3d.map_ref[0] = rec->plot3d.map_ref[1] = 50.0f * kDeg;
    rec->plot3d.conic_state = 0;
    rec->maps.southern = 0;
    x = 0;
    y = -90;
    conprj(rec, &x, &y);
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_GT(y, 100.0f);
    // Polar distances from either pole.
    EXPECT_FLOAT_EQ(poldis(rec, 30), 60);
    rec->maps.southern = 1;
    EXPECT_FLOAT_EQ(poldis(rec, -30), 60);
}

// PROJ's "proj" program on a unit sphere against the library's map
// coordinates: both measured from a reference point and divided by the
// map scale, so that only the projection itself is compared.
TEST_F(Fresh, ProjectionsAgreeWithProj)
{
    glbvar *rec = axes::start();
    struct Case {
        const char *keyword;
        float xa, xe, ya, ye;
        const char *proj;  // PROJ definition, unit sphere added
    } cases[] = {
        {"MERC", -180, 180, -80, 80, "+proj=merc"},
        {"EQUA", -180, 180, -90, 90, "+proj=cea"},
        {"AITO", -180, 180, -90, 90, "+proj=aitoff"},
        {"HAMM", -180, 180, -90, 90, "+proj=hammer"},
        {"WINK", -180, 180, -90, 90, "+proj=wintri +lat_1=40"},
        {"SANS", -180, 180, -90, 90, "+proj=sinu"},
        {"CONF", -40, 40, 20, 60, "+proj=lcc +lat_1=30 +lat_2=50"},
        {"ALBE", -40, 40, 20, 60, "+proj=aea +lat_1=30 +lat_2=50"},
        {"CONI", -40, 40, 20, 60, "+proj=eqdc +lat_1=30 +lat_2=50"},
        {"CONF", -40, 40, -60, -20, "+proj=lcc +lat_1=-30 +lat_2=-50"},
        {"GNOM", -30, 30, 10, 70, "+proj=gnom +lat_0=40"},
        {"ORTH", -30, 30, 10, 70, "+proj=ortho +lat_0=40"},
        {"STER", -30, 30, 10, 70, "+proj=stere +lat_0=40"},
        {"AZIM", -30, 30, 10, 70, "+proj=aeqd +lat_0=40"},
        {"LAMB", -30, 30, 10, 70, "+proj=laea +lat_0=40"},
    };
    for (const Case &c : cases) {
        projct(c.keyword);
        grafmp(c.xa, c.xe, c.xa, 10, c.ya, c.ye, c.ya, 10);
        ASSERT_EQ(getlev(), 2) << c.keyword;
        const float s = rec->axsys.y_fac;
        std::vector<std::pair<float, float>> pts;
        for (int i = 0; i <= 4; i++)
            for (int j = 0; j <= 4; j++)
                pts.push_back({c.xa + (c.xe - c.xa) * (0.05f + 0.225f * i), c.ya + (c.ye - c.ya) * (0.05f + 0.225f * j)});
        std::string input;
        for (const auto &pt : pts) {
            char line[64];
            std::snprintf(line, sizeof line, "%.6f %.6f\n", pt.first, pt.second);
            input += line;
        }
        tvxtest::write_file("points.txt", input);
        std::vector<std::string> args = {"proj", "-f", "%.9f"};
        std::string def = std::string(c.proj) + " +R=1";
        for (size_t a = 0, b; a < def.size(); a = b + 1) {
            b = def.find(' ', a);
            if (b == std::string::npos) b = def.size();
            args.push_back(def.substr(a, b - a));
        }
        args.push_back("points.txt");
        const tvxtest::ProcessResult r = tvxtest::run_program(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = tvxtest::lines_of(r.out);
        ASSERT_EQ(lines.size(), pts.size()) << r.out;
        double px0 = 0, py0 = 0;
        std::sscanf(lines[0].c_str(), "%lf %lf", &px0, &py0);
        const float x0 = x2dpos(pts[0].first, pts[0].second), y0 = y2dpos(pts[0].first, pts[0].second);
        for (size_t k = 1; k < pts.size(); k++) {
            double px = 0, py = 0;
            ASSERT_EQ(std::sscanf(lines[k].c_str(), "%lf %lf", &px, &py), 2) << lines[k];
            const double ours_x = (x2dpos(pts[k].first, pts[k].second) - x0) / s;
            const double ours_y = (y0 - y2dpos(pts[k].first, pts[k].second)) / s;
            EXPECT_NEAR(ours_x, px - px0, 2e-3) << c.keyword << " " << pts[k].first << " " << pts[k].second;
            EXPECT_NEAR(ours_y, py - py0, 2e-3) << c.keyword << " " << pts[k].first << " " << pts[k].second;
        }
        endgrf();
    }
    axes::finish();
}

namespace {

// Pen moves of one map curve on a fresh plot with the given projection.
std::vector<tvxtest::PlotMove> curve_moves(const char *projection, const char *mode, const std::vector<float> &x,
                                           const std::vector<float> &y, float ya = -80, float ye = 80)
{
    axes::start();
    projct(projection);
    mapmod(mode);
    nograf();
    grafmp(-180, 180, -180, 30, ya, ye, ya, 20);
    std::vector<tvxtest::PlotMove> before = axes::finish();
    axes::start();
    projct(projection);
    mapmod(mode);
    nograf();
    grafmp(-180, 180, -180, 30, ya, ye, ya, 20);
    curvmp(x.data(), y.data(), static_cast<int>(x.size()));
    std::vector<tvxtest::PlotMove> after = axes::finish();
    after.erase(after.begin(), after.begin() + static_cast<long>(before.size()));
    return after;
}

size_t draws(const std::vector<tvxtest::PlotMove> &moves)
{
    size_t n = 0;
    for (const auto &m : moves) n += m.pen == 2;
    return n;
}

}  // namespace

TEST_F(Fresh, MapCurvesAreDrawnInProjectedSteps)
{
    struct Case {
        const char *projection, *mode;
        std::vector<float> x, y;
        size_t draws;
    } cases[] = {
        {"AITO", "INTE", {10, 10.3f}, {20, 20.4f}, 1},      // 0.5 degrees: one step
        {"AITO", "INTE", {10, 16.42f}, {20, 28.56f}, 11},   // 10.7 degrees: ten steps and the end
        {"MERC", "STRA", {-170, 170}, {10, 20}, 1},         // one straight line across the map
        {"AITO", "INTE", {10}, {20}, 0},                    // one point: an empty polyline
    };
    for (const Case &c : cases) {
        const auto moves = curve_moves(c.projection, c.mode, c.x, c.y);
        EXPECT_EQ(draws(moves), c.draws) << c.projection << " " << c.mode << " " << c.x.size();
    }
}

TEST_F(Fresh, AzimuthalCurvesAreCutAtTheSphereRadius)
{
    // A polar map showing 60 degrees around the north pole: the curve leaves
    // the circle at latitude 30 and comes back at the same latitude.
    axes::start();
    projct("AZIM");
    mappol(0, 90);
    mapsph(60);
    nograf();
    grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
    const float cx = x2dpos(0, 90), cy = y2dpos(0, 90);
    const float r = std::hypot(x2dpos(0, 30) - cx, y2dpos(0, 30) - cy);
    const float x[] = {0, 0, 90}, y[] = {80, 0, 80};
    axes::finish();
    axes::start();
    projct("AZIM");
    mappol(0, 90);
    mapsph(60);
    nograf();
    grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
    curvmp(x, y, 3);
    const auto moves = axes::finish();
    size_t on_circle = 0;
    for (const auto &m : moves) {
        if (m.pen != 2 && m.pen != 3) continue;
        const double d = std::hypot(m.x - cx, m.y - cy);
        EXPECT_LE(d, r + 1.0) << m.x << " " << m.y << " " << m.pen;
        if (std::fabs(d - r) < 1.0) on_circle++;
    }
    EXPECT_GE(on_circle, 2u);
}

TEST_F(Fresh, GridStepsByTheLabelStep)
{
    // A linear map labelled every 30 degrees, a little wider than the grid
    // so that no grid line lies on the clipping edge: gridmp(1, 2) draws meridians
    // every 30 and parallels every 15 degrees, one segment each.
    struct Case {
        int ix, iy;
        size_t lines;
    } cases[] = {{0, 0, 0}, {1, 2, 13 + 13}, {1, 0, 13}, {0, 1, 7}};
    for (const Case &c : cases) {
        axes::start();
        nograf();
        grafmp(-185, 185, -180, 30, -95, 95, -90, 30);
        const size_t before = draws(axes::finish());
        axes::start();
        nograf();
        grafmp(-185, 185, -180, 30, -95, 95, -90, 30);
        gridmp(c.ix, c.iy);
        EXPECT_EQ(draws(axes::finish()) - before, c.lines) << c.ix << " " << c.iy;
    }
    // A negative label step ends too.
    axes::start();
    nograf();
    grafmp(180, 360, 360, -30, -90, 90, 90, -30);
    gridmp(1, 1);
    EXPECT_GT(draws(axes::finish()), 0u);
}
