// Internal routines of the colour plots and surfaces: the Z colour scale
// that turns a value into a colour index, the colour bar, and the pieces
// the coloured points, surfaces and contours share.
#ifndef TORVEX_COLOUR_H
#define TORVEX_COLOUR_H

#include "glbvar.h"

// The colour index of a Z value under the current colour scale: the colour
// range for values within the Z limits, the background or the highest
// index of the table for values outside (and for a value that is not a
// number).
int jqqclr(glbvar *rec, float z);
// Installs Z start and end (exponents on a logarithmic Z axis) as the
// colour scale: the colour limits in user values and the colours per Z
// unit. Equal limits get a factor that maps everything to the first colour.
void setzpa(glbvar *rec, float za, float ze);
// First label and step of the Z scale.
void setzsc(glbvar *rec, float zor, float zstp);
// Size of the rectangles that cover an area of lx by ly plot units with
// nx by ny points; one unit larger on file devices, so neighbours overlap.
void gautrs(glbvar *rec, int *w, int *h, int nx, int ny, int lx, int ly);
// A colour bar with its axis: scale a..b (exponents when log is 1), first
// label or and step, length nl, direction 0 vertical, 1 horizontal, axis
// name cstr on label side it, lower left corner (x, y) in plot units.
void colbar(glbvar *rec, float a, float b, float or_, float step, int nl, int log, int ndir, const char *cstr,
            int it, int x, int y);
// Widens a logarithmic bar's scale to whole decades: the start (mode 1) or
// both ends (mode 2); the first label becomes the new start.
void newzsc(glbvar *rec, float *a, float *b, float *or_, int mode);
// One rectangle of w by h plot units centred at the user point (x, y) in
// the colour of z; nothing for a point outside the scaling or, with
// background suppression, a value below the colour range.
void rpoint(glbvar *rec, float x, float y, float z, int w, int h);
// The normal of the triangle p1 p2 p3: (p2 - p1) x (p3 - p1), reversed
// when flip is 1, made unit length unless it is (almost) zero.
void qqgnvc(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, float *nx,
            float *ny, float *nz, int flip);

#endif
