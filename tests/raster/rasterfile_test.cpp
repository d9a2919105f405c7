// The raster devices and the raster file writers, checked with independent
// readers: pngcheck, tiffinfo and ImageMagick.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/tvxtest.h"
#include "devices/devices.h"
#include "devices/raster.h"
#include "raster/run_tool.h"

using tvxtest::Fresh;
using tvxtest::read_file;
using tvxtest::run_tool;

namespace {

uint32_t be32(const std::string &s, size_t at)
{
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

uint32_t le16(const std::string &s, size_t at) { return uint32_t(uint8_t(s[at])) | (uint32_t(uint8_t(s[at + 1])) << 8); }

uint32_t le32(const std::string &s, size_t at) { return le16(s, at) | (le16(s, at + 2) << 16); }

struct Chunk {
    std::string type;
    uint32_t length;
};

std::vector<Chunk> png_chunks(const std::string &png)
{
    std::vector<Chunk> out;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = be32(png, at);
        out.push_back({png.substr(at + 4, 4), len});
        at += 12 + len;
    }
    return out;
}

// Colour table whose entries all differ (red = index), loaded as the
// colour table of the record and the raster's palette.
void distinct_table(glbvar *rec, int table_no = 1)
{
    for (int i = 0; i < 256; i++) rec->colour.table[i] = (i << 16) | ((255 - i) << 8) | ((i * 37) & 0xFF);
    rec->colour.table_no = table_no;
    qqvvlt(table_no, rec->colour.table);
}

class Device : public Fresh {
protected:
    // Starts a plot on a raster device, optionally with a given raster size.
    glbvar *start(const char *keyword, int w = 0, int h = 0, bool rgb = false)
    {
        metafl(keyword);
        if (rgb) imgfmt("RGB");
        glbvar *rec = qqgglb();
        if (w > 0) {
            rec->window.mode = 2;
            rec->window.req_w = w;
            rec->window.req_h = h;
        }
        testing::internal::CaptureStdout();
        tvxini();
        errmod("PROT", "OFF");
        return rec;
    }
    std::string finish()
    {
        tvxfin();
        return testing::internal::GetCapturedStdout();
    }
    // A picture of varied colours: every pixel its own index pattern, and
    // on larger rasters a line and a box drawn through the dispatch.
    void draw(glbvar *rec)
    {
        const int w = rec->window.w, h = rec->window.h;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) qqvwpx(x, y, (x * 7 + y * 13) % 256);
        if (w > 50) {
            qqsclr(rec, 200);
            xjdraw(rec, 100, 100, 3);
            xjdraw(rec, 2800, 1900, 2);
            dbox(rec, 500, 500, 900, 800, 77);
        }
    }
    std::string snapshot(glbvar *rec)
    {
        std::string rgb(static_cast<size_t>(rec->window.w) * rec->window.h * 3, '\0');
        qqvrdr(reinterpret_cast<unsigned char *>(rgb.data()), 0, 0, -rec->window.w, rec->window.h);
        return rgb;
    }
};

struct Format {
    const char *keyword, *file;
    std::vector<std::string> reader;  // the validating reader, file appended
    const char *ok;                   // text its output must hold
};

const Format formats[] = {
    {"PNG", "torvex.png", {"pngcheck"}, "OK"},
    {"TIFF", "torvex.tif", {"tiffinfo"}, "Image Width"},
    {"PPM", "torvex.ppm", {"identify"}, "PPM"},
    {"BMP", "torvex.bmp", {"identify"}, "BMP"},
    {"GIF", "torvex.gif", {"identify"}, "GIF"},
};

}  // namespace

// Every format, indexed and true colour, at the default size and at small
// sizes (one and two rows included): the reader accepts the file and
// ImageMagick decodes exactly the pixels of the raster.
TEST_F(Device, EveryFormatDecodesToTheRasterPixels)
{
    struct Size {
        int w, h;
    } sizes[] = {{0, 0}, {5, 1}, {3, 2}, {1, 1}, {17, 9}};
    for (const Format &f : formats) {
        for (int rgb = 0; rgb < 2; rgb++) {
            for (const Size &sz : sizes) {
                SCOPED_TRACE(std::string(f.keyword) + (rgb ? " RGB " : " IND ") + std::to_string(sz.w) + "x" +
                             std::to_string(sz.h));
                glbvar *rec = start(f.keyword, sz.w, sz.h, rgb == 1);
                distinct_table(rec);
                draw(rec);
                const int w = rec->window.w, h = rec->window.h;
                const std::string expect = snapshot(rec);
                EXPECT_EQ(finish(), "");
                std::vector<std::string> args = f.reader;
                args.push_back(f.file);
                tvxtest::ToolResult r = run_tool(args);
                EXPECT_EQ(r.status, 0) << r.output;
                EXPECT_NE(r.output.find(f.ok), std::string::npos) << r.output;
                EXPECT_EQ(r.output.find("rror"), std::string::npos) << r.output;
                EXPECT_EQ(r.output.find("arning"), std::string::npos) << r.output;
                r = run_tool({"identify", "-format", "%w %h", f.file});
                EXPECT_EQ(r.output, std::to_string(w) + " " + std::to_string(h));
                std::string got, why;
                ASSERT_TRUE(tvxtest::decode_rgb(f.file, &got, &why)) << why;
                EXPECT_TRUE(got == expect) << "pixels differ";
                std::remove(f.file);
                qqsglb(1);
            }
        }
    }
}

// metafl("PNG") with pagfll(254) and the default rainbow table: every pixel
// has the rainbow's colour 254 (pure red).
TEST_F(Device, FullPageFillInOneColour)
{
    start("PNG");
    pagfll(254);
    finish();
    tvxtest::ToolResult r = run_tool({"pngcheck", "torvex.png"});
    EXPECT_EQ(r.status, 0) << r.output;
    r = run_tool({"identify", "-format", "%k %[pixel:p{0,0}]", "torvex.png"});
    EXPECT_EQ(r.output, "1 srgb(255,0,0)");
}

TEST_F(Device, PngChunksFollowTableTransparencyAndKind)
{
    struct Case {
        int table_no;
        bool rgb, transp;
        std::vector<std::string> types;
        uint32_t plte, trns;
        int colour_type;
    } cases[] = {
        {0, false, false, {"IHDR", "PLTE", "IDAT", "IEND"}, 768, 0, 3},
        {7, false, false, {"IHDR", "PLTE", "IDAT", "IEND"}, 768, 0, 3},
        {1, false, true, {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}, 768, 1, 3},
        {1, true, false, {"IHDR", "IDAT", "IEND"}, 0, 0, 2},
        {2, true, true, {"IHDR", "tRNS", "IDAT", "IEND"}, 0, 6, 2},
    };
    for (const Case &c : cases) {
        if (c.transp) pngmod("ON", "TRAN");
        glbvar *rec = start("PNG", 40, 30, c.rgb);
        distinct_table(rec, c.table_no);
        for (int i = 0; i < 9; i++) qqvwpx(i, i, i);
        finish();
        const std::string png = read_file("torvex.png");
        std::vector<Chunk> chunks = png_chunks(png);
        std::vector<std::string> types;
        for (const Chunk &k : chunks) types.push_back(k.type);
        EXPECT_EQ(types, c.types) << c.table_no;
        for (const Chunk &k : chunks) {
            if (k.type == "PLTE") {
                EXPECT_EQ(k.length, c.plte);
            }
            if (k.type == "tRNS") {
                EXPECT_EQ(k.length, c.trns);
            }
        }
        EXPECT_EQ(uint8_t(png[25]), c.colour_type);
        tvxtest::ToolResult r = run_tool({"pngcheck", "torvex.png"});
        EXPECT_EQ(r.status, 0) << r.output;
        std::remove("torvex.png");
        qqsglb(1);
    }
}

TEST_F(Device, PngIntoMemory)
{
    glbvar *rec = start("PNG", 60, 40);
    distinct_table(rec);
    draw(rec);
    const int n = rbfpng(nullptr, 0);
    ASSERT_GT(n, 60);
    std::vector<char> buf(static_cast<size_t>(n) + 8, '\x5a');
    EXPECT_EQ(rbfpng(buf.data(), 0), n);
    EXPECT_EQ(buf[0], '\x5a');  // size 0 only measures
    EXPECT_EQ(rbfpng(buf.data(), n), n);
    EXPECT_EQ(buf[static_cast<size_t>(n)], '\x5a');
    rpng("copy.png");
    EXPECT_EQ(std::string(buf.data(), static_cast<size_t>(n)), read_file("copy.png"));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(rbfpng(buf.data(), n - 1), 0);
    EXPECT_EQ(rbfpng(buf.data(), -5), 0);
    out = finish();
    EXPECT_NE(out.find("Warning 101: Buffer too small for PNG file in RBFPNG"), std::string::npos) << out;
    tvxtest::ToolResult r = run_tool({"pngcheck", "copy.png"});
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(Device, TiffLayout)
{
    struct Case {
        bool rgb;
        int h;
        uint32_t entries;
    } cases[] = {{false, 4, 14}, {true, 4, 13}, {false, 1, 14}, {true, 2, 13}};
    for (const Case &c : cases) {
        tifmod(300, "CM", "RESO");
        glbvar *rec = start("TIFF", 6, c.h, c.rgb);
        distinct_table(rec);
        draw(rec);
        finish();
        const std::string t = read_file("torvex.tif");
        ASSERT_GT(t.size(), 20u);
        EXPECT_EQ(t.substr(0, 4), std::string("II*\0", 4));
        const uint32_t n = le16(t, 8);
        EXPECT_EQ(n, c.entries);
        const uint32_t data = 12 * n + 14 + 6 * c.h + (c.rgb ? 22 : 1552);
        EXPECT_EQ(t.size(), data + 6u * c.h * (c.rgb ? 3 : 1));
        // The first strip starts right after the header; the offsets stand
        // inline for one strip.
        const uint32_t strip_entry = 10 + 12 * 6;
        EXPECT_EQ(le16(t, strip_entry), 273u);
        const uint32_t first = c.h == 1 ? le32(t, strip_entry + 8) : le32(t, le32(t, strip_entry + 8));
        EXPECT_EQ(first, data);
        tvxtest::ToolResult r = run_tool({"tiffinfo", "torvex.tif"});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("Resolution: 300, 300 pixels/cm"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Image Length: " + std::to_string(c.h)), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("rror"), std::string::npos) << r.output;
        std::remove("torvex.tif");
        qqsglb(1);
    }
}

TEST_F(Device, BmpRowsArePadded)
{
    glbvar *rec = start("BMP", 1, 3, true);
    distinct_table(rec);
    finish();
    const std::string b = read_file("torvex.bmp");
    EXPECT_EQ(b.size(), 54u + 4u * 3u);
    EXPECT_EQ(le32(b, 2), b.size());
    EXPECT_EQ(le16(b, 28), 24u);
}

// A noisy picture makes the LZW table fill many times over, so the clear
// codes and code-size changes are exercised; ImageMagick must decode the
// same pixels as from the PPM of the same picture.
TEST_F(Device, GifOfNoiseMatchesPpm)
{
    for (const char *kw : {"GIF", "PPM"}) {
        glbvar *rec = start(kw, 211, 97);
        distinct_table(rec);
        std::mt19937 gen(7);
        for (int y = 0; y < 97; y++)
            for (int x = 0; x < 211; x++) qqvwpx(x, y, static_cast<int>(gen() % (y < 50 ? 256 : 3)));
        finish();
        qqsglb(1);
    }
    tvxtest::ToolResult r = run_tool({"compare", "-metric", "AE", "torvex.gif", "torvex.ppm", "null:"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "0");
}

TEST_F(Device, GifOfOnePixel)
{
    gifmod("ON", "TRAN");
    glbvar *rec = start("GIF", 1, 1);
    distinct_table(rec);
    rec->colour.back = 0;
    qqvwpx(0, 0, 0xA5);
    finish();
    const std::string g = read_file("torvex.gif");
    EXPECT_EQ(g.substr(0, 6), "GIF89a");
    // Header 13, colour table 768, control extension 8, descriptor 10,
    // minimum code size, then one sub-block of 4 bytes.
    const size_t at = 13 + 768 + 8 + 10;
    ASSERT_EQ(g.size(), at + 1 + 1 + 4 + 2);
    EXPECT_EQ(uint8_t(g[at]), 8);
    EXPECT_EQ(uint8_t(g[at + 1]), 4);
    uint32_t bits = le32(g, at + 2);
    EXPECT_EQ(bits & 0x1FF, 256u);
    EXPECT_EQ((bits >> 9) & 0x1FF, 0xA5u);
    EXPECT_EQ((bits >> 18) & 0x1FF, 257u);
    EXPECT_EQ(g.substr(g.size() - 2), std::string("\0;", 2));
    tvxtest::ToolResult r = run_tool({"identify", "torvex.gif"});
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(Device, VirtKeepsNoFileAndImagWritesTheDump)
{
    glbvar *rec = start("VIRT");
    distinct_table(rec);
    draw(rec);
    finish();
    EXPECT_FALSE(qqvhas());
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    qqsglb(1);
    rec = start("IMAG", 9, 4);
    draw(rec);
    finish();
    const std::string dump = read_file("torvex.img");
    EXPECT_EQ(dump.substr(0, 20), "!Bitmap TORVEX VIRT ");
    EXPECT_EQ(dump.size(), 80u + 12u * 4u);
}

// A raster that cannot be made is reported, and the plot goes on without
// it: nothing is drawn and no file is written.
TEST_F(Device, RasterWithoutMemory)
{
    glbvar *rec = start("PNG", 50000, 50000);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Warning  53: Not enough memory in TVXINI"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 1);
    testing::internal::CaptureStdout();
    xjdraw(rec, 0, 0, 3);
    xjdraw(rec, 100, 100, 2);
    dbox(rec, 0, 0, 100, 100, 3);
    erase();
    rpng("x.png");
    EXPECT_EQ(rbfpng(nullptr, 0), 0);
    finish();
    EXPECT_FALSE(std::filesystem::exists("torvex.png"));
    EXPECT_FALSE(std::filesystem::exists("x.png"));
}

TEST_F(Device, PublicWritersCheckTheDevice)
{
    glbvar *rec = start("GKSV");
    (void)rec;
    rpng("a.png");
    rgif("a.gif");
    EXPECT_EQ(rbfpng(nullptr, 0), 0);
    const std::string out = finish();
    EXPECT_NE(out.find("Warning  40: File format and output device are incompatible in RPNG"), std::string::npos)
        << out;
    EXPECT_NE(out.find("in RBFPNG"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists("a.png"));
}

TEST_F(Device, PublicWritersVersionNamesAndReportFileErrors)
{
    glbvar *rec = start("PPM", 4, 4);
    distinct_table(rec);
    rppm("pic.ppm");
    rppm("pic.ppm");
    rbmp("no/such/dir/pic.bmp");
    const std::string out = finish();
    EXPECT_TRUE(std::filesystem::exists("pic.ppm"));
    EXPECT_TRUE(std::filesystem::exists("pic_1.ppm"));
    EXPECT_NE(out.find("Warning  36: File error in RBMP"), std::string::npos) << out;
}

TEST_F(Device, Settings)
{
    testing::internal::CaptureStdout();
    tifmod(300, "CM", "RESO");
    pngmod("ON", "tran");
    gifmod("on", "TRANSPARENCY");
    imgfmt("rgbx");
    glbvar *rec = qqgglb();
    EXPECT_EQ(rec->opts.tiff_res, 300);
    EXPECT_EQ(rec->opts.tiff_unit, 3);
    EXPECT_EQ(rec->opts.png_transp, 1);
    EXPECT_EQ(rec->opts.gif_opt, 1);
    EXPECT_EQ(rec->image.img_format, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // Bad keywords and values: warning 2, nothing changes.
    testing::internal::CaptureStdout();
    tifmod(150, "MM", "RESO");
    tifmod(150, "INCH", "RES");
    tifmod(0, "INCH", "RESO");
    pngmod("OFF", "TRAM");
    gifmod("MAYBE", "TRAN");
    imgfmt("CMY");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rec->opts.tiff_res, 300);
    EXPECT_EQ(rec->opts.tiff_unit, 3);
    EXPECT_EQ(rec->opts.png_transp, 1);
    EXPECT_EQ(rec->opts.gif_opt, 1);
    EXPECT_EQ(rec->image.img_format, 1);
    size_t warnings = 0;
    for (size_t at = out.find("Warning   2"); at != std::string::npos; at = out.find("Warning   2", at + 1))
        warnings++;
    EXPECT_EQ(warnings, 6u) << out;

    // Level 0 only.
    start("PNG", 4, 4);
    pngmod("OFF", "TRAN");
    imgfmt("IND");
    out = finish();
    EXPECT_EQ(rec->opts.png_transp, 1);
    EXPECT_EQ(rec->image.img_format, 1);
    EXPECT_NE(out.find("Warning   3"), std::string::npos) << out;
}

TEST(PngCrc, KnownValues)
{
    const unsigned char iend[] = "IEND";
    const unsigned char check[] = "123456789";
    EXPECT_EQ(qqpcrc(iend, 4), 0xAE426082u);
    EXPECT_EQ(qqpcrc(check, 9), 0xCBF43926u);
}

// A full disk: every writer reports the failed write instead of success.
TEST_F(Device, WritersNoticeFailedWrites)
{
    glbvar *rec = start("PNG", 30, 20);
    distinct_table(rec);
    draw(rec);
    const int32_t *t = rec->colour.table;
    const char *full = "/dev/full";
    EXPECT_EQ(qqptif(full, 604, 30, 20, t, 100, 2), -1);
    EXPECT_EQ(qqppng(full, nullptr, 0, nullptr, 604, 30, 20, t, 256, 0), -1);
    EXPECT_EQ(qqpppm(full, 604, 30, 20, t), -1);
    EXPECT_EQ(qqpbmp(full, 604, 30, 20, t, 256), -1);
    EXPECT_EQ(qqpgif(full, 604, 30, 20, t, 0, 0), -1);
    EXPECT_EQ(qqvfil(full, 0), 1);
    finish();
}

// With the small colour tables a program still draws in any colour number:
// the palette files hold all 256 entries, ImageMagick reads them and they
// show the colours the PPM, TIFF and GIF files of the same raster show.
TEST_F(Fresh, PaletteFilesCoverEveryColourNumber)
{
    for (const char *table : {"SMAL", "VGA"}) {
        metafl("PNG");
        winsiz(60, 40);
        tvxini();
        errmod("PROT", "OFF");
        setvlt(table);
        for (int c : {1, 9, 15, 16, 200, 255}) {
            setclr(c);
            line(100 * (c % 7), 0, 2900, 100 * (c % 5) + 900);
        }
        rppm("same.ppm");
        rpng("same.png");
        rbmp("same.bmp");
        rtiff("same.tif");
        rgif("same.gif");
        tvxfin();
        std::string ppm, why;
        ASSERT_TRUE(tvxtest::decode_rgb("same.ppm", &ppm, &why)) << why;
        for (const char *file : {"same.png", "same.bmp", "same.tif", "same.gif"}) {
            std::string rgb;
            ASSERT_TRUE(tvxtest::decode_rgb(file, &rgb, &why)) << table << " " << file << ": " << why;
            EXPECT_TRUE(rgb == ppm) << table << " " << file;
        }
        const tvxtest::ToolResult r = run_tool({"pngcheck", "same.png"});
        EXPECT_EQ(r.status, 0) << r.output;
        qqsglb(1);
    }
}

// The raster scale of a page: the page fitted into the raster, and with the
// scaling mode DOWN never larger than the default page of 2969 units would
// be drawn, so a smaller page covers a part of the raster. The page's
// extent is read back from the file by ImageMagick.
TEST_F(Device, PageExtentFollowsTheScalingMode)
{
    struct Case {
        const char *mode;
        int page_w, page_h;
        const char *extent;  // width x height + left + top, in pixels
    } cases[] = {
        {"DOWN", 1000, 800, "169x135+0+0"},  // 499 / 2969 pixels a unit
        {"FULL", 1000, 800, "500x400+0+0"},  // 399 / 799: the page fills the raster
        {"NONE", 1000, 800, "500x400+0+0"},
        {"DOWN", 5000, 3000, "500x300+0+0"},  // 499 / 4999: the fit is smaller
    };
    // The offsets as ImageMagick gives them with the border of one pixel.
    auto bordered = [](std::string e) { return e.substr(0, e.find('+')) + "+1+1"; };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.page_w));
        sclmod(c.mode);
        page(c.page_w, c.page_h);
        winsiz(500, 400);
        setfil("extent.png");
        filmod("DELETE");
        start("PNG");
        recfll(0, 0, c.page_w, c.page_h, 254);
        finish();
        // A black border keeps the corner pixel from being taken as the
        // colour to trim.
        const tvxtest::ToolResult r =
            run_tool({"convert", "extent.png", "-bordercolor", "black", "-border", "1", "-format", "%@", "info:"});
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output, bordered(c.extent));
    }
}
