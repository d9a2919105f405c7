// Bitmap fonts from BDF files for text on windows and the virtual raster.
// Every argument is taken by address.
#ifndef TORVEX_BDF_H
#define TORVEX_BDF_H

#include <cstdio>

// Chooses the font of a family (1 complex, 2 simplex, 3 helvetica) for a
// pixel height, reading its file once, and writes the widths of the codes
// 32-240 (tenths of a pixel); the character set 0-2 of chacod. Status 0
// ready, 1 the file cannot be opened or is not a usable BDF file, 2 no
// memory.
void qqbdf1(const int *family, const int *height, short *widths, const int *charset, int *status);
// Draws one character of the current font with its origin at pixel (x, y),
// turned by angle degrees counter-clockwise, into the pixel target of the
// device (the window or the virtual raster).
void qqbdf2(const int *code, const int *x, const int *y, const float *angle, const int *device);
// Reads one BDF file into a new font and makes it current: 0, 1 (open or
// format), 2 (memory).
int qqgetbdf(const char *path);
// The same on an open stream, which stays open.
int qqgetbdff(FILE *file);
// One pixel in the current colour, inside the current raster only.
void qqbdfpix(const int *device, const int *x, const int *y);

#endif
