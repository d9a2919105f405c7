// The axes of the 3-D box, plane mode, grids on the box faces and 3-D
// curves, read back from GKSVEX pen moves and from PPM pixels (grey table,
// so that a pixel's value is its colour index); date axes read from PDF
// and SVG files by pdftotext and xmllint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "axes2d/axes_test.h"
#include "common/process.h"
#include "devices/raster.h"
#include "devices/x11.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

using tvxtest::Fresh;

namespace {

struct Pt {
    double x, y;
};

// The page point of a box point, y counted downwards.
Pt box_point(float x, float y, float z)
{
    float xp, yp;
    abs3pt(x, y, z, &xp, &yp);
    return {xp, yp};
}

bool near(const tvxtest::PlotMove &m, const Pt &p, double tol) { return std::hypot(m.x - p.x, m.y - p.y) <= tol; }

// Whether a pen move or draw lies on p.
bool touched(const std::vector<tvxtest::PlotMove> &moves, const Pt &p, double tol = 1.5)
{
    for (const tvxtest::PlotMove &m : moves)
        if ((m.pen == 2 || m.pen == 3) && near(m, p, tol)) return true;
    return false;
}

// Whether a stroke runs from a to b (either way): a move at one end, a draw
// to the other right after it.
bool stroke(const std::vector<tvxtest::PlotMove> &moves, const Pt &a, const Pt &b, double tol = 1.5)
{
    for (size_t i = 0; i + 1 < moves.size(); i++) {
        if (moves[i].pen != 3 || moves[i + 1].pen != 2) continue;
        if ((near(moves[i], a, tol) && near(moves[i + 1], b, tol)) ||
            (near(moves[i], b, tol) && near(moves[i + 1], a, tol)))
            return true;
    }
    return false;
}

void unit_box() { graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2); }

// A PPM file of the library read as colour indices (grey table: the red
// byte is the index).
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    int at(int x, int y) const { return px[3 * (static_cast<size_t>(y) * w + x)]; }
};

Picture read_ppm(const std::string &path)
{
    const std::string d = tvxtest::read_file(path);
    Picture p;
    int maxval = 0, used = 0;
    if (std::sscanf(d.c_str(), "P6 %d %d %d%n", &p.w, &p.h, &maxval, &used) != 3 || maxval != 255) return {};
    const size_t start = static_cast<size_t>(used) + 1, n = 3 * static_cast<size_t>(p.w) * p.h;
    if (d.size() < start + n) return {};
    p.px.assign(d.begin() + static_cast<long>(start), d.begin() + static_cast<long>(start + n));
    return p;
}

// Pixels of colour c within radius r (plot units) of page point q.
int pixels_near(const Picture &pic, double f, const Pt &q, double r, int c)
{
    int n = 0;
    for (int y = 0; y < pic.h; y++)
        for (int x = 0; x < pic.w; x++)
            if (pic.at(x, y) == c && std::hypot(x / f - q.x, y / f - q.y) <= r) n++;
    return n;
}

}  // namespace

TEST_F(Fresh, PlaneModeSwitchesLevelsAndWarns)
{
    glbvar *rec = axes::start();
    // Outside a 3-D axis system.
    EXPECT_NE(axes::said([] { grfini(0, 0, 0, 1, 0, 0, 1, 1, 0); }).find("Warning   3"), std::string::npos);
    EXPECT_NE(axes::said([] { grffin(); }).find("Warning  34"), std::string::npos);
    graf3(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
    EXPECT_NE(axes::said([] { grfini(0, 0, 0, 1, 0, 0, 1, 1, 0); }).find("Warning  35"), std::string::npos);
    EXPECT_NE(axes::said([] { grid3d(1, 1, "ALL"); }).find("Warning  35"), std::string::npos);
    EXPECT_NE(axes::said([] { curv3d(nullptr, nullptr, nullptr, 1); }).find("Warning  35"), std::string::npos);
    endgrf();
    rec->axdraw.no_axes = 1;
    unit_box();
    grfini(-1, -1, -1, 1, -1, -1, 1, -1, 1);
    EXPECT_EQ(rec->base.level, 1);
    EXPECT_EQ(rec->view.plane3d, 1);
    // A 2-D axis system in the plane; grffin returns to the box whatever
    // was left open.
    graf(0, 1, 0, 1, 0, 1, 0, 1);
    EXPECT_EQ(rec->base.level, 2);
    EXPECT_EQ(axes::said([] { grffin(); }), "");
    EXPECT_EQ(rec->base.level, 3);
    EXPECT_EQ(rec->axsys.type, 3);
    EXPECT_EQ(rec->view.plane3d, 0);
    EXPECT_NE(axes::said([] { grffin(); }).find("Warning  34"), std::string::npos);
    endgrf();
    axes::finish();
}

TEST_F(Fresh, PlaneModeMapsTheAxisRectangleOntoTheFace)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    unit_box();
    const tvx_axdraw &p = rec->axdraw;
    const int x0 = p.pos_x, y0 = p.pos_y, x1 = p.pos_x + p.len[0] - 1, y1 = p.pos_y - p.len[1] + 1;
    // The front face y = -1 and the right face x = 1, each from its lower
    // left through its lower right to its upper right corner.
    const float faces[2][3][3] = {{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}}};
    std::vector<Pt> want;
    for (const auto &f : faces) {
        grfini(f[0][0], f[0][1], f[0][2], f[1][0], f[1][1], f[1][2], f[2][0], f[2][1], f[2][2]);
        line(x0, y0, x1, y0);
        line(x1, y0, x1, y1);
        grffin();
        for (const auto &c : f) want.push_back(box_point(c[0], c[1], c[2]));
    }
    endgrf();
    const auto moves = axes::finish();
    for (int k = 0; k < 2; k++) {
        EXPECT_TRUE(stroke(moves, want[3 * k], want[3 * k + 1])) << "face " << k;
        EXPECT_TRUE(stroke(moves, want[3 * k + 1], want[3 * k + 2])) << "face " << k;
    }
}

// For each view and label orientation the three axes run along the box
// edges the view calls for: their lines join the projected edge ends and
// a tick stands at the projection of every label value.
TEST_F(Fresh, AxesRunAlongTheEdgesTheViewChooses)
{
    struct Case {
        float eye[3];
        const char *orient;
        float xedge[2], yedge[2], zedge[2];  // X at (y, z), Y at (x, z), Z at (x, y), box units
    };
    const Case cases[] = {
        // The default eye (4, -5, 4): X along the front, Y along the right
        // side of the floor, Z up the front left edge.
        {{4, -5, 4}, "STAN", {-1, -1}, {1, -1}, {-1, -1}},
        {{4, -5, 4}, "HORI", {-1, -1}, {1, -1}, {-1, -1}},
        {{4, -5, 4}, "PARA", {-1, -1}, {1, -1}, {-1, -1}},
        // From the back left: X along y = +1, Y along x = -1, Z at (1, 1).
        {{-4, 5, 4}, "STAN", {1, -1}, {-1, -1}, {1, 1}},
        {{-4, 5, 4}, "OTHE", {1, -1}, {-1, -1}, {1, 1}},
        // Eye x within the box: X along the front, Y along x = +1, Z up
        // the front left edge in the standard labelling.
        {{0.5f, -5, 4}, "STAN", {-1, -1}, {1, -1}, {-1, -1}},
        // From below: the horizontal axes hang from the top edge of their
        // 2-D rectangles, which the faces put on the same floor edges.
        {{4, -5, -5}, "STAN", {-1, -1}, {1, -1}, {-1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.orient) + " eye " + std::to_string(c.eye[0]) + " " + std::to_string(c.eye[1]));
        glbvar *rec = axes::start();
        view3d(c.eye[0], c.eye[1], c.eye[2], "ABS");
        labl3d(c.orient);
        unit_box();
        ASSERT_EQ(rec->base.level, 3);
        std::vector<Pt> xs, ys, zs;
        for (int k = 0; k <= 5; k++) {
            const float v = -1.0f + 0.4f * static_cast<float>(k);
            xs.push_back(box_point(v, c.xedge[0], c.xedge[1]));
            ys.push_back(box_point(c.yedge[0], v, c.yedge[1]));
            zs.push_back(box_point(c.zedge[0], c.zedge[1], v));
        }
        endgrf();
        const auto moves = axes::finish();
        EXPECT_TRUE(stroke(moves, xs.front(), xs.back()));
        EXPECT_TRUE(stroke(moves, ys.front(), ys.back()));
        EXPECT_TRUE(stroke(moves, zs.front(), zs.back()));
        for (int k = 0; k <= 5; k++) {
            EXPECT_TRUE(touched(moves, xs[k])) << "X tick " << k;
            EXPECT_TRUE(touched(moves, ys[k])) << "Y tick " << k;
            EXPECT_TRUE(touched(moves, zs[k])) << "Z tick " << k;
        }
        qqsglb(1);
    }
}

// The standard labelling leaves out the first Y label at the corner it
// shares with the X axis; flab3d keeps the user's end-label modes. The
// labels of each axis get their own colour and are found in the pixels.
TEST_F(Fresh, CornerLabelsAreDroppedUnlessTheUserKeepsThem)
{
    for (int keep = 0; keep < 2; keep++) {
        SCOPED_TRACE(keep);
        tvxtest::start_plot("PPM");
        glbvar *rec = qqgglb();
        setvlt("GREY");
        axclrs(50, "LABELS", "X");
        axclrs(100, "LABELS", "Y");
        axclrs(150, "LABELS", "Z");
        height(30);
        if (keep == 1) flab3d();
        hname(44);
        graf3d(0, 10, 0, 5, 0, 10, 0, 10, 0, 10, 0, 5);
        // The labelling wrote half as large again and put the heights back.
        EXPECT_EQ(rec->text.height, 30);
        EXPECT_EQ(rec->axdraw.name_height, 44);
        EXPECT_STREQ(rec->msg.routine, "GRAF3D");
        // The Y axis runs from corner (1, -1, -1), where its first label
        // sits, to corner (1, 1, -1).
        const Pt first = box_point(1, -1, -1), last = box_point(1, 1, -1);
        const double f = rec->scale.dev;
        endgrf();
        tvxfin();
        const Picture pic = read_ppm("torvex.ppm");
        ASSERT_GT(pic.w, 0);
        EXPECT_GT(pixels_near(pic, f, last, 200, 100), 0);
        if (keep == 0)
            EXPECT_EQ(pixels_near(pic, f, first, 200, 100), 0);
        else
            EXPECT_GT(pixels_near(pic, f, first, 200, 100), 0);
        // The X labels stand all, one of them at the same corner.
        EXPECT_GT(pixels_near(pic, f, first, 200, 50), 0);
        EXPECT_GT(pixels_near(pic, f, box_point(-1, -1, 1), 200, 150), 0);
        std::remove("torvex.ppm");
        qqsglb(1);
    }
}

TEST_F(Fresh, GridLinesRuleTheFloorAndTheFacesBehindTheBox)
{
    struct Case {
        float eye[3];
        const char *option;
        bool floor, back;
    };
    const Case cases[] = {
        {{4, -5, 4}, "ALL", true, true},
        {{4, -5, 4}, "BOTT", true, false},
        {{4, -5, 4}, "BACK", false, true},
        // An eye on the plane x = 0 has no back faces.
        {{0, -5, 4}, "BACK", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.eye[0]));
        glbvar *rec = axes::start();
        rec->axdraw.no_axes = 1;
        view3d(c.eye[0], c.eye[1], c.eye[2], "ABS");
        unit_box();
        grid3d(1, 1, c.option);
        EXPECT_EQ(rec->axdraw.no_axes, 1);
        // Floor lines at every X label; behind the box (eye at +x, -y) the
        // faces x = -1 and y = +1.
        std::vector<std::pair<Pt, Pt>> floor, back;
        for (int k = 0; k <= 5; k++) {
            const float v = -1.0f + 0.4f * static_cast<float>(k);
            // (The floor line at x = -1 is also the foot of the face x = -1.)
            if (k > 0) floor.push_back({box_point(v, -1, -1), box_point(v, 1, -1)});
            back.push_back({box_point(-1, v, -1), box_point(-1, v, 1)});
            back.push_back({box_point(v, 1, -1), box_point(v, 1, 1)});
        }
        endgrf();
        const auto moves = axes::finish();
        for (const auto &s : floor) EXPECT_EQ(stroke(moves, s.first, s.second), c.floor);
        if (c.eye[0] != 0) {
            for (const auto &s : back) EXPECT_EQ(stroke(moves, s.first, s.second), c.back);
        }
        if (!c.floor && !c.back) {
            int pens = 0;
            for (const auto &m : moves) pens += m.pen == 2 ? 1 : 0;
            EXPECT_EQ(pens, 0);
        }
        qqsglb(1);
    }
    // Bad counts and keywords: warning 2, and the grid is still drawn.
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    unit_box();
    for (auto call : {+[] { grid3d(-1, 1, "ALL"); }, +[] { grid3d(1, -2, "BOTT"); }, +[] { grid3d(1, 1, "XYZ"); }})
        EXPECT_NE(axes::said(call).find("Warning   2"), std::string::npos);
    endgrf();
    const auto moves = axes::finish();
    EXPECT_TRUE(stroke(moves, box_point(-1, -1, -1), box_point(-1, 1, -1)));
}

// A first label outside the scaling (12) and a step against the axis
// direction (50) are reported by graf3d, not again by the face systems of
// grid3d; other warnings of grid3d stay, and a later graf reports both.
TEST_F(Fresh, Grid3dLeavesTheScalingOrderWarningsToGraf3d)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    const std::string box = axes::said([] { graf3d(0, 10, 20, 2, 0, 10, 0, -2, 0, 10, 0, 2); });
    ASSERT_NE(box.find("Warning  12"), std::string::npos) << box;
    ASSERT_NE(box.find("Warning  50"), std::string::npos) << box;
    for (const char *option : {"ALL", "BACK", "BOTT"}) {
        const std::string grid = axes::said([option] { grid3d(1, 1, option); });
        EXPECT_EQ(grid, "") << option;
    }
    const std::string bad = axes::said([] { grid3d(-1, 1, "ALL"); });
    EXPECT_NE(bad.find("Warning   2"), std::string::npos) << bad;
    EXPECT_EQ(bad.find("Warning  12"), std::string::npos) << bad;
    EXPECT_EQ(bad.find("Warning  50"), std::string::npos) << bad;
    endgrf();
    const std::string flat = axes::said([] { graf(0, 10, 20, 2, 0, 10, 0, -2); });
    EXPECT_NE(flat.find("Warning  12"), std::string::npos) << flat;
    EXPECT_NE(flat.find("Warning  50"), std::string::npos) << flat;
    endgrf();
    axes::finish();
}

TEST_F(Fresh, Curv3dClipsAtTheBoxAndDrawsSymbolsOnlyInside)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    unit_box();
    // From the centre out through the face x = +1.
    const float x[] = {5, 15}, y[] = {5, 5}, z[] = {5, 5};
    curv3d(x, y, z, 2);
    const Pt centre = box_point(0, 0, 0), exit = box_point(1, 0, 0);
    endgrf();
    auto moves = axes::finish();
    EXPECT_TRUE(stroke(moves, centre, exit));
    for (const auto &m : moves) EXPECT_FALSE(near(m, box_point(3, 0, 0), 2.0));

    // Symbols only: at the inside point, none at the outside one; a thick
    // curve is drawn as three strokes.
    rec = axes::start();
    rec->axdraw.no_axes = 1;
    unit_box();
    incmrk(-1);
    curv3d(x, y, z, 2);
    const Pt far_end = box_point(3, 0, 0);
    endgrf();
    moves = axes::finish();
    EXPECT_TRUE(touched(moves, centre, 40));
    EXPECT_FALSE(touched(moves, far_end, 40));

    rec = axes::start();
    rec->axdraw.no_axes = 1;
    unit_box();
    thkcrv(3);
    const float xi[] = {2, 8}, yi[] = {5, 5}, zi[] = {5, 5};
    curv3d(xi, yi, zi, 2);
    endgrf();
    moves = axes::finish();
    int strokes = 0;
    for (size_t i = 0; i + 1 < moves.size(); i++)
        if (moves[i].pen == 3 && moves[i + 1].pen == 2 &&
            std::fabs(std::hypot(moves[i + 1].x - moves[i].x, moves[i + 1].y - moves[i].y) -
                      std::hypot(box_point(0.6f, 0, 0).x - box_point(-0.6f, 0, 0).x,
                                 box_point(0.6f, 0, 0).y - box_point(-0.6f, 0, 0).y)) < 3)
            strokes++;
    EXPECT_EQ(strokes, 3);
}

TEST_F(Fresh, Curv3dRefusesBadDataWithItsWarnings)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    axsscl("LOG", "Z");
    graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 2, 0, 1);
    const float x[] = {1, 2}, y[] = {1, 2}, zbad[] = {10, 0}, z[] = {10, 50};
    struct Case {
        const float *z;
        int n;
        const char *warning;
    } cases[] = {{z, 0, "Warning   2"}, {zbad, 2, "Warning  27"}};
    for (const Case &c : cases)
        EXPECT_NE(axes::said([&] { curv3d(x, y, c.z, c.n); }).find(c.warning), std::string::npos) << c.warning;
    // A spline interpolation is refused for the lines, which are still
    // drawn straight.
    polcrv("SPLINE");
    EXPECT_NE(axes::said([&] { curv3d(x, y, z, 2); }).find("Warning  14"), std::string::npos);
    // Points outside the scaling are listed.
    const float zout[] = {10, 1000};
    EXPECT_NE(axes::said([&] { curv3d(x, y, zout, 2); }).find("out of axis scaling"), std::string::npos);
    EXPECT_EQ(rec->area.user_coord, 0);
    endgrf();
    axes::finish();
}

// light() tells the window driver, whose flag the z-buffer reads: with a
// reversed screen, lit pixels exchange the indices 0 and 255.
TEST_F(Fresh, LightingFlagReachesTheWindowDriverAndTheZBuffer)
{
    scrmod("REVERS");
    tvxtest::start_plot("VIRT");
    glbvar *rec = qqgglb();
    rec->axdraw.no_axes = 1;
    unit_box();
    ASSERT_EQ(zbfini(), 0);
    const float x[3] = {2, 8, 5}, y[3] = {2, 2, 8};
    const int white[3] = {255, 255, 255};
    float xp, yp;
    rel3pt(5, 4, 5, &xp, &yp);
    const float f = rec->scale.dev;
    const int px = static_cast<int>(std::lround(xp * f)), py = static_cast<int>(std::lround(yp * f));
    struct Step {
        const char *light;
        float z;
        int flag, pixel;
    } steps[] = {{"ON", 5, 1, 0}, {"OFF", 6, 0, 255}};
    for (const Step &s : steps) {
        light(s.light);
        EXPECT_EQ(qqwilit(), s.flag);
        const float zz[3] = {s.z, s.z, s.z};
        zbftri(x, y, zz, white);
        EXPECT_EQ(qqvrpx(px, py), s.pixel) << s.light;
    }
    zbffin();
    endgrf();
    errmod("PROT", "OFF");
    tvxfin();
}

TEST_F(Fresh, SmoothSphereNeedsARasterOrWindowAndAZBuffer)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    unit_box();
    rec->bars.shade_surface = 1;
    EXPECT_NE(axes::said([] { sphe3d(5, 5, 5, 2, 8, 4); }).find("Warning  40"), std::string::npos);
    endgrf();
    axes::finish();
    qqsglb(1);
    tvxtest::start_plot("VIRT");
    rec = qqgglb();
    rec->axdraw.no_axes = 1;
    unit_box();
    rec->bars.shade_surface = 1;
    const std::string out = axes::said([] { sphe3d(5, 5, 5, 2, 8, 4); });
    EXPECT_NE(out.find("No initialization of z-buffer"), std::string::npos) << out;
    EXPECT_NE(out.find("Warning 101"), std::string::npos) << out;
    endgrf();
    errmod("PROT", "OFF");
    tvxfin();
}

// With the box behind the eye (looking away from it) the plane has no
// place on the page: nothing is drawn, rather than a mirrored picture.
TEST_F(Fresh, PlaneBehindTheEyeDrawsNothing)
{
    glbvar *rec = axes::start();
    rec->axdraw.no_axes = 1;
    view3d(4, -5, 4, "ABS");
    vfoc3d(8, -10, 8, "ABS");
    unit_box();
    const tvx_axdraw &p = rec->axdraw;
    grfini(-1, -1, -1, 1, -1, -1, 1, -1, 1);
    line(p.pos_x, p.pos_y, p.pos_x + p.len[0] - 1, p.pos_y - p.len[1] + 1);
    grffin();
    endgrf();
    int draws = 0;
    for (const auto &m : axes::finish()) draws += m.pen == 2 ? 1 : 0;
    EXPECT_EQ(draws, 0);
}

namespace {

// The oriented labelling of a date X axis from day a to e (first label
// or, step) in a box whose Y and Z axes carry neither labels nor ticks:
// the label words pdftotext reads from a PDF, and the <line> elements (the
// X ticks and the three axis lines) xmllint counts in an SVG of it.
struct DateAxis {
    std::vector<std::string> words;
    int lines = -1;
};

DateAxis date_axis(const char *orientation, float a, float e, float or_, float step,
                   const std::vector<std::pair<const char *, const char *>> &labmods, const char *ticmode)
{
    DateAxis out;
    for (const char *device : {"PDF", "SVG"}) {
        const std::string file = std::string("dates.") + (device[0] == 'P' ? "pdf" : "svg");
        setfil(file.c_str());
        tvxtest::start_plot(device);
        hwfont();
        basdat(1, 1, 2004);
        labels("DATE", "X");
        labels("NONE", "YZ");
        ticks(0, "YZ");
        for (const auto &m : labmods) labmod(m.first, m.second, "X");
        ticmod(ticmode, "X");
        labl3d(orientation);
        graf3d(a, e, or_, step, 0, 10, 0, 2, 0, 10, 0, 2);
        endgrf();
        tvxtest::output_of([] { tvxfin(); });
        if (device[0] == 'P') {
            const tvxtest::ProcessResult r = tvxtest::run_program({"pdftotext", "-raw", file, "-"});
            EXPECT_EQ(r.status, 0) << r.err;
            std::istringstream in(r.out);
            for (std::string w; in >> w;) out.words.push_back(w);
        } else {
            const tvxtest::ProcessResult r =
                tvxtest::run_program({"xmllint", "--xpath", "count(//*[local-name()='line'])", file});
            EXPECT_EQ(r.status, 0) << r.err;
            if (r.status == 0) out.lines = std::stoi(r.out);
        }
        std::remove(file.c_str());  // so that the next plot takes the same name
    }
    return out;
}

}  // namespace

// The oriented labelling writes every date step of the 2-D date axes with
// their date options (German month names with their umlauts) and ticks them
// as the 2-D axes do: one tick per label on day steps, a tick per label date
// on month-based steps, and the minor ticks of the date tick mode.
TEST_F(Fresh, OrientedDateAxesLabelAndTickAsTheTwoDimensionalOnes)
{
    using Mods = std::vector<std::pair<const char *, const char *>>;
    struct Case {
        const char *what;
        float a, e, or_, step;
        Mods mods;
        const char *ticmode;
        std::vector<std::string> labels;
        int ticks;
    };
    const std::vector<std::string> months = {"10-Feb-2004", "10-Mar-2004", "10-Apr-2004"};
    const Case cases[] = {
        {"weekly day steps",
         40, 120, 40, 7, {{"STEP", "DAYS"}}, "NONE",
         {"10-Feb-2004", "17-Feb-2004", "24-Feb-2004", "2-Mar-2004", "9-Mar-2004", "16-Mar-2004", "23-Mar-2004",
          "30-Mar-2004", "6-Apr-2004", "13-Apr-2004", "20-Apr-2004", "27-Apr-2004"},
         12},
        {"day steps ticked daily", 40, 120, 40, 20, {{"STEP", "DAYS"}}, "DAYS",
         {"10-Feb-2004", "1-Mar-2004", "21-Mar-2004", "10-Apr-2004", "30-Apr-2004"}, 81},
        {"months", 40, 120, 40, 1, {{"STEP", "MONT"}}, "NONE", months, 3},
        {"months ticked daily", 40, 120, 40, 1, {{"STEP", "MONT"}}, "DAYS", months, 3 + 81},
        {"months ticked monthly", 40, 120, 40, 1, {{"STEP", "MONT"}}, "MONT", months, 3 + 3},
        {"German months", 40, 120, 40, 1, {{"STEP", "MONT"}, {"LANG", "GERM"}}, "NONE",
         {"10-Feb-2004", "10-M\xc3\xa4r-2004", "10-Apr-2004"}, 3},
        {"German full month names", 40, 120, 40, 1, {{"STEP", "MONT"}, {"LANG", "GERM"}, {"MONTH", "FULL"}}, "NONE",
         {"10-Februar-2004", "10-M\xc3\xa4rz-2004", "10-April-2004"}, 3},
        {"quarters", 0, 800, 0, 1, {{"STEP", "QUAR"}}, "NONE",
         {"1-Jan-2004", "1-Apr-2004", "1-Jul-2004", "1-Oct-2004", "1-Jan-2005", "1-Apr-2005", "1-Jul-2005",
          "1-Oct-2005", "1-Jan-2006"},
         9},
        {"half years", 0, 800, 0, 1, {{"STEP", "HALF"}}, "NONE",
         {"1-Jan-2004", "1-Jul-2004", "1-Jan-2005", "1-Jul-2005", "1-Jan-2006"}, 5},
        {"years", 0, 800, 0, 1, {{"STEP", "YEAR"}}, "NONE", {"1-Jan-2004", "1-Jan-2005", "1-Jan-2006"}, 3},
        {"two months", 0, 800, 0, 1, {{"STEP", "DMON"}}, "NONE",
         {"1-Jan-2004", "1-Mar-2004", "1-May-2004", "1-Jul-2004", "1-Sep-2004", "1-Nov-2004", "1-Jan-2005",
          "1-Mar-2005", "1-May-2005", "1-Jul-2005", "1-Sep-2005", "1-Nov-2005", "1-Jan-2006", "1-Mar-2006"},
         14},
        {"year-month-day order", 0, 800, 0, 1, {{"STEP", "YEAR"}, {"FORM", "YMD"}, {"SEP", "/"}}, "NONE",
         {"2004/Jan/1", "2005/Jan/1", "2006/Jan/1"}, 3},
    };
    for (const char *orientation : {"HORI", "PARA"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + orientation);
            const DateAxis got = date_axis(orientation, c.a, c.e, c.or_, c.step, c.mods, c.ticmode);
            // Labels written along a slanted axis may meet in one word of
            // the reader: every label is found, and nothing else.
            std::string text;
            for (const std::string &w : got.words) text += w;
            size_t length = 0;
            for (const std::string &l : c.labels) {
                EXPECT_NE(text.find(l), std::string::npos) << l << " in " << text;
                length += l.size();
            }
            EXPECT_EQ(text.size(), length) << text;
            EXPECT_EQ(got.lines, c.ticks + 3);
        }
}
