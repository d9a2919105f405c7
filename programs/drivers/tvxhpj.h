// TVXHPJ: the state of one run, the vector buffer that holds a plot file's
// pen moves between reading and rasterising, the readers that fill it, and
// the banded rasterisers for HP PCL and Epson FX printers.
#pragma once

#include <cstdint>
#include <cstdio>

#include "drvcommon.h"
#include "glbvar.h"

namespace hpj {

// Run state set by the command line and the device lookup.
extern char cout_name[TVX_NAME_FIELD];
extern int ndev, ifil, iout, istat, irevsc, irotmd, isclmd, ipag, nclrtb;
extern float xsclfc, xpag, ypag;
extern glbvar *record;

// Pen codes of the vector buffer.
enum : int { PEN_DRAW = 2, PEN_MOVE = 3, PEN_COLOUR = 4, PEN_END = 999 };

// The vector buffer: triples of 16-bit values, the first 30000 in memory,
// the rest in a spill file. The extent is the greatest x and y of points.
constexpr int kMemoryTriples = 30000;
extern int nxres, nyres;
void wtbuf(int x, int y, int code);
void rdbuf(int *x, int *y, int *code);
// Empties the buffer (closing and removing a spill file) and starts the
// extent at 0.
void clrbuf();
// The spill file's name, or an empty text when there is none.
const char *spill_name();

// Coordinates and colours as the buffer keeps them: 0 to 65535.
int keep16(double v);

// Readers: fill the buffer from an open file; 0, or 1 when the file is
// not complete or not readable.
int gks001(std::FILE *f);
int cgm001(std::FILE *f);
int hpg001(std::FILE *f);

// The command line (1 when it failed), the default output name, and the
// run from the plot file to the printer file (1 when the reader failed).
int getlis(char **argv, int argc);
int qqgval(const char *text, float *width, float *height);
int qqsout();
int drvfil();

// The printer file the rasterisers write to.
extern std::FILE *nub;
// Writes bytes to the printer file; a failed write ends the run.
void putbytes(const void *bytes, size_t n);

// Banded rasterisers: PCL (devices 601-605) and Epson FX (701-703).
int hpjfil();
int fxfil();
void bitlin(int x0, int y0, int x1, int y1);
void fxlin(int x0, int y0, int x1, int y1);
void hpjclr(int colour);
void hpjvlt(int n);
int newbuf(const uint8_t *bytes, int n, uint8_t *out);
// The colour number that selects the palette entry nearest to a colour
// given by its red, green and blue bytes on the current PCL device.
int rgbclr(int red, int green, int blue);

// What both rasterisers share: the page in centimetres, whether the picture
// is turned, and the scale that fits the picture's extent on the page in
// centimetres per unit (0 when the picture has no extent at all).
struct PageFit {
    float width, height;
    bool turned;
    float fit;
};
PageFit fit_page();
// Clips a segment between two pixel rows to the rows f to e of a band;
// false when it lies wholly outside.
bool clip_rows(int *c0, int *r0, int *c1, int *r1, int f, int e);
// Pixel column and row of a buffer point at the scales of both axes.
void to_pixel(const PageFit &p, float xs, float ys, int x, int y, int *col, int *row);
// The largest raster the rasterisers accept: the bit-image commands count
// columns in 16 bits.
constexpr int kMaxColumns = 65535;
constexpr int kMaxRows = 1000000;

// Passes over the vector buffer made by the last rasteriser (its bands).
extern int band_passes;

// Ends a failed run: removes the partial printer file and the spill file
// and exits with status 1.
[[noreturn]] void stop();
// Forgets the printer file, so that stop() keeps it (after it is complete).
void printer_done();
// Records the printer file as being written, so that stop() removes it.
void printer_started(const char *name);

// Creates a file that does not exist yet under the free name gfilnn makes
// of name (rewritten in place), open for reading and writing; nullptr when
// it cannot be created or the name is refused. A device or pipe standing at
// the name is opened for writing as it is when special_ok is set (the
// printer file), and refused otherwise (the spill file, which is read back).
std::FILE *create_free(char *name, bool special_ok);

} // namespace hpj
