// Area fill and shading patterns: pattern codes and their settings, the
// stable sort and the scan-line fill with its spans and passes, hatch
// lines with groups, angles and crossing, native fills on the devices that
// have them (read back by qpdf, Ghostscript, poppler and xmllint), and the
// character fill.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/tvxtest.h"
#include "devices/devices.h"
#include "pdf/readers.h"

using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::read_file;

namespace {

// Spans handed to the span routine of a scan-line fill.
struct Span {
    float x0, x1, y;
};
std::vector<Span> spans;

void record_span(glbvar *, const float *xs, const float *ys)
{
    EXPECT_EQ(ys[0], ys[1]);
    spans.push_back({xs[0], xs[1], ys[0]});
}

// Runs the scan-line fill on a polygon with enough work space.
int fill(const std::vector<float> &x, const std::vector<float> &y, float spacing, int maxcross = 100)
{
    spans.clear();
    const int n = static_cast<int>(x.size());
    std::vector<int32_t> vertices(x.size() + 1), order(static_cast<size_t>(maxcross) + 1);
    std::vector<float> crossings(static_cast<size_t>(maxcross) + 1);
    return gkwfa(qqgglb(), n, x.data(), y.data(), spacing, n + 1, vertices.data(), maxcross, crossings.data(),
                 maxcross + 1, order.data(), record_span);
}

// Pen moves of a finished GKSVEX plot, colour changes and the plot end's
// closing move left out.
std::vector<tvxtest::PlotMove> finish_moves() { return tvxtest::plot_end_moves(true); }

// The drawn segments (a move followed by a draw) of a plot.
struct Segment {
    double x0, y0, x1, y1;
    double angle() const  // counter-clockwise on the page, 0..180
    {
        double a = std::atan2(y0 - y1, x1 - x0) * 180.0 / M_PI;
        if (a < 0) a += 180.0;
        if (a >= 179.5) a -= 180.0;
        return a;
    }
};

std::vector<Segment> segments(const std::vector<tvxtest::PlotMove> &m)
{
    std::vector<Segment> out;
    for (size_t i = 1; i < m.size(); i++)
        if (m[i].pen == 2) out.push_back({m[i - 1].x, m[i - 1].y, m[i].x, m[i].y});
    return out;
}

// A square polygon in page coordinates, as areaf takes it.
void square(int x, int y, int side)
{
    const int ix[4] = {x, x + side, x + side, x}, iy[4] = {y, y, y + side, y + side};
    areaf(ix, iy, 4);
}

size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

}  // namespace

TEST_F(Fresh, PatternCodes)
{
    tvxtest::start_plot("GKSV");
    glbvar *rec = qqgglb();
    struct Case {
        int n, code, angle, type, density, cross;
        float spacing;
        int per_group, skipped;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 1.9999f, 0, 0},
        {1, 1, 45, 1, 5, 0, 26.9999f, 0, 0},
        {2, 2, 150, 4, 5, 0, 1.0f, 8, 29},
        {5, 5, 45, 1, 5, 1, 26.9999f, 8, 29},  // groups stay from the pattern before
        {6, 6, 135, 2, 1, 0, 20.0f, 2, 1},
        {11, 11, 45, 3, 1, 0, 15.0f, 3, 1},
        {16, 16, 0, 1, 0, 0, 1.9999f, 3, 1},
        {17, 17, 0, 5, 5, 0, 26.9999f, 3, 1},
        {100, 100, 0, 1, 0, 0, 1.9999f, 3, 1},
        {1232, 1232, 1, 2, 3, 0, 20.0f, 2, 3},
        {1233, 1233, 1, 2, 3, 1, 20.0f, 2, 3},
        {45451, 45451, 45, 4, 5, 1, 1.0f, 8, 29},
    };
    for (const Case &c : cases) {
        shdpat(c.n);
        const tvx_pattern &p = rec->pattern;
        EXPECT_EQ(getpat(), c.code) << c.n;
        EXPECT_EQ(p.angle, c.angle) << c.n;
        EXPECT_EQ(p.type, c.type) << c.n;
        EXPECT_EQ(p.density, c.density) << c.n;
        EXPECT_EQ(p.cross, c.cross) << c.n;
        EXPECT_FLOAT_EQ(p.spacing, c.spacing) << c.n;
        EXPECT_EQ(p.per_group, c.per_group) << c.n;
        EXPECT_EQ(p.skip_per_group, c.skipped) << c.n;
    }
    // mypat stores its own code; shdpat stores its argument even when the
    // pattern it names is refused.
    mypat(30, 1, 4, 0);
    EXPECT_EQ(getpat(), 30140);
    std::string out = output_of([] { mypat(180, 8, 10, 2); });
    EXPECT_EQ(count(out, "Warning   2: Incorrect parameter in MYPAT!"), 4u) << out;
    EXPECT_EQ(rec->pattern.angle, 30);
    out = output_of([] { shdpat(999999); });
    EXPECT_NE(out.find("( 999)"), std::string::npos) << out;
    EXPECT_EQ(getpat(), 999999);
    EXPECT_EQ(rec->pattern.angle, 30);
    out = output_of([] { shdpat(-1); });
    EXPECT_NE(out.find("SHDPAT!   (  -1)"), std::string::npos) << out;
    EXPECT_EQ(getpat(), 999999);
    tvxfin();

    // The spacing counts in the unit of the page; WMF draws solid fills
    // closer.
    qqsglb(1);
    units("INCH");
    metafl("WMF");
    output_of([] { shdpat(16); });
    EXPECT_FLOAT_EQ(qqgglb()->pattern.spacing, 0.39999f / 2.54f);
    output_of([] { shdpat(1); });
    EXPECT_FLOAT_EQ(qqgglb()->pattern.spacing, 26.9999f / 2.54f);
}

TEST_F(Fresh, PatternCycle)
{
    tvxtest::start_plot("GKSV");
    glbvar *rec = qqgglb();
    patcyc(30, 180000);
    patcyc(1, 0);
    EXPECT_EQ(rec->curve.pattern_cycle[29], 180000);
    EXPECT_EQ(rec->curve.pattern_cycle[0], 0);
    for (auto call : {std::function<void()>([] { patcyc(2, -1); }), std::function<void()>([] { patcyc(2, 180001); }),
                      std::function<void()>([] { patcyc(31, 5); }), std::function<void()>([] { patcyc(0, 5); })}) {
        const std::string out = output_of(call);
        EXPECT_NE(out.find("Warning   2: Incorrect parameter in PATCYC!"), std::string::npos) << out;
    }
    EXPECT_EQ(rec->curve.pattern_cycle[1], 1);
}

TEST(Sort, StableLinkedList)
{
    auto order = [](const std::vector<float> &v) {
        std::vector<int32_t> links(v.size() + 1, -7);
        gksort(v.data(), static_cast<int>(v.size()), links.data());
        std::vector<int> out;
        for (int32_t e = links[v.size()]; e != 0 && out.size() <= v.size(); e = links[e - 1]) out.push_back(e);
        return out;
    };
    EXPECT_EQ(order({}), (std::vector<int>{}));
    EXPECT_EQ(order({5}), (std::vector<int>{1}));
    EXPECT_EQ(order({3, 1, 2, 1, 3}), (std::vector<int>{2, 4, 3, 1, 5}));
    EXPECT_EQ(order({2, 2, 2}), (std::vector<int>{1, 2, 3}));
    std::mt19937 gen(7);
    for (int n : {2, 7, 64, 1000, 4097}) {
        std::vector<float> v(static_cast<size_t>(n));
        for (float &f : v) f = static_cast<float>(gen() % 50);
        std::vector<int> want(v.size());
        for (int i = 0; i < n; i++) want[i] = i + 1;
        std::stable_sort(want.begin(), want.end(), [&](int a, int b) { return v[a - 1] < v[b - 1]; });
        EXPECT_EQ(order(v), want) << n;
    }
}

TEST(Rotation, InPlace)
{
    float x[2] = {1, 0}, y[2] = {0, 2};
    trfro2(x, y, 2, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(x[0], 0);
    EXPECT_FLOAT_EQ(y[0], 1);
    EXPECT_FLOAT_EQ(x[1], -2);
    EXPECT_FLOAT_EQ(y[1], 0);
}

TEST_F(Fresh, ScanLinesOfASquare)
{
    getlev();
    // Scan lines from trunc(10/2 - 0.5) * 2 = 8 to the last one not above
    // 21: the lower edge (10) gets a span, the upper (20) none; lines run
    // left to right and right to left in turn, counted from 8.
    ASSERT_EQ(fill({0, 10, 10, 0}, {10, 10, 20, 20}, 2.0f), 0);
    ASSERT_EQ(spans.size(), 5u);
    for (size_t i = 0; i < spans.size(); i++) {
        EXPECT_FLOAT_EQ(spans[i].y, 10.0f + 2.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(spans[i].x0, i % 2 == 0 ? 10.0f : 0.0f);
        EXPECT_FLOAT_EQ(spans[i].x1, i % 2 == 0 ? 0.0f : 10.0f);
    }
    // A local minimum on a scan line gives two equal crossings, which
    // cancel: the triangle's apex at y 10 has no span.
    ASSERT_EQ(fill({0, 5, 10}, {20, 10, 20}, 2.0f), 0);
    ASSERT_FALSE(spans.empty());
    EXPECT_GT(spans.front().y, 10.0f);
    // Nothing to fill: too few points, a point that is not a number, too
    // little work space.
    EXPECT_EQ(fill({0, 10}, {0, 10}, 2.0f), -1);
    EXPECT_EQ(fill({0, 10, NAN}, {0, 10, 5}, 2.0f), -1);
    EXPECT_EQ(fill({0, 10, 10}, {0, 0, 10}, 0.0f), -1);
    EXPECT_TRUE(spans.empty());
}

TEST_F(Fresh, ScanLinePasses)
{
    getlev();
    // A comb of k teeth of width 5 hanging from a bar at 50..60: every
    // scan line below 50 has k spans, the ones through the bar one.
    auto comb = [](int k, std::vector<float> &x, std::vector<float> &y) {
        x = {0};
        y = {60};
        for (int t = 0; t < k; t++) {
            const float a = 10.0f * static_cast<float>(t);
            x.insert(x.end(), {a, a + 5});
            y.insert(y.end(), {0, 0});
            if (t < k - 1) {
                x.insert(x.end(), {a + 5, a + 10});
                y.insert(y.end(), {50, 50});
            }
        }
        x.push_back(10.0f * static_cast<float>(k - 1) + 5);
        y.push_back(60);
    };
    for (int k : {2, 6}) {
        std::vector<float> x, y;
        comb(k, x, y);
        ASSERT_EQ(fill(x, y, 4.0f), 0) << k;
        // Each span of each line exactly once.
        std::vector<std::pair<float, float>> seen;
        for (const Span &s : spans) seen.push_back({s.y, std::min(s.x0, s.x1)});
        std::sort(seen.begin(), seen.end());
        EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end()) << k;
        size_t teeth_lines = 0;
        for (const Span &s : spans) teeth_lines += s.y < 50.0f;
        EXPECT_EQ(teeth_lines % static_cast<size_t>(k), 0u) << k;
        // The first passes draw one span a line: first all first spans.
        float first_x = spans.front().x0;
        EXPECT_NEAR(std::min(first_x, spans.front().x1), 0.0f, 1e-4) << k;
        size_t i = 0;
        while (i < spans.size() && std::min(spans[i].x0, spans[i].x1) < 4.0f) i++;
        EXPECT_GT(i, 10u) << k;
    }
    // More crossings than the fill takes: warning 26 with the count.
    std::vector<float> x, y;
    comb(6, x, y);
    const std::string out = output_of([&] { EXPECT_EQ(fill(x, y, 4.0f, 10), 1); });
    EXPECT_NE(out.find("Warning  26: Too many intersections"), std::string::npos) << out;
    EXPECT_NE(out.find("(  12)"), std::string::npos) << out;
}

TEST_F(Fresh, HatchLinesThroughThePipeline)
{
    // A solid pattern on a device without native fills: hatch lines
    // 1.9999 plot units apart, 50 across a square of side 100.
    tvxtest::start_plot("GKSV");
    noarln();
    shdpat(16);
    square(100, 100, 100);
    auto segs = segments(finish_moves());
    ASSERT_EQ(segs.size(), 50u);
    for (const Segment &s : segs) {
        EXPECT_NEAR(std::fabs(s.x1 - s.x0), 100.0, 1e-3);
        EXPECT_NEAR(s.y0, s.y1, 1e-3);
    }
    EXPECT_NEAR(segs[1].y0 - segs[0].y0, 1.9999, 1e-3);

    // Type 0 draws the outline only; the outline comes before the fill.
    tvxtest::start_plot("GKSV");
    square(100, 100, 100);
    EXPECT_EQ(segments(finish_moves()).size(), 4u);
    tvxtest::start_plot("GKSV");
    shdpat(16);
    square(100, 100, 100);
    segs = segments(finish_moves());
    ASSERT_EQ(segs.size(), 54u);
    EXPECT_NEAR(segs[0].y0, 100.0, 1e-3);
    EXPECT_NEAR(segs[0].x1, 200.0, 1e-3);

    // Pairs of lines 20 apart with one line skipped after each pair.
    tvxtest::start_plot("GKSV");
    noarln();
    mypat(0, 2, 1, 0);
    square(100, 100, 300);
    segs = segments(finish_moves());
    ASSERT_GE(segs.size(), 6u);
    for (size_t i = 1; i < segs.size(); i++)
        EXPECT_NEAR(segs[i].y0 - segs[i - 1].y0, i % 2 == 1 ? 20.0 : 40.0, 1e-2) << i;

    // Pairs without skipped lines draw every line.
    tvxtest::start_plot("GKSV");
    noarln();
    mypat(0, 2, 0, 0);
    square(100, 100, 300);
    EXPECT_EQ(segments(finish_moves()).size(), 15u);
}

TEST_F(Fresh, HatchAnglesAndCrossing)
{
    struct Case {
        int angle, cross;
        std::vector<double> angles;
    } cases[] = {
        {45, 0, {45}},
        {0, 1, {0, 90}},
        {120, 1, {120, 60}},
        {135, 1, {135, 45}},
    };
    for (const Case &c : cases) {
        tvxtest::start_plot("GKSV");
        noarln();
        mypat(c.angle, 1, 5, c.cross);
        square(500, 500, 600);
        const auto segs = segments(finish_moves());
        ASSERT_GT(segs.size(), 20u);
        std::vector<int> seen(c.angles.size(), 0);
        for (const Segment &s : segs) {
            bool known = false;
            for (size_t k = 0; k < c.angles.size(); k++) {
                if (std::fabs(s.angle() - c.angles[k]) < 0.5) {
                    seen[k]++;
                    known = true;
                }
            }
            EXPECT_TRUE(known) << c.angle << ": " << s.angle();
            // Every line lies inside the square.
            EXPECT_GE(std::min(s.x0, s.x1), 499.9);
            EXPECT_LE(std::max(s.x0, s.x1), 1100.1);
        }
        for (int n : seen) EXPECT_GT(n, 10) << c.angle;
    }
}

TEST_F(Fresh, HatchLineStyles)
{
    tvxtest::start_plot("GKSV");
    glbvar *rec = qqgglb();
    // Type 5 hatches with dotted lines: more pieces than lines.
    noarln();
    shdpat(17);
    square(100, 100, 300);
    // The line style comes back afterwards; a myline pattern is replaced
    // by the built-in pattern of the current style.
    lintyp(2);
    const int mine[3] = {5, 5, 5};
    myline(mine, 3);
    shdpat(1);
    square(500, 100, 300);
    EXPECT_EQ(rec->line.style, 2);
    EXPECT_EQ(rec->line.ndash, 2);
    EXPECT_EQ(rec->line.dash[0], 10);
    const auto segs = segments(finish_moves());
    size_t dotted = 0;
    for (const Segment &s : segs) dotted += std::max(s.x0, s.x1) < 450 && std::hypot(s.x1 - s.x0, s.y1 - s.y0) < 1.5;
    EXPECT_GT(dotted, 100u);
}

TEST_F(Fresh, NativeFillsAndWhenTheyAreNotUsed)
{
    // PDF: one path of a move and draws, closed and filled; the same
    // polygon reaching outside the clipping window is cut to the window and
    // filled the same way; pattern 100, the solid pattern by its code, is
    // hatched.
    struct Case {
        int pattern, x;
        size_t fills;
    } cases[] = {{16, 100, 1}, {16, -5, 1}, {100, 100, 0}};
    for (const Case &c : cases) {
        qqsglb(1);
        metafl("PDF");
        pdfmod("OFF", "COMP");
        tvxtest::start_plot("PDF");
        noarln();
        shdpat(c.pattern);
        square(c.x, 100, 500);
        tvxfin();
        const std::string pdf = read_file("torvex.pdf");
        EXPECT_EQ(count(pdf, "h\nf*\n"), c.fills) << c.pattern << " " << c.x;
        if (c.fills == 0) {
            EXPECT_GT(count(pdf, " l\n"), 200u) << c.pattern << " " << c.x;
        } else {
            EXPECT_LT(count(pdf, " l\n"), 5u);
        }
        readers::expect_pdf_readable("torvex.pdf");
        std::remove("torvex.pdf");
    }

    // PostScript: an even-odd fill of the polygon, read by Ghostscript.
    tvxtest::start_plot("POST");
    shdpat(16);
    square(100, 100, 500);
    tvxfin();
    EXPECT_EQ(count(read_file("torvex.psc"), "eofill"), 1u);
    readers::expect_ghostscript_clean("torvex.psc");

    // SVG: a polygon element, five points a line; the document stays valid.
    tvxtest::start_plot("SVG");
    shdpat(16);
    const int ix[7] = {100, 200, 300, 400, 500, 600, 350}, iy[7] = {100, 120, 100, 120, 100, 120, 600};
    areaf(ix, iy, 7);
    tvxfin();
    const std::string svg = read_file("torvex.svg");
    EXPECT_EQ(count(svg, "<polygon fill=\"#"), 1u) << svg;
    const size_t at = svg.find("<polygon");
    const std::string element = svg.substr(at, svg.find("/>", at) - at);
    EXPECT_EQ(count(element, "\n"), 2u) << element;
    EXPECT_EQ(count(element, ","), 7u) << element;
    // The outline, drawn first, stands before the polygon.
    EXPECT_LT(svg.find("<polyline"), at);
    EXPECT_READER_CLEAN({"xmllint", "--noout", "torvex.svg"});
    EXPECT_READER_CLEAN({"rsvg-convert", "-o", "svg_render.png", "torvex.svg"});
}

TEST_F(Fresh, FillsFollowTheBaseTransformation)
{
    // The native polygon goes through the same transformation as the
    // outline: both land at the shifted place.
    metafl("PDF");
    pdfmod("OFF", "COMP");
    tvxtest::start_plot("PDF");
    glbvar *rec = qqgglb();
    rec->trf.on = 1;
    const float m[6] = {1, 0, 300, 0, 1, 200};
    std::memcpy(rec->trf.m, m, sizeof m);
    noarln();
    shdpat(16);
    square(100, 100, 100);
    tvxfin();
    float px = 0, py = 0;
    qqdpnt(rec, 400, 300, &px, &py);
    char want[64];
    std::snprintf(want, sizeof want, "%.2f %.2f m\n", px, py);
    EXPECT_NE(read_file("torvex.pdf").find(want), std::string::npos) << want;
}

TEST_F(Fresh, FarReachingPolygonsAreFilledWhereTheyShow)
{
    // A band from far above to far below the page: the hatch lines cover
    // the page quickly and only as far as anything can be seen.
    tvxtest::start_plot("GKSV");
    noarln();
    shdpat(16);
    const int ix[4] = {100, 200, 200, 100}, iy[4] = {-1000000000, -1000000000, 1000000000, 1000000000};
    areaf(ix, iy, 4);
    const auto segs = segments(finish_moves());
    ASSERT_GT(segs.size(), 1000u);
    EXPECT_LT(segs.size(), 10000u);
    bool middle = false;
    for (const Segment &s : segs) middle = middle || std::fabs(s.y0 - 1000.0) < 2.0;
    EXPECT_TRUE(middle);
}

TEST_F(Fresh, CharacterFill)
{
    tvxtest::start_plot("GKSV");
    glbvar *rec = qqgglb();
    const float x[4] = {100, 120, 120, 100}, y[4] = {100, 100, 150, 150};
    std::memcpy(rec->fillbuf.x, x, sizeof x);
    std::memcpy(rec->fillbuf.y, y, sizeof y);
    // Nothing while character shading is off.
    shdfll(rec, 4);
    rec->text.outline_fill = 1;
    shdfll(rec, 4);
    auto segs = segments(finish_moves());
    ASSERT_EQ(segs.size(), 10u);
    for (const Segment &s : segs) {
        EXPECT_NEAR(s.x0, s.x1, 1e-3);
        EXPECT_NEAR(std::fabs(s.y1 - s.y0), 50.0, 1e-3);
    }
    EXPECT_NEAR(std::fabs(segs[1].x0 - segs[0].x0), 2.0, 1e-3);

    // A count beyond the buffer is held to the buffer's 200 points.
    tvxtest::start_plot("GKSV");
    rec->text.outline_fill = 1;
    for (int i = 0; i < TVX_FILL_POINTS; i++) {
        const float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / TVX_FILL_POINTS;
        rec->fillbuf.x[i] = 500.0f + 40.0f * std::cos(a);
        rec->fillbuf.y[i] = 500.0f + 40.0f * std::sin(a);
    }
    shdfll(rec, 100000);
    segs = segments(finish_moves());
    EXPECT_NEAR(static_cast<double>(segs.size()), 40.0, 1.0);
    for (const Segment &s : segs) EXPECT_NEAR(s.x0, s.x1, 1e-3);
}

// A solid polygon far larger than the clipping window is cut to the window
// and filled natively: one polygon element that lies inside the window,
// rendered by rsvg only there. A hatch pattern is still hatched.
TEST_F(Fresh, SolidFillsBeyondTheWindowAreCutToIt)
{
    const int ix[4] = {-200000, 300000, 300000, -200000}, iy[4] = {-200000, -200000, 300000, 300000};
    tvxtest::start_plot("SVG");
    clpwin(500, 400, 1000, 600);
    shdpat(16);
    areaf(ix, iy, 4);
    glbvar *rec = qqgglb();
    float l = 0, t = 0, r = 0, b = 0, inside_x = 0, inside_y = 0, outside_x = 0, outside_y = 0;
    device_box(rec, 500, 400, 1499, 999, &l, &t, &r, &b);
    qqdpnt(rec, 1000, 700, &inside_x, &inside_y);
    qqdpnt(rec, 2000, 1500, &outside_x, &outside_y);
    tvxfin();
    const std::string svg = read_file("torvex.svg");
    EXPECT_EQ(count(svg, "<polygon"), 1u);
    EXPECT_EQ(count(svg, "<polyline"), 0u);
    const size_t at = svg.find("<polygon");
    const std::string element = svg.substr(at, svg.find("/>", at) - at);
    const size_t points = element.find("points=\"");
    std::istringstream in(element.substr(points + 8));
    float x = 0, y = 0;
    char comma = 0;
    int n = 0;
    while (in >> x >> comma >> y) {
        EXPECT_GE(x, l - 0.01f);
        EXPECT_LE(x, r + 0.01f);
        EXPECT_GE(y, t - 0.01f);
        EXPECT_LE(y, b + 0.01f);
        n++;
    }
    EXPECT_GE(n, 4);
    EXPECT_READER_CLEAN({"rsvg-convert", "-b", "white", "-o", "cut.png", "torvex.svg"});
    const tvxtest::ProcessResult p = tvxtest::run_program(
        {"convert", "cut.png", "-format",
         "%[pixel:p{" + std::to_string(int(inside_x)) + "," + std::to_string(int(inside_y)) + "}] %[pixel:p{" +
             std::to_string(int(outside_x)) + "," + std::to_string(int(outside_y)) + "}]",
         "info:"});
    EXPECT_EQ(p.out, "srgb(0,0,0) srgb(255,255,255)") << p.err;

    // A hatch beyond the window stays a hatch, cut to the window's lines.
    std::remove("torvex.svg");
    qqsglb(1);
    tvxtest::start_plot("SVG");
    clpwin(500, 400, 1000, 600);
    shdpat(5);
    areaf(ix, iy, 4);
    tvxfin();
    const std::string hatched = read_file("torvex.svg");
    EXPECT_EQ(count(hatched, "<polygon"), 0u);
    EXPECT_GT(count(hatched, "<polyline") + count(hatched, "<line"), 0u);
    EXPECT_LT(hatched.size(), 2000000u);
}
