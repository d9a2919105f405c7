// The depth store of faces drawn back to front (painter's method): created
// for n polygons of m vertices, filled face by face, then sorted, drawn
// from the farthest to the nearest and released.
#ifndef TORVEX_DEPTHSORT_H
#define TORVEX_DEPTHSORT_H

#include "glbvar.h"

// Creates the store; *status 1 (after warning 53) when there is no memory.
// A store left from an earlier dbfini is released first.
void dbfini(int m, int n, int *status);
// Draws the stored faces from the farthest to the nearest and releases the
// store; m = 3 triangles, otherwise quadrilaterals. Nothing without a store.
void dbffin(glbvar *rec, int m);

// The store itself. qqsini: mode 0 creates it for n polygons of m vertices
// (*status 1 without memory), 1 releases it, 2 sorts it, 3 gives the
// number stored in *status. qqsput stores a polygon of plot coordinates
// (*status 1 when full); qqsget gives the k-th from the farthest (*status
// 1 when k is not below the number stored).
void qqsini(int mode, int m, int n, int *status);
void qqsput(const float *x, const float *y, float key, int colour, int *status);
// The same for a polygon of nvert vertices: the store's other vertices
// repeat the last one.
void qqsput(const float *x, const float *y, int nvert, float key, int colour, int *status);
void qqsget(float *x, float *y, int k, int *colour, int *status);
// Sorts index[0..n-1] by ascending key.
void qquick(const float *keys, int *index, int n);

#endif
