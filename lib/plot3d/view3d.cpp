// The 3-D axis system and its view: graf3d opens the box, the small
// setters configure box lengths, eye, focus, opening angle and clipping,
// and qqgmat builds the view matrix that every 3-D drawing applies.
#include <algorithm>
#include <cmath>

#include "axes2d/axes2d.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

namespace {

// A user value of one axis in box coordinates, linear even on log axes.
float user_to_box(float v, float start, float end, float len)
{
    // Maps start to -len / 2 and end to +len / 2, so the box is centred on the origin: on an axis
    // 0 to 10 with box length 2, the value 7.5 gives 1.5 - 1 = 0.5. The two ends must differ.
    return (v - start) * len / (end - start) - 0.5f * len;
}

// Turns a point of kind 2 (user) or 3 (angles) into box coordinates.
void to_box(const glbvar *rec, int32_t *kind, float p[3], const float se[3][2])
{
    const float *len = rec->view.box_len;
    // Once converted, a point gets kind 1 and later calls leave it alone. A USER point is
    // therefore tied to the scaling of the first graf3d after it was set, and keeps that box
    // position in later ones.
    if (*kind == 2) {
        for (int k = 0; k < 3; k++) p[k] = user_to_box(p[k], se[k][0], se[k][1], len[k]);
        *kind = 1;
    } else if (*kind == 3) {
        // The first angle turns from the +y axis towards +x, the second rises from the xy plane,
        // and the third value is the distance from the box centre: (90, 0, 5) ends up at about (5,
        // 0, 0).
        const float a = p[0] * rec->scale.deg, b = p[1] * rec->scale.deg, r = p[2];
        p[0] = r * std::cos(b) * std::sin(a);
        p[1] = r * std::cos(b) * std::cos(a);
        p[2] = r * std::sin(b);
        *kind = 1;
    }
}

}  // namespace

void setpa3(glbvar *rec, float xa, float xe, float ya, float ye, float za, float ze)
{
    const float se[3][2] = {{xa, xe}, {ya, ye}, {za, ze}};
    // On a log axis box_scl keeps the exponents, because box_coord takes the logarithm of the data
    // first, while chk3 must hold plain user values for the comparison in chksc3. Exponents 0 and
    // 3 give the limits 1 and 1000.
    for (int k = 0; k < 3; k++) {
        rec->plot3d.box_scl[k][0] = se[k][0];
        rec->plot3d.box_scl[k][1] = se[k][1];
        float lo = se[k][0], hi = se[k][1];
        if (rec->axdraw.log[k] != 0) {
            if (rec->axsys.auto_scale[k] != 0) {
                lo = rec->axsys.data_min[k];
                hi = rec->axsys.data_max[k];
            } else {
                lo = static_cast<float>(std::pow(10.0, static_cast<double>(lo)));
                hi = static_cast<float>(std::pow(10.0, static_cast<double>(hi)));
            }
        }
        // A descending axis keeps its direction in box_scl; only the check limits are put in
        // ascending order, since chksc3 tests low <= value <= high.
        if (lo > hi) std::swap(lo, hi);
        rec->plot3d.chk3[k][0] = lo;
        rec->plot3d.chk3[k][1] = hi;
    }
}

void svuabs(glbvar *rec, float xa, float xe, float ya, float ye, float za, float ze)
{
    tvx_plot3d &s = rec->plot3d;
    const float se[3][2] = {{xa, xe}, {ya, ye}, {za, ze}};
    const float *len = rec->view.box_len;
    if (s.focus_kind == 0) {
        s.focus[0] = s.focus[1] = s.focus[2] = 0.0f;
    } else {
        to_box(rec, &s.focus_kind, s.focus, se);
    }
    bool use_default = s.view_kind == 0;
    if (!use_default) {
        to_box(rec, &s.view_kind, s.view_point, se);
        // The faces count as inside, so an eye exactly on the box is also replaced by the default,
        // with warning 33.
        bool inside = true;
        for (int k = 0; k < 3; k++)
            if (!(s.view_point[k] >= -len[k] / 2.0f && s.view_point[k] <= len[k] / 2.0f)) inside = false;
        if (inside) {
            warnin(33);
            use_default = true;
        }
    }
    // The default scales with each box length: a 2 by 2 by 2 box is seen from (4, -5, 4).
    if (use_default) {
        s.view_point[0] = 2.0f * len[0];
        s.view_point[1] = -2.5f * len[1];
        s.view_point[2] = 2.0f * len[2];
    }
    for (tvx_lamp &l : rec->light.lamp) {
        to_box(rec, &l.pos_kind, l.pos, se);
        l.box_valid = 0;
    }
}

void qqgmat(float ex, float ey, float ez, float fx, float fy, float fz, float up, float halfangle, float front,
            float back, float matrix[4][4])
{
    const double Ex = ex, Ey = ey, Ez = ez;
    const double n = front, b = back;
    // Half the width of the view volume at the front plane; halfangle is in radians.
    const double T = std::tan(static_cast<double>(halfangle)) * n;
    const double dx = Ex - fx, dy = Ey - fy, dz = Ez - fz;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double c = std::cos(static_cast<double>(up)), s = std::sin(static_cast<double>(up));
    double m[4][4] = {};
    // With the eye straight above or below the focus, dx / r and dy / r have no usable value, so x
    // serves as right and y as up, both turned by the up angle.
    if (r < 1e-6) {
        const double r0[4] = {c, -s, 0.0, -c * Ex + s * Ey};
        const double r1[4] = {s, c, 0.0, -s * Ex - c * Ey};
        const double r2[4] = {0.0, 0.0, -1.0, Ez};
        for (int k = 0; k < 4; k++) {
            m[0][k] = r0[k];
            m[1][k] = r1[k];
            m[2][k] = r2[k];
        }
    } else {
        const double q = std::sqrt(r * r + dz * dz);
        const double ca = dx / r, sa = dy / r, cb = r / q, sb = dz / q;
        const double P = Ex * sa - Ey * ca, Q = -Ex * ca - Ey * sa;
        const double R = -Ez * cb - sb * Q, W = -Ez * sb + Q * cb;
        const double right[4] = {-sa, ca, 0.0, P};
        const double upv[4] = {-sb * ca, -sb * sa, cb, R};
        // This row yields the distance in front of the eye along the view direction, and zero at
        // the eye itself.
        const double r2[4] = {-cb * ca, -cb * sa, -sb, -W};
        for (int k = 0; k < 4; k++) {
            m[0][k] = c * right[k] - s * upv[k];
            m[1][k] = s * right[k] + c * upv[k];
            m[2][k] = r2[k];
        }
    }
    const double A = T / n;
    double D, K;
    // A negative back distance means no back plane: Z / W is then 1 - front / distance, which
    // nears 1 far away. Otherwise it runs from 0 at the front plane to 1 at the back plane; with
    // front 1 and back 4, a point at distance 2 gets 0.5 / 0.75 = 0.667.
    if (b < 0.0) {
        D = T / n;
        K = -T;
    } else {
        const double g = 1.0 - n / b;
        D = T / (n * g);
        K = -T / g;
    }
    // W is the distance times the tangent of the half angle, so it must be taken from the row
    // before that row is scaled for depth, and K is added only after both.
    for (int k = 0; k < 4; k++) {
        m[3][k] = A * m[2][k];
        m[2][k] = D * m[2][k];
    }
    m[2][3] += K;
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 4; k++) matrix[i][k] = static_cast<float>(m[i][k]);
}

extern "C" void graf3d(float xa, float xe, float xor_, float xstp, float ya, float ye, float yor, float ystp, float za,
                       float ze, float zor, float zstp)
try {
    glbvar *rec = jqqlev(1, 1, "GRAF3D");
    if (rec == nullptr) return;
    float *v[3][4] = {{&xa, &xe, &xor_, &xstp}, {&ya, &ye, &yor, &ystp}, {&za, &ze, &zor, &zstp}};
    int bad = 0;
    // Gets pointers to the parameters, so everything below works with the values gscale leaves
    // there. All three axes are checked before giving up, and the level is raised only when none
    // is bad.
    for (int k = 0; k < 3; k++) {
        gscale(rec, v[k][0], v[k][1], v[k][2], v[k][3], k + 1);
        // A 2-unit axis at the page origin cannot leave the page: only the
        // scaling is checked.
        bad += erraxs(rec, *v[k][0], *v[k][1], *v[k][2], *v[k][3], 2, 1, 1) != 0 ? 1 : 0;
    }
    if (bad != 0) return;
    tvx_plot3d &s = rec->plot3d;
    for (int k = 0; k < 3; k++) {
        s.box_scl[k][2] = *v[k][2];
        s.box_scl[k][3] = *v[k][3];
    }
    rec->base.level = 3;
    rec->axsys.type = 3;
    tvx_axdraw &p = rec->axdraw;
    tvx_view &vw = rec->view;
    vw.centre_x = static_cast<float>(p.pos_x) + 0.5f * static_cast<float>(p.len[0]);
    // Plot y counts downwards and pos_y is the lower edge, so the centre lies above it: pos_y 2000
    // with length 1000 gives 1500.
    vw.centre_y = static_cast<float>(p.pos_y) - 0.5f * static_cast<float>(p.len[1]);
    // The shorter side sets the scale for both directions, which keeps the projection undistorted.
    vw.half_scale = 0.5f * static_cast<float>(std::min(p.len[0], p.len[1]));
    setpa3(rec, xa, xe, ya, ye, za, ze);
    if (p.centre == 1) {
        // The value 2 holds only while newori runs; the caller's setting must be back before the
        // test that decides on the labels.
        const int saved = p.no_axes;
        p.no_axes = 2;
        newori(rec);
        p.centre = 2;
        p.no_axes = saved;
    }
    // Must run before qqgmat, which expects eye and focus in box coordinates.
    svuabs(rec, xa, xe, ya, ye, za, ze);
    qqgmat(s.view_point[0], s.view_point[1], s.view_point[2], s.focus[0], s.focus[1], s.focus[2], s.up_angle,
           s.half_angle, s.front_clip, s.back_clip, vw.matrix);
    setclp(rec);
    if (p.no_axes == 0) qqlab3(rec);
} catch (...) {
    // No exception may leave through the C interface.
    qqexcp();
}

extern "C" void axis3d(float x, float y, float z)
{
    glbvar *rec = chkini("AXIS3D");
    // Written as a negated test so that NaN is refused too.
    if (!(x > 0.0f && y > 0.0f && z > 0.0f)) {
        warnin(2);
        return;
    }
    rec->view.box_len[0] = x;
    rec->view.box_len[1] = y;
    rec->view.box_len[2] = z;
}

extern "C" void ax3len(int nx, int ny, int nz)
{
    glbvar *rec = jqqlev(1, 1, "AX3LEN");
    if (rec == nullptr) return;
    // Checked before axslen, so a bad nz leaves the other two lengths untouched.
    if (jqqval(nz, 2, rec->base.page_h) != 0) return;
    axslen(nx, ny);
    rec->axdraw.len[2] = nz;
}

extern "C" void view3d(float x, float y, float z, const char *kind)
{
    glbvar *rec = chkini("VIEW3D");
    const int k = jqqind("ABS +USER+ANGL", 3, kind);
    if (k == 0) return;
    tvx_plot3d &s = rec->plot3d;
    // The keyword's position is the kind that to_box tests. Conversion waits for graf3d, since the
    // axis limits are not known yet.
    s.view_kind = k;
    s.view_point[0] = x;
    s.view_point[1] = y;
    s.view_point[2] = z;
}

extern "C" void vfoc3d(float x, float y, float z, const char *kind)
{
    glbvar *rec = chkini("VFOC3D");
    const int k = jqqind("ABS +USER", 2, kind);
    if (k == 0) return;
    tvx_plot3d &s = rec->plot3d;
    s.focus_kind = k;
    s.focus[0] = x;
    s.focus[1] = y;
    s.focus[2] = z;
}

extern "C" void vup3d(float a)
{
    glbvar *rec = chkini("VUP3D");
    rec->plot3d.up_angle = 3.1415927f * a / 180.0f;
}

extern "C" void vang3d(float a)
{
    glbvar *rec = chkini("VANG3D");
    if (!(a > 0.0f && a < 180.0f)) {
        warnin(2);
        return;
    }
    // Takes the full opening angle and stores half of it in radians: 60 becomes about 0.5236. At
    // 180 the tangent in qqgmat would have no bound.
    rec->plot3d.half_angle = 3.1415927f * a / 360.0f;
}

extern "C" void vclp3d(float front, float back)
{
    glbvar *rec = chkini("VCLP3D");
    tvx_plot3d &s = rec->plot3d;
    if (front > 0.0f)
        s.front_clip = front;
    else
        warnin(2);
    if (back <= 0.0f)
        s.back_clip = -1.0f;
    else if (back > front)
        s.back_clip = back;
    else
        warnin(2);
}

extern "C" void clip3d(const char *keyword)
{
    glbvar *rec = chkini("CLIP3D");
    const int k = jqqind("WORL+EYE ", 2, keyword);
    // WORL becomes 0 and EYE 1, the values project_for_zbuffer compares with; an unknown keyword
    // keeps the old mode.
    if (k != 0) rec->plot3d.clip_mode = k - 1;
}

extern "C" void labl3d(const char *keyword)
{
    glbvar *rec = chkini("LABL3D");
    const int k = jqqind("STAN+HORI+PARA+OTHE", 4, keyword);
    if (k != 0) rec->plot3d.label_orient = k - 1;
}

extern "C" void flab3d(void)
{
    glbvar *rec = chkini("FLAB3D");
    rec->plot3d.corner_labels = 0;
}
