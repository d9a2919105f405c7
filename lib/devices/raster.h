// Internal routines of the virtual raster (the in-memory image of the
// raster devices and of PostScript/PDF pixel mode) and of the raster file
// writers. Coordinates are pixels, x to the right, y downward from the top
// left pixel (0, 0).
#ifndef TORVEX_RASTER_H
#define TORVEX_RASTER_H

#include <cstddef>
#include <cstdint>

#include "devices/pixeltarget.h"
#include "glbvar.h"

// The virtual raster is one of the two pixel targets (raster_pixels); it
// keeps the state both targets share (qqvshr, pixeltarget.h).

// Creates the raster. Without a given size (size_given 0) the size follows
// the page shape and is written back. Returns 0, or 1 when the raster
// cannot be allocated (also for a size whose byte count does not fit).
int qqvini(int page_w, int page_h, int *width, int *height, int size_given, int screen_mode, int rgb);
// Erases the raster, releases it; whether one exists.
void qqvers();
void qqvfin();
bool qqvhas();
// Bytes per row and kind (1 true colour, 0 indexed) of the current raster.
int qqvbpr();
int qqvrgb();
// The raster bytes (rows of qqvbpr bytes), null without a raster.
unsigned char *qqvdata();

// Current colour and palette (packed 0xRRGGBB words, 256 of them).
void qqvclr(int n);
void qqvvlt(int number, const int32_t *table);

// Drawing primitives.
void qqvlin(int x1, int y1, int x2, int y2);
void qqvfll(int x1, int y1, int x2, int y2, int n);
void qqvftr(const int x[3], const int y[3], int n);
void qqvwpx(int x, int y, int n);
// Row segment: n >= 0 colour indices, n < 0 means -n RGB triples.
void qqvrow(const unsigned char *bytes, int x, int y, int n);
int qqvrpx(int x, int y);
// Block of rows y .. y + rows - 1, columns x .. x + |n| - 1, into bytes
// without gaps; n < 0 gives RGB triples, n > 0 colour indices. Pixels
// outside the raster read as zero bytes.
void qqvrdr(unsigned char *bytes, int x, int y, int n, int rows);
// Bitmap dump file of the raster: mode 0 write, 1 read. Returns 0, 1 file
// not opened (or not written), 2 no memory, 3 not a dump file.
int qqvfil(const char *name, int mode);
// Spans of one row (xa <= xb): depth tested against the z-buffer, and
// shaded without a depth test inside the clip box.
void qqvhln(double xa, double xb, int row, double ca, double cb, double za, double zb);
void qqvhln2(int xa, int xb, int row, double ca, double cb);

// Raster file writers. The device argument is the device number, negated
// for true-colour output. They return 0, -1 file not opened or not
// written, -2 no memory, -3 and below format errors (PNG: -3 to -5 zlib).
int qqptif(const char *name, int device, int width, int height, const int32_t *table, int res, int unit);
int qqpppm(const char *name, int device, int width, int height, const int32_t *table);
int qqpbmp(const char *name, int device, int width, int height, const int32_t *table, int npal);
int qqpgif(const char *name, int device, int width, int height, const int32_t *table, int back, int transp);
// PNG into a file (buffer null) or into a caller buffer of the given size
// (size 0 only measures); in buffer mode *length receives the bytes the
// PNG needs, or 0 when the buffer was too small (status 0 then as well).
int qqppng(const char *name, unsigned char *buffer, long size, long *length, int device, int width, int height,
           const int32_t *table, int npal, int transp);
// CRC-32 of PNG chunks.
uint32_t qqpcrc(const unsigned char *bytes, size_t n);
// Appends n bytes to a caller buffer; returns the new position, 0 when
// they do not fit (size 0 only counts).
long qqpbuf(unsigned char *buffer, long size, long position, const unsigned char *bytes, long n);

// Writes the current raster as kind 1 TIFF, 2 bitmap dump, 4 PNG, 5 PPM,
// 6 BMP, 7 GIF, reporting failures as warnings. Returns 0 when the file was
// written whole, 36 after a file error and 53 without memory (no file is
// left then), -1 when the picture was refused for this format.
int qqrfil(glbvar *rec, const char *name, int kind);

#endif
