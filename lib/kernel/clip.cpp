// Clipping of single segments to the clipping region (the window
// rectangle, or the clip circle of polar systems and azimuthal maps), and
// the small intersection routines that the clipping, the thick lines and
// the shielded regions share.
#include <cmath>

#include "kernel/device.h"
#include "kernel/kernel.h"

namespace {

// Window rectangle. Each pass moves one outside end onto the edge it lies
// beyond (x edges before y edges); two passes per end suffice, the bound
// only keeps degenerate float input from cycling.
void clip_rect(glbvar *rec, float x1, float y1, float x2, float y2)
{
    const float l = static_cast<float>(rec->base.clip_l), t = static_cast<float>(rec->base.clip_t);
    const float r = static_cast<float>(rec->base.clip_r), b = static_cast<float>(rec->base.clip_b);
    bool move = false;
    for (int pass = 0; pass < 8; pass++) {
        int kx1, ky1, kx2, ky2;
        const int n1 = chkval(x1, y1, &kx1, &ky1, l, t, r, b);
        const int n2 = chkval(x2, y2, &kx2, &ky2, l, t, r, b);
        if (n1 == 0 && n2 == 0) {
            if (move) xjdraw(rec, x1, y1, 3);
            qqsegm(rec, x1, y1, x2, y2);
            return;
        }
        if ((kx1 == kx2 && kx1 != 2) || (ky1 == ky2 && ky1 != 2)) return;
        float *ex = &x2, *ey = &y2;
        int kx = kx2, ky = ky2;
        if (n1 != 0) {
            ex = &x1;
            ey = &y1;
            kx = kx1;
            ky = ky1;
            move = true;
        }
        float nx, ny;
        if (kx == 1) {
            nx = l;
            ny = ycut(x1, y1, x2, y2, l);
        } else if (kx == 3) {
            nx = r;
            ny = ycut(x1, y1, x2, y2, r);
        } else if (ky == 1) {
            ny = t;
            nx = xcut(x1, y1, x2, y2, t);
        } else {
            ny = b;
            nx = xcut(x1, y1, x2, y2, b);
        }
        *ex = nx;
        *ey = ny;
    }
}

inline float dist(float x, float y, float cx, float cy)
{
    const float dx = x - cx, dy = y - cy;
    return std::sqrt(dx * dx + dy * dy);
}

// Clip circle.
void clip_circle(glbvar *rec, float x1, float y1, float x2, float y2)
{
    const float cx = rec->axsys.clip_cx, cy = rec->axsys.clip_cy, R = rec->axsys.clip_r;
    const float r1 = dist(x1, y1, cx, cy), r2 = dist(x2, y2, cx, cy);
    if (r1 <= R && r2 <= R) {
        qqsegm(rec, x1, y1, x2, y2);
        return;
    }
    if (std::fabs(x1 - x2) + std::fabs(y1 - y2) < 0.1f) return;
    bool move = false;
    if (r1 <= R || r2 <= R) {
        // One end inside: bisect towards the circle.
        const bool p1_inside = r1 <= R;
        float ix = p1_inside ? x1 : x2, iy = p1_inside ? y1 : y2;
        float ox = p1_inside ? x2 : x1, oy = p1_inside ? y2 : y1;
        float mx = ix, my = iy;
        for (int k = 0; k < 20; k++) {
            mx = 0.5f * (ix + ox);
            my = 0.5f * (iy + oy);
            const float dm = dist(mx, my, cx, cy);
            if (std::fabs(dm - R) < 0.1f) break;
            if (dm < R || (dm == R && p1_inside)) {
                ix = mx;
                iy = my;
            } else {
                ox = mx;
                oy = my;
            }
        }
        if (p1_inside) {
            x2 = mx;
            y2 = my;
        } else {
            x1 = mx;
            y1 = my;
            move = true;
        }
    } else {
        // Both ends outside: an azimuthal map may drop such segments at
        // once; otherwise the chord through the circle is drawn when it
        // lies within the segment.
        const int code = rec->view.projection;
        if (code >= 30 && code <= 39 && rec->view.map_clip == 1) return;
        float xs[2], ys[2];
        const float ax = x1 - cx, ay = y1 - cy, bx = x2 - cx, by = y2 - cy;
        if (cutcrc(R, R, ax, ay, bx, by, xs, ys) < 2) return;
        const float lox = std::fmin(ax, bx), hix = std::fmax(ax, bx);
        const float loy = std::fmin(ay, by), hiy = std::fmax(ay, by);
        for (int k = 0; k < 2; k++)
            if (!(xs[k] >= lox && xs[k] <= hix && ys[k] >= loy && ys[k] <= hiy)) return;
        x1 = xs[0] + cx;
        y1 = ys[0] + cy;
        x2 = xs[1] + cx;
        y2 = ys[1] + cy;
        move = true;
    }
    if (move) xjdraw(rec, x1, y1, 3);
    qqsegm(rec, x1, y1, x2, y2);
}

}  // namespace

void clip2d(glbvar *rec, float x1, float y1, float x2, float y2)
{
    // A point that is not a finite number cannot be placed on any device.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    if (rec->axsys.circ_clip == 1)
        clip_circle(rec, x1, y1, x2, y2);
    else
        clip_rect(rec, x1, y1, x2, y2);
}

int chkval(float x, float y, int *kx, int *ky, float left, float upper, float right, float lower)
{
    *kx = x < left - 0.001f ? 1 : (x > right + 0.001f ? 3 : 2);
    *ky = y < upper - 0.001f ? 1 : (y > lower + 0.001f ? 3 : 2);
    return (*kx != 2 ? 1 : 0) + (*ky != 2 ? 1 : 0);
}

float xcut(float x1, float y1, float x2, float y2, float y)
{
    if (std::fabs(y1 - y2) < 1.0e-35f) return x1;
    return x1 + (y - y1) * (x2 - x1) / (y2 - y1);
}

float ycut(float x1, float y1, float x2, float y2, float x)
{
    if (std::fabs(x2 - x1) < 1.0e-35f) return y1;
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

int cutcrc(float a, float b, float x1, float y1, float x2, float y2, float *xs, float *ys)
{
    const float a2 = a * a, b2 = b * b;
    if (std::fabs(x1 - x2) > 0.1f) {
        const float m = (y2 - y1) / (x2 - x1);
        const float t = y1 - x1 * m;
        const float den = a2 * m * m + b2;
        const float h = a2 * m * t / den;
        const float D = h * h - (a2 * t * t - a2 * b2) / den;
        if (!(D >= 0.0f)) return 0;
        const float root = std::sqrt(D);
        xs[0] = root - h;
        xs[1] = -h - root;
        ys[0] = m * xs[0] + t;
        ys[1] = m * xs[1] + t;
        return D == 0.0f ? 1 : 2;
    }
    // Nearly vertical: intersect the vertical through x1.
    const float q = b2 * (1.0f - x1 * x1 / a2);
    if (!(q >= 0.0f)) return 0;
    const float root = std::sqrt(q);
    xs[0] = x1;
    xs[1] = x1;
    ys[0] = root;
    ys[1] = -root;
    return q == 0.0f ? 1 : 2;
}

int qqcut2(const float *xa, const float *ya, const float *xb, const float *yb, float *x, float *y)
{
    const bool va = xa[0] == xa[1], vb = xb[0] == xb[1];
    if (va && vb) return 0;
    if (!va && !vb) {
        const float ma = (ya[1] - ya[0]) / (xa[1] - xa[0]);
        const float mb = (yb[1] - yb[0]) / (xb[1] - xb[0]);
        if (std::fabs(ma - mb) < 0.001f) return 0;
        const float ta = ya[0] - xa[0] * ma, tb = yb[0] - xb[0] * mb;
        *x = (ta - tb) / (mb - ma);
        *y = (ta * mb - tb * ma) / (mb - ma);
        return 1;
    }
    if (va) {
        const float mb = (yb[1] - yb[0]) / (xb[1] - xb[0]);
        *x = xa[0];
        *y = mb * *x + (yb[0] - xb[0] * mb);
    } else {
        const float ma = (ya[1] - ya[0]) / (xa[1] - xa[0]);
        *x = xb[0];
        *y = ma * *x + (ya[0] - xa[0] * ma);
    }
    return 1;
}

// Clipping to the axis area of an axis system (mode 0), with the window
// before it saved; mode 1 restores the saved window.
void sclpax(glbvar *rec, int mode)
{
    tvx_base &b = rec->base;
    if (b.user_clip == 2) return;
    qqstrk(rec);
    int *saved = rec->axsys.saved_clip;
    if (mode == 0) {
        saved[0] = b.clip_l;
        saved[1] = b.clip_t;
        saved[2] = b.clip_r;
        saved[3] = b.clip_b;
        const int cm = rec->area.clip_mode;
        if (cm == 1) return;
        // Circular clipping for polar systems and mode CIRC; azimuthal maps
        // of the whole globe join them with the map system.
        if (cm == 2 || rec->axsys.type == 1 || (rec->axsys.type == 2 && rec->maps.circular == 1)) {
            rec->axsys.circ_clip = 1;
        } else {
            rec->axsys.circ_clip = 0;
            if (rec->area.ax_l > b.clip_l) b.clip_l = rec->area.ax_l;
            if (rec->area.ax_t > b.clip_t) b.clip_t = rec->area.ax_t;
            if (rec->area.ax_r < b.clip_r) b.clip_r = rec->area.ax_r;
            if (rec->area.ax_b < b.clip_b) b.clip_b = rec->area.ax_b;
        }
    } else {
        rec->axsys.circ_clip = 0;
        b.clip_l = saved[0];
        b.clip_t = saved[1];
        b.clip_r = saved[2];
        b.clip_b = saved[3];
    }
    qqdclw(rec);
}
