// Hardware fonts: characters of the roman alphabet drawn with the output
// format's own fonts instead of stroke glyphs. psfont selects one of the 35
// standard PostScript fonts for PostScript, EPS, PDF and SVG output; x11fnt
// and bmpfnt select X11 and bitmap fonts; hwfont picks one for the device.
// Each selector fills the width table by which the character output
// advances the pen, and makes the complex font the stroke font for the
// characters that stay in stroke glyphs (other alphabets, 3-D planes, base
// transformations).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

struct StandardFont {
    const char *name;
    int ascender;
    int set;  // width set 1..25, 0 = every width 84
};

const StandardFont standard_fonts[35] = {
    {"Times-Roman", 683, 1},
    {"Times-Bold", 676, 2},
    {"Times-Italic", 683, 3},
    {"Times-BoldItalic", 699, 4},
    {"Helvetica", 718, 5},
    {"Helvetica-Bold", 718, 6},
    {"Helvetica-Oblique", 718, 5},
    {"Helvetica-BoldOblique", 718, 6},
    {"Helvetica-Narrow", 718, 7},
    {"Helvetica-Narrow-Bold", 718, 8},
    {"Helvetica-Narrow-Oblique", 718, 7},
    {"Helvetica-Narrow-BoldOblique", 718, 8},
    {"NewCenturySchlbk-Roman", 737, 9},
    {"NewCenturySchlbk-Italic", 737, 10},
    {"NewCenturySchlbk-Bold", 737, 11},
    {"NewCenturySchlbk-BoldItalic", 737, 12},
    {"ZapfChancery-MediumItalic", 748, 13},
    {"ZapfDingbats", 685, 14},
    {"Courier", 629, 0},
    {"Courier-Bold", 626, 0},
    {"Courier-Oblique", 629, 0},
    {"Courier-BoldOblique", 626, 0},
    {"AvantGarde-Book", 740, 15},
    {"AvantGarde-Demi", 740, 16},
    {"AvantGarde-BookOblique", 740, 15},
    {"AvantGarde-DemiOblique", 740, 16},
    {"Bookman-Light", 717, 22},
    {"Bookman-LightItalic", 717, 23},
    {"Bookman-Demi", 725, 24},
    {"Bookman-DemiItalic", 732, 25},
    {"Palatino-Roman", 726, 17},
    {"Palatino-Italic", 733, 18},
    {"Palatino-Bold", 720, 19},
    {"Palatino-BoldItalic", 726, 20},
    {"Symbol", 685, 21},
};

// Base letters of the accented codes 134..186, whose widths they take.
const char base_letters[] = "AOAaoaNnCcEIeiAEIOUaeiouAEIOUaeiouAEIOUaeiouAaOoYyy!?";

void fill_widths(glbvar *rec, int set)
{
    int16_t *w = rec->text.hw_widths;
    if (set == 0) {
        for (int i = 0; i < 155; i++) w[i] = 84;
        return;
    }
    for (int i = 0; i < 102; i++) w[i] = tvx_ps_widths[set - 1][i];
    for (int i = 102; i < 155; i++) w[i] = w[static_cast<unsigned char>(base_letters[i - 102]) - 32];
    // Æ and æ (codes 136 and 139): A plus half of E, two thirds of a plus e.
    w[136 - 32] = static_cast<int16_t>(w['A' - 32] / 2 + w['E' - 32]);
    w[139 - 32] = static_cast<int16_t>((2 * (w['a' - 32] + w['e' - 32])) / 3);
}

// Copies at most n characters of src into a field of 81, terminated.
void copy_name(char (&dst)[81], const char *src, size_t n)
{
    size_t k = 0;
    if (src != nullptr)
        while (k < n && k < sizeof dst - 1 && src[k] != '\0') k++;
    if (k > 0) std::memmove(dst, src, k);
    dst[k] = '\0';
}

bool is_stan(const char *s)
{
    if (s == nullptr) return false;
    char k[5] = {0};
    for (int i = 0; i < 4 && s[i] != '\0'; i++) k[i] = static_cast<char>(s[i] >= 'a' && s[i] <= 'z' ? s[i] - 32 : s[i]);
    return std::strcmp(k, "STAN") == 0;
}

void text_warning(const char *routine, const char *text)
{
    glbvar *rec = qqgglb();
    if (rec == nullptr) return;
    if (routine != nullptr) std::snprintf(rec->msg.routine, sizeof rec->msg.routine, "%s", routine);
    qqserr(text);
    warnin(101);
}

}  // namespace

float qqhwfw(const glbvar *rec, int w)
{
    const float s = rec->scale.dev;
    return s > 0.0f ? static_cast<float>(w) / (10.0f * s) : 0.0f;
}

float qqhwfs(const glbvar *rec, float h, float sp)
{
    if (rec->text.hw_kind != 3) return (0.1f + sp) * h;
    const float f = rec->scale.dev < 0.3f ? 0.18f : 0.15f;
    return std::trunc((f + sp) * h);
}

void qqchar(glbvar *rec, int code, float x, float y, float w)
{
    (void)w;  // the drivers advance by the font's own widths
    const tvx_text &t = rec->text;
    const float b = t.base_off1 + t.base_off2;
    const float s = rec->scale.dev;
    const float ox = x - b * t.sin_a, oy = y - b * t.cos_a;
    auto pixel = [s](float v) {
        const float p = v * s + 0.5f;
        return p > -2.0e9f && p < 2.0e9f ? static_cast<int>(p) : 0;
    };
    int px = pixel(ox), py = pixel(oy);
    if (rec->modes.page_rot == 1) {
        px = pixel(oy);
        py = pixel(static_cast<float>(rec->base.page_w) - ox);
    }
    qqdfchr(rec, t.hw_kind, code, px, py);
}

void qqpsfn(glbvar *rec, const char *name)
{
    char given[31];
    int n = 0;
    if (name != nullptr)
        for (; n < 30 && name[n] != '\0'; n++) given[n] = static_cast<char>(name[n] >= 'a' && name[n] <= 'z' ? name[n] - 32 : name[n]);
    given[n] = '\0';
    int found = -1;
    for (int i = 0; i < 35 && found < 0; i++) {
        char up[31];
        int k = 0;
        for (const char *p = standard_fonts[i].name; *p != '\0' && k < 30; p++)
            up[k++] = static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 32 : *p);
        up[k] = '\0';
        if (std::strcmp(up, given) == 0) found = i;
    }
    if (found < 0) {
        if (rec->msg.unit != 0 && rec->msg.warnings != 0 && rec->io.msg != nullptr)
            std::fprintf(rec->io.msg, " <<<< Warning: %s is not a standard font!\n", name != nullptr ? name : "");
        found = 0;
    }
    const StandardFont &f = standard_fonts[found];
    tvx_text &t = rec->text;
    complx();
    copy_name(t.hw_name, f.name, 80);
    t.hw_font = found;
    t.hw_ascender = f.ascender;
    fill_widths(rec, f.set);
    // PostScript re-encodes the font for the national letters; the later
    // size records select the re-encoded one.
    qqdhwfn(rec, 1);
    t.hw_kind = 1;
}

extern "C" {

void psfont(const char *name)
{
    glbvar *rec = jqqlev(1, 3, "PSFONT");
    if (rec == nullptr) return;
    if (!qqdhwps(rec)) {
        warnin(49);
        return;
    }
    qqpsfn(rec, name);
}

void x11fnt(const char *name, const char *charset)
{
    glbvar *rec = chkini("X11FNT");
    if (rec == nullptr) return;
    complx();
    if (!qqdcap(rec, kCapWindow)) {
        text_warning("X11FNT", "X11 fonts can only be used for screen output");
        return;
    }
    const float s = rec->scale.dev;
    const float size = std::trunc(static_cast<float>(rec->text.height) * s * (s < 0.3f ? 1.4f : 1.2f));
    // The name and character set bounded to the fields; copied before the
    // load, since height and angle pass the stored fields back in.
    char want_name[81], want_set[81];
    copy_name(want_name, is_stan(name) ? "-*-Times-Bold-R-Normal-" : name, 80);
    copy_name(want_set,
              is_stan(charset) ? (rec->text.coding == 2 ? "-*-*-*-*-iso8859-2" : "-*-*-*-*-iso8859-1") : charset, 80);
    tvx_text &t = rec->text;
    int st = qqdxfnt(rec, want_name, want_set, size, t.angle, t.coding, t.hw_widths, 155);
    if (st == 1) st = qqdxfnt(rec, "-Adobe-Utopia-Bold-R-Normal-", want_set, size, t.angle, t.coding, t.hw_widths, 155);
    if (st == 2) {
        text_warning("X11FNT", "Syntax error in X11 font");
        return;
    }
    if (st != 0) {
        text_warning("X11FNT", "X11 font could not be loaded");
        return;
    }
    t.hw_kind = 2;
    copy_name(t.hw_name, want_name, 80);
    copy_name(t.x11_charset, want_set, 80);
}

void bmpfnt(const char *keyword)
{
    glbvar *rec = chkini("BMPFNT");
    if (rec == nullptr) return;
    // The glyphs are set pixel by pixel: only devices that draw into pixels
    // of their own take them (windows and raster formats; PostScript and
    // PDF pages keep the stroke glyphs).
    if (rec->base.device != kDeviceNone && !qqdcap(rec, kCapRaster)) {
        text_warning("BMPFNT", "Bitmat fonts can only be used for raster output");
        return;
    }
    const float s = rec->scale.dev;
    const float h = static_cast<float>(rec->text.height) * s;
    const int pixels = static_cast<int>(s < 0.3f ? h * 1.2f : h);
    const int family = jqqind("COMP+SIMP+HELV", 3, keyword);
    if (family == 0) return;
    complx();
    tvx_text &t = rec->text;
    const int st = qqdbfnt(rec, family, pixels, t.coding, t.hw_widths, 155);
    if (st == 1) {
        text_warning("BMPFNT", "Open error for bitmap font");
        return;
    }
    if (st != 0) {
        text_warning("BMPFNT", "Not enough memory for bitmap font");
        return;
    }
    t.hw_kind = 3;
    static const char *const names[3] = {"COMP", "SIMP", "HELV"};
    copy_name(t.hw_name, names[family - 1], 80);
}

void winfnt(void)
{
    if (chkini("WINFNT") == nullptr) return;
    text_warning("WINFNT", "Windows fonts cannot be used");
}

void hwfont(void)
{
    glbvar *rec = jqqlev(1, 3, "HWFONT");
    if (rec == nullptr) return;
    if (qqdcap(rec, kCapSystemFonts) && rec->text.win_font_kind != 0) {
        if (rec->text.win_font_kind == 2)
            x11fnt("STAN", "STAN");
        else
            winfnt();
    } else if (qqdhwps(rec)) {
        qqpsfn(rec, "Times-Roman");
    } else {
        complx();
    }
}

}  // extern "C"
