// The GKSVEX metafile writer and reader, and the output line buffer.
#include <cmath>
#include <cstring>

#include "common/tvxtest.h"
#include "devices/devices.h"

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
