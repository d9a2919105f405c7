// Line styles and line attributes: the dash patterns, the widths, caps,
// joins and miter limits as the devices receive them, the curve and symbol
// settings, their checks and gates, and the defaults of every plot start.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/tvxtest.h"
#include "devices/devices.h"
#include "devices/ps.h"
#include "pdf/readers.h"

using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::read_file;

namespace {

// Splitting at white space lets PostScript output be compared without regard to where the writer
// breaks its lines or how many blanks it puts between words.
std::vector<std::string> words_of(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Whether the words of want stand in text in this order, next to each other.
bool has_words(const std::string &text, const std::string &want)
{
    const std::vector<std::string> t = words_of(text), w = words_of(want);
    // The sum i + w.size() is used instead of a difference because the sizes are unsigned:
    // t.size() - w.size() would wrap to a huge number when text has fewer words than want.
    for (size_t i = 0; i + w.size() <= t.size(); i++) {
        size_t k = 0;
        while (k < w.size() && t[i + k] == w[k]) k++;
        if (k == w.size()) return true;
    }
    return false;
}

// Starts a plot; on PostScript a marker line ends what the start wrote.
glbvar *start(const char *device)
{
    // Uncompressed page content is what lets the tests search a PDF file for operators such as
    // "0.850 w" as plain text.
    if (std::string(device) == "PDF") pdfmod("OFF", "COMP");
    tvxtest::start_plot(device);
    glbvar *rec = qqgglb();
    if (qqdfam(rec) == Family::PostScript) {
        qpsbuf(rec, nullptr, -1);
        qpsbuf(rec, "%start ", 7);
        qpsbuf(rec, nullptr, -1);
    }
    return rec;
}

// What the plot wrote after the start marker.
std::string body(const std::string &file)
{
    // The file must be finished before this reads it, so callers run tvxfin() first.
    const std::string text = read_file(file);
    const size_t at = text.find("%start");
    // Skips the six characters of "%start". A file without the marker, such as a PDF, is returned
    // from its beginning, and since a missing trailer makes find return npos, the last substr then
    // keeps everything.
    const std::string rest = at == std::string::npos ? text : text.substr(at + 6);
    // The document trailer of PostScript files is no drawing.
    return rest.substr(0, rest.find("\n%%Trailer\n"));
}

// Pen moves of a finished GKSVEX plot, colour changes left out.
std::vector<tvxtest::PlotMove> finish_moves() { return tvxtest::plot_end_moves(true); }

// Lists the moves as (pen x y) for failure messages; pen 3 moves with the pen up and pen 2 draws.
std::string show(const std::vector<tvxtest::PlotMove> &m)
{
    std::ostringstream s;
    for (const auto &p : m) s << " (" << p.pen << " " << p.x << " " << p.y << ")";
    return s.str();
}

// Copies just the first ndash elements, so lengths left behind them by a longer earlier pattern do
// not disturb a comparison.
std::vector<int> dashes(const glbvar *rec) { return {rec->line.dash, rec->line.dash + rec->line.ndash}; }

// The code is padded to three places, so 2 is looked for as "Warning   2:" and 101 as "Warning
// 101:". The "!" directly after the routine name keeps DASH from matching a message of DASHL.
bool warned(const std::string &out, int code, const char *routine)
{
    char head[64];
    std::snprintf(head, sizeof head, "Warning %3d:", code);
    return out.find(head) != std::string::npos && out.find(std::string(" in ") + routine + "!") != std::string::npos;
}

}  // namespace

TEST_F(Fresh, BuiltInStylesInEachUnit)
{
    // The same style has other lengths in other units, because its physical size stays the same.
    // The gap of 10 in CM becomes 10 * 100 / 254 = 3.94, so 4, in INCH. The dot of 1 would be 0.39
    // there, yet it is stored as 1 and does not vanish.
    struct Case {
        const char *unit;
        void (*set)();
        int style;
        std::vector<int> lengths;
    } cases[] = {
        {"CM", solid, 0, {1}},
        {"CM", dot, 1, {1, 10}},
        {"CM", dash, 2, {10, 10}},
        {"CM", chndsh, 3, {30, 15, 10, 15}},
        {"CM", chndot, 4, {1, 15, 15, 15}},
        {"CM", dashm, 5, {20, 15}},
        {"CM", dotl, 6, {1, 20}},
        {"CM", dashl, 7, {30, 20}},
        {"INCH", dash, 2, {4, 4}},
        {"INCH", dot, 1, {1, 4}},
        {"TWIP", dot, 1, {6, 57}},
        {"POIN", chndot, 4, {3, 43, 43, 43}},
    };
    for (const Case &c : cases) {
        if (getlev() > 0) tvxfin();
        qqsglb(1);
        // The unit is chosen before the plot starts; the setter called afterwards must deliver the
        // lengths for it.
        units(c.unit);
        glbvar *rec = start("GKSV");
        c.set();
        EXPECT_EQ(gettyp(), c.style) << c.unit;
        EXPECT_EQ(dashes(rec), c.lengths) << c.unit << " " << c.style;
        // The pattern starts again at its first element.
        EXPECT_EQ(rec->line.dash_elem, 1);
        EXPECT_EQ(rec->line.dash_up, 0);
        // The rest of the current element starts as its full length, for instance 30 for chndsh in
        // CM.
        EXPECT_EQ(rec->line.dash_left, static_cast<float>(c.lengths[0]));
        // Going through style 0 first replaces the setter's pattern by {1}. Without it a lintyp
        // that did nothing would still pass, as the lengths to be found are those already stored.
        lintyp(0);
        lintyp(c.style);
        EXPECT_EQ(dashes(rec), c.lengths) << "lintyp " << c.style;
        tvxfin();
    }
}

TEST_F(Fresh, DashesReachTheDevice)
{
    start("GKSV");
    dash();
    line(100, 100, 150, 100);
    // A pattern of one element is drawn solid, in one piece.
    const int one[1] = {7};
    myline(one, 1);
    line(100, 300, 150, 300);
    // Also ends the plot, so both lines have to be drawn before it.
    const auto m = finish_moves();
    std::vector<std::pair<double, double>> pieces;
    // A dash is a pen-up move followed directly by a draw. The loop starts at 1 because it looks
    // back one move, and the test on y leaves out the second line at 300.
    for (size_t i = 1; i < m.size(); i++)
        if (m[i].pen == 2 && m[i - 1].pen == 3 && std::fabs(m[i].y - 100) < 0.01)
            pieces.push_back({m[i - 1].x, m[i].x});
    ASSERT_EQ(pieces.size(), 3u) << show(m);
    // The line is 50 long and the pattern is 10 on, 10 off: drawn from 100 to 110, skipped to 120,
    // drawn to 130, skipped to 140, drawn to 150. The last dash ends exactly at the end of the
    // line.
    const double want[3][2] = {{100, 110}, {120, 130}, {140, 150}};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(pieces[i].first, want[i][0], 0.01);
        EXPECT_NEAR(pieces[i].second, want[i][1], 0.01);
    }
    // Each draw at height 300 adds 1, so a line cut into pieces would give more than one.
    int solid_draws = 0;
    for (const auto &p : m) solid_draws += p.pen == 2 && std::fabs(p.y - 300) < 0.01;
    EXPECT_EQ(solid_draws, 1) << show(m);
}

TEST_F(Fresh, MylineRefusesBadPatterns)
{
    glbvar *rec = start("GKSV");
    const int good[3] = {5, 6, 7};
    // Gives the record a pattern that is no default, so that the check after each refused call can
    // tell "unchanged" from "reset".
    myline(good, 3);
    // The zero stands between two valid lengths, so looking at the first element alone would not
    // find it. In the next pattern each length is valid and only the count can be the reason for
    // refusal.
    const int zero[3] = {5, 0, 7};
    const int eleven[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    struct Case {
        std::function<void()> call;
        const char *value;
    } cases[] = {
        {[&] { myline(zero, 3); }, "(   0)"},
        {[&] { myline(eleven, 11); }, "(  11)"},
        {[&] { myline(good, 0); }, "(   0)"},
        {[&] { myline(nullptr, 2); }, ""},
    };
    for (const Case &c : cases) {
        const std::string out = output_of(c.call);
        EXPECT_TRUE(warned(out, 2, "MYLINE")) << out;
        EXPECT_NE(out.find(c.value), std::string::npos) << out;
        EXPECT_EQ(dashes(rec), (std::vector<int>{5, 6, 7}));
    }
}

TEST_F(Fresh, LineWidthsOnEachDevice)
{
    struct Case {
        const char *device, *file;
        // Negative where the device is told the width itself, positive where it gets no width
        // record.
        int stored;         // getlin after linwid(3)
        // Width 3 is doubled to 6 for PostScript. For PDF it is turned from tenths of a millimetre
        // into points: 3 * 72 / 254 = 0.850.
        const char *record; // what the device got, "" for none
    } cases[] = {
        {"POST", "torvex.psc", -3, "6 cm setlinewidth"},
        {"PDF", "torvex.pdf", -3, "\n0.850 w\n"},
        {"SVG", "torvex.svg", -3, "stroke-width=\"3.000\""},
        {"GKSV", "torvex.met", 3, ""},
        {"PNG", "torvex.png", 3, ""},
    };
    for (const Case &c : cases) {
        qqsglb(1);
        start(c.device);
        linwid(3);
        EXPECT_EQ(getlin(), c.stored) << c.device;
        line(100, 100, 500, 500);
        tvxfin();
        if (*c.record) {
            EXPECT_NE(read_file(c.file).find(c.record), std::string::npos) << c.device;
        }
        if (std::string(c.device) == "POST") readers::expect_ghostscript_clean(c.file);
        if (std::string(c.device) == "PDF") readers::expect_qpdf_clean(c.file);
        std::remove(c.file);
    }
    // Width 1 is written as the least PostScript width, 5.
    start("POST");
    linwid(1);
    tvxfin();
    // Compares the whole body, not a part of it, so any further output after the plot start would
    // fail here.
    EXPECT_EQ(words_of(body("torvex.psc")), words_of("5 cm setlinewidth showpage"));
}

TEST_F(Fresh, PenWidths)
{
    struct Case {
        const char *unit, *device;
        float width;
        // The stored width is a whole number: 2.5 gives 3, 4.5 gives 5 and 2.25 gives 2. It does
        // not fall below 1, so 0.3 gives 1. The sign follows the device as it does for linwid.
        int stored;
        // The device gets the width before rounding: 2.5 is written as 2 * 2.5 = 5.00, not as 6
        // for the stored 3. Width 1.0 gives 5.00, the same least width that linwid(1) writes.
        const char *record;
    } cases[] = {
        {"CM", "POST", 2.5f, -3, "5.00 cm setlinewidth"},
        {"CM", "POST", 0.5f, -1, "2.50 cm setlinewidth"},
        {"INCH", "POST", 0.5f, -1, "2.54 cm setlinewidth"},
        {"CM", "POST", 1.0f, -1, "5.00 cm setlinewidth"},
        {"CM", "PDF", 4.0f, -4, "\n1.134 w\n"},
        {"CM", "SVG", 2.25f, -2, ""},
        {"CM", "GKSV", 0.3f, 1, ""},
        {"CM", "GKSV", 4.5f, 5, ""},
    };
    for (const Case &c : cases) {
        if (getlev() > 0) tvxfin();
        qqsglb(1);
        units(c.unit);
        glbvar *rec = start(c.device);
        penwid(c.width);
        EXPECT_EQ(getlin(), c.stored) << c.device << " " << c.width;
        // For SVG the check is made on the record: it keeps 2.25 although getlin reports -2.
        if (qqdfam(rec) == Family::Svg) {
            EXPECT_FLOAT_EQ(rec->svg.width, c.width);
        }
        tvxfin();
        if (*c.record) {
            const std::string file = std::string("torvex.") + (qqdfam(rec) == Family::Pdf ? "pdf" : "psc");
            EXPECT_NE(body(file).find(c.record), std::string::npos) << c.device << " " << c.width << body(file);
            std::remove(file.c_str());
        }
    }
    start("GKSV");
    // Too small, too large and not a number. NaN needs its own case because each ordered
    // comparison with it is false, so a test of the form "below the minimum or above the maximum"
    // would let it pass.
    const std::string out = output_of([] {
        penwid(0.0f);
        penwid(32000.5f);
        penwid(std::nanf(""));
    });
    EXPECT_EQ(std::count(out.begin(), out.end(), '!'), 3) << out;
    // None of the three refused calls has changed the default width.
    EXPECT_EQ(getlin(), 1);
}

TEST_F(Fresh, CapsJoinsAndMitersOnPostScriptAndPdf)
{
    for (const char *device : {"POST", "PDF"}) {
        qqsglb(1);
        glbvar *rec = start(device);
        // The miter limit is written as limit times line width, so the width is set first. Width 4
        // is 8 in PostScript; the default limit 2.0 gives 16 and lnmlt(3.0f) gives 24. In PDF the
        // width is 1.134, which gives 2.268 and 3.402.
        linwid(4);
        lnjoin("SHAR");  // the miter limit is sent again for mitred joins
        lnmlt(3.0f);
        lncap("ROUN");
        lncap("cut");
        lnjoin("roun");
        // Join and cap hold the values of the last calls, "roun" and "cut"; both keywords are
        // accepted in lower case.
        EXPECT_EQ(rec->line.join, 1);
        EXPECT_EQ(rec->line.cap, 0);
        EXPECT_FLOAT_EQ(rec->line.miter, 3.0f);
        line(100, 100, 900, 400);
        line(900, 400, 100, 800);
        tvxfin();
        if (std::string(device) == "POST") {
            EXPECT_TRUE(has_words(body("torvex.psc"),
                                  "8 cm setlinewidth 0 setlinejoin 16 cm setmiterlimit 24 cm setmiterlimit "
                                  "1 setlinecap 0 setlinecap 1 setlinejoin"))
                << body("torvex.psc");
            readers::expect_ghostscript_clean("torvex.psc");
        } else {
            const std::string pdf = read_file("torvex.pdf");
            // The operators must follow each other without a gap, one per line, in the order of
            // the calls above.
            EXPECT_NE(pdf.find("\n1.134 w\n0 j\n2.268 M\n3.402 M\n1 J\n0 J\n1 j\n"), std::string::npos) << pdf;
            readers::expect_pdf_readable("torvex.pdf");
        }
    }
}

TEST_F(Fresh, LineSettersFlushThePendingLine)
{
    // A line pending when the width changes keeps the old width: one move
    // and one draw; the next one is drawn as outlines.
    start("GKSV");
    strtqq(qqgglb(), 100, 100);
    connqq(qqgglb(), 400, 100);
    linwid(9);
    auto m = finish_moves();
    // Had the new width reached the pending line, it would have been drawn as an outline with more
    // than two moves.
    ASSERT_EQ(m.size(), 2u) << show(m);

    // lncap stores the cap before it flushes: the pending thick line gets
    // the new round caps, which need more points than cut ends.
    auto points_with = [&](const char *first, const char *second) {
        start("GKSV");
        linwid(9);
        // The first cap is set before the line is begun, the second while the line is still
        // pending, so only the second can show which cap the flush uses.
        lncap(first);
        strtqq(qqgglb(), 100, 100);
        connqq(qqgglb(), 400, 100);
        lncap(second);
        return finish_moves().size();
    };
    const size_t cut = points_with("CUT", "CUT"), round = points_with("CUT", "ROUN"), back = points_with("ROUN", "CUT");
    // The margin of 4 asks for clearly more points than cut ends need, not just one extra move.
    EXPECT_GT(round, cut + 4);
    EXPECT_EQ(back, cut);
}

TEST_F(Fresh, RangeChecks)
{
    glbvar *rec = start("GKSV");
    // Most values lie directly beyond a limit: line styles run from 0 to 7, so 8 and -1 are tried,
    // and marker 24 follows 23, the one CurveAndSymbolSettings sets. The keywords are ones the
    // routines do not know.
    struct Case {
        const char *routine;
        std::function<void()> call;
    } cases[] = {
        {"LINTYP", [] { lintyp(8); }},
        {"LINTYP", [] { lintyp(-1); }},
        {"LINWID", [] { linwid(0); }},
        {"LINWID", [] { linwid(32001); }},
        {"LNMLT", [] { lnmlt(0.99f); }},
        {"LNCAP", [] { lncap("BUTT"); }},
        {"LNJOIN", [] { lnjoin("MITE"); }},
        {"THKCRV", [] { thkcrv(0); }},
        {"THKCRV", [] { thkcrv(10001); }},
        {"CHNCRV", [] { chncrv("ALL"); }},
        {"LINCYC", [] { lincyc(31, 1); }},
        {"LINCYC", [] { lincyc(1, 8); }},
        {"MARKER", [] { marker(24); }},
        {"MARKER", [] { marker(-1); }},
        {"HSYMBL", [] { hsymbl(0); }},
        {"INCCRV", [] { inccrv(32001); }},
        {"NEGLOG", [] { neglog(0.0f); }},
        {"POLCRV", [] { polcrv("CURV"); }},
    };
    // Copies by value, taken before the first bad call. Comparing whole structures also catches a
    // change in a field that no test names.
    const tvx_line line_before = rec->line;
    const tvx_curve curve_before = rec->curve;
    const tvx_symbol symbol_before = rec->symbol;
    for (const Case &c : cases) {
        const std::string out = output_of(c.call);
        EXPECT_TRUE(warned(out, 2, c.routine)) << c.routine << ": " << out;
    }
    EXPECT_EQ(std::memcmp(&line_before, &rec->line, sizeof line_before), 0);
    EXPECT_EQ(std::memcmp(&curve_before, &rec->curve, sizeof curve_before), 0);
    EXPECT_EQ(std::memcmp(&symbol_before, &rec->symbol, sizeof symbol_before), 0);
}

TEST_F(Fresh, CurveAndSymbolSettings)
{
    glbvar *rec = start("GKSV");
    thkcrv(5);
    chncrv("line");
    gapcrv(3.5f);
    lincyc(3, 7);
    marker(23);
    hsymbl(50);
    incmrk(-2);
    inccrv(3);
    neglog(100.0f);
    noarln();
    polcrv("SPLINE");
    symrot(30.0f);
    EXPECT_EQ(rec->curve.thick, 5);
    EXPECT_EQ(rec->curve.change, 2);
    EXPECT_EQ(rec->pattern.gap_set, 1);
    EXPECT_FLOAT_EQ(rec->pattern.gap, 3.5f);
    // lincyc counts positions from 1, so position 3 is index 2.
    EXPECT_EQ(rec->curve.line_cycle[2], 7);
    EXPECT_EQ(rec->curve.mark_step, -2);
    EXPECT_EQ(rec->curve.per_change, 3);
    EXPECT_EQ(rec->curve.neglog_set, 1);
    // The logarithm is stored, not the value given: log10(100) = 2.
    EXPECT_FLOAT_EQ(rec->curve.neglog, 2.0f);
    EXPECT_EQ(rec->pattern.outline, 0);
    EXPECT_EQ(rec->curve.interp, 3);
    EXPECT_FLOAT_EQ(rec->symbol.angle, 30.0f);
    // Neither start value is a valid result, so a getsym that writes nothing is noticed.
    int n = -1, size = -1;
    getsym(&n, &size);
    EXPECT_EQ(n, 23);
    EXPECT_EQ(size, 50);
}

TEST_F(Fresh, LevelGates)
{
    getlev();
    glbvar *rec = qqgglb();
    // Settings that work at every level warn and still take the value;
    // the others refuse; the getters return 0 or leave their arguments.
    std::string out = output_of([] { thkcrv(7); });
    EXPECT_TRUE(warned(out, 3, "THKCRV")) << out;
    EXPECT_EQ(rec->curve.thick, 7);
    out = output_of([] { dash(); });
    EXPECT_TRUE(warned(out, 3, "DASH")) << out;
    // A single warning shows that dash reports the level once, under its own name, and not again
    // from a routine below it.
    EXPECT_EQ(std::count(out.begin(), out.end(), '!'), 1) << out;
    EXPECT_EQ(dashes(rec), (std::vector<int>{10, 10}));
    out = output_of([] { lintyp(3); });
    EXPECT_TRUE(warned(out, 3, "LINTYP")) << out;
    // Style 3 would have four elements; the two stored by dash() are still there, so lintyp was
    // refused.
    EXPECT_EQ(dashes(rec), (std::vector<int>{10, 10}));
    // Written directly into the record, because linwid refuses to work at this level. The 4
    // differs both from the default 1 and from the 6 that is tried next.
    rec->line.width = 4;
    out = output_of([] { linwid(6); });
    EXPECT_EQ(rec->line.width, 4);
    int n = 99, size = 98;
    out = output_of([&] {
        EXPECT_EQ(getlin(), 0);
        EXPECT_EQ(getpat(), 0);
        EXPECT_EQ(gettyp(), 0);
        getsym(&n, &size);
    });
    // One warning for each of the four getters.
    EXPECT_EQ(std::count(out.begin(), out.end(), '!'), 4) << out;
    EXPECT_EQ(n, 99);
    EXPECT_EQ(size, 98);
}

TEST_F(Fresh, UserSymbol)
{
    glbvar *rec = start("GKSV");
    // The corners of a square from -1 to 1, the largest coordinates a symbol may have without a
    // warning.
    const float xs[4] = {-1, 1, 1, -1}, ys[4] = {-1, -1, 1, 1};
    mysymb(xs, ys, 4, 30, 1);
    EXPECT_EQ(rec->symbol.user_n, 4);
    EXPECT_EQ(rec->symbol.user_no, 30);
    EXPECT_EQ(rec->symbol.user_mode, 1);
    ASSERT_NE(rec->symbol.user_x, nullptr);
    EXPECT_EQ(rec->symbol.user_x[1], 1.0f);
    EXPECT_EQ(rec->symbol.user_y[2], 1.0f);
    // The user symbol's number is a marker while the symbol exists.
    EXPECT_EQ(output_of([] { marker(30); }), "");
    EXPECT_EQ(rec->symbol.marker, 30);

    // A point outside the unit square is reported; the symbol is defined.
    const float far[3] = {0.0f, 1.5f, 0.0f}, ok[3] = {0, 0, 1};
    // This second symbol takes the place of the first, so number 30 stops being a valid marker, as
    // the call below shows. The coordinate 1.5 is stored as given, not cut to 1.
    std::string out = output_of([&] { mysymb(far, ok, 3, 5, 0); });
    EXPECT_TRUE(warned(out, 101, "MYSYMB")) << out;
    EXPECT_NE(out.find("values out of range"), std::string::npos) << out;
    EXPECT_EQ(rec->symbol.user_n, 3);
    EXPECT_EQ(rec->symbol.user_x[1], 1.5f);
    out = output_of([] { marker(30); });
    EXPECT_TRUE(warned(out, 2, "MARKER")) << out;

    // Bad counts, modes and numbers: one warning each, nothing changes.
    out = output_of([&] { mysymb(xs, ys, 0, -1, 2); });
    // Count 0, number -1 and mode 2 are each reported, so the checks do not stop at the first
    // error.
    EXPECT_EQ(std::count(out.begin(), out.end(), '!'), 3) << out;
    EXPECT_EQ(rec->symbol.user_n, 3);
    EXPECT_EQ(rec->symbol.user_no, 5);

    // The record holds its coordinates in allocated memory, which the test releases itself. The
    // pointers are cleared afterwards so that the record does not keep addresses of freed memory.
    std::free(rec->symbol.user_x);
    std::free(rec->symbol.user_y);
    rec->symbol.user_x = rec->symbol.user_y = nullptr;
}

TEST_F(Fresh, EveryPlotStartsWithTheDefaultLine)
{
    getlev();
    glbvar *rec = qqgglb();
    metafl("POST");
    // The first plot of the process (a record that never held a miter
    // limit) starts without a warning.
    EXPECT_EQ(output_of([] { tvxini(); }), "");
    errmod("PROT", "OFF");
    // The plot start tells PostScript the default attributes.
    linwid(7);
    tvxfin();
    const std::string text = read_file("torvex.psc");
    // Searches the whole file, since this plot was begun without the marker of start(). The miter
    // limit of 10 is the default 2.0 times the width 5.
    EXPECT_TRUE(has_words(text, "5 cm setlinewidth 2 setlinejoin 2 setlinecap 10 cm setmiterlimit")) << text;
    readers::expect_ghostscript_clean("torvex.psc");

    // The next plot starts from the defaults again, whatever the last one set.
    start("GKSV");
    dashl();
    lnjoin("SHAR");
    lncap("ROUN");
    lnmlt(5.0f);
    thkcrv(3);
    tvxfin();
    // rec is still the pointer fetched at the top, so the checks below read the same record that
    // the previous plot changed.
    start("GKSV");
    EXPECT_EQ(rec->line.style, 0);
    EXPECT_EQ(dashes(rec), (std::vector<int>{1}));
    EXPECT_EQ(rec->line.width, 1);
    EXPECT_EQ(rec->line.join, 2);
    EXPECT_EQ(rec->line.cap, 2);
    EXPECT_FLOAT_EQ(rec->line.miter, 2.0f);
    EXPECT_EQ(rec->curve.thick, 1);
    EXPECT_EQ(rec->pattern.code, 0);
    tvxfin();

    // reset("ALL") at level 0 writes them as well.
    rec->line.width = 9;
    rec->line.ndash = 3;
    output_of([] { reset("ALL"); });
    EXPECT_EQ(rec->line.width, 1);
    EXPECT_EQ(rec->line.ndash, 1);
}
