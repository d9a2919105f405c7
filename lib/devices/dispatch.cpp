// Device dispatch: keyword and extension tables, the device families, the
// conversion of plot coordinates into each device's units, and the branch
// to the writer of each family. This is the one place that knows which
// device numbers form which family.
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "devices/devices.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

struct KeywordRow {
    const char *keyword;
    int device;
};

const KeywordRow keyword_table[37] = {
    {"GKSV", 201}, {"CGM ", 211}, {"KYOC", 301}, {"HPGL", 401}, {"HPA4", 402}, {"HPA3", 403},
    {"HPA2", 404}, {"HPA1", 405}, {"CONS", 101}, {"TEKT", 151}, {"VT34", 103}, {"LN03", 161},
    {"POST", 501}, {"PSCL", 502}, {"XWIN", 72},  {"XWI1", 72},  {"XWI2", 73},  {"XWI3", 74},
    {"XWI4", 75},  {"XWI5", 76},  {"XWI6", 77},  {"XWI7", 78},  {"XWI8", 79},  {"XWND", 80},
    {"TIFF", 601}, {"IMAG", 602}, {"VIRT", 603}, {"PNG ", 604}, {"JAVA", 701}, {"WMF ", 221},
    {"PPM ", 605}, {"PDF ", 511}, {"EPS ", 503}, {"BMP ", 606}, {"PS  ", 504}, {"SVG ", 801},
    {"GIF ", 607},
};

struct ExtensionRow {
    int device;
    const char *ext;
};

const ExtensionRow extension_table[23] = {
    {201, "met"}, {211, "cgm"}, {301, "kyo"}, {401, "hpg"}, {402, "hpg"}, {403, "hpg"},
    {404, "hpg"}, {405, "hpg"}, {151, "tek"}, {161, "ln3"}, {501, "psc"}, {502, "psc"},
    {601, "tif"}, {602, "img"}, {604, "png"}, {221, "wmf"}, {605, "ppm"}, {511, "pdf"},
    {503, "eps"}, {606, "bmp"}, {504, "ps"},  {801, "svg"}, {607, "gif"},
};

// Rounds a non-negative or negative device coordinate the library's way:
// add one half and truncate toward zero.
int rnd(float v) { return static_cast<int>(v + 0.5f); }

// The nine fill patterns of terminals and Kyocera, sparse to solid.
const unsigned char fill_patterns[9][8] = {
    {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00, 0x20, 0x00, 0x00, 0x04, 0x00}, {0x80, 0x08, 0x00, 0x00, 0x40, 0x04, 0x00, 0x00},
    {0x80, 0x10, 0x02, 0x00, 0x20, 0x00, 0x08, 0x01}, {0x80, 0x10, 0x02, 0x40, 0x08, 0x01, 0x20, 0x04},
    {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00}, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

// Device scale of the families whose scale follows from the page alone.
// f converts plot units to tenths of a millimetre.
float family_scale(const glbvar *rec, int dev, bool *down_limited, float *limit)
{
    const float W = static_cast<float>(rec->base.page_w);
    const float H = static_cast<float>(rec->base.page_h);
    const bool rot = rec->modes.page_rot == 1;
    const float Wp = rot ? H : W, Hp = rot ? W : H;
    const float f = rec->scale.factor * rec->scale.unit;
    *down_limited = false;
    *limit = 0.0f;
    if (dev >= 101 && dev <= 151) {
        *down_limited = true;
        *limit = (Wp > Hp ? 1023.0f : 791.0f) * f / 2969.0f;
        return std::fmin(1023.0f / Wp, 791.0f / Hp);
    }
    if (dev >= 152 && dev <= 200) {
        *down_limited = true;
        *limit = W > H ? 4095.0f * f / 2969.0f : 3071.0f * f / 2099.0f;
        return W > H ? std::fmin(4095.0f / W, 3071.0f / H) : std::fmin(4095.0f / H, 3071.0f / W);
    }
    if (dev == 201) return 1.0f / std::fmax(W, H);
    if (dev == 211) return 2.0f * f;
    if (dev == 221) return f * 1440.0f / 254.0f;
    if (dev >= 301 && dev <= 400) {
        *down_limited = true;
        *limit = 300.0f * f / 254.0f;
        return W > H ? std::fmin(3390.0f / W, 2362.0f / H) : std::fmin(2362.0f / W, 3390.0f / H);
    }
    if (dev == 401) return 4.0f * f;
    if (dev >= 402 && dev <= 405) {
        static const float AB[4][2] = {{10870, 7600}, {15970, 10870}, {21360, 13440}, {30280, 21360}};
        *down_limited = true;
        *limit = 4.0f * f;
        return std::fmin(AB[dev - 402][0] / std::fmax(W, H), AB[dev - 402][1] / std::fmin(W, H));
    }
    if ((dev >= 601 && dev <= 700) || dev == 701 || dev == 801) {
        const float w = static_cast<float>(rec->window.w), h = static_cast<float>(rec->window.h);
        *down_limited = true;
        *limit = (Wp > Hp ? (w - 1.0f) : (h - 1.0f)) * f / 2969.0f;
        return std::fmin((w - 1.0f) / Wp, (h - 1.0f) / Hp);
    }
    return 1.0f;
}

}  // namespace

Family qqdfam(int dev)
{
    if (dev >= 1 && dev <= 100) return Family::Window;
    if (dev >= 101 && dev <= 200) return Family::Terminal;
    if (dev == 201) return Family::Gksvex;
    if (dev == 211) return Family::Cgm;
    if (dev == 221) return Family::Wmf;
    if (dev >= 301 && dev <= 400) return Family::Kyocera;
    if (dev >= 401 && dev <= 500) return Family::Hpgl;
    if (dev == 511) return Family::Pdf;
    if (dev >= 501 && dev <= 600) return Family::PostScript;
    if (dev >= 601 && dev <= 700) return Family::Raster;
    if (dev == 701) return Family::Java;
    if (dev == 801) return Family::Svg;
    return Family::None;
}

bool qqdstream(int dev)
{
    if (dev <= 600) return dev != 221 && dev != 511;
    return dev == 701 || dev == 801;
}

bool qqdlinebuf(int dev) { return dev >= 101 && dev <= 600 && dev != 221 && dev != 511; }

int qqgdnr(const char *keyword)
{
    char key[5];
    int i = 0;
    for (; keyword != nullptr && i < 4 && keyword[i] != '\0'; i++)
        key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(keyword[i])));
    for (; i < 4; i++) key[i] = ' ';
    key[4] = '\0';
    if (std::strcmp(key, "MET1") >= 0 && std::strcmp(key, "MET9") <= 0) return 80;
    for (const KeywordRow &row : keyword_table)
        if (std::memcmp(row.keyword, key, 4) == 0) return row.device;
    warnc1(2, keyword ? keyword : "");
    return 0;
}

int qqgfxt(int device, char *buffer)
{
    if (device == 701) {
        std::memcpy(buffer, "java", 5);
        return 4;
    }
    for (const ExtensionRow &row : extension_table) {
        if (row.device == device) {
            std::memcpy(buffer, row.ext, std::strlen(row.ext) + 1);
            return 3;
        }
    }
    std::memcpy(buffer, "   ", 4);
    return 3;
}

const WriterOps *qqdwrt(Family f)
{
    switch (f) {
    case Family::Window:
        return &window_writer;
    case Family::Gksvex:
        return &gksvex_writer;
    case Family::PostScript:
        return &postscript_writer;
    case Family::Pdf:
        return &pdf_writer;
    case Family::Raster:
        return &raster_writer;
    case Family::Svg:
        return &svg_writer;
    default:
        return nullptr;
    }
}

void qqdini(glbvar *rec)
{
    const int dev = rec->base.device;
    bool down = false;
    float limit = 0.0f;
    float s = family_scale(rec, dev, &down, &limit);
    if (down && rec->modes.scale_mode == 0) s = std::fmin(s, limit);
    rec->scale.dev = s;
    if (qqdfam(dev) == Family::Terminal) rec->names.term_prefix[0] = 0x1D;
    const WriterOps *w = qqdwrt(qqdfam(dev));
    if (w != nullptr && w->header != nullptr) w->header(rec);
}

int qqdfin(glbvar *rec)
{
    const int dev = rec->base.device;
    const Family fam = qqdfam(dev);
    const WriterOps *w = qqdwrt(fam);
    if (w != nullptr && w->trailer != nullptr) return w->trailer(rec);
    switch (fam) {
    case Family::Window:
        return 0;
    case Family::Terminal:
        xjdraw(rec, 0.0f, 0.0f, 3);
        if (dev == 101 || dev == 151) qqsbuf(rec, "\x1b" "2", 2);
        if (dev == 161) qqsbuf(rec, "\x1b[?38l", 6);
        return dev <= 149 ? 0 : 1;
    case Family::Kyocera:
        qqsbuf(rec, "RES;EXIT;", 9);
        return 1;
    case Family::Hpgl:
        qqsbuf(rec, "PU0,0;", 6);
        return 1;
    case Family::Pdf:
        return (rec->opts.pdf_mode / 2 == 1) ? 0 : 1;
    case Family::Raster:
        return dev == 603 ? 0 : 1;
    default:
        return 1;
    }
}

void qqdclr(glbvar *rec, int n)
{
    const WriterOps *w = qqdwrt(qqdfam(rec));
    if (w != nullptr && w->colour != nullptr) w->colour(rec, n);
}

void qqders(glbvar *rec)
{
    const Family fam = qqdfam(rec);
    const WriterOps *w = qqdwrt(fam);
    if (w != nullptr && w->erase != nullptr) {
        w->erase(rec);
        return;
    }
    switch (fam) {
    case Family::Terminal:
        qqsbuf(rec, "\x1c\x1b\x0c", 3);
        break;
    case Family::Java: {
        char line[80];
        int n = qqfmt(line, sizeof line, "  g.clearRect (0,0,%d,%d);\n", rec->window.w, rec->window.h);
        qqlbwrite(rec, line, static_cast<size_t>(n));
        break;
    }
    default:
        break;
    }
}

namespace {

// The conversion of qqdpnt for a device whose family is already known.
bool device_point(const glbvar *rec, Family fam, float x, float y, float *px, float *py)
{
    const int dev = rec->base.device;
    const float s = rec->scale.dev;
    const float W = static_cast<float>(rec->base.page_w);
    const float H = static_cast<float>(rec->base.page_h);
    const bool rot = rec->modes.page_rot == 1;
    float dx = 0.0f, dy = 0.0f;
    bool round = true;
    switch (fam) {
    case Family::Window:
    case Family::Wmf:
    case Family::Raster:
    case Family::Java:
        dx = rot ? y * s : x * s;
        dy = rot ? (W - x) * s : y * s;
        break;
    case Family::Terminal:
        if (dev == 161) {
            dx = W > H ? x * s : y * s;
            dy = W > H ? (H - y) * s : x * s;
        } else {
            dx = rot ? y * s : x * s;
            dy = rot ? x * s : (H - y) * s;
        }
        break;
    case Family::Gksvex:
    case Family::Cgm:
        dx = rot ? y * s : x * s;
        dy = rot ? x * s : (H - y) * s;
        round = false;
        break;
    case Family::Kyocera:
        dx = x * s;
        dy = y * s;
        break;
    case Family::Hpgl:
        if (dev == 401) {
            dx = rot ? y * s : x * s;
            dy = rot ? x * s : (H - y) * s;
        } else {
            dx = W > H ? x * s : (H - y) * s;
            dy = W > H ? (H - y) * s : (W - x) * s;
        }
        break;
    case Family::PostScript:
    case Family::Pdf:
        if (W > H && rec->modes.page_rot != 2) {
            dx = y * s;
            dy = x * s;
        } else {
            dx = x * s;
            dy = (H - y) * s;
        }
        round = false;
        break;
    case Family::Svg:
        dx = rot ? y * s : x * s;
        dy = rot ? (W - x) * s : y * s;
        round = false;
        break;
    case Family::None:
        return false;
    }
    if (round) {
        dx = static_cast<float>(rnd(dx));
        dy = static_cast<float>(rnd(dy));
    }
    *px = dx;
    *py = dy;
    return true;
}

}  // namespace

bool qqdpnt(const glbvar *rec, float x, float y, float *px, float *py)
{
    return device_point(rec, qqdfam(rec), x, y, px, py);
}

void xjdraw(glbvar *rec, float x, float y, int pen)
{
    rec->base.nvec++;
    const Family fam = qqdfam(rec);
    float dx, dy;
    if (!device_point(rec, fam, x, y, &dx, &dy)) return;
    if (fam == Family::Java) {
        if (pen == 2) {
            char line[96];
            int n = qqfmt(line, sizeof line, "  g.drawLine (%d,%d,%d,%d);\n", rec->writer.last_x,
                          rec->writer.last_y, static_cast<int>(dx), static_cast<int>(dy));
            qqlbwrite(rec, line, static_cast<size_t>(n));
        }
    } else {
        const WriterOps *w = qqdwrt(fam);
        // Raster lines run from the last raster point; other pens only move it.
        const bool wanted = fam != Family::Raster || pen == 2;
        if (w != nullptr && w->point != nullptr && wanted) w->point(rec, dx, dy, pen);
    }
    if (fam == Family::Raster || fam == Family::Java) {
        rec->writer.last_x = static_cast<int>(dx);
        rec->writer.last_y = static_cast<int>(dy);
    }
}

void xjpoly(glbvar *rec, const float *x, const float *y, int n)
{
    const WriterOps *w = qqdwrt(qqdfam(rec));
    if (w == nullptr || w->polygon == nullptr) return;
    const float s = rec->scale.dev;
    const float W = static_cast<float>(rec->base.page_w);
    const bool rot = rec->modes.page_rot == 1;
    std::vector<int> px(n > 0 ? static_cast<size_t>(n) : 0), py(px.size());
    for (int i = 0; i < n; i++) {
        const float xi = x[i] + static_cast<float>(rec->base.orig_x);
        const float yi = y[i] + static_cast<float>(rec->base.orig_y);
        px[i] = rnd(rot ? yi * s : xi * s);
        py[i] = rnd(rot ? (W - xi) * s : yi * s);
    }
    w->polygon(rec, px.data(), py.data(), n > 0 ? n : 0);
}

namespace {

// Points of a terminal fill pattern, plotted one by one.
void terminal_box(glbvar *rec, const WriterOps *w, float x1, float y1, float x2, float y2, int colour)
{
    const int k = colour % 10;
    if (k <= 0 || w == nullptr || w->point == nullptr) return;
    const float s = rec->scale.dev;
    const float W = static_cast<float>(rec->base.page_w), H = static_cast<float>(rec->base.page_h);
    int ax, ay, bx, by;
    if (rec->base.device == 161 && H > W) {
        ax = rnd(y1 * s), ay = rnd(x1 * s), bx = rnd(y2 * s), by = rnd(x2 * s);
    } else {
        ax = rnd(x1 * s), ay = rnd((H - y2) * s), bx = rnd(x2 * s), by = rnd((H - y1) * s);
    }
    qqsbuf(rec, "\x1c", 1);
    const unsigned char *pattern = fill_patterns[k - 1];
    for (int row = ay; row <= by; row++) {
        const unsigned char bits = pattern[(row - ay) % 8];
        for (int col = ax; col <= bx; col++) {
            if (bits & (0x80 >> ((col - ax) % 8))) {
                rec->base.nvec++;
                w->point(rec, static_cast<float>(col), static_cast<float>(row), 2);
            }
        }
    }
    qqsbuf(rec, "\x1f", 1);
    rec->names.term_prefix[0] = 0x1D;
}

void kyocera_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    const int k = colour % 10;
    if (k <= 0) return;
    const float s = rec->scale.dev;
    const int ax = rnd(x1 * s), ay = rnd(y1 * s), bx = rnd(x2 * s), by = rnd(y2 * s);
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

// A box drawn as a zigzag of horizontal lines joined at the ends, for the
// formats that have no filled box of their own.
void zigzag_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    qqsclr(rec, colour);
    xjdraw(rec, x1, y1, 3);
    xjdraw(rec, x2, y1, 2);
    const float d = 1.4f / rec->scale.unit;
    bool forward = true;
    for (int i = 1;; i++) {
        const float y = y1 + static_cast<float>(i) * d;
        if (y > y2) break;
        xjdraw(rec, forward ? x2 : x1, y, 2);
        xjdraw(rec, forward ? x1 : x2, y, 2);
        forward = !forward;
    }
}

}  // namespace

void dbox(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    x1 += static_cast<float>(rec->base.orig_x);
    x2 += static_cast<float>(rec->base.orig_x);
    y1 += static_cast<float>(rec->base.orig_y);
    y2 += static_cast<float>(rec->base.orig_y);
    x1 = std::fmax(x1, static_cast<float>(rec->base.clip_l));
    y1 = std::fmax(y1, static_cast<float>(rec->base.clip_t));
    x2 = std::fmin(x2, static_cast<float>(rec->base.clip_r));
    y2 = std::fmin(y2, static_cast<float>(rec->base.clip_b));
    if (x1 > x2 || y1 > y2) return;
    const Family fam = qqdfam(rec);
    const WriterOps *w = qqdwrt(fam);
    const float s = rec->scale.dev;
    const float W = static_cast<float>(rec->base.page_w), H = static_cast<float>(rec->base.page_h);
    const bool rot = rec->modes.page_rot == 1;
    const int c = ((colour % 256) + 256) % 256;
    switch (fam) {
    case Family::Window:
    case Family::Wmf:
    case Family::Raster:
    case Family::Svg: {
        qqstrk(rec);
        float ax = rot ? y1 : x1, ay = rot ? W - x2 : y1, bx = rot ? y2 : x2, by = rot ? W - x1 : y2;
        ax *= s, ay *= s, bx *= s, by *= s;
        if (fam != Family::Svg) {
            ax = static_cast<float>(rnd(ax)), ay = static_cast<float>(rnd(ay));
            bx = static_cast<float>(rnd(bx)), by = static_cast<float>(rnd(by));
        }
        if (w != nullptr && w->box != nullptr) w->box(rec, ax, ay, bx, by, fam == Family::Window ? colour : c);
        break;
    }
    case Family::Terminal:
        terminal_box(rec, w, x1, y1, x2, y2, colour);
        break;
    case Family::PostScript:
    case Family::Pdf: {
        float ax, ay, bx, by;
        if (W > H && rec->modes.page_rot != 2) {
            ax = y1, ay = x1, bx = y2, by = x2;
        } else {
            ax = x1, ay = H - y2, bx = x2, by = H - y1;
        }
        if (fam == Family::Pdf) qqstrk(rec);
        if (w != nullptr && w->box != nullptr) w->box(rec, ax * s, ay * s, bx * s, by * s, c);
        break;
    }
    case Family::Gksvex:
    case Family::Cgm:
    case Family::Hpgl:
        zigzag_box(rec, x1, y1, x2, y2, colour);
        break;
    case Family::Kyocera:
        kyocera_box(rec, x1, y1, x2, y2, colour);
        break;
    case Family::Java: {
        const int ax = rnd(rot ? y1 * s : x1 * s), ay = rnd(rot ? (W - x2) * s : y1 * s);
        const int bx = rnd(rot ? y2 * s : x2 * s), by = rnd(rot ? (W - x1) * s : y2 * s);
        qqsclr(rec, colour);
        char line[96];
        int n = qqfmt(line, sizeof line, "  g.fillRect (%d,%d,%d,%d);\n", ax, ay, bx - ax + 1, by - ay + 1);
        qqlbwrite(rec, line, static_cast<size_t>(n));
        break;
    }
    case Family::None:
        break;
    }
}

void cmap() {}

int qqdisk(char *buffer)
{
    std::memcpy(buffer, "SYS$TVX1", 9);
    return 0;
}
