// The same drawing of thick and dashed lines, filled polygons and boxes
// written as EPS and as PDF renders to the same picture (Ghostscript for
// the EPS file, poppler for the PDF file, compared at low resolution).
#include "common/tvxtest.h"
#include "devices/devices.h"
#include "devices/ps.h"
#include "pdf/readers.h"

using tvxtest::Fresh;

namespace {

// Draws the scene on the current device: PostScript or PDF.
void scene(glbvar *rec, bool pdf)
{
    for (int i = 0; i < 256; i++) rec->colour.table[i] = 0xFFFFFF;
    rec->colour.table[1] = 0x000000;
    rec->colour.table[2] = 0x808080;
    qqsclr(rec, 1);
    const float s = rec->scale.dev;
    // A thick frame: 40 twentieths of a millimetre, 5.67 points.
    if (pdf)
        xjdraw(rec, 0.5f * 40 * 72 / 254 / s, 0.5f * 40 * 72 / 254 / s, 6);
    else
        qqpslwd(rec, 40);
    xjdraw(rec, 200, 200, 3);
    xjdraw(rec, 1800, 200, 2);
    xjdraw(rec, 1800, 2700, 2);
    xjdraw(rec, 200, 2700, 2);
    xjdraw(rec, 200, 200, 2);
    // A dashed diagonal, each dash its own move and draw.
    for (int i = 0; i < 20; i++) {
        const float a = 300 + 70.0f * i;
        xjdraw(rec, a, a, 3);
        xjdraw(rec, a + 40, a + 40, 2);
    }
    // A filled star-shaped polygon (even-odd) and boxes in two colours.
    const float px[5] = {500, 1500, 700, 1000, 1300}, py[5] = {2400, 2400, 1700, 2600, 1700};
    qqsclr(rec, 2);
    if (pdf) {
        xjdraw(rec, px[0], py[0], 3);
        for (int i = 1; i < 5; i++) xjdraw(rec, px[i], py[i], 2);
        xjdraw(rec, 0, 0, 5);
    } else {
        qqpsply(rec, px, py, 5);
    }
    dbox(rec, 1200, 400, 1600, 900, 1);
    dbox(rec, 400, 1000, 900, 1400, 2);
    qqsclr(rec, 1);
    xjdraw(rec, 300, 1500, 3);
    xjdraw(rec, 1700, 1500, 2);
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

TEST_F(Fresh, EpsAndPdfRenderTheSameShapes)
{
    getlev();
    glbvar *rec = qqgglb();
    // A portrait page, which neither format turns.
    rec->scale.page_cm_w = 2099.0f;
    rec->scale.page_cm_h = 2969.0f;
    for (bool pdf : {false, true}) {
        metafl(pdf ? "PDF" : "EPS");
        tvxini();
        errmod("PROT", "OFF");
        scene(rec, pdf);
        tvxfin();
    }
    readers::expect_pdf_readable("torvex.pdf");
    readers::expect_ghostscript_clean("torvex.eps");
    const readers::Grey a = render("torvex.eps", false), b = render("torvex.pdf", true);
    ASSERT_GT(a.w, 100);
    ASSERT_GT(b.w, 100);
    EXPECT_NEAR(a.w, b.w, 1);
    EXPECT_NEAR(a.h, b.h, 1);
    // A dark pixel of one picture that has no dark pixel within one pixel
    // in the other is a real difference; edges may fall either way.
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
