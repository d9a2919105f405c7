// Lines in the 3-D axis system: a current 3-D point with move and draw
// operations that clip each segment against the box (or, in EYE mode,
// against the view volume) and feed the visible part, projected, into the
// polyline pipeline; the box outline, arrows and the z-buffer primitives.
#include <algorithm>
#include <cmath>

#include "devices/depthsort.h"
#include "devices/devices.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

// Level 3 alone is not enough, the axis system must be of type 3 as well. plane_begin sets level
// 1, so a call straight after grfini is refused; plane_end restores both values.
glbvar *box_gate(const char *name)
{
    glbvar *rec = jqqlev(3, 3, name);
    if (rec == nullptr) return nullptr;
    if (rec->axsys.type != 3) {
        warnin(35);
        return nullptr;
    }
    return rec;
}

namespace {

// Plot position of homogeneous view coordinates; false when the point
// has no position (at or behind the eye).
bool plot_of(const glbvar *rec, float x, float y, float w, float *xp, float *yp)
{
    if (!(w > 1e-6f)) return false;
    *xp = rec->view.half_scale * x / w + rec->view.centre_x;
    *yp = rec->view.centre_y - rec->view.half_scale * y / w;
    return true;
}

bool box_plot(glbvar *rec, float bx, float by, float bz, float *xp, float *yp)
{
    float X, Y, Z, W;
    qqgsc3(rec, bx, by, bz, &X, &Y, &Z, &W);
    return plot_of(rec, X, Y, W, xp, yp);
}

glbvar *zbuffer_gate(const char *name)
{
    glbvar *rec = box_gate(name);
    if (rec == nullptr) return nullptr;
    if (rec->image.zbuffer != 1) {
        qqserr("no initialization of z-buffer");
        warnin(101);
        return nullptr;
    }
    return rec;
}

}  // namespace

// Finds where the line through both points meets the plane z = c, and returns 1 when there is no
// such point. t is not limited to 0..1, so the caller makes sure that the plane lies between the
// ends. With z from 0 to 4, c = 1 and x from 0 to 8, t is 0.25 and x is 2.
int xycut3(float x1, float y1, float z1, float x2, float y2, float z2, float c, float *x, float *y)
{
    if (std::fabs(z1 - z2) >= 1e-35f) {
        const float t = (c - z1) / (z2 - z1);
        *x = x1 + t * (x2 - x1);
        *y = y1 + t * (y2 - y1);
        return 0;
    }
    // The segment runs within the plane, so any point of it would do and the first end is taken.
    if (std::fabs(c - z1) < 1e-35f) {
        *x = x1;
        *y = y1;
        return 0;
    }
    return 1;
}

int xzcut3(float x1, float y1, float z1, float x2, float y2, float z2, float c, float *x, float *z)
{
    return xycut3(x1, z1, y1, x2, z2, y2, c, x, z);
}

int yzcut3(float x1, float y1, float z1, float x2, float y2, float z2, float c, float *y, float *z)
{
    return xycut3(y1, z1, x1, y2, z2, x2, c, y, z);
}

// cur holds view coordinates in clip mode 1 and box coordinates otherwise, so the mode must not
// change between this move and the draws that follow. The arguments are box coordinates in both
// modes.
void qqst3d(glbvar *rec, float x, float y, float z)
{
    tvx_plot3d &s = rec->plot3d;
    float X, Y, Z, W;
    qqgsc3(rec, x, y, z, &X, &Y, &Z, &W);
    if (s.clip_mode == 1) {
        s.cur_out = qqcsc3(X, Y, Z, W);
        s.cur[0] = X, s.cur[1] = Y, s.cur[2] = Z, s.cur[3] = W;
    } else {
        int c1, c2, c3;
        s.cur_out = chkvl3(rec, x, y, z, &c1, &c2, &c3);
        s.cur[0] = x, s.cur[1] = y, s.cur[2] = z, s.cur[3] = 1.0f;
    }
    float xp, yp;
    // No move is sent for a point outside; qqcn3d then starts the line where it enters the visible
    // volume.
    if (s.cur_out == 0 && plot_of(rec, X, Y, W, &xp, &yp)) strtqq(rec, xp, yp);
}

void qqcn3d(glbvar *rec, float x, float y, float z)
{
    tvx_plot3d &s = rec->plot3d;
    if (s.clip_mode == 1) {
        float X2, Y2, Z2, W2;
        qqgsc3(rec, x, y, z, &X2, &Y2, &Z2, &W2);
        const int o2 = qqcsc3(X2, Y2, Z2, W2), o1 = s.cur_out;
        float x1 = s.cur[0], y1 = s.cur[1], z1 = s.cur[2], w1 = s.cur[3];
        float x2 = X2, y2 = Y2, z2 = Z2, w2 = W2;
        // The uncut end becomes the current point before clipping, so the next segment starts at
        // the true point even when this one is invisible. o1 had to be read before cur_out is
        // overwritten.
        s.cur[0] = X2, s.cur[1] = Y2, s.cur[2] = Z2, s.cur[3] = W2;
        s.cur_out = o2;
        // With both ends inside nothing needs cutting. Otherwise qqclp3 shortens the segment in
        // place, and 0 means that no part is visible.
        if (o1 != 0 || o2 != 0) {
            if (qqclp3(&x1, &y1, &z1, &w1, &x2, &y2, &z2, &w2) == 0) return;
        }
        float xp, yp;
        // Inside the view volume w is positive, unless the volume itself
        // degenerates; such pieces are left out.
        if (o1 != 0) {
            // The first end was outside, so the polyline restarts at the cut point; had it been
            // inside, qqst3d or the last draw would have led there already.
            if (!plot_of(rec, x1, y1, w1, &xp, &yp)) return;
            strtqq(rec, xp, yp);
        }
        if (plot_of(rec, x2, y2, w2, &xp, &yp)) connqq(rec, xp, yp);
        return;
    }
    float p1[3] = {s.cur[0], s.cur[1], s.cur[2]}, p2[3] = {x, y, z};
    int c1, c2, c3;
    s.cur[0] = x, s.cur[1] = y, s.cur[2] = z, s.cur[3] = 1.0f;
    s.cur_out = chkvl3(rec, x, y, z, &c1, &c2, &c3);
    const float *len = rec->view.box_len;
    bool moved = false;
    // Each pass cuts one end at one face; six faces bound the passes.
    for (int pass = 0; pass < 8; pass++) {
        int a[3], b[3];
        const int na = chkvl3(rec, p1[0], p1[1], p1[2], &a[0], &a[1], &a[2]);
        const int nb = chkvl3(rec, p2[0], p2[1], p2[2], &b[0], &b[1], &b[2]);
        if (na == 0 && nb == 0) break;
        // Both ends lie beyond the same face, so the segment misses the box. Code 2 means within
        // the range of that axis.
        for (int k = 0; k < 3; k++)
            if (a[k] == b[k] && a[k] != 2) return;
        float *p = na != 0 ? p1 : p2;
        const int *code = na != 0 ? a : b;
        int k = 0;
        while (code[k] == 2) k++;
        // Code 1 stands for the lower face, the remaining code for the upper. With a length of 20,
        // x from -15 to 5 is cut at c = -10, a quarter of the way along.
        const float c = code[k] == 1 ? -len[k] / 2.0f : len[k] / 2.0f;
        float u, v;
        int r;
        if (k == 0)
            r = yzcut3(p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], c, &u, &v);
        else if (k == 1)
            r = xzcut3(p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], c, &u, &v);
        else
            r = xycut3(p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], c, &u, &v);
        if (r != 0) return;
        // The cut coordinate takes the face value itself, so that rounding in the interpolation
        // cannot leave it beyond the face.
        if (k == 0) p[0] = c, p[1] = u, p[2] = v;
        if (k == 1) p[0] = u, p[1] = c, p[2] = v;
        if (k == 2) p[0] = u, p[1] = v, p[2] = c;
        if (p == p1) moved = true;
        if (pass == 7) return;  // rounding kept the segment from settling on the box
    }
    float xp, yp;
    if (moved) {
        if (!box_plot(rec, p1[0], p1[1], p1[2], &xp, &yp)) return;
        strtqq(rec, xp, yp);
    }
    if (box_plot(rec, p2[0], p2[1], p2[2], &xp, &yp)) connqq(rec, xp, yp);
}

// Takes user coordinates, unlike qqst3d and qqcn3d, and converts each point with qqpos3. A single
// point is just a move, and n below 1 draws nothing.
void polyl3(glbvar *rec, const float *x, const float *y, const float *z, int n)
{
    for (int i = 0; i < n; i++) {
        float bx, by, bz;
        qqpos3(rec, x[i], y[i], z[i], &bx, &by, &bz);
        if (i == 0)
            qqst3d(rec, bx, by, bz);
        else
            qqcn3d(rec, bx, by, bz);
    }
}

extern "C" void strt3d(float x, float y, float z)
{
    glbvar *rec = jqqlev(3, 3, "STRT3D");
    if (rec != nullptr) qqst3d(rec, x, y, z);
}

// Draws from the current point, which strt3d or an earlier draw must have set. The coordinates are
// box coordinates.
extern "C" void conn3d(float x, float y, float z)
{
    glbvar *rec = jqqlev(3, 3, "CONN3D");
    if (rec != nullptr) qqcn3d(rec, x, y, z);
}

extern "C" void box3d(void)
{
    glbvar *rec = box_gate("BOX3D");
    if (rec == nullptr) return;
    sclpax(rec, 0);
    const float hx = rec->view.box_len[0] / 2.0f, hy = rec->view.box_len[1] / 2.0f, hz = rec->view.box_len[2] / 2.0f;
    qqst3d(rec, -hx, -hy, -hz);
    // The ring draws nine of the twelve edges in one line: the bottom, one upright and the top.
    // The three uprights left over need a move each.
    const float ring[9][3] = {{hx, -hy, -hz}, {hx, hy, -hz},  {-hx, hy, -hz}, {-hx, -hy, -hz}, {-hx, -hy, hz},
                              {hx, -hy, hz},  {hx, hy, hz},   {-hx, hy, hz},  {-hx, -hy, hz}};
    for (const auto &p : ring) qqcn3d(rec, p[0], p[1], p[2]);
    const float edges[3][2][3] = {{{hx, -hy, hz}, {hx, -hy, -hz}},
                                  {{hx, hy, -hz}, {hx, hy, hz}},
                                  {{-hx, hy, hz}, {-hx, hy, -hz}}};
    for (const auto &e : edges) {
        qqst3d(rec, e[0][0], e[0][1], e[0][2]);
        qqcn3d(rec, e[1][0], e[1][1], e[1][2]);
    }
    sclpax(rec, 1);
}

// Projects just the two ends and then draws a 2-D arrow between them in whole plot coordinates.
extern "C" void vectr3(float x1, float y1, float z1, float x2, float y2, float z2, int ivec)
{
    glbvar *rec = jqqlev(3, 3, "VECTR3");
    if (rec == nullptr) return;
    float xa, ya, xb, yb;
    abs3pt(x1, y1, z1, &xa, &ya);
    abs3pt(x2, y2, z2, &xb, &yb);
    vector(nintqq(xa), nintqq(ya), nintqq(xb), nintqq(yb), ivec);
}

extern "C" void zbflin(float x1, float y1, float z1, float x2, float y2, float z2)
{
    glbvar *rec = zbuffer_gate("ZBFLIN");
    if (rec == nullptr) return;
    float a[3], b[3];
    qqpos3(rec, x1, y1, z1, &a[0], &a[1], &a[2]);
    qqpos3(rec, x2, y2, z2, &b[0], &b[1], &b[2]);
    qqln3d(rec, a[0], a[1], a[2], b[0], b[1], b[2], rec->colour.current);
}

extern "C" void zbftri(const float *x, const float *y, const float *z, const int *ic)
{
    glbvar *rec = zbuffer_gate("ZBFTRI");
    // The gate runs first, so its warnings come even when an array is null; a null array itself
    // ends the call silently.
    if (rec == nullptr || x == nullptr || y == nullptr || z == nullptr || ic == nullptr) return;
    float bx[3], by[3], bz[3];
    for (int i = 0; i < 3; i++) qqpos3(rec, x[i], y[i], z[i], &bx[i], &by[i], &bz[i]);
    qqtr3d(rec, bx, by, bz, ic);
}

// Splits the sphere into m bands of n four-sided cells. With smooth shading each cell goes to the
// z-buffer at once as two triangles; otherwise the cells are gathered in the depth store and drawn
// by dbffin at the end. Centre and radius are in user units, so unequal axis scalings give an
// ellipsoid in the box.
extern "C" void sphe3d(float xm, float ym, float zm, float r, int n, int m)
try {
    glbvar *rec = box_gate("SPHE3D");
    if (rec == nullptr) return;
    // n sectors and m bands: fewer than one of either is no sphere.
    if (n < 1 || m < 1) {
        warni1(2, n < 1 ? n : m);
        return;
    }
    const bool smooth = rec->bars.shade_surface != 0;
    // Smooth shading needs the z-buffer of a window or a raster.
    if (smooth && !qqdcap(rec, kCapRaster)) {
        warnin(40);
        return;
    }
    if (smooth && rec->image.zbuffer != 1) {
        qqserr("No initialization of z-buffer");
        warnin(101);
        return;
    }
    const int colour = rec->colour.current, pattern = rec->pattern.code;
    const int mesh = rec->bars.mesh_colour == -1 ? colour : rec->bars.mesh_colour;
    const int mesh_mode = rec->bars.mesh_mode;  // 0 OFF, 1 ON, 2 ONLY
    // A mesh alone fills its faces in the page's own colour, the lower of
    // the table's bound indices (the reversed screen exchanges both).
    const int background = std::min(rec->colour.bound_lo, rec->colour.bound_hi);
    // In mesh mode 2 the faces take the background colour, so lighting them would be wasted.
    const bool lit = rec->light.on != 0 && mesh_mode != 2;
    const double pi = rec->scale.pi;
    const double dlat = pi / m, dlon = 2.0 * pi / n;
    if (!smooth) {
        // Computed in double because the product can exceed an int: 50000 by 50000 cells is about
        // 2.5e9 and ends with warning 53. For 10 by 20 the size is 247, above the 200 faces put
        // in.
        const double cells = (static_cast<double>(m) + 1.5) * (static_cast<double>(n) + 1.5);
        if (cells > 2147483647.0) {
            warnin(53);
            return;
        }
        int status = 0;
        dbfini(4, static_cast<int>(cells), &status);
        if (status != 0) return;
    }
    qqshdp(rec, 16);
    // Solid faces drawn as hatch lines: dense enough to leave no gaps.
    rec->pattern.spacing = qqhspc(rec, 0.9999f);
    sclpax(rec, 0);
    float cx, cy, cz;
    qqpos3(rec, xm, ym, zm, &cx, &cy, &cz);
    auto edge = [&](const float *bx, const float *by, const float *bz, int a, int b) {
        if (mesh_mode != 0) qqln3d(rec, bx[a], by[a], bz[a], bx[b], by[b], bz[b], mesh);
    };
    for (int i = 0; i < m; i++) {
        const double lat = -pi / 2.0 + i * dlat;
        for (int j = 0; j < n; j++) {
            const double lon = j * dlon;
            // The corners run round the cell, so the polygon does not cross itself. In the first
            // and last band two corners meet at a pole and the cell is in effect a triangle.
            const double la[4] = {lat, lat + dlat, lat + dlat, lat};
            const double lo[4] = {lon, lon, lon + dlon, lon + dlon};
            float bx[4], by[4], bz[4];
            const int base = smooth && mesh_mode == 2 ? background : colour;
            int c[4] = {base, base, base, base};
            for (int k = 0; k < 4; k++) {
                const float ux = static_cast<float>(xm + r * std::cos(la[k]) * std::cos(lo[k]));
                const float uy = static_cast<float>(ym + r * std::cos(la[k]) * std::sin(lo[k]));
                const float uz = static_cast<float>(zm + r * std::sin(la[k]));
                qqpos3(rec, ux, uy, uz, &bx[k], &by[k], &bz[k]);
                if (lit) {
                    // The normal points from the centre to the corner, both in box coordinates. A
                    // vanishing length is left unscaled to avoid dividing by zero.
                    float nx = bx[k] - cx, ny = by[k] - cy, nz = bz[k] - cz;
                    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
                    if (len > 1e-30f) nx /= len, ny /= len, nz /= len;
                    c[k] = qqglit(rec, bx[k], by[k], bz[k], nx, ny, nz);
                }
            }
            if (!smooth) {
                int pc = colour;
                if (mesh_mode == 2) {
                    pc = background;
                } else if (lit) {
                    // A flat face has one colour, the rounded mean of its corners: 100, 101, 101,
                    // 101 gives 101.
                    pc = static_cast<int>((c[0] + c[1] + c[2] + c[3]) * 0.25 + 0.5);
                    if (rec->modes.screen_mode == 2) pc = pc == 255 ? 0 : (pc == 0 ? 255 : pc);
                }
                qqds3d(rec, bx, by, bz, 4, pc);
            } else {
                // The cell is cut along the diagonal from corner 0 to corner 2. That diagonal is
                // not passed to edge, so the mesh shows just the cell borders.
                const float tx[3] = {bx[0], bx[1], bx[2]}, ty[3] = {by[0], by[1], by[2]}, tz[3] = {bz[0], bz[1], bz[2]};
                const int tc[3] = {c[0], c[1], c[2]};
                qqtr3d(rec, tx, ty, tz, tc);
                edge(bx, by, bz, 0, 1);
                edge(bx, by, bz, 1, 2);
                const float ux[3] = {bx[0], bx[3], bx[2]}, uy[3] = {by[0], by[3], by[2]}, uz[3] = {bz[0], bz[3], bz[2]};
                const int uc[3] = {c[0], c[3], c[2]};
                qqtr3d(rec, ux, uy, uz, uc);
                edge(bx, by, bz, 0, 3);
                edge(bx, by, bz, 3, 2);
            }
        }
    }
    if (!smooth) {
        qqsclr(rec, mesh);
        const int outline = rec->plot3d.poly_outline;
        // The mesh of flat faces comes from this flag, which must stay set until dbffin has drawn
        // them; the earlier setting is put back afterwards.
        rec->plot3d.poly_outline = mesh_mode != 0 ? 1 : 0;
        dbffin(rec, 4);
        rec->plot3d.poly_outline = outline;
    }
    sclpax(rec, 1);
    // Puts back the colour and pattern in force at the call, in place of the mesh colour and
    // pattern 16.
    qqsclr(rec, colour);
    qqshdp(rec, pattern);
} catch (...) {
    qqexcp();
}
