// Text strings: the text engine that draws and measures strings (messag,
// qqmess, nlmess), the character height and text angle, texts with their
// own height and angle, frames around texts, and blank removal.
//
// A string is copied into the record's text buffer (at most 256
// characters), its shape and spacing settings are copied into working
// fields, and each character goes through alfcha; the pen starts on the
// baseline one character height below the given upper left corner.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// Nearest whole unit, kept inside the int range.
int nearest(float v)
{
    if (!(v > -2.0e9f)) return -2000000000;
    if (!(v < 2.0e9f)) return 2000000000;
    return static_cast<int>(std::lround(v));
}

int clamp_int(long long v) { return static_cast<int>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v)); }

int trunc_int(float v)
{
    if (!(v > -2.0e9f)) return -2000000000;
    if (!(v < 2.0e9f)) return 2000000000;
    return static_cast<int>(v);
}

// Steps every string starts with: the copy into the text buffer, accent
// shifts, and the working settings. Returns the length without trailing
// blanks; for 0 nothing but the copy is done.
int start_string(glbvar *rec, const char *text)
{
    tvx_text &t = rec->text;
    int n = 0;
    if (text != nullptr)
        while (n < TVX_TEXT_MAX && text[n] != '\0') n++;
    if (n > 0) std::memmove(t.buf, text, static_cast<size_t>(n));
    t.buf[n] = '\0';
    t.roman_sub = -1;
    strsft(rec, t.buf);
    n = static_cast<int>(std::strlen(t.buf));
    while (n > 0 && t.buf[n - 1] == ' ') n--;
    if (n == 0) return 0;

    t.measuring = 0;
    t.cur_slot = 0;
    t.start_height = t.height;
    t.cur_alphabet = t.base_alphabet;
    t.ret_alphabet = t.base_alphabet;
    t.mix_inside = 0;
    t.saved_colour = rec->colour.current;
    t.w_fixed = t.fixed;
    t.w_fixed_factor = t.fixed_factor;
    t.w_spacing = t.spacing;
    t.w_width = t.width;
    t.w_slant = t.slant;
    t.base_off1 = 0.0f;
    t.base_off2 = 0.0f;
    return n;
}

void clear_tabs(glbvar *rec)
{
    for (float &r : rec->text.tab) r = 0.0f;
}

bool page_checks(const glbvar *rec) { return rec->plot3d.page_check_off == 0 && rec->view.plane3d == 0; }

bool off_page(const glbvar *rec, int x, int y)
{
    return x < 0 || x > rec->base.page_w || y < 0 || y > rec->base.page_h;
}

// The two-line message of a text start or end outside the page; lead is
// the message's first part with the point.
void out_of_page(glbvar *rec, const char *lead, int x, int y)
{
    rec->msg.count++;
    if (rec->msg.unit == 0 || rec->msg.warnings == 0 || rec->io.msg == nullptr) return;
    std::fprintf(rec->io.msg, lead, x, y);
    std::fprintf(rec->io.msg, "in MESSAG out of page - (%.8s).\n", rec->text.buf);
}

int scaled_height(int h, float factor)
{
    const int v = nearest(static_cast<float>(h) * factor);
    return v < 1 ? 1 : v;
}

// The exponent, index and reset characters of mixalf while a string is
// drawn or measured; everything else goes to alfcha. Only a drawn string
// moves the pen up and down.
struct Raise {
    float total = 0.0f;
    bool exponent = false, index = false;
};

void mixed_character(glbvar *rec, unsigned char c, bool move, Raise &r)
{
    tvx_text &t = rec->text;
    const unsigned char exp_c = static_cast<unsigned char>(t.ctrl[0]);
    const unsigned char ind_c = static_cast<unsigned char>(t.ctrl[1]);
    const unsigned char res_c = static_cast<unsigned char>(t.ctrl[2]);
    if (c == exp_c) {
        const float d = static_cast<float>(t.height) * t.index_shift;
        if (move) {
            t.pen_x -= d * t.sin_a;
            t.pen_y -= d * t.cos_a;
            r.total += d;
        }
        qqhght(rec, scaled_height(t.height, t.index_size));
        r.exponent = true;
    } else if (c == ind_c) {
        qqhght(rec, scaled_height(t.height, t.index_size));
        const float d = static_cast<float>(t.height) * t.index_shift;
        if (move) {
            t.pen_x += d * t.sin_a;
            t.pen_y += d * t.cos_a;
            r.total -= d;
        }
        r.index = true;
    } else if (c == res_c) {
        if (t.height != t.start_height) qqhght(rec, t.start_height);
        if (move) {
            t.pen_x += r.total * t.sin_a;
            t.pen_y += r.total * t.cos_a;
            r.total = 0.0f;
        }
    } else {
        alfcha(rec, c);
    }
}

// The two passes of a formula from the pen, with the mixed alphabets off:
// the measuring pass, and, when it found no error, the drawing pass from
// the same pen (measuring only, when measure is set). Returns false after
// a syntax error.
bool tex_passes(glbvar *rec, bool measure)
{
    tvx_text &t = rec->text;
    const int mixed = t.mix_defined;
    t.mix_defined = 0;
    const float px = t.pen_x, py = t.pen_y;
    const int height = t.height, colour = rec->colour.current;
    t.measuring = 1;
    const int err = qqparse(rec, 1);
    if (t.height != height) qqhght(rec, height);
    if (rec->colour.current != colour) qqsclr(rec, colour);
    if (err == 0) {
        t.pen_x = px;
        t.pen_y = py;
        t.measuring = measure ? 1 : 0;
        qqparse(rec, 0);
    } else {
        t.pen_x = px;
        t.pen_y = py;
    }
    if (!measure) t.measuring = 0;
    t.mix_defined = mixed;
    return err == 0;
}

void restore_height_colour(glbvar *rec, int height, int colour)
{
    if (rec->text.height != height) qqhght(rec, height);
    if (rec->colour.current != colour) qqsclr(rec, colour);
}

}  // namespace

void qqhght(glbvar *rec, int n)
{
    rec->text.height = n;
    rec->text.cur_slot = 0;
}

void qqangl(glbvar *rec, int n)
{
    const double r = static_cast<double>(n) * 3.14159265358979323846 / 180.0;
    rec->text.angle = n;
    rec->text.sin_a = static_cast<float>(std::sin(r));
    rec->text.cos_a = static_cast<float>(std::cos(r));
}

void qqmess(glbvar *rec, const char *text, int nx, int ny)
{
    tvx_text &t = rec->text;
    // The caller's text, kept for measuring the frame (the buffer holds it
    // with accent shifts already replaced).
    char given[TVX_TEXT_MAX + 1];
    int glen = 0;
    if (text != nullptr)
        while (glen < TVX_TEXT_MAX && text[glen] != '\0') glen++;
    if (glen > 0) std::memmove(given, text, static_cast<size_t>(glen));
    given[glen] = '\0';

    const int n = start_string(rec, given);
    if (n == 0) return;

    const bool continued = nx == 999 && ny == 999;
    const float h = static_cast<float>(t.height);
    const float ox = static_cast<float>(rec->base.orig_x), oy = static_cast<float>(rec->base.orig_y);
    if (!continued) {
        t.pen_x = static_cast<float>(nx) + ox + (h - 1.0f) * t.sin_a;
        t.pen_y = static_cast<float>(ny) + oy + (h - 1.0f) * t.cos_a;
        t.line_x = t.pen_x;
        t.line_y = t.pen_y;
        if (t.mix_defined != 0) clear_tabs(rec);
        if (page_checks(rec)) {
            const int sx = clamp_int(static_cast<long long>(nx) + rec->base.orig_x);
            const int sy = clamp_int(static_cast<long long>(ny) + rec->base.orig_y);
            if (off_page(rec, sx, sy)) out_of_page(rec, " <<<< Warning: Startpoint (%5d/%5d) ", sx, sy);
        }
    }
    const float start_x = t.pen_x, start_y = t.pen_y;

    Raise raise;
    if (t.tex_mode != 0) {
        tex_passes(rec, false);
    } else {
        for (int i = 0; i < n; i++) {
            const unsigned char c = static_cast<unsigned char>(t.buf[i]);
            if (t.mixalf == 0)
                alfcha(rec, c);
            else
                mixed_character(rec, c, true, raise);
        }
    }
    if (raise.total != 0.0f) {
        t.pen_x += raise.total * t.sin_a;
        t.pen_y += raise.total * t.cos_a;
    }

    if (page_checks(rec)) {
        const int ex = nearest(t.pen_x - t.char_space * t.cos_a);
        const int ey = nearest(t.pen_y + t.char_space * t.sin_a);
        if (off_page(rec, ex, ey)) out_of_page(rec, " <<<< Warning: Endpoint   (%5d/%5d) ", ex, ey);
    }

    restore_height_colour(rec, t.start_height, t.saved_colour);

    const bool shielded = rec->shield.automatic[TVX_SHIELD_MESS - 1] != 0;
    if (t.frame != 0 || shielded) {
        // A continued text is framed from the corner of its own first cell.
        const float s = t.sin_a, c = t.cos_a;
        const float f = static_cast<float>(t.height);
        float cx = static_cast<float>(nx), cy = static_cast<float>(ny);
        if (continued) {
            cx = start_x - ox - (f - 1.0f) * s;
            cy = start_y - oy - (f - 1.0f) * c;
        }
        int hh = 0, off = 0, len = 0;
        qqgmsg(rec, given, &hh, &off, &len);
        const float e = (t.index_size + t.index_shift - 1.0f) * f;
        const float e1 = raise.exponent ? e : 0.0f;
        const float e2 = raise.index ? e : 0.0f;
        const float m = (t.line_spacing - 1.0f) * f;
        const float up = -m - (static_cast<float>(hh) - f) - e1 - e2;
        const int fx = trunc_int(cx + up * s - m * c);
        const int fy = trunc_int(cy + up * c + m * s);
        const int fw = len + trunc_int(2.0f * m);
        const int fh = trunc_int(2.0f * m + static_cast<float>(hh + off) + e1 + e2);
        if (t.frame != 0) dframe(rec, fx, fy, fw, fh, t.frame, t.angle);
        if (shielded && fw >= 1 && fh >= 1) {
            // The region routines take page coordinates.
            rec->shield.source = TVX_SHIELD_MESS;
            shlrct(fx, jqqyvl(rec, fy), fw, fh, static_cast<float>(t.angle));
            rec->shield.source = 0;
        }
    }
}

void qqmsgj(glbvar *rec, const char *text, int nx, int ny)
{
    // A continued text continues where the last one ended: it is neither
    // flipped nor justified.
    if (!(nx == 999 && ny == 999)) {
        ny = jqqyvl(rec, ny);
        const int just = rec->text.justify;
        if (just == 1 || just == 2) {
            float L = static_cast<float>(qqnlms(rec, text));
            if (just == 1) L *= 0.5f;
            nx = trunc_int(static_cast<float>(nx) - L * rec->text.cos_a + 0.5f);
            ny = trunc_int(static_cast<float>(ny) + L * rec->text.sin_a + 0.5f);
        }
    }
    qqmess(rec, text, nx, ny);
}

int qqnlms(glbvar *rec, const char *text)
{
    tvx_text &t = rec->text;
    const float pen_x = t.pen_x, pen_y = t.pen_y, line_x = t.line_x, line_y = t.line_y;
    const int n = start_string(rec, text);
    if (n == 0) return 0;
    t.measuring = 1;
    t.pen_x = t.pen_y = 0.0f;
    t.line_x = t.line_y = 0.0f;
    float longest = 0.0f;
    Raise raise;
    if (t.tex_mode != 0) {
        if (tex_passes(rec, true)) longest = std::hypot(t.pen_x, t.pen_y) - t.char_space;
    } else if (t.mix_defined != 0) {
        clear_tabs(rec);
    }
    for (int i = 0; i < n && t.tex_mode == 0; i++) {
        const unsigned char c = static_cast<unsigned char>(t.buf[i]);
        if (t.mixalf == 0)
            alfcha(rec, c);
        else
            mixed_character(rec, c, false, raise);
        const float d = std::hypot(t.pen_x, t.pen_y) - t.char_space;
        if (d > longest) longest = d;
    }
    restore_height_colour(rec, t.start_height, t.saved_colour);
    t.pen_x = pen_x;
    t.pen_y = pen_y;
    t.line_x = line_x;
    t.line_y = line_y;
    t.measuring = 0;
    return nearest(longest);
}

void dtext(glbvar *rec, const char *text, int nx, int ny, int a, int h)
{
    tvx_text &t = rec->text;
    const int old_h = t.height, old_a = t.angle;
    if (h != old_h) qqhght(rec, h);
    if (a != old_a) qqangl(rec, a);
    if (nx == 999 && ny == 999) nx = 1000;
    qqmess(rec, text, nx, ny);
    if (t.height != old_h) qqhght(rec, old_h);
    if (t.angle != old_a) qqangl(rec, old_a);
}

void qqgmsg(glbvar *rec, const char *text, int *h, int *off, int *len)
{
    *h = rec->text.height;
    *off = 0;
    *len = qqnlms(rec, text);
    if (rec->text.tex_mode != 0 && *len != 0) {
        *h = static_cast<int>(rec->text.tex_high + 0.5f);
        *off = static_cast<int>(0.5f - rec->text.tex_low);
    }
}

int dsblnk(char *buf, int n)
{
    if (buf == nullptr) return 0;
    if (n <= 0) {
        buf[0] = '\0';
        return 0;
    }
    int k = 0;
    for (int i = 0; i < n && buf[i] != '\0'; i++)
        if (buf[i] != ' ') buf[k++] = buf[i];
    buf[k] = '\0';
    return k;
}

namespace {

// An X11 font follows the height and the angle, a bitmap font the height:
// the selector runs again with the stored name (copied, since it writes
// the fields it is given).
void reselect(glbvar *rec, bool size_changed)
{
    char name[81], charset[81];
    std::snprintf(name, sizeof name, "%s", rec->text.hw_name);
    std::snprintf(charset, sizeof charset, "%s", rec->text.x11_charset);
    if (rec->text.hw_kind == 2)
        x11fnt(name, charset);
    else if (rec->text.hw_kind == 3 && size_changed)
        bmpfnt(name);
}

}  // namespace

extern "C" {

void messag(const char *text, int nx, int ny)
{
    glbvar *rec = jqqlev(1, 3, "MESSAG");
    if (rec == nullptr) return;
    qqmsgj(rec, text, nx, ny);
}

// Measuring needs no plot and leaves the name of the routine being run
// (for its warnings) as it is.
int nlmess(const char *text)
{
    glbvar *rec = qqgglb();
    if (rec == nullptr) rec = jqqlev(0, 3, "NLMESS");
    return qqnlms(rec, text);
}

void height(int n)
{
    glbvar *rec = jqqlev(1, 3, "HEIGHT");
    if (rec == nullptr) return;
    if (n < 1 || n > 10000) {
        warni1(2, n);
        return;
    }
    qqhght(rec, n);
    // A PostScript hardware font follows at the new size.
    if (rec->text.hw_kind == 1 && rec->text.measuring == 0) qqdhwfn(rec, 2);
    // X11 and bitmap fonts are loaded again at the new size.
    if (rec->text.measuring == 0) reselect(rec, true);
}

void angle(int n)
{
    glbvar *rec = chkini("ANGLE");
    qqangl(rec, n);
    if (rec != nullptr && rec->text.measuring == 0) reselect(rec, false);
}

}  // extern "C"

// The page header: a line of date, time, version and the caller's two texts
// in one corner of the page, along its edge for direction 1.
extern "C" void paghdr(const char *text1, const char *text2, int corner, int direction)
try {
    glbvar *rec = jqqlev(1, 3, "PAGHDR");
    if (rec == nullptr) return;
    if (corner < 1 || corner > 4) {
        warni1(2, corner);
        corner = 1;
    }
    if (direction < 0 || direction > 1) {
        warni1(2, direction);
        direction = 1;
    }
    char text[133];
    qqphtx(text1, text2, text);

    // The header is written at a reduced height, along the page edge for
    // direction 1; angle and height are restored afterwards.
    const tvx_text saved = rec->text;
    rec->text.angle = direction == 0 ? 0 : ((corner == 1 || corner == 4) ? 90 : 270);
    rec->text.sin_a = direction == 0 ? 0.0f : (rec->text.angle == 90 ? 1.0f : -1.0f);
    rec->text.cos_a = direction == 0 ? 1.0f : 0.0f;
    rec->text.height = static_cast<int>(0.6f * static_cast<float>(saved.height));
    const int length = qqnlms(rec, text);
    int x = 0, y = 0;
    qqphps(rec, corner, direction, length, rec->text.height, &x, &y);
    qqmess(rec, text, x, y);
    rec->text.angle = saved.angle;
    rec->text.sin_a = saved.sin_a;
    rec->text.cos_a = saved.cos_a;
    rec->text.height = saved.height;
} catch (...) {
    qqexcp();
}
