// Shapes at data positions: lines, areas, circles, pies, ellipses, arcs,
// rectangles, symbols, vectors, wind barbs, texts, numbers, points and
// sectors given in user coordinates of the current 2-D axis system, the
// shaded area between two curves, vector fields and error bars. Each
// converts its points to plot coordinates and draws with the plot-coordinate
// routine; the user-coordinate flag keeps that routine from flipping y a
// second time under a bottom page origin.
#include <cmath>
#include <new>
#include <vector>

#include "axes2d/axes2d.h"
#include "charts/charts.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// A plot position handed on as an integer: trunc(v + 0.5), kept in range.
int rnd(float v)
{
    // Only a NaN differs from itself. It becomes 0 here because converting a NaN to int is
    // undefined in C++.
    if (!(v == v)) return 0;
    // The limits lie inside the range of a 32-bit int, so the cast below is defined. Infinities
    // end here too.
    if (v > 2.0e9f) return 2000000000;
    if (v < -2.0e9f) return -2000000000;
    // The cast cuts towards zero: 12.6 becomes 13.1 and then 13, while -12.6 becomes -12.1 and
    // then -12.
    return static_cast<int>(v + 0.5f);
}

// A size: the rounded length of a plot distance.
int size_of(float d) { return rnd(std::fabs(d)); }

// The log-axis check and the out-of-scaling report of n points; false when
// a logarithmic axis cannot take one of them.
bool checked(glbvar *rec, const float *x, const float *y, int n)
{
    // The logarithmic check comes first, so a refused point ends the call before any scaling
    // report. The result of chkscl is not used: points outside the scaling are reported but still
    // converted and drawn.
    if (jqqlog(rec, x, y, n) != 0) return false;
    chkscl(rec, x, y, n);
    return true;
}

// The user-coordinate flag for the time of a plot routine's call.
struct UserCoords {
    glbvar *rec;
    explicit UserCoords(glbvar *r) : rec(r) { rec->area.user_coord = 1; }
    // The flag goes back to 0, not to its earlier value, so an inner instance would clear it for
    // an outer one still in scope.
    ~UserCoords() { rec->area.user_coord = 0; }
    UserCoords(const UserCoords &) = delete;
    UserCoords &operator=(const UserCoords &) = delete;
};

// Clipping to the axis area for the time of the drawing.
struct AxisClip {
    glbvar *rec;
    explicit AxisClip(glbvar *r) : rec(r) { sclpax(rec, 0); }
    // Runs on every way out of the scope, early returns included, so each sclpax(rec, 0) gets its
    // closing call.
    ~AxisClip() { sclpax(rec, 1); }
    AxisClip(const AxisClip &) = delete;
    AxisClip &operator=(const AxisClip &) = delete;
};

// The pair (999, 999) is a marker, not a position: callers pass it on as plain 999, 999 without
// conversion. Both values must match within 0.1, so (999, 5) is still an ordinary point.
bool is_continue(float x, float y) { return std::fabs(x - 999.0f) <= 0.1f && std::fabs(y - 999.0f) <= 0.1f; }

bool polar(const glbvar *rec) { return rec->axsys.type == 1; }

// In a polar system the sizes of ellipses, arcs and rectangles are user
// lengths times the plot units per unit of radius.
int polar_size(const glbvar *rec, float v) { return size_of(v * rec->axsys.x_fac); }

// Whether a value may be converted on an axis (0 X, 1 Y): a logarithmic
// axis takes only positive values, unless neglog gives a substitute.
bool convertible(const glbvar *rec, int axis, float v)
{
    if (rec->axdraw.log[axis] == 0 || rec->curve.neglog_set != 0) return std::isfinite(v);
    return v > 0.0f && std::isfinite(v);
}

// The arc routines: the centre and the sizes from the second points.
void user_arc(glbvar *rec, float x, float y, float a, float b, float alpha, float beta, float theta, int pie,
              bool a_from_x_only)
{
    // Centre (2, 3) with a = 4 and b = 1 gives the points (2, 3), (6, 4) and (2, 4). For a circle
    // the second point keeps the y of the centre.
    const float px[3] = {x, x + a, x}, py[3] = {y, y + (a_from_x_only ? 0.0f : b), y + b};
    // A circle takes its size from x alone, so its third point is neither checked nor reported; B
    // below ignores it.
    if (!checked(rec, px, py, a_from_x_only ? 2 : 3)) return;
    AxisClip clip(rec);
    float cx, cy, ax, ay, bx, by;
    qqpos2(rec, x, y, &cx, &cy);
    qqpos2(rec, px[1], py[1], &ax, &ay);
    qqpos2(rec, px[2], py[2], &bx, &by);
    // Sizes are differences of plot positions, so on a logarithmic axis they depend on where the
    // centre lies. A circle uses A for both radii and stays round even when the x and y scales
    // differ.
    int A = size_of(ax - cx), B = a_from_x_only ? A : size_of(by - cy);
    if (polar(rec) && !a_from_x_only) {
        A = polar_size(rec, a);
        B = polar_size(rec, b);
    }
    // Declared after clip, so it is destroyed first: the flag is cleared before the clipping is
    // lifted.
    UserCoords flag(rec);
    elpsln(rec, rnd(cx), rnd(cy), A, B, alpha, beta, theta, 1, pie);
}

// rlrec and rlrnd: the upper left corner and the sizes.
template <typename Draw>
void user_rect(glbvar *rec, float x, float y, float w, float h, Draw draw)
{
    // (x, y) is the upper left corner, so the height is subtracted: x = 1, y = 5, w = 2, h = 3
    // gives the opposite corner (3, 2).
    const float px[2] = {x, x + w}, py[2] = {y, y - h};
    if (!checked(rec, px, py, 2)) return;
    AxisClip clip(rec);
    float cx, cy, ex, ey;
    qqpos2(rec, x, y, &cx, &cy);
    qqpos2(rec, px[1], py[1], &ex, &ey);
    // size_of drops the sign, so the order of the two corners in plot coordinates does not matter
    // for the sizes.
    int W = size_of(ex - cx), H = size_of(ey - cy);
    if (polar(rec)) {
        W = polar_size(rec, w);
        H = polar_size(rec, h);
    }
    UserCoords flag(rec);
    // The callback runs while clipping and flag are both in force, and gets whole plot units.
    draw(rnd(cx), rnd(cy), W, H);
}

}  // namespace

extern "C" {

void rlstrt(float x, float y)
{
    glbvar *rec = jqqlev(2, 3, "RLSTRT");
    if (rec == nullptr || !checked(rec, &x, &y, 1)) return;
    float px, py;
    qqpos2(rec, x, y, &px, &py);
    // The position is passed on as float without rounding. Unlike rline, this routine and rlconn
    // set no axis clipping of their own.
    strtqq(rec, px, py);
}

void rlconn(float x, float y)
{
    glbvar *rec = jqqlev(2, 3, "RLCONN");
    if (rec == nullptr || !checked(rec, &x, &y, 1)) return;
    float px, py;
    qqpos2(rec, x, y, &px, &py);
    connqq(rec, px, py);
}

void rline(float x1, float y1, float x2, float y2)
{
    glbvar *rec = jqqlev(2, 3, "RLINE");
    if (rec == nullptr) return;
    const float x[2] = {x1, x2}, y[2] = {y1, y2};
    if (!checked(rec, x, y, 2)) return;
    AxisClip clip(rec);
    float ax, ay, bx, by;
    qqpos2(rec, x1, y1, &ax, &ay);
    qqpos2(rec, x2, y2, &bx, &by);
    strtqq(rec, ax, ay);
    connqq(rec, bx, by);
}

void rlarea(const float *x, const float *y, int n)
{
    glbvar *rec = jqqlev(2, 3, "RLAREA");
    if (rec == nullptr) return;
    if (n < 3 || x == nullptr || y == nullptr) {
        warni1(2, n);
        return;
    }
    if (!checked(rec, x, y, n)) return;
    std::vector<float> px, py;
    // A failed allocation becomes a warning here, so that no exception leaves this extern "C"
    // function. Nothing has been drawn at this point.
    try {
        px.resize(static_cast<size_t>(n));
        py.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    // The converted points go to separate arrays; the caller's data stays unchanged.
    for (int i = 0; i < n; i++) qqpos2(rec, x[i], y[i], &px[i], &py[i]);
    AxisClip clip(rec);
    // Outline and filling are chosen independently: both, one or neither may be drawn, the outline
    // first.
    if (rec->pattern.outline == 1) arealx(rec, px.data(), py.data(), n);
    if (rec->pattern.type != 0) dareaf(rec, px.data(), py.data(), n);
}

void rlcirc(float x, float y, float r)
{
    glbvar *rec = jqqlev(2, 3, "RLCIRC");
    // A circle is a full arc with equal radii; the final true makes user_arc measure both from the
    // x direction.
    if (rec != nullptr) user_arc(rec, x, y, r, r, 0.0f, 360.0f, 0.0f, 0, true);
}

void rlpie(float x, float y, float r, float alpha, float beta)
{
    glbvar *rec = jqqlev(2, 3, "RLPIE");
    if (rec != nullptr) user_arc(rec, x, y, r, r, alpha, beta, 0.0f, 1, true);
}

void rlell(float x, float y, float a, float b)
{
    glbvar *rec = jqqlev(2, 3, "RLELL");
    if (rec != nullptr) user_arc(rec, x, y, a, b, 0.0f, 360.0f, 0.0f, 0, false);
}

void rlarc(float x, float y, float a, float b, float alpha, float beta, float theta)
{
    glbvar *rec = jqqlev(2, 3, "RLARC");
    if (rec != nullptr) user_arc(rec, x, y, a, b, alpha, beta, theta, 0, false);
}

void rlrec(float x, float y, float w, float h)
{
    glbvar *rec = jqqlev(2, 3, "RLREC");
    if (rec == nullptr) return;
    user_rect(rec, x, y, w, h, [&](int px, int py, int W, int H) { qqrect(rec, px, py, W, H); });
}

void rlrnd(float x, float y, float w, float h, int k)
{
    glbvar *rec = jqqlev(2, 3, "RLRND");
    if (rec == nullptr) return;
    user_rect(rec, x, y, w, h, [&](int px, int py, int W, int H) { qqrndr(rec, px, py, W, H, k); });
}

void rlsymb(int n, float x, float y)
{
    glbvar *rec = jqqlev(2, 3, "RLSYMB");
    if (rec == nullptr) return;
    // The marker must be caught before the checks, which would otherwise treat 999 as data to be
    // tested against the axes.
    if (is_continue(x, y)) {
        AxisClip clip(rec);
        UserCoords flag(rec);
        qqsymb(rec, n, 999, 999);
        return;
    }
    if (!checked(rec, &x, &y, 1)) return;
    AxisClip clip(rec);
    float px, py;
    qqpos2(rec, x, y, &px, &py);
    UserCoords flag(rec);
    qqsymb(rec, n, rnd(px), rnd(py));
}

void rlvec(float x1, float y1, float x2, float y2, int kind)
{
    glbvar *rec = jqqlev(2, 3, "RLVEC");
    if (rec == nullptr) return;
    const float x[2] = {x1, x2}, y[2] = {y1, y2};
    if (!checked(rec, x, y, 2)) return;
    AxisClip clip(rec);
    float ax, ay, bx, by;
    qqpos2(rec, x1, y1, &ax, &ay);
    qqpos2(rec, x2, y2, &bx, &by);
    UserCoords flag(rec);
    qqvect(rec, rnd(ax), rnd(ay), rnd(bx), rnd(by), kind);
}

void rlwind(float v, float x, float y, int length, float angle)
{
    glbvar *rec = jqqlev(2, 3, "RLWIND");
    if (rec == nullptr || !checked(rec, &x, &y, 1)) return;
    AxisClip clip(rec);
    float px, py;
    qqpos2(rec, x, y, &px, &py);
    UserCoords flag(rec);
    draw_wind_barb(rec, v, rnd(px), rnd(py), length, angle);
}

void rlmess(const char *text, float x, float y)
{
    glbvar *rec = jqqlev(2, 3, "RLMESS");
    // No scaling report or logarithmic check follows and no axis clipping is set, unlike for
    // symbols.
    if (rec == nullptr || text == nullptr) return;
    // These values stay when the marker was given, so the text routine receives it unconverted.
    int nx = 999, ny = 999;
    if (!is_continue(x, y)) {
        float px, py;
        qqpos2(rec, x, y, &px, &py);
        nx = rnd(px);
        ny = rnd(py);
    }
    UserCoords flag(rec);
    qqmsgj(rec, text, nx, ny);
}

void rlnumb(float value, int ndig, float x, float y)
{
    glbvar *rec = jqqlev(2, 3, "RLNUMB");
    if (rec == nullptr) return;
    if (ndig < -1 || ndig > 100) {
        warni1(2, ndig);
        return;
    }
    int nx = 999, ny = 999;
    if (!is_continue(x, y)) {
        float px, py;
        qqpos2(rec, x, y, &px, &py);
        nx = rnd(px);
        ny = rnd(py);
    }
    UserCoords flag(rec);
    qqnumj(rec, value, ndig, nx, ny);
}

void rlpoin(float x, float y, int w, int h, int colour)
{
    glbvar *rec = jqqlev(2, 3, "RLPOIN");
    // The test is on the centre only: when it fails the whole rectangle is left out, even if part
    // of it would reach into the axis area.
    if (rec == nullptr || ckpkt2(rec, x, y) != 0) return;
    AxisClip clip(rec);
    float px, py;
    qqrel2(rec, x, y, &px, &py);
    // Dividing as float keeps the half unit of odd sizes: w = 5 gives 2.5 to either side of the
    // centre.
    const float hw = static_cast<float>(w) / 2.0f, hh = static_cast<float>(h) / 2.0f;
    // The box is drawn in its own colour, so the current one is saved here and set again
    // afterwards.
    const int current = rec->colour.current;
    dbox(rec, px - hw, py - hh, px + hw, py + hh, colour);
    qqsclr(rec, current);
}

void rlsec(float x, float y, float r1, float r2, float alpha, float beta, int colour)
{
    glbvar *rec = jqqlev(2, 3, "RLSEC");
    if (rec == nullptr) return;
    float cx, cy, ox, oy, ix, iy;
    qqrel2(rec, x, y, &cx, &cy);
    // Each radius is measured along x from the centre. With x = 10, r1 = 2 and r2 = 5, the
    // positions at 12 and 15 are converted and the distances to the centre taken.
    qqrel2(rec, x + r2, y, &ox, &oy);
    qqrel2(rec, x + r1, y, &ix, &iy);
    UserCoords flag(rec);
    qqsect(rec, rnd(cx), rnd(cy), size_of(ix - cx), size_of(ox - cx), alpha, beta, colour);
}

void shdcrv(const float *xa, const float *ya, int na, const float *xb, const float *yb, int nb)
{
    glbvar *rec = jqqlev(2, 3, "SHDCRV");
    if (rec == nullptr) return;
    rec->legend.entry_filled = 1;
    // Counted before the arguments are checked, so a rejected call also uses up a number and
    // shifts the pattern chosen after the next curve.
    const int counter = ++rec->curve.shaded;
    if (na < 1 || nb < 1 || xa == nullptr || ya == nullptr || xb == nullptr || yb == nullptr) {
        warni1(2, na < 1 ? na : nb);
        return;
    }
    // Only the logarithmic check is made per curve; the scaling report waits for the joined
    // outline below.
    if (jqqlog(rec, xa, ya, na) != 0 || jqqlog(rec, xb, yb, nb) != 0) return;
    // Added in 64 bits, because two large int counts could overflow.
    const long long total = static_cast<long long>(na) + nb;
    std::vector<float> ux, uy, px, py;
    try {
        // An outline too long for the int count below takes the same way out as a failed
        // allocation.
        if (total > 2000000000LL) throw std::bad_alloc();
        // Reserving the full length inside the try block means the later assign and push_back
        // calls need no new memory outside it.
        ux.reserve(static_cast<size_t>(total));
        uy.reserve(static_cast<size_t>(total));
        px.resize(static_cast<size_t>(total));
        py.resize(static_cast<size_t>(total));
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    ux.assign(xa, xa + na);
    uy.assign(ya, ya + na);
    // The second curve is added backwards so that the outline closes without crossing: A1 A2 A3 B3
    // B2 B1 for three points each.
    for (int i = nb - 1; i >= 0; i--) {
        ux.push_back(xb[i]);
        uy.push_back(yb[i]);
    }
    const int n = static_cast<int>(total);
    slegnd(rec, counter);
    chkscl(rec, ux.data(), uy.data(), n);
    for (int i = 0; i < n; i++) qqpos2(rec, ux[i], uy[i], &px[i], &py[i]);
    {
        AxisClip clip(rec);
        if (rec->pattern.outline == 1) arealx(rec, px.data(), py.data(), n);
        if (rec->pattern.type != 0) dareaf(rec, px.data(), py.data(), n);
    }
    // Picks the pattern left set after this area. Counter 1 gives entry 2, index 1; counter 29
    // gives remainder 0, hence entry 30, index 29; counter 30 starts again at index 0.
    int entry = (counter + 1) % 30;
    if (entry == 0) entry = 30;
    qqshdp(rec, rec->curve.pattern_cycle[entry - 1]);
}

void field(const float *x1, const float *y1, const float *x2, const float *y2, int n, int kind)
{
    glbvar *rec = jqqlev(2, 3, "FIELD");
    if (rec == nullptr) return;
    if (n < 1 || x1 == nullptr || y1 == nullptr || x2 == nullptr || y2 == nullptr) {
        warni1(2, n);
        return;
    }
    AxisClip clip(rec);
    for (int i = 0; i < n; i++) {
        const float x[2] = {x1[i], x2[i]}, y[2] = {y1[i], y2[i]};
        // A vector that a logarithmic axis refuses is skipped and the rest are still drawn.
        // Checking in one go would lose the whole field.
        if (!checked(rec, x, y, 2)) continue;
        float ax, ay, bx, by;
        qqpos2(rec, x1[i], y1[i], &ax, &ay);
        qqpos2(rec, x2[i], y2[i], &bx, &by);
        UserCoords flag(rec);
        qqvect(rec, rnd(ax), rnd(ay), rnd(bx), rnd(by), kind);
    }
}

void errbar(const float *x, const float *y, const float *e1, const float *e2, int n)
{
    glbvar *rec = jqqlev(2, 3, "ERRBAR");
    if (rec == nullptr) return;
    if (jqqval(n, 1, 32000) != 0) return;
    if (x == nullptr || y == nullptr || e1 == nullptr || e2 == nullptr) return;
    // Tests the data points only, and one refused point ends the call. The bar ends are tested one
    // by one in the loop.
    if (!checked(rec, x, y, n)) return;
    AxisClip clip(rec);
    const bool vertical = rec->bars.type == 0;
    const int axis = vertical ? 1 : 0;
    for (int i = 0; i < n; i++) {
        float fx, fy;
        qqrel2(rec, x[i], y[i], &fx, &fy);
        const int px = rnd(fx), py = rnd(fy);
        dsymbl(rec, rec->symbol.marker, px, py);
        // Half the width of the end caps, in integer division: a symbol size of 35 gives 11, so a
        // cap spans 22 units.
        const int w = rec->symbol.size / 3;
        // The ends of the bar; on a logarithmic axis an end at or below zero
        // is left out, and the bar runs from the point instead.
        const float lo = (vertical ? y[i] : x[i]) - e1[i], hi = (vertical ? y[i] : x[i]) + e2[i];
        // With y = 5, e1 = 7 and e2 = 2 on a logarithmic axis without neglog, lo is -2 and refused
        // while hi is 7: the bar runs from the point up to 7.
        const bool lo_ok = convertible(rec, axis, lo), hi_ok = convertible(rec, axis, hi);
        // Both ends start at the point itself, so an end that is not converted adds no length.
        int a = vertical ? py : px, b = a;
        if (lo_ok) {
            float ex, ey;
            qqrel2(rec, vertical ? x[i] : lo, vertical ? lo : y[i], &ex, &ey);
            a = rnd(vertical ? ey : ex);
        }
        if (hi_ok) {
            float ex, ey;
            qqrel2(rec, vertical ? x[i] : hi, vertical ? hi : y[i], &ex, &ey);
            b = rnd(vertical ? ey : ex);
        }
        // With neither end usable, only the symbol drawn above remains for this point.
        if (!lo_ok && !hi_ok) continue;
        if (vertical) {
            lineqq(rec, px, a, px, b);
            // A cap belongs to a converted end; without the test it would be drawn across the data
            // point.
            if (lo_ok) lineqq(rec, px - w, a, px + w, a);
            if (hi_ok) lineqq(rec, px - w, b, px + w, b);
        } else {
            lineqq(rec, a, py, b, py);
            if (lo_ok) lineqq(rec, a, py - w, a, py + w);
            if (hi_ok) lineqq(rec, b, py - w, b, py + w);
        }
    }
}

}  // extern "C"
