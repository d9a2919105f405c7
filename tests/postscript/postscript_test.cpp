// PostScript and EPS output: prologue, page fit and bounding box, the
// polyline records, the records of colours, boxes, fills, line settings and
// new pages, all read back by Ghostscript.
#include <sstream>

#include "common/tvxtest.h"
#include "devices/devices.h"
#include "devices/ps.h"
#include "pdf/readers.h"

using tvxtest::Fresh;
using tvxtest::lines_of;
using tvxtest::read_file;

namespace {

// Starts a plot on the given device with a known colour table and puts a marker into the output,
// so that a test can compare the words its own calls produce. metafl() has to come before
// tvxini(), which opens the plot for the device chosen. The returned record stays in use for the
// drawing calls and, after tvxfin(), for the file name.
glbvar *start(const char *device)
{
    metafl(device);
    tvxini();
    errmod("PROT", "OFF");
    glbvar *rec = qqgglb();
    // Zeroing the table first makes the expected colour words independent of the default table:
    // colour 5 is written as 255 128 0 and colour 7 as 0 255 0.
    for (int i = 0; i < 256; i++) rec->colour.table[i] = 0;
    rec->colour.table[5] = 0xFF8000;
    rec->colour.table[7] = 0x00FF00;
    // What the plot start wrote ends at this comment line.
    qpsbuf(rec, nullptr, -1);
    // The seven characters include the trailing blank, which body_words() compares too. Flushing
    // before and after leaves the marker alone on its line, and as a PostScript comment it draws
    // nothing.
    qpsbuf(rec, "%start ", 7);
    qpsbuf(rec, nullptr, -1);
    return rec;
}

// The words written after the plot start, without the final "showpage".
std::vector<std::string> body_words(const std::string &text)
{
    std::vector<std::string> lines = lines_of(text);
    size_t i = 0;
    while (i < lines.size() && lines[i] != "%start ") i++;
    std::vector<std::string> words;
    // The first i++ steps over the marker. Without a marker i is already at the end, the loop does
    // not run and the result is empty. Collecting words instead of lines keeps the comparison
    // independent of where the output is wrapped.
    for (i++; i < lines.size() && lines[i] != "%%Trailer"; i++) {
        std::istringstream in(lines[i]);
        std::string w;
        while (in >> w) words.push_back(w);
    }
    if (!words.empty() && words.back() == "showpage") words.pop_back();
    return words;
}

std::vector<std::string> split(const std::string &s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

void expect_lines_fit(const std::string &text)
{
    for (const std::string &line : lines_of(text)) EXPECT_LE(line.size(), 80u) << line;
}

// Bounding box that Ghostscript finds for the drawing.
std::vector<double> drawn_bbox(const std::string &file)
{
    // The bbox device renders nothing to a file and reports the box on standard error, which is
    // why r.err is searched and not the standard output.
    const readers::Result r = readers::run({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", file});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string &line : lines_of(r.err)) {
        if (line.rfind("%%HiResBoundingBox:", 0) == 0) {
            std::vector<std::string> w = split(line.substr(19));
            if (w.size() == 4) return {std::stod(w[0]), std::stod(w[1]), std::stod(w[2]), std::stod(w[3])};
        }
    }
    // The failure is recorded but does not stop the test, so four zeros are returned to keep the
    // caller's indexing valid.
    ADD_FAILURE() << "no bounding box from gs: " << r.err;
    return {0, 0, 0, 0};
}

std::vector<int> declared_bbox(const std::string &text)
{
    for (const std::string &line : lines_of(text)) {
        if (line.rfind("%%BoundingBox:", 0) == 0) {
            std::vector<std::string> w = split(line.substr(14));
            // A line without exactly four words after the colon, such as one saying "(atend)", is
            // passed over. If none fits, the result is empty, so callers assert a size of 4 before
            // indexing.
            if (w.size() == 4) return {std::stoi(w[0]), std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3])};
        }
    }
    return {};
}

}  // namespace

TEST_F(Fresh, DefaultPostScriptPrologue)
{
    glbvar *rec = start("POST");
    EXPECT_NEAR(rec->scale.dev, 3900.0 / 2100.0, 1e-5);
    tvxfin();
    const std::string text = read_file("torvex.psc");
    std::vector<std::string> l = lines_of(text);
    // Fatal on purpose: the fixed indexes below reach up to 88 and need the lines to exist.
    ASSERT_EQ(l.size(), 95u);
    EXPECT_EQ(l[0], "%!PS-Adobe-2.0");
    // The box holds the page and half the page's line width around it.
    EXPECT_EQ(l[1], "%%BoundingBox: 20 27 575 811");
    EXPECT_EQ(l[2], "%%Creator: TORVEX  8.2 L");
    EXPECT_EQ(l[3].substr(0, 16), "%%CreationDate: ");
    // Date and time change with each run, so just the layout is checked: 16 characters of keyword,
    // a date of 10, the separator " , " at position 16 + 10 = 26, and a time of 8.
    EXPECT_EQ(l[3].size(), 16u + 10 + 3 + 8) << l[3];
    EXPECT_EQ(l[3].substr(26, 3), " , ");
    EXPECT_EQ(l[4], "%%Orientation: Landscape");
    EXPECT_EQ(l[5], "%%Pages: (atend)");
    EXPECT_EQ(l[6], "%%EndComments");
    EXPECT_EQ(l[7], "2 setlinecap 2 setlinejoin");
    EXPECT_EQ(l[8], "/cm {0.1417322835 mul} def /rgb {255 div} def /lc 1 string def");
    EXPECT_EQ(l[85], " 8#271 /exclamdown 8#272 /questiondown ] def");
    EXPECT_EQ(l[86], "%%EndProlog");
    EXPECT_EQ(l[87], "%%Page: 1 1");
    EXPECT_EQ(l[88], "  150 cm   200 cm translate 5 cm setlinewidth   1.000476  1.000476 scale");
    // With the cm factor above, 150 cm is 21.26 points, 200 cm is 28.35 and half the line width of
    // 5 cm is 0.35. That puts the lower left corner at 20.91 and 27.99, rounded down to the 20 and
    // 27 of the bounding box.
    EXPECT_EQ(l[l.size() - 3], "%%Trailer");
    EXPECT_EQ(l[l.size() - 2], "%%Pages: 1");
    EXPECT_EQ(l[l.size() - 1], "%%EOF");
    // Cuts off the three trailer lines so that back() is the last line of the page itself.
    l.resize(l.size() - 3);
    EXPECT_EQ(l.back().substr(l.back().size() - 9), "showpage ");
    expect_lines_fit(text);
    readers::expect_ghostscript_clean("torvex.psc");
}

TEST_F(Fresh, PortraitPageIsNotTurned)
{
    getlev();
    glbvar *rec = qqgglb();
    // The plot start writes the prologue, so the page size must be in the record before start() is
    // called. An upright page of this size covers the same paper as the turned default page, hence
    // the same bounding box below.
    rec->scale.page_cm_w = 2099.0f;
    rec->scale.page_cm_h = 2969.0f;
    start("PS");
    tvxfin();
    const std::string text = read_file("torvex.ps");
    std::vector<std::string> l = lines_of(text);
    ASSERT_GT(l.size(), 3u);
    EXPECT_EQ(l[2], "%%Creator: TORVEX  8.2 P");
    EXPECT_EQ(l[1], "%%BoundingBox: 20 27 575 811");
    EXPECT_EQ(text.find("%%Orientation"), std::string::npos);
    readers::expect_ghostscript_clean("torvex.ps");
}

TEST_F(Fresh, PolylineRecords)
{
    struct Op {
        int op;  // 2, 3, 9 as drwpsc takes them; 1 colour change to 5
        float x, y;
    };
    struct Case {
        const char *name;
        std::vector<Op> ops;
        // In the expected words "x y u" begins a path, "x y d" draws to a point and "p" ends the
        // path. A colour change closes the path, writes its "f" record and lets the next draw
        // begin again at the last point. Coordinates are rounded to the nearest integer: 5.4 gives
        // 5 and 5.5 gives 6.
        const char *words;
    } cases[] = {
        {"move and draw", {{3, 10, 20}, {2, 30, 40}}, "10 20 u 30 40 d p"},
        {"two moves", {{3, 1, 2}, {3, 3, 4}}, "1 2 u p 3 4 u p"},
        {"colour change continues the line",
         {{3, 10, 20}, {2, 30, 40}, {1, 0, 0}, {2, 50, 60}},
         "10 20 u 30 40 d p 255 128 0 f 30 40 u 50 60 d p"},
        {"draw without a move starts at the origin", {{2, 5.4f, 5.5f}}, "0 0 u 5 6 d p"},
        {"ended line continues", {{3, 1, 1}, {2, 2, 2}, {9, 0, 0}, {2, 3, 3}}, "1 1 u 2 2 d p 2 2 u 3 3 d p"},
    };
    for (const Case &c : cases) {
        glbvar *rec = start("POST");
        for (const Op &o : c.ops) {
            if (o.op == 1)
                qqsclr(rec, 5);
            else
                drwpsc(rec, o.x, o.y, o.op);
        }
        tvxfin();
        // The name is taken from the record, so the file read is the one this case's plot wrote.
        const std::string text = read_file(rec->outfile.name);
        EXPECT_EQ(body_words(text), split(c.words)) << c.name;
        readers::expect_ghostscript_clean(rec->outfile.name);
    }
}

TEST_F(Fresh, LongLinesAreWrittenInPiecesOfFiftyPoints)
{
    glbvar *rec = start("POST");
    drwpsc(rec, 0, 0, 3);
    // With the move this makes 121 points. They are split into 50 (0 to 49), 50 (49 to 98) and 23
    // (98 to 120), which is 123 written points because 49 and 98 appear twice.
    for (int i = 1; i <= 120; i++) drwpsc(rec, static_cast<float>(i), static_cast<float>(2 * i), 2);
    tvxfin();
    const std::string text = read_file("torvex.psc");
    std::vector<std::string> w = body_words(text);
    // Pieces start at 0, 49 and 98: each piece's first point is the last
    // point of the one before.
    std::vector<std::string> starts;
    size_t points = 0;
    // Starts at 2 because the coordinates of a "u" are the two words before it.
    for (size_t i = 2; i < w.size(); i++) {
        if (w[i] == "u") starts.push_back(w[i - 2] + "," + w[i - 1]);
        if (w[i] == "u" || w[i] == "d") points++;
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"0,0", "49,98", "98,196"}));
    EXPECT_EQ(points, 121u + 2u);
    EXPECT_EQ(std::count(w.begin(), w.end(), "p"), 3);
    expect_lines_fit(text);
    readers::expect_ghostscript_clean("torvex.psc");
}

TEST_F(Fresh, LandscapePointsAndBoxesAreTurned)
{
    glbvar *rec = start("POST");
    const float s = rec->scale.dev;
    // xjdraw() takes plot coordinates, which are scaled and have x and y exchanged on a turned
    // page, unlike the device coordinates given to drwpsc(). With s = 3900 / 2100, the point (100,
    // 200) is written as "371 186".
    xjdraw(rec, 100, 200, 3);
    xjdraw(rec, 300, 400, 2);
    dbox(rec, 100, 200, 300, 400, 5);
    tvxfin();
    // Adding 0.5 before the cast rounds to the nearest integer, which holds for the non-negative
    // values used here: 400 * s = 742.86 becomes 743.
    auto r = [&](float v) { return std::to_string(static_cast<int>(v * s + 0.5f)); };
    const std::string want = r(200) + " " + r(100) + " u " + r(400) + " " + r(300) + " d p " + r(200) + " " + r(100) +
                             " " + r(400) + " " + r(300) + " 255 128 0 e";
    EXPECT_EQ(body_words(read_file("torvex.psc")), split(want));
    readers::expect_ghostscript_clean("torvex.psc");
}

TEST_F(Fresh, LineSettingsEndTheRunningPath)
{
    glbvar *rec = start("POST");
    drwpsc(rec, 10, 10, 3);
    drwpsc(rec, 20, 20, 2);
    qqpslwd(rec, 6);
    drwpsc(rec, 30, 30, 2);
    qqpslwf(rec, 2.5f);
    qqpscap(rec, 1);
    qqpsjon(rec, 0);
    qqpsmlt(rec, 20);
    // PostScript demands a miter limit of at least 1. 5 cm would be 0.71 and 7 cm still 0.99, so
    // the smallest whole number that will do is 8, at 1.13. Settings that follow one another
    // without a draw between them add no further "p".
    qqpsmlt(rec, 5);  // below a ratio of 1: raised
    drwpsc(rec, 40, 40, 2);
    tvxfin();
    const std::string text = read_file("torvex.psc");
    EXPECT_EQ(body_words(text), split("10 10 u 20 20 d p 6 cm setlinewidth 20 20 u 30 30 d p 2.50 cm setlinewidth "
                                      "1 setlinecap 0 setlinejoin 20 cm setmiterlimit 8 cm setmiterlimit "
                                      "30 30 u 40 40 d p"));
    readers::expect_ghostscript_clean("torvex.psc");
}

TEST_F(Fresh, FilledShapes)
{
    glbvar *rec = start("POST");
    const float s = rec->scale.dev;
    qqsclr(rec, 7);
    const float px[3] = {100, 500, 300}, py[3] = {100, 100, 600};
    // The polygon is closed by repeating its first point before eofill, while the triangle is a
    // single record of three points. Both use the current colour 7; the sector carries its own
    // colour 5, and its angles 0 to 90 come out as 90 to 180 on the turned page.
    qqpsply(rec, px, py, 3);
    qqpstri(rec, px, py);
    qqpssec(rec, 1000, 1000, 100, 200, 0, 90, 5);
    tvxfin();
    auto r = [&](float v) { return std::to_string(static_cast<int>(v * s + 0.5f)); };
    const std::string pts = r(100) + " " + r(100) + " ", p2 = r(100) + " " + r(500) + " ",
                      p3 = r(600) + " " + r(300) + " ";
    const std::string want = "0 255 0 f " + pts + "u " + p2 + "d " + p3 + "d " + pts + "d eofill " + pts + p2 + p3 +
                             "tri " + r(1000) + " " + r(1000) + " " + r(100) + " " + r(200) +
                             " 90.00 180.00 255 128 0 sec";
    EXPECT_EQ(body_words(read_file("torvex.psc")), split(want));
    readers::expect_ghostscript_clean("torvex.psc");
}

TEST_F(Fresh, NewPages)
{
    struct Case {
        const char *device, *file;
        bool dark;
    } cases[] = {{"POST", "torvex.psc", false}, {"PSCL", "torvex.psc", true}, {"PS", "torvex.ps", false}};
    for (const Case &c : cases) {
        glbvar *rec = start(c.device);
        qqsclr(rec, 5);
        drwpsc(rec, 10, 10, 3);
        drwpsc(rec, 20, 20, 2);
        // The page is begun by a direct call to qqpsnpg(), so the test itself sets the count that
        // appears in "%%Page: 2 2".
        rec->opts.page_count = 2;
        qqpsnpg(rec);
        // Drawn without a move, so the new page has to take up the line at 20 20, the last point
        // of the old one.
        drwpsc(rec, 30, 30, 2);
        tvxfin();
        const std::string text = read_file(rec->outfile.name);
        std::vector<std::string> l = lines_of(text);
        const auto page = std::find(l.begin(), l.end(), "%%Page: 2 2");
        ASSERT_NE(page, l.end()) << c.device;
        EXPECT_EQ(split(*(page - 1)).back(), "showpage") << c.device;
        // The page sets up its own transformation, then its background.
        EXPECT_EQ(*(page + 1), "150 cm 200 cm translate 5 cm setlinewidth 1.000476 1.000476 scale ") << c.device;
        // On a dark page this line begins with a black box over the whole page: 2099 and 2969
        // units times 3900 / 2100 give 3898 and 5514.
        const std::string next = *(page + 2);
        if (c.dark)
            EXPECT_EQ(next.substr(0, 22), "0 0 3898 5514 0 0 0 e ") << c.device;
        else
            EXPECT_EQ(next.substr(0, 18), "5 cm setlinewidth ") << c.device;
        // Then the line attributes and the colour held when the page began.
        const std::string rest = next + *(page + 3);
        // Two lines are joined for this search because the wanted words may be wrapped between
        // them.
        EXPECT_NE(rest.find("2 setlinecap 2 setlinejoin 255 128 0 f 20 20 u 30 30 d p"), std::string::npos) << rest;
        // A dark PSCL page starts with the black box in the prologue.
        EXPECT_EQ(text.find("\n0 0 3898 5514 0 0 0 e \n") != std::string::npos, c.dark) << c.device;
        expect_lines_fit(text);
        readers::expect_ghostscript_clean(rec->outfile.name);
    }
}

TEST_F(Fresh, EpsHasOnePageInsideItsBoundingBox)
{
    glbvar *rec = start("EPS");
    // A box over the whole page makes the extent Ghostscript measures comparable with the declared
    // one on all four sides.
    dbox(rec, 0, 0, static_cast<float>(rec->base.page_w), static_cast<float>(rec->base.page_h), 5);
    rec->opts.page_count = 2;
    qqpsnpg(rec);
    tvxfin();
    const std::string text = read_file("torvex.eps");
    EXPECT_EQ(lines_of(text)[0], "%!PS-Adobe-3.0 EPSF-3.0");
    EXPECT_EQ(text.find("copypage"), std::string::npos);
    EXPECT_EQ(text.find("0 0 0 e"), std::string::npos);  // no dark background: the screen mode is AUTO
    const std::vector<int> bb = declared_bbox(text);
    ASSERT_EQ(bb.size(), 4u);
    const std::vector<double> drawn = drawn_bbox("torvex.eps");
    EXPECT_GE(drawn[0], bb[0]);
    EXPECT_GE(drawn[1], bb[1]);
    EXPECT_LE(drawn[2], bb[2]);
    EXPECT_LE(drawn[3], bb[3]);
    // The page fills the box but for the rounding of its edges.
    EXPECT_NEAR(drawn[2] - drawn[0], bb[2] - bb[0], 3.0);
    EXPECT_NEAR(drawn[3] - drawn[1], bb[3] - bb[1], 3.0);
    readers::expect_ghostscript_clean("torvex.eps");
}

TEST_F(Fresh, HardwarePageAndOriginAgreeWithTheBoundingBox)
{
    getlev();
    glbvar *rec = qqgglb();
    rec->opts.ps_hw_page = 1;
    rec->opts.ps_hw_w = 1000;  // 10 x 15 cm of paper
    rec->opts.ps_hw_h = 1500;
    rec->opts.ps_hw_origin = 1;
    // The translation counts 200 units to the centimetre, so 50 and 100 tenths of a millimetre
    // appear below as 100 cm and 200 cm.
    rec->opts.ps_hw_x = 50;  // 5 mm
    rec->opts.ps_hw_y = 100;
    start("EPS");
    // fit = min(3000 / 2969, 2000 / 2099): the page is turned
    EXPECT_NEAR(rec->scale.dev, 2000.0 / 2099.0, 1e-5);
    dbox(rec, 0, 0, static_cast<float>(rec->base.page_w), static_cast<float>(rec->base.page_h), 5);
    tvxfin();
    const std::string text = read_file("torvex.eps");
    EXPECT_NE(text.find("\n  100 cm   200 cm translate 5 cm setlinewidth   1.000000  1.000000 scale\n"),
              std::string::npos);
    const std::vector<int> bb = declared_bbox(text);
    ASSERT_EQ(bb.size(), 4u);
    // 100 cm is 14.17 points and 200 cm is 28.35; less half a line width of 0.35 they round down
    // to 13 and 27.
    EXPECT_EQ(bb[0], 13);
    EXPECT_EQ(bb[1], 27);
    const std::vector<double> drawn = drawn_bbox("torvex.eps");
    EXPECT_NEAR(drawn[0], bb[0], 1.5);
    EXPECT_NEAR(drawn[1], bb[1], 1.5);
    EXPECT_NEAR(drawn[2], bb[2], 2.0);
    EXPECT_NEAR(drawn[3], bb[3], 2.0);
    readers::expect_ghostscript_clean("torvex.eps");
}

TEST_F(Fresh, NumbersIgnoreADecimalCommaLocale)
{
    ASSERT_TRUE(readers::comma_locale(dir_)) << "no locale with a decimal comma can be built here";
    glbvar *rec = start("POST");
    qqpslwf(rec, 2.5f);
    qqpssec(rec, 1000, 1000, 100, 200, 0, 45, 5);
    tvxfin();
    // The locale holds for the whole process, so it is put back after tvxfin(), when the complete
    // file has been written under the decimal comma.
    readers::c_locale();
    const std::string text = read_file("torvex.psc");
    EXPECT_NE(text.find("1.000476  1.000476 scale"), std::string::npos);
    EXPECT_NE(text.find("2.50 cm setlinewidth"), std::string::npos);
    EXPECT_NE(text.find("90.00"), std::string::npos);
    // A number such as "90,00" would be read by PostScript as a name, not a number.
    EXPECT_EQ(text.find(",00"), std::string::npos);
    readers::expect_ghostscript_clean("torvex.psc");
}
