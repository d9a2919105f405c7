// Character output: one character at the text pen, through the alphabet
// slots of the current font into the polyline pipeline; the internal
// character coding and the input codings ISO 8859-1 and ISO 8859-2; accent
// shift sequences.
//
// Internal coding: codes 32..126 are ASCII, 127..240 accented Latin letters
// (127 Ä ... 186 ¿ the West European letters, 187..240 Ð ð Þ þ and the
// Central European letters); the glyph index of a code is code - 31.
#include <cstring>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "text/text.h"

// ISO 8859-1 codes of the internal codes 127..186.
const unsigned char tvx_national[60] = {
    196, 214, 220, 228, 246, 252, 223, 197, 216, 198, 229, 248,
    230, 209, 241, 199, 231, 203, 207, 235, 239, 193, 201, 205,
    211, 218, 225, 233, 237, 243, 250, 192, 200, 204, 210, 217,
    224, 232, 236, 242, 249, 194, 202, 206, 212, 219, 226, 234,
    238, 244, 251, 195, 227, 213, 245, 221, 253, 255, 161, 191,
};

namespace {

// Internal codes of the ISO 8859-1 input codes 191..255; a letter the
// internal coding does not hold is the blank.
const unsigned char iso1_input[65] = {
    186, 158, 148, 168, 178, 127, 134, 136, 142, 159, 149, 169,
    144, 160, 150, 170, 145, 187, 140, 161, 151, 171, 180, 128,
    32, 135, 162, 152, 172, 129, 182, 189, 133, 163, 153, 173,
    179, 130, 137, 139, 143, 164, 154, 174, 146, 165, 155, 175,
    147, 188, 141, 166, 156, 176, 181, 131, 32, 138, 167, 157,
    177, 132, 183, 190, 184,
};

// Internal codes of the ISO 8859-2 input codes 160..255.
const unsigned char iso2_input[96] = {
    32, 191, 32, 192, 32, 193, 194, 32, 32, 195, 196, 197,
    198, 32, 199, 200, 32, 201, 32, 202, 32, 203, 204, 32,
    32, 205, 206, 207, 208, 32, 209, 210, 211, 148, 168, 212,
    127, 213, 214, 142, 215, 149, 216, 144, 217, 150, 170, 218,
    187, 219, 220, 151, 171, 221, 128, 32, 222, 223, 152, 224,
    129, 182, 225, 133, 226, 153, 173, 227, 130, 228, 229, 143,
    230, 154, 231, 146, 232, 155, 175, 233, 188, 234, 235, 156,
    176, 236, 131, 32, 237, 238, 157, 239, 132, 183, 240, 32,
};

// The accent shift groups of eushft (GERM DANI SPAN FREN ACUT GRAV CIRC):
// the letters that may follow the shift character and the internal codes
// they become.
struct AccentGroup {
    const char *letters;
    unsigned char codes[10];
};

const AccentGroup accent_groups[7] = {
    {"AOUaous", {127, 128, 129, 130, 131, 132, 133}},
    {"AOEaoe", {134, 135, 136, 137, 138, 139}},
    {"Nn!?", {140, 141, 185, 186}},
    {"CcEIei", {142, 143, 144, 145, 146, 147}},
    {"AEIOUaeiou", {148, 149, 150, 151, 152, 153, 154, 155, 156, 157}},
    {"AEIOUaeiou", {158, 159, 160, 161, 162, 163, 164, 165, 166, 167}},
    {"AEIOUaeiou", {168, 169, 170, 171, 172, 173, 174, 175, 176, 177}},
};

// The input code under the current coding that stands for an internal
// code: the code itself for STAN, its ISO 8859-1 code for ISO1, its ISO
// 8859-2 code for ISO2 (the blank when ISO 8859-2 has no such letter).
int input_code(const glbvar *rec, int internal)
{
    if (rec->text.coding == 1) return tvx_national[internal - 127];
    if (rec->text.coding == 2) {
        for (int b = 0; b < 96; b++)
            if (iso2_input[b] == internal) return b + 160;
        return 32;
    }
    return internal;
}

// Moves the text pen along the baseline by d.
inline void advance(tvx_text &t, float d)
{
    t.pen_x += d * t.cos_a;
    t.pen_y -= d * t.sin_a;
}

// One point of a run in plot units: glyph coordinates, offset, scales,
// slant and italic slant, then the rotation onto the baseline at the run's
// origin.
struct RunFrame {
    float ox, oy, s, c, slant, italic_div;
    bool italic;
};

RunFrame run_frame(const glbvar *rec)
{
    const tvx_text &t = rec->text;
    const float b = t.base_off1 + t.base_off2;
    RunFrame f;
    f.s = t.sin_a;
    f.c = t.cos_a;
    f.ox = t.pen_x - b * f.s;
    f.oy = t.pen_y - b * f.c;
    f.slant = t.w_slant;
    f.italic = t.italic == 1;
    f.italic_div = t.italic_div != 0.0f ? t.italic_div : 3.732f;
    return f;
}

inline void run_point(const glbvar *rec, const RunFrame &f, const int16_t *xtab, const int16_t *ytab, int i,
                      float dx, float dy, float xscale, float yscale, float *px, float *py)
{
    int x, y;
    if (rec->text.cur_packed) {
        const uint16_t w = static_cast<uint16_t>(xtab[i]);
        x = static_cast<int8_t>(w & 0xFF);
        y = static_cast<int8_t>(w >> 8);
    } else {
        x = xtab[i];
        y = ytab[i];
    }
    float X = (static_cast<float>(x) + dx) * xscale;
    const float Y = (static_cast<float>(y) + dy) * yscale;
    X += Y * f.slant;
    if (f.italic) X += Y / f.italic_div;
    *px = f.ox + X * f.c - Y * f.s;
    *py = f.oy - Y * f.c - X * f.s;
}

}  // namespace

int qqgcod(const glbvar *rec, int code)
{
    if (code < 127) return code;
    if (code > 255) return 32;
    switch (rec->text.coding) {
    case 1:
        if (code == 161) return 185;
        if (code <= 190) return 32;
        return iso1_input[code - 191];
    case 2:
        if (code <= 159) return 32;
        return iso2_input[code - 160];
    default:
        return code;
    }
}

int gcspec(const glbvar *rec, int i, int *roman)
{
    const int alphabet = rec->text.cur_alphabet;
    *roman = 1;
    if (alphabet == 6) {
        if (i > 95) return 32;
        if (i >= 66) return *roman = 0, i - 28;
        if (i >= 64) return i;
        if (i >= 34) return *roman = 0, i - 26;
        if (i >= 32) return i;
        if (i >= 29) return *roman = 0, i - 24;
        if (i >= 8) return i;
        if (i >= 5) return *roman = 0, i - 3;
        return i;
    }
    if (alphabet == 4 && rec->text.font == 3) {
        if (i > 101) return i;
        if (i >= 99) return *roman = 0, i - 71;
        if (i >= 92) return i;
        if (i >= 66) return *roman = 0, i - 64;
        return i;
    }
    if (i > 95) {
        if (alphabet == 5) return *roman = 0, i - 42;
        return 32;
    }
    if (i >= 92) return i;
    if (i >= 66) return *roman = 0, i - 38;
    if (i >= 60) return i;
    if (i >= 34) return *roman = 0, i - 32;
    return i;
}

void alfcon(glbvar *rec, const int16_t *xtab, const int16_t *ytab, int n, float dx, float dy, float xscale,
            float yscale)
{
    const RunFrame f = run_frame(rec);
    for (int i = 0; i < n; i++) {
        float px, py;
        run_point(rec, f, xtab, ytab, i, dx, dy, xscale, yscale, &px, &py);
        if (i == 0)
            qqmove(rec, px, py);
        else
            qqdraw(rec, px, py);
    }
}

void shdcon(glbvar *rec, const int16_t *xtab, const int16_t *ytab, int n, float dx, float dy, float xscale,
            float yscale, int *count)
{
    tvx_fillbuf &fb = rec->fillbuf;
    const RunFrame f = run_frame(rec);
    int held = *count;
    if (held < 0) held = 0;
    if (held > TVX_OUTLINE_MAX) held = TVX_OUTLINE_MAX;
    const int before = held;
    for (int i = 0; i < n; i++) {
        float px, py;
        run_point(rec, f, xtab, ytab, i, dx, dy, xscale, yscale, &px, &py);
        if (i == 0)
            qqmove(rec, px, py);
        else
            qqdraw(rec, px, py);
        if (held < TVX_OUTLINE_MAX) {
            fb.x[held] = px;
            fb.y[held] = py;
            held++;
        }
    }
    // The contours of one glyph form one polygon, joined through the last
    // point held before this run.
    if (before > 0 && held < TVX_OUTLINE_MAX) {
        fb.x[held] = fb.x[before - 1];
        fb.y[held] = fb.y[before - 1];
        held++;
    }
    *count = held;
}

void alfcha(glbvar *rec, int code)
{
    tvx_text &t = rec->text;
    const tvx_alpha &a = rec->alpha;

    if (smixal(rec, code, &t.cur_alphabet) != 0) return;
    if (code < 32 || code > 255) code = 32;
    if (t.coding != 0) code = qqgcod(rec, code);
    int k = code - 31;
    t.italic = 0;
    int alphabet = t.cur_alphabet;
    if (alphabet < 1 || alphabet > 6) alphabet = 1;
    if (k > a.glyphs[alphabet - 1]) k = 1;
    salfpa(rec, alphabet);

    if (alphabet != 1) {
        const int font = t.font;
        if (alphabet == 4 && font != 3 && font != 7) {
            t.italic = 1;
        } else if (a.complete[alphabet - 1] == 0) {
            int roman = 0;
            k = gcspec(rec, k, &roman);
            if (roman) {
                salfpa(rec, 1);
                if (k > a.glyphs[0]) k = 1;
                if (alphabet == 5 && font != 7) {
                    t.italic = 1;
                    // A gap after joined script letters.
                    if (t.roman_sub == 0 && k != 1) advance(t, t.char_space);
                }
                if (alphabet == 4 && font == 3) t.italic = 1;
            }
            t.roman_sub = roman;
        }
    }

    const float h = static_cast<float>(t.height);
    // Hardware fonts take the roman characters, outside 3-D planes and
    // base transformations.
    if (t.hw_kind != 0 && alphabet == 1 && qqhwtx(rec) && k >= 1 && k <= 155) {
        const bool own = t.hw_kind == 1;  // the output format's own fonts
        float width = own ? qqdhwad(rec, t.hw_widths[k - 1], h) : qqhwfw(rec, t.hw_widths[k - 1]);
        t.char_space = own ? (0.1f + t.w_spacing) * h : qqhwfs(rec, h, t.w_spacing);
        if (t.w_fixed != 0) {
            width = t.w_fixed_factor * t.fixed_cell * t.w_width * (h - 1.0f);
            t.char_space = h * t.w_spacing;
        }
        if (t.measuring == 0) {
            if (own)
                qqdhwch(rec, k + 31, t.pen_x, t.pen_y, t.base_off1 + t.base_off2, width);
            else
                qqchar(rec, k + 31, t.pen_x, t.pen_y, width);
        }
        advance(t, width + t.char_space);
        return;
    }

    // The stroke glyph: the blank or the glyph's record.
    float width = 0.0f;
    if (k <= 1) {
        width = static_cast<float>(t.blank_width) * t.x_scale;
        if (t.w_fixed != 0) width = t.w_fixed_factor * t.fixed_cell * t.w_width * (h - 1.0f);
    } else {
        int j = 0, len = 1;
        qqgrec(rec, k, &j, &len);
        const bool outline = t.font >= 11 && t.stroke_base == 0;
        const float unit = outline ? 2.0f : 0.5f;
        width = gmxcln(rec, len, j, unit);
        if (t.measuring == 0) {
            int pos = 1, start = 0, count = 0, held = 0;
            float dx = 0.0f, dy = 0.0f;
            while (pos < len && gconpa(rec, j, len, &pos, unit, &start, &count, &dx, &dy)) {
                if (count <= 0) continue;
                const int16_t *xt = t.cur_xtab + start;
                const int16_t *yt = t.cur_ytab + start;
                if (outline)
                    shdcon(rec, xt, yt, count, dx, dy, t.x_scale, t.y_scale, &held);
                else
                    alfcon(rec, xt, yt, count, dx, dy, t.x_scale, t.y_scale);
            }
            // The outline is stroked above and filled when character
            // shading is on.
            if (outline) shdfll(rec, held);
        }
    }
    advance(t, width + t.char_space);
}

void strsft(glbvar *rec, char *text)
{
    if (rec->text.accent_flag == 0 || text == nullptr) return;
    int n = static_cast<int>(std::strlen(text));
    int trimmed = n;
    while (trimmed > 0 && text[trimmed - 1] == ' ') trimmed--;
    auto remove_at = [&](int at) {
        std::memmove(text + at, text + at + 1, static_cast<size_t>(n - at));
        n--;
        trimmed--;
    };
    for (int i = 0; i < trimmed - 1; i++) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int group = -1;
        for (int g = 0; g < 7; g++) {
            const int shift = rec->text.accent_chars[g];
            if (shift != 0 && static_cast<unsigned char>(shift) == c) {
                group = g;
                break;
            }
        }
        if (group < 0) continue;
        const unsigned char next = static_cast<unsigned char>(text[i + 1]);
        if (next == c) {
            remove_at(i + 1);
            continue;
        }
        const char *letters = accent_groups[group].letters;
        const char *hit = next != 0 ? std::strchr(letters, static_cast<char>(next)) : nullptr;
        if (hit != nullptr) {
            const int internal = accent_groups[group].codes[hit - letters];
            text[i] = static_cast<char>(input_code(rec, internal));
            remove_at(i + 1);
        } else {
            const char shown[2] = {static_cast<char>(next), '\0'};
            warnc1(18, shown);
        }
    }
}
