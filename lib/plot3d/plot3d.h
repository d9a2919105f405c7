// Internal routines of the 3-D, colour-plot, contour and map subsystem that
// the kernel, device and 2-D routines call.
#ifndef TORVEX_PLOT3D_H
#define TORVEX_PLOT3D_H

#include "glbvar.h"

// Homogeneous view coordinates of a box point: the four rows of the view
// matrix applied to (x, y, z, 1).
void qqgsc3(glbvar *rec, float x, float y, float z, float *X, float *Y, float *Z, float *W);
// 1 when a homogeneous point lies outside the view volume, else 0.
int qqcsc3(float X, float Y, float Z, float W);
// Classifies a box point per axis (1 below, 2 within, 3 above the box) and
// returns the number of coordinates outside.
int chkvl3(glbvar *rec, float x, float y, float z, int *fx, int *fy, int *fz);
// Out-of-scaling report of 3-D points on the message stream.
void chksc3(glbvar *rec, const float *x, const float *y, const float *z, int n);
// Checks a user point against the 2-D axis limits: 0 inside, 1 x outside,
// 2 x inside and y outside; an outside point is reported on the message
// stream when data checks and warnings are on.
int ckpkt2(glbvar *rec, float x, float y);
// Projects a face of the 3-D box and puts it into the depth store: k = 3
// or 4 vertices (dropped when one lies outside the box or the view
// volume), or k = 5: four vertices kept unclipped with the key z[4].
void qqds3d(glbvar *rec, const float *x, const float *y, const float *z, int k, int colour);
// A user point to box coordinates (the box centred on the origin).
void qqpos3(glbvar *rec, float x, float y, float z, float *x3, float *y3, float *z3);

#endif
