// Straight lines between page points and the page border.
#include "kernel/kernel.h"
#include "torvex.h"

void lineqq(glbvar *rec, int x1, int y1, int x2, int y2)
{
    strtqq(rec, static_cast<float>(x1), static_cast<float>(y1));
    connqq(rec, static_cast<float>(x2), static_cast<float>(y2));
}

extern "C" {

void line(int nx1, int ny1, int nx2, int ny2)
{
    glbvar *rec = jqqlev(1, 3, "LINE");
    if (rec == nullptr) return;
    // Only the y values go through jqqyvl; both x values reach lineqq unchanged.
    lineqq(rec, nx1, jqqyvl(rec, ny1), nx2, jqqyvl(rec, ny2));
}

void pagera(void)
{
    glbvar *rec = jqqlev(1, 3, "PAGERA");
    if (rec == nullptr) return;
    const float w = static_cast<float>(rec->base.page_w), h = static_cast<float>(rec->base.page_h);
    // The path starts and ends at (0, 0), so the fourth draw closes the border. It follows x = 0,
    // y = h, x = w and y = 0 in turn.
    qqmove(rec, 0.0f, 0.0f);
    qqdraw(rec, 0.0f, h);
    qqdraw(rec, w, h);
    qqdraw(rec, w, 0.0f);
    qqdraw(rec, 0.0f, 0.0f);
}

}  // extern "C"
