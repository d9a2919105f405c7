// The Java writer (device 701): the drawing as Java Graphics calls, one a
// line, in window pixels.
#include <cstddef>

#include "devices/devices.h"
#include "kernel/kernel.h"

namespace {

void java_line(glbvar *rec, const char *line, int n) { qqlbwrite(rec, line, static_cast<size_t>(n)); }

// A draw runs from the last point; every pen moves it.
void java_point(glbvar *rec, float x, float y, int pen)
{
    if (pen == 2) {
        char line[96];
        int n = qqfmt(line, sizeof line, "  g.drawLine (%d,%d,%d,%d);\n", rec->writer.last_x, rec->writer.last_y,
                      static_cast<int>(x), static_cast<int>(y));
        java_line(rec, line, n);
    }
    rec->writer.last_x = static_cast<int>(x);
    rec->writer.last_y = static_cast<int>(y);
}

void java_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    float fx1, fy1, fx2, fy2;
    qqdbox(rec, x1, y1, x2, y2, &fx1, &fy1, &fx2, &fy2);
    const int ax = static_cast<int>(fx1), ay = static_cast<int>(fy1);
    const int bx = static_cast<int>(fx2), by = static_cast<int>(fy2);
    qqsclr(rec, colour);
    char line[96];
    int n = qqfmt(line, sizeof line, "  g.fillRect (%d,%d,%d,%d);\n", ax, ay, bx - ax + 1, by - ay + 1);
    java_line(rec, line, n);
}

void java_erase(glbvar *rec)
{
    char line[80];
    int n = qqfmt(line, sizeof line, "  g.clearRect (0,0,%d,%d);\n", rec->window.w, rec->window.h);
    java_line(rec, line, n);
}

}  // namespace

const WriterOps java_writer = {
    .point = java_point,
    .box = java_box,
    .erase = java_erase,
};
