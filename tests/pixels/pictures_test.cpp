// The BMP and GIF picture readers against ImageMagick's decoding of the
// same files, hostile files, and wtiff on the TIFF files of rtiff.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/tvxtest.h"
#include "devices/pixels.h"
#include "devices/raster.h"
#include "raster/run_tool.h"

using tvxtest::Fresh;
using tvxtest::run_tool;

namespace {

// Each test gets its own raster of 24 x 16 pixels, opened once the base fixture is up and closed
// before the base goes down. Pictures are compared as strings of RGB bytes, three to a pixel, rows
// top to bottom, so what a reader drew and what ImageMagick decoded can be set side by side.
class Pictures : public Fresh {
protected:
    static constexpr int kW = 24, kH = 16;
    void SetUp() override
    {
        Fresh::SetUp();
        int w = kW, h = kH;
        // A fatal failure in SetUp keeps googletest from running the test body, so no test draws
        // without a raster. TearDown runs even then.
        ASSERT_EQ(qqvini(2969, 2099, &w, &h, 1, 0, 1), 0);
    }
    void TearDown() override
    {
        qqvfin();
        Fresh::TearDown();
    }
    // The raster's pixels, RGB rows top to bottom.
    static std::string raster()
    {
        // qqvrdr writes through a bare pointer, so the string must have its full 24 * 16 * 3 =
        // 1152 bytes before the call.
        std::string out(static_cast<size_t>(kW) * kH * 3, '\0');
        qqvrdr(reinterpret_cast<unsigned char *>(out.data()), 0, 0, -kW, kH);
        return out;
    }
    // Makes a picture with ImageMagick; its decoded pixels.
    std::string make(const std::vector<std::string> &args, const std::string &file)
    {
        // The checks below are EXPECT and not ASSERT because googletest's ASSERT macros return
        // without a value and so don't compile in a method that returns a string.
        std::vector<std::string> cmd = {"convert"};
        cmd.insert(cmd.end(), args.begin(), args.end());
        // convert takes the output file as its last argument and picks the format from the
        // extension. Settings such as -define and -interlace must stand before it to affect the
        // writing.
        cmd.push_back(file);
        const tvxtest::ToolResult r = run_tool(cmd);
        EXPECT_EQ(r.status, 0) << r.output;
        std::string rgb, why;
        EXPECT_TRUE(tvxtest::decode_rgb(file, &rgb, &why)) << why;
        return rgb;
    }
    static int read(const std::string &file, int x = 0, int y = 0)
    {
        // The suffix alone picks the reader: ".gif" goes to the GIF one and any other name to the
        // BMP one. In the tests below 0 means the picture was read, -1 a missing file and -3
        // malformed contents.
        int st = 0;
        if (file.ends_with(".gif"))
            qqpigif(file.c_str(), 603, 1, kW, kH, x, y, &st);
        else
            qqpibmp(file.c_str(), 603, 1, kW, kH, x, y, &st);
        return st;
    }
    // The w x h block of the raster at (x, y).
    static std::string block(int x, int y, int w, int h)
    {
        const std::string all = raster();
        std::string out;
        // Row r of the block starts at pixel (y + r) * 24 + x. For block(2, 1, 7, 5) the first row
        // starts at byte 26 * 3 = 78 and takes 21 bytes. Callers keep x + w within 24, since a
        // longer row would run on into the next one.
        for (int r = 0; r < h; r++) out += all.substr((static_cast<size_t>(y + r) * kW + x) * 3, static_cast<size_t>(w) * 3);
        return out;
    }
};

// Low byte first, as BMP and GIF store their numbers: 300 becomes 0x2C 0x01. The braces build the
// string from a list of characters, so zero bytes are kept.
std::string le16(int v) { return {static_cast<char>(v & 255), static_cast<char>((v >> 8) & 255)}; }
// The low half goes first: 100000 is 0x000186A0 and gives A0 86 01 00.
std::string le32(int v) { return le16(v & 0xFFFF) + le16((v >> 16) & 0xFFFF); }

// A BMP of an 8-bit picture with the given palette size and pixel data.
std::string bmp8(int w, int h, int comp, int colours, const std::string &pixels, int offset = -1)
{
    // The pixel data follow the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry, hence 62 with two colours. A negative offset asks for this true position; any
    // other value is written as given, to make a header that points elsewhere.
    const int data_at = 54 + 4 * colours;
    std::string s = "BM" + le32(0) + le32(0) + le32(offset < 0 ? data_at : offset);
    // The order is header size, width, height, planes, bits per pixel, compression, image size,
    // two resolutions, colours used and colours that matter. The bits per pixel therefore lie at
    // byte 28 of the file. The sizes left at 0 don't keep a file from being read, as the cases
    // with status 0 show.
    s += le32(40) + le32(w) + le32(h) + le16(1) + le16(8) + le32(comp) + le32(0) + le32(0) + le32(0) + le32(colours) +
         le32(0);
    // BMP stores a palette entry as blue, green, red and a spare byte, so entry 1 is red 101,
    // green 20, blue 10.
    for (int i = 0; i < colours; i++) s += std::string{static_cast<char>(i * 10), static_cast<char>(i * 20), static_cast<char>(100 + i), 0};
    return s + pixels;
}

}  // namespace

// BMP rows are padded to a multiple of four bytes, and several widths here need it: 7 pixels of 24
// bits take 21 bytes stored as 24, and 33 pixels of one bit take 5 bytes stored as 8. A reader
// that forgot the padding would shift each row after the first. Drawing at (2, 1) checks the
// placement as well.
TEST_F(Pictures, BmpKindsDecodeAsImageMagickDecodesThem)
{
    struct Case {
        const char *file;
        std::vector<std::string> args;
        int w, h;
    } cases[] = {
        {"v5.bmp", {"-size", "7x5", "gradient:red-blue", "-type", "truecolor"}, 7, 5},
        {"v3.bmp", {"-size", "1x3", "gradient:red-blue", "-type", "truecolor", "-define", "bmp:format=bmp3"}, 1, 3},
        {"pal8.bmp", {"-size", "5x4", "gradient:red-green", "-colors", "40", "-type", "palette", "-define", "bmp:format=bmp3"}, 5, 4},
        {"pal4.bmp", {"-size", "6x3", "gradient:red-blue", "-colors", "8", "-type", "palette", "-define", "bmp:format=bmp3"}, 6, 3},
        {"mono.bmp", {"-size", "33x2", "pattern:checkerboard", "-type", "bilevel", "-define", "bmp:format=bmp3"}, 33, 2},
        {"rle8.bmp", {"-size", "9x4", "gradient:red-blue", "-colors", "30", "-type", "palette", "-compress", "RLE", "-define", "bmp:format=bmp3"}, 9, 4},
    };
    for (const Case &c : cases) {
        // Clears what the case before drew, so that a match can't come from old pixels.
        qqvers();
        const std::string want = make(c.args, c.file);
        ASSERT_EQ(read(c.file, 2, 1), 0) << c.file;
        // A picture wider than the raster is cut at its right edge.
        const int cols = std::min(c.w, kW - 2);
        std::string cut;
        // For the 33-pixel picture cols is 22, so each row of 99 bytes gives its first 66 and the
        // rest is skipped. The other pictures fit and are compared whole.
        for (int r = 0; r < c.h; r++) cut += want.substr(static_cast<size_t>(r) * c.w * 3, static_cast<size_t>(cols) * 3);
        EXPECT_EQ(block(2, 1, cols, c.h), cut) << c.file;
    }
}

// Interlaced GIF rows come in four passes: every 8th row from 0, every 8th from 4, every 4th from
// 2 and every 2nd from 1. With 11 rows the order is 0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9. With 3 rows
// the second pass is empty, and the reader has to go on to row 2 and then row 1.
TEST_F(Pictures, GifInterlacedAndWithExtensions)
{
    struct Case {
        const char *file;
        std::vector<std::string> args;
        int w, h;
    } cases[] = {
        {"plain.gif", {"-size", "8x6", "gradient:red-yellow", "-colors", "12"}, 8, 6},
        {"inter3.gif", {"-size", "5x3", "gradient:green-blue", "-colors", "3", "-interlace", "GIF"}, 5, 3},
        {"inter.gif", {"-size", "6x11", "gradient:green-blue", "-colors", "30", "-interlace", "GIF"}, 6, 11},
        {"ext.gif", {"-size", "4x3", "xc:red", "-comment", "two extensions", "-set", "delay", "10"}, 4, 3},
    };
    for (const Case &c : cases) {
        qqvers();
        const std::string want = make(c.args, c.file);
        ASSERT_EQ(read(c.file, 1, 2), 0) << c.file;
        // At (1, 2) even the widest and the tallest picture fit the raster, so no cut is needed
        // before the comparison.
        EXPECT_EQ(block(1, 2, c.w, c.h), want) << c.file;
    }
}

TEST_F(Pictures, PlacementLosesWhatLiesOutsideTheRaster)
{
    const std::string want = make({"-size", "6x4", "gradient:red-blue", "-type", "truecolor"}, "p.bmp");
    ASSERT_EQ(read("p.bmp", -2, 0), 0);
    std::string cut;
    // A row has 6 pixels, or 18 bytes. Drawn at x = -2 it loses its first two pixels (6 bytes) and
    // keeps the other four (12 bytes), which must land in columns 0 to 3.
    for (int r = 0; r < 4; r++) cut += want.substr(static_cast<size_t>(r) * 18 + 6, 12);
    EXPECT_EQ(block(0, 0, 4, 4), cut);
    qqvers();
    const std::string empty = raster();
    // The top row would land on row 16, one below the last. Lying wholly outside is no error: the
    // status is 0 and the raster stays as it was.
    ASSERT_EQ(read("p.bmp", 0, kH), 0);
    EXPECT_EQ(raster(), empty);
}

TEST_F(Pictures, HostileBmpFilesAreRefused)
{
    // In RLE8 a pair is a count and an index, and a count of 0 starts an escape: 0 1 ends the
    // picture, 0 2 moves by the two bytes after it. So FF 01 is a run of 255 pixels in a row of 4,
    // and 00 02 FF FF jumps 255 columns and rows away. Both are read with status 0, while data
    // that stop too early, such as 6 bytes where 4 x 3 pixels need 12, give -3. The lengths are
    // passed because the strings hold zero bytes.
    struct Case {
        const char *name;
        std::string bytes;
        int status;
    } cases[] = {
        {"short", "BM" + std::string(20, '\0'), -3},
        {"data offset beyond the file", bmp8(2, 1, 0, 2, std::string(4, '\1'), 100000), -3},
        {"truncated rows", bmp8(4, 3, 0, 2, std::string(6, '\1')), -3},
        {"huge width", bmp8(0x7fffffff, 1, 0, 2, std::string(4, '\1')), -3},
        {"rle8 end of picture only", bmp8(4, 2, 1, 2, std::string("\0\1", 2)), 0},
        {"rle8 run beyond the row", bmp8(4, 2, 1, 2, std::string("\xff\1\0\1", 4)), 0},
        {"rle8 ends early", bmp8(4, 2, 1, 2, std::string("\3", 1)), -3},
        {"rle8 delta far away", bmp8(4, 2, 1, 2, std::string("\0\2\xff\xff\2\1\0\1", 8)), 0},
        {"index beyond the palette", bmp8(2, 1, 0, 1, std::string("\0\xc8\0\0", 4)), 0},
        {"rle on 24 bits", [] {
             std::string s = bmp8(1, 1, 1, 0, std::string(4, '\0'));
             // bmp8 writes 8 bits per pixel, so the low byte of that field is changed in place.
             // The compression stays 1, which is RLE8 and doesn't go with 24 bits.
             s[28] = 24;
             return s;
         }(), -3},
    };
    for (const Case &c : cases) {
        qqvers();
        tvxtest::write_file("h.bmp", c.bytes);
        EXPECT_EQ(read("h.bmp"), c.status) << c.name;
    }
    // The palette index beyond the palette drew black.
    EXPECT_EQ(block(1, 0, 1, 1), std::string(3, '\0'));
    EXPECT_EQ(read("missing.bmp"), -1);
}

TEST_F(Pictures, HostileGifFilesAreRefused)
{
    // A 2x1 picture with a two-entry table; data is the LZW stream.
    auto gif = [](const std::string &flags_and_table, const std::string &data) {
        // After the screen size and table come the image separator 0x2C, position (0, 0), size 2 x
        // 1 and a flag byte of 0: no table of its own and no interlacing. The data therefore begin
        // with the minimum code size.
        return std::string("GIF89a") + le16(2) + le16(1) + flags_and_table + "\x2c" + le16(0) + le16(0) + le16(2) +
               le16(1) + std::string(1, '\0') + data;
    };
    // 0x80 announces a global table and its size bits of 0 mean two entries, here red and blue.
    // The next two bytes are the background index and the aspect ratio.
    const std::string table = std::string("\x80\0\0", 3) + std::string("\xff\0\0\0\0\xff", 6);
    // Min code size 2: clear 4, end 5; codes 3 bits: 4, 0, 1, 5.
    const std::string good = std::string("\x02\x02\x44\x0a\x00", 5);
    // Codes are packed from the low bit up: 4, 0, 1, 5 give 4 + (1 << 6) + (5 << 9) = 0x0A44,
    // stored as 44 0A. By the same rule 0x34 holds 4 and then 6, a code not yet defined, and 3C 0F
    // holds 4 and then 7, beyond the table. A final 07 in place of 00 announces seven more bytes
    // that the file doesn't have.
    struct Case {
        const char *name;
        std::string bytes;
        int status;
    } cases[] = {
        {"good", gif(table, good), 0},
        {"no colour table", gif(std::string("\0\0\0", 3), good), -3},
        {"code size 12", gif(table, std::string("\x0c\x01\x00\x00", 4)), -3},
        {"truncated", gif(table, std::string("\x02\x02\x44", 3)), -3},
        {"first code no literal", gif(table, std::string("\x02\x01\x34\x00", 4)), -3},
        {"code beyond the table", gif(table, std::string("\x02\x02\x3c\x0f\x00", 5)), -3},
        {"end code then no terminator", gif(table, std::string("\x02\x02\x44\x0a\x07", 5)), -3},
        {"no image", std::string("GIF89a") + le16(2) + le16(1) + table + "\x3b", -3},
    };
    for (const Case &c : cases) {
        qqvers();
        tvxtest::write_file("h.gif", c.bytes);
        EXPECT_EQ(read("h.gif"), c.status) << c.name;
    }
}

namespace {

// A VIRT plot of 12 x 8 pixels in seven colours, saved with rtiff as
// pic.tif.
void tiff_of_seven_colours()
{
    winsiz(12, 8);
    tvxtest::start_plot("VIRT");
    imgini();
    // The colours run from 1 to 7 and are never 0, so wiping the raster with 0 changes every
    // pixel. Pixel (2, 1) gets (2 + 3) % 7 + 1 = 6.
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 12; x++) wpixel(x, y, (x + 3 * y) % 7 + 1);
    imgfin();
    rtiff("pic.tif");
}

}  // namespace

TEST_F(Fresh, WtiffReadsWhatRtiffWrote)
{
    tiff_of_seven_colours();
    const tvxtest::ToolResult r = run_tool({"tiffinfo", "pic.tif"});
    ASSERT_EQ(r.status, 0) << r.output;
    imgini();
    std::vector<unsigned char> before(96);
    rpixls(before.data(), 0, 0, 12, 8);
    // Wiped so that whatever is found afterwards was drawn by wtiff.
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 12; x++) wpixel(x, y, 0);
    imgfin();
    tifwin(2, 1, 3, 100);
    tiforg(5, 0);
    wtiff("pic.tif");
    imgini();
    std::vector<unsigned char> after(96);
    rpixls(after.data(), 0, 0, 12, 8);
    imgfin();
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 12; x++) {
            // The window starts at column 2, row 1 of the file and is 3 pixels wide. Its height of
            // 100 is cut to the 7 rows left. Drawn from (5, 0), raster pixel (x, y) takes file
            // pixel (x - 3, y + 1): (5, 0) shows (2, 1), which is colour 6. The other pixels stay
            // 0.
            const bool in = x >= 5 && x < 8 && y < 7;
            EXPECT_EQ(after[static_cast<size_t>(y * 12 + x)], in ? before[static_cast<size_t>((y + 1) * 12 + x - 3)] : 0)
                << x << "," << y;
        }
    // A true-colour TIFF has 13 entries: refused.
    std::string tif = tvxtest::read_file("pic.tif");
    tif[8] = 13;
    tvxtest::write_file("bad.tif", tif);
    const std::string out = tvxtest::output_of([] { wtiff("bad.tif"); });
    EXPECT_NE(out.find("Warning  56"), std::string::npos) << out;
}

// A directory whose sizes claim more rows than the file holds is refused
// with warning 56 before anything is drawn or the colour table changes:
// 65535 x 65535 pixels in a file of 3 kB, and a picture one row short.
TEST_F(Fresh, WtiffRefusesSizesTheFileDoesNotHold)
{
    tiff_of_seven_colours();
    const std::string tif = tvxtest::read_file("pic.tif");
    ASSERT_LT(tif.size(), 3000u);
    // The width and height entries of the directory (tags 256 and 257).
    auto with_size = [&](unsigned w, unsigned h) {
        std::string t = tif;
        // The directory starts at byte 8 with a two-byte count, low byte first, and its 12-byte
        // entries follow from byte 10. The casts to unsigned char keep bytes above 127 from
        // turning negative.
        const int entries = static_cast<unsigned char>(t[8]) | static_cast<unsigned char>(t[9]) << 8;
        for (int i = 0; i < entries; i++) {
            const size_t e = 10 + 12 * static_cast<size_t>(i);
            const unsigned tag = static_cast<unsigned char>(t[e]) | static_cast<unsigned char>(t[e + 1]) << 8;
            const unsigned v = tag == 256 ? w : tag == 257 ? h : 0;
            if (tag != 256 && tag != 257) continue;
            // The value sits in the last four bytes of an entry. Sizes up to 65535 leave the upper
            // two at 0, so the bytes are right for a 16-bit field as well as for a 32-bit one.
            for (int b = 0; b < 4; b++) t[e + 8 + b] = static_cast<char>((v >> (8 * b)) & 0xff);
        }
        return t;
    };
    // 65535 * 65535 is 4294836225, too large for a signed 32-bit integer, so the size check can't
    // be done in plain int.
    tvxtest::write_file("huge.tif", with_size(65535, 65535));
    tvxtest::write_file("short.tif", with_size(12, 9));
    // Writes the true size back, which shows that patching the entries isn't what gets the other
    // two files refused.
    tvxtest::write_file("fits.tif", with_size(12, 8));
    for (const char *name : {"huge.tif", "short.tif"}) {
        imgini();
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 12; x++) wpixel(x, y, 0);
        imgfin();
        // A copy, because the table itself is what wtiff could change.
        const std::vector<int32_t> table(qqgglb()->colour.table, qqgglb()->colour.table + 256);
        const std::string out = tvxtest::output_of([&] { wtiff(name); });
        EXPECT_NE(out.find(std::string("Warning  56: Incorrect file format in WTIFF!   (") + name + ")"),
                  std::string::npos)
            << name << "\n" << out;
        EXPECT_EQ(std::vector<int32_t>(qqgglb()->colour.table, qqgglb()->colour.table + 256), table) << name;
        imgini();
        std::vector<unsigned char> px(96);
        rpixls(px.data(), 0, 0, 12, 8);
        imgfin();
        EXPECT_EQ(std::count(px.begin(), px.end(), 0), 96) << name;
    }
    // The file's own sizes are read as before.
    const std::string out = tvxtest::output_of([] { wtiff("fits.tif"); });
    EXPECT_EQ(out, "");
}

TEST_F(Fresh, IncludedPicturesGoThroughPixelMode)
{
    const tvxtest::ToolResult made =
        run_tool({"convert", "-size", "6x4", "xc:red", "-type", "truecolor", "pic.bmp"});
    ASSERT_EQ(made.status, 0) << made.output;
    // A raster device shows the picture at its own size at the area's
    // corner; the image settings are restored afterwards.
    imgfmt("RGB");
    winsiz(40, 30);
    tvxtest::start_plot("VIRT");
    imgmod("IND");
    const float s = p_torvex->scale.dev;
    EXPECT_EQ(qqincfil(p_torvex, "pic.bmp", 3, 50, 40, 100, 100, 6, 4), 0);
    EXPECT_EQ(p_torvex->image.img_mode, 0);
    EXPECT_EQ(p_torvex->image.pixel_mode, 0);
    // Plot units times the device scale give pixels, and adding 0.5 before the cast rounds to the
    // nearest one.
    const int px = static_cast<int>(50 * s + 0.5f), py = static_cast<int>(40 * s + 0.5f);
    imgini();
    int c = -1;
    // (5, 3) is the last column and row of the 6 x 4 picture, so a picture drawn smaller than its
    // own size would miss it.
    rpixel(px + 5, py + 3, &c);
    // In RGB mode rpxrow stores three bytes for the one pixel asked for, which is why rgb has
    // three entries.
    imgmod("RGB");
    unsigned char rgb[3];
    rpxrow(rgb, px + 5, py + 3, 1);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    imgfin();
    errmod("PROT", "OFF");
    tvxfin();
    // On PDF the picture becomes an image of its own size.
    tvxtest::start_plot("PDF");
    // The area is 600 x 400 plot units, but the image in the PDF must keep its 6 x 4 samples.
    EXPECT_EQ(qqincfil(p_torvex, "pic.bmp", 3, 100, 100, 600, 400, 6, 4), 0);
    errmod("PROT", "OFF");
    tvxfin();
    const tvxtest::ToolResult r = run_tool({"pdfimages", "-list", "torvex.pdf"});
    EXPECT_NE(r.output.find("     6     4  rgb"), std::string::npos) << r.output;
}

TEST_F(Fresh, IncfilDrawsPicturesAndNamesTheirFaults)
{
    const tvxtest::ToolResult made = run_tool({"convert", "-size", "8x5", "xc:blue", "pic.gif"});
    ASSERT_EQ(made.status, 0) << made.output;
    tvxtest::start_plot("PDF");
    EXPECT_EQ(tvxtest::output_of([] { incfil("pic.gif"); }), "");
    errmod("PROT", "OFF");
    tvxfin();
    const tvxtest::ToolResult r = run_tool({"pdfimages", "-list", "torvex.pdf"});
    EXPECT_NE(r.output.find("     8     5  rgb"), std::string::npos) << r.output;

    // A GIF header without picture data is a syntax error of the image file.
    qqsglb(1);
    // Signature, width 8 and height 5: the file stops right before the flag byte of the screen
    // descriptor.
    tvxtest::write_file("bad.gif", std::string("GIF89a\x08\0\x05\0", 10));
    tvxtest::start_plot("PNG");
    const std::string out = tvxtest::output_of([] { incfil("bad.gif"); });
    EXPECT_NE(out.find("Warning 101: Syntax error in image file in INCFIL!"), std::string::npos) << out;
}
