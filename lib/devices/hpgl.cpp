// The HPGL plotter writer (devices 401-500): HP-GL commands into the output
// line buffer. Colour numbers select pens; boxes are drawn as zigzag
// lines; the plot end lifts the pen at the origin.
#include <cstddef>

#include "devices/devices.h"
#include "kernel/kernel.h"

namespace {

void hpgl_header(glbvar *rec) { qqlbwrite(rec, " SP1;\n", 6); }

void hpgl_point(glbvar *rec, float x, float y, int pen)
{
    char text[40];
    const int n = qqfmt(text, sizeof text, "%s%d,%d;", pen == 2 ? "PD" : "PU", static_cast<int>(x),
                        static_cast<int>(y));
    qqsbuf(rec, text, n);
}

void hpgl_colour(glbvar *rec, int n)
{
    if (n == rec->colour.current) return;
    char text[24];
    const int k = qqfmt(text, sizeof text, "SP%d;", n);
    qqsbuf(rec, text, k);
}

int hpgl_trailer(glbvar *rec)
{
    qqsbuf(rec, "PU0,0;", 6);
    return 1;
}

}  // namespace

const WriterOps hpgl_writer = {
    .header = hpgl_header,
    .point = hpgl_point,
    .colour = hpgl_colour,
    .box = qqdzig,
    .trailer = hpgl_trailer,
};
