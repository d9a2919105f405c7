// Pixel mode on the raster devices and on PostScript and PDF, and the
// bitmap dump files of rimage and wimage.
#include <string>
#include <vector>

#include "common/tvxtest.h"
#include "devices/raster.h"
#include "raster/run_tool.h"

using tvxtest::Fresh;
using tvxtest::output_of;
using tvxtest::read_file;
using tvxtest::run_tool;
using tvxtest::start_plot;

namespace {

// A raster device plot of a small indexed raster.
void small_raster(int w = 20, int h = 10)
{
    // The default of 20 x 10 is what the array sizes and edge positions in the tests below are
    // worked out from.
    winsiz(w, h);
    start_plot("VIRT");
}

}  // namespace

TEST_F(Fresh, RowsAndRectanglesAreClippedToTheRaster)
{
    small_raster();
    imgini();
    const unsigned char row[5] = {1, 2, 3, 4, 5};
    // Starting at column -2, the entries 1 and 2 fall off the left edge and 3, 4, 5 land in
    // columns 0 to 2. Column 3 keeps its 0.
    wpxrow(row, -2, 0, 5);
    unsigned char got[4] = {0};
    rpxrow(got, 0, 0, 4);
    EXPECT_EQ(std::vector<int>(got, got + 4), (std::vector<int>{3, 4, 5, 0}));
    // A rectangle partly above the raster: rows from row 0 on, each from
    // its matching array row.
    const unsigned char rect[6] = {7, 7, 8, 8, 9, 9};
    // The array row {7, 7} belongs to row -1 and is dropped, so rows 0 and 1 must hold 8 and 9.
    wpixls(rect, 18, -1, 2, 3);
    unsigned char back[4] = {0};
    rpixls(back, 18, 0, 2, 2);
    EXPECT_EQ(std::vector<int>(back, back + 4), (std::vector<int>{8, 8, 9, 9}));
    // One column past the right edge: warning 58, nothing read.
    unsigned char none[6] = {42, 42, 42, 42, 42, 42};
    // Columns 18 to 20 are asked for and the last one is 19. Writing is clipped, but reading is
    // refused as a whole, and the 42 left in the array shows that nothing was stored.
    const std::string out = output_of([&] { rpixls(none, 18, 0, 3, 2); });
    EXPECT_NE(out.find("Warning  58"), std::string::npos) << out;
    EXPECT_EQ(none[0], 42);
    // Colours are taken modulo 256.
    wpixel(1, 1, 257);
    int c = -1;
    rpixel(1, 1, &c);
    EXPECT_EQ(c, 1);
    imgfin();
}

// Two pixels fill six bytes here, whereas the indexed mode of the test above uses one byte each.
TEST_F(Fresh, ArraysHoldThreeBytesAPixelInRgbMode)
{
    imgfmt("RGB");
    small_raster();
    imgmod("RGB");
    imgini();
    const unsigned char rgb[6] = {10, 20, 30, 40, 50, 60};
    wpxrow(rgb, 3, 2, 2);
    unsigned char back[6] = {0};
    rpxrow(back, 3, 2, 2);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(back), 6), std::string(reinterpret_cast<const char *>(rgb), 6));
    imgfin();
}

// Pixel mode is a state that imgini enters and imgfin leaves. Drawing or leaving without it gives
// warning 55, and entering it twice gives 54.
TEST_F(Fresh, PixelModeWarnings)
{
    small_raster();
    std::string out = output_of([] { wpixel(0, 0, 1); });
    EXPECT_NE(out.find("Warning  55"), std::string::npos) << out;
    imgini();
    out = output_of([] { imgini(); });
    EXPECT_NE(out.find("Warning  54"), std::string::npos) << out;
    imgfin();
    out = output_of([] { imgfin(); });
    EXPECT_NE(out.find("Warning  55"), std::string::npos) << out;
}

TEST_F(Fresh, DumpRoundTripAndRefusals)
{
    small_raster();
    imgini();
    // The largest value is 19 * 7 + 9 = 142, so nothing wraps at 256, and only pixel (0, 0) is 0.
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 20; x++) wpixel(x, y, x * 7 + y);
    std::vector<unsigned char> before(200);
    rpixls(before.data(), 0, 0, 20, 10);
    rimage("dump.img");
    // Without this wipe the comparison would pass even if wimage drew nothing.
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 20; x++) wpixel(x, y, 0);
    wimage("dump.img");
    std::vector<unsigned char> after(200);
    rpixls(after.data(), 0, 0, 20, 10);
    EXPECT_EQ(before, after);
    const std::string dump = read_file("dump.img");
    ASSERT_GE(dump.size(), 80u);
    EXPECT_EQ(dump.substr(0, 20), "!Bitmap TORVEX VIRT ");
    // 16 bits per pixel is refused; a missing file is a file error.
    std::string bad = dump;
    // Five characters replace five, so the fields behind this one keep their places. The number
    // stands at byte 44, after the 20 characters of the title and four fields of six.
    bad.replace(20 + 4 * 6, 5, "   16");
    tvxtest::write_file("bad.img", bad);
    std::string out = output_of([] { wimage("bad.img"); });
    EXPECT_NE(out.find("Warning  56"), std::string::npos) << out;
    out = output_of([] { wimage("missing.img"); });
    EXPECT_NE(out.find("Warning  36"), std::string::npos) << out;
    imgfin();
}

TEST_F(Fresh, PixelModeKeepsThePictureAtThePlotEnd)
{
    // imgfin keeps the raster, and a plot ended in pixel mode keeps what
    // pixel mode drew.
    winsiz(8, 6);
    start_plot("PPM");
    imgini();
    wpixel(2, 3, 1);
    errmod("PROT", "OFF");
    tvxfin();
    std::string rgb, why;
    ASSERT_TRUE(tvxtest::decode_rgb("torvex.ppm", &rgb, &why)) << why;
    ASSERT_EQ(rgb.size(), 8u * 6u * 3u);
    // Pixel (2, 3) of a raster 8 wide starts at byte (3 * 8 + 2) * 3 = 78. It is only compared
    // with the untouched corner pixel, so the test doesn't depend on which colour index 1 stands
    // for.
    const size_t at = (3 * 8 + 2) * 3;
    EXPECT_NE(rgb.substr(at, 3), rgb.substr(0, 3));
}

TEST_F(Fresh, PageDevicesPlaceTheirRasterAsAnImage)
{
    for (const char *dev : {"PDF", "POST"}) {
        const std::string file = std::string("torvex.") + (std::string(dev) == "PDF" ? "pdf" : "psc");
        start_plot(dev);
        imgsiz(16, 8);
        imgmod("RGB");
        imgini();
        std::vector<unsigned char> red(16 * 8 * 3);
        // Only the first byte of each triple is set, which makes every pixel pure red.
        for (size_t i = 0; i < red.size(); i += 3) red[i] = 255;
        wpixls(red.data(), 0, 0, 16, 8);
        imgfin();
        errmod("PROT", "OFF");
        tvxfin();
        if (file.ends_with(".pdf")) {
            // qpdf checks the structure of the file; pdfimages then shows that the raster arrived
            // as an image of 16 x 8.
            tvxtest::ToolResult r = run_tool({"qpdf", "--check", file});
            EXPECT_EQ(r.status, 0) << r.output;
            r = run_tool({"pdfimages", "-list", file});
            EXPECT_NE(r.output.find("16     8"), std::string::npos) << r.output;
        } else {
            const std::string ps = read_file(file);
            // A row of 16 pixels takes 48 bytes, and red pixels are written as the hex digits
            // FF0000.
            EXPECT_NE(ps.find("/picstr 48 string def"), std::string::npos);
            EXPECT_NE(ps.find("90 rotate"), std::string::npos);
            EXPECT_NE(ps.find("FF0000FF0000"), std::string::npos);
            // The nullpage device runs the whole PostScript program without producing output, so
            // the status tells whether the file can be interpreted.
            tvxtest::ToolResult r =
                run_tool({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", file});
            EXPECT_EQ(r.status, 0) << r.output;
        }
    }
}

// A negative position, a size of 0, an unknown keyword and a window of width 0 all end in the same
// warning 2.
TEST_F(Fresh, ImageSettingsCheckTheirArguments)
{
    std::string out = output_of([] { imgbox(-1, 5, 10, 10); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    out = output_of([] { imgsiz(0, 5); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    out = output_of([] { imgmod("XYZ"); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
    out = output_of([] { tifwin(0, 0, 0, 1); });
    EXPECT_NE(out.find("Warning   2"), std::string::npos) << out;
}
