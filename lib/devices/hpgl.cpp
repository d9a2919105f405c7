// The HPGL plotter writer (devices 401-500): HP-GL commands into the output
// line buffer. Colour numbers select pens; boxes are drawn as zigzag
// lines; the plot end lifts the pen at the origin.
#include <charconv>
#include <cstddef>

#include "devices/devices.h"
#include "kernel/kernel.h"

namespace {

void hpgl_header(glbvar *rec) { qqlbwrite(rec, " SP1;\n", 6); }

// Appends the decimal digits of v (with its sign) at p, independent of
// the locale; returns the end.
char *put_int(char *p, int v) { return std::to_chars(p, p + 12, v).ptr; }

// "PD" or "PU" with the point, as "%s%8d,%8d;" with the blanks removed.
void hpgl_point(glbvar *rec, float x, float y, int pen)
{
    char text[40];
    char *p = text;
    *p++ = 'P';
    *p++ = pen == 2 ? 'D' : 'U';
    p = put_int(p, static_cast<int>(x));
    *p++ = ',';
    p = put_int(p, static_cast<int>(y));
    *p++ = ';';
    qqsbuf(rec, text, static_cast<int>(p - text));
}

void hpgl_colour(glbvar *rec, int n)
{
    if (n == rec->colour.current) return;
    // "SP%d;"
    char text[24] = {'S', 'P'};
    char *p = put_int(text + 2, n);
    *p++ = ';';
    qqsbuf(rec, text, static_cast<int>(p - text));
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
