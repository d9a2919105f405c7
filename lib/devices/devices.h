// Internal routines of the output devices: the device dispatch, the output
// line buffer and the writers of each device family.
#ifndef TORVEX_DEVICES_H
#define TORVEX_DEVICES_H

#include <cstddef>

#include "glbvar.h"
#include "kernel/device.h"

// Device families. Only the dispatch maps device numbers to families; the
// writers ask the family of the current device.
enum class Family {
    None,        // a number outside every range
    Window,      // X11 windows, up to 100
    Terminal,    // Tektronix and VT modes, 101-200
    Gksvex,      // own text metafile, 201
    Cgm,         // 211
    Wmf,         // 221
    Kyocera,     // 301-400
    Hpgl,        // 401-500
    PostScript,  // 501-600 other than 511
    Pdf,         // 511
    Raster,      // 601-700
    Java,        // 701
    Svg,         // 801
    Other,       // a format that belongs to none of the families above
};

// Device numbers whose writer behaves differently from the rest of its
// family.
constexpr int kDevXwnd = 80;    // the full-size window
constexpr int kDevCons = 101;   // console terminal
constexpr int kDevVt34 = 103;   // VT340 terminal
constexpr int kDevLastScreen = 150;  // terminals up to here are screens, the others files
constexpr int kDevTekt = 151;   // Tektronix terminal file
constexpr int kDevLn03 = 161;   // LN03 printer file
constexpr int kDevPost = 501;   // PostScript, dark on white
constexpr int kDevPscl = 502;   // PostScript in colour
constexpr int kDevEps = 503;    // encapsulated PostScript
constexpr int kDevRaster = 600; // a raster device is this plus its file kind (1 TIFF ... 7 GIF)
constexpr int kDevVirt = 603;   // the raster kept in memory
constexpr int kDevJava = 701;

struct WriterOps;

// How a device turns a plot point (x, y) of a page W x H (y runs down the
// page) into its units: the plain form, or the turned form when the turn
// condition holds, times the device scale s; a device of whole units
// rounds (adds one half and truncates toward zero).
enum class Turn : unsigned char {
    Unset,      // no rule given
    Never,      // always the plain form
    Rotated,    // the page rotation mode is 1
    Portrait,   // the page is not wider than high
    Landscape,  // the page is wider than high and the rotation mode is not 2
};
// The forms as bits: 1 the axes exchanged, 2 the second coordinate and 4
// the first one measured from the far page edge.
enum class Axes : unsigned char {
    XY = 0,    // (x, y)
    XHy = 2,   // (x, H - y)
    YX = 1,    // (y, x)
    YWx = 3,   // (y, W - x)
    HyWx = 7,  // (H - y, W - x)
};
struct Conversion {
    Turn turn = Turn::Unset;
    Axes plain = Axes::XY;
    Axes turned = Axes::XY;
    bool round = false;  // whole device units
};

// How the plot start sets a device's scale s (device units per plot
// unit) from the page W x H, the page W' x H' (W x H exchanged when the
// page rotation mode is 1) and f, the factor from plot units to tenths of
// a millimetre; with the scaling mode DOWN, s is limited to n * f / d
// with the (n, d) of the wide or the tall case.
enum class ScaleForm : unsigned char {
    Unset,        // no rule given
    One,          // 1, until the window driver or the writer's header sets it
    Sides,        // min(a / max(W, H), b / min(W, H))
    TurnedSides,  // min(a / W', b / H')
    Raster,       // min((w - 1) / W', (h - 1) / H'), w x h the raster in pixels
    LongSide,     // a / max(W, H)
    Millimetre,   // f * a / b
};
enum class Down : unsigned char {
    None,    // DOWN does not limit the scale
    Turned,  // the wide case is W' > H'
    Page,    // the wide case is W > H
};
struct ScaleRule {
    ScaleForm form = ScaleForm::Unset;
    float a = 0.0f, b = 0.0f;
    Down down = Down::None;
    // The DOWN limit's n and d of the wide and of the tall case; the
    // Raster form takes w - 1 and h - 1 as the two n.
    float wide_n = 0.0f, wide_d = 1.0f, tall_n = 0.0f, tall_d = 1.0f;
};

// One row of the device table: the device numbers it holds (first to
// last), their family, the 4-character keywords that select its one
// number (blank-padded, one after the other; none for the rest of a
// family's range), the extension of its file, what it can do (DeviceCap
// bits; those that mirror writer entries come from the writer and are
// never written here), its writer, and the rules of its geometry. A row
// without keywords holds numbers of no device: they have the family of
// their range, no writer, and nothing is drawn on them.
struct DeviceRow {
    int first = 0, last = 0;
    Family family = Family::None;
    const char *keys = "";
    const char *ext = "   ";
    unsigned caps = 0;
    const WriterOps *writer = nullptr;
    Conversion conversion{};
    ScaleRule scale{};
};

// The row of a device number: the first row of the device table that holds
// it, else a row added at run time, else a row of family None without a
// writer.
const DeviceRow &qqdrow(int device);
inline const DeviceRow &qqdrow(const glbvar *rec) { return qqdrow(rec->base.device); }
// The family of a device number, from its row.
Family qqdfam(int device);
inline Family qqdfam(const glbvar *rec) { return qqdfam(rec->base.device); }
// Adds a device row at run time, for a writer that is not built into the
// library; its strings and writer must live as long as the program. A row
// that holds a number of another row, repeats a keyword, or lacks a
// keyword, an extension, a writer or its rules is refused with warning 2
// (false), as is a fifth row; adding the same row again changes nothing.
bool qqdadd(const DeviceRow &row);

// Entry points of one device family's writer. The dispatch converts plot
// coordinates into the device's units by the conversion of its row
// (rounded where the device takes whole units) before it calls point; the
// other drawing entries get plot coordinates with the origin shift in
// them and convert them with qqdpnt and device_box, the one device rotation
// and scaling. An entry may be null when the family has nothing to do at
// that step.
struct WriterOps {
    void (*header)(glbvar *rec) = nullptr;                               // at plot start, after the device scale
    void (*point)(glbvar *rec, float x, float y, int pen) = nullptr;     // pen 2 draw, 3 move (PDF: 4-9 too)
    void (*colour)(glbvar *rec, int n) = nullptr;                        // colour change, before current := n
    void (*palette)(glbvar *rec) = nullptr;                              // the colour table changed
    void (*reverse)(glbvar *rec) = nullptr;                              // background and foreground exchanged
    void (*width)(glbvar *rec, float width, bool whole) = nullptr;       // line width (linwid whole, penwid not)
    void (*cap)(glbvar *rec, int cap) = nullptr;                         // line cap 0-2
    void (*join)(glbvar *rec, int join) = nullptr;                       // line join 0-2
    void (*miter)(glbvar *rec, float limit) = nullptr;                   // miter limit
    void (*box)(glbvar *rec, float x1, float y1, float x2, float y2, int colour) = nullptr;  // filled box
    void (*polygon)(glbvar *rec, const float *x, const float *y, int n) = nullptr;          // solid polygon
    void (*triangle)(glbvar *rec, const float x[3], const float y[3], int colour) = nullptr;  // solid triangle in colour
    void (*sector)(glbvar *rec, float cx, float cy, float r1, float r2, float a1, float a2, int colour) = nullptr;
    void (*new_page)(glbvar *rec) = nullptr;                             // newpag
    void (*erase)(glbvar *rec) = nullptr;                                // clears the picture
    int (*trailer)(glbvar *rec) = nullptr;                               // at plot end; returns the file indicator
    void (*done)(glbvar *rec) = nullptr;                                 // after the plot file is closed
    // Hardware text in the standard PostScript fonts (null: the format has
    // none): advance of width entry w at height h, one character at the
    // pen raised by b, the font record (1 selected, 2 new height).
    float (*text_advance)(const glbvar *rec, int w, float h) = nullptr;
    void (*text)(glbvar *rec, int code, float x, float y, float b, float w) = nullptr;
    void (*text_font)(glbvar *rec, int mode) = nullptr;
};

// The angle in degrees, counter-clockwise in the device's own frame, of the
// text baseline at (x, y) after the device rotation; y_up tells whether the
// device's y axis points up.
int qqdhwan(const glbvar *rec, float x, float y, bool y_up);

// The writers built into the library, one per family that has one.
extern const WriterOps window_writer;
extern const WriterOps terminal_writer;
extern const WriterOps gksvex_writer;
extern const WriterOps cgm_writer;
extern const WriterOps wmf_writer;
extern const WriterOps kyocera_writer;
extern const WriterOps hpgl_writer;
extern const WriterOps postscript_writer;
extern const WriterOps pdf_writer;
extern const WriterOps raster_writer;
extern const WriterOps java_writer;
extern const WriterOps svg_writer;

// Converts a plot point into the current device's units (rounded for the
// devices that take whole units); false for a device without output.
bool qqdpnt(const glbvar *rec, float x, float y, float *dx, float *dy);
// The pixel of a plot point (origin shift included) on a window or raster:
// the device point rounded to whole pixels.
void qqdpix(const glbvar *rec, float x, float y, int *px, int *py);
// The device-unit box (x1 <= x2, y1 <= y2) of a box in plot coordinates.
void device_box(const glbvar *rec, float x1, float y1, float x2, float y2, float *ax, float *ay, float *bx, float *by);
// A filled box drawn as a zigzag of lines, for the formats that have no
// filled box of their own (plot coordinates with the shift in them).
void qqdzig(glbvar *rec, float x1, float y1, float x2, float y2, int colour);
// The nine fill patterns of terminal and printer boxes, sparse to solid:
// eight rows of eight dots, the most significant bit first.
extern const unsigned char qqfpat[9][8];
// Kyocera ring sector: centre (plot coordinates with the shift), outer and
// inner radius, end and start angle in degrees, fill pattern code 1-9 (0
// writes nothing).
void kdarc(glbvar *rec, float x, float y, float outer, float inner, float end, float start, int code);

// The width of a PostScript-family line record in twentieths of a
// millimetre, for a linwid (whole) or penwid width; the held width doubled.
double qqpswid(const glbvar *rec, float width, bool whole);
int qqpsdbl(const glbvar *rec);

// Disk name used by the driver programs.
int qqdisk(char *buffer);

// Output line buffer.
void qqsbuf(glbvar *rec, const char *bytes, int n);
void qpsbuf(glbvar *rec, const char *text, int n);
void qqlbwrite(glbvar *rec, const char *bytes, size_t n);
void qqlbfin(glbvar *rec);

// GKSVEX metafile writer and reader.
void qqgks1(glbvar *rec);
void qqgks2(glbvar *rec, float x, float y, int pen);
void qqgks3(glbvar *rec, int n);
void qqgks4(glbvar *rec);
// Draws the GKSVEX file fitted into the box (x, y, w, h), plot units.
// Returns 0, -1 not opened, -2 no end code (ended early), -3 not a GKSVEX
// file (no page line of two positive numbers, or a field that is no
// number), -4 a box without area.
int qqincgks(glbvar *rec, const char *file, int x, int y, int w, int h);
// The same on an open stream at the file's start (never -1).
int qqincgks(glbvar *rec, FILE *in, int x, int y, int w, int h);

// The kind of a file: 0 not opened, 1 GKSVEX, 2 CGM, 3 BMP, 4 GIF, 5
// Kyocera, 6 HPGL, 7 PostScript, 8 too short to tell; width and height of
// BMP and GIF pictures. Only a regular file or a named pipe is opened.
int qqchkfil(glbvar *rec, const char *name, int *width, int *height);
// The same from the first bytes of an open stream that can be rewound,
// which is left at its start.
int qqchkfil(glbvar *rec, FILE *in, int *width, int *height);

// Terminal points: dtdraw 10-bit (pen 3 moves, 2 draws, others build the
// byte tables), dtdr12 12-bit (pen 2 draws), gtk12b the 12-bit address.
void dtdraw(glbvar *rec, int x, int y, int pen);
void dtdr12(glbvar *rec, int x, int y, int pen);
void gtk12b(int x, int y, int *hix, int *lox, int *hiy, int *loy, int *extra);

// CGM writer and reader. inicgm: mode 1 the metafile start, 2 the next
// picture; qqcgm1 a string parameter; drwcgm operations 0 start, 2 draw,
// 3 move, 9 end the polyline, 999 end of picture. qqinccgm: 0 done, -1
// the file cannot be opened, -2 it ends before END METAFILE.
void inicgm(glbvar *rec, int mode);
void qqcgm1(glbvar *rec, const char *text);
void drwcgm(glbvar *rec, float x, float y, int op);
int qqinccgm(glbvar *rec, const char *file, int x, int y, int w, int h);
// The same on an open stream at the file's start that can be rewound.
int qqinccgm(glbvar *rec, FILE *in, int x, int y, int w, int h);

// Windows metafile writer (arguments by address): qqwmf1 starts the file
// (w, h the page in twips, format 1 with the placeable header), qqwmf2
// ends it (false after a failed write), qqwmf3 colour, qqwmf4 a point (pen
// 2 draws), qqwmf5 a filled box, qqwmf6 a polygon (op 1 begins one of x
// points, 2 a point, 9 ends it).
void qqwmf1(const char *name, const int *w, const int *h, const int *order, const int *format);
bool qqwmf2();
void qqwmf3(const int *r, const int *g, const int *b);
void qqwmf4(const int *x, const int *y, const int *pen);
void qqwmf5(const int *x, const int *y, const int *w, const int *h, const int *r, const int *g, const int *b);
void qqwmf6(const int *x, const int *y, const int *op);

// SVG writer. Points are device units (floats, y downward). Operations of
// qqsvg2: 1 document start (x, y: width - 1, height - 1), 2 draw, 3 move,
// 6 stroke width x, 9 end the line, 999 document end.
void qqsvg2(glbvar *rec, float x, float y, int op);
// Groups: 0 close the open one, 1 stroke group, 2 text group for the
// character described by glyph (needed for mode 2 only).
struct SvgGlyph {
    int font;       // hardware font number 0-34
    float height;   // character height, plot units
    int angle;      // text angle, degrees
    float raise;    // sum of the two baseline offsets, plot units
};
void qqsvg1(glbvar *rec, int mode, const SvgGlyph *glyph = nullptr);
// Ends the line, closes the group and makes r, g, b the current colour.
void qqsvg3(glbvar *rec, int r, int g, int b);
// Filled rectangle in device units.
void qqsvg4(glbvar *rec, float x, float y, float w, float h, int r, int g, int b);
// One character of code at the plot point (x, y).
void qqsvg5(glbvar *rec, int code, float x, float y, const SvgGlyph &glyph);


#endif
