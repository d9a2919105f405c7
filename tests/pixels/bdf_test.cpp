// Bitmap fonts from tiny hand-made BDF files, drawn into an indexed
// virtual raster.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/tvxtest.h"
#include "devices/bdf.h"
#include "devices/raster.h"

using tvxtest::Fresh;

namespace {

// A font of glyphs 32 and 65: 'A' is a 4 x 2 bitmap "F0" over "90" with
// its lower left corner at (1, 0), advance 6.
std::string font(const std::string &a_rows = "F0\n90\n")
{
    return "STARTFONT 2.1\nFONT -test\nSIZE 12 75 75\nFONTBOUNDINGBOX 6 8 0 -1\nCHARS 2\n"
           "STARTCHAR space\nENCODING 32\nDWIDTH 3 0\nBBX 1 1 0 0\nBITMAP\n00\nENDCHAR\n"
           "STARTCHAR A\nENCODING 65\nDWIDTH 6 0\nBBX 4 2 1 0\nBITMAP\n" +
           a_rows + "ENDCHAR\nENDFONT\n";
}

class Bdf : public Fresh {
protected:
    void SetUp() override
    {
        Fresh::SetUp();
        int w = 20, h = 12;
        ASSERT_EQ(qqvini(2969, 2099, &w, &h, 1, 0, 0), 0);
        qqvclr(5);
    }
    void TearDown() override
    {
        qqvfin();
        Fresh::TearDown();
    }
    static std::string lit()
    {
        std::string out;
        for (int y = 0; y < 12; y++) {
            for (int x = 0; x < 20; x++) out += qqvrpx(x, y) != 0 ? '#' : '.';
            out += '\n';
        }
        return out;
    }
    static void draw(int code, int x, int y, float angle)
    {
        const int dev = 603;
        qqbdf2(&code, &x, &y, &angle, &dev);
    }
};

// The rows of the raster from row `from`, columns 0-9.
std::string rows(const std::string &pic, int from, int n)
{
    std::string out;
    for (int r = from; r < from + n; r++) out += pic.substr(static_cast<size_t>(r) * 21, 10) + "\n";
    return out;
}

}  // namespace

TEST_F(Bdf, GlyphsAtAngleZeroAndNinety)
{
    tvxtest::write_file("f.bdf", font());
    ASSERT_EQ(qqgetbdf("f.bdf"), 0);
    draw(65, 2, 5, 0.0f);
    // Row gy = 1 ("F0") lands one row above the baseline row.
    EXPECT_EQ(rows(lit(), 4, 2), "...####...\n...#..#...\n");
    qqvers();
    draw(65, 10, 10, 90.0f);
    // At 90 degrees a bit at (gx, gy) lands at (x + trunc(0.5 - gy),
    // y - gx): both rows of the glyph fall on column 10, rows 9 to 6.
    const std::string pic = lit();
    for (int y = 6; y <= 9; y++) {
        EXPECT_EQ(pic[static_cast<size_t>(y) * 21 + 10], '#') << y;
        EXPECT_EQ(pic[static_cast<size_t>(y) * 21 + 9], '.') << y;
        EXPECT_EQ(pic[static_cast<size_t>(y) * 21 + 11], '.') << y;
    }
    // Cut at the raster edge, the rest drawn.
    qqvers();
    draw(65, 17, 1, 0.0f);
    EXPECT_EQ(lit().substr(0, 21), "..................##\n");
}

TEST_F(Bdf, MissingGlyphsAndMalformedFiles)
{
    tvxtest::write_file("lower.bdf", font("f0\n90\n"));
    ASSERT_EQ(qqgetbdf("lower.bdf"), 0);
    // The lower-case row draws nothing and does not advance.
    draw(65, 2, 5, 0.0f);
    EXPECT_EQ(rows(lit(), 4, 2), "..........\n...#..#...\n");
    qqvers();
    // A code the font lacks takes the blank.
    draw(66, 2, 5, 0.0f);
    EXPECT_EQ(lit().find('#'), std::string::npos);
    struct Case {
        const char *name;
        std::string text;
        int status;
    } cases[] = {
        {"glyph before CHARS", "STARTFONT 2.1\nENCODING 65\nCHARS 1\nBITMAP\nFF\nENDCHAR\n", 1},
        {"no glyphs", "STARTFONT 2.1\nCHARS 3\nENDFONT\n", 1},
        {"absurd count", "STARTFONT 2.1\nCHARS 2000000000\n", 1},
        {"long line", "STARTFONT 2.1\nCOMMENT " + std::string(5000, 'x') + "\nCHARS 1\nENCODING 65\nBITMAP\n8\nENDCHAR\n", 0},
        {"more glyphs than announced", font().replace(font().find("CHARS 2"), 7, "CHARS 1"), 0},
    };
    for (const Case &c : cases) {
        tvxtest::write_file("m.bdf", c.text);
        EXPECT_EQ(qqgetbdf("m.bdf"), c.status) << c.name;
    }
    EXPECT_EQ(qqgetbdf("missing.bdf"), 1);
}

TEST_F(Bdf, SizesAndOneReadPerFile)
{
    std::filesystem::create_directory("fonts");
    for (const char *f : {"complx12", "simplx10", "helve18"}) tvxtest::write_file(std::string("fonts/") + f + ".bdf", font());
    const std::string root = std::filesystem::current_path().string();
    const char *old = std::getenv("TORVEX");
    const std::string saved = old != nullptr ? old : "";
    setenv("TORVEX", root.c_str(), 1);
    short widths[209];
    int st = -1;
    const int cs = 0;
    struct Case {
        int family, height;
    } cases[] = {{1, 12}, {2, 9}, {3, 17}};
    for (const Case &c : cases) {
        qqbdf1(&c.family, &c.height, widths, &cs, &st);
        EXPECT_EQ(st, 0) << c.family;
        EXPECT_EQ(widths[65 - 32], 60);
        EXPECT_EQ(widths[66 - 32], 0);
    }
    // Loaded once: the file may go away.
    std::filesystem::remove("fonts/complx12.bdf");
    const int fam = 1, h = 11;
    qqbdf1(&fam, &h, widths, &cs, &st);
    EXPECT_EQ(st, 0);
    const int h18 = 30;
    qqbdf1(&fam, &h18, widths, &cs, &st);
    EXPECT_EQ(st, 1);
    setenv("TORVEX", saved.c_str(), 1);
}

TEST_F(Bdf, NothingWithoutARaster)
{
    tvxtest::write_file("f.bdf", font());
    ASSERT_EQ(qqgetbdf("f.bdf"), 0);
    qqvfin();
    draw(65, 2, 5, 0.0f);  // no raster: nothing, no crash
    int w = 20, h = 12;
    ASSERT_EQ(qqvini(2969, 2099, &w, &h, 1, 0, 0), 0);
}

TEST_F(Bdf, InstalledFontsLoadAndDraw)
{
    // TORVEX points at the build tree's installation root.
    short widths[209];
    int st = -1;
    const int cs = 1;
    for (int family = 1; family <= 3; family++)
        for (int h : {8, 12, 16, 30}) {
            qqbdf1(&family, &h, widths, &cs, &st);
            ASSERT_EQ(st, 0) << family << " " << h;
            EXPECT_GT(widths['W' - 32], widths['i' - 32]);
            EXPECT_GT(widths[196 - 32 + (127 - 196)], 0);  // code 127: A umlaut
        }
    draw('H', 2, 10, 0.0f);
    EXPECT_NE(lit().find('#'), std::string::npos);
}
