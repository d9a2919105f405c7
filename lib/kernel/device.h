// The output device as the kernel and every layer above it see it: the
// capabilities of the current device (from its row in the device table)
// and the dispatch entries that draw on it. The device layer implements
// them; nothing here names a device family or a writer.
#ifndef TORVEX_KERNEL_DEVICE_H
#define TORVEX_KERNEL_DEVICE_H

#include "glbvar.h"

// Device numbers that routines use as numbers: no device chosen yet, and
// the default device (the GKSVEX metafile) that takes its place.
constexpr int kDeviceNone = 0;
constexpr int kDeviceDefault = 201;

// Capabilities of a device, one bit each in its row of the device table;
// the three that mirror entries of its writer (line widths, caps and
// joins, native fill) follow from the writer instead.
enum DeviceCap : unsigned {
    kCapWindow = 1u << 0,        // an X11 window of the library
    kCapStream = 1u << 1,        // writes through the output stream the plot start opens
    kCapLineBuffer = 1u << 2,    // appends to the output line buffer
    kCapBinary = 1u << 3,        // its output stream is opened in binary mode
    kCapConsole = 1u << 4,       // writes to standard output, no file
    kCapLineWidths = 1u << 5,    // draws line widths itself (the width is held negative): a width entry
    kCapCapsJoins = 1u << 6,     // draws line caps, joins and miter limits itself: all three entries
    kCapNativeFill = 1u << 7,    // fills solid polygons itself: a polygon entry
    kCapPixelClip = 1u << 8,     // clips in device pixels itself
    kCapPaperWhite = 1u << 9,    // the first three colour tables are drawn dark on white paper
    kCapAutoWhite = 1u << 10,    // screen mode AUTO gives a white background
    kCapReverses = 1u << 11,     // screen mode REVE exchanges background and foreground
    kCapWhiteSmall = 1u << 12,   // the SMAL and VGA tables start with white
    kCapBlackBasic = 1u << 13,   // the basic colour 0 of RAIN, SPEC and GREY is black
    kCapGreyDefault = 1u << 14,  // the default colour table is the reversed grey scale
    kCapSmallOnly = 1u << 15,    // knows the SMAL table only
    kCapFineHatch = 1u << 16,    // hatches the densest pattern with finer lines
    kCapPixels = 1u << 17,       // has pixel mode: pixels, rows and pictures (included BMP and GIF files)
    kCapRaster = 1u << 18,       // draws into pixels of its own: the z-buffer, raster dumps and files
    kCapPaper = 1u << 19,        // a PostScript or PDF page
};

// Device sets that the text and contour layers ask for by name, kept apart
// from the bits above (their own high bits of the row's capabilities).
enum DeviceSetCap : unsigned {
    kCapSystemFonts = 1u << 24,  // hwfont takes the window system's font there when one is set
    kCapNoSmooth = 1u << 25,     // smooth shading is refused there before anything is drawn
};

// Whether the current device has capability cap.
bool qqdcap(const glbvar *rec, unsigned cap);
// Whether the current device writes a filled box as one solid area of a
// vector file, bounded by the box's own edges: the devices that fill
// polygons themselves and draw no pixels of their own. Boxes of one colour
// that meet then cover the same area as one box around them. The other
// devices draw boxes as lines or patterns (metafiles, plotters, printers,
// terminals), or set pixels (windows and rasters).
inline bool qqdsolid(const glbvar *rec)
{
    return qqdcap(rec, kCapNativeFill) && !qqdcap(rec, kCapRaster) && !qqdcap(rec, kCapWindow);
}
// The window slot (1-8) of a window device number, else 0.
int qqdslot(int device);

// Device choice: the device number of a keyword (warning 2 and 0 for an
// unknown one), with CONS on a display becoming the full-size window.
int qqgdnr(const char *keyword);
int qqdsel(const char *keyword);
// The file extension of a device into buffer; returns its length.
int qqgfxt(int device, char *buffer);

// Plot start of a window device: opens the window and sets the device
// scale. Plot start of the other devices: device scale and header.
void tvxi01(glbvar *rec);
void device_start(glbvar *rec);
// Plot end: the trailer; returns the file indicator of the end-of-run box.
int device_end(glbvar *rec);
// After the plot file is closed: what the device does last.
void qqddone(glbvar *rec);
// Output line buffer: writes what it holds.
void qqlbfin(glbvar *rec);
// Sends what the plot holds on to the device (the public routine, which
// the device layer defines; graf calls it after a new axis system).
extern "C" void sendbf(void);

// Colour change, erase, new page, colour table and reversed screen.
void qqdclr(glbvar *rec, int n);
void qqders(glbvar *rec);
void qqdnpg(glbvar *rec);
void qqdvlt(glbvar *rec);
void qqdrev(glbvar *rec);
// Colour-map hook of setind (nothing to do on these devices).
void cmap();

// Line attributes on a device that draws them itself (kCapLineWidths,
// kCapCapsJoins): a width from linwid (whole) or penwid, in plot units;
// a cap or join (0-2); a miter limit.
void qqdlwd(glbvar *rec, float width, bool whole);
void qqdlcp(glbvar *rec, int cap);
void qqdljn(glbvar *rec, int join);
void qqdlml(glbvar *rec, float limit);

// Pen moves in plot coordinates (origin shift included): pen 2 draws, 3
// moves.
void xjdraw(glbvar *rec, float x, float y, int pen);
// A solid polygon filled by the device in the current colour: xjpoly takes
// points relative to the origin, qqdpoly points with the shift in them.
void xjpoly(glbvar *rec, const float *x, const float *y, int n);
void qqdpoly(glbvar *rec, const float *x, const float *y, int n);
// A filled box (relative to the origin, cut to the clipping window).
void dbox(glbvar *rec, float x1, float y1, float x2, float y2, int colour);
// A filled triangle and an annulus sector in colour number colour (radii
// in plot units, angles in degrees counter-clockwise), in plot coordinates
// with the shift in them, drawn by a device that has them; false (nothing
// drawn) on the other devices, which take the general fill.
bool device_triangle(glbvar *rec, const float x[3], const float y[3], int colour);
bool qqdsec(glbvar *rec, float cx, float cy, float r1, float r2, float a1, float a2, int colour);
// Hardware text in the standard PostScript fonts, on the devices whose
// formats have them: whether the current device does; the advance in plot
// units of a character whose width-table entry is w (1/140 of the font
// size) at height h; one character (internal code) at the text pen (x, y)
// raised by b across the baseline, with its advance w; and the font
// record after psfont selected a font (mode 1) or the height changed
// (mode 2).
bool qqdhwps(const glbvar *rec);
float qqdhwad(const glbvar *rec, int w, float h);
void qqdhwch(glbvar *rec, int code, float x, float y, float b, float w);
void qqdhwfn(glbvar *rec, int mode);
// Fonts of the window system and bitmap fonts. qqdxfnt loads the X server
// font of the name halves head and tail at a size in pixels and a text
// angle on a window; qqdbfnt the bitmap font of a family (1 complex, 2
// simplex, 3 helvetica) at a pixel height. Both fill widths[0..n) with the
// advances of the codes 32.. in tenths of a pixel for the character set
// (coding 0-2) and return 0 when loaded; qqdxfnt 1 when the font is not
// found or there is no window, 2 for a malformed name; qqdbfnt 1 when the
// file cannot be opened, 2 without memory. qqdfchr draws one character of
// the loaded font (kind 2 X11, 3 bitmap) with its origin at device pixel
// (px, py).
int qqdxfnt(glbvar *rec, const char *head, const char *tail, float size, int angle, int coding, int16_t *widths,
            int n);
int qqdbfnt(glbvar *rec, int family, int height, int coding, int16_t *widths, int n);
void qqdfchr(glbvar *rec, int kind, int code, int px, int py);
// Tells a device that clips in pixels the current clipping window.
void qqdclw(glbvar *rec);
// Logos: the scan-line spacing of a filled logo (hundredths of a
// centimetre), the factor of the box of an included logo picture, and
// whether the device is the dark-on-white PostScript printer, whose grey
// tables draw the logo black.
float qqdlgsp(const glbvar *rec);
int qqdlgbx(const glbvar *rec);
bool qqdlgps(const glbvar *rec);

// Lighting on (1) or off (0) for the shaded pixels of the z-buffer: on a
// white background lit surfaces exchange the colour indices 0 and 255.
void set_lighting(int on);

// The window system as the layers above the devices reach it.
namespace screen {
// Shows everything drawn so far on the current window.
void show();
// Gives the current window the cursor shape chosen with csrtyp (true) or
// takes it away again (false), while a dialog reads the cursor.
void cursor(bool on);
// Ends a wait of the current window for a mouse button.
void end_wait();
// Forgets the window slot that draws into X window xid, which a dialog
// destroys with its draw widget.
void forget_window(int xid);
}  // namespace screen

#endif
