// The CGM writer (device 211): a binary Computer Graphics Metafile through
// the output line buffer, which writes it in blocks of 80 bytes. Values are
// written most significant byte first; coordinates are 16-bit VDC units of
// 1/20 millimetre with y upward. Boxes are drawn as zigzag lines. Also the
// reader that replays a CGM file into the current plot, and the settings
// of picture name, version and background.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "devices/devices.h"
#include "kernel/kernel.h"
#include "torvex.h"
#include "torvex_version.h"

namespace {

constexpr int kMaxVdc = 32767;

// The mask keeps the low 16 bits in two's complement, so -2 is written as the bytes FF FE.
void put_word(glbvar *rec, int v)
{
    const unsigned u = static_cast<unsigned>(v) & 0xffffu;
    const char b[2] = {static_cast<char>(u >> 8), static_cast<char>(u & 0xffu)};
    qqsbuf(rec, b, 2);
}

void put_bytes(glbvar *rec, const unsigned char *b, int n) { qqsbuf(rec, reinterpret_cast<const char *>(b), n); }

// Element header: class, id and a parameter length below 31 in one word.
void put_head(glbvar *rec, int head) { put_word(rec, head); }

// Writes the held points as one POLYLINE element.
void write_polyline(glbvar *rec)
{
    tvx_cgm &c = rec->cgm;
    if (c.npts <= 0) return;
    // The low five bits are 31, which announces a separate length word. That word counts bytes,
    // four for a point.
    put_head(rec, 0x403F);
    put_word(rec, 4 * c.npts);
    for (int i = 0; i < c.npts; i++) {
        put_word(rec, c.x[i]);
        put_word(rec, c.y[i]);
    }
    // Remembered so that a line interrupted by a flush, as for a colour change, can go on from the
    // same place.
    c.last_x = c.x[c.npts - 1];
    c.last_y = c.y[c.npts - 1];
}

// Rounds by adding a half and truncating, so 12.6 becomes 13. The limits are applied before the
// cast, which is undefined for values outside the 16-bit range; the negated comparison also sends
// a NaN to the lower limit.
int16_t vdc(float v)
{
    const float t = v + 0.5f;
    if (!(t > -32768.0f)) return -32768;
    if (t >= 32767.0f) return 32767;
    return static_cast<int16_t>(t);
}

void picture_start(glbvar *rec)
{
    tvx_cgm &c = rec->cgm;
    char name[300];
    if (rec->opts.cgm_pic_flag == 1)
        std::snprintf(name, sizeof name, "%s", c.pic_name);
    else
        std::snprintf(name, sizeof name, "Picture %d", c.pic_count);
    put_head(rec, 0x007F);
    qqcgm1(rec, name);
    if (rec->opts.cgm_version == 4) {
        static const unsigned char scaling[6] = {0x00, 0x01, 0x3D, 0x4C, 0xCC, 0xC8};
        put_head(rec, 0x2026);
        put_bytes(rec, scaling, 6);
    }
    // Value 1 selects direct colour, which is why cgm_colour writes red, green and blue bytes and
    // not an index. On reading, cgm_pass takes the same value as its sign to switch mode.
    put_head(rec, 0x2042);
    put_word(rec, 1);
    float w = static_cast<float>(rec->base.page_w), h = static_cast<float>(rec->base.page_h);
    if (rec->modes.page_rot == 1) std::swap(w, h);
    put_head(rec, 0x20C8);
    put_word(rec, 0);
    put_word(rec, 0);
    put_word(rec, vdc(w * rec->scale.dev));
    put_word(rec, vdc(h * rec->scale.dev));
    const unsigned char bg[4] = {static_cast<unsigned char>(rec->opts.cgm_bgd_flag ? c.bg[0] : 255),
                                 static_cast<unsigned char>(rec->opts.cgm_bgd_flag ? c.bg[1] : 255),
                                 static_cast<unsigned char>(rec->opts.cgm_bgd_flag ? c.bg[2] : 255), 0};
    put_head(rec, 0x20E4);
    put_bytes(rec, bg, 4);
    put_head(rec, 0x0080);
    drwcgm(rec, 0.0f, 0.0f, 0);
}

// The page in VDC units must fit the 16-bit coordinates: a larger page or
// scale is drawn smaller, to the largest scale that fits.
void cgm_header(glbvar *rec)
{
    const float side = static_cast<float>(std::max(rec->base.page_w, rec->base.page_h));
    if (side * rec->scale.dev + 0.5f > static_cast<float>(kMaxVdc)) {
        warnin(39);
        rec->scale.dev = static_cast<float>(kMaxVdc) / side;
        // The quotient brings the longer side back to about 32767, and the half that vdc adds
        // would exceed the limit. The scale therefore goes down by the smallest float steps until
        // the side is at most about 32766.5.
        while (side * rec->scale.dev + 0.5f > static_cast<float>(kMaxVdc))
            rec->scale.dev = std::nextafter(rec->scale.dev, 0.0f);
    }
    inicgm(rec, 1);
}

void cgm_point(glbvar *rec, float x, float y, int pen) { drwcgm(rec, x, y, pen == 2 ? 2 : 3); }

void cgm_colour(glbvar *rec, int n)
{
    if (n == rec->colour.current) return;
    // The held points belong to the old colour and must be written before the colour element. The
    // flush keeps the last position, so the next draw continues from there in the new colour.
    drwcgm(rec, 0.0f, 0.0f, 9);
    // The double remainder brings negative numbers into the table as well: -1 gives entry 255, and
    // 300 gives 44.
    const int32_t entry = rec->colour.table[((n % 256) + 256) % 256];
    int r, g, b;
    gbyt03(entry, &r, &g, &b);
    const unsigned char rgb[4] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                  static_cast<unsigned char>(b), 0};
    put_head(rec, 0x5083);
    put_bytes(rec, rgb, 4);
}

void cgm_new_page(glbvar *rec)
{
    // Held points have to go out before inicgm writes the end of the picture.
    drwcgm(rec, 0.0f, 0.0f, 9);
    inicgm(rec, 2);
}

int cgm_trailer(glbvar *rec)
{
    xjdraw(rec, 0.0f, 0.0f, 3);
    drwcgm(rec, 0.0f, 0.0f, 999);
    // Two element headers: 0x00A0 ends the picture, as in inicgm, and 0x0040 is class 0, id 2, at
    // which cgm_pass stops with status 0.
    static const unsigned char end[4] = {0x00, 0xA0, 0x00, 0x40};
    put_bytes(rec, end, 4);
    return 1;
}

}  // namespace

void qqcgm1(glbvar *rec, const char *text)
{
    const size_t len = std::strlen(text);
    const int n = static_cast<int>(len > 30000 ? 30000 : len);
    // Up to 254 characters the count byte holds the length; longer texts
    // take the long form: the count byte 255 and a 16-bit length.
    if (n < 255) {
        put_word(rec, n + 1);
        const char count = static_cast<char>(n);
        qqsbuf(rec, &count, 1);
    } else {
        put_word(rec, n + 3);
        const char count = static_cast<char>(255);
        qqsbuf(rec, &count, 1);
        put_word(rec, n);
    }
    qqsbuf(rec, text, n);
    // The count byte and the text must fill whole words, since the next header starts on one.
    // "Picture 1" has 9 characters and makes 10 bytes with its count; an even length leaves an odd
    // total and takes one more byte.
    if (n % 2 == 0) qqsbuf(rec, "", 1);
}

void inicgm(glbvar *rec, int mode)
{
    tvx_cgm &c = rec->cgm;
    if (mode == 1) {
        put_head(rec, 0x003F);
        qqcgm1(rec, rec->outfile.name);
        put_head(rec, 0x1022);
        put_word(rec, rec->opts.cgm_version);
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char date[16], source[32], text[200];
        qqfmt(date, sizeof date, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
        qqfmt(source, sizeof source, "%4.1f", TORVEX_VERSION);
        const char q = '"';
        qqfmt(text, sizeof text, "%c%s%c,%c%s%c,%c%s %s%c,%c%s%s%c,%c%s%c", q,
              rec->opts.cgm_version == 4 ? "ProfileId:WebCGM" : "ProfileId:CALS", q, q, "ProfileEd:1.0", q, q,
              "Source:TORVEX", source, q, q, "Date:", date, q, q, "ColourClass:colour", q);
        put_head(rec, 0x105F);
        qqcgm1(rec, text);
        static const unsigned char list[6] = {0x00, 0x01, 0xFF, 0xFF, 0x00, 0x01};
        put_head(rec, 0x1166);
        put_bytes(rec, list, 6);
        c.pic_count = 1;
    } else {
        put_head(rec, 0x00A0);
        c.pic_count++;
    }
    picture_start(rec);
}

void drwcgm(glbvar *rec, float x, float y, int op)
{
    tvx_cgm &c = rec->cgm;
    switch (op) {
    case 0:
        c.npts = 0;
        c.last_x = 0;
        c.last_y = 0;
        return;
    case 2:
        // After a flush no point is held, so the line starts again from the last position written,
        // or from (0, 0) in a new picture.
        if (c.npts == 0) {
            c.x[0] = c.last_x;
            c.y[0] = c.last_y;
            c.npts = 1;
        }
        c.x[c.npts] = vdc(x);
        c.y[c.npts] = vdc(y);
        c.npts++;
        // A full buffer is written at once and its last point becomes the first of the next
        // element, so that the line has no gap.
        if (c.npts == TVX_CGM_POINTS) {
            write_polyline(rec);
            c.x[0] = c.x[TVX_CGM_POINTS - 1];
            c.y[0] = c.y[TVX_CGM_POINTS - 1];
            c.npts = 1;
        }
        return;
    case 3:
    case 9:
    case 999:
        write_polyline(rec);
        if (op == 3) {
            c.x[0] = vdc(x);
            c.y[0] = vdc(y);
            c.npts = 1;
        } else {
            c.npts = 0;
        }
        return;
    default:
        return;
    }
}

namespace {

// Reads one element header: class, id and the parameter length in words.
int read_head(glbvar *rec, FILE *in, CgmWords *w, int *cls, int *id, int *words)
{
    int16_t head = 0;
    if (gbyte2(rec, in, &head, w) != 0) return -1;
    const unsigned h = static_cast<uint16_t>(head);
    *cls = static_cast<int>(h >> 12);
    *id = static_cast<int>((h >> 5) & 0x7fu);
    unsigned len = h & 0x1fu;
    if (len == 31) {
        int16_t word = 0;
        if (gbyte2(rec, in, &word, w) != 0) return -1;
        // The length is in bytes and is rounded up to words below, because an odd parameter list
        // is filled to a whole word: 5 bytes give 3 words.
        len = static_cast<uint16_t>(word) & 0x7fffu;
    }
    *words = static_cast<int>((len + 1) / 2);
    return 0;
}

int skip_words(glbvar *rec, FILE *in, CgmWords *w, int n)
{
    int16_t word;
    for (int i = 0; i < n; i++)
        if (gbyte2(rec, in, &word, w) != 0) return -1;
    return 0;
}

// The position of a coordinate in tenths of a millimetre from the
// drawing's corner.
int coordinate(int mode, int16_t v)
{
    // In mode 1 the coordinates begin at -32767 and are shifted to start at 0. A unit is half a
    // tenth of a millimetre, so in mode 2 the value 101 gives 50.5 and is rounded to 51.
    const double u = mode == 1 ? static_cast<double>(v) + 32767.0 : static_cast<double>(v);
    return static_cast<int>(u * 0.5 + 0.5);
}

// One pass over the file: pass 1 finds the extent of the drawn points,
// pass 2 draws them fitted into the box. 0 at END METAFILE, -2 when the
// file ends before it.
int cgm_pass(glbvar *rec, FILE *in, int pass, int *xmax, int *ymax, float x0, float yb, float fit)
{
    CgmWords w;
    // Mode 1 means shifted coordinates and colour indices. A colour selection element with value 1
    // changes to mode 2, where coordinates are taken as they are and colours are direct.
    int mode = 1;
    for (;;) {
        int cls = 0, id = 0, words = 0;
        if (read_head(rec, in, &w, &cls, &id, &words) != 0) return -2;
        if (words == 0 && !(cls == 0 && id == 2)) continue;
        if (cls == 0 && id == 2) return 0;
        if (cls == 4 && id == 1) {
            const int n = words / 2;
            for (int i = 0; i < n; i++) {
                int16_t vx = 0, vy = 0;
                if (gbyte2(rec, in, &vx, &w) != 0 || gbyte2(rec, in, &vy, &w) != 0) return -2;
                if (pass == 1) {
                    const int px = coordinate(mode, vx), py = coordinate(mode, vy);
                    if (px > *xmax) *xmax = px + 1;
                    if (py > *ymax) *ymax = py + 1;
                } else {
                    const double ux = mode == 1 ? vx + 32767.0 : vx;
                    const double uy = mode == 1 ? vy + 32767.0 : vy;
                    // The file has y upward and the plot downward, so y is subtracted from the
                    // bottom edge yb. The first point of a polyline moves the pen, the others
                    // draw.
                    xjdraw(rec, static_cast<float>(x0 + ux * 0.5 * fit), static_cast<float>(yb - uy * 0.5 * fit),
                           i == 0 ? 3 : 2);
                }
            }
            // An odd word left after the pairs must be read too, or the next header would be taken
            // from the wrong place.
            if (skip_words(rec, in, &w, words - 2 * n) != 0) return -2;
        } else if (cls == 2 && id == 2) {
            int16_t v = 0;
            if (gbyte2(rec, in, &v, &w) != 0) return -2;
            if (v == 1) mode = 2;
            if (skip_words(rec, in, &w, words - 1) != 0) return -2;
        } else if (cls == 5 && id == 4 && pass == 2 && rec->opts.file_colours == 0) {
            int16_t a = 0, b = 0;
            if (gbyte2(rec, in, &a, &w) != 0) return -2;
            const unsigned ua = static_cast<uint16_t>(a);
            if (mode == 1) {
                qqsclr(rec, static_cast<int>(ua >> 8));
                if (skip_words(rec, in, &w, words - 1) != 0) return -2;
            } else {
                // Red and green share the first word, and blue is the high byte of the second, the
                // layout cgm_colour writes.
                if (words >= 2 && gbyte2(rec, in, &b, &w) != 0) return -2;
                const int r = static_cast<int>(ua >> 8), g = static_cast<int>(ua & 0xffu);
                const int bl = static_cast<int>(static_cast<uint16_t>(b) >> 8);
                if (r == 0 && g == 0 && bl == 0)
                    color("FORE");
                else if (r == 255 && g == 255 && bl == 255)
                    color("BACK");
                else
                    setrgb(r / 255.0f, g / 255.0f, bl / 255.0f);
                if (skip_words(rec, in, &w, words - (words >= 2 ? 2 : 1)) != 0) return -2;
            }
        } else {
            if (skip_words(rec, in, &w, words) != 0) return -2;
        }
    }
}

}  // namespace

int qqinccgm(glbvar *rec, const char *file, int x, int y, int w, int h)
{
    std::unique_ptr<FILE, int (*)(FILE *)> in(std::fopen(file, "rb"), std::fclose);
    if (!in) return -1;
    return qqinccgm(rec, in.get(), x, y, w, h);
}

int qqinccgm(glbvar *rec, FILE *in, int x, int y, int w, int h)
{
    // The measuring pass reads through to the end element, so a file that breaks off returns -2
    // before anything is drawn.
    int xmax = 0, ymax = 0;
    int status = cgm_pass(rec, in, 1, &xmax, &ymax, 0.0f, 0.0f, 0.0f);
    if (status != 0) return status;
    if (xmax <= 0 || ymax <= 0) return 0;
    // The smaller ratio fits both directions and keeps the proportions: a drawing of 2000 by 1000
    // in a box of 500 by 500 gets min(0.25, 0.5) = 0.25 and is 250 high, so yb is y + 250.
    const float fit = std::fmin(static_cast<float>(w) / static_cast<float>(xmax),
                                static_cast<float>(h) / static_cast<float>(ymax));
    const float yb = static_cast<float>(y) + static_cast<float>(ymax) * fit;
    std::rewind(in);
    return cgm_pass(rec, in, 2, &xmax, &ymax, static_cast<float>(x), yb, fit);
}

extern "C" {

void cgmpic(const char *name)
{
    glbvar *rec = jqqlev(0, 3, "CGMPIC");
    if (rec == nullptr) return;
    std::snprintf(rec->cgm.pic_name, sizeof rec->cgm.pic_name, "%.256s", name != nullptr ? name : "");
    rec->opts.cgm_pic_flag = 1;
}

void cgmver(int version)
{
    glbvar *rec = jqqlev(0, 0, "CGMVER");
    if (rec == nullptr) return;
    if (version != 1 && version != 4) {
        warni1(2, version);
        return;
    }
    rec->opts.cgm_version = version;
}

void cgmbgd(float r, float g, float b)
{
    glbvar *rec = jqqlev(0, 3, "CGMBGD");
    if (rec == nullptr) return;
    const float v[3] = {r, g, b};
    for (float c : v) {
        // Written as a negation so that a NaN is refused as well. The three values are checked
        // before one is stored, so a refused call leaves the old background.
        if (!(c >= 0.0f && c <= 1.0f)) {
            char shown[32];
            qqfmt(shown, sizeof shown, "%g", static_cast<double>(c));
            warnc1(2, shown);
            return;
        }
    }
    for (int i = 0; i < 3; i++) rec->cgm.bg[i] = static_cast<int>(v[i] * 255.0f + 0.5f);
    rec->opts.cgm_bgd_flag = 1;
}

}  // extern "C"

// The header comes first, new_page stands between pictures, and the trailer comes last, since it
// closes both the picture and the metafile.
const WriterOps cgm_writer = {
    .header = cgm_header,
    .point = cgm_point,
    .colour = cgm_colour,
    .box = qqdzig,
    .new_page = cgm_new_page,
    .trailer = cgm_trailer,
};
