// Plots of dashed and thick lines and native and hatched fills, made with
// the public routines, read by the independent readers: qpdf, poppler and
// Ghostscript; the same plot as EPS and as PDF renders to the same shapes.
#include <algorithm>
#include <string>

#include "common/tvxtest.h"
#include "pdf/readers.h"

using tvxtest::Fresh;

namespace {

void polygon(const std::vector<int> &x, const std::vector<int> &y)
{
    areaf(x.data(), y.data(), static_cast<int>(x.size()));
}

// Thick and dashed lines, a solid star (even-odd, natively filled), a
// crossed hatch and a hatched solid area that reaches past the page.
void scene(int page)
{
    linwid(30);
    line(200, 200, 1800, 200);
    line(1800, 200, 1800, 2700);
    line(1800, 2700, 200, 2700);
    line(200, 2700, 200, 200);
    dashl();
    linwid(4);
    line(300, 300 + 100 * page, 1700, 1100 + 100 * page);
    solid();
    linwid(1);
    shdpat(16);
    polygon({500, 1500, 700, 1000, 1300}, {2400, 2400, 1700, 2600, 1700});
    shdpat(5);
    polygon({400, 900, 900, 400}, {1200, 1200, 1600, 1600});
    shdpat(16);
    polygon({1200, 2200, 2200, 1200}, {1200, 1200, 1500, 1500});
    lncap("ROUN");
    linwid(20);
    line(300, 2000, 600, 1800);
    lncap("LONG");
}

}  // namespace

TEST_F(Fresh, DashedThickFilledPlotRendersAlikeInEpsAndPdf)
{
    for (const char *device : {"EPS", "PDF"}) {
        setpag("DA4P");
        metafl(device);
        tvxini();
        errmod("PROT", "OFF");
        scene(0);
        tvxfin();
    }
    readers::expect_pdf_readable("torvex.pdf");
    readers::expect_ghostscript_clean("torvex.eps");
    readers::expect_same_shapes(readers::render_grey("torvex.eps", false), readers::render_grey("torvex.pdf", true));
}

TEST_F(Fresh, SeveralPagesInPdfAndPostScript)
{
    for (const char *device : {"POST", "PDF"}) {
        metafl(device);
        tvxini();
        errmod("PROT", "OFF");
        for (int page = 0; page < 3; page++) {
            if (page > 0) newpag();
            scene(page);
        }
        tvxfin();
    }
    readers::expect_pdf_readable("torvex.pdf");
    EXPECT_EQ(readers::pdfinfo_field("torvex.pdf", "Pages"), "3");
    readers::expect_ghostscript_clean("torvex.psc");
    for (const std::string &line : tvxtest::lines_of(tvxtest::read_file("torvex.psc")))
        EXPECT_LE(line.size(), 80u) << line;
    EXPECT_READER_CLEAN({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r10",
                         "-sOutputFile=page%d.pgm", "torvex.psc"});
    EXPECT_TRUE(std::filesystem::exists("page3.pgm"));
}
