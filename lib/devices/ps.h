// The PostScript and EPS writer (devices 501-504): prologue, polylines and
// the records that the line, fill, shape and page routines write.
#ifndef TORVEX_PS_H
#define TORVEX_PS_H

#include <cstdio>

#include "glbvar.h"

// Writes the prologue to the plot file: header comments, procedures, the
// Latin re-encoding vector, translation and scale; starts the polyline.
void inipsc(glbvar *rec, FILE *file);

// Polyline operations in device units: 0 start, 2 draw, 3 move, 9 end the
// polyline (its last point is kept, so a later draw continues from it),
// 999 end of picture.
void drwpsc(glbvar *rec, float x, float y, int op);

// Line attributes. Each ends the running polyline first and writes its
// record through the PostScript output buffer.
void qqpslwd(glbvar *rec, int w);    // "%5d cm setlinewidth", w in twentieths of a millimetre
void qqpslwf(glbvar *rec, float w);  // "%8.2f cm setlinewidth"
void qqpscap(glbvar *rec, int cap);  // "%1d setlinecap": 0 butt, 1 round, 2 square
void qqpsjon(glbvar *rec, int join); // "%1d setlinejoin": 0 miter, 1 round, 2 bevel
void qqpsmlt(glbvar *rec, int n);    // "%12d cm setmiterlimit"

// Filled shapes. Coordinates are plot coordinates as xjdraw takes them
// (origin shift included); the writer turns them into device units.
// A polygon is filled with the even-odd rule in the current colour.
void qqpsply(glbvar *rec, const float *x, const float *y, int n);
// A triangle in the current colour ("tri").
void qqpstri(glbvar *rec, const float x[3], const float y[3]);
// An annulus sector between radii r1 and r2 (plot units) from angle a1 to
// a2 (degrees, counter-clockwise) in colour number colour ("sec").
void qqpssec(glbvar *rec, float cx, float cy, float r1, float r2, float a1, float a2, int colour);

// New page: shows the page, starts the next one (cleared, or black for a
// dark PSCL background) and sends the current colour again. EPS files
// have one page only and ignore it.
void qqpsnpg(glbvar *rec);

#endif
