// The polyline buffer: every line of the library enters the device layer
// here. Points are shifted by the origin, dashed and offset (strtqq/connqq
// only), projected into a plane of the 3-D box and transformed by the base
// transformation, and collected in the record's fixed buffer until qqstrk
// flushes it. Nothing on this road allocates.
#include <cmath>

#include "kernel/kernel.h"

namespace {

// The point transform applied to every stored point: the 3-D plane
// projection, then the base transformation, each when it is switched on.
[[gnu::noinline]] void transform_on(glbvar *rec, float *x, float *y)
{
    if (rec->view.plane3d == 1) proj3d(rec, x, y);
    if (rec->trf.on == 1) btrf01(rec, x, y);
}

inline void transform(glbvar *rec, float *x, float *y)
{
    if (rec->view.plane3d == 1 || rec->trf.on == 1) transform_on(rec, x, y);
}

// A full buffer is flushed and restarted at its last point, so the line
// stays continuous across the flush.
[[gnu::noinline, gnu::cold]] void flush_full(glbvar *rec)
{
    tvx_line &ln = rec->line;
    ln.npts = TVX_LINE_POINTS;
    const float lx = ln.buf_x[TVX_LINE_POINTS - 1], ly = ln.buf_y[TVX_LINE_POINTS - 1];
    qqstrk(rec);
    ln.buf_x[0] = lx;
    ln.buf_y[0] = ly;
    ln.npts = 1;
}

// Appends a point to the buffer.
inline void append(glbvar *rec, float x, float y)
{
    tvx_line &ln = rec->line;
    transform(rec, &x, &y);
    int n = ln.npts;
    if (static_cast<unsigned>(n) >= TVX_LINE_POINTS) n = 0;
    ln.buf_x[n] = x;
    ln.buf_y[n] = y;
    n++;
    if (n < TVX_LINE_POINTS)
        ln.npts = n;
    else
        flush_full(rec);
}

// Starts a new polyline at a point that has the origin shift in it.
inline void restart(glbvar *rec, float x, float y)
{
    qqstrk(rec);
    transform(rec, &x, &y);
    rec->line.buf_x[0] = x;
    rec->line.buf_y[0] = y;
    rec->line.npts = 1;
}

inline void pen_to(glbvar *rec, float x, float y, bool up)
{
    if (up)
        qqmove(rec, x, y);
    else
        qqdraw(rec, x, y);
}

}  // namespace

float qqatan(float y, float x)
{
    if (std::fabs(x) <= 1.0e-6f) return y >= 0.0f ? 1.570796f : -1.570796f;
    return std::atan2(y, x);
}

void btrf01(glbvar *rec, float *x, float *y)
{
    const float *a = rec->trf.m;
    const float x0 = *x, y0 = *y;
    *x = x0 * a[0] + y0 * a[1] + a[2];
    *y = x0 * a[3] + y0 * a[4] + a[5];
}

void proj3d(glbvar *rec, float *x, float *y)
{
    const tvx_view &v = rec->view;
    const float ox = static_cast<float>(rec->base.orig_x), oy = static_cast<float>(rec->base.orig_y);
    const float x0 = static_cast<float>(rec->axdraw.pos_x), y0 = static_cast<float>(rec->axdraw.pos_y);
    const float lx = static_cast<float>(rec->axdraw.len[0]), ly = static_cast<float>(rec->axdraw.len[1]);
    const float u = (*x - x0 - ox) / (lx - 1.0f);
    const float w = (y0 + oy - *y) / (ly - 1.0f);
    float p[3];
    for (int k = 0; k < 3; k++) p[k] = v.plane_q[k] + u * v.plane_e1[k] + w * v.plane_e2[k];
    const float *r1 = v.matrix[0], *r2 = v.matrix[1], *r3 = v.matrix[3];
    const float A = r1[0] * p[0] + r1[1] * p[1] + r1[2] * p[2] + r1[3];
    const float B = r2[0] * p[0] + r2[1] * p[1] + r2[2] * p[2] + r2[3];
    const float W = r3[0] * p[0] + r3[1] * p[1] + r3[2] * p[2] + r3[3];
    // A plane point in or behind the plane of the eye has no place on the
    // page: it goes far off it, where the clipping removes it.
    if (!(W > 1e-6f)) {
        *x = -1.0e7f;
        *y = -1.0e7f;
        return;
    }
    *x = ox + v.centre_x + v.half_scale * A / W;
    *y = oy + v.centre_y - v.half_scale * B / W;
}

void qqmove(glbvar *rec, float x, float y) { restart(rec, x, y); }

void qqdraw(glbvar *rec, float x, float y) { append(rec, x, y); }

void xline(glbvar *rec, const float *xs, const float *ys)
{
    qqmove(rec, xs[0], ys[0]);
    qqdraw(rec, xs[1], ys[1]);
}

void strtqq(glbvar *rec, float x, float y)
{
    tvx_line &ln = rec->line;
    ln.cur_x = x + static_cast<float>(rec->base.orig_x);
    ln.cur_y = y + static_cast<float>(rec->base.orig_y);
    if (ln.offset != 0.0f) {
        // The offset copy starts with the first segment, whose direction
        // fixes where the shifted start point lies.
        ln.off_pending = 1;
        return;
    }
    restart(rec, ln.cur_x, ln.cur_y);
}

namespace {

// connqq for a dash pattern, a parallel offset or both; (X, Y) is the end
// point with the origin shift.
[[gnu::noinline]] void connect_styled(glbvar *rec, float X, float Y)
{
    tvx_line &ln = rec->line;
    const int ndash = ln.ndash < TVX_DASH_MAX ? ln.ndash : TVX_DASH_MAX;
    const float d = ln.offset;
    float x0 = ln.cur_x, y0 = ln.cur_y;
    // Direction of travel with y upwards: unit direction (c, -s) on the
    // page, left normal (-s, -c).
    const float a = qqatan(y0 - Y, X - x0);
    const float s = std::sin(a), c = std::cos(a);
    float L = (y0 != Y) ? std::fabs((y0 - Y) / s) : std::fabs(X - x0);

    if (d != 0.0f) {
        X -= d * s;
        Y -= d * c;
        x0 -= d * s;
        y0 -= d * c;
        ln.cur_x = x0;
        ln.cur_y = y0;
        if (ln.off_pending == 1) {
            qqmove(rec, x0, y0);
            ln.off_pending = 0;
        } else {
            pen_to(rec, x0, y0, ln.dash_up != 0);
        }
    }

    if (ndash <= 1) {
        qqdraw(rec, X, Y);
    } else {
        // Dash walk: the element state carries over from segment to
        // segment and from call to call.
        float R = ln.dash_left;
        int p = ln.dash_up != 0 ? 1 : 0;
        int i = ln.dash_elem;
        while (L >= R) {
            // A piece that no longer shortens the rest (an element of no
            // length, or a segment too long for float steps) ends the walk.
            const float rest = L - R;
            if (!(rest < L)) break;
            x0 += c * R;
            y0 -= s * R;
            pen_to(rec, x0, y0, p == 1);
            i = (i >= ndash || i < 1) ? 1 : i + 1;
            p = 1 - p;
            L = rest;
            R = static_cast<float>(ln.dash[i - 1]);
        }
        pen_to(rec, X, Y, p == 1);
        if (L < R) R -= L;
        ln.dash_left = R;
        ln.dash_up = p;
        ln.dash_elem = i;
    }
    ln.cur_x = X + d * s;
    ln.cur_y = Y + d * c;
}

}  // namespace

void connqq(glbvar *rec, float x, float y)
{
    tvx_line &ln = rec->line;
    const float X = x + static_cast<float>(rec->base.orig_x);
    const float Y = y + static_cast<float>(rec->base.orig_y);
    // Solid and unshifted: the point is stored without any trigonometry.
    if (ln.ndash <= 1 && ln.offset == 0.0f) {
        ln.cur_x = X;
        ln.cur_y = Y;
        append(rec, X, Y);
        return;
    }
    connect_styled(rec, X, Y);
}
