// Legends: the store that curves and bars fill, the caller's line buffer,
// the size of a legend, its position and samples, the refusals, and the
// lines of the buffer that are never read.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "charts/chart_test.h"
#include "charts/charts.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

// Three curves in the lower left quarter of a 0..10 system.
void three_curves()
{
    const float x[2] = {0.5f, 1.5f}, y[2] = {0.5f, 1.0f};
    for (int i = 0; i < 3; i++) curve(x, y, 2);
}

struct Extent {
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    void add(const PlotMove &p)
    {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    }
};

// The pen moves right of and above the given plot point.
std::vector<PlotMove> upper_right(const std::vector<PlotMove> &m, double x, double y)
{
    std::vector<PlotMove> out;
    for (const PlotMove &p : m)
        if (p.pen != 0 && p.x > x && p.y < y) out.push_back(p);
    return out;
}

}  // namespace

TEST_F(Fresh, LegendInTheUpperRightCorner)
{
    glbvar *rec = charts::open_system(0, 10, 0, 2, 0, 10, 0, 2);
    char cbuf[3 * 20];
    legini(cbuf, 3, 20);
    EXPECT_EQ(cbuf[0], '\0');
    leglin(cbuf, "First", 1);
    leglin(cbuf, "Second", 2);
    leglin(cbuf, "Third", 3);
    EXPECT_EQ(std::string(cbuf, 20), "First               ");
    three_curves();
    const int H = rec->text.height, f = rec->axdraw.frame;
    const float p = static_cast<float>(H) * rec->text.line_spacing;
    const int widest = nlmess("Second");
    const int wid = nxlegn(cbuf), hgt = nylegn(cbuf);
    EXPECT_EQ(wid, static_cast<int>(p + widest) + static_cast<int>(5.0f * H) + 2 * f);
    EXPECT_EQ(hgt, static_cast<int>(H + 3.0f * p + 2 * f + 1.5f * p + 0.5f));
    const int m = H / 2, rx = rec->legend.anchor_x, ry = rec->legend.anchor_y;
    const double mx = xposn(5), my = yposn(5);
    const std::string out = axes::said([&] { legend(cbuf, 7); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(rec->area.user_coord, 0);
    endgrf();
    Extent e;
    for (const PlotMove &q : upper_right(axes::finish(), mx, my)) e.add(q);
    // The legend's corner lies a margin from the axis system's right and
    // top edges; its frame, grown outwards from a rectangle inset by the
    // thickness, covers the corner up to wid - 3 and hgt - 3 from it.
    EXPECT_NEAR(e.x1, rx - m - wid, 0.01);
    EXPECT_NEAR(e.y1, ry + m, 0.01);
    EXPECT_NEAR(e.x2, rx - m - 3, 0.01);
    EXPECT_NEAR(e.y2, ry + m + hgt - 3, 0.01);
}

TEST_F(Fresh, LegendWithoutSamples)
{
    glbvar *rec = charts::open_system(0, 10, 0, 2, 0, 10, 0, 2);
    rec->axdraw.frame = 0;
    char cbuf[3 * 20];
    legini(cbuf, 3, 20);
    legtit("");
    leglin(cbuf, "First", 1);
    leglin(cbuf, "Second", 2);
    leglin(cbuf, "Third", 3);
    three_curves();
    legopt(0.0f, 0.5f, 1.0f);
    const int H = rec->text.height;
    const float p = static_cast<float>(H) * rec->text.line_spacing;
    const int wid = nxlegn(cbuf);
    EXPECT_EQ(wid, static_cast<int>(p + nlmess("Second")));
    const int left = rec->legend.anchor_x - H / 2 - wid + static_cast<int>(p * 0.5f);
    const double mx = xposn(5), my = yposn(5);
    legend(cbuf, 7);
    endgrf();
    const auto legend_moves = upper_right(axes::finish(), mx, my);
    ASSERT_FALSE(legend_moves.empty());
    Extent e;
    for (const PlotMove &q : legend_moves) e.add(q);
    // The texts start right after the margin, and no sample line of four
    // text heights is drawn.
    EXPECT_GE(e.x1, left - 0.01);
    EXPECT_LT(e.x1, left + H / 3.0);
    for (size_t i = 0; i + 1 < legend_moves.size(); i++)
        if (legend_moves[i + 1].pen == 2) {
            EXPECT_LT(std::fabs(legend_moves[i + 1].x - legend_moves[i].x), 2.0 * H);
        }
}

TEST_F(Fresh, LegendStoreAndWarnings)
{
    glbvar *rec = charts::open_system(0, 10, 0, 2, 0, 10, 0, 2);
    char cbuf[4 * 10];
    std::string out = axes::said([&] {
        leglin(cbuf, "x", 1);
        legtit("t");
        EXPECT_EQ(nxlegn(cbuf), 0);
    });
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_NE(out.find("Warning  15: No call to legini before in LEGLIN"), std::string::npos) << out;
    out = axes::said([&] { legini(cbuf, 31, 10); legini(cbuf, 3, 81); });
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
    EXPECT_EQ(rec->legend.started, 0);
    legini(cbuf, 3, 10);
    out = axes::said([&] { leglin(cbuf, "eleven char", 1); leglin(cbuf, "x", 4); });
    EXPECT_NE(out.find("Warning  16: Too long string for legend line in LEGLIN!   (eleven char)"), std::string::npos)
        << out;
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    leglin(cbuf, "one", 1);
    leglin(cbuf, "two", 2);
    leglin(cbuf, "three", 3);

    // Curves record their line style, colour and symbol; bars a filled
    // entry with their pattern.
    lintyp(2);
    setclr(50);
    incmrk(1);
    marker(4);
    const float x[2] = {1, 2}, y[2] = {1, 2};
    curve(x, y, 2);
    EXPECT_EQ(rec->legend.style[0], 2);
    EXPECT_EQ(rec->legend.colour[0], 50);
    EXPECT_EQ(rec->legend.symbol[0], 4);
    EXPECT_EQ(rec->legend.pattern[0], -1);
    shdpat(7);
    std::vector<float> bx = {1}, b1 = {0}, b2 = {1};
    bars(bx.data(), b1.data(), b2.data(), 1);
    EXPECT_EQ(rec->legend.pattern[0], 7);
    EXPECT_EQ(rec->legend.highest, 1);
    // Three lines after one recorded curve.
    out = axes::said([&] { legend(cbuf, 3); });
    EXPECT_NE(out.find("Warning  42: More legend lines than calls to curve in LEGEND!   (   2)"), std::string::npos)
        << out;
    out = axes::said([&] { legend(cbuf, 9); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    // The 31st curve is not stored but counts.
    for (int n = 1; n <= 31; n++) slegnd(rec, n);
    EXPECT_EQ(rec->legend.highest, 31);
    endgrf();
    EXPECT_EQ(rec->legend.highest, 0);
    axes::finish();
}

TEST_F(Fresh, LegendLinesByHand)
{
    glbvar *rec = charts::open_system(0, 10, 0, 2, 0, 10, 0, 2);
    char cbuf[3 * 10];
    legini(cbuf, 3, 10);
    for (int i = 1; i <= 3; i++) leglin(cbuf, "text", i);
    std::string out = axes::said([] { legpat(-2, 0, 22, 256, 0, 31); });
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5) << out;
    EXPECT_EQ(rec->legend.by_hand, 0);
    legpat(-1, 1, 3, 255, -1, 2);
    EXPECT_EQ(rec->legend.by_hand, 1);
    EXPECT_EQ(rec->legend.defined[1], '1');
    slegnd(rec, 1);  // records nothing by hand
    EXPECT_EQ(rec->legend.style[0], 0);
    out = axes::said([&] { legend(cbuf, 3); });
    EXPECT_NE(out.find("Warning 105: Undefined legend line in LEGEND!   (   1)"), std::string::npos) << out;
    EXPECT_NE(out.find("(   3)"), std::string::npos) << out;
    EXPECT_EQ(out.find("(   2)"), std::string::npos) << out;
    endgrf();
    axes::finish();
}

TEST_F(Fresh, MultiLineTexts)
{
    glbvar *rec = charts::open_system(0, 10, 0, 2, 0, 10, 0, 2);
    char cbuf[2 * 12];
    legini(cbuf, 2, 12);
    leglin(cbuf, "upper/lower", 1);
    leglin(cbuf, "plain", 2);
    int pos = 0, len = 0;
    qqgstr(rec, cbuf, 1, 0, &pos, &len);
    EXPECT_EQ(len, 1);
    qqgstr(rec, cbuf, 2, 1, &pos, &len);
    EXPECT_EQ(pos, 12);
    EXPECT_EQ(len, 12);
    const int before = nylegn(cbuf);
    mixleg();
    qqgstr(rec, cbuf, 1, 0, &pos, &len);
    EXPECT_EQ(len, 2);
    qqgstr(rec, cbuf, 1, 2, &pos, &len);
    EXPECT_EQ(std::string(cbuf + pos, len), "lower ");
    qqgstr(rec, cbuf, 1, 1, &pos, &len);
    EXPECT_EQ(std::string(cbuf + pos, len), "upper");
    const float p = static_cast<float>(rec->text.height) * rec->text.line_spacing;
    EXPECT_EQ(nylegn(cbuf), static_cast<int>(before - 0.5f + p + 0.5f));
    EXPECT_LT(nxlegn(cbuf), static_cast<int>(p + nlmess("upper/lower")) + 5 * rec->text.height);
    endgrf();
    axes::finish();
}

// legini clears only the first character of the caller's buffer: lines
// that leglin has not filled are not read, so a buffer from malloc holding
// garbage there gives the legend, its size and the pie labels of a zeroed
// buffer.
TEST_F(Fresh, LinesNotFilledAreNotRead)
{
    const int lines = 4, width = 20;
    struct Result {
        int wid = 0, hgt = 0;
        std::vector<PlotMove> legend, pie;
    };
    auto draw = [&](bool garbage, bool multi) {
        char *cbuf = static_cast<char *>(std::malloc(lines * width));
        // Wide letters and separators: read, they would widen the legend
        // and, as multi-line texts, add sublines.
        for (int i = 0; i < lines * width; i++) cbuf[i] = garbage ? "W/M"[i % 3] : '\0';
        Result r;
        charts::open_system(0, 10, 0, 2, 0, 10, 0, 2);
        if (multi) mixleg();
        legini(cbuf, lines, width);
        leglin(cbuf, "first", 1);
        leglin(cbuf, "third/3", 3);
        three_curves();
        r.wid = nxlegn(cbuf);
        r.hgt = nylegn(cbuf);
        axes::said([&] { legend(cbuf, 7); });
        endgrf();
        r.legend = axes::finish();
        // Segment 1 takes lines 1 and 2, segment 2 lines 3 and 4.
        axes::start();
        legini(cbuf, lines, width);
        leglin(cbuf, "first", 1);
        leglin(cbuf, "third", 3);
        const float x[2] = {1, 2};
        axes::said([&] {
            piegrf(cbuf, 2, x, 2);
            endgrf();
        });
        r.pie = axes::finish();
        std::free(cbuf);
        return r;
    };
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multi-line texts" : "one line each");
        const Result zeroed = draw(false, multi), garbage = draw(true, multi);
        EXPECT_EQ(garbage.wid, zeroed.wid);
        EXPECT_EQ(garbage.hgt, zeroed.hgt);
        ASSERT_EQ(garbage.legend.size(), zeroed.legend.size());
        for (size_t k = 0; k < zeroed.legend.size(); k++) {
            EXPECT_EQ(garbage.legend[k].pen, zeroed.legend[k].pen) << k;
            EXPECT_NEAR(garbage.legend[k].x, zeroed.legend[k].x, 0.01) << k;
            EXPECT_NEAR(garbage.legend[k].y, zeroed.legend[k].y, 0.01) << k;
        }
        ASSERT_EQ(garbage.pie.size(), zeroed.pie.size());
        for (size_t k = 0; k < zeroed.pie.size(); k++) {
            EXPECT_NEAR(garbage.pie[k].x, zeroed.pie[k].x, 0.01) << k;
            EXPECT_NEAR(garbage.pie[k].y, zeroed.pie[k].y, 0.01) << k;
        }
    }
}
