// The grid of meridians and parallels of a map and the circular frame of
// azimuthal maps.
#include <cmath>

#include "kernel/kernel.h"
#include "maps/maps.h"
#include "torvex.h"

namespace {

// More grid lines than any map needs; a tiny step draws no more.
constexpr int kMaxLines = 10000;

// One parallel (along = false) or meridian from lo to hi at the fixed
// coordinate v: one segment on cylindrical maps, else whole-degree steps.
void grid_line(glbvar *rec, bool meridian, float v, float lo, float hi)
{
    const bool cyl = map_cylindrical(rec->view.projection);
    if (meridian)
        movemp(rec, v, lo);
    else
        movemp(rec, lo, v);
    if (cyl) {
        if (meridian)
            pjdraw(rec, v, hi);
        else
            pjdraw(rec, hi, v);
        return;
    }
    for (float t = lo + 1.0f; t <= hi + 0.0001f; t += 1.0f) {
        if (meridian)
            pjdraw(rec, v, t);
        else
            pjdraw(rec, t, v);
    }
}

// Lines from first + k step upwards while at most hi, then downwards while
// at least lo.
void grid_family(glbvar *rec, bool meridian, float first, float step, float lo, float hi, float from, float to)
{
    step = std::fabs(step);
    if (!(step > 0.0f) || !std::isfinite(step) || !std::isfinite(first)) return;
    for (int k = 0; k < kMaxLines; k++) {
        const float v = first + static_cast<float>(k) * step;
        if (v > hi) break;
        if (v >= lo) grid_line(rec, meridian, v, from, to);
    }
    for (int k = -1; k > -kMaxLines; k--) {
        const float v = first + static_cast<float>(k) * step;
        if (v < lo) break;
        if (v <= hi) grid_line(rec, meridian, v, from, to);
    }
}

}  // namespace

void frammp(glbvar *rec)
{
    if (!map_azimuthal(rec->view.projection)) return;
    const tvx_axdraw &p = rec->axdraw;
    const int cx = static_cast<int>(std::lround(rec->axsys.x_off));
    const int cy = static_cast<int>(std::lround(rec->axsys.y_off));
    const int r = (p.len[0] < p.len[1] ? p.len[0] : p.len[1]) / 2;
    const int n = p.frame < 0 ? -p.frame : p.frame;
    const int type = rec->pattern.type;
    rec->pattern.type = 0;
    for (int i = 0; i < n; i++) {
        const int ri = p.frame < 0 ? r - i : r + i;
        elpsln(rec, cx, cy, ri, ri, 0.0f, 360.0f, 0.0f, 0, 0);
    }
    rec->pattern.type = type;
}

extern "C" void gridmp(int ixgrid, int iygrid)
{
    glbvar *rec = jqqlev(2, 3, "GRIDMP");
    if (rec == nullptr) return;
    const tvx_axsys &s = rec->axsys;
    sclpax(rec, 0);
    float xlo = -180.0f, xhi = 180.0f, ylo = -90.0f, yhi = 90.0f;
    if (map_cylindrical(rec->view.projection)) {
        xlo = s.x_scl[0];
        xhi = s.x_scl[1];
        ylo = s.y_scl[0];
        yhi = s.y_scl[1];
    }
    if (iygrid > 0) {
        const float dy = s.y_scl[3] / static_cast<float>(iygrid);
        grid_family(rec, false, s.y_scl[2], dy, ylo, yhi, xlo, xhi);
    }
    if (ixgrid > 0) {
        const float dx = s.x_scl[3] / static_cast<float>(ixgrid);
        grid_family(rec, true, s.x_scl[2], dx, xlo, xhi, ylo, yhi);
    }
    qqstrk(rec);
    sclpax(rec, 1);
}
