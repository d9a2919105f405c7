// The Kyocera printer writer (devices 301-400): PRESCRIBE commands into the
// output line buffer. Boxes are filled with one of nine patterns, sparse to
// solid, chosen by the last digit of the colour number.
#include "devices/devices.h"
#include "kernel/kernel.h"

namespace {

const unsigned char fill_patterns[9][8] = {
    {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00, 0x20, 0x00, 0x00, 0x04, 0x00}, {0x80, 0x08, 0x00, 0x00, 0x40, 0x04, 0x00, 0x00},
    {0x80, 0x10, 0x02, 0x00, 0x20, 0x00, 0x08, 0x01}, {0x80, 0x10, 0x02, 0x40, 0x08, 0x01, 0x20, 0x04},
    {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00}, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

void kyocera_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    const int k = colour % 10;
    if (k <= 0) return;
    float fx1, fy1, fx2, fy2;
    qqdbox(rec, x1, y1, x2, y2, &fx1, &fy1, &fx2, &fy2);
    const int ax = static_cast<int>(fx1), ay = static_cast<int>(fy1);
    const int bx = static_cast<int>(fx2), by = static_cast<int>(fy2);
    const unsigned char *p = fill_patterns[k - 1];
    char text[64];
    qqfmt(text, sizeof text, "MAP %4d,%4d; ", ax, ay);
    qqsbuf(rec, text, 15);
    qqfmt(text, sizeof text, "FPAT %3d,%3d,%3d,%3d,%3d,%3d,%3d,%3d; ", p[0], p[1], p[2], p[3], p[4], p[5], p[6],
          p[7]);
    qqsbuf(rec, text, 38);
    qqfmt(text, sizeof text, "BLK %4d,%4d;", bx - ax + 1, by - ay + 1);
    qqsbuf(rec, text, 14);
}

void kyocera_new_page(glbvar *rec) { qqsbuf(rec, "PAGE;", 5); }

int kyocera_trailer(glbvar *rec)
{
    qqsbuf(rec, "RES;EXIT;", 9);
    return 1;
}

}  // namespace

const WriterOps kyocera_writer = {
    .box = kyocera_box,
    .new_page = kyocera_new_page,
    .trailer = kyocera_trailer,
};
