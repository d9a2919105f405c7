// Device dispatch: the keyword table, the device table (a row per device:
// family, file extension, capabilities), the writer table indexed by
// family, the one conversion of plot coordinates into each device's units,
// and the entries through which the library reaches the writers. This is
// the one place that knows which device numbers form which family.
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "devices/bdf.h"
#include "devices/devices.h"
#include "devices/pixels.h"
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

// Capability sets of the families.
constexpr unsigned kFile = kCapStream | kCapLineBuffer;
constexpr unsigned kWin = kCapWindow | kCapNativeFill | kCapPixelClip | kCapReverses | kCapPixels | kCapRaster;
constexpr unsigned kPs = kFile | kCapLineWidths | kCapCapsJoins | kCapNativeFill | kCapPixels | kCapPaper;
constexpr unsigned kRaster = kCapPixelClip | kCapReverses | kCapPixels | kCapRaster;
// The device sets the layers above ask for: the windows and WMF take the
// window system's fonts; the devices 101-600 refuse smooth shading.
constexpr unsigned kSys = kCapSystemFonts;
constexpr unsigned kFlat = kCapNoSmooth;

// The device table: one row per device number.
const DeviceRow device_table[] = {
    {72, Family::Window, "   ", kWin | kSys},
    {73, Family::Window, "   ", kWin | kSys},
    {74, Family::Window, "   ", kWin | kSys},
    {75, Family::Window, "   ", kWin | kSys},
    {76, Family::Window, "   ", kWin | kSys},
    {77, Family::Window, "   ", kWin | kSys},
    {78, Family::Window, "   ", kWin | kSys},
    {79, Family::Window, "   ", kWin | kSys},
    {kDevXwnd, Family::Window, "   ", kWin | kSys},
    {kDevCons, Family::Terminal, "   ", kFile | kCapConsole | kFlat},
    {kDevVt34, Family::Terminal, "   ", kFile | kCapConsole | kFlat},
    {kDevTekt, Family::Terminal, "tek", kFile | kFlat},
    {kDevLn03, Family::Terminal, "ln3", kFile | kFlat},
    {201, Family::Gksvex, "met", kFile | kFlat},
    {211, Family::Cgm, "cgm", kFile | kCapBinary | kCapPaperWhite | kCapBlackBasic | kFlat},
    {221, Family::Wmf, "wmf", kCapNativeFill | kCapPaperWhite | kCapWhiteSmall | kCapBlackBasic | kCapFineHatch | kSys | kFlat},
    {301, Family::Kyocera, "kyo", kFile | kCapSmallOnly | kFlat},
    {401, Family::Hpgl, "hpg", kFile | kFlat},
    {402, Family::Hpgl, "hpg", kFile | kFlat},
    {403, Family::Hpgl, "hpg", kFile | kFlat},
    {404, Family::Hpgl, "hpg", kFile | kFlat},
    {405, Family::Hpgl, "hpg", kFile | kFlat},
    {kDevPost, Family::PostScript, "psc", kPs | kCapPaperWhite | kCapWhiteSmall | kCapGreyDefault | kFlat},
    {kDevPscl, Family::PostScript, "psc", kPs | kCapReverses | kFlat},
    {kDevEps, Family::PostScript, "eps", kPs | kCapReverses | kCapAutoWhite | kFlat},
    {504, Family::PostScript, "ps", kPs | kCapReverses | kCapAutoWhite | kFlat},
    {511, Family::Pdf, "pdf", kCapPaper | kCapPixels | kCapLineWidths | kCapCapsJoins | kCapNativeFill | kCapReverses | kCapAutoWhite | kFlat},
    {601, Family::Raster, "tif", kRaster},
    {602, Family::Raster, "img", kRaster},
    {kDevVirt, Family::Raster, "   ", kRaster},
    {604, Family::Raster, "png", kRaster},
    {605, Family::Raster, "ppm", kRaster},
    {606, Family::Raster, "bmp", kRaster},
    {607, Family::Raster, "gif", kRaster},
    {kDevJava, Family::Java, "java", kCapStream | kCapPaperWhite},
    {801, Family::Svg, "svg", kCapStream | kCapLineWidths | kCapNativeFill | kCapReverses | kCapAutoWhite},
};

// The family of a device number's range: the rows of the device table lie
// in their family's range, and a number of no device gets the family too.
Family range_family(int dev)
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

// The writers indexed by family, in the order of the enumeration.
const WriterOps *const writer_table[] = {
    nullptr,             // None
    &window_writer,      // Window
    &terminal_writer,    // Terminal
    &gksvex_writer,      // Gksvex
    &cgm_writer,         // Cgm
    &wmf_writer,         // Wmf
    &kyocera_writer,     // Kyocera
    &hpgl_writer,        // Hpgl
    &postscript_writer,  // PostScript
    &pdf_writer,         // Pdf
    &raster_writer,      // Raster
    &java_writer,        // Java
    &svg_writer,         // Svg
};
static_assert(sizeof writer_table / sizeof writer_table[0] == kFamilies, "one writer entry per family");

const WriterOps *writer_of(const glbvar *rec) { return qqdwrt(qqdfam(rec)); }

// Rounds a non-negative or negative device coordinate the library's way:
// add one half and truncate toward zero. A point far off the page (an
// extreme origin or clipping window) is first held at a bound a writer's
// int arithmetic can take, and a point that is not a number goes to 0.
constexpr float kDeviceBound = 1.0e9f;
int rnd(float v)
{
    if (!(v == v)) return 0;
    if (v > kDeviceBound) return static_cast<int>(kDeviceBound);
    if (v < -kDeviceBound) return -static_cast<int>(kDeviceBound);
    return static_cast<int>(v + 0.5f);
}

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

Family qqdfam(int dev) { return range_family(dev); }

const DeviceRow &qqdrow(int dev)
{
    for (const DeviceRow &row : device_table)
        if (row.device == dev) return row;
    // Numbers of no device: the family of their range, nothing more.
    static const DeviceRow ranges[kFamilies] = {
        {0, Family::None, "   ", 0},       {0, Family::Window, "   ", 0}, {0, Family::Terminal, "   ", 0},
        {0, Family::Gksvex, "   ", 0},     {0, Family::Cgm, "   ", 0},    {0, Family::Wmf, "   ", 0},
        {0, Family::Kyocera, "   ", 0},    {0, Family::Hpgl, "   ", 0},   {0, Family::PostScript, "   ", 0},
        {0, Family::Pdf, "   ", 0},        {0, Family::Raster, "   ", 0}, {0, Family::Java, "   ", 0},
        {0, Family::Svg, "   ", 0},
    };
    return ranges[static_cast<int>(range_family(dev))];
}

bool qqdcap(const glbvar *rec, unsigned cap) { return (qqdrow(rec).caps & cap) != 0; }

int qqdslot(int dev)
{
    if (dev == kDevXwnd) return 1;
    return qqdrow(dev).family == Family::Window && dev >= 72 ? dev - 71 : 0;
}

int qqgdnr(const char *keyword)
{
    char key[5];
    int i = 0;
    for (; keyword != nullptr && i < 4 && keyword[i] != '\0'; i++)
        key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(keyword[i])));
    for (; i < 4; i++) key[i] = ' ';
    key[4] = '\0';
    if (std::strcmp(key, "MET1") >= 0 && std::strcmp(key, "MET9") <= 0) return kDevXwnd;
    for (const KeywordRow &row : keyword_table)
        if (std::memcmp(row.keyword, key, 4) == 0) return row.device;
    warnc1(2, keyword ? keyword : "");
    return 0;
}

int qqdsel(const char *keyword)
{
    int dev = qqgdnr(keyword);
    if (dev == kDevCons) {
        int display = 0;
        qqwchk(&display);
        if (display == 1) dev = kDevXwnd;
    }
    return dev;
}

int qqgfxt(int device, char *buffer)
{
    const DeviceRow &row = qqdrow(device);
    const size_t n = row.device == device ? std::strlen(row.ext) : 3;
    std::memcpy(buffer, row.device == device ? row.ext : "   ", n + 1);
    return static_cast<int>(n);
}

const WriterOps *qqdwrt(Family f)
{
    const int i = static_cast<int>(f);
    return i >= 0 && i < kFamilies ? writer_table[i] : nullptr;
}

void qqdini(glbvar *rec)
{
    const int dev = rec->base.device;
    bool down = false;
    float limit = 0.0f;
    float s = family_scale(rec, dev, &down, &limit);
    if (down && rec->modes.scale_mode == 0) s = std::fmin(s, limit);
    rec->scale.dev = s;
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->header != nullptr) w->header(rec);
}

int qqdfin(glbvar *rec)
{
    // Pixel mode ends first, so that what it drew is in the picture, and a
    // z-buffer left open goes.
    qqpxend(rec);
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->trailer != nullptr) return w->trailer(rec);
    // Without a trailer a device has written a file only through the
    // output stream the plot start opened; a format without a writer in
    // this build has written nothing.
    return w != nullptr && qqdcap(rec, kCapStream) && !qqdcap(rec, kCapConsole) ? 1 : 0;
}

void qqddone(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->done != nullptr) w->done(rec);
}

void qqdclr(glbvar *rec, int n)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->colour != nullptr) w->colour(rec, n);
}

void qqders(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->erase != nullptr) w->erase(rec);
}

void qqdnpg(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->new_page != nullptr) w->new_page(rec);
}

void qqdvlt(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->palette != nullptr) w->palette(rec);
}

void qqdrev(glbvar *rec)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->reverse != nullptr)
        w->reverse(rec);
    else
        qqdvlt(rec);
}

void qqdlwd(glbvar *rec, float width, bool whole)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->width != nullptr) w->width(rec, width, whole);
}

void qqdlcp(glbvar *rec, int cap)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->cap != nullptr) w->cap(rec, cap);
}

void qqdljn(glbvar *rec, int join)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->join != nullptr) w->join(rec, join);
}

void qqdlml(glbvar *rec, float limit)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->miter != nullptr) w->miter(rec, limit);
}

namespace {

// The one device rotation and scaling: a plot point in the units of a
// device of family fam.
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
        if (dev == kDevLn03) {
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

void qqdpix(const glbvar *rec, float x, float y, int *px, int *py)
{
    float dx = 0.0f, dy = 0.0f;
    qqdpnt(rec, x, y, &dx, &dy);
    *px = static_cast<int>(dx);
    *py = static_cast<int>(dy);
}

void qqdbox(const glbvar *rec, float x1, float y1, float x2, float y2, float *ax, float *ay, float *bx, float *by)
{
    // Two opposite corners of the box in device units, whatever way the
    // device turns the page: the corners' coordinates sorted.
    const float xs[2] = {x1, x2}, ys[2] = {y1, y2};
    float lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
    for (int i = 0; i < 4; i++) {
        float dx = 0.0f, dy = 0.0f;
        qqdpnt(rec, xs[i & 1], ys[i >> 1], &dx, &dy);
        if (i == 0 || dx < lo_x) lo_x = dx;
        if (i == 0 || dx > hi_x) hi_x = dx;
        if (i == 0 || dy < lo_y) lo_y = dy;
        if (i == 0 || dy > hi_y) hi_y = dy;
    }
    *ax = lo_x, *ay = lo_y, *bx = hi_x, *by = hi_y;
}

void xjdraw(glbvar *rec, float x, float y, int pen)
{
    rec->base.nvec++;
    const Family fam = qqdfam(rec);
    float dx, dy;
    if (!device_point(rec, fam, x, y, &dx, &dy)) return;
    const WriterOps *w = qqdwrt(fam);
    if (w != nullptr && w->point != nullptr) w->point(rec, dx, dy, pen);
}

void qqdpoly(glbvar *rec, const float *x, const float *y, int n)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->polygon != nullptr && n > 0) w->polygon(rec, x, y, n);
}

void xjpoly(glbvar *rec, const float *x, const float *y, int n)
{
    if (n <= 0) return;
    std::unique_ptr<float[]> p(new (std::nothrow) float[2 * static_cast<size_t>(n)]);
    if (!p) {
        warnin(53);
        return;
    }
    float *px = p.get(), *py = p.get() + n;
    for (int i = 0; i < n; i++) {
        px[i] = x[i] + static_cast<float>(rec->base.orig_x);
        py[i] = y[i] + static_cast<float>(rec->base.orig_y);
    }
    qqdpoly(rec, px, py, n);
}

bool qqdhwps(const glbvar *rec)
{
    const WriterOps *w = qqdwrt(qqdfam(rec));
    return w != nullptr && w->text != nullptr;
}

float qqdhwad(const glbvar *rec, int width, float h)
{
    const WriterOps *w = qqdwrt(qqdfam(rec));
    return w != nullptr && w->text_advance != nullptr ? w->text_advance(rec, width, h) : 0.0f;
}

void qqdhwch(glbvar *rec, int code, float x, float y, float b, float width)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->text != nullptr) w->text(rec, code, x, y, b, width);
}

void qqdhwfn(glbvar *rec, int mode)
{
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->text_font != nullptr) w->text_font(rec, mode);
}

int qqdxfnt(glbvar *rec, const char *head, const char *tail, float size, int angle, int coding, int16_t *widths,
            int n)
{
    if (qqdfam(rec) != Family::Window) return 1;
    // The driver writes the widths of the codes 32-240.
    short all[209] = {0};
    int status = 1;
    qqwfnt(head, tail, &size, &angle, all, &coding, &status);
    if (status == 0)
        for (int i = 0; i < n && i < 209; i++) widths[i] = all[i];
    return status;
}

int qqdbfnt(glbvar *, int family, int height, int coding, int16_t *widths, int n)
{
    short all[209] = {0};
    int status = 1;
    qqbdf1(&family, &height, all, &coding, &status);
    if (status == 0)
        for (int i = 0; i < n && i < 209; i++) widths[i] = all[i];
    return status;
}

void qqdfchr(glbvar *rec, int kind, int code, int px, int py)
{
    if (kind == 3) {
        const float a = static_cast<float>(rec->text.angle);
        const int dev = rec->base.device;
        qqbdf2(&code, &px, &py, &a, &dev);
    } else if (kind == 2 && qqdfam(rec) == Family::Window) {
        qqwcha(&code, &px, &py);
    }
}

int qqdhwan(const glbvar *rec, float x, float y, bool y_up)
{
    const float a = static_cast<float>(rec->text.angle) * 0.017453292f;
    float x0, y0, x1, y1;
    qqdpnt(rec, x, y, &x0, &y0);
    qqdpnt(rec, x + 100.0f * std::cos(a), y - 100.0f * std::sin(a), &x1, &y1);
    float dy = y1 - y0;
    if (!y_up) dy = -dy;
    double deg = std::atan2(static_cast<double>(dy), static_cast<double>(x1 - x0)) * 180.0 / 3.14159265358979;
    if (deg < 0.0) deg += 360.0;
    int n = static_cast<int>(std::lround(deg));
    return n >= 360 ? n - 360 : n;
}

bool qqdtri(glbvar *rec, const float x[3], const float y[3], int colour)
{
    const WriterOps *w = writer_of(rec);
    if (w == nullptr || w->triangle == nullptr) return false;
    w->triangle(rec, x, y, colour);
    return true;
}

bool qqdsec(glbvar *rec, float cx, float cy, float r1, float r2, float a1, float a2, int colour)
{
    const WriterOps *w = writer_of(rec);
    if (w == nullptr || w->sector == nullptr) return false;
    qqstrk(rec);
    w->sector(rec, cx, cy, r1, r2, a1, a2, colour);
    return true;
}

const unsigned char qqfpat[9][8] = {
    {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00, 0x20, 0x00, 0x00, 0x04, 0x00}, {0x80, 0x08, 0x00, 0x00, 0x40, 0x04, 0x00, 0x00},
    {0x80, 0x10, 0x02, 0x00, 0x20, 0x00, 0x08, 0x01}, {0x80, 0x10, 0x02, 0x40, 0x08, 0x01, 0x20, 0x04},
    {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00}, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

void qqdzig(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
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
    const WriterOps *w = writer_of(rec);
    if (w != nullptr && w->box != nullptr) w->box(rec, x1, y1, x2, y2, colour);
}

void qqdclw(glbvar *rec)
{
    // The window and raster drivers clip in device pixels themselves.
    if (!qqdcap(rec, kCapPixelClip)) return;
    const tvx_base &b = rec->base;
    const float s = rec->scale.dev;
    const int W = b.page_w;
    int v[4] = {b.clip_l, b.clip_t, b.clip_r, b.clip_b};
    if (rec->modes.page_rot == 1) {
        const int r[4] = {b.clip_t, W - b.clip_l, b.clip_b, W - b.clip_r};
        std::memcpy(v, r, sizeof v);
    }
    for (int i = 0; i < 4; i++) {
        const int opt = 11 + i;
        const double p = static_cast<float>(v[i]) * s + 0.5f;
        long t = 0;
        if (p == p) t = p > 4.0e18 ? 4000000000000000000L : (p < -4.0e18 ? -4000000000000000000L : static_cast<long>(p));
        const int val = static_cast<int>(t);
        qqwext(&opt, &val);
    }
}

void cmap() {}

int qqdisk(char *buffer)
{
    std::memcpy(buffer, "SYS$TVX1", 9);
    return 0;
}

// Logos: the scan-line spacing of a filled design in hundredths of a
// centimetre (finer on windows, finest on the Windows metafile), the factor
// of an included logo picture's box (PostScript and PDF pages place
// pictures at three times the resolution), and whether the device is the
// dark-on-white PostScript printer.
float qqdlgsp(const glbvar *rec)
{
    const Family f = qqdfam(rec);
    if (f == Family::Window) return 1.0f;
    if (f == Family::Wmf) return 0.4f;
    return 2.0f;
}

int qqdlgbx(const glbvar *rec)
{
    const Family f = qqdfam(rec);
    return f == Family::PostScript || f == Family::Pdf ? 3 : 1;
}

bool qqdlgps(const glbvar *rec) { return rec->base.device == kDevPost; }
