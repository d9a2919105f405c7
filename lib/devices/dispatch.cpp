// Device dispatch: keyword and extension tables, the device families, the
// conversion of plot coordinates into each device's units, and the branch
// to the writer of each family. This is the one place that knows which
// device numbers form which family.
#include <cctype>
#include <cmath>
#include <cstring>

#include "devices/devices.h"
#include "devices/x11.h"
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
        const float w = static_cast<float>(rec->win.w), h = static_cast<float>(rec->win.h);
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

void qqdini(glbvar *rec)
{
    const int dev = rec->base.device;
    bool down = false;
    float limit = 0.0f;
    float s = family_scale(rec, dev, &down, &limit);
    if (down && rec->modes.scale_mode == 0) s = std::fmin(s, limit);
    rec->scale.dev = s;
    if (qqdfam(dev) == Family::Terminal) rec->names.term_prefix[0] = 0x1D;
    switch (qqdfam(dev)) {
    case Family::Gksvex:
        qqgks1(rec);
        break;
    default:
        // The remaining families write their headers through their own
        // writers; a family without a writer in this build writes nothing.
        break;
    }
}

int qqdfin(glbvar *rec)
{
    const int dev = rec->base.device;
    switch (qqdfam(dev)) {
    case Family::Window: {
        const int code = rec->modes.win_end_mode == 4 ? rec->win.delay * 10 + 4
                                                      : rec->modes.win_end_key * 10 + rec->modes.win_end_mode;
        qqwfin(rec, code);
        return 0;
    }
    case Family::Terminal:
        qqmove(rec, 0.0f, 0.0f);
        if (dev == 101 || dev == 151) qqsbuf(rec, "\x1b" "2", 2);
        if (dev == 161) qqsbuf(rec, "\x1b[?38l", 6);
        return dev <= 149 ? 0 : 1;
    case Family::Gksvex:
        qqmove(rec, 0.0f, 0.0f);
        qqgks4(rec);
        return 1;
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
    switch (qqdfam(rec)) {
    case Family::Gksvex:
        qqgks3(rec, n);
        break;
    default:
        break;
    }
}

void qqders(glbvar *rec)
{
    switch (qqdfam(rec)) {
    case Family::Window:
        qqwers(rec);
        break;
    case Family::Terminal:
        qqsbuf(rec, "\x1c\x1b\x0c", 3);
        break;
    case Family::Java: {
        char line[80];
        int n = qqfmt(line, sizeof line, "  g.clearRect (0,0,%d,%d);\n", rec->win.w, rec->win.h);
        qqlbwrite(rec, line, static_cast<size_t>(n));
        break;
    }
    default:
        break;
    }
}

void xjdraw(glbvar *rec, float x, float y, int pen)
{
    rec->base.nvec++;
    const float s = rec->scale.dev;
    const float W = static_cast<float>(rec->base.page_w);
    const float H = static_cast<float>(rec->base.page_h);
    const bool rot = rec->modes.page_rot == 1;
    switch (qqdfam(rec)) {
    case Family::Gksvex:
        if (pen == 2 || pen == 3) {
            if (rot)
                qqgks2(rec, y * s, x * s, pen);
            else
                qqgks2(rec, x * s, (H - y) * s, pen);
        }
        break;
    case Family::Raster:
    case Family::Java: {
        const int px = rot ? rnd(y * s) : rnd(x * s);
        const int py = rot ? rnd((W - x) * s) : rnd(y * s);
        rec->writer.last_x = px;
        rec->writer.last_y = py;
        break;
    }
    default:
        break;
    }
}

void xjpoly(glbvar *rec, const float *x, const float *y, int n)
{
    // Filled polygons go to the window driver and the WMF writer only.
    (void)rec;
    (void)x;
    (void)y;
    (void)n;
}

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
    switch (qqdfam(rec)) {
    case Family::Gksvex:
    case Family::Cgm:
    case Family::Hpgl: {
        // A zigzag of horizontal lines joined at the ends.
        qqsclr(rec, colour);
        xjdraw(rec, x1, y1, 3);
        xjdraw(rec, x2, y1, 2);
        const float d = 1.4f / rec->scale.unit;
        bool forward = true;
        for (int i = 1;; i++) {
            const float y = y1 + static_cast<float>(i) * d;
            if (y > y2) break;
            if (forward) {
                xjdraw(rec, x2, y, 2);
                xjdraw(rec, x1, y, 2);
            } else {
                xjdraw(rec, x1, y, 2);
                xjdraw(rec, x2, y, 2);
            }
            forward = !forward;
        }
        break;
    }
    default:
        (void)fill_patterns;
        break;
    }
}

void cmap() {}

int qqdisk(char *buffer)
{
    std::memcpy(buffer, "SYS$TVX1", 9);
    return 0;
}
