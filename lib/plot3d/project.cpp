// The road of every 3-D point: user coordinates to box coordinates, box
// coordinates through the view matrix to homogeneous view coordinates, and
// those onto the page; the public conversions built on it, the clipping of
// a homogeneous segment to the view volume, the scaling check of 3-D data
// and the hand-over of projected primitives to the z-buffer.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "axes2d/axes2d.h"
#include "devices/pixels.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

void qqfirst(glbvar *rec);

namespace {

// Smallest w that still gives a plot position: points in or behind the
// plane through the eye have none and are placed far off the page, where
// the pipeline's clipping removes them.
constexpr float kMinW = 1e-6f;

float box_coord(const glbvar *rec, float v, int k)
{
    if (rec->axdraw.log[k] != 0) v = std::log10(v);
    const float a = rec->plot3d.box_scl[k][0], e = rec->plot3d.box_scl[k][1];
    const float len = rec->view.box_len[k];
    return (v - a) * len / (e - a) - 0.5f * len;
}

// Plot position (y counted downwards) of homogeneous view coordinates.
void to_plot(const glbvar *rec, float x, float y, float w, float *xp, float *yp)
{
    const tvx_view &v = rec->view;
    if (!(w > kMinW)) {
        // No plot position: put the point far outside any page.
        *xp = -1.0e7f;
        *yp = -1.0e7f;
        return;
    }
    *xp = x * v.half_scale / w + v.centre_x;
    *yp = v.centre_y - y * v.half_scale / w;
}

void box_to_plot(const glbvar *rec, float bx, float by, float bz, float *xp, float *yp)
{
    const float (*m)[4] = rec->view.matrix;
    const float x = m[0][0] * bx + m[0][1] * by + m[0][2] * bz + m[0][3];
    const float y = m[1][0] * bx + m[1][1] * by + m[1][2] * bz + m[1][3];
    const float w = m[3][0] * bx + m[3][1] * by + m[3][2] * bz + m[3][3];
    to_plot(rec, x, y, w, xp, yp);
}

float flip_y(const glbvar *rec, float yp)
{
    if (rec->modes.page_origin == 1 && rec->area.user_coord != 1) return static_cast<float>(rec->base.page_h) - yp;
    return yp;
}

// Device position of a plot point for the z-buffer and the shading writer.
void to_device(const glbvar *rec, float xp, float yp, float *dx, float *dy)
{
    const float f = rec->scale.dev;
    if (rec->modes.page_rot == 1) {
        *dx = yp * f;
        *dy = (static_cast<float>(rec->base.page_w) - xp) * f;
    } else {
        *dx = xp * f;
        *dy = yp * f;
    }
}

int round_int(float v)
{
    const double d = std::floor(static_cast<double>(v) + 0.5);
    if (d > 1.0e9) return 1000000000;
    if (d < -1.0e9) return -1000000000;
    return static_cast<int>(d);
}

// Projects the n box vertices for the z-buffer; false when the primitive
// leaves the box (WORL) or the view volume (EYE), or a vertex has no plot
// position at all.
bool project_for_zbuffer(const glbvar *rec, const float *bx, const float *by, const float *bz, int n, float *dx,
                         float *dy, float *depth)
{
    const int mode = rec->plot3d.clip_mode;
    for (int i = 0; i < n; i++) {
        int c1, c2, c3;
        if (mode == 0 && chkvl3(const_cast<glbvar *>(rec), bx[i], by[i], bz[i], &c1, &c2, &c3) != 0) return false;
        float X, Y, Z, W;
        qqgsc3(const_cast<glbvar *>(rec), bx[i], by[i], bz[i], &X, &Y, &Z, &W);
        if (mode == 1 && qqcsc3(X, Y, Z, W) != 0) return false;
        if (!(W > kMinW)) return false;
        float xp, yp;
        to_plot(rec, X, Y, W, &xp, &yp);
        to_device(rec, xp, yp, &dx[i], &dy[i]);
        depth[i] = Z / W;
    }
    return true;
}

}  // namespace

void qqpos3(glbvar *rec, float x, float y, float z, float *x3, float *y3, float *z3)
{
    *x3 = box_coord(rec, x, 0);
    *y3 = box_coord(rec, y, 1);
    *z3 = box_coord(rec, z, 2);
}

void qqrel3(glbvar *rec, float x, float y, float z, float *xp, float *yp)
{
    float bx, by, bz;
    qqpos3(rec, x, y, z, &bx, &by, &bz);
    box_to_plot(rec, bx, by, bz, xp, yp);
    *yp = flip_y(rec, *yp);
}

int qqclp3(float *x1, float *y1, float *z1, float *w1, float *x2, float *y2, float *z2, float *w2)
{
    const float b1[6] = {*w1 + *x1, *w1 - *x1, *w1 + *y1, *w1 - *y1, *z1, *w1 - *z1};
    const float b2[6] = {*w2 + *x2, *w2 - *x2, *w2 + *y2, *w2 - *y2, *z2, *w2 - *z2};
    int o1 = 0, o2 = 0;
    for (int k = 0; k < 6; k++) {
        if (b1[k] < 0.0f) o1 |= 1 << k;
        if (b2[k] < 0.0f) o2 |= 1 << k;
    }
    if ((o1 & o2) != 0) return 0;
    float tin = 0.0f, tout = 1.0f;
    for (int k = 0; k < 6; k++) {
        if (!(b1[k] < 0.0f || b2[k] < 0.0f)) continue;
        const float t = b1[k] / (b1[k] - b2[k]);
        if (b1[k] < 0.0f)
            tin = std::max(tin, t);
        else
            tout = std::min(tout, t);
    }
    if (tout <= tin) return 0;
    const float p1[4] = {*x1, *y1, *z1, *w1}, p2[4] = {*x2, *y2, *z2, *w2};
    float *q1[4] = {x1, y1, z1, w1}, *q2[4] = {x2, y2, z2, w2};
    for (int k = 0; k < 4; k++) {
        if (tout != 1.0f) *q2[k] = p1[k] + tout * (p2[k] - p1[k]);
        if (tin != 0.0f) *q1[k] = p1[k] + tin * (p2[k] - p1[k]);
    }
    return 1;
}

void chksc3(glbvar *rec, const float *x, const float *y, const float *z, int n)
{
    if (rec->curve.data_check == 0 || rec->msg.unit == 0 || rec->io.msg == nullptr) return;
    const float (*c)[2] = rec->plot3d.chk3;
    for (int i = 0; i < n; i++) {
        const bool in = x[i] >= c[0][0] && x[i] <= c[0][1] && y[i] >= c[1][0] && y[i] <= c[1][1] &&
                        z[i] >= c[2][0] && z[i] <= c[2][1];
        if (in) continue;
        char line[128];
        qqfmt(line, sizeof line, " <<<< (%12.4e /%12.4e /%12.4e) out of axis scaling!\n", static_cast<double>(x[i]),
              static_cast<double>(y[i]), static_cast<double>(z[i]));
        std::fputs(line, rec->io.msg);
    }
}

int jqqlg3(glbvar *rec, const float *x, const float *y, const float *z, int n)
{
    if (jqqlgx(rec, x, n, 1) != 0 || jqqlgx(rec, y, n, 2) != 0 || jqqlgx(rec, z, n, 3) != 0) return 1;
    return 0;
}

void qqtr3d(glbvar *rec, const float bx[3], const float by[3], const float bz[3], const int colour[3])
{
    float dx[3], dy[3], depth[3];
    if (!project_for_zbuffer(rec, bx, by, bz, 3, dx, dy, depth)) return;
    qqztri(dx, dy, colour, depth, rec->base.device);
}

void qqln3d(glbvar *rec, float bx1, float by1, float bz1, float bx2, float by2, float bz2, int colour)
{
    const float bx[2] = {bx1, bx2}, by[2] = {by1, by2}, bz[2] = {bz1, bz2};
    float dx[2], dy[2], depth[2];
    if (!project_for_zbuffer(rec, bx, by, bz, 2, dx, dy, depth)) return;
    const int ix[2] = {round_int(dx[0]), round_int(dx[1])}, iy[2] = {round_int(dy[0]), round_int(dy[1])};
    qqzlin(ix, iy, colour, depth, rec->base.device);
}

void qqtr2d(glbvar *rec, const float xp[3], const float yp[3], const int colour[3])
{
    int ix[3], iy[3];
    for (int i = 0; i < 3; i++) {
        float dx, dy;
        to_device(rec, xp[i], yp[i], &dx, &dy);
        ix[i] = round_int(dx);
        iy[i] = round_int(dy);
    }
    qqdtri(ix, iy, colour, rec->base.device);
}

extern "C" void pos3pt(float x, float y, float z, float *xb, float *yb, float *zb)
{
    glbvar *rec = jqqlev(3, 3, "POS3PT");
    if (rec == nullptr) return;
    qqpos3(rec, x, y, z, xb, yb, zb);
}

extern "C" void rel3pt(float x, float y, float z, float *xp, float *yp)
{
    glbvar *rec = jqqlev(3, 3, "REL3PT");
    if (rec == nullptr) return;
    qqrel3(rec, x, y, z, xp, yp);
}

extern "C" void abs3pt(float x, float y, float z, float *xp, float *yp)
{
    // No level gate, but the record must exist before it is read.
    if (qqsglb(0) == 0) qqfirst(qqgglb());
    glbvar *rec = qqgglb();
    box_to_plot(rec, x, y, z, xp, yp);
    *yp = flip_y(rec, *yp);
}

extern "C" float x3dpos(float x, float, float)
{
    glbvar *rec = jqqlev(3, 3, "X3DPOS");
    return rec == nullptr ? 0.0f : box_coord(rec, x, 0);
}

extern "C" float y3dpos(float, float y, float)
{
    glbvar *rec = jqqlev(3, 3, "Y3DPOS");
    return rec == nullptr ? 0.0f : box_coord(rec, y, 1);
}

extern "C" float z3dpos(float, float, float z)
{
    glbvar *rec = jqqlev(3, 3, "Z3DPOS");
    return rec == nullptr ? 0.0f : box_coord(rec, z, 2);
}

extern "C" float x3dabs(float x, float y, float z)
{
    glbvar *rec = jqqlev(3, 3, "X3DABS");
    if (rec == nullptr) return 0.0f;
    float xp, yp;
    box_to_plot(rec, x, y, z, &xp, &yp);
    return xp;
}

extern "C" float y3dabs(float x, float y, float z)
{
    glbvar *rec = jqqlev(3, 3, "Y3DABS");
    if (rec == nullptr) return 0.0f;
    float xp, yp;
    box_to_plot(rec, x, y, z, &xp, &yp);
    return flip_y(rec, yp);
}

extern "C" float x3drel(float x, float y, float z)
{
    glbvar *rec = jqqlev(3, 3, "X3DREL");
    if (rec == nullptr) return 0.0f;
    float bx, by, bz, xp, yp;
    qqpos3(rec, x, y, z, &bx, &by, &bz);
    box_to_plot(rec, bx, by, bz, &xp, &yp);
    return xp;
}

extern "C" float y3drel(float x, float y, float z)
{
    glbvar *rec = jqqlev(3, 3, "Y3DREL");
    if (rec == nullptr) return 0.0f;
    float bx, by, bz, xp, yp;
    qqpos3(rec, x, y, z, &bx, &by, &bz);
    box_to_plot(rec, bx, by, bz, &xp, &yp);
    return flip_y(rec, yp);
}
