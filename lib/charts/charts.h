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

// Spline core: not-a-knot knots, collocation (1 success, 2 failure), the
// B-spline values, the band factorisation and solution, the interval
// search and the evaluation; bspllx draws the spline curve of the current
// interpolation mode (SPLI or PSPL) through the points.
void spnak(const float *tau, int n, int k, float *t);
int splint(const float *tau, const float *gtau, const float *t, int n, int k, float *q, float *bcoef);
void bsplvb(const float *t, int jhigh, int index, float x, int left, float *biatx, int *j, float *deltal,
            float *deltar);
int banfac(float *w, int nroww, int nrow, int nbandl, int nbandu);
void banslv(const float *w, int nroww, int nrow, int nbandl, int nbandu, float *b);
int interv(const float *xt, int lxt, float x, int *left, int *ilo);
float bvalue(const float *t, const float *bcoef, int n, int k, float x, int jderiv, int *ilo);
void bspllx(glbvar *rec, const float *x, const float *y, int n);

#endif
