// Plane mode: between grfini and grffin every 2-D routine draws into a
// face of the 3-D box, the polyline pipeline mapping the 2-D axis
// rectangle onto the face; grid3d rules grid lines on the box faces so.
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

void plane_begin(glbvar *rec, const float p1[3], const float p2[3], const float p3[3])
{
    // Points already in the buffer keep the projection they were made with.
    qqstrk(rec);
    tvx_view &v = rec->view;
    for (int k = 0; k < 3; k++) {
        v.plane_q[k] = p1[k];
        v.plane_e1[k] = p2[k] - p1[k];
        v.plane_e2[k] = p3[k] - p2[k];
    }
    v.plane3d = 1;
    rec->base.level = 1;
}

void plane_end(glbvar *rec)
{
    qqstrk(rec);
    rec->view.plane3d = 0;
    rec->axsys.type = 3;
    rec->base.level = 3;
}

namespace {

// One face: the 2-D axis system of the scalings of axes h (horizontal) and
// v (vertical) spread over the face with the corners p1 (lower left), p2
// (lower right) and p3 (upper right), and its grid.
void grid_face(glbvar *rec, int h, int v, const float p1[3], const float p2[3], const float p3[3], int ix, int iy)
{
    tvx_axdraw &p = rec->axdraw;
    tvx_axsys &s = rec->axsys;
    const float(*scl)[4] = rec->plot3d.box_scl;
    // The 2-D system takes the log flags of the face's axes, and the
    // scalings as graf3d fixed them (no second automatic scaling).
    const int logs[3] = {p.log[0], p.log[1], p.log[2]};
    const int auto0 = s.auto_scale[0], auto1 = s.auto_scale[1];
    p.log[0] = logs[h];
    p.log[1] = logs[v];
    s.auto_scale[0] = s.auto_scale[1] = 0;
    plane_begin(rec, p1, p2, p3);
    // graf3d has reported the order of these scalings already.
    s.quiet_order = 1;
    graf(scl[h][0], scl[h][1], scl[h][2], scl[h][3], scl[v][0], scl[v][1], scl[v][2], scl[v][3]);
    s.quiet_order = 0;
    if (rec->base.level == 2) grid(ix, iy);
    plane_end(rec);
    p.log[0] = logs[0];
    p.log[1] = logs[1];
    s.auto_scale[0] = auto0;
    s.auto_scale[1] = auto1;
}

}  // namespace

extern "C" void grfini(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3)
{
    glbvar *rec = box_gate("GRFINI");
    if (rec == nullptr) return;
    const float p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2}, p3[3] = {x3, y3, z3};
    plane_begin(rec, p1, p2, p3);
}

extern "C" void grffin(void)
{
    glbvar *rec = jqqlev(1, 3, "GRFFIN");
    if (rec == nullptr) return;
    if (rec->view.plane3d != 1) {
        warnin(34);
        return;
    }
    plane_end(rec);
}

extern "C" void grid3d(int ixgrid, int iygrid, const char *option)
try {
    glbvar *rec = box_gate("GRID3D");
    if (rec == nullptr) return;
    if (ixgrid < 0) {
        warni1(2, ixgrid);
        ixgrid = 0;
    }
    if (iygrid < 0) {
        warni1(2, iygrid);
        iygrid = 0;
    }
    int opt = jqqind("ALL +BACK+BOTT", 3, option);
    if (opt == 0) opt = 1;
    tvx_axdraw &p = rec->axdraw;
    const int no_axes = p.no_axes;
    p.no_axes = 1;
    const float hx = rec->view.box_len[0] / 2.0f, hy = rec->view.box_len[1] / 2.0f,
                hz = rec->view.box_len[2] / 2.0f;
    if (opt != 2) {
        const float a[3] = {-hx, -hy, -hz}, b[3] = {hx, -hy, -hz}, c[3] = {hx, hy, -hz};
        grid_face(rec, 0, 1, a, b, c, ixgrid, iygrid);
    }
    if (opt != 3) {
        const float ex = rec->plot3d.view_point[0], ey = rec->plot3d.view_point[1];
        // The faces x = -hx or +hx (Y across, Z up) and y = -hy or +hy
        // (X across, Z up) that lie behind the box as seen from the eye.
        auto x_face = [&](float x) {
            const float a[3] = {x, -hy, -hz}, b[3] = {x, hy, -hz}, c[3] = {x, hy, hz};
            grid_face(rec, 1, 2, a, b, c, ixgrid, iygrid);
        };
        auto y_face = [&](float y) {
            const float a[3] = {-hx, y, -hz}, b[3] = {hx, y, -hz}, c[3] = {hx, y, hz};
            grid_face(rec, 0, 2, a, b, c, ixgrid, iygrid);
        };
        if (ex > 0.0f && ey < 0.0f) {
            x_face(-hx);
            y_face(hy);
        } else if (ex > 0.0f && ey > 0.0f) {
            y_face(-hy);
            x_face(-hx);
        } else if (ex < 0.0f && ey > 0.0f) {
            y_face(-hy);
            x_face(hx);
        } else if (ex < 0.0f && ey < 0.0f) {
            y_face(hy);
            x_face(hx);
        }
    }
    p.no_axes = no_axes;
} catch (...) {
    qqexcp();
}
