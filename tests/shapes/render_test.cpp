// Filled shapes read back by the independent readers: the native
// triangles and sectors of PostScript and PDF render to the same picture
// in Ghostscript and poppler, and a raster triangle fills its pixels.
#include <string>
#include <vector>

#include "common/tvxtest.h"
#include "pdf/readers.h"
#include "raster/run_tool.h"

using tvxtest::Fresh;

namespace {

// Triangles inside and across the clipping window, ring sectors and pies,
// filled circles and boxes, in the foreground colour.
void scene()
{
    const int fg = getclr();
    shdpat(16);
    const float tx[3] = {200, 900, 300}, ty[3] = {200, 300, 900};
    trifll(tx, ty);
    const float ux[3] = {1500, 2300, 1900}, uy[3] = {-200, 400, 700};
    trifll(ux, uy);
    sector(600, 1500, 150, 350, 20.0f, 160.0f, fg);
    sector(1500, 1500, 0, 300, -45.0f, 200.0f, fg);
    circle(600, 2300, 200);
    rndrec(1100, 2000, 500, 300, 6);
    recfll(1200, 2500, 400, 200, fg);
    point(1700, 1100, 120, 80, fg);
    symbol(21, 400, 2700);
    hsymbl(60);
    symbol(19, 700, 2700);
}

}  // namespace

TEST_F(Fresh, NativeTrianglesAndSectorsRenderAlikeInEpsAndPdf)
{
    for (const char *device : {"EPS", "PDF"}) {
        setpag("DA4P");
        metafl(device);
        tvxini();
        errmod("PROT", "OFF");
        scene();
        tvxfin();
    }
    const std::string eps = tvxtest::read_file("torvex.eps");
    EXPECT_NE(eps.find(" tri "), std::string::npos);
    EXPECT_NE(eps.find(" sec "), std::string::npos);
    readers::expect_pdf_readable("torvex.pdf");
    readers::expect_ghostscript_clean("torvex.eps");
    readers::expect_same_shapes(readers::render_grey("torvex.eps", false), readers::render_grey("torvex.pdf", true));
}

TEST_F(Fresh, RasterTriangleFillsItsPixels)
{
    metafl("PNG");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");
    glbvar *rec = qqgglb();
    setclr(rec->colour.basic[1]);  // red
    const float x[3] = {300, 1500, 300}, y[3] = {300, 300, 1500};
    trifll(x, y);
    const float s = rec->scale.dev;
    tvxfin();
    std::string rgb, why;
    ASSERT_TRUE(tvxtest::decode_rgb("torvex.png", &rgb, &why)) << why;
    const tvxtest::ToolResult id = tvxtest::run_tool({"identify", "-format", "%w %h", "torvex.png"});
    ASSERT_EQ(id.status, 0) << id.output;
    const int w = std::stoi(id.output);
    auto pixel = [&](float px, float py) {
        const size_t at = (static_cast<size_t>(py * s) * static_cast<size_t>(w) + static_cast<size_t>(px * s)) * 3;
        return std::vector<int>{static_cast<unsigned char>(rgb[at]), static_cast<unsigned char>(rgb[at + 1]),
                                static_cast<unsigned char>(rgb[at + 2])};
    };
    EXPECT_EQ(pixel(600, 600), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(400, 1300), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(1200, 1200), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(200, 200), (std::vector<int>{255, 255, 255}));
}
