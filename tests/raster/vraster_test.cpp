// The virtual raster: creation and size rule, fills, lines, boxes,
// triangles, pixels, rows and the bitmap dump.
#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "common/tvxtest.h"
#include "devices/raster.h"

using tvxtest::Fresh;

namespace {

// A palette whose entries all differ: red = index.
void distinct_palette()
{
    int32_t table[256];
    // Each entry packs 0xRRGGBB: entry 10 is red 10, green 245, blue 370 & 0xFF = 114, so
    // 0x0AF572. With no two entries equal, a colour read from an RGB raster leads back to exactly
    // one index.
    for (int i = 0; i < 256; i++) table[i] = (i << 16) | ((255 - i) << 8) | ((i * 37) & 0xFF);
    qqvvlt(0, table);
}

// Pixels set to a colour index in an indexed raster of w x h.
std::set<std::pair<int, int>> pixels_of(int w, int h, int colour)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (qqvrpx(x, y) == colour) out.insert({x, y});
    return out;
}

class Raster : public Fresh {
protected:
    // The fifth argument 1 makes qqvini take the size passed in; with 0, as in the size rule test,
    // it works the size out from the page and writes it back. A failed ASSERT here leaves only
    // this helper, so the calling test would still run on.
    void make(int w, int h, int rgb, int screen = 0)
    {
        int ww = w, hh = h;
        ASSERT_EQ(qqvini(2969, 2099, &ww, &hh, 1, screen, rgb), 0);
    }
    void TearDown() override
    {
        // Some tests have already called qqvfin themselves by now, so it has to tolerate a second
        // call with no raster open.
        qqvfin();
        Fresh::TearDown();
    }
};

}  // namespace

TEST_F(Raster, SizeRuleAndRowBytes)
{
    // The longer page side gets 853 pixels and the shorter 603; a square page counts as upright.
    // Rows are padded to a multiple of 4 bytes: 853 indices take 856, and 853 * 3 = 2559 RGB bytes
    // take 2560.
    struct Case {
        int page_w, page_h, rgb, w, h, bpr;
    } cases[] = {
        {2969, 2099, 0, 853, 603, 856},
        {2969, 2099, 1, 853, 603, 2560},
        {2099, 2099, 0, 603, 853, 604},
        {2099, 2969, 1, 603, 853, 1812},
    };
    for (const Case &c : cases) {
        int w = 0, h = 0;
        ASSERT_EQ(qqvini(c.page_w, c.page_h, &w, &h, 0, 0, c.rgb), 0);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(qqvbpr(), c.bpr);
        EXPECT_EQ(qqvshr().nuclp, c.w - 1);
        EXPECT_EQ(qqvshr().nvclp, c.h - 1);
        qqvfin();
    }
}

TEST_F(Raster, InitialFillAndErase)
{
    struct Case {
        int rgb, screen, byte;
    } cases[] = {{1, 2, 255}, {1, 0, 0}, {0, 2, 0}, {0, 0, 0}};
    for (const Case &c : cases) {
        make(5, 3, c.rgb, c.screen);
        // The 0x55 filling shows that qqvrdr really wrote the bytes compared below. A negative
        // count asks for RGB triples, hence 5 * 3 * 3 = 45 bytes instead of 15.
        std::vector<unsigned char> row(static_cast<size_t>(qqvbpr()) * 3, 0x55);
        distinct_palette();
        qqvclr(9);
        qqvfll(0, 0, 4, 2, 9);
        qqvers();
        qqvrdr(row.data(), 0, 0, c.rgb ? -5 : 5, 3);
        const size_t n = static_cast<size_t>(c.rgb ? 45 : 15);
        EXPECT_TRUE(std::all_of(row.begin(), row.begin() + static_cast<long>(n),
                                [&](unsigned char b) { return b == c.byte; }))
            << c.rgb << " " << c.screen;
        qqvfin();
    }
}

TEST_F(Raster, LinesSetTheSamePixelsBothWays)
{
    struct Case {
        int x1, y1, x2, y2;
        std::set<std::pair<int, int>> expect;
    } cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {2, 2, 2, 2, {{2, 2}}},
        {0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
        {1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {4, 1, 0, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    };
    make(6, 5, 0);
    for (const Case &c : cases) {
        for (int reverse = 0; reverse < 2; reverse++) {
            // Erasing first keeps pixels of the previous line out of the set, which is compared
            // exactly.
            qqvers();
            qqvclr(7);
            if (reverse)
                qqvlin(c.x2, c.y2, c.x1, c.y1);
            else
                qqvlin(c.x1, c.y1, c.x2, c.y2);
            EXPECT_EQ(pixels_of(6, 5, 7), c.expect) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        }
    }
}

TEST_F(Raster, LinesAndBoxesStayInsideTheRaster)
{
    make(4, 3, 1);
    distinct_palette();
    qqvclr(20);
    qqvlin(-10, -5, 20, 8);
    qqvlin(-100, 1, 100, 1);
    // The box covers all 4 * 3 pixels once clipped, hiding the two lines before it; those only
    // have to run with their ends far outside.
    qqvfll(-5, -5, 50, 50, 30);
    qqvfll(3, 0, 1, 2, 40);  // x1 > x2: nothing
    EXPECT_EQ(pixels_of(4, 3, 30).size(), 12u);
    EXPECT_EQ(qqvrpx(-1, 0), 0);
    EXPECT_EQ(qqvrpx(4, 0), 0);
    EXPECT_EQ(qqvrpx(0, 3), 0);
    unsigned char rgb[3] = {1, 2, 3};
    qqvrdr(rgb, 10, 10, -1, 1);  // outside: zero bytes
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
}

TEST_F(Raster, BoxKeepsTheCurrentColour)
{
    make(4, 4, 0);
    qqvclr(5);
    qqvfll(0, 0, 1, 1, 9);
    // The column x = 3 does not touch the box, so its four pixels show that the line still uses 5
    // from qqvclr and not the box's 9.
    qqvlin(3, 0, 3, 3);
    EXPECT_EQ(pixels_of(4, 4, 9).size(), 4u);
    EXPECT_EQ(pixels_of(4, 4, 5).size(), 4u);
}

TEST_F(Raster, TrueColourPixelsReadBackAsNearestEntries)
{
    make(3, 2, 1);
    distinct_palette();
    // An RGB raster holds the colour and not the index, so qqvrpx has to search the palette for
    // it.
    qqvwpx(1, 1, 7);
    EXPECT_EQ(qqvrpx(1, 1), 7);
    int32_t table[256] = {0};
    table[3] = 0x112233;
    table[7] = 0x112233;  // an earlier entry of the same colour wins
    qqvvlt(0, table);
    qqvwpx(2, 0, 7);
    EXPECT_EQ(qqvrpx(2, 0), 3);
}

TEST_F(Raster, RowsBetweenKinds)
{
    make(4, 1, 0);
    distinct_palette();
    // These are exactly palette entries 10 and 200, so storing them in an indexed raster must give
    // those indices. The count -2 below means two triples, placed at x = 1 and 2.
    const unsigned char triples[6] = {10, 245, (10 * 37) & 0xFF, 200, 55, (200 * 37) & 0xFF};
    qqvrow(triples, 1, 0, -2);
    const unsigned char idx[1] = {77};
    qqvrow(idx, 3, 0, 1);
    unsigned char out[4];
    qqvrdr(out, 0, 0, 4, 1);
    EXPECT_EQ(out[1], 10);
    EXPECT_EQ(out[2], 200);
    EXPECT_EQ(out[3], 77);
    unsigned char rgb[12];
    qqvrdr(rgb, 0, 0, -4, 1);
    // Pixel 3 starts at byte 3 * 3 = 9; its index 77 is expanded through the palette to red 77 and
    // green 178.
    EXPECT_EQ(rgb[9], 77);
    EXPECT_EQ(rgb[10], 255 - 77);
}

TEST_F(Raster, TrianglesAreFilled)
{
    make(10, 10, 0);
    struct Case {
        int x[3], y[3];
        size_t pixels;
    } cases[] = {
        {{0, 4, 0}, {0, 0, 4}, 15},  // flat top, right angle: rows of 5, 4, 3, 2, 1
        {{0, 0, 4}, {0, 4, 4}, 15},  // flat bottom
        {{2, 2, 2}, {3, 3, 3}, 1},   // one point
        {{1, 5, 3}, {6, 6, 6}, 5},   // one row
    };
    for (const Case &c : cases) {
        qqvers();
        qqvftr(c.x, c.y, 12);
        EXPECT_EQ(pixels_of(10, 10, 12).size(), c.pixels) << c.x[0] << c.y[0];
    }
    // A triangle partly outside is cut at the raster's edges.
    qqvers();
    // All three corners lie outside, but the edges pass clear of the 10 x 10 raster, which is
    // wholly inside the triangle. The check asks only for more than half of it.
    const int x[3] = {-20, 30, 5}, y[3] = {-20, 5, 30};
    qqvftr(x, y, 3);
    EXPECT_GT(pixels_of(10, 10, 3).size(), 50u);
}

TEST_F(Raster, SizesThatDoNotFitAreRefused)
{
    // 50000 * 50000 exceeds a 32-bit int; 40000 * 40000 fits but not times 3 bytes; INT32_MAX
    // pixels overflow within a single RGB row.
    struct Case {
        int w, h, rgb;
    } cases[] = {{50000, 50000, 0}, {40000, 40000, 1}, {0, 10, 0}, {10, -1, 1}, {INT32_MAX, 1, 1}};
    for (const Case &c : cases) {
        int w = c.w, h = c.h;
        EXPECT_EQ(qqvini(2969, 2099, &w, &h, 1, 0, c.rgb), 1) << c.w << "x" << c.h;
        EXPECT_FALSE(qqvhas());
        qqvlin(0, 0, 5, 5);  // no raster: nothing happens
        qqvfll(0, 0, 5, 5, 1);
        EXPECT_EQ(qqvrpx(0, 0), 0);
    }
}

TEST_F(Raster, BitmapDumpRoundTrip)
{
    make(5, 3, 0);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) qqvwpx(x, y, x * 10 + y);
    ASSERT_EQ(qqvfil("dump.img", 0), 0);
    const std::string file = tvxtest::read_file("dump.img");
    // An 80-byte header is followed by the padded rows, 8 bytes for 5 pixels.
    ASSERT_EQ(file.size(), 80u + 8u * 3u);
    EXPECT_EQ(file.substr(0, 20), "!Bitmap TORVEX VIRT ");
    EXPECT_EQ(file.substr(20, 60), "    5     3     8     8     8    32     0     1     0       ");
    // Cleared so that the values compared next can come only from the file.
    qqvers();
    ASSERT_EQ(qqvfil("dump.img", 1), 0);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(qqvrpx(x, y), x * 10 + y);
    // Into a larger raster: the top left corner, row by row.
    qqvfin();
    make(7, 4, 0);
    ASSERT_EQ(qqvfil("dump.img", 1), 0);
    EXPECT_EQ(qqvrpx(4, 2), 42);
    EXPECT_EQ(qqvrpx(6, 3), 0);
    // Not a dump, or a depth the raster cannot take.
    tvxtest::write_file("bad.img", std::string(80, 'x'));
    EXPECT_EQ(qqvfil("bad.img", 1), 3);
    std::string deep = file;
    // Header fields are 5 wide and 6 apart from byte 20, so byte 44 starts the fifth one, the 8
    // that becomes 16.
    deep.replace(44, 5, "   16");
    tvxtest::write_file("deep.img", deep);
    EXPECT_EQ(qqvfil("deep.img", 1), 3);
    EXPECT_EQ(qqvfil("missing.img", 1), 1);
}

// Crafted dump headers: an index base far outside a byte (only its value
// modulo 256 enters the conversion) and rows longer than the file holds.
TEST_F(Raster, CraftedBitmapDumpHeaders)
{
    make(4, 2, 0);
    const std::string pixels(8, '\x05');
    // The fourth field is the row length in bytes and the last the index base. The base conversion
    // applies when the eighth field is 0; with 1, as in the round trip, indices come back
    // unchanged. For base 255, (5 - 255) * 2 - 1 = -501, and -501 + 512 = 11.
    struct Case {
        const char *fields;
        int status, pixel;  // the status, and pixel (0, 0) afterwards (-1 not looked at)
    } cases[] = {
        // base -2000000000 is 0 modulo 256: (5 - 0) * 2 - 1 = 9
        {"4 2 8 4 8 32 0 0 -2000000000", 0, 9},
        {"4 2 8 4 8 32 0 0 2147483647", 0, 11},  // 255: (5 - 255) * 2 - 1 modulo 256
        {"4 2 8 2000000000 8 32 0 1 0", 0, -1},
        {"4 2000000000 8 4 8 32 0 1 0", 0, -1},
        {"0 2 8 4 8 32 0 1 0", 3, -1},
    };
    for (const Case &c : cases) {
        std::string header = "!Bitmap TORVEX VIRT " + std::string(c.fields);
        // Pixel data begins at byte 80, so the shorter field text is padded with blanks up to
        // there.
        header.resize(80, ' ');
        tvxtest::write_file("crafted.img", header + pixels);
        qqvers();
        EXPECT_EQ(qqvfil("crafted.img", 1), c.status) << c.fields;
        if (c.pixel >= 0) {
            EXPECT_EQ(qqvrpx(0, 0), c.pixel) << c.fields;
        }
    }
}
