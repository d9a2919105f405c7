// Internal routines of the library kernel: state record, level gate,
// warnings, plot start and end, file naming and the usage log.
#ifndef TORVEX_KERNEL_H
#define TORVEX_KERNEL_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "glbvar.h"

// State record.
int qqsglb(int mode);
glbvar *qqgglb();

// Level gate and argument checks.
glbvar *jqqlev(int min, int max, const char *name);
glbvar *chkini(const char *name);
int jqqval(int v, int lo, int hi);
int jqqind(const char *list, int n, const char *keyword);
int jqqdat(int day, int month, int year);
int jqqyea(int year);

// Warnings.
void errmes(glbvar *rec, int code);
void qqserr(const char *text);
void warnin(int code);
void warni1(int code, int value);
void warnc1(int code, const char *text);

// The plot's failure status: the first output failure of a plot (36 file
// error, 53 out of memory) is kept, a later one never replaces it. qqfail
// records one, told when its warning has been given already; qqfrep gives
// the warning of a failure not told yet (36 with the plot file's name) once,
// at the plot end.
void qqfail(glbvar *rec, int code, bool told = false);
void qqfrep(glbvar *rec);
// A C++ exception stopped at the C boundary: warning 53, the failure kept.
void qqexcp();

// Plot start and end.
void defvar(glbvar *rec);
void tvxi02(glbvar *rec);
void tvxi03(glbvar *rec);
void dprcol(glbvar *rec, int indicator);
bool qqerrused(const glbvar *rec);

// File names from the caller: at most 256 characters, else warning 37
// ("Incorrect filename") and false.
bool qqfnam(const char *name);

// Byte utilities: the low and high byte of a word as signed values, the
// bytes of a packed colour 0xRRGGBB.
void gbyt01(int16_t word, int *low, int *high);
void gbyt03(int32_t packed, int *r, int *g, int *b);
// The CGM word reader: 16-bit words read in blocks of 40 from a stream,
// most significant byte first. A reader starts with flag 1.
struct CgmWords {
    static constexpr int kWords = 40;
    int flag = 1;       // 1: the next call reads a block
    int index = 0;      // next word of the block
    int count = 0;      // words the block holds (fewer in a short last block)
    int16_t block[kWords] = {};
};
// The next word of the file; 0, or -1 at the end of the file.
int gbyte2(const glbvar *rec, FILE *stream, int16_t *word, CgmWords *w);

// Files, installation data and usage log.
// What stands at a file name, for the routines that replace, version or
// remove files: nothing; a regular file; a link to a regular file; a
// device, pipe or socket (itself or behind a link), which is written as
// it is and never removed; anything else (a directory, a link to one or
// to nothing), which is refused.
enum FileKind { kFileFree, kFileRegular, kFileLinked, kFileSpecial, kFileRefused };
int qqfkind(const char *name);
// Decides the name of an output file under the file mode: a free name or
// a device, pipe or socket is kept as it is; an existing regular file is
// removed (DELE), stops the program (BREA) or gives the next free version
// of the name (COUN). A directory or a link to anything but a regular file
// is refused with warning 36 and false, and nothing is removed.
bool gfilnn(glbvar *rec, char *name);
// Lets go of what gfilnn keeps of a folder's versions (its watch on the
// folder among it).
void qqvfin(glbvar *rec);
// Copies a file name given by the program into a name field of
// TVX_NAME_FIELD characters. A name longer than the 256 characters the
// field holds for a name (the rest is room for a version) is refused with
// warning 37 and the field is left as it was: a cut name would be another
// file. Null counts as an empty name.
bool qqfnam(const char *name, char *field);
// Removes a file of the library's own (an output file that could not be
// written complete, an empty error file, a plot file handed over for
// deletion); only a regular file is removed, never a device, a pipe, a
// directory or a link.
void qqrmfl(const char *name);
// Opens a file for reading when it is a regular file (or, with fifo, a
// named pipe), checked again on the opened stream; null for anything else
// (a directory, a device, a socket), which is not opened at all.
FILE *qqopin(const char *name, const char *mode, bool fifo);
FILE *sopnfl(glbvar *rec, int id);
// The path of installation file id, as sopnfl opens it, for messages.
std::string qqipth(const glbvar *rec, int id);
// The installation root: TORVEX, or the default of the installed prefix.
const char *qqroot();
void tvxlog(const char *option);
const char *gusrid();
const char *dddate();
const char *ddtime();

// String and numeric helpers.
int qqcopy(char *dst, const char *src, int n);
int jindex(const char *s, const char *t);
int nintqq(float x);
float amin1(float a, float b);
float qqang1(float deg);
float qqang2(float a);
// One hatch line given in the coordinates turned by the hatch angle: turned
// back and drawn as a move and a draw.
void ffllin(glbvar *rec, const float *x, const float *y);

// printf-style formatting in the C locale, for file contents and messages.
int qqfmt(char *buf, size_t size, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
int qqvfmt(char *buf, size_t size, const char *fmt, va_list args) __attribute__((format(printf, 3, 0)));

// Ends the process after a fatal condition whose message has been printed.
[[noreturn]] void qqstop();

// Conversions of the page (owned by the page routines): hundredths of a
// centimetre to plot units, and the page-origin flip of page coordinates.
int jqquni(glbvar *rec, int n);
// The page side of cm hundredths of a centimetre in plot units of the unit
// factor; 0 when that is below one unit or beyond what an int holds.
int qqpgun(float cm, float unit);
int jqqyvl(glbvar *rec, int y);
// The page-origin flip of a page coordinate given as a float.
float qqyvlf(glbvar *rec, float y);

// The colour tables in the order of their numbers: the keyword that
// selects one (four letters, blank-padded) and the name getvlt gives. The
// driver programs know the first eight (TEMP is the library's own).
struct ColourTableName {
    char key[5];
    const char *name;
};
inline constexpr ColourTableName kColourTables[9] = {
    {"SMAL", "SMALL"}, {"RAIN", "RAIN"},  {"SPEC", "SPEC"},  {"GREY", "GREY"}, {"RRAI", "RRAIN"},
    {"RSPE", "RSPEC"}, {"RGRE", "RGREY"}, {"VGA ", "VGA"},   {"TEMP", "TEMP"},
};

// Colours: the table sent to the devices that keep a palette, the
// foreground colour of the current table and device.
void shwvlt(glbvar *rec);
int qqfgclr(const glbvar *rec);

// Page header: the text and its start point (page coordinates, y from the
// top) for a measured text length.
void qqphtx(const char *text1, const char *text2, char out[133]);
void qqphps(const glbvar *rec, int corner, int direction, int length, int height, int *x, int *y);

// Attribute defaults: the curve-attribute counters.
void qqratt(glbvar *rec);

// Routines whose full form comes with the drawing pipeline, the colour
// routines and the attribute reset; the kernel calls them at fixed points.
void qqstrk(glbvar *rec);
void qqmove(glbvar *rec, float x, float y);
void qqsclr(glbvar *rec, int n);
void resall(glbvar *rec);
// The resets of the text settings, which the text layer defines and
// registers with qqtxrs when the library is loaded (the kernel does not
// call the layers above it): all text defaults and the default font for
// resall, and the groups reset restores by name. The entries take the
// record and work at any level.
struct TextResets {
    void (*defaults)(glbvar *rec);
    void (*font)(glbvar *rec);
    void (*height)(glbvar *rec);
    void (*angle)(glbvar *rec);
    void (*shift_characters)(glbvar *rec);
    void (*base_alphabet)(glbvar *rec);
    void (*mixed_alphabets)(glbvar *rec);
    void (*number_mode)(glbvar *rec);
};
void qqtxrs(const TextResets *resets);

// Polyline buffer and transforms. strtqq/connqq take plot coordinates
// relative to the origin (they add the origin shift, dash and offset the
// line); qqmove/qqdraw take points with the shift already in them.
void strtqq(glbvar *rec, float x, float y);
void connqq(glbvar *rec, float x, float y);
void qqdraw(glbvar *rec, float x, float y);
void xline(glbvar *rec, const float *xs, const float *ys);
void proj3d(glbvar *rec, float *x, float *y);
void btrf01(glbvar *rec, float *x, float *y);
// Base transformation: btrini starts the matrix from the identity when the
// transformation is off; btrres switches it off (the body of trfres).
void btrini(glbvar *rec);
void btrres(glbvar *rec);
// Whether text may go to a hardware font: not while a base transformation
// or a 3-D plane turns the drawing, which only stroke glyphs follow.
bool qqhwtx(const glbvar *rec);
float qqatan(float y, float x);

// Stroking: clipping, the segment output step, thick lines, hidden lines.
int jqqclp(glbvar *rec, float x, float y);
// Axis clipping: mode 0 on, mode 1 restores the saved window.
void sclpax(glbvar *rec, int mode);
void clip2d(glbvar *rec, float x1, float y1, float x2, float y2);
void qqsegm(glbvar *rec, float x1, float y1, float x2, float y2);
void qqthkl(glbvar *rec);
void qqlcap(glbvar *rec, float cx, float cy, float r, float a, float *px, float *py);
void dhline(glbvar *rec, float x, float y, int code);
void lineqq(glbvar *rec, int x1, int y1, int x2, int y2);

// Geometry helpers of the clipping and the cuts.
int chkval(float x, float y, int *kx, int *ky, float left, float upper, float right, float lower);
float xcut(float x1, float y1, float x2, float y2, float y);
float ycut(float x1, float y1, float x2, float y2, float x);
int cutcrc(float a, float b, float x1, float y1, float x2, float y2, float *xs, float *ys);
int qqcut2(const float *xa, const float *ya, const float *xb, const float *yb, float *x, float *y);

// Shielded regions: the cut of a segment, the shielded hidden-line pen, the
// point test (3 inside an active region, 2 outside), a Shell sort of pairs
// by x, and an upright rectangle region in plot coordinates (before the
// origin shift) without a frame, for the regions the charts hold while they
// fill a box.
void qqbl01(glbvar *rec, float x1, float y1, float x2, float y2);
void qqbldr(glbvar *rec, float x, float y, int code);
int qqbl06(glbvar *rec, float x, float y);
void qqsrt2(float *x, float *y, int n, bool ascending);
void qqblrc(glbvar *rec, int x, int y, int w, int h);
// Sources of the automatic regions (index + 1 into the shield switches).
constexpr int TVX_SHIELD_MESS = 1;
constexpr int TVX_SHIELD_SYMB = 2;
constexpr int TVX_SHIELD_BARS = 3;
constexpr int TVX_SHIELD_PIE = 4;
constexpr int TVX_SHIELD_LEGE = 5;
// Frame of n lines around a rectangle.
void dframe(glbvar *rec, int x, int y, int w, int h, int n, int angle);

// Line styles and line attributes. The qqln* routines are the bodies of
// the public setters without their level gate (resall uses them at any
// level); each checks its argument as the public routine does. Device
// records are written only while a plot is open.
void inityp(glbvar *rec);
void qqlntp(glbvar *rec, int n);                        // lintyp
void qqlnds(glbvar *rec, const int *lengths, int n);    // myline
void qqlnwd(glbvar *rec, int n);                        // linwid
void qqlnjn(glbvar *rec, int join);                     // lnjoin with 0 SHAR, 1 ROUN, 2 TRUN
void qqlncp(glbvar *rec, int cap);                      // lncap with 0 CUT, 1 ROUN, 2 LONG
void qqlnml(glbvar *rec, float x);                      // lnmlt

// Area fill and shading patterns.
void qqshdp(glbvar *rec, int n);                        // shdpat
void qqmypt(glbvar *rec, int angle, int type, int density, int cross);  // mypat
void arealx(glbvar *rec, const float *x, const float *y, int n);
void dareaf(glbvar *rec, float *x, float *y, int n);
void trfro2(float *x, float *y, int n, float s, float c);
// Stable ascending sort of values[0..n-1] (the values of indices 1..n) as
// a linked list over 1-based indices: links[n] holds the first index,
// links[i - 1] the index after i, 0 ends the list. links holds n + 1
// entries.
void gksort(const float *values, int n, int32_t *links);
// One span of a scan-line fill: two points on one scan line.
using GkSpan = void (*)(glbvar *rec, const float *xs, const float *ys);
// Scan-line fill of the polygon (x, y)[n] with lines spacing apart; each
// span goes to span. vertexlist holds listsize entries (at least n + 1);
// crossx and crosslist hold crosssize entries each (at least maxcross + 1;
// maxcross is lowered to fit). Returns 0 when done, 1 when a scan line had
// more than maxcross crossings (warning 26), -1 when the arguments leave
// nothing to fill.
int gkwfa(glbvar *rec, int n, const float *x, const float *y, float spacing, int listsize, int32_t *vertexlist,
          int maxcross, float *crossx, int crosssize, int32_t *crosslist, GkSpan span);
void dlinef(glbvar *rec, const float *xs, const float *ys);
void shdfll(glbvar *rec, int n);
// The line spacing in plot units of hatch lines that fill an area: fine on
// a device that hatches finely (kCapFineHatch), coarse on the others, both
// in page units before the unit factor.
constexpr float kFineHatch = 0.3999f;
float qqhspc(const glbvar *rec, float coarse, float fine = kFineHatch);
// A filled triangle (plot coordinates without the origin shift) in colour
// number colour: drawn by the device where it can, else by the general fill.
void qqftri(glbvar *rec, const float x[3], const float y[3], int colour);

// Shapes and symbols in plot coordinates. elpsln draws the arc, ellipse or
// pie outline of half axes a, b about (x, y) (no origin shift, y already
// flipped) from alpha to beta degrees, turned by theta; keep_style 0 draws
// it solid, pie 1 closes it through the centre. dsymbl paints symbol n
// centred at (x, y); qqvect draws a vector of the given kind between two
// plot points (y already flipped).
// qqsfll fills the polygon (x, y)[n] (origin shift included) solid, by scan
// lines spacing apart.
void qqsfll(glbvar *rec, const float *x, const float *y, int n, float spacing);
void elpsln(glbvar *rec, int x, int y, int a, int b, float alpha, float beta, float theta, int keep_style, int pie);
void dsymbl(glbvar *rec, int n, int x, int y);
void qqvect(glbvar *rec, int x1, int y1, int x2, int y2, int kind);
// The bodies of rectan, rndrec, sector, symbol and windbr after their level
// gate, for the routines that draw them at data positions (page-origin
// flip and argument checks included).
void qqrect(glbvar *rec, int x, int y, int w, int h);
void qqrndr(glbvar *rec, int x, int y, int w, int h, int k);
void qqsect(glbvar *rec, int x, int y, int r1, int r2, float alpha, float beta, int colour);
void qqsymb(glbvar *rec, int n, int x, int y);
void draw_wind_barb(glbvar *rec, float v, int x, int y, int length, float angle);

#endif
