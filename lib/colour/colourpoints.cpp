// Coloured points, rows, columns, matrices and triangles in a colour axis
// system: every Z value becomes a colour of the Z colour scale, drawn as a
// rectangle, a symbol or a filled (or colour-interpolated) triangle.
#include <cmath>

#include "axes2d/axes2d.h"
#include "colour/colour.h"
#include "devices/pixels.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

namespace {

// The gate of the colour plots: level 3, and not the box of graf3d.
glbvar *colour_gate(const char *name)
{
    glbvar *rec = jqqlev(3, 3, name);
    if (rec == nullptr) return nullptr;
    if (rec->axsys.type == 3) {
        warnin(35);
        return nullptr;
    }
    return rec;
}

int whole(float v) { return static_cast<int>(std::fmax(std::fmin(v + 0.5f, 2.0e9f), -2.0e9f)); }

// One coloured symbol at a user point (mode SYMB): no scaling check, no
// background suppression; the axis clipping applies.
void colour_symbol(glbvar *rec, float x, float y, float z)
{
    qqsclr(rec, jqqclr(rec, z));
    float xp, yp;
    qqrel2(rec, x, y, &xp, &yp);
    dsymbl(rec, rec->symbol.marker, whole(xp), whole(yp));
}

// Points (x(i), y(i), z(i)); fixed_x or fixed_y stand for a whole column
// or row when the array is null.
void colour_points(const char *name, const float *x, float fx, const float *y, float fy, const float *z, int n)
{
    glbvar *rec = colour_gate(name);
    if (rec == nullptr || z == nullptr || n <= 0) return;
    const int saved = rec->colour.current;
    const int w = rec->plot3d.res_w, h = rec->plot3d.res_h;
    const bool symbols = rec->bars.shade_curve == 1;
    sclpax(rec, 0);
    for (int i = 0; i < n; i++) {
        const float xi = x != nullptr ? x[i] : fx, yi = y != nullptr ? y[i] : fy;
        if (symbols)
            colour_symbol(rec, xi, yi, z[i]);
        else
            rpoint(rec, xi, yi, z[i], w, h);
    }
    sclpax(rec, 1);
    qqsclr(rec, saved);
}

float power10(float v) { return static_cast<float>(std::pow(10.0, static_cast<double>(v))); }

}  // namespace

BoxRun::BoxRun(glbvar *rec)
    : rec_(rec), join_(qqdsolid(rec) && rec->plot3d.box_by_box == 0), page_(join_ && qqdcap(rec, kCapPaper))
{
}

void BoxRun::box(float x1, float y1, float x2, float y2, int colour)
{
    if (!join_) {
        dbox(rec_, x1, y1, x2, y2, colour);
        return;
    }
    // The box's extent as the device layer cuts it before drawing.
    const tvx_base &w = rec_->base;
    const float ox = static_cast<float>(w.orig_x), oy = static_cast<float>(w.orig_y);
    const Box B{{x1, y1, x2, y2},
                {std::fmax(x1 + ox, static_cast<float>(w.clip_l)), std::fmax(y1 + oy, static_cast<float>(w.clip_t)),
                 std::fmin(x2 + ox, static_cast<float>(w.clip_r)), std::fmin(y2 + oy, static_cast<float>(w.clip_b))}};
    // Whether B joins the run along axis a: the same range across, a range
    // along that meets the run's, at least one unit long, and ends one unit
    // or more away from the run's ends.
    auto joins = [&](int a) {
        const int k = 1 - a;
        if (B.b[k] != lo_.b[k] || B.b[k + 2] != lo_.b[k + 2]) return false;
        if (!(B.b[a] <= hi_.b[a + 2] && B.b[a + 2] >= lo_.b[a])) return false;
        if (!(B.c[a + 2] - B.c[a] >= 1.0f)) return false;
        if (count_ == 1 && !(lo_.c[a + 2] - lo_.c[a] >= 1.0f)) return false;
        return std::fabs(B.c[a] - lo_.c[a]) >= 1.0f && std::fabs(B.c[a + 2] - hi_.c[a + 2]) >= 1.0f;
    };
    if (count_ > 0 && colour == colour_) {
        int a = -1;
        if (count_ >= 2)
            a = joins(axis_) ? axis_ : -1;
        else
            a = joins(1) ? 1 : joins(0) ? 0 : -1;
        if (a >= 0) {
            axis_ = a;
            count_++;
            const bool lower = B.c[a] < lo_.c[a], upper = B.c[a + 2] > hi_.c[a + 2];
            if (lower) lo_ = B;
            if (upper) hi_ = B;
            if (lower || upper) one_ = lower && upper;
            return;
        }
    }
    flush();
    // A box that shows nothing goes to the device layer as it is.
    if (!(B.c[0] <= B.c[2] && B.c[1] <= B.c[3])) {
        dbox(rec_, x1, y1, x2, y2, colour);
        return;
    }
    count_ = 1;
    colour_ = colour;
    lo_ = hi_ = B;
    one_ = true;
}

void BoxRun::flush()
{
    if (count_ == 0) return;
    count_ = 0;
    const Box &L = lo_, &H = hi_;
    if (!one_ && page_) {
        // A PostScript or PDF page puts a box's corners where they are, so
        // one box from the run's lower end to its upper end paints the run.
        float m[4] = {L.b[0], L.b[1], L.b[2], L.b[3]};
        m[axis_ + 2] = H.b[axis_ + 2];
        dbox(rec_, m[0], m[1], m[2], m[3], colour_);
        return;
    }
    dbox(rec_, L.b[0], L.b[1], L.b[2], L.b[3], colour_);
    if (one_) return;  // one box holds both ends
    dbox(rec_, H.b[0], H.b[1], H.b[2], H.b[3], colour_);
    const int a = axis_;
    if (L.c[a + 2] >= H.c[a]) return;  // the end boxes meet
    // The gap between the end boxes, from the middle of the one to the
    // middle of the other (in plot coordinates again): well inside both.
    const float o = static_cast<float>(a == 0 ? rec_->base.orig_x : rec_->base.orig_y);
    float m[4] = {L.b[0], L.b[1], L.b[2], L.b[3]};
    m[a] = 0.5f * (L.c[a] + L.c[a + 2]) - o;
    m[a + 2] = 0.5f * (H.c[a] + H.c[a + 2]) - o;
    dbox(rec_, m[0], m[1], m[2], m[3], colour_);
}

void rpoint(glbvar *rec, float x, float y, float z, int w, int h, BoxRun *run)
{
    const auto skip = [&]() {
        if (run != nullptr) run->flush();
    };
    if (ckpkt2(rec, x, y) != 0) return skip();
    const int c = jqqclr(rec, z);
    if (rec->plot3d.no_background != 0 && c == rec->colour.bound_lo) return skip();
    const tvx_axsys &s = rec->axsys;
    if (rec->axdraw.log[0] != 0) x = std::log10(x);
    if (rec->axdraw.log[1] != 0) y = std::log10(y);
    const float xp = (x - s.x_scl[0]) * s.x_fac + s.x_off - 0.5f * static_cast<float>(w);
    const float yp = s.y_off - (y - s.y_scl[0]) * s.y_fac - 0.5f * static_cast<float>(h);
    if (run != nullptr)
        run->box(xp, yp, xp + static_cast<float>(w), yp + static_cast<float>(h), c);
    else
        dbox(rec, xp, yp, xp + static_cast<float>(w), yp + static_cast<float>(h), c);
}

extern "C" {

void curve3(const float *x, const float *y, const float *z, int n)
try {
    if (x == nullptr || y == nullptr) n = 0;
    colour_points("CURVE3", x, 0.0f, y, 0.0f, z, n);
} catch (...) {
    qqexcp();
}

void curvx3(const float *x, float y, const float *z, int n)
try {
    if (x == nullptr) n = 0;
    colour_points("CURVX3", x, 0.0f, nullptr, y, z, n);
} catch (...) {
    qqexcp();
}

void curvy3(float x, const float *y, const float *z, int n)
try {
    if (y == nullptr) n = 0;
    colour_points("CURVY3", nullptr, x, y, 0.0f, z, n);
} catch (...) {
    qqexcp();
}

void crvmat(const float *zmat, int nx, int ny, int ixpts, int iypts)
try {
    glbvar *rec = colour_gate("CRVMAT");
    if (rec == nullptr) return;
    if (nx <= 1 || ny <= 1 || ixpts <= 0 || iypts <= 0) {
        warni1(2, nx <= 1 ? nx : ny <= 1 ? ny : ixpts <= 0 ? ixpts : iypts);
        return;
    }
    if (zmat == nullptr) return;
    tvx_plot3d &p3 = rec->plot3d;
    const tvx_bars &b = rec->bars;
    const tvx_axsys &s = rec->axsys;
    if (p3.auto_res != 0) {
        int lx = rec->axdraw.len[0], ly = rec->axdraw.len[1];
        if (b.sur_range_set != 0) {
            float x1, y1, x2, y2;
            qqrel2(rec, b.sur_range[0], b.sur_range[2], &x1, &y1);
            qqrel2(rec, b.sur_range[1], b.sur_range[3], &x2, &y2);
            lx = whole(std::fabs(x1 - x2) + 1.0f);
            ly = whole(std::fabs(y1 - y2) + 1.0f);
        }
        const long long cx = (static_cast<long long>(p3.auto_nx) - 1) * ixpts + 1;
        const long long cy = (static_cast<long long>(p3.auto_ny) - 1) * iypts + 1;
        gautrs(rec, &p3.res_w, &p3.res_h, static_cast<int>(cx > 2000000000 ? 2000000000 : cx),
               static_cast<int>(cy > 2000000000 ? 2000000000 : cy), lx, ly);
    }
    float xa, xe, ya, ye;
    if (b.sur_range_set != 0) {
        xa = b.sur_range[0], xe = b.sur_range[1], ya = b.sur_range[2], ye = b.sur_range[3];
    } else {
        xa = s.x_scl[0], xe = s.x_scl[1], ya = s.y_scl[0], ye = s.y_scl[1];
        if (rec->axdraw.log[0] != 0) xa = power10(xa), xe = power10(xe);
        if (rec->axdraw.log[1] != 0) ya = power10(ya), ye = power10(ye);
    }
    const float dx = (xe - xa) / static_cast<float>(nx - 1), dy = (ye - ya) / static_cast<float>(ny - 1);
    const int w = p3.res_w, h = p3.res_h;
    auto Z = [&](int i, int j) { return zmat[static_cast<long long>(i) * ny + j]; };
    sclpax(rec, 0);
    const int saved = rec->colour.current;
    if (b.shade_curve == 1) {
        for (int i = 0; i < nx; i++)
            for (int j = 0; j < ny; j++)
                colour_symbol(rec, xa + static_cast<float>(i) * dx, ya + static_cast<float>(j) * dy, Z(i, j));
    } else {
        // Bilinear interpolation inside each cell, ixpts by iypts
        // rectangles per cell; the upper and right edges and the far
        // corner come last. Neighbours of one colour up a column go out
        // as one box where the device lets them.
        BoxRun run(rec);
        for (int i = 0; i < nx - 1; i++) {
            for (int k = 0; k < ixpts; k++) {
                const float tx = static_cast<float>(k) / static_cast<float>(ixpts);
                const float x = xa + static_cast<float>(i) * dx + static_cast<float>(k) * dx / static_cast<float>(ixpts);
                for (int j = 0; j < ny - 1; j++) {
                    for (int l = 0; l < iypts; l++) {
                        const float ty = static_cast<float>(l) / static_cast<float>(iypts);
                        const float y =
                            ya + static_cast<float>(j) * dy + static_cast<float>(l) * dy / static_cast<float>(iypts);
                        const float v = (1 - tx) * (1 - ty) * Z(i, j) + (1 - tx) * ty * Z(i, j + 1) +
                                        tx * (1 - ty) * Z(i + 1, j) + tx * ty * Z(i + 1, j + 1);
                        rpoint(rec, x, y, v, w, h, &run);
                    }
                }
                rpoint(rec, x, ye, (1 - tx) * Z(i, ny - 1) + tx * Z(i + 1, ny - 1), w, h, &run);
            }
        }
        for (int j = 0; j < ny - 1; j++) {
            for (int l = 0; l < iypts; l++) {
                const float ty = static_cast<float>(l) / static_cast<float>(iypts);
                const float y = ya + static_cast<float>(j) * dy + static_cast<float>(l) * dy / static_cast<float>(iypts);
                rpoint(rec, xe, y, (1 - ty) * Z(nx - 1, j) + ty * Z(nx - 1, j + 1), w, h, &run);
            }
        }
        rpoint(rec, xe, ye, Z(nx - 1, ny - 1), w, h, &run);
        run.flush();
    }
    sclpax(rec, 1);
    qqsclr(rec, saved);
} catch (...) {
    qqexcp();
}

void crvtri(const float *x, const float *y, const float *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri)
try {
    glbvar *rec = colour_gate("CRVTRI");
    if (rec == nullptr) return;
    if (x == nullptr || y == nullptr || z == nullptr || i1 == nullptr || i2 == nullptr || i3 == nullptr) return;
    const bool smooth = rec->bars.shade_surface == 1;
    if (smooth) {
        if (!qqdcap(rec, kCapRaster)) {
            warnin(40);
            return;
        }
        if (!qqpxini(rec)) return;
    }
    const int colour = rec->colour.current, pattern = rec->pattern.code;
    rec->area.user_coord = 1;
    qqshdp(rec, 16);
    rec->pattern.spacing = qqhspc(rec, 1.0f);
    sclpax(rec, 0);
    for (int t = 0; t < ntri; t++) {
        const int v[3] = {i1[t], i2[t], i3[t]};
        // A triangle naming a point that does not exist is left out.
        if (v[0] < 1 || v[0] > n || v[1] < 1 || v[1] > n || v[2] < 1 || v[2] > n) continue;
        float xp[3], yp[3];
        for (int k = 0; k < 3; k++) qqpos2(rec, x[v[k] - 1], y[v[k] - 1], &xp[k], &yp[k]);
        if (smooth) {
            const int c[3] = {jqqclr(rec, z[v[0] - 1]), jqqclr(rec, z[v[1] - 1]), jqqclr(rec, z[v[2] - 1])};
            qqtr2d(rec, xp, yp, c);
        } else {
            qqftri(rec, xp, yp, jqqclr(rec, (z[v[0] - 1] + z[v[1] - 1] + z[v[2] - 1]) / 3.0f));
        }
    }
    sclpax(rec, 1);
    if (smooth) qqpxfin(rec);
    qqsclr(rec, colour);
    qqshdp(rec, pattern);
    rec->area.user_coord = 0;
} catch (...) {
    qqexcp();
}

}  // extern "C"
