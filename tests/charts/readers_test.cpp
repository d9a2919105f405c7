// A page of grouped 3-D bars with a legend and a 3-D pie with outside
// labels, written as PostScript, EPS, PDF and SVG and read back by
// Ghostscript, qpdf, poppler, xmllint and rsvg-convert; the EPS and the
// PDF rendering show the same picture.
#include <string>
#include <vector>

#include "charts/charts.h"
#include "pdf/readers.h"

using tvxtest::Fresh;

namespace {

// Draws the page on the device and returns the file name.
std::string draw_page(const char *device, const char *file)
{
    metafl(device);
    pagmod("NONE");  // the landscape page unturned in every format
    testing::internal::CaptureStdout();
    tvxini();
    errmod("PROT", "OFF");
    glbvar *rec = qqgglb();
    char cbuf[3 * 12];
    legini(cbuf, 3, 12);
    leglin(cbuf, "North", 1);
    leglin(cbuf, "Middle", 2);
    leglin(cbuf, "South", 3);

    rec->axdraw.pos_x = 250;
    rec->axdraw.pos_y = 1800;
    rec->axdraw.len[0] = 1200;
    rec->axdraw.len[1] = 1400;
    bargrp(3, 0.1f);
    bartyp("3DVE");
    labels("SECO", "BARS");
    graf(0, 5, 0, 1, 0, 10, 0, 2);
    const float top[3][4] = {{3, 8, 5, 6}, {2, 6, 4, 7}, {4, 3, 6, 2}};
    for (int k = 0; k < 3; k++) {
        std::vector<float> x = {1, 2, 3, 4}, y1(4, 0.0f), y2(top[k], top[k] + 4);
        bars(x.data(), y1.data(), y2.data(), 4);
    }
    legend(cbuf, 7);
    endgrf();

    rec->axdraw.pos_x = 1600;
    rec->axdraw.len[0] = 900;
    rec->axdraw.len[1] = 900;
    pietyp("3D");
    labpos("EXTE", "PIE");
    labels("BOTH", "PIE");
    const float v[4] = {3, 5, -2, 4};
    piegrf(cbuf, 0, v, 4);
    endgrf();
    tvxfin();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    return file;
}

}  // namespace

TEST_F(Fresh, ChartsPassTheirReaders)
{
    readers::c_locale();
    readers::expect_ghostscript_clean(draw_page("PS", "torvex.ps"));
    qqsglb(1);
    const std::string pdf = draw_page("PDF", "torvex.pdf");
    readers::expect_pdf_readable(pdf);
    qqsglb(1);
    const std::string svg = draw_page("SVG", "torvex.svg");
    EXPECT_READER_CLEAN({"xmllint", "--noout", svg});
    EXPECT_READER_CLEAN({"rsvg-convert", "-o", "svg.png", svg});
    qqsglb(1);
    const std::string eps = draw_page("EPS", "torvex.eps");
    readers::expect_same_shapes(readers::render_grey(eps, false), readers::render_grey(pdf, true));
}
