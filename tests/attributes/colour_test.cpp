// Colour tables, the current colour, the basic colours, HSV conversions
// and the colour records that reach the GKSVEX metafile.
#include <cmath>
#include <cstring>
#include <vector>

#include "common/tvxtest.h"
#include "pdf/readers.h"

using tvxtest::Fresh;
using tvxtest::output_of;

// Opens a plot on the given device; the default writes the metafile torvex.met.
static void start(const char *device = "GKSV") { tvxtest::start_plot(device); }

namespace {


// Refers to the library's live record, so a reference taken once shows later changes. A test that
// needs the old values has to copy the record.
const glbvar &record() { return *qqgglb(); }

}  // namespace

// All tables are set one after another in the same plot, so each must fully replace the values
// left by the one before. The keyword "spec" shows that case does not matter. Setting a table also
// moves the foreground, the colour range and the second colour of the curve cycle.
TEST_F(Fresh, NamedTables)
{
    start();
    struct Case {
        const char *keyword, *name;
        int entry, value;       // one entry and its value
        int white, red, black;  // basic colours WHIT, RED, BLAC
        int upper, fore;        // upper bound and foreground
    } cases[] = {
        {"SMAL", "SMALL", 6, 0xff5500, 1, 2, 1, 9, 1},
        {"RAIN", "RAIN", 1, 0x220044, 255, 254, 0, 255, 255},
        {"spec", "SPEC", 1, 0xff00ff, 255, 254, 0, 255, 255},
        {"GREY", "GREY", 100, 0x646464, 255, 230, 255, 255, 255},
        {"RRAI", "RRAIN", 254, 0x220044, 255, 1, 0, 255, 255},
        {"RSPE", "RSPEC", 255, 0x000000, 255, 1, 0, 255, 255},
        {"RGRE", "RGREY", 100, 0x9b9b9b, 255, 25, 255, 255, 255},
        {"VGA", "VGA", 12, 0xff5555, 15, 4, 0, 15, 15},
        {"TEMP", "TEMP", 255, 0xffffff, 255, 254, 0, 255, 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword);
        setvlt(c.keyword);
        const glbvar &r = record();
        EXPECT_STREQ(getvlt(), c.name);
        EXPECT_EQ(r.colour.table[c.entry], c.value);
        EXPECT_EQ(r.colour.basic[0], c.white);
        EXPECT_EQ(r.colour.basic[1], c.red);
        EXPECT_EQ(r.colour.basic[8], c.black);
        EXPECT_EQ(r.colour.bound_hi, c.upper);
        EXPECT_EQ(r.colour.range_lo, 1);
        EXPECT_EQ(r.colour.range_hi, c.upper - 1);
        EXPECT_EQ(getclr(), c.fore);
        EXPECT_EQ(r.curve.colour_cycle[1], c.red);
    }
}

// Entry i holds what RAIN has at 255 - i: 0x220044 moves from entry 1 to 254, and red from 254 to
// 1.
TEST_F(Fresh, ReversedRainbow)
{
    start();
    setvlt("RRAI");
    const glbvar &r = record();
    EXPECT_EQ(r.colour.table[0], 0xffffff);
    EXPECT_EQ(r.colour.table[1], 0xff0000);
    EXPECT_EQ(r.colour.table[254], 0x220044);
    EXPECT_EQ(r.colour.table[255], 0x000000);
}

// The temperature table against its definition in whole numbers:
// trunc(1.7 i + 0.5) = (17 i + 5) div 10 and so on.
TEST_F(Fresh, TemperatureTable)
{
    start();
    setvlt("TEMP");
    // Whole numbers keep the expected values free of rounding in floating point. Entry 200 has red
    // 255, green (34 * 80 + 9) / 18 = 151 and blue (102 * 10 + 13) / 26 = 39. Red is held at 255
    // from entry 150 on, where the formula reaches it.
    for (int i = 0; i < 256; i++) {
        const int red = i <= 149 ? (17 * i + 5) / 10 : 255;
        const int green = i <= 119 ? 0 : (34 * (i - 120) + 9) / 18;
        const int blue = i <= 189 ? 0 : (102 * (i - 190) + 13) / 26;
        EXPECT_EQ(record().colour.table[i], red * 65536 + green * 256 + blue) << i;
    }
}

// Devices that draw dark on white paper: CGM, WMF, Java and POST.
TEST_F(Fresh, PaperWhiteDevices)
{
    start("CGM");
    EXPECT_EQ(getclr(), 0);  // foreground
    EXPECT_EQ(record().colour.back, 255);
    // White names the ink on these devices, not the paper: it selects entry 0, the same as the
    // foreground, while the background is 255.
    color("WHIT");
    EXPECT_EQ(getclr(), 0);
    color("BACK");
    EXPECT_EQ(getclr(), 255);
    color("fore");
    EXPECT_EQ(getclr(), 0);
    // A table set by name brings its own background and foreground, which replace the pair 255 and
    // 0 of the plot start.
    setvlt("SMAL");
    EXPECT_EQ(record().colour.back, 0);
    EXPECT_EQ(getclr(), 1);
}

TEST_F(Fresh, PostScriptStartsWithReversedGrey)
{
    start("POST");
    EXPECT_STREQ(getvlt(), "RGREY");
    // Looks the colour up through the current index, so the check holds for whichever entry serves
    // as the foreground.
    EXPECT_EQ(record().colour.table[getclr()], 0x000000);  // black ink
    setvlt("SMAL");  // white first on POST
    EXPECT_EQ(record().colour.table[0], 0xffffff);
    EXPECT_EQ(record().colour.table[1], 0x000000);
}

// A reversed screen on PDF gives black on white.
TEST_F(Fresh, ReversedScreen)
{
    // The screen mode is set before the plot start, which builds the table from it.
    scrmod("REVE");
    start("PDF");
    const glbvar &r = record();
    EXPECT_EQ(r.colour.table[0], 0xffffff);
    EXPECT_EQ(r.colour.table[255], 0x000000);
    EXPECT_EQ(getclr(), 255);
    // The bounds run downwards on a reversed screen, from 255 to 0, yet the range restored by the
    // reset below still runs upwards from 1 to 254.
    EXPECT_EQ(r.colour.bound_lo, 255);
    EXPECT_EQ(r.colour.bound_hi, 0);
    reset("COLR");
    EXPECT_EQ(r.colour.range_lo, 1);
    EXPECT_EQ(r.colour.range_hi, 254);
}

// No plot is started: the modes are stored at level 0 already. Each keyword replaces the stored
// value instead of adding to it, so REVE after NOER gives 2, not 3, and NORE returns to the same 0
// as ERAS.
TEST_F(Fresh, ScreenModeKeywords)
{
    struct Case {
        const char *keyword;
        int stored;
    } cases[] = {{"ERAS", 0}, {"NOER", 1}, {"REVE", 2}, {"NORE", 0}, {"AUTO", 4}};
    for (const Case &c : cases) {
        scrmod(c.keyword);
        EXPECT_EQ(record().modes.screen_mode, c.stored) << c.keyword;
    }
    clrmod("FULL");
    EXPECT_EQ(record().colour.mode, 1);
}

// The device keeps its table: a request for another one leaves SMALL in place.
TEST_F(Fresh, KyoceraUsesTheSmallTable)
{
    start("KYOC");
    EXPECT_STREQ(getvlt(), "SMALL");
    setvlt("RAIN");
    EXPECT_STREQ(getvlt(), "SMALL");
}

TEST_F(Fresh, NearestEntry)
{
    start();
    setrgb(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(getclr(), 254);
    // Components a thousandth outside 0 to 1 are accepted as rounding noise; the 1.01 further down
    // is refused and leaves the current colour alone.
    setrgb(1.001f, -0.001f, 0.0f);
    EXPECT_EQ(getclr(), 254);
    setvlt("SMAL");
    // Grey 0.5 becomes 128, and the distances add the absolute differences of the components: 127
    // + 43 + 128 = 298 for ff5500 against 3 * 127 = 381 for white.
    setrgb(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(getclr(), 6);  // ff5500 at distance 298, white at 381
    const std::string out = output_of([] { setrgb(1.01f, 0.0f, 0.0f); });
    EXPECT_EQ(out, " <<<< Warning   2: Incorrect parameter in SETRGB!\n");
    EXPECT_EQ(getclr(), 6);
}

TEST_F(Fresh, SingleEntriesAndComponents)
{
    start();
    setind(7, 1.0f, 0.5f, 0.0f);
    // 0.5 * 255 = 127.5 is rounded up to 128, or 0x80. The table keeps bytes, so reading the entry
    // back gives 128/255 and not 0.5.
    EXPECT_EQ(record().colour.table[7], 0xff8000);
    float r = -1, g = -1, b = -1;
    getind(7, &r, &g, &b);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    setclr(7);
    getrgb(&r, &g, &b);
    EXPECT_FLOAT_EQ(g, 128.0f / 255.0f);

    // Bad arguments warn and change nothing.
    const glbvar before = record();
    // Ten calls, each with one argument just outside its range or an unknown keyword; the count
    // below expects exactly one line of output from each.
    const std::string out = output_of([] {
        setind(256, 0.0f, 0.0f, 0.0f);
        setind(3, 1.5f, 0.0f, 0.0f);
        setclr(-1);
        setclr(256);
        clrcyc(0, 3);
        clrcyc(1, 300);
        pagfll(256);
        float x, y, z;
        getind(-1, &x, &y, &z);
        color("PINK");
        setvlt("PINK");
    });
    EXPECT_EQ(tvxtest::lines_of(out).size(), 10u) << out;
    // The snapshot is a copy of the whole record, so comparing the arrays byte by byte finds a
    // change in any entry, not just in those named by the calls.
    EXPECT_EQ(std::memcmp(record().colour.table, before.colour.table, sizeof before.colour.table), 0);
    EXPECT_EQ(record().colour.current, 7);
    EXPECT_EQ(std::memcmp(record().curve.colour_cycle, before.curve.colour_cycle, sizeof before.curve.colour_cycle),
              0);
    // Cycle positions count from 1, so position 30 is stored at index 29.
    clrcyc(30, 9);
    EXPECT_EQ(record().curve.colour_cycle[29], 9);
}

// The exchange follows the foreground of the current table: entries 0 and 255 with the default
// table, 0 and 15 with VGA.
TEST_F(Fresh, RevscrExchangesBackgroundAndForeground)
{
    start();
    revscr();
    EXPECT_EQ(record().colour.table[0], 0xffffff);
    EXPECT_EQ(record().colour.table[255], 0x000000);
    setvlt("VGA");
    revscr();
    EXPECT_EQ(record().colour.table[0], 0xffffff);
    EXPECT_EQ(record().colour.table[15], 0x000000);
}

// A user table made at level 0 is kept by the plot start; a later setvlt
// replaces it.
TEST_F(Fresh, UserTable)
{
    const float r[3] = {0.0f, 1.0f, 0.2f}, g[3] = {0.0f, 0.0f, 0.4f}, b[3] = {0.0f, 0.0f, 0.6f};
    myvlt(r, g, b, 3);
    start();
    EXPECT_EQ(record().colour.table[1], 0xff0000);
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, which are 0x33, 0x66 and 0x99.
    EXPECT_EQ(record().colour.table[2], 0x336699);
    // The plot start clears the mark of a user table once it has kept the table.
    EXPECT_EQ(record().colour.user_table, 0);
    setvlt("RAIN");
    EXPECT_EQ(record().colour.table[1], 0x220044);

    // One bad component: nothing at all is written.
    const float bad[3] = {0.5f, 0.5f, 1.5f};
    const std::string out = output_of([&] { myvlt(bad, g, b, 3); });
    EXPECT_EQ(out, " <<<< Warning   2: Incorrect parameter in MYVLT!\n");
    // The bad component stands in the third colour. Had the first been written before the check
    // reached it, entry 0 would now hold a dark red instead of 0.
    EXPECT_EQ(record().colour.table[0], 0);
    // Counts outside 1 to 256 and a null array are refused as well; the captured text is not
    // examined, only that entry 1 keeps its rainbow value.
    output_of([&] {
        myvlt(r, g, b, 0);
        myvlt(r, g, b, 257);
        myvlt(nullptr, g, b, 3);
    });
    EXPECT_EQ(record().colour.table[1], 0x220044);
}

// Hue is in degrees from 0 to 360, saturation and value from 0 to 1. With saturation 0 the hue has
// no effect, as the case with hue 200 shows.
TEST_F(Fresh, HsvConversions)
{
    struct Case {
        float h, s, v, r, g, b;
    } cases[] = {
        {0, 1, 1, 1, 0, 0},        {30, 1, 1, 1, 0.5f, 0}, {60, 1, 1, 1, 1, 0},        {120, 1, 1, 0, 1, 0},
        {180, 1, 1, 0, 1, 1},      {240, 0.5f, 1, 0.5f, 0.5f, 1}, {300, 1, 0.5f, 0.5f, 0, 0.5f},
        {360, 1, 1, 1, 0, 0},      {200, 0, 0.3f, 0.3f, 0.3f, 0.3f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.h);
        float r, g, b;
        hsvrgb(c.h, c.s, c.v, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 1e-6);
        EXPECT_NEAR(g, c.g, 1e-6);
        EXPECT_NEAR(b, c.b, 1e-6);
    }
    float h, s, v;
    rgbhsv(0, 1, 0, &h, &s, &v);
    EXPECT_FLOAT_EQ(h, 120);
    EXPECT_FLOAT_EQ(s, 1);
    EXPECT_FLOAT_EQ(v, 1);
    // Grey has no hue and reports 0, whereas pure red reports 360, so a result of 0 does not mean
    // red.
    rgbhsv(0.3f, 0.3f, 0.3f, &h, &s, &v);
    EXPECT_FLOAT_EQ(h, 0);
    EXPECT_FLOAT_EQ(s, 0);
    EXPECT_FLOAT_EQ(v, 0.3f);
    rgbhsv(1, 0, 0, &h, &s, &v);
    EXPECT_FLOAT_EQ(h, 360);  // pure red

    // Round trips over a grid of colours away from grey.
    for (int hi = 1; hi < 36; hi++) {
        // Hues run from 10 to 350 degrees, which leaves out red, where 0 and 360 stand for the
        // same colour and a round trip could return the other one.
        for (float sv : {0.25f, 1.0f}) {
            float r, g, b, h2, s2, v2;
            hsvrgb(10.0f * hi, sv, 0.8f, &r, &g, &b);
            rgbhsv(r, g, b, &h2, &s2, &v2);
            EXPECT_NEAR(h2, 10.0f * hi, 1e-3) << hi;
            EXPECT_NEAR(s2, sv, 1e-5);
            EXPECT_NEAR(v2, 0.8f, 1e-6);
        }
    }

    // Out of range: warning 2 and the outputs stay untouched.
    float r = -7, g = -7, b = -7;
    // One argument too large, one negative and one component above 1; the starting value -7 is
    // outside every valid result, so any write to the outputs would show.
    const std::string out = output_of([&] {
        hsvrgb(361, 1, 1, &r, &g, &b);
        hsvrgb(10, -0.1f, 1, &r, &g, &b);
        rgbhsv(0, 2, 0, &r, &g, &b);
    });
    EXPECT_EQ(tvxtest::lines_of(out).size(), 3u);
    EXPECT_EQ(r, -7);
    EXPECT_EQ(g, -7);
}

// Every colour change reaches the metafile through qqsclr: the foreground
// of the plot start, then each new colour once.
TEST_F(Fresh, ColoursInTheMetafile)
{
    start();
    // The second call sets the colour already current and must add no record.
    setclr(3);
    setclr(3);
    color("RED");
    tvxfin();
    tvxtest::GksFile f = tvxtest::decode_gksvex(tvxtest::read_file("torvex.met"));
    std::vector<int> colours;
    for (const tvxtest::GksItem &it : f.items)
        if (it.pen == 0) colours.push_back(it.colour);
    // 255 is the foreground of the plot start and 254 is red in the default table; the repeated 3
    // appears once.
    EXPECT_EQ(colours, (std::vector<int>{255, 3, 254}));
}

// The table reaches the raster palette: a page filled with colour 254 is
// red with the rainbow, and blue after setind; ImageMagick reads the PNG.
TEST_F(Fresh, PaletteReachesTheRaster)
{
    struct Case {
        bool blue;
        const char *hex;
    } cases[] = {{false, "FF0000"}, {true, "0000FF"}};
    for (const Case &c : cases) {
        start("PNG");
        // The entry is changed after the plot start and before the fill, so the raster must use
        // the table as changed, not the one the plot began with.
        if (c.blue) setind(254, 0.0f, 0.0f, 1.0f);
        pagfll(254);
        tvxfin();
        const std::vector<std::string> args = {"convert", "torvex.png", "-format", "%[hex:p{10,10}]", "info:"};
        const readers::Result r = readers::run(args);
        EXPECT_EQ(r.status, 0) << readers::describe(args, r);
        EXPECT_EQ(r.out, c.hex);
        // Removes the picture so that the second case cannot pass or fail on the file of the
        // first.
        std::filesystem::remove("torvex.png");
    }
}
