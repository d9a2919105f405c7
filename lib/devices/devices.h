// Internal routines of the output devices: the device dispatch, the output
// line buffer and the writers of each device family.
#ifndef TORVEX_DEVICES_H
#define TORVEX_DEVICES_H

#include <cstddef>

#include "glbvar.h"

// Device families. Only the dispatch maps device numbers to families; the
// rest of the library asks the family of the current device.
enum class Family {
    None,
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
};

Family qqdfam(int device);

// Entry points of one device family's writer. The dispatch converts plot
// coordinates into the family's device units (rounded where the family
// takes whole units) before it calls them. An entry may be null when the
// family has nothing to do at that step.
struct WriterOps {
    void (*header)(glbvar *rec);                               // at plot start, after the device scale
    void (*point)(glbvar *rec, float x, float y, int pen);     // pen 2 draw, 3 move (PDF: 4-9 too)
    void (*colour)(glbvar *rec, int n);                        // colour change, before current := n
    int (*trailer)(glbvar *rec);                               // at plot end; returns the file indicator
    void (*erase)(glbvar *rec);                                // clears the picture
    void (*box)(glbvar *rec, float x1, float y1, float x2, float y2, int colour);  // filled box, device units
    void (*polygon)(glbvar *rec, const int *x, const int *y, int n);            // filled polygon, device units
};

// The writers built into the library, one per family.
extern const WriterOps gksvex_writer;
extern const WriterOps window_writer;
extern const WriterOps postscript_writer;
extern const WriterOps pdf_writer;
extern const WriterOps raster_writer;
extern const WriterOps svg_writer;

// The writer of a family, or null when the family has none in this build.
const WriterOps *qqdwrt(Family f);
inline Family qqdfam(const glbvar *rec) { return qqdfam(rec->base.device); }

// Keyword and extension tables.
int qqgdnr(const char *keyword);
int qqgfxt(int device, char *buffer);

// Whether the device writes its file through the output stream that the
// plot start opens (the others open their files themselves).
bool qqdstream(int device);
// Whether the device appends to the output line buffer.
bool qqdlinebuf(int device);

// Plot start and end of the device families: device scale and header,
// trailer; the trailer returns the file indicator of the end-of-run box.
void qqdini(glbvar *rec);
int qqdfin(glbvar *rec);
// Colour change on the current device.
void qqdclr(glbvar *rec, int n);
// Clears the picture (erase).
void qqders(glbvar *rec);

// Converts a plot point into the current device's units (rounded for the
// devices that take whole units); false for a device without output.
bool qqdpnt(const glbvar *rec, float x, float y, float *dx, float *dy);

// Pen moves, polygons and boxes.
void xjdraw(glbvar *rec, float x, float y, int pen);
void xjpoly(glbvar *rec, const float *x, const float *y, int n);
void dbox(glbvar *rec, float x1, float y1, float x2, float y2, int colour);

// Colour-map hook of setind (nothing to do on these devices).
void cmap();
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
int qqincgks(glbvar *rec, const char *file, int x, int y, int w, int h);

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

// Filled shapes in the forms the devices draw themselves. qqftri fills the
// triangle (x, y)[3] (plot coordinates without the origin shift) in a
// colour; qqdsec writes a ring sector about (cx, cy) (origin shift
// included) between radii r1 and r2 from alpha to beta degrees in a colour
// when the device has a sector of its own, and returns false otherwise;
// qqdssp is the scan-line spacing of a sector drawn by the general fill.
void qqftri(glbvar *rec, const float x[3], const float y[3], int colour);
bool qqdsec(glbvar *rec, float cx, float cy, float r1, float r2, float alpha, float beta, int colour);
float qqdssp(const glbvar *rec);

#endif
