// The names of scaled and turned X server fonts: the logical font
// description with a matrix of the size in pixels turned by the angle.
// Text only, no Xlib, so that the names can be checked without a display.
#include <cmath>
#include <cstring>
#include <string>

#include "devices/numtext.h"
#include "devices/x11.h"

namespace {

// One entry of a font matrix: "%f" in the C locale, '~' for the minus sign;
// a value that is 0 in six decimals is written 0, never "~0.000000".
void matrix_entry(std::string &out, double v)
{
    char buf[400];
    char *end = qqnfix(buf, v, 6);
    *end = '\0';
    const char *p = buf;
    if (buf[0] == '-' && std::strspn(buf + 1, "0.") == static_cast<size_t>(end - buf - 1)) p++;
    for (; p < end; p++) out += *p == '-' ? '~' : *p;
}

}  // namespace

void x11_font_matrix(double size, int angle, double *a, double *b)
{
    const double t = angle * 3.1415927 / 180.0, s = 1.25 * size;
    *a = angle == 0 ? s : s * std::cos(t);
    *b = angle == 0 ? 0.0 : s * std::sin(t);
}

std::string x11_font_name(const char *head, const char *tail, float size, int angle)
{
    double a, b;
    x11_font_matrix(size, angle, &a, &b);
    // An empty style field, the matrix as the pixel size, point size 0.
    std::string name = std::string(head) + "-[";
    const double m[4] = {a, b, -b, a};
    for (int i = 0; i < 4; i++) {
        if (i > 0) name += ' ';
        matrix_entry(name, m[i]);
    }
    return name + "]-0" + tail;
}
