// The GKSVEX metafile writer and reader, and the output line buffer.
#include <cmath>
#include <cstring>

#include "common/tvxtest.h"
#include "devices/devices.h"
#include "devices/gksfields.h"

using tvxtest::decode_gksvex;
using tvxtest::Fresh;
using tvxtest::read_file;

namespace {

void start(const char *device)
{
    metafl(device);
    testing::internal::CaptureStdout();
    tvxini();
    errmod("PROT", "OFF");
}

void finish()
{
    tvxfin();
    testing::internal::GetCapturedStdout();
}

}  // namespace

TEST_F(Fresh, PenCodesOnlyWhenTheyChange)
{
    start("GKSV");
    glbvar *rec = qqgglb();
    xjdraw(rec, 0, 2099, 3);      // lower left corner
    xjdraw(rec, 2969, 2099, 2);   // lower right
    xjdraw(rec, 2969, 0, 2);      // upper right
    finish();
    std::string text = read_file("torvex.met");
    std::vector<std::string> lines = tvxtest::lines_of(text);
    ASSERT_GE(lines.size(), 2u);
    // The plot start sets the foreground colour 255 first.
    EXPECT_EQ(lines[1].substr(0, 80),
              "99.000000099.000000086.0000000 0.0000000 0.0000000 3.0000000 1.0000000 0.0000000");
    tvxtest::GksFile f = decode_gksvex(text);
    EXPECT_TRUE(f.ended);
    EXPECT_TRUE(f.lines_ok);
    ASSERT_EQ(f.items.size(), 5u);  // the colour, three pairs and the closing move to (0, 0)
    EXPECT_EQ(f.items[3].pen, 2);
    EXPECT_NEAR(f.items[3].y, 2099.0 / 2969.0, 1e-6);
}

TEST_F(Fresh, ColourCodes)
{
    start("GKSV");
    glbvar *rec = qqgglb();
    struct Case {
        int colour;
        const char *fields;
    } cases[] = {
        {1, "10.0000000"},
        {89, "98.0000000"},
        {90, "99.000000010.0000000"},
        {0, "99.000000099.000000087.0000000"},
        {255, "99.000000099.000000086.0000000"},
    };
    for (const Case &c : cases) {
        rec->io.line_fill = 0;
        qqsclr(rec, c.colour);
        EXPECT_EQ(std::string(rec->opts.line_buf, static_cast<size_t>(rec->io.line_fill)), c.fields) << c.colour;
    }
    rec->io.line_fill = 0;
    qqsclr(rec, 255);  // unchanged colour: nothing written
    EXPECT_EQ(rec->io.line_fill, 0);
    finish();
}

// A file written by the library and replayed into a full-page box gives
// the same pen moves and colours.
TEST_F(Fresh, ReplayRoundTrip)
{
    start("GKSV");
    glbvar *rec = qqgglb();
    const float pts[][3] = {{100, 200, 3}, {500, 250, 2}, {900, 1800, 2}, {1500, 1000, 3}, {2000, 1000, 2}};
    qqsclr(rec, 3);
    for (int i = 0; i < 3; i++) xjdraw(rec, pts[i][0], pts[i][1], static_cast<int>(pts[i][2]));
    qqsclr(rec, 200);
    for (int i = 3; i < 5; i++) xjdraw(rec, pts[i][0], pts[i][1], static_cast<int>(pts[i][2]));
    qqsclr(rec, 0);
    finish();
    tvxtest::GksFile a = decode_gksvex(read_file("torvex.met"));

    start("GKSV");
    rec = qqgglb();
    EXPECT_EQ(qqincgks(rec, "torvex.met", 0, 0, rec->base.page_w, rec->base.page_h), 0);
    finish();
    tvxtest::GksFile b = decode_gksvex(read_file("torvex_1.met"));
    ASSERT_TRUE(b.ended);
    // b ends with its own closing move; a's closing move was replayed too.
    ASSERT_EQ(b.items.size(), a.items.size() + 1);
    for (size_t i = 0; i < a.items.size(); i++) {
        EXPECT_EQ(b.items[i].pen, a.items[i].pen) << i;
        EXPECT_EQ(b.items[i].colour, a.items[i].colour) << i;
        // The page line holds the page to a tenth of a millimetre.
        EXPECT_NEAR(b.items[i].x, a.items[i].x, 2e-4) << i;
        EXPECT_NEAR(b.items[i].y, a.items[i].y, 2e-4) << i;
    }
    EXPECT_EQ(a.items[0].colour, 255);  // the foreground set by the plot start
    EXPECT_EQ(a.items[1].colour, 3);
    EXPECT_EQ(a.items[5].colour, 200);
}

TEST_F(Fresh, ReaderRefusesBadFiles)
{
    start("GKSV");
    glbvar *rec = qqgglb();
    EXPECT_EQ(qqincgks(rec, "missing.met", 0, 0, 100, 100), -1);
    // A box without area is refused before any point is converted, and
    // an extreme position stays in range on the way to the device.
    tvxtest::write_file("ok.met", "      29.7      21.0\n 0.1000000 0.2000000 3.0000000 0.9000000 0.9000000"
                                  " 2.0000000\n99.000000099.000000099.000000099.000000099.0000000 9.0000000\n");
    const int boxes[3][2] = {{-100, 100}, {100, -2147483647 - 1}, {0, 5}};
    for (const auto &box : boxes) EXPECT_EQ(qqincgks(rec, "ok.met", 0, 0, box[0], box[1]), -4);
    EXPECT_EQ(qqincgks(rec, "ok.met", 2147483647, -2147483647 - 1, 2147483647, 2147483647), 0);
    EXPECT_EQ(qqincgks(rec, "ok.met", 2147483647, -2147483647 - 1, 2147483647, 2147483647), 0);
    tvxtest::write_file("cut.met", "      29.7      21.0\n 0.1000000 0.2000000 3.0000000\n");
    EXPECT_EQ(qqincgks(rec, "cut.met", 0, 0, 100, 100), -2);
    tvxtest::write_file("junk.met", "      29.7      21.0\n 0.1000000 0.2000000 3.00xx000\n");
    EXPECT_EQ(qqincgks(rec, "junk.met", 0, 0, 100, 100), -3);
    tvxtest::write_file("page.met", "       0.0      21.0\n 9.0000000\n");
    EXPECT_EQ(qqincgks(rec, "page.met", 0, 0, 100, 100), -3);
    // With filclr NONE the colours of the file are skipped.
    tvxtest::write_file("col.met", "      29.7      21.0\n 0.1000000 0.2000000 3.000000050.0000000 9.0000000\n");
    rec->opts.file_colours = 1;
    const int before = rec->colour.current;
    EXPECT_EQ(qqincgks(rec, "col.met", 0, 0, 100, 100), 0);
    EXPECT_EQ(rec->colour.current, before);
    rec->opts.file_colours = 0;
    EXPECT_EQ(qqincgks(rec, "col.met", 0, 0, 100, 100), 0);
    EXPECT_EQ(rec->colour.current, 41);
    finish();
}

TEST_F(Fresh, PostScriptWordFlow)
{
    start("POST");
    glbvar *rec = qqgglb();
    rec->io.line_fill = 0;  // drop the colour record of the plot start
    const char *text = "  100   200 u ";
    qpsbuf(rec, text, static_cast<int>(std::strlen(text)));
    EXPECT_EQ(std::string(rec->opts.line_buf, static_cast<size_t>(rec->io.line_fill)), "100 200 u ");
    for (int i = 0; i < 30; i++) qpsbuf(rec, "abcd ", 5);
    qpsbuf(rec, nullptr, -1);
    finish();
    for (const std::string &line : tvxtest::lines_of(read_file("torvex.psc"))) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(Fresh, CgmBlocksAreEightyBytes)
{
    start("CGM");
    glbvar *rec = qqgglb();
    std::string data(517, '\x01');
    qqsbuf(rec, data.data(), 200);
    qqsbuf(rec, data.data(), 317);
    finish();
    std::string file = read_file("torvex.cgm");
    EXPECT_EQ(file.size() % 80, 0u);
    EXPECT_GE(file.size(), 520u);
}

TEST_F(Fresh, BoxesAreZigzagsAndClipped)
{
    start("GKSV");
    glbvar *rec = qqgglb();
    const int before = rec->base.nvec;
    dbox(rec, 10, 10, 5, 20, 2);  // x1 > x2: nothing
    EXPECT_EQ(rec->base.nvec, before);
    dbox(rec, -100, -100, 2.0f, 3.0f, 2);  // cut to the window: 0..2 by 0..3
    // move, draw, then two draws per hatch line at 1.4, 2.8
    EXPECT_EQ(rec->base.nvec - before, 2 + 2 * 2);
    finish();
}

// The field decoder that every GKSVEX reader shares: what each field of a
// table means, and the escape sum that stops growing.
TEST(GksvexFields, FieldsAndTheirMeaning)
{
    using gksvex::Kind;
    const struct {
        const char *field;
        Kind kind;
        double value;  // coordinate
        int number;    // pen or colour
    } cases[] = {
        {" 0.5000000", Kind::Coordinate, 0.5, 0},
        {" 1.0000000", Kind::Coordinate, 1.0, 0},
        {"  .2500000", Kind::Coordinate, 0.25, 0},
        {" 0 5000000", Kind::Coordinate, 0.5, 0},   // a blank for the point
        {" 0.25     ", Kind::Coordinate, 0.25, 0},  // blank digits are zeros
        {"          ", Kind::Coordinate, 0.0, 0},
        {" 2.0000000", Kind::Pen, 0, 2},
        {" 3        ", Kind::Pen, 0, 3},
        {" 9.0000000", Kind::End, 0, 0},
        {"10.0000000", Kind::Colour, 0, 1},
        {"98.0000000", Kind::Colour, 0, 89},
        {" 4.0000000", Kind::Colour, 0, -5},  // beyond the table
        {"x0.5000000", Kind::Bad, 0, 0},
        {"0x.5000000", Kind::Bad, 0, 0},
        {" 0,5000000", Kind::Bad, 0, 0},
        {" 0.50-0000", Kind::Bad, 0, 0},
        {" 2.00x0000", Kind::Bad, 0, 0},
        {"\t0.5000000", Kind::Bad, 0, 0},
        {" 0.5\n00000", Kind::Bad, 0, 0},
    };
    for (const auto &c : cases) {
        int escapes = 0;
        gksvex::Field f;
        ASSERT_TRUE(gksvex::decode(c.field, &escapes, &f)) << c.field;
        EXPECT_EQ(f.kind, c.kind) << c.field;
        if (c.kind == Kind::Coordinate) {
            EXPECT_DOUBLE_EQ(f.value, c.value) << c.field;
        } else if (c.kind == Kind::Pen) {
            EXPECT_EQ(f.pen, c.number) << c.field;
        } else if (c.kind == Kind::Colour) {
            EXPECT_EQ(f.colour, c.number) << c.field;
        }
    }

    // Escapes: 89 each, taken by the next colour; 256 is colour 0. The sum
    // stops at three escapes, however many follow, so that the colour
    // stays beyond the table.
    const struct {
        int escapes;
        const char *code;
        int colour;
        bool table;
    } colours[] = {{1, "20.0000000", 100, true},     {2, "87.0000000", 0, true},
                   {2, "86.0000000", 255, true},     {3, "10.0000000", 268, false},
                   {1000000, "20.0000000", 278, false}};
    for (const auto &c : colours) {
        int escapes = 0;
        gksvex::Field f;
        for (int i = 0; i < c.escapes; i++) ASSERT_FALSE(gksvex::decode("99.0000000", &escapes, &f));
        EXPECT_LE(escapes, gksvex::kEscapeLimit);
        ASSERT_TRUE(gksvex::decode(c.code, &escapes, &f));
        EXPECT_EQ(f.kind, Kind::Colour);
        EXPECT_EQ(f.colour, c.colour) << c.escapes << " escapes";
        EXPECT_EQ(gksvex::table_colour(f.colour), c.table) << c.escapes << " escapes";
        EXPECT_EQ(escapes, 0);
    }
}

// The reader's lines: the page line first, then the fields of each line,
// 80 columns at most, a cut field padded, a line longer than the reader's
// block read once by its start.
TEST(GksvexFields, ReaderLines)
{
    std::string text = "      29.7      21.0\r\n";
    text += " 0.1000000 0.2000000 3.0000000 0.3000000 0.4000000 2.0000000 0.5000000 0.6000000 0.7\r\n";
    text += "\n";
    text += " 0.7" + std::string(200000, 'x') + "\n";
    text += " 9";
    std::FILE *in = fmemopen(text.data(), text.size(), "r");
    ASSERT_NE(in, nullptr);
    gksvex::Reader reader(in);
    const char *line = nullptr;
    size_t len = 0;
    ASSERT_TRUE(reader.line(&line, &len));
    EXPECT_EQ(std::string(line, len), "      29.7      21.0");
    std::vector<std::string> got;
    gksvex::Field f;
    while (reader.next(&f)) {
        char buf[40];
        if (f.kind == gksvex::Kind::Coordinate) std::snprintf(buf, sizeof buf, "%.1f", f.value);
        if (f.kind == gksvex::Kind::Pen) std::snprintf(buf, sizeof buf, "pen %d", f.pen);
        if (f.kind == gksvex::Kind::End) std::snprintf(buf, sizeof buf, "end");
        if (f.kind == gksvex::Kind::Colour || f.kind == gksvex::Kind::Bad) std::snprintf(buf, sizeof buf, "other");
        got.push_back(buf);
    }
    std::fclose(in);
    const std::vector<std::string> want = {"0.1", "0.2", "pen 3", "0.3", "0.4", "pen 2", "0.5", "0.6",
                                           "other", "other", "other", "other", "other", "other", "other",
                                           "other", "end"};
    EXPECT_EQ(got, want);
}
