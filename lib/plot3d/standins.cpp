// Stand-ins for the colour plots, surfaces and contours, until those are
// built: they keep their level rules and argument checks and draw an empty
// chart.
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

namespace {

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

void surmat(const float *, int nx, int ny, int, int)
{
    glbvar *rec = jqqlev(3, 3, "SURMAT");
    if (rec == nullptr) return;
    matrix_ok(rec, nx, ny, true);
}

void conmat(const float *, int nx, int ny, float)
{
    glbvar *rec = jqqlev(2, 3, "CONMAT");
    if (rec == nullptr) return;
    if (nx < 2 || ny < 2) warni1(2, nx < ny ? nx : ny);
}

} // extern "C"
