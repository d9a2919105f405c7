// The depth store of faces drawn back to front (painter's method): created
// for n polygons of m vertices, filled face by face, then drawn and
// released.
#ifndef TORVEX_DEPTHSORT_H
#define TORVEX_DEPTHSORT_H

#include "glbvar.h"

// Creates the store; *status 1 (after warning 53) when there is no memory.
void dbfini(int m, int n, int *status);
// Projects and stores one face of k vertices in box coordinates.
void qqds3d(glbvar *rec, const float *x, const float *y, const float *z, int k, int colour);
// Draws the stored faces from the farthest to the nearest and releases the
// store; m = 3 triangles, otherwise quadrilaterals.
void dbffin(glbvar *rec, int m);

#endif
