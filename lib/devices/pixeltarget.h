// The pixel target: the raster that pixel-level drawing works on. It is
// the window image of an X11 window, or the virtual raster of the raster
// devices and of PostScript/PDF pixel mode. Pixel mode, the z-buffer and
// its spans, bitmap fonts, pictures and raster dumps reach pixels only
// through the entries of the target that the device table gives the
// current device. Coordinates are pixels, x to the right, y downward from
// the top left pixel (0, 0).
#ifndef TORVEX_PIXELTARGET_H
#define TORVEX_PIXELTARGET_H

#include <cstdint>

#include "glbvar.h"

// State the two targets share, since only one of them is current at a
// time: the size of the current raster (the window size while a window is
// current), the effective screen mode handed over at creation (2 a white
// background), the driver palette, the clip box in pixels (left, top,
// right, bottom, inclusive) and the lighting flag of the shaded spans. One
// per process, kept by the virtual raster.
struct RasterShared {
    int nwwind, nhwind;
    int irev;
    unsigned char ivlt_r[256], ivlt_g[256], ivlt_b[256];
    int nxclp, nyclp, nuclp, nvclp;
    int ilit;
};
RasterShared &qqvshr();

// Nearest palette entry to an RGB colour (sum of absolute differences).
int qqgind(int r, int g, int b);

// The entries of one target. Colour indices are 0-255; rows take a signed
// pixel count: n >= 0 colour indices, n < 0 means -n RGB triples.
struct PixelOps {
    // The pixels that can be addressed: the size of the current raster,
    // 0 x 0 when there is none.
    void (*size)(int *w, int *h) = nullptr;
    // Pixel mode: makes the pixels reachable (a window's image is taken;
    // false when that fails), gives them back (the image put back into the
    // window and shown), and whether they are reachable now.
    bool (*hold)() = nullptr;
    void (*release)() = nullptr;
    bool (*held)() = nullptr;
    // One pixel in colour index n, nothing outside; the colour index of one
    // pixel (the nearest palette entry for true colour), 0 outside.
    void (*put_pixel)(int x, int y, int n) = nullptr;
    int (*read_pixel)(int x, int y) = nullptr;
    // A row segment of n pixels from x on row y; a block of rows y .. y +
    // rows - 1, columns x .. x + |n| - 1, into bytes without gaps.
    void (*put_row)(const unsigned char *bytes, int x, int y, int n) = nullptr;
    void (*read_rows)(unsigned char *bytes, int x, int y, int n, int rows) = nullptr;
    // Spans of one row (xa <= xb) with colours interpolated from ca to cb:
    // tested against the depths of the z-buffer from za to zb, or without
    // a depth test inside the clip box.
    void (*depth_span)(double xa, double xb, int row, double ca, double cb, double za, double zb) = nullptr;
    void (*shaded_span)(int xa, int xb, int row, double ca, double cb) = nullptr;
    // A filled triangle (outline and inside) in colour number n.
    void (*triangle)(const int x[3], const int y[3], int n) = nullptr;
    // One pixel of bitmap text in the drawing colour.
    void (*point)(int x, int y) = nullptr;
    // The bitmap dump file: mode 0 write, 1 read. Returns 0, 1 file not
    // opened (or not written), 2 no memory, 3 not a dump file, 4 pixels
    // that cannot be converted.
    int (*dump)(const char *name, int mode) = nullptr;
};

// The two targets.
extern const PixelOps window_pixels;
extern const PixelOps raster_pixels;

// The target of a device number, from the device's row in the device
// table: the window image for a window of the library, else the virtual
// raster. The choice is made once for each device a plot uses.
const PixelOps &pixel_target(int device);

// The triangle entry of the window and raster writers: a filled triangle
// in plot coordinates (origin shift included) in colour number colour, its
// outline drawn and its inside filled by the pixel target.
void pixel_triangle(glbvar *rec, const float x[3], const float y[3], int colour);

#endif
