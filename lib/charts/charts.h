// Internal routines of the charts: curves and the checks and attribute
// cycles that every curve-like routine shares.
#ifndef TORVEX_CHARTS_H
#define TORVEX_CHARTS_H

#include "glbvar.h"

// Log-axis check of the data: the number of axes (0, 1 or 2) with a value
// that is not positive (warning 27 each), and the check of one axis
// (1 X, 2 Y).
int jqqlog(glbvar *rec, const float *x, const float *y, int n);
int jqqlgx(glbvar *rec, const float *values, int n, int axis);
// One message line for every point outside the axis scaling.
void chkscl(glbvar *rec, const float *x, const float *y, int n);
// Advances the curve attributes as at the end of a curve.
void qqchna(glbvar *rec);

// The legend store's writer: records the current attributes for legend
// line n.
void slegnd(glbvar *rec, int n);
// Paints symbol n centred at the plot point (x, y) (no origin shift).
void dsymbl(glbvar *rec, int n, int x, int y);

#endif
