// Bitmap fonts on PostScript and PDF pages: refused with warning 101, and
// the text is then drawn in stroke glyphs, as Ghostscript's rendering of
// the page shows.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/tvxtest.h"
#include "pdf/readers.h"

using tvxtest::Fresh;
using tvxtest::output_of;

namespace {

// Plots a page on a device, asking for a bitmap font first, with or
// without a text; returns what bmpfnt printed and renames the plot file.
std::string plot(const char *device, const char *file, bool text, const std::string &name)
{
    qqsglb(1);
    tvxtest::start_plot(device);
    const std::string out = output_of([] { bmpfnt("COMP"); });
    EXPECT_EQ(qqgglb()->text.hw_kind, 0) << device;
    height(60);
    if (text) messag("Visible text", 300, 400);
    output_of([] { tvxfin(); });
    EXPECT_EQ(std::rename(file, name.c_str()), 0) << device;
    return out;
}

// Ghostscript's rendering of a page.
void render(const std::string &file, const std::string &png)
{
    EXPECT_READER_CLEAN({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r36",
                         "-sOutputFile=" + png, file});
}

// The number of pixels in which two renderings differ (ImageMagick).
long differing_pixels(const std::string &a, const std::string &b)
{
    const readers::Result r = readers::run({"compare", "-metric", "AE", a, b, "null:"});
    EXPECT_TRUE(r.status == 0 || r.status == 1) << r.err;
    return r.err.empty() ? -1 : std::atol(r.err.c_str());
}

}  // namespace

TEST_F(Fresh, BitmapFontsAreRefusedOnPostScriptAndPdf)
{
    struct Case {
        const char *device, *file;
    };
    const Case cases[] = {
        {"PS", "torvex.ps"}, {"EPS", "torvex.eps"}, {"POST", "torvex.psc"}, {"PSCL", "torvex.psc"}, {"PDF", "torvex.pdf"},
    };
    for (const Case &c : cases) {
        const std::string base = std::string(c.device) + "-";
        const std::string out = plot(c.device, c.file, true, base + "text");
        EXPECT_NE(out.find("Warning 101: Bitmat fonts can only be used for raster output in BMPFNT"), std::string::npos)
            << c.device << ": " << out;
        plot(c.device, c.file, false, base + "blank");
        render(base + "text", base + "text.png");
        render(base + "blank", base + "blank.png");
        // The text stands on the page: a few hundred pixels of its strokes.
        EXPECT_GT(differing_pixels(base + "text.png", base + "blank.png"), 100) << c.device;
    }
}
