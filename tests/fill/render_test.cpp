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

readers::Grey render(const std::string &file, bool pdf)
{
    if (pdf) {
        EXPECT_READER_CLEAN({"pdftoppm", "-r", "36", "-gray", "-aa", "no", "-aaVector", "no", "-singlefile", file,
                             "pdf_render"});
        return readers::read_pgm("pdf_render.pgm");
    }
    EXPECT_READER_CLEAN({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=pgmraw", "-r36",
                         "-sOutputFile=eps_render.pgm", file});
    return readers::read_pgm("eps_render.pgm");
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
    const readers::Grey a = render("torvex.eps", false), b = render("torvex.pdf", true);
    ASSERT_GT(a.w, 100);
    ASSERT_GT(b.w, 100);
    EXPECT_NEAR(a.w, b.w, 1);
    EXPECT_NEAR(a.h, b.h, 1);
    // A dark pixel of one picture with no dark pixel within one pixel in
    // the other is a real difference; edges may fall either way.
    const int w = std::min(a.w, b.w), h = std::min(a.h, b.h);
    auto dark = [&](const readers::Grey &g, int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && g.at(x, y) < 160;
    };
    auto near_dark = [&](const readers::Grey &g, int x, int y) {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (dark(g, x + dx, y + dy)) return true;
        return false;
    };
    int dark_a = 0, dark_b = 0, differ = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            dark_a += dark(a, x, y);
            dark_b += dark(b, x, y);
            differ += (dark(a, x, y) && !near_dark(b, x, y)) || (dark(b, x, y) && !near_dark(a, x, y));
        }
    }
    EXPECT_GT(dark_a, w * h / 20) << "the EPS picture is nearly empty";
    EXPECT_GT(dark_b, w * h / 20) << "the PDF picture is nearly empty";
    EXPECT_LT(differ, w * h / 500) << differ << " of " << w * h << " pixels differ";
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
