// Stand-ins for the 3-D conversions that the 3-D bars use, until the 3-D
// axis system is built: no point is reported out of the scaling, and every
// point maps to the box centre.
#include "plot3d/plot3d.h"

void chksc3(glbvar *, const float *, const float *, const float *, int) {}

void qqpos3(glbvar *, float, float, float, float *x3, float *y3, float *z3)
{
    *x3 = 0.0f;
    *y3 = 0.0f;
    *z3 = 0.0f;
}
