// Filled boxes one plot unit wide or high on PDF and PostScript: their
// corners are equal in plot units, and the box must still be seen. The
// files are rendered with anti-aliasing by poppler and Ghostscript, which
// paint an area-less box only faintly or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pdf/readers.h"
#include "torvex.h"

using tvxtest::Fresh;

namespace {

// Draws one black box on a 300 x 200 page scaled to the paper, where one
// plot unit is about two and a half points, and returns the darkest grey
// of the rendered page.
int darkest_of_box(const char *device, int w, int h)
{
    const std::string file = std::string("thin.") + device;
    metafl(device);
    setfil(file.c_str());
    filmod("DELETE");
    page(300, 200);
    sclmod("FULL");
    tvxini();
    setind(7, 0.0f, 0.0f, 0.0f);
    recfll(100, 80, w, h, 7);
    tvxfin();
    const bool pdf = std::string(device) == "PDF";
    if (pdf) {
        EXPECT_READER_CLEAN({"pdftoppm", "-r", "72", "-gray", "-singlefile", file, "thin_pdf"});
    } else {
        EXPECT_READER_CLEAN({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72",
                             "-dGraphicsAlphaBits=4", "-sOutputFile=thin_ps.pgm", file});
    }
    const readers::Grey g = readers::read_pgm(pdf ? "thin_pdf.pgm" : "thin_ps.pgm");
    EXPECT_GT(g.w, 0) << file;
    if (g.px.empty()) return 255;
    return *std::min_element(g.px.begin(), g.px.end());
}

}  // namespace

TEST_F(Fresh, BoxOneUnitWideOrHighIsPainted)
{
    struct Case {
        int w, h;
    } cases[] = {{1, 60}, {60, 1}, {1, 1}, {2, 60}, {60, 60}};
    for (const char *device : {"PDF", "PS"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(device) + " " + std::to_string(c.w) + " x " + std::to_string(c.h));
            // A unit of about 2.6 pixels holds at least one fully covered
            // pixel; an area-less box leaves the page nearly white.
            EXPECT_LT(darkest_of_box(device, c.w, c.h), 40);
        }
    }
}
