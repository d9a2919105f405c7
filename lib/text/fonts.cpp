// Stroke fonts: the font selectors, the alphabet slots they fill, the
// loaders of the shared alphabets, and the reading of glyph records.
//
// A font is up to six alphabets, one per slot (1 STAN, 2 GREE, 3 MATH,
// 4 ITAL, 5 SCRI, 6 RUSS). Each slot points into one of the static glyph
// tables; every read of a table is bounded by the table's length, so a
// glyph index past the last record is an empty glyph.
#include <cmath>

#include "kernel/kernel.h"
#include "text/glyph_tables.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// Hands one static table to lcsets, which puts it in the next free slot, so the order of these
// calls decides the slot numbers.
void register_table(glbvar *rec, const TvxGlyphTable &t)
{
    lcsets(rec, t.xtab, t.ytab, t.n, t.strokes, t.m, t.glyphs);
}

// One coordinate of a point: packed words hold x in the low and y in the
// high byte, both signed.
inline int point_x(const int16_t *xtab, int packed, int i)
{
    // The mask and the int8_t cast restore the sign of the low byte: a packed 0x05FE gives x = -2.
    return packed ? static_cast<int8_t>(static_cast<uint16_t>(xtab[i]) & 0xFF) : xtab[i];
}

// The romans and the slot-1 tables of the fonts, then the five further slots.
void select_font(glbvar *rec, int font, const TvxGlyphTable &roman, void (*greek)(glbvar *),
                 void (*italic)(glbvar *), void (*script)(glbvar *))
{
    // lcinit must run first, since it sets next_slot back to 0. The registrations after it then
    // fill slots 1 to 6 in this order, and the roman must lead because a sharing italic copies
    // slot 1.
    lcinit(rec, font);
    register_table(rec, roman);
    greek(rec);
    lcmath(rec);
    italic(rec);
    script(rec);
    lcomcy(rec);
}

void greek1(glbvar *rec) { register_table(rec, tvx_greek1_table); }
void greek4(glbvar *rec) { register_table(rec, tvx_greek4_table); }

}  // namespace

void qqtvxa(glbvar *rec) { select_font(rec, 1, tvx_roman1_table, greek1, lcital, lcomsc); }

void lcinit(glbvar *rec, int font)
{
    tvx_text &t = rec->text;
    tvx_alpha &a = rec->alpha;
    // Choosing a stroke font switches a hardware font off. The hardware selectors therefore set
    // their own kind only after they have called complx.
    t.hw_kind = 0;
    t.coord_total = 0;
    t.next_slot = 0;
    t.stroke_total = 0;
    // 0 matches no slot, so the next salfpa for a slot from 1 to 6 works out its scales again from
    // the new tables.
    t.cur_slot = 0;
    t.font = font;
    a.stroke_base[0] = 1;
    a.coord_base[0] = 1;
    for (int i = 0; i < 6; i++) {
        const int slot = i + 1;
        // The divisors must fit the tables the selectors register. Fonts from 11 up use the
        // 200-unit grid for the roman and the shared italic; their other slots stay on 20 by 21.
        if (font == 1 && (slot == 1 || slot == 2 || slot == 4)) {
            a.xdiv[i] = 6;
            a.ydiv[i] = 7;
            a.spacing[i] = 0.0f;
        } else if (font >= 11 && (slot == 1 || slot == 4)) {
            a.xdiv[i] = 200;
            a.ydiv[i] = 200;
            a.spacing[i] = 0.2f;
        } else {
            a.xdiv[i] = 20;
            a.ydiv[i] = 21;
            a.spacing[i] = 0.25f;
        }
        a.complete[i] = 0;
        a.glyphs[i] = 0;
    }
    a.complete[0] = 1;
    a.glyphs[0] = 102;
    if (font != 7) a.spacing[4] = 0.0f;
    t.fixed_cell = 1.4f;
    // Counted in grid units of slot 1: 6 of 6, 60 of 200 or 9 of 20.
    t.blank_width = font == 1 ? 6 : (font >= 11 ? 60 : 9);
}

void lcsets(glbvar *rec, const int16_t *xtab, const int16_t *ytab, int n, const int16_t *strokes, int m,
            int glyphs)
{
    tvx_text &t = rec->text;
    tvx_alpha &a = rec->alpha;
    if (t.next_slot < 0 || t.next_slot >= 6) return;
    const int i = t.next_slot;
    // The sign of n carries the format: positive means packed words, negative means plain ones,
    // and the point count is its absolute value. Zero shares the coordinates of slot 1, which must
    // be registered by then.
    if (n != 0) {
        a.xtab[i] = xtab;
        a.ytab[i] = ytab;
        a.points[i] = n < 0 ? -n : n;
        a.packed[i] = n < 0 ? 0 : 1;
    } else {
        a.xtab[i] = a.xtab[0];
        a.ytab[i] = a.ytab[0];
        a.points[i] = a.points[0];
        a.packed[i] = a.packed[0];
    }
    if (m != 0) {
        a.strokes[i] = strokes;
        a.words[i] = m;
    } else {
        a.strokes[i] = a.strokes[0];
        a.words[i] = a.words[0];
    }
    // The base is the number of stroke words registered before this slot. A sharing slot gets 0,
    // the same as slot 1, and gmxcln relies on that.
    a.stroke_base[i] = m != 0 ? t.stroke_total : 0;
    a.coord_base[i] = n != 0 ? t.coord_total : 0;
    a.glyphs[i] = glyphs;
    t.next_slot++;
    t.coord_total += n < 0 ? -n : n;
    t.stroke_total += m;
}

void lcomro(glbvar *rec) { register_table(rec, lcomro_table); }
void lcomgr(glbvar *rec) { register_table(rec, lcomgr_table); }
void lcmath(glbvar *rec) { register_table(rec, lcmath_table); }
void lcomit(glbvar *rec) { register_table(rec, lcomit_table); }
void lcomsc(glbvar *rec) { register_table(rec, lcomsc_table); }
void lcomcy(glbvar *rec) { register_table(rec, lcomcy_table); }
void lgroma(glbvar *rec) { register_table(rec, lgroma_table); }
void lgital(glbvar *rec) { register_table(rec, lgital_table); }
void lgscri(glbvar *rec) { register_table(rec, lgscri_table); }

// The italic of most fonts is the roman drawn slanted: it shares every
// table of slot 1.
void lcital(glbvar *rec) { lcsets(rec, nullptr, nullptr, 0, nullptr, 0, 102); }

void salfpa(glbvar *rec, int slot)
{
    tvx_text &t = rec->text;
    // Nothing is recomputed while the slot stays the same. Code that changes the working width,
    // spacing or fixed mode must set cur_slot to 0, or the old scales stay in force.
    if (t.cur_slot == slot) return;
    if (slot < 1 || slot > 6) slot = 1;
    const tvx_alpha &a = rec->alpha;
    const int i = slot - 1;
    const float h = static_cast<float>(t.height);
    const float xdiv = a.xdiv[i] != 0 ? static_cast<float>(a.xdiv[i]) : 1.0f;
    const float ydiv = a.ydiv[i] != 0 ? static_cast<float>(a.ydiv[i]) : 1.0f;
    // With height 36, width factor 1 and 20 divisions the scale is 35 / 20 = 1.75, so a point at x
    // = 20 lands 35 units from the pen. The width factor stretches x only.
    t.x_scale = (h - 1.0f) * t.w_width / xdiv;
    t.y_scale = (h - 1.0f) / ydiv;
    if (t.w_fixed != 0)
        t.char_space = h * t.w_spacing;
    else
        t.char_space = (a.spacing[i] + t.w_spacing) * h;
    t.cur_xtab = a.xtab[i];
    t.cur_ytab = a.ytab[i];
    t.cur_strokes = a.strokes[i];
    t.cur_points = a.points[i];
    t.cur_words = a.words[i];
    t.cur_packed = a.packed[i];
    t.stroke_base = a.stroke_base[i];
    // Stroke records number their points from 1 within the slot's own table, so no offset is
    // added; gconpa takes the 1 off.
    t.point_base = 0;
    t.cur_slot = slot;
}

// Finds the stroke record of glyph k by walking from the start of the table, since each record
// begins with its own length in words. Glyph 2 is the first record; with lengths 3 and 5 in front,
// glyph 4 starts at word 8. Lower k, or a walk that leaves the table, gives length 1, a record
// without runs.
void qqgrec(const glbvar *rec, int k, int *j, int *len)
{
    const tvx_text &t = rec->text;
    *j = 0;
    *len = 1;
    if (t.cur_strokes == nullptr || k < 2) return;
    int at = 0;
    for (int skip = k - 2; skip > 0; skip--) {
        if (at >= t.cur_words) return;
        const int l = t.cur_strokes[at];
        // A length below 1 would stop the walk from moving forward.
        if (l < 1) return;
        at += l;
    }
    if (at >= t.cur_words) return;
    const int l = t.cur_strokes[at];
    if (l < 1 || l > t.cur_words - at) return;
    *j = at;
    *len = l;
}

// Reads the run at *pos and moves *pos past it. A run is a count and a first point; a negative
// count adds a word with a packed offset. The words -3, 10, 0x0201 give three points from index 9,
// shifted by 1 unit in x and 2 in y. False means the record has no complete run left.
bool gconpa(glbvar *rec, int j, int len, int *pos, float unit, int *start, int *count, float *dx, float *dy)
{
    const tvx_text &t = rec->text;
    const int16_t *s = t.cur_strokes;
    if (s == nullptr || *pos + 1 >= len) return false;
    int n = s[j + *pos];
    *start = s[j + *pos + 1] + t.point_base - 1;
    *pos += 2;
    if (n < 0) {
        if (*pos >= len) return false;
        const uint16_t w = static_cast<uint16_t>(s[j + *pos]);
        *dx = static_cast<float>(static_cast<int8_t>(w & 0xFF)) * unit;
        *dy = static_cast<float>(static_cast<int8_t>(w >> 8)) * unit;
        *pos += 1;
        n = -n;
    } else {
        *dx = 0.0f;
        *dy = 0.0f;
    }
    *count = n;
    // The run's points must lie inside the coordinate tables.
    if (n < 1 || *start < 0 || *start > t.cur_points - n || t.cur_xtab == nullptr || t.cur_ytab == nullptr) {
        *count = 0;
    }
    // A run with bad points still returns true with count 0, so the caller goes on to the next
    // run.
    return true;
}

// Returns how far the pen must advance after the glyph. In fixed mode it also moves the pen to
// centre the glyph, so it may be called only once per character: a cell of 30 and a width of 20
// shift the pen by 5 and return 25.
float gmxcln(glbvar *rec, int len, int j, float unit)
{
    tvx_text &t = rec->text;
    float width = 0.0f;
    // Base 0 in font 1 means the roman or the italic that shares it; both take the full cell of 6
    // units.
    if (t.font == 1 && t.stroke_base == 0) {
        width = 6.0f;
    } else {
        int pos = 1, start = 0, count = 0;
        float dx = 0.0f, dy = 0.0f;
        while (pos < len && gconpa(rec, j, len, &pos, unit, &start, &count, &dx, &dy)) {
            for (int i = 0; i < count; i++) {
                const float x = static_cast<float>(point_x(t.cur_xtab, t.cur_packed, start + i)) + dx;
                if (x > width) width = x;
            }
        }
    }
    width *= t.x_scale;
    if (t.w_fixed != 0) {
        const float h = static_cast<float>(t.height);
        const float cell = t.w_fixed_factor * t.fixed_cell * t.w_width * (h - 1.0f);
        const float shift = (cell - width) / 2.0f;
        t.pen_x += shift * t.cos_a;
        t.pen_y -= shift * t.sin_a;
        width = cell - shift;
    }
    return width;
}

extern "C" {

void tvxalf(void) { qqtvxa(chkini("TVXALF")); }

void complx(void)
{
    glbvar *rec = chkini("COMPLX");
    select_font(rec, 3, lcomro_table, lcomgr, lcomit, lcomsc);
}

void simplx(void)
{
    glbvar *rec = chkini("SIMPLX");
    select_font(rec, 4, tvx_roman4_table, greek4, lcital, lcomsc);
}

void duplx(void)
{
    glbvar *rec = chkini("DUPLX");
    select_font(rec, 5, tvx_roman5_table, lcomgr, lcital, lcomsc);
}

void triplx(void)
{
    glbvar *rec = chkini("TRIPLX");
    select_font(rec, 6, tvx_roman6_table, lcomgr, lcital, lcomsc);
}

// Number 7 lets lcinit keep the 0.25 spacing of the script slot, which the other fonts set to 0.
void gothic(void)
{
    glbvar *rec = chkini("GOTHIC");
    select_font(rec, 7, lgroma_table, lcomgr, lgital, lgscri);
}

void helve(void)
{
    glbvar *rec = chkini("HELVE");
    select_font(rec, 11, tvx_roman11_table, lcomgr, lcital, lcomsc);
}

void helves(void)
{
    glbvar *rec = chkini("HELVES");
    select_font(rec, 12, tvx_roman12_table, lcomgr, lcital, lcomsc);
}

void serif(void)
{
    glbvar *rec = chkini("SERIF");
    select_font(rec, 14, tvx_roman14_table, lcomgr, lcital, lcomsc);
}

}  // extern "C"
