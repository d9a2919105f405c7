// Filled triangles of the depth store through the general polygon fill,
// which every device has.
#include "devices/depthsort.h"
#include "kernel/kernel.h"

void qqftri(glbvar *rec, const float x[3], const float y[3], int colour)
{
    float fx[3] = {x[0], x[1], x[2]}, fy[3] = {y[0], y[1], y[2]};
    qqsclr(rec, colour);
    arealx(rec, fx, fy, 3);
    dareaf(rec, fx, fy, 3);
}
