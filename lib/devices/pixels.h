// Internal routines of pixel-level drawing: the z-buffer and the span
// rasteriser of shaded triangles, pixel mode with its dump files, and the
// picture readers. Coordinates are pixels of the current raster (the
// pixel target: the window image or the virtual raster), origin top left,
// y downward.
#ifndef TORVEX_PIXELS_H
#define TORVEX_PIXELS_H

#include <cstddef>
#include <cstdio>
#include <vector>

#include "glbvar.h"

// ---- Z-buffer and spans ----------------------------------------------------

// Creates (mode 0) or removes (mode 1) the z-buffer of the current raster
// size; *status 0 done, 1 no memory, 2 wrong state.
void qqzbuf(int mode, int *status);
// Whether a z-buffer exists; its size; the stored depth at (x, y) (2.0 for
// a pixel outside it).
bool qqzhas();
void qqzsiz(int *w, int *h);
float qqzget(int x, int y);

// Depth-tested Gouraud triangle (float pixels, colour indices, depths) and
// depth-tested line; device 0 the z-buffer only, any other device number
// its pixel target (the window image of a window, else the virtual
// raster).
void qqztri(const float x[3], const float y[3], const int colour[3], const float z[3], int device);
void qqzlin(const int x[2], const int y[2], int colour, const float z[2], int device);
// Shaded triangle of integer pixels without depth test.
void qqdtri(const int x[3], const int y[3], const int colour[3], int device);

// Depth-tested span of one row (xa <= xb) in the z-buffer alone. The
// spans that draw are the pixel targets' (qqvhln and qqvhln2 of the
// virtual raster, qqwhln and qqwhln2 of the window image).
void qqzhln(double xa, double xb, int row, double ca, double cb, double za, double zb);

// Indices of three values in ascending order.
void qqtri1(const int v[3], int *imin, int *imid, int *imax);
void qqtri2(const float v[3], int *imin, int *imid, int *imax);

// ---- Pixel mode ------------------------------------------------------------

// Starts and ends pixel mode as imgini and imgfin do, without the level
// gate; qqpxini returns false after its warning. qqpxend ends pixel mode
// and removes a z-buffer left open, at the end of a plot.
bool qqpxini(glbvar *rec);
void qqpxfin(glbvar *rec);
void qqpxend(glbvar *rec);

// ---- Picture readers -------------------------------------------------------

// Draws a BMP (kind 3) or GIF (kind 4) picture through pixel mode into the
// area x, y, w, h (plot units) of the page; the picture's size from its
// header. Returns 0, -1 not opened, -2 no memory, -3 malformed.
int qqincfil(glbvar *rec, const char *name, int kind, int x, int y, int w, int h, int pw, int ph);
// The same on the n bytes of a picture read already.
int qqincfil(glbvar *rec, const unsigned char *data, size_t n, int kind, int x, int y, int w, int h, int pw, int ph);
// Appends what is left of an open stream to data; false after a read
// error or when memory ran out (data is then empty).
bool qqrdall(FILE *f, std::vector<unsigned char> *data);
// The readers: device number, RGB flag, raster size and the pixel of the
// picture's upper left corner; *status as above.
void qqpibmp(const char *name, int device, int rgb, int width, int height, int x, int y, int *status);
void qqpigif(const char *name, int device, int rgb, int width, int height, int x, int y, int *status);
// The same readers on bytes in memory (the fuzz targets use them).
int qqpibmpm(const unsigned char *data, size_t n, int device, int rgb, int width, int height, int x, int y);
int qqpigifm(const unsigned char *data, size_t n, int device, int rgb, int width, int height, int x, int y);

#endif
