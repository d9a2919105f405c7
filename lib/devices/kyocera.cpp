// The Kyocera printer writer (devices 301-400): PRESCRIBE commands into the
// output line buffer, in 300-dpi dots of the page as it stands. Boxes and
// ring sectors are filled with one of nine patterns, sparse to solid,
// chosen by the last digit of the colour number.
#include <cmath>

#include "devices/devices.h"
#include "devices/numtext.h"
#include "kernel/kernel.h"

namespace {

// The printer's arc fill patterns, the box patterns with their bits in
// the other order.
const unsigned char arc_patterns[9][8] = {
    {1, 0, 0, 0, 0, 0, 0, 0},         {1, 0, 0, 0, 16, 0, 0, 0},         {1, 0, 0, 4, 0, 0, 32, 0},
    {1, 16, 0, 0, 2, 32, 0, 0},       {1, 8, 64, 0, 4, 0, 16, 128},      {1, 8, 64, 2, 16, 128, 4, 32},
    {85, 0, 170, 0, 85, 0, 170, 0},   {85, 170, 85, 170, 85, 170, 85, 170}, {255, 255, 255, 255, 255, 255, 255, 255},
};

int rnd(float v) { return static_cast<int>(v + 0.5f); }

void put_fpat(glbvar *rec, const unsigned char *p)
{
    // "FPAT %3d,%3d,%3d,%3d,%3d,%3d,%3d,%3d; "
    NumText t;
    t.text("FPAT ");
    for (int i = 0; i < 8; i++) t.num(p[i], 3).text(i < 7 ? "," : "; ");
    qqsbuf(rec, t.data(), 38);
}

void kyocera_header(glbvar *rec)
{
    if (rec->base.page_w > rec->base.page_h) {
        qqsbuf(rec, "!R! UNIT C;SPO L;SLM 0;", 23);
        qqsbuf(rec, "SRM 28.7;STM 0;SBM 20;", 22);
    } else {
        qqsbuf(rec, "!R! UNIT C;SPO P;SLM 0;", 23);
        qqsbuf(rec, "SRM 20;STM 0;SBM 28.7;", 22);
    }
    qqsbuf(rec, "UNIT D;", 7);
}

void kyocera_point(glbvar *rec, float x, float y, int pen)
{
    // "%4d," and "%4d;", each a piece of the line buffer's own
    qqsbuf(rec, pen == 2 ? "DAP " : "MAP ", 4);
    NumText px, py;
    px.num(static_cast<int>(x), 4).text(',');
    qqsbuf(rec, px.data(), static_cast<int>(px.size()));
    py.num(static_cast<int>(y), 4).text(';');
    qqsbuf(rec, py.data(), static_cast<int>(py.size()));
}

void kyocera_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    const int k = colour % 10;
    if (k <= 0) return;
    float fx1, fy1, fx2, fy2;
    device_box(rec, x1, y1, x2, y2, &fx1, &fy1, &fx2, &fy2);
    const int ax = static_cast<int>(fx1), ay = static_cast<int>(fy1);
    const int bx = static_cast<int>(fx2), by = static_cast<int>(fy2);
    // "MAP %4d,%4d; " and "BLK %4d,%4d;", the records' fixed lengths
    qqsbuf(rec, NumText().text("MAP ").num(ax, 4).text(',').num(ay, 4).text("; ").data(), 15);
    put_fpat(rec, qqfpat[k - 1]);
    qqsbuf(rec, NumText().text("BLK ").num(bx - ax + 1, 4).text(',').num(by - ay + 1, 4).text(';').data(), 14);
}

// A ring sector (centre in plot coordinates with the shift, y down the
// page; angles counter-clockwise) with the printer's own arc command.
void kyocera_sector(glbvar *rec, float cx, float cy, float r1, float r2, float a1, float a2, int colour)
{
    kdarc(rec, cx, cy, r2, r1, a2, a1, colour % 10);
}

void kyocera_new_page(glbvar *rec) { qqsbuf(rec, "PAGE;", 5); }

int kyocera_trailer(glbvar *rec)
{
    qqsbuf(rec, "RES;EXIT;", 9);
    return 1;
}

}  // namespace

void kdarc(glbvar *rec, float x, float y, float outer, float inner, float end, float start, int code)
{
    if (code <= 0 || code > 9) return;
    const float s = rec->scale.dev;
    qqsbuf(rec, NumText().text("MAP ").num(rnd(x * s), 4).text(',').num(rnd(y * s), 4).text("; ").data(), 15);
    put_fpat(rec, arc_patterns[code - 1]);
    const int e = 90 - static_cast<int>(std::lround(end)), b = 90 - static_cast<int>(std::lround(start));
    NumText t;
    t.text("ARC ").num(rnd(inner * s), 4).text(',').num(rnd(outer * s), 4).text(',').num(e, 4).text(',').num(b, 4);
    t.text(';');
    qqsbuf(rec, t.data(), static_cast<int>(t.size()));
}

const WriterOps kyocera_writer = {
    .header = kyocera_header,
    .point = kyocera_point,
    .box = kyocera_box,
    .sector = kyocera_sector,
    .new_page = kyocera_new_page,
    .trailer = kyocera_trailer,
};
