// Internal routines of the text subsystem: stroke fonts and alphabet slots,
// character output, text strings and numbers. Every piece of the library
// that writes text (axis labels, titles, legends, chart labels, page
// headers) goes through qqmess, dtext, nlmess/qqnlms, dnumqq and the number
// formatting routines declared here.
#ifndef TORVEX_TEXT_H
#define TORVEX_TEXT_H

#include <cstdint>

#include "glbvar.h"

// Longest string the text routines handle; longer strings are drawn and
// measured as their first TVX_TEXT_MAX characters.
constexpr int TVX_TEXT_MAX = 256;
// Points of the outline of one outline glyph: the fill buffer of shdfll.
constexpr int TVX_OUTLINE_MAX = TVX_FILL_POINTS;

// ---- Stroke fonts and alphabet slots -------------------------------------
// Starts font `font`: empties the slots and writes their constants.
void lcinit(glbvar *rec, int font);
// Registers the next slot: coordinate tables of n points (negative: separate
// x and y tables, 0: those of slot 1), a stroke table of m words (0: that of
// slot 1) and the highest glyph index the slot accepts.
void lcsets(glbvar *rec, const int16_t *xtab, const int16_t *ytab, int n, const int16_t *strokes, int m,
            int glyphs);
// The shared alphabets, one slot each.
void lcomro(glbvar *rec);
void lcomgr(glbvar *rec);
void lcmath(glbvar *rec);
void lcomit(glbvar *rec);
void lcital(glbvar *rec);
void lcomsc(glbvar *rec);
void lcomcy(glbvar *rec);
void lgroma(glbvar *rec);
void lgital(glbvar *rec);
void lgscri(glbvar *rec);
// Makes `slot` current and computes its scales from the character height.
void salfpa(glbvar *rec, int slot);
// Reads the run at word j + pos of the current stroke table (pos counts from
// 1 inside the record at word j, and is advanced past the run). start is
// 0-based; dx, dy are the offset times unit. Returns false when the run's
// words do not lie inside the record of `len` words and the table.
bool gconpa(glbvar *rec, int j, int len, int *pos, float unit, int *start, int *count, float *dx, float *dy);
// Width in plot units of the glyph whose record of length len starts at word
// j; in fixed spacing it also moves the text pen to centre the glyph.
float gmxcln(glbvar *rec, int len, int j, float unit);
// Finds the record of glyph index k (>= 2) in the current stroke table: its
// first word in *j, its length in *len. An index past the last record, or a
// record that does not fit the table, gives an empty glyph (*len = 1).
void qqgrec(const glbvar *rec, int k, int *j, int *len);

// ---- Character output ------------------------------------------------------
// Draws one character at the text pen and advances the pen.
void alfcha(glbvar *rec, int code);
// Strokes one run of n points; xtab, ytab point to the run's first point.
void alfcon(glbvar *rec, const int16_t *xtab, const int16_t *ytab, int n, float dx, float dy, float xscale,
            float yscale);
// Strokes one outline run and appends it to the fill buffer; count holds
// the points in the buffer.
void shdcon(glbvar *rec, const int16_t *xtab, const int16_t *ytab, int n, float dx, float dy, float xscale,
            float yscale, int *count);
// Input code to internal code by the coding (STAN, ISO1, ISO2).
int qqgcod(const glbvar *rec, int code);
// Remaps a glyph index of the current alphabet; *roman becomes 1 when the
// character is to be taken from the roman alphabet (slot 1).
int gcspec(const glbvar *rec, int index, int *roman);
// Replaces the accent shift sequences of the text in place.
void strsft(glbvar *rec, char *text);
// ISO 8859-1 codes of the internal codes 127..186.
extern const unsigned char tvx_national[60];

// ---- Mixed alphabets and instruction commands -------------------------------
// The mixed-alphabet filter every character passes first: returns 1 when
// it consumes the character (a shift character or an instruction), 0 when
// the character is to be drawn; it changes *alphabet, the current alphabet.
int smixal(glbvar *rec, int code, int32_t *alphabet);
// Executes the instruction command of n characters in text.
void inscmd(glbvar *rec, const char *text, int n);

// ---- Hardware fonts ---------------------------------------------------------
// Advance widths of the standard PostScript fonts (25 sets for the internal
// codes 32..133, 1/140 of the font size).
extern const int16_t tvx_ps_widths[25][102];
// psfont after its checks: selects the standard font of that name
// (Times-Roman for an unknown one) and fills the width table.
void qqpsfn(glbvar *rec, const char *name);
// One character (internal code) in the X11 or bitmap font selected, at the
// text pen (x, y) with its advance w, in plot units.
void qqchar(glbvar *rec, int code, float x, float y, float w);
// The advance and the gap after a character of the X11 or bitmap font
// whose width-table entry is w, at height h with the extra spacing sp.
float qqhwfw(const glbvar *rec, int w);
float qqhwfs(const glbvar *rec, float h, float sp);

// ---- Formulas -----------------------------------------------------------------
// Lays out the formula in the text buffer from the pen: pass 1 measures and
// checks, pass 0 draws. Returns 0, or 1 after a syntax error (warning 101).
int qqparse(glbvar *rec, int pass);
// Looks name up in table 1..10 (greek, spaces, symbols, structures,
// limits, fonts, styles, sizes, colours, function names): the table's
// value, 0 for spaces, sizes, colours and function names (spaces and sizes
// give theirs in *value), -1 when not found.
int qqchktex(const char *name, int table, int *value);
// Draws one character on the shifted baseline; returns the pen's move.
float qqplcha(glbvar *rec, int code);
void qqspace(glbvar *rec, float d);
void qqshgt1(glbvar *rec, int h);
void qqshgt2(glbvar *rec, int level);
// Root sign with base point (x, y) over an argument of the given length,
// top and depth (relative to the shifted baseline).
void qqplsqrt(glbvar *rec, float x, float y, float length, float top, float depth);

// ---- Setting bodies ----------------------------------------------------------
// The bodies of height, angle and tvxalf without their level gates, which
// the text resets use at any level.
void qqhght(glbvar *rec, int n);
void qqangl(glbvar *rec, int n);
void qqtvxa(glbvar *rec);
// The same for the text settings: basalf, chacod, chaang, chaspc, chawth,
// frmess, linesp, setbas, setexp, txtjus, texmod, texopt, setmix, numfmt
// and numode (keywords as the public routines take them).
void qqsalf(glbvar *rec, const char *name);
void qqscod(glbvar *rec, const char *name);
void qqsang(glbvar *rec, float a);
void qqschs(glbvar *rec, float x);
void qqswth(glbvar *rec, float x);
void qqsfrm(glbvar *rec, int n);
void qqslsp(glbvar *rec, float x);
void qqsbas(glbvar *rec, float x);
void qqsexp(glbvar *rec, float x);
void qqsjus(glbvar *rec, const char *name);
void qqstex(glbvar *rec, const char *name);
void qqstxo(glbvar *rec, const char *onoff, const char *option);
void qqsmix(glbvar *rec, const char *c, const char *name);
void qqsnfm(glbvar *rec, const char *name);
void qqsnmd(glbvar *rec, const char *dec, const char *group, const char *sign, const char *equal);

// ---- Text strings ----------------------------------------------------------
// Draws text at (nx, ny) in plot units (999, 999: where the last text
// ended); no level check, no justification, no page-origin conversion.
void qqmess(glbvar *rec, const char *text, int nx, int ny);
// messag after its gate: page-origin conversion, justification, qqmess.
void qqmsgj(glbvar *rec, const char *text, int nx, int ny);
// number after its gate: the digit check, then the number drawn as text.
void qqnumj(glbvar *rec, float x, int n, int nx, int ny);
// Length in plot units that text takes in the current settings.
int qqnlms(glbvar *rec, const char *text);
// Draws text with the given angle and height and restores both.
void dtext(glbvar *rec, const char *text, int nx, int ny, int angle, int height);
// Formats x with fcha and draws it.
void dnumqq(glbvar *rec, float x, int ndig, int nx, int ny);
// Frame of n lines around the rectangle (x, y, w, h), rotated by angle
// degrees about (x, y); n > 0 grows outwards, n < 0 inwards.
void dframe(glbvar *rec, int x, int y, int w, int h, int n, int angle);
// Height, offset below the baseline and length of text as drawn.
void qqgmsg(glbvar *rec, const char *text, int *h, int *off, int *len);
// Removes the blanks of the first n characters of buf, terminates it and
// returns the new length.
int dsblnk(char *buf, int n);

// ---- Numbers ----------------------------------------------------------------
// Applies the four number-mode characters (decimal, grouping, sign, equal
// width) to the len characters of buf in place; buf holds size bytes.
// Returns the new length.
int gnustr(char *buf, int len, const char *mode, int size);

#endif
