// Page formats, units, the page origin, the clipping window, new pages,
// page fills and the page header.
#include <cstring>
#include <regex>
#include <string>

#include "common/tvxtest.h"
#include "devices/devices.h"
#include "pdf/readers.h"

using tvxtest::Fresh;
using tvxtest::output_of;

// Opens a plot on the named device, a metafile by default, through the shared helper. Settings
// such as units, setpag and scrmod belong before it, because they are level-0 calls, while newpag
// needs the level it opens. Tests that look at written output end the plot first, through
// finish_and_read or two_pages, and then work on the closed file.
static void start(const char *device = "GKSV") { tvxtest::start_plot(device); }

namespace {


// Gives a reference into the live record, so an expectation reads the value left by the latest
// call. The pointer is dereferenced at once, so the record has to exist by then.
glbvar &record() { return *qqgglb(); }

// Ends the plot before reading, since the file is complete only after tvxfin. The name must be the
// one the run really wrote: a second metafile in the same directory becomes torvex_1.met.
std::string finish_and_read(const char *file)
{
    tvxfin();
    return tvxtest::read_file(file);
}

}  // namespace

TEST_F(Fresh, PageFormats)
{
    // The stored sizes are one less than the nominal ones because they hold the last coordinate:
    // 2100 by 2970 gives 2099 and 2969. The keywords also check upper-casing (da4p) and the cut to
    // four characters (PS4Lxx).
    struct Case {
        const char *keyword;
        float w, h;
        const char *stored;
    } cases[] = {
        {"DA4P", 2099, 2969, "DA4P"}, {"da4p", 2099, 2969, "DA4P"},  {"DA4L", 2969, 2099, "DA4L"},
        {"USAL", 2789, 2159, "USAL"}, {"hp2P", 3359, 5339, "HP2P"},  {"DA0L", 11889, 8409, "DA0L"},
        {"USEP", 8639, 11179, "USEP"}, {"KY4L", 2869, 1999, "KY4L"}, {"PS4Lxx", 2799, 1949, "PS4L"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword);
        setpag(c.keyword);
        EXPECT_FLOAT_EQ(record().scale.page_cm_w, c.w);
        EXPECT_FLOAT_EQ(record().scale.page_cm_h, c.h);
        EXPECT_STREQ(record().names.page_format, c.stored);
    }
    // Refused keywords: an unknown size, one that is too short, a wrong orientation letter, an
    // empty one and an unknown name. The format must stay PS4L, the last entry of the table above,
    // so a case appended there changes this expectation.
    for (const char *bad : {"DA5L", "DA4", "DA4X", "", "XXXXL"}) {
        SCOPED_TRACE(bad);
        const std::string out = output_of([&] { setpag(bad); });
        EXPECT_EQ(out, std::string(" <<<< Warning   2: Incorrect parameter in SETPAG!   (") + bad + ")\n");
        EXPECT_STREQ(record().names.page_format, "PS4L");
    }
}

// setpag chooses the metafile unless metafl chose a device.
TEST_F(Fresh, PageFormatChoosesTheMetafile)
{
    // With no metafl call before it, setpag selects device 201 itself. Once metafl has chosen PDF,
    // the second setpag must leave 511 alone.
    setpag("DA4P");
    EXPECT_EQ(record().base.device, 201);
    EXPECT_STREQ(record().names.device, "GKSV");
    metafl("PDF");
    setpag("DA3L");
    EXPECT_EQ(record().base.device, 511);
}

TEST_F(Fresh, PageSizeAndUnits)
{
    // page takes a count of units and stores the last coordinate, hence 2970 becomes 2969. A zero
    // width is refused, and the warning shows the value padded to four places.
    page(2970, 2100);
    EXPECT_FLOAT_EQ(record().scale.page_cm_w, 2969.0f);
    EXPECT_FLOAT_EQ(record().scale.page_cm_h, 2099.0f);
    EXPECT_STREQ(record().names.page_format, "PAGE");
    EXPECT_EQ(output_of([] { page(0, 10); }), " <<<< Warning   2: Incorrect parameter in PAGE!   (   0)\n");

    // Units have to be set before start, which converts the page: 2969 / 2.54 = 1168.9 gives 1169
    // and 2099 / 2.54 = 826.4 gives 826. In the same way jqquni turns 36 into 14.
    setpag("DA4L");
    units("INCH");
    start();
    EXPECT_EQ(jqquni(&record(), 36), 14);
    EXPECT_EQ(record().base.page_w, 1169);
    EXPECT_EQ(record().base.page_h, 826);
    int w = 0, h = 0;
    // getpag reports sizes, not last coordinates, so it adds the one back: 1169 gives 1170 and 826
    // gives 827.
    getpag(&w, &h);
    EXPECT_EQ(w, 1170);
    EXPECT_EQ(h, 827);
}

TEST_F(Fresh, UnitFactorsAndScaling)
{
    struct Case {
        const char *keyword;
        float factor;
    } cases[] = {{"CM", 1.0f}, {"INCH", 2.54f}, {"poin", 0.352778f}, {"TWIP", 0.176389f}};
    for (const Case &c : cases) {
        units(c.keyword);
        EXPECT_FLOAT_EQ(record().scale.unit, c.factor) << c.keyword;
    }
    // sclfac has to leave scale mode 0 even after sclmod("FULL"). The zero factor that follows is
    // refused, so 0.5 survives; output_of keeps its warning out of the test log.
    sclmod("FULL");
    sclfac(0.5f);
    EXPECT_FLOAT_EQ(record().scale.factor, 0.5f);
    EXPECT_EQ(record().modes.scale_mode, 0);
    output_of([] { sclfac(0.0f); });
    EXPECT_FLOAT_EQ(record().scale.factor, 0.5f);
    // The keywords come in pairs with the same result: COMI and LAND give 0, MOVI and PORT give 1.
    // NONE has a value of its own.
    struct Mode {
        const char *keyword;
        int rot;
    } modes[] = {{"COMI", 0}, {"MOVI", 1}, {"LAND", 0}, {"PORT", 1}, {"NONE", 2}};
    for (const Mode &m : modes) {
        pagmod(m.keyword);
        EXPECT_EQ(record().modes.page_rot, m.rot) << m.keyword;
    }
    // Page settings belong to level 0.
    start();
    EXPECT_NE(output_of([] { units("CM"); }).find("Incorrect level in UNITS"), std::string::npos);
}

TEST_F(Fresh, OriginShift)
{
    start();
    origin(100, -20);
    int x = 0, y = 0;
    getor(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, -20);
    reset("ORIG");
    getor(&x, &y);
    EXPECT_EQ(x, 0);
}

TEST_F(Fresh, ClippingWindow)
{
    start();
    // Copies of the last page coordinates, while b below is a reference and follows each later
    // clpwin and clpbor.
    const int W = record().base.page_w, H = record().base.page_h;
    clpwin(100, 200, 300, 400);
    const tvx_base &b = record().base;
    EXPECT_EQ(b.user_clip, 1);
    // The window is stored by its inclusive edges: right is 100 + 300 - 1 = 399 and bottom is 200
    // + 400 - 1 = 599. getclp adds the one back to return the width and height that were given.
    EXPECT_EQ(b.clip_l, 100);
    EXPECT_EQ(b.clip_t, 200);
    EXPECT_EQ(b.clip_r, 399);
    EXPECT_EQ(b.clip_b, 599);
    int x, y, w, h;
    getclp(&x, &y, &w, &h);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 400);

    // Past the page: warning and the previous window stays.
    EXPECT_EQ(output_of([&] { clpwin(W - 10, 0, 100, 100); }),
              " <<<< Warning   2: Incorrect parameter in CLPWIN!\n");
    EXPECT_EQ(b.clip_l, 100);

    // A negative corner warns and is still stored.
    EXPECT_EQ(output_of([] { clpwin(-5, 10, 100, 100); }),
              " <<<< Warning   2: Incorrect parameter in CLPWIN!   (  -5)\n");
    EXPECT_EQ(b.clip_l, -5);

    // The page border ends at W and H themselves, not one less, because page_w and page_h are
    // already last coordinates.
    clpbor("PAGE");
    EXPECT_EQ(b.user_clip, 0);
    EXPECT_EQ(b.clip_r, W);
    EXPECT_EQ(b.clip_b, H);

    // A fresh window sets user_clip again, so the zero below can come only from the refused
    // clpbor. Its edges are kept, as clip_l shows.
    clpwin(10, 10, 10, 10);
    output_of([] { clpbor("MIDDLE"); });
    EXPECT_EQ(b.user_clip, 0);  // cleared before the keyword is refused
    EXPECT_EQ(b.clip_l, 10);

    clpmod("CIRC");
    EXPECT_EQ(record().area.clip_mode, 2);
    noclip();
    EXPECT_EQ(record().area.clip_mode, 1);
}

// With the page origin at the bottom the window is given by its lower left
// corner; user-coordinate routines give plot coordinates, not flipped.
TEST_F(Fresh, ClippingWindowFromTheBottom)
{
    start();
    const int H = record().base.page_h;
    pagorg("BOTT");
    clpwin(0, 0, 100, 100);
    const tvx_base &b = record().base;
    // The y value is flipped as H - y, so the lower edge 0 becomes H and the upper edge 99 becomes
    // H - 99. getclp flips back and returns the corner as it was given.
    EXPECT_EQ(b.clip_b, H);
    EXPECT_EQ(b.clip_t, H - 99);
    int x, y, w, h;
    getclp(&x, &y, &w, &h);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(jqqyvl(&record(), 10), H - 10);

    // Reaching past the top of the page.
    EXPECT_EQ(output_of([&] { clpwin(0, H - 50, 100, 100); }),
              " <<<< Warning   2: Incorrect parameter in CLPWIN!\n");
    EXPECT_EQ(b.clip_t, H - 99);

    // The flag is set by hand to stand for a running user-coordinate routine. It switches off the
    // flip in both clpwin and jqqyvl, and is put back at the end.
    record().area.user_coord = 1;
    clpwin(0, 0, 100, 100);
    EXPECT_EQ(b.clip_t, 0);
    EXPECT_EQ(b.clip_b, 99);
    EXPECT_EQ(jqqyvl(&record(), 10), 10);
    record().area.user_coord = 0;
}

// newpag counts the page and writes nothing into a metafile.
TEST_F(Fresh, NewPageOnTheMetafile)
{
    start();
    // The first page counts from the start of the plot, so two calls of newpag give 3.
    EXPECT_EQ(record().opts.page_count, 1);
    newpag();
    newpag();
    EXPECT_EQ(record().opts.page_count, 3);
    const std::string with_pages = finish_and_read("torvex.met");
    // The second plot is the same but for the newpag calls. As torvex.met already exists it goes
    // to torvex_1.met, and equal bytes show that newpag left no trace.
    start();
    const std::string without = finish_and_read("torvex_1.met");
    EXPECT_EQ(with_pages, without);
}

TEST_F(Fresh, NewPageOnKyocera)
{
    start("KYOC");
    newpag();
    const std::string file = finish_and_read("torvex.kyo");
    EXPECT_NE(file.find("PAGE;"), std::string::npos) << file;
}

namespace {

// A line on each of two pages; the readers count the pages.
void two_pages(const char *device)
{
    // Pen 3 moves and pen 2 draws, so each page holds one diagonal and the second page runs the
    // other way. The line after newpag starts with its own move instead of relying on the pen
    // position of the first page.
    start(device);
    glbvar *rec = qqgglb();
    xjdraw(rec, 100, 100, 3);
    xjdraw(rec, 1000, 1000, 2);
    newpag();
    xjdraw(rec, 100, 1000, 3);
    xjdraw(rec, 1000, 100, 2);
    tvxfin();
}

// Pages as Ghostscript's bounding-box device counts them.
int ghostscript_pages(const std::string &file)
{
    // The bbox device reports on the error stream, which is why r.err is read and not the normal
    // output. It also prints a %%HiResBoundingBox line for a page; matching at the start of the
    // line keeps that one out of the count.
    const readers::Result r =
        readers::run({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", file});
    EXPECT_EQ(r.status, 0) << r.err;
    int pages = 0;
    for (const std::string &line : tvxtest::lines_of(r.err))
        if (line.rfind("%%BoundingBox:", 0) == 0) pages++;
    return pages;
}

}  // namespace

TEST_F(Fresh, NewPageOnPdf)
{
    for (const char *screen : {"AUTO", "ERAS"}) {  // black on white; white on black
        SCOPED_TRACE(screen);
        scrmod(screen);
        two_pages("PDF");
        readers::expect_pdf_readable("torvex.pdf");
        EXPECT_EQ(readers::pdfinfo_field("torvex.pdf", "Pages"), "2");
        // Both pages get the background: white for AUTO, black for ERAS.
        const int paper = std::string(screen) == "AUTO" ? 255 : 0;
        for (int page : {1, 2}) {
            // The page is rendered at 10 dots per inch to a grey image. pdftoppm adds the page
            // number and suffix to the prefix itself, so the file is looked up by its prefix.
            const std::string n = std::to_string(page);
            const readers::Result r = readers::run(
                {"pdftoppm", "-gray", "-r", "10", "-f", n, "-l", n, "torvex.pdf", "bg" + n});
            ASSERT_EQ(r.status, 0) << r.err;
            std::string pgm;
            for (const auto &e : std::filesystem::directory_iterator("."))
                if (e.path().filename().string().rfind("bg" + n, 0) == 0) pgm = e.path().string();
            const readers::Grey g = readers::read_pgm(pgm);
            // Guards the pixel read below. That pixel lies in row 2, about half a centimetre from
            // the top, while the lines keep 100 units, one centimetre, from the edges; it
            // therefore shows pure background.
            ASSERT_GT(g.w, 10);
            EXPECT_NEAR(g.at(g.w / 2, 2), paper, 10) << "page " << page;
            // Removed so that the next screen mode cannot pick up an image of this one.
            std::filesystem::remove(pgm);
        }
        // The next round expects the plain name again; with the old file in place the output could
        // get a numbered name, as the metafile does.
        std::filesystem::remove("torvex.pdf");
    }
}

TEST_F(Fresh, NewPageOnPostScript)
{
    two_pages("PS");
    readers::expect_ghostscript_clean("torvex.ps");
    EXPECT_EQ(ghostscript_pages("torvex.ps"), 2);
    // The line breaks around the text make sure that it is a whole structuring comment, with the
    // page label and the ordinal both 2.
    EXPECT_NE(tvxtest::read_file("torvex.ps").find("\n%%Page: 2 2\n"), std::string::npos);
    two_pages("EPS");  // one page only
    readers::expect_ghostscript_clean("torvex.eps");
    EXPECT_EQ(tvxtest::read_file("torvex.eps").find("%%Page: 2"), std::string::npos);
}

TEST_F(Fresh, NewPageOnlyAtPageLevel)
{
    // No plot is started, so the level is still 0 and newpag must refuse.
    EXPECT_NE(output_of([] { newpag(); }).find("Incorrect level in NEWPAG"), std::string::npos);
}

// pagfll draws the page box in the colour and returns to the current one.
TEST_F(Fresh, PageFill)
{
    start();
    setclr(7);
    pagfll(40);
    const tvxtest::GksFile f = tvxtest::decode_gksvex(finish_and_read("torvex.met"));
    std::vector<int> colours;
    int draws = 0;
    for (const tvxtest::GksItem &it : f.items) {
        // Items with pen 0 carry a colour change and items with pen 2 a drawn line. The expected
        // list is the colour at plot start, setclr(7), the fill colour 40 and the return to 7.
        if (it.pen == 0)
            colours.push_back(it.colour);
        else if (it.pen == 2)
            draws++;
    }
    EXPECT_EQ(colours, (std::vector<int>{255, 7, 40, 7}));
    EXPECT_GT(draws, 1000);  // the zigzag over the whole page
}

// The header text: text1, the date and time of the run, the version, text2.
TEST_F(Fresh, PageHeaderText)
{
    // Room for the longest header, 132 characters, and the terminator.
    char text[133];
    const std::regex stamp(R"(\d\d\.\d\d\.\d{4}, \d\d:\d\d:\d\d, TORVEX 8\.2 )");
    // Length of the stamp: date 10, comma and blank 2, time 8, comma and blank 2, name and version
    // 10, closing blank 1.
    const size_t stamp_len = 33;
    // Checks the varying stamp by its pattern and puts a bar in its place, so the rest can be
    // compared as fixed text. The position is the length of text1 plus its one blank: 6 for "Run
    // 7", 1 for a null text1.
    auto split = [&](const std::string &t, size_t at) {
        EXPECT_TRUE(std::regex_match(t.substr(at, stamp_len), stamp)) << t;
        return t.substr(0, at) + "|" + t.substr(at + stamp_len);
    };
    qqphtx("Run 7", "", text);
    EXPECT_EQ(split(text, 6), "Run 7 |");
    qqphtx("Run 7", "left", text);
    EXPECT_EQ(split(text, 6), "Run 7 |left");
    qqphtx(nullptr, nullptr, text);
    EXPECT_EQ(split(text, 1), " |");

    // text1 gives at most 100 characters and the whole at most 132.
    const std::string a(300, 'a'), z(300, 'z');
    // 60 characters and a blank put the stamp at 61; it ends at 94, which leaves 132 - 94 = 38
    // characters for text2.
    qqphtx(a.substr(0, 60).c_str(), z.c_str(), text);
    EXPECT_EQ(split(text, 61), std::string(60, 'a') + " |" + std::string(132 - 61 - stamp_len, 'z'));
    // Here text1 is cut to 100 and the stamp starts at 101, so just 31 of its 33 characters fit.
    // The date, comma and time end at 121, the version loses its last digit, and nothing of text2
    // is left.
    qqphtx(a.c_str(), z.c_str(), text);
    const std::string t(text);
    EXPECT_EQ(t.size(), 132u);
    EXPECT_EQ(t.substr(0, 101), std::string(100, 'a') + " ");
    EXPECT_EQ(t.substr(121), ", TORVEX 8.");
}

TEST_F(Fresh, PageHeaderPosition)
{
    start();
    const glbvar &r = record();
    // L is the length of the text and u its height, handed in as plain numbers so that the
    // positions do not depend on a font.
    const int w = r.base.page_w, h = r.base.page_h, L = 500, u = 21;
    struct Case {
        // Corners run from lower left counter-clockwise to upper left. The text keeps 100 from the
        // page end along its direction and 15 across it. Upright text starts at its lower end on
        // the left side (L + 100 at corner 4) and at its upper end on the right side (h - L - 100
        // at corner 2).
        int corner, direction, x, y;
    } cases[] = {
        {1, 0, 100, h - 15 - u}, {2, 0, w - 100 - L, h - 15 - u}, {3, 0, w - 100 - L, 15}, {4, 0, 100, 15},
        {1, 1, 15, h - 100},     {2, 1, w - 15, h - L - 100},     {3, 1, w - 15, 100},     {4, 1, 15, L + 100},
    };
    for (const Case &c : cases) {
        // The -1 matches none of the expected positions, so a value that qqphps failed to set
        // would show.
        int x = -1, y = -1;
        qqphps(&r, c.corner, c.direction, L, u, &x, &y);
        EXPECT_EQ(x, c.x) << c.corner << " " << c.direction;
        EXPECT_EQ(y, c.y) << c.corner << " " << c.direction;
    }

    // Bad corner and direction warn; angle and height come back.
    const std::string out = output_of([] { paghdr("a", "b", 5, 2); });
    EXPECT_EQ(tvxtest::lines_of(out).size(), 2u) << out;
    EXPECT_EQ(r.text.angle, 0);
    EXPECT_EQ(r.text.height, 36);
}
