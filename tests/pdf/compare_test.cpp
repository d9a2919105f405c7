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
    readers::expect_same_shapes(readers::render_grey("torvex.eps", false), readers::render_grey("torvex.pdf", true));
}
