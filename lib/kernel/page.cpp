// The page: its format and size, the unit of plot coordinates, scaling and
// rotation on the output, the page origin, the origin shift, the clipping
// window, new pages, page fills and the page header. jqquni and jqqyvl are
// the one place where units and the page origin are converted.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"
#include "torvex_version.h"

namespace {

struct PageFormat {
    const char *name;  // first three letters; L or P follows
    int long_side;     // hundredths of a centimetre
    int short_side;
};

const PageFormat page_formats[16] = {
    {"DA4", 2969, 2099},  {"DA3", 4199, 2969}, {"DA2", 5939, 4199}, {"DA1", 8409, 5939},
    {"DA0", 11889, 8409}, {"HP4", 2716, 1899}, {"HP3", 3989, 2716}, {"HP2", 5339, 3359},
    {"HP1", 7569, 5339},  {"KY4", 2869, 1999}, {"PS4", 2799, 1949}, {"USA", 2789, 2159},
    {"USB", 4319, 2789},  {"USC", 5589, 4319}, {"USD", 8639, 5589}, {"USE", 11179, 8639},
};

// Whether page coordinates given by the program are flipped: page origin
// at the bottom, and not drawn by a user-coordinate routine.
bool flipped(const glbvar *rec) { return rec->modes.page_origin == 1 && rec->area.user_coord != 1; }

}  // namespace

int qqpgun(float cm, float unit)
{
    // As the plot start computes it, in float; a value beyond the int range
    // or below one plot unit is no page.
    const float v = cm / unit + 0.5f;
    if (!(v >= 1.0f && v < 2147483648.0f)) return 0;
    return static_cast<int>(v);
}

int jqquni(glbvar *rec, int n) { return static_cast<int>(static_cast<float>(n) / rec->scale.unit + 0.5f); }

int jqqyvl(glbvar *rec, int y)
{
    if (!flipped(rec)) return y;
    const long long v = static_cast<long long>(rec->base.page_h) - y;
    return v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
}

float qqyvlf(glbvar *rec, float y) { return flipped(rec) ? static_cast<float>(rec->base.page_h) - y : y; }

void qqphtx(const char *text1, const char *text2, char out[133])
{
    std::string t(text1 ? text1 : "");
    if (t.size() > 100) t.resize(100);
    char version[16];
    qqfmt(version, sizeof version, "TORVEX %3.1f ", TORVEX_VERSION);
    t += ' ';
    t += dddate();
    t += ", ";
    t += ddtime();
    t += ", ";
    t += version;
    t += text2 ? text2 : "";
    if (t.size() > 132) t.resize(132);
    std::memcpy(out, t.c_str(), t.size() + 1);
}

void qqphps(const glbvar *rec, int corner, int direction, int length, int height, int *x, int *y)
{
    const int w = rec->base.page_w, h = rec->base.page_h, L = length, u = height;
    if (direction == 0) {
        switch (corner) {
        case 2:
            *x = w - 100 - L, *y = h - 15 - u;
            break;
        case 3:
            *x = w - 100 - L, *y = 15;
            break;
        case 4:
            *x = 100, *y = 15;
            break;
        default:
            *x = 100, *y = h - 15 - u;
            break;
        }
    } else {
        switch (corner) {
        case 2:
            *x = w - 15, *y = h - L - 100;
            break;
        case 3:
            *x = w - 15, *y = 100;
            break;
        case 4:
            *x = 15, *y = L + 100;
            break;
        default:
            *x = 15, *y = h - 100;
            break;
        }
    }
}

extern "C" {

void setpag(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "SETPAG");
    if (rec == nullptr) return;
    char key[5] = {0, 0, 0, 0, 0};
    int n = 0;
    for (; keyword != nullptr && n < 4 && keyword[n] != '\0'; n++)
        key[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(keyword[n])));
    const bool portrait = n == 4 && key[3] == 'P';
    const PageFormat *format = nullptr;
    if (n == 4 && (key[3] == 'L' || key[3] == 'P')) {
        for (const PageFormat &f : page_formats)
            if (std::memcmp(f.name, key, 3) == 0) format = &f;
    }
    if (format == nullptr) {
        warnc1(2, keyword ? keyword : "");
        return;
    }
    rec->scale.page_cm_w = static_cast<float>(portrait ? format->short_side : format->long_side);
    rec->scale.page_cm_h = static_cast<float>(portrait ? format->long_side : format->short_side);
    std::memcpy(rec->names.page_format, format->name, 3);
    rec->names.page_format[3] = portrait ? 'P' : 'L';
    rec->names.page_format[4] = '\0';
    if (rec->modes.dev_chosen == 0) {
        rec->base.device = kDeviceDefault;
        std::memcpy(rec->names.device, "GKSV", 5);
    }
}

void page(int width, int height)
{
    glbvar *rec = jqqlev(0, 0, "PAGE");
    if (rec == nullptr) return;
    if (width <= 0 || height <= 0) {
        warni1(2, width <= 0 ? width : height);
        return;
    }
    // The page must have a size in plot units that an int holds, and of at
    // least one unit (page(1, 1) would be 0 x 0 with no device scale).
    const float cm_w = static_cast<float>(width - 1) * rec->scale.unit;
    const float cm_h = static_cast<float>(height - 1) * rec->scale.unit;
    if (qqpgun(cm_w, rec->scale.unit) == 0 || qqpgun(cm_h, rec->scale.unit) == 0) {
        warni1(2, qqpgun(cm_w, rec->scale.unit) == 0 ? width : height);
        return;
    }
    rec->scale.page_cm_w = cm_w;
    rec->scale.page_cm_h = cm_h;
    std::memcpy(rec->names.page_format, "PAGE", 5);
}

void units(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "UNITS");
    if (rec == nullptr) return;
    static const float factors[4] = {1.0f, 2.54f, 0.352778f, 0.176389f};
    const int i = jqqind("CM  +INCH+POIN+TWIP", 4, keyword);
    if (i != 0) rec->scale.unit = factors[i - 1];
}

void sclfac(float factor)
{
    glbvar *rec = jqqlev(0, 0, "SCLFAC");
    if (rec == nullptr) return;
    if (!(factor > 0.0f)) {
        warnin(2);
        return;
    }
    rec->scale.factor = factor;
    rec->modes.scale_mode = 0;
}

void sclmod(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "SCLMOD");
    if (rec == nullptr) return;
    const int i = jqqind("DOWN+FULL+NONE", 3, keyword);
    if (i != 0) rec->modes.scale_mode = i - 1;
}

void pagmod(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "PAGMOD");
    if (rec == nullptr) return;
    static const int modes[5] = {0, 1, 0, 1, 2};
    const int i = jqqind("COMI+MOVI+LAND+PORT+NONE", 5, keyword);
    if (i != 0) rec->modes.page_rot = modes[i - 1];
}

void pagorg(const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "PAGORG");
    if (rec == nullptr) return;
    const int i = jqqind("TOP +BOTT", 2, keyword);
    if (i != 0) rec->modes.page_origin = i - 1;
}

void origin(int x, int y)
{
    glbvar *rec = jqqlev(1, 1, "ORIGIN");
    if (rec == nullptr) return;
    rec->base.orig_x = x;
    rec->base.orig_y = y;
}

void getor(int *x, int *y)
{
    glbvar *rec = jqqlev(1, 3, "GETOR");
    if (rec == nullptr) return;
    if (x != nullptr) *x = rec->base.orig_x;
    if (y != nullptr) *y = rec->base.orig_y;
}

void getpag(int *width, int *height)
{
    glbvar *rec = jqqlev(1, 3, "GETPAG");
    if (rec == nullptr) return;
    if (width != nullptr) *width = rec->base.page_w + 1;
    if (height != nullptr) *height = rec->base.page_h + 1;
}

// The window is given by the corner nearest the page origin: its upper
// left corner normally, its lower left corner when the origin is at the
// bottom of the page. Its far edges must lie on the page.
void clpwin(int x, int y, int width, int height)
{
    glbvar *rec = jqqlev(1, 3, "CLPWIN");
    if (rec == nullptr) return;
    if (x < 0 || y < 0)
        warni1(2, x < y ? x : y);
    else if (width < 1 || height < 1)
        warni1(2, width < height ? width : height);
    // The edges in 64 bits: a window whose edges an int cannot hold lies
    // off the page and is refused like any other.
    const long long yy = flipped(rec) ? static_cast<long long>(rec->base.page_h) - y : y;
    const long long top = flipped(rec) ? yy - height + 1 : yy;
    const long long bottom = top + height - 1;
    const long long right = static_cast<long long>(x) + width - 1;
    const bool held = top >= INT32_MIN && top <= INT32_MAX && bottom >= INT32_MIN && right >= INT32_MIN;
    const bool on_page = held && right <= rec->base.page_w && (flipped(rec) ? top >= 0 : bottom <= rec->base.page_h);
    if (!on_page) {
        warnin(2);
        return;
    }
    qqstrk(rec);
    rec->base.user_clip = 1;
    rec->base.clip_l = x;
    rec->base.clip_t = static_cast<int>(top);
    rec->base.clip_r = static_cast<int>(right);
    rec->base.clip_b = static_cast<int>(bottom);
}

void clpbor(const char *keyword)
{
    glbvar *rec = chkini("CLPBOR");
    rec->base.user_clip = 0;
    const int i = jqqind("PAGE+AXIS", 2, keyword);
    if (i == 0) return;
    qqstrk(rec);
    if (i == 1) {
        rec->base.clip_l = 0;
        rec->base.clip_t = 0;
        rec->base.clip_r = rec->base.page_w;
        rec->base.clip_b = rec->base.page_h;
        return;
    }
    // Inside an axis system the window becomes its area (axis clipping on)
    // and stays there until the axis system ends.
    if (rec->base.level >= 2) sclpax(rec, 0);
    rec->base.user_clip = 2;
}

void clpmod(const char *keyword)
{
    glbvar *rec = chkini("CLPMOD");
    const int i = jqqind("AUTO+NONE+CIRC+RECT", 4, keyword);
    if (i != 0) rec->area.clip_mode = i - 1;
}

void noclip(void)
{
    glbvar *rec = chkini("NOCLIP");
    rec->area.clip_mode = 1;
}

void getclp(int *x, int *y, int *width, int *height)
{
    glbvar *rec = jqqlev(1, 3, "GETCLP");
    if (rec == nullptr) return;
    const tvx_base &b = rec->base;
    if (x != nullptr) *x = b.clip_l;
    if (y != nullptr) *y = jqqyvl(rec, flipped(rec) ? b.clip_b : b.clip_t);
    if (width != nullptr) *width = b.clip_r - b.clip_l + 1;
    if (height != nullptr) *height = b.clip_b - b.clip_t + 1;
}

void newpag(void)
{
    glbvar *rec = jqqlev(1, 1, "NEWPAG");
    if (rec == nullptr) return;
    qqstrk(rec);
    rec->opts.page_count++;
    qqdnpg(rec);
}

void pagfll(int colour)
{
    glbvar *rec = jqqlev(1, 3, "PAGFLL");
    if (rec == nullptr) return;
    if (jqqval(colour, 0, 255) != 0) return;
    const int current = rec->colour.current;
    dbox(rec, 0.0f, 0.0f, static_cast<float>(rec->base.page_w), static_cast<float>(rec->base.page_h), colour);
    qqsclr(rec, current);
}

}  // extern "C"
