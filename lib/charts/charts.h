// Internal routines of the charts: curves and the checks and attribute
// cycles that every curve-like routine shares.
#ifndef TORVEX_CHARTS_H
#define TORVEX_CHARTS_H

#include "glbvar.h"
#include "kernel/kernel.h"

// A float truncated toward zero into an int and held within +-1e9 (a
// non-number gives 0): plot-unit positions of the charts, whatever the data.
inline int itrunc(float v)
{
    if (!(v == v)) return 0;
    if (v > 1.0e9f) return 1000000000;
    if (v < -1.0e9f) return -1000000000;
    return static_cast<int>(v);
}

// One message line for every point outside the axis scaling.
void chkscl(glbvar *rec, const float *x, const float *y, int n);
// Advances the curve attributes as at the end of a curve.
void qqchna(glbvar *rec);
// Starts a curve's attributes: the colour and line style of its cycle entry
// (as the attribute change mode asks) and its pending legend entry.
void curve_begin(glbvar *rec);
// Counts a finished curve against the curves per attribute change, and
// advances the attributes when the count is full.
void count_curve(glbvar *rec);

// Draws a curve once per pass of the curve thickness, each pass offset by
// one plot unit about the centre line, and flushes the strokes.
template <typename Draw>
void thick_passes(glbvar *rec, Draw draw)
{
    const float unit = rec->scale.unit;
    int passes = itrunc(static_cast<float>(rec->curve.thick) * unit + 0.5f);
    if (passes < 1) passes = 1;
    for (int k = 1; k <= passes; k++) {
        const int d = k % 2 == 0 ? k / 2 : -(k - 1) / 2;
        rec->line.offset = static_cast<float>(d) / unit;
        inityp(rec);
        draw();
    }
    qqstrk(rec);
    rec->line.offset = 0.0f;
}

// The legend store's writer: records the current attributes for legend
// line n.
void slegnd(glbvar *rec, int n);
// Characters of buffer line i (1-based) that leglin filled, up to the line
// length or a terminator; 0 for a line leglin has not filled since legini,
// whatever the caller's buffer holds there.
int legend_line_length(const glbvar *rec, const char *cbuf, int i);
// Sub-line j of legend line i of the buffer: its offset and length; with
// j = 0 the number of sub-lines in len.
void qqgstr(glbvar *rec, const char *cbuf, int i, int j, int *pos, int *len);
// Outlines (with the area outline on) and fills (with a pattern set) the
// polygon of n <= 8 plot points, without page-origin conversion.
void qqarea(glbvar *rec, const int *x, const int *y, int n);

// Bar graphs: vertical bars at the X positions x from y1 to y2, horizontal
// bars at the Y positions y from x1 to x2 (arrays may be overwritten with
// the positions and start values used).
void vbars(glbvar *rec, float *x, float *y1, float *y2, int n);
void hbars(glbvar *rec, float *y, float *x1, float *x2, int n);

// Pie charts. Room for the longest value line of a label box: a text before
// and after the value and a value of up to 100 decimals.
constexpr int TVX_VALUE_LINE = 256;
// The value line: text before, the value with ndig decimals, "% " or " ",
// text after; at most size - 1 characters and a terminator.
void bldstr(char *buf, int size, const char *left, const char *right, float value, int ndig, int percent);
// Size of the label box of segment iseg (0, 0 when it shows nothing), and
// its contents drawn with the top left corner at (x, y), justified 0 centre,
// 1 left, 2 right.
void boxsiz(glbvar *rec, const char *cbuf, int nlin, int iseg, float xdat, float xper, int *w, int *h);
void boxdrw(glbvar *rec, const char *cbuf, int nlin, int iseg, float xdat, float xper, int x, int y, int w,
            int just);
// Side wall of an elliptic segment between a0 and a1 degrees, thick plot
// units high.
void qqpie1(glbvar *rec, int xc, int yc, int ra, int rb, int thick, float a0, float a1);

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

// Logos: draws the built-in logo with its square's upper left corner at
// (x, y), origin shift included, turned by angle degrees about its centre.
void droqu(glbvar *rec, int x, int y, int ifg, int ibg, int nsize, int ifill, float angle);

#endif
