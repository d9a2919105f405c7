// Stand-ins for the colour plots, surfaces and contours, until those are
// built: they keep their level rules and argument checks and draw an empty
// chart.
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

extern "C" {

void conmat(const float *, int nx, int ny, float)
{
    glbvar *rec = jqqlev(2, 3, "CONMAT");
    if (rec == nullptr) return;
    if (nx < 2 || ny < 2) warni1(2, nx < ny ? nx : ny);
}

} // extern "C"
