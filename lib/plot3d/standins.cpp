// Stand-ins for the colour plots, surfaces and contours, until those are
// built: they keep their level rules and argument checks and draw an empty
// chart. graf3 opens its axis system (level 3) so that the routines drawing
// into it and endgrf find it.
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

namespace {

void open_3d(const char *name, bool box)
{
    glbvar *rec = jqqlev(1, 1, name);
    if (rec == nullptr) return;
    rec->base.level = 3;
    if (box) {
        rec->axsys.type = 3;
    } else {
        rec->axsys.type = 0;
        rec->axsys.colour_sys = 1;
    }
}

// The matrix routines' own checks: the kind of axis system, then the sizes.
bool matrix_ok(glbvar *rec, int nx, int ny, bool box)
{
    if ((rec->axsys.type == 3) != box) {
        warnin(35);
        return false;
    }
    if (nx < 2 || ny < 2) {
        warni1(2, nx < 2 ? nx : ny);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

void graf3(float, float, float, float, float, float, float, float, float, float, float, float)
{
    open_3d("GRAF3", false);
}

void autres(int ixdim, int iydim)
{
    glbvar *rec = jqqlev(1, 1, "AUTRES");
    if (rec == nullptr) return;
    if (jqqval(ixdim, 2, 10000) != 0 || jqqval(iydim, 2, 10000) != 0) return;
    rec->plot3d.auto_res = 1;
    rec->plot3d.auto_nx = ixdim;
    rec->plot3d.auto_ny = iydim;
}

void crvmat(const float *, int nx, int ny, int ixpts, int iypts)
{
    glbvar *rec = jqqlev(3, 3, "CRVMAT");
    if (rec == nullptr || !matrix_ok(rec, nx, ny, false)) return;
    if (ixpts < 1 || iypts < 1) warni1(2, ixpts < 1 ? ixpts : iypts);
}

void surmat(const float *, int nx, int ny, int, int)
{
    glbvar *rec = jqqlev(3, 3, "SURMAT");
    if (rec == nullptr) return;
    matrix_ok(rec, nx, ny, true);
}

} // extern "C"
