// Stand-in for the depth store until the depth sort is built: the store is
// always created, keeps no face and draws nothing.
#include "devices/depthsort.h"

void dbfini(int, int, int *status)
{
    if (status != nullptr) *status = 0;
}

void qqds3d(glbvar *, const float *, const float *, const float *, int, int) {}

void dbffin(glbvar *, int) {}
