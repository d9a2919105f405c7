// TVXDRV: the state of one run and the plot-file readers that replay a
// file through the library.
#pragma once

#include <cstdio>

#include "drvcommon.h"

struct glbvar;

namespace drv {

// Run state set by the command line and the device lookup.
extern char cout_name[FILE_FIELD + 1];
extern char cvlt[5];
extern int ndev, ifil;
extern int irevsc, nclrtb;
// 1 when the command line named a colour table (a name or V=).
extern int iclrtb;
// Page selection and scale of a PostScript input.
extern int npage1, npages;
extern float xsclfc;

// The library's state record, kept for the readers' pen moves.
extern glbvar *record;

// Readers: pass 1 finds the page size in plot units, pass 2 draws.
// Each returns 0, or 1 when the file is not complete or not readable.
int gks001(std::FILE *f, int *width, int *height, int pass);
int cgm001(std::FILE *f, int *width, int *height, int pass);
int hpg001(std::FILE *f, int *width, int *height, int pass);
int wmf001(std::FILE *f, int *width, int *height, int pass);
int psc001(std::FILE *f, int *width, int *height, int pass);

// The grey and the colour image of a PostScript input, drawn row by row
// into the raster; 1 when memory is short.
int psimg1(std::FILE *f, int width, int height);
int psimg2(std::FILE *f, int width, int height);

// 16 x the value of the first hexadecimal digit + the value of the second;
// any other character counts 0.
int getdec(char first, char second);

// Copies the library's PostScript input into the output with the pages
// selected and the picture rescaled; 1 when it failed.
int pscfil();

// Index of the current colour table's entry nearest to an RGB colour.
int indrgb(int red, int green, int blue);

// Clears the readers' state kept between the passes of one file.
void reset_readers();
void reset_ps_reader();

} // namespace drv
