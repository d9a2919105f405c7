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

// Copies the library's PostScript input into the output with the pages
// selected and the picture rescaled; 1 when it failed.
int pscfil();

// Index of the current colour table's entry nearest to an RGB colour.
int indrgb(int red, int green, int blue);

// Clears the readers' state kept between the passes of one file.
void reset_readers();

} // namespace drv
