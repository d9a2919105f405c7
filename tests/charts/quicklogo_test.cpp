// Quick plots and logos: each quick plot opens, draws and ends its own
// plot (checked in GKSVEX, PNG and PDF), their own warnings and lasting
// settings; the logo's corner, size, angle and colours, and the logo
// pictures included from an installation root.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart_test.h"
#include "common/process.h"

using tvxtest::Fresh;
using tvxtest::PlotMove;

namespace {

// The data lives at namespace scope because the plots are captureless lambdas turned into plain
// function pointers, which cannot reach a test's locals.
const float kX[5] = {1.f, 2.f, 3.f, 4.f, 5.f};
const float kY[5] = {2.f, 5.f, 1.f, 4.f, 3.f};
// A 4 by 3 matrix whose element (i, j) is i + j, so the surface rises evenly from 0 to 5.
const float kZ[12] = {0.f, 1.f, 2.f, 1.f, 2.f, 3.f, 2.f, 3.f, 4.f, 3.f, 4.f, 5.f};

// The GKSVEX file a quick plot wrote, decoded; what it printed in said.
std::vector<PlotMove> quick_moves(void (*plot)(), std::string *said = nullptr, bool *ok = nullptr)
{
    // The device is chosen before the call because the quick plot opens its own plot.
    metafl("GKSV");
    const std::string out = tvxtest::output_of(plot);
    if (said != nullptr) *said = out;
    // The record is read after the plot has ended; it still holds the page size needed to turn the
    // file's coordinates into plot units.
    glbvar *rec = qqgglb();
    const tvxtest::GksFile f = tvxtest::decode_gksvex(tvxtest::read_file("torvex.met"));
    if (ok != nullptr) *ok = f.ended && f.lines_ok;
    // Removing the file keeps a later call in the same test from decoding this plot again.
    std::remove("torvex.met");
    return tvxtest::plot_moves(f, rec->base.page_w, rec->base.page_h);
}

class QuickPlot : public Fresh {};

TEST_F(QuickPlot, EveryKindDrawsAWholePlotAndReturnsToLevelZero)
{
    // Each plot must be callable without arguments, so the data and its dimensions are fixed
    // inside each lambda.
    const std::vector<std::pair<const char *, void (*)()>> cases = {
        {"qplot", [] { qplot(kX, kY, 5); }},
        {"qplsca", [] { qplsca(kX, kY, 5); }},
        {"qplpie", [] { qplpie(kY, 5); }},
        {"qplbar", [] { qplbar(kY, 5); }},
        {"qplclr", [] { qplclr(kZ, 4, 3); }},
        {"qplsur", [] { qplsur(kZ, 4, 3); }},
        {"qplcon", [] { qplcon(kZ, 4, 3, 4); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        bool ok = false;
        std::string said;
        const std::vector<PlotMove> m = quick_moves(c.second, &said, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(getlev(), 0);
        EXPECT_GE(m.size(), 5u);  // at least the page border
        EXPECT_EQ(said.find("<<<< Warning"), std::string::npos) << said;
    }
}

// Draws from one data point straight to the next, in plot units of the
// axis system the quick plot left behind.
int joins(const std::vector<PlotMove> &m)
{
    const tvx_axsys &a = qqgglb()->axsys;
    // The scaling is linear from the lower axis limit, x_scl[0], which lands on x_off. Y is
    // subtracted because page coordinates grow downwards.
    auto px = [&](float v) { return a.x_off + (v - a.x_scl[0]) * a.x_fac; };
    auto py = [&](float v) { return a.y_off - (v - a.y_scl[0]) * a.y_fac; };
    int n = 0;
    for (size_t i = 1; i < m.size(); i++) {
        // Pen 2 is a draw and pen 3 a move; pen 0 records a colour change and has no place as the
        // start of a segment.
        if (m[i].pen != 2 || m[i - 1].pen == 0) continue;
        // Five points give four joins, k = 0 to 3. Both ends must lie within 2 units of
        // neighbouring data points, so the short strokes of a symbol around one point do not
        // count.
        for (int k = 0; k + 1 < 5; k++)
            if (std::hypot(m[i - 1].x - px(kX[k]), m[i - 1].y - py(kY[k])) < 2.0 &&
                std::hypot(m[i].x - px(kX[k + 1]), m[i].y - py(kY[k + 1])) < 2.0)
                n++;
    }
    return n;
}

TEST_F(QuickPlot, ScatterPlotDrawsSymbolsWithoutALine)
{
    const std::vector<PlotMove> line = quick_moves([] { qplot(kX, kY, 5); });
    EXPECT_GE(joins(line), 3);  // a step may be split where the pipeline flushes
    const std::vector<PlotMove> dots = quick_moves([] { qplsca(kX, kY, 5); });
    EXPECT_EQ(joins(dots), 0);
    // The marker setting made by the quick plot is still in the record after its plot has ended.
    EXPECT_EQ(qqgglb()->curve.mark_step, -1);
    EXPECT_GT(dots.size(), line.size());  // the symbols
}

TEST_F(QuickPlot, OwnWarningsAndLastingSettings)
{
    std::vector<float> many(150, 1.0f);
    // A static variable can be named in a lambda without being captured, which keeps the lambda
    // convertible to the function pointer quick_moves takes.
    static std::vector<float> *values = &many;
    std::string said;
    quick_moves([] { qplbar(values->data(), 150); }, &said);
    EXPECT_NE(said.find("Warning 101: too many points in qplbar in QPLBAR"), std::string::npos) << said;

    quick_moves([] { qplcon(kZ, 4, 3, 0); }, &said);
    EXPECT_NE(said.find("Warning 101: bad number of levels in qplcon in QPLCON"), std::string::npos) << said;

    quick_moves([] { qplpie(kY, 5); }, &said);
    // All 30 entries of the pattern cycle must read 16 after the plot has ended, so the pie's
    // shading setting carries over to later plots.
    for (int i = 0; i < 30; i++) EXPECT_EQ(qqgglb()->curve.pattern_cycle[i], 16) << i;
}

TEST_F(QuickPlot, AllNegativeBarsWidenTheEmptyScaling)
{
    // The Y range (0, 0) is empty: the scaling widens it with a warning,
    // and the plot is still drawn and ended.
    bool ok = false;
    std::string said;
    quick_moves([] {
        // The values are declared inside the lambda because it cannot capture them.
        const float neg[3] = {-1.f, -2.f, -3.f};
        qplbar(neg, 3);
    }, &said, &ok);
    EXPECT_NE(said.find("Warning  25"), std::string::npos) << said;
    EXPECT_TRUE(ok);
    EXPECT_EQ(getlev(), 0);
}

TEST_F(QuickPlot, InsideAnOpenPlotEndsTheCallersPlot)
{
    // The caller's plot is open when qplot runs. Level 0 and a complete file afterwards show that
    // qplot closed it, so the test makes no closing call itself.
    tvxtest::start_plot("GKSV");
    tvxtest::output_of([] { qplot(kX, kY, 5); });
    EXPECT_EQ(getlev(), 0);
    const tvxtest::GksFile f = tvxtest::decode_gksvex(tvxtest::read_file("torvex.met"));
    EXPECT_TRUE(f.ended);
}

TEST_F(QuickPlot, RealReadersAcceptPngAndPdf)
{
    metafl("PNG");
    tvxtest::output_of([] { qplot(kX, kY, 5); });
    // The exit status decides the result; the tool's output is only printed when the check fails.
    tvxtest::ProcessResult p = tvxtest::run_program({"pngcheck", "-q", "torvex.png"});
    EXPECT_EQ(p.status, 0) << p.out << p.err;
    metafl("PDF");
    tvxtest::output_of([] { qplbar(kY, 5); });
    p = tvxtest::run_program({"qpdf", "--check", "torvex.pdf"});
    EXPECT_EQ(p.status, 0) << p.out << p.err;
}

class Logo : public Fresh {};

// The pen moves of one logo drawn by setup and roqupl(corner).
std::vector<PlotMove> logo_moves(void (*setup)(), int corner)
{
    axes::start();
    // The settings are made inside the open plot and before roqupl, which draws with them.
    setup();
    roqupl(corner);
    return axes::finish();
}

TEST_F(Logo, CornerAndSize)
{
    // Corner 3 is the upper right: the logo touches the right page edge and y = 0. With size 200
    // it spans x from page_w - 199 to page_w and y from 0 to 200, each within 1.5 units.
    const std::vector<PlotMove> m = logo_moves([] { rqlsiz(200); }, 3);
    glbvar *rec = qqgglb();
    double x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9;
    for (const PlotMove &p : m) {
        if (p.pen == 0) continue;
        x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
    }
    ASSERT_FALSE(m.empty());
    EXPECT_NEAR(x2, rec->base.page_w, 1.5);
    EXPECT_NEAR(x1, rec->base.page_w - 199, 1.5);
    EXPECT_NEAR(y1, 0, 1.5);
    EXPECT_NEAR(y2, 200, 1.5);
    axes::start();
    const std::string said = tvxtest::output_of([] { roqupl(5); });
    // A refused corner may leave moves and colour changes in the plot, but no draw.
    for (const PlotMove &p : axes::finish()) EXPECT_NE(p.pen, 2);
    EXPECT_NE(said.find("Warning   2"), std::string::npos) << said;
}

// Collects the pen positions relative to (cx, cy), rounded to whole units. Being a set, it ignores
// drawing order and repeated points, so two drawings compare by shape alone.
std::set<std::pair<long, long>> pen_points(const std::vector<PlotMove> &m, double cx, double cy, bool turn)
{
    std::set<std::pair<long, long>> out;
    for (const PlotMove &p : m) {
        if (p.pen == 0) continue;
        double x = p.x - cx, y = p.y - cy;
        // Maps (x, y) to (-y, x). With y growing downwards, a point at (10, 0) that was turned 90
        // degrees counterclockwise lies at (0, -10) and comes back to (10, 0).
        if (turn) std::swap(x, y), x = -x;  // a quarter turn back
        out.insert({std::lround(x), std::lround(y)});
    }
    return out;
}

TEST_F(Logo, AngleTurnsAboutTheSquaresCentre)
{
    // Outlines only, so that the scan lines (always vertical) do not enter.
    const std::vector<PlotMove> flat = logo_moves([] { nofill(); rqlclr(0, 1); }, 4);
    const std::vector<PlotMove> turned = logo_moves([] { nofill(); rqlclr(0, 1); rqlang(90.f); }, 4);
    ASSERT_FALSE(flat.empty());
    // (150, 150) is the centre of a 300-unit square with its corner at the page origin; turning
    // about any other point would shift the points and break the match.
    const auto a = pen_points(flat, 150, 150, false);
    const auto b = pen_points(turned, 150, 150, true);
    const auto c = pen_points(turned, 150, 150, false);
    size_t same = 0;
    for (const auto &p : b) {
        // Rounding can put matching points in neighbouring cells, for example 10.4 in 10 and 10.6
        // in 11, so each point may match any of the nine cells around it.
        bool near = false;
        for (long dx = -1; dx <= 1 && !near; dx++)
            for (long dy = -1; dy <= 1 && !near; dy++) near = a.count({p.first + dx, p.second + dy}) > 0;
        same += near ? 1 : 0;
    }
    EXPECT_EQ(same, b.size());
    // Without this check, a logo that ignored the angle could pass if its outline looked the same
    // after a quarter turn.
    EXPECT_NE(a, c);
}

TEST_F(Logo, ColoursWithoutBackground)
{
    const std::vector<PlotMove> m = logo_moves([] { rqlclr(0, 255); }, 4);
    std::set<int> colours;
    int drawn_in_255 = 0, current = -1;
    for (const PlotMove &p : m) {
        // A colour stays in force until the next pen 0 entry, so it is remembered and applied to
        // the draws that follow. The start value -1 makes a draw before any colour change fail.
        if (p.pen == 0) current = p.colour, colours.insert(p.colour);
        else if (p.pen == 2 && current == 255) drawn_in_255++;
        else if (p.pen == 2) ADD_FAILURE() << "drawn in colour " << current;
    }
    EXPECT_GT(drawn_in_255, 50);  // the filled inner shape
    EXPECT_EQ(colours.count(255), 1u);
    EXPECT_EQ(getlev(), 0);
}

TEST_F(Logo, SettersCheckTheirRanges)
{
    std::string said = tvxtest::output_of([] {
        rqlclr(0, 256);
        rqlsiz(0);
        rqlsiz(10001);
    });
    // One bad colour refuses the whole pair: the valid 0 does not mark the colours as set.
    EXPECT_EQ(qqgglb()->logo.colours_set, 0);
    EXPECT_NE(said.find("Warning   2"), std::string::npos);
    // colrql takes the colour range of the table: 0..9 for SMAL, also on a
    // reversed screen.
    scrmod("REVERS");
    tvxtest::start_plot("GKSV");
    setvlt("SMAL");
    tvxtest::output_of([] { colrql(0, 10); });
    glbvar *rec = qqgglb();
    EXPECT_EQ(rec->logo.colours_set, 0);
    colrql(2, 9);
    EXPECT_EQ(rec->logo.colours_set, 1);
    EXPECT_EQ(rec->logo.colour, 9);
    rqlpos(10, 20);
    // An explicit position switches off automatic placement.
    EXPECT_EQ(rec->logo.auto_pos, 0);
    EXPECT_EQ(rec->logo.x, 10);
}

// Builds a small installation root with one good and one damaged picture and points TORVEX at it
// for the length of a test.
class LogoPicture : public Fresh {
protected:
    void SetUp() override
    {
        Fresh::SetUp();
        std::filesystem::create_directories(path("root/rqs"));
        const tvxtest::ProcessResult p =
            tvxtest::run_program({"convert", "-size", "148x82", "xc:red", path("root/rqs/logo150t.gif")});
        ASSERT_EQ(p.status, 0) << p.out << p.err;
        // Only the six-byte GIF signature is written, so the file exists but has no image to read.
        tvxtest::write_file(path("root/rqs/logo100.gif"), "GIF89a");  // damaged
        const char *old = std::getenv("TORVEX");
        // The old value is copied before setenv, which may invalidate the pointer from getenv. The
        // flag tells an unset variable from an empty one, so that TearDown can restore either
        // state.
        if (old != nullptr) old_root_ = old, had_root_ = true;
        setenv("TORVEX", path("root").c_str(), 1);
    }
    void TearDown() override
    {
        if (had_root_) setenv("TORVEX", old_root_.c_str(), 1);
        else unsetenv("TORVEX");
        Fresh::TearDown();
    }
    std::string old_root_;
    bool had_root_ = false;
};

TEST_F(LogoPicture, PostScriptIncludesThePictureInItsBox)
{
    tvxtest::start_plot("POST");
    rqslogo(100, 100, 150, "TEXT");
    glbvar *rec = qqgglb();
    // The box is three units per pixel of the 148 by 82 picture: 3 * 148 = 444 and 3 * 82 = 246.
    EXPECT_EQ(rec->opts.inc_box[2], 444);
    EXPECT_EQ(rec->opts.inc_box[3], 246);
    tvxfin();
    const std::string ps = tvxtest::read_file("torvex.psc");
    EXPECT_NE(ps.find("image"), std::string::npos);
    // Ghostscript interprets the whole file but renders nothing, so a nonzero status points to
    // PostScript it could not run.
    const tvxtest::ProcessResult p =
        tvxtest::run_program({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", "torvex.psc"});
    EXPECT_EQ(p.status, 0) << p.out << p.err;
}

TEST_F(LogoPicture, Failures)
{
    tvxtest::start_plot("POST");
    // All four calls share one captured text, so a refused call must not keep the later ones from
    // reporting. Both picture failures are recognised by the file name in the message.
    const std::string said = tvxtest::output_of([] {
        rqslogo(0, 0, 120, "NOTE");  // no such size
        rqslogo(0, 0, 100, "XXXX");  // bad keyword
        rqslogo(0, 0, 100, "NOTE");  // damaged picture
        rqslogo(0, 0, 200, "NOTE");  // missing picture
    });
    EXPECT_NE(said.find("Warning 101: Bad size for RQS logo"), std::string::npos) << said;
    EXPECT_NE(said.find("Warning   2"), std::string::npos) << said;
    EXPECT_NE(said.find("logo100.gif"), std::string::npos) << said;
    EXPECT_NE(said.find("logo200.gif"), std::string::npos) << said;
    tvxfin();
    // The same call on a GKSVEX plot gives warning 40 instead, so the PostScript plot is ended
    // first and a new one opened.
    tvxtest::start_plot("GKSV");
    EXPECT_NE(tvxtest::output_of([] { rqslogo(0, 0, 100, "NOTE"); }).find("Warning  40"), std::string::npos);
}

}  // namespace
