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
// The gate of the routines that need the 3-D box system: the record at
// level 3, or null after warning 35 when the axis system is not graf3d's.
glbvar *box_gate(const char *name);
// A user point to box coordinates (the box centred on the origin).
void qqpos3(glbvar *rec, float x, float y, float z, float *x3, float *y3, float *z3);

// 3-D axis system: start and end values and the scaling-check limits;
// view point, focus and lights into box coordinates; the view matrix.
void setpa3(glbvar *rec, float xa, float xe, float ya, float ye, float za, float ze);
void svuabs(glbvar *rec, float xa, float xe, float ya, float ye, float za, float ze);
void qqgmat(float ex, float ey, float ez, float fx, float fy, float fz, float up, float halfangle, float front,
            float back, float matrix[4][4]);
// A user point to plot coordinates, with the page-origin flip.
void qqrel3(glbvar *rec, float x, float y, float z, float *xp, float *yp);
// Clips a homogeneous segment to the view volume in place: 1 visible.
int qqclp3(float *x1, float *y1, float *z1, float *w1, float *x2, float *y2, float *z2, float *w2);
// Z-buffer hand-over of a box triangle, a box segment and a plot triangle.
void qqtr3d(glbvar *rec, const float bx[3], const float by[3], const float bz[3], const int colour[3]);
void qqln3d(glbvar *rec, float bx1, float by1, float bz1, float bx2, float by2, float bz2, int colour);
void qqtr2d(glbvar *rec, const float xp[3], const float yp[3], const int colour[3]);

// The current 3-D point: move to and draw to a box point, clipped against
// the box (or the view volume in EYE mode); polyl3 draws user points.
void qqst3d(glbvar *rec, float x, float y, float z);
void qqcn3d(glbvar *rec, float x, float y, float z);
void polyl3(glbvar *rec, const float *x, const float *y, const float *z, int n);
// Intersection of a segment with the plane z = c (xycut3), y = c (xzcut3)
// or x = c (yzcut3): 0 with the two free coordinates, 1 when the segment
// is parallel to the plane and off it.
int xycut3(float x1, float y1, float z1, float x2, float y2, float z2, float c, float *x, float *y);
int xzcut3(float x1, float y1, float z1, float x2, float y2, float z2, float c, float *x, float *z);
int yzcut3(float x1, float y1, float z1, float x2, float y2, float z2, float c, float *y, float *z);

// Plane mode: 2-D drawing goes into the box plane with the corners p1,
// p2 and p3 (level 1), and back to the 3-D axis system (level 3).
void plane_begin(glbvar *rec, const float p1[3], const float p2[3], const float p3[3]);
void plane_end(glbvar *rec);
// The axes of the 3-D box: the standard labelling in the box faces, the
// oriented labelling of projected axes, one oriented axis, and the
// labelling graf3d draws by the label orientation.
void grflab(glbvar *rec, float xa, float xe, float xor_, float xstp, float ya, float ye, float yor, float ystp,
            float za, float ze, float zor, float zstp);
void grflab2(glbvar *rec, float xa, float xe, float xor_, float xstp, float ya, float ye, float yor, float ystp,
             float za, float ze, float zor, float zstp);
void qqax3d(glbvar *rec, float a, float e, float first, float step, const char *name, int side, int log, float f1,
            float f2, float theta, float phi, int axis);
void qqlab3(glbvar *rec);
// 1 when an axis is logarithmic and one of its values is not positive
// (warning 27), checked for X, then Y, then Z.
int jqqlg3(glbvar *rec, const float *x, const float *y, const float *z, int n);

// Colour index 0..255 of a box point with normal (nx, ny, nz) under the
// lights; the current colour while lighting is off.
int qqglit(glbvar *rec, float x, float y, float z, float nx, float ny, float nz);

#endif
