// Internal routines of the X11 window driver.
//
// The driver keeps its own process-wide state (display, window slots,
// colour cells, pending polyline) and never sees the state record: every
// routine takes its arguments by address. Coordinates are pixels of the
// current window, origin top left, y downward.
//
// The driver lives in the window module (x11module.h): in the library each
// routine declared here loads the module and calls the module's routine
// (x11load.cpp), and without the module behaves as without a display.
#ifndef TORVEX_X11_H
#define TORVEX_X11_H

#include <string>

#include "devices/fontcodes.h"

// The driver's window image is one of the two pixel targets
// (window_pixels, pixeltarget.h): it shares the palette, the size of the
// current window and the clip box in pixels with the virtual raster, and
// only one of the two is current at a time. Code outside the driver, the
// window routines and the dispatch reaches windows only through the pixel
// target and the named entries of kernel/device.h.

// Colour-index reduction type 0-7 of the display, set when a colour table
// is loaded (qqwvlt, through set_index_type), read by qqgcll and qqscll.
namespace x11shared {
extern int idxtype;
void set_index_type(int type);
}

// Colour index to colour cell, and colour cell back to colour index.
int qqgcll(int n);
int qqscll(int c);

// Start of a window plot: device, page extent, window mode, window
// position and size (in/out), screen depth (out), colour mode, X11 backing
// mode, background mode. Ends the process when no display can be opened.
void qqwini(const int *idev, const int *npw, const int *nph, const int *iwmode, int *nx, int *ny, int *nw,
            int *nh, int *ndepth, const int *iclrmd, const int *ix11md, const int *ibgd);
// Creates or replaces the window of a device's slot.
void qqwopn(const int *idev, const int *npw, const int *nph, const int *iwmode, int *nx, int *ny, int *nw,
            int *nh);
// State of window n (1-8): 0 closed, 1 library window, 2 outside window.
void qqwsta(const int *n, int *istat);
// Makes window n current.
void qqwsel(const int *n);
// Closes window n.
void qqwcls(const int *n);
// Drawing colour.
void qqwclr(const int *n);
// Erases the current window with the drawing colour.
void qqwers();
// Loads a colour table (256 packed 0xRRGGBB words) into the palette and
// the colour cells.
void qqwvlt(const int *nclr, const int *table);
// Title of the current window.
void qqwtit(const char *title);
// Polyline: pen 3 move, 2 draw, 999 flush.
void qqwdrw(const int *x, const int *y, const int *pen);
// Filled rectangle in a colour.
void qqwfll(const int *x, const int *y, const int *w, const int *h, const int *iclr);
// Filled polygon: code 1 starts one of x points, 9 fills it, else a point.
void qqwpol(const int *x, const int *y, const int *code);
// Filled triangle of three points in a colour.
void qqwftr(const int *x, const int *y, const int *iclr);
// 1 when the default display can be opened, else 0.
void qqwchk(int *iret);
// Screen size and depth; status 1 when no display can be opened.
void qqwscr(int *nw, int *nh, int *ndepth, int *istat);
// Shows the current window.
void qqwsbf();
// Sends a button-2 press to the current window (ends a wait).
void qqwmb2();
// New-page wait.
void qqwnpg();
// End of the window plot: wait mode 10 * key + kind, or 10 * delay + 4.
void qqwfin(const int *mode);
// Cursor input: clicks with button 1 ended by button 2 or 3; a movement
// with button 1 held; one click.
void qqwcu1(int *x, int *y, const int *nmax, int *n, int *iovf);
void qqwcu2(int *x, int *y, const int *nmax, int *n, int *iovf);
void qqwcu3(int *x, int *y);
// X id of the current window (kind 0) or drawable (kind 2); -1 otherwise.
void qqwxid(const int *kind, int *id);
// Option setter: the options and what their value means.
enum X11Option {
    kX11NoDrawable = 0,     // the next window is the library's own
    kX11Window = 1,         // the next window draws into the outside window of this id
    kX11Pixmap = 2,         // the next window draws into the outside pixmap of this id
    kX11Lighting = 3,       // the lighting flag of the shaded spans
    kX11ForgetWindow = 4,   // slots that show the X window of this id are closed without touching it
    kX11ClipLeft = 11,      // the clip box in pixels
    kX11ClipTop = 12,
    kX11ClipRight = 13,
    kX11ClipBottom = 14,
    kX11CursorOn = 15,      // the cursor shape on the current window
    kX11CursorOff = 16,     // the cursor shape removed again
    kX11CursorShape = 20,   // the cursor shape (0 none, 1 cross, 2 arrow, 3 centred arrow)
};
void qqwext(const int *opt, const int *val);
// The lighting flag (option 3).
int qqwilit();

// Window image of pixel mode: mode 0 takes the whole current drawable
// (status 1 when that fails), mode 1 puts it back, frees it and shows the
// window. The pixel routines work on it while it exists: one pixel in a
// colour index, a row of n indices or -n RGB triples, one pixel read as a
// colour index, a block of rows read as indices (n > 0) or RGB triples
// (n < 0). qqwfil writes (mode 0) or reads (mode 1) it as a bitmap dump
// file: status 0, 1 file, 2 memory (or no image), 3 not a dump, 4 pixels
// that cannot be converted.
void qqwimg(const int *mode, int *status);
bool qqwhas();
void qqwwpx(const int *x, const int *y, const int *n);
void qqwrow(const unsigned char *bytes, const int *x, const int *y, const int *n);
void qqwrpx(const int *x, const int *y, int *n);
void qqwrdr(unsigned char *bytes, const int *x, const int *y, const int *n, const int *rows);
void qqwfil(const char *name, const int *mode, int *status);
// Spans of the window image (xa <= xb): depth tested against the z-buffer,
// and shaded without a depth test inside the clip box.
void qqwhln(double xa, double xb, int row, double ca, double cb, double za, double zb);
void qqwhln2(int xa, int xb, int row, double ca, double cb);

// X fonts. qqwfnt loads the font of the logical description head + matrix
// + "-0" + tail for a size and an angle, writing the widths of the codes
// 32-240 (status 0 loaded, 1 not found, 2 malformed name); qqwcha draws
// one character at its baseline point; qqgiso (fontcodes.h) maps a
// character code to the font's encoding with the character-set code
// (qqwsetcc sets it).
void qqwfnt(const char *head, const char *tail, const float *size, const int *angle, short *widths, const int *charset,
            int *status);
// The name qqwfnt asks the server for: head + "-" + matrix + "-0" + tail,
// the matrix "[a b c d]" of the size in pixels turned by the angle in
// degrees, each entry as "%f" in the C locale with '~' for its minus sign
// and an entry that is zero in six decimals as 0.
std::string x11_font_name(const char *head, const char *tail, float size, int angle);
// The scaling a = d and rotation b = -c of that matrix.
void x11_font_matrix(double size, int angle, double *a, double *b);
void qqwcha(const int *code, const int *x, const int *y);
void qqwsetcc(const int *iccode);
// One pixel of a bitmap font in the drawing colour.
void qqwbpx(const int *x, const int *y);

#endif
