// Curves: curve draws data points inside the current 2-D axis system with
// symbols and one of eight interpolation modes, repeated as parallel
// strokes for thick curves, and advances the attribute cycles afterwards.
// The log-axis check, the out-of-scaling report and the attribute advance
// are shared with the other curve-like routines.
#include <cmath>
#include <cstdio>

#include "axes2d/axes2d.h"
#include "charts/charts.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// The values are the numbers held in curve.interp, which draw_mode compares with them directly, so
// their order must not change. A number outside the list is drawn as a plain line, except in polar
// scaling, where curve rejects it.
enum Mode { kLine = 0, kStep, kBars, kSpli, kPspl, kStem, kStai, kFbar };

// Appends one value of an out-of-scaling line: fixed-point for 0 and for
// magnitudes from 1e-6 to 1e6, the exponent form otherwise.
bool plain_number(float v)
{
    // A non-number fails all these comparisons and takes the exponent form. The upper bound also
    // keeps the %f text short enough for the small buffers of chkscl.
    const float a = std::fabs(v);
    return v == 0.0f || (a >= 1.0e-6f && a <= 1.0e6f);
}

// The pen of the curve: user points converted and handed to the polyline
// pipeline.
struct Pen {
    glbvar *rec;
    void start(float x, float y) const
    {
        float xp, yp;
        qqrel2(rec, x, y, &xp, &yp);
        strtqq(rec, xp, yp);
    }
    void to(float x, float y) const
    {
        float xp, yp;
        qqrel2(rec, x, y, &xp, &yp);
        connqq(rec, xp, yp);
    }
};

// With gaps on, a jump in X greater than the gap starts a new stroke: a gap of 2 and X values 1,
// 2, 5, 6 give the strokes 1-2 and 5-6. The distance is absolute, so X may also run downwards.
void draw_line(glbvar *rec, const float *x, const float *y, int n, bool gaps)
{
    const Pen pen{rec};
    const float gap = rec->pattern.gap;
    pen.start(x[0], y[0]);
    for (int i = 1; i < n; i++) {
        if (gaps && std::fabs(x[i] - x[i - 1]) > gap)
            pen.start(x[i], y[i]);
        else
            pen.to(x[i], y[i]);
    }
}

// Each level is centred on its point and changes halfway to the next. X values 0, 2, 6 give h = 1
// and then 2: the first level runs from -1 to 1, the second from 1 to 4, the last from 4 to 8.
// Reads x[1], so it needs two points; curve lets no single point get this far.
void draw_step(glbvar *rec, const float *x, const float *y, int n, bool gaps)
{
    const Pen pen{rec};
    const float gap = rec->pattern.gap;
    float h = (x[1] - x[0]) / 2.0f;
    pen.start(x[0] - h, y[0]);
    pen.to(x[0], y[0]);
    for (int i = 1; i < n; i++) {
        if (gaps && x[i] - x[i - 1] > gap) {
            pen.start(x[i], y[i]);
            continue;
        }
        h = (x[i] - x[i - 1]) / 2.0f;
        pen.to(x[i - 1] + h, y[i - 1]);
        pen.to(x[i - 1] + h, y[i]);
        pen.to(x[i], y[i]);
    }
    // The closing half step reuses the h of the last interval. After a gap there is none, as h
    // would still belong to an earlier interval.
    if (!(gaps && x[n - 1] - x[n - 2] > gap)) pen.to(x[n - 1] + h, y[n - 1]);
}

// Holds the old Y up to the new X and then goes vertically: (0,1) and (2,3) are joined through
// (2,1).
void draw_stairs(glbvar *rec, const float *x, const float *y, int n, bool gaps)
{
    const Pen pen{rec};
    const float gap = rec->pattern.gap;
    pen.start(x[0], y[0]);
    for (int i = 1; i < n; i++) {
        if (gaps && x[i] - x[i - 1] > gap) {
            pen.start(x[i], y[i]);
            continue;
        }
        pen.to(x[i], y[i - 1]);
        pen.to(x[i], y[i]);
    }
}

// Each stem is a stroke of its own from Y = 0, or in polar scaling from radius 0, so the data gap
// plays no part here.
void draw_stems(glbvar *rec, const float *x, const float *y, int n, bool polar)
{
    const Pen pen{rec};
    for (int i = 0; i < n; i++) {
        if (polar)
            pen.start(0.0f, 0.0f);
        else
            pen.start(x[i], 0.0f);
        pen.to(x[i], y[i]);
    }
}

// Outlines a bar given by four plot points and fills it for FBAR.
void bar_shape(glbvar *rec, const float *px, const float *py, int corners, bool fill)
{
    // Four corners run from the base up, across and down again, and the base stays open; a wedge
    // of three corners is closed back to its first point.
    strtqq(rec, px[0], py[0]);
    for (int c = 1; c < corners; c++) connqq(rec, px[c], py[c]);
    if (corners == 3) connqq(rec, px[0], py[0]);
    // The fill gets copies, so the caller's corners stay as they are whatever it does with its
    // arrays.
    if (fill) {
        float fx[4], fy[4];
        for (int c = 0; c < corners; c++) {
            fx[c] = px[c];
            fy[c] = py[c];
        }
        dareaf(rec, fx, fy, corners);
    }
}

// The sign of the width selects its unit. A positive one is a fraction of the distance between the
// first two points, used for all bars: X values 1 and 3 with 0.75 give h = 0.75, so the first bar
// spans 0.25 to 1.75. Otherwise the magnitude counts, in plot units, or in degrees for polar
// scaling.
void draw_bars(glbvar *rec, const float *x, const float *y, int n, bool fill)
{
    const tvx_axsys &s = rec->axsys;
    const float w = rec->curve.bar_width;
    float px[4], py[4];
    // X is the radius here and Y the angle in radians. A width of -30 gives h = 0.2618, which is
    // 15 degrees to either side of the point.
    if (s.type == 1) {
        // Wedges from the centre; the half angle from the first two points
        // or from the width in degrees.
        const float h = w > 0.0f ? (y[1] - y[0]) * w / 2.0f : std::fabs(w * rec->scale.pi / 180.0f) / 2.0f;
        const float cx = static_cast<float>(rec->axdraw.org_x), cy = static_cast<float>(rec->axdraw.org_y);
        for (int i = 0; i < n; i++) {
            px[0] = cx;
            py[0] = cy;
            qqrel2(rec, x[i], y[i] + h, &px[1], &py[1]);
            qqrel2(rec, x[i], y[i] - h, &px[2], &py[2]);
            bar_shape(rec, px, py, 3, fill);
        }
        return;
    }
    if (w > 0.0f) {
        // Bars stand on the start of the Y scaling; on a log axis that is
        // the value itself, not the exponent the scaling holds.
        const float h = (x[1] - x[0]) * w / 2.0f;
        // A log scaling that starts at 2 puts the base at 100, a user value like y[i], because
        // qqrel2 converts both.
        const float ya = rec->axdraw.log[1] != 0 ? std::pow(10.0f, s.y_scl[0]) : s.y_scl[0];
        for (int i = 0; i < n; i++) {
            qqrel2(rec, x[i] - h, ya, &px[0], &py[0]);
            qqrel2(rec, x[i] - h, y[i], &px[1], &py[1]);
            qqrel2(rec, x[i] + h, y[i], &px[2], &py[2]);
            qqrel2(rec, x[i] + h, ya, &px[3], &py[3]);
            bar_shape(rec, px, py, 4, fill);
        }
        return;
    }
    // The width is applied after the conversion, so it does not change with the X scaling. The
    // base pos_y is already a plot position and must not go through qqrel2.
    const float h = std::fabs(w) / 2.0f;
    const float yb = static_cast<float>(rec->axdraw.pos_y);
    for (int i = 0; i < n; i++) {
        float xp, yp;
        qqrel2(rec, x[i], y[i], &xp, &yp);
        px[0] = px[1] = xp - h;
        px[2] = px[3] = xp + h;
        py[0] = py[3] = yb;
        py[1] = py[2] = yp;
        bar_shape(rec, px, py, 4, fill);
    }
}

// Runs once per pass of thick_passes, so a filled bar is also filled once per pass. Gaps are
// handed on to the line, step and stair modes alone.
void draw_mode(glbvar *rec, const float *x, const float *y, int n)
{
    const bool gaps = rec->pattern.gap_set != 0;
    switch (rec->curve.interp) {
    case kStep: draw_step(rec, x, y, n, gaps); break;
    case kStai: draw_stairs(rec, x, y, n, gaps); break;
    case kStem: draw_stems(rec, x, y, n, rec->axsys.type == 1); break;
    case kBars: draw_bars(rec, x, y, n, false); break;
    case kFbar: draw_bars(rec, x, y, n, true); break;
    case kSpli:
    case kPspl: bspllx(rec, x, y, n); break;
    default: draw_line(rec, x, y, n, gaps); break;
    }
}

}  // namespace

void chkscl(glbvar *rec, const float *x, const float *y, int n)
{
    if (rec->curve.data_check == 0 || rec->msg.unit == 0 || rec->io.msg == nullptr) return;
    const float *c = rec->axsys.chk;
    const bool polar = rec->axsys.type == 1;
    for (int i = 0; i < n; i++) {
        // The limits themselves count as inside, and a non-number compares false and is not
        // reported. In polar scaling Y is an angle and is not checked.
        const bool out = x[i] < c[0] || x[i] > c[1] || (!polar && (y[i] < c[2] || y[i] > c[3]));
        if (!out) continue;
        char a[64], b[80];
        qqfmt(a, sizeof a, plain_number(x[i]) ? "%f /" : "%12.4e /", static_cast<double>(x[i]));
        qqfmt(b, sizeof b, plain_number(y[i]) ? " %f) out of axis scaling!\n" : "%12.4e) out of axis scaling!\n",
              static_cast<double>(y[i]));
        std::fprintf(rec->io.msg, " <<<< (%s%s", a, b);
    }
}

void curve_begin(glbvar *rec)
{
    tvx_curve &c = rec->curve;
    // A cycle position outside 1 to 30 falls back to the first entry.
    const int ai = (c.attr >= 1 && c.attr <= 30 ? c.attr : 1) - 1;
    if (c.change == 1 || c.change == 3) qqsclr(rec, c.colour_cycle[ai]);
    if (c.change == 2 || c.change == 3) qqlntp(rec, c.line_cycle[ai]);
    // Must follow the colour and style changes, since slegnd records whatever is current. Clearing
    // the flag gives curves that share attributes a single entry.
    if (c.legend_pending != 0) {
        slegnd(rec, c.number);
        c.legend_pending = 0;
    }
}

void count_curve(glbvar *rec)
{
    tvx_curve &c = rec->curve;
    // With per_change 2 the count goes from 1 to 2 after the first curve, and the second curve
    // advances the attributes. The count is zeroed first because qqchna does nothing at 1, which
    // would block the advance when per_change is 1.
    if (c.attr_count == c.per_change) {
        c.attr_count = 0;
        qqchna(rec);
    } else {
        c.attr_count++;
    }
}

void qqchna(glbvar *rec)
{
    tvx_curve &c = rec->curve;
    // After an advance the count stays 1 until another curve is counted, so calling chnatt
    // straight away does not skip a cycle entry.
    if (c.attr_count == 1) return;
    // Positions run from 1 to 30: 29 gives 0, which becomes 30, and 30 gives 1.
    c.attr = (c.attr + 1) % 30;
    if (c.attr == 0) c.attr = 30;
    c.number++;
    c.attr_count = 1;
    if (c.mark_step != 0) {
        // Markers cycle from 1 to highest - 1: with highest 22, marker 21 is followed by 1. The
        // lower bound of 1 avoids a division by zero.
        const int cycle = rec->symbol.highest - 1 > 0 ? rec->symbol.highest - 1 : 1;
        rec->symbol.marker = rec->symbol.marker % cycle + 1;
    }
    c.legend_pending = 1;
}

extern "C" {

void curve(const float *x, const float *y, int n)
{
    glbvar *rec = jqqlev(2, 3, "CURVE");
    if (rec == nullptr) return;
    tvx_curve &c = rec->curve;
    rec->legend.entry_filled = 0;
    // One point is enough only for a negative mark step, which draws symbols without a line.
    if (n < 1 || (n == 1 && c.mark_step >= 0)) {
        warni1(2, n);
        return;
    }
    if (x == nullptr || y == nullptr) return;
    const int mode = c.interp;
    if (rec->axsys.type == 1 && mode != kLine && mode != kBars && mode != kStem && mode != kFbar) {
        qqserr("Bad interpolation method for polar scaling");
        warnin(101);
        return;
    }
    if (jqqlog(rec, x, y, n) != 0) return;

    // Saved after the last early return, so from here on the function must reach the restoring
    // lines at its end.
    const int colour = rec->colour.current, style = rec->line.style, check = c.data_check;
    rec->area.user_coord = 1;
    const bool set_colour = c.change == 1 || c.change == 3;
    const bool set_style = c.change == 2 || c.change == 3;
    curve_begin(rec);
    chkscl(rec, x, y, n);
    // The points have been reported once; with the check off, chkscl stays silent if the drawing
    // calls it again.
    c.data_check = 0;
    sclpax(rec, 0);

    const int s = c.mark_step;
    if (s != 0) {
        // A step of -3 with 8 points marks the indices 0, 3 and 6. The arithmetic is in long so
        // that, where long is wider than int, neither the negation nor the last addition
        // overflows.
        const long every = s < 0 ? -static_cast<long>(s) : s;
        for (long i = 0; i < n; i += every) {
            float xp, yp;
            qqrel2(rec, x[i], y[i], &xp, &yp);
            dsymbl(rec, rec->symbol.marker, itrunc(xp + 0.5f), itrunc(yp + 0.5f));
        }
    }
    if (s >= 0) {
        const bool fill = mode == kFbar;
        const int pattern = rec->pattern.code;
        if (fill) qqshdp(rec, 16);
        thick_passes(rec, [&] { draw_mode(rec, x, y, n); });
        if (fill) qqshdp(rec, pattern);
    }

    sclpax(rec, 1);
    // Restores just what curve_begin may have changed under the attribute change mode.
    if (set_colour) qqsclr(rec, colour);
    if (set_style) qqlntp(rec, style);
    c.data_check = check;
    rec->area.user_coord = 0;
    // Comes last, so that an advance affects the next curve and not this one.
    count_curve(rec);
}

void chnatt(void)
{
    glbvar *rec = qqgglb();
    if (rec != nullptr) qqchna(rec);
}

// Stores the width unchecked; draw_bars reads its unit from the sign.
void barwth(float w)
{
    glbvar *rec = chkini("BARWTH");
    rec->curve.bar_width = w;
}

void splmod(int order, int npts)
{
    glbvar *rec = chkini("SPLMOD");
    // Both values are checked before the return, so two bad arguments are both reported and
    // neither is stored.
    const int bad_order = jqqval(order, 2, 10);
    const int bad_points = jqqval(npts, 5, 30000);
    if (bad_order != 0 || bad_points != 0) return;
    rec->pattern.spline_order = order;
    rec->pattern.spline_points = npts;
}

}  // extern "C"
