// Internal routines of the map subsystem: projection formulas, map scaling
// and the user projection.
#ifndef TORVEX_MAPS_H
#define TORVEX_MAPS_H

#include <cstdint>
#include <cstdio>

#include "glbvar.h"

// A user map projection: replaces the two values it is given by address.
using UserProjection = void (*)(float *x, float *y);

// Projection families by code.
inline bool map_cylindrical(int code) { return code >= 0 && code <= 9; }
inline bool map_pseudo(int code) { return code >= 10 && code <= 19; }
inline bool map_conic(int code) { return code >= 20 && code <= 29; }
inline bool map_azimuthal(int code) { return code >= 30 && code <= 39; }

// Formulas in place. cylprj, ellprj and conprj take longitudes relative to
// the middle meridian; azipxy takes absolute ones.
void cylprj(glbvar *rec, float *x, float *y);
void ellprj(glbvar *rec, float *x, float *y);
// Longitude becomes the cone angle theta, latitude the cone radius rho.
void conprj(glbvar *rec, float *x, float *y);
// Longitude becomes the direction alpha, latitude the angular distance c
// from the map centre (radians).
void azipxy(glbvar *rec, float *x, float *y);
// Map radius of an angular distance c for the current azimuthal code.
float aziprj(glbvar *rec, float c);
// Clips angular distances at the sphere radius: 0 nothing to clip, -1 both
// beyond, 1 one end moved onto it.
int aziclp(glbvar *rec, float *c1, float *c2);
// Dispatches a point to the formula of the current family.
void pktprj(glbvar *rec, float *x, float *y);
// Polar distance of a latitude in degrees (from the south pole on a
// southern conic map).
float poldis(glbvar *rec, float lat);

// Checks a map scaling: 1 (after a warning) when refused, else 0.
int errmap(glbvar *rec, float xa, float xe, float ya, float ye);
// Sets the 2-D scaling, the map scale, origin and centre.
void setxyp(glbvar *rec, float xa, float xe, float ya, float ye, float xor_, float xstp, float yor, float ystp);

// Map polylines: movemp starts one at a point, drawmp continues it by a
// segment (in steps of about a degree in mode INTE), pjdraw projects one
// step (clipped at the sphere radius on azimuthal maps).
void movemp(glbvar *rec, float lon, float lat);
void drawmp(glbvar *rec, float lon, float lat);
void pjdraw(glbvar *rec, float lon, float lat);

// Map axes. daxmap draws one axis (1 longitude, 2 latitude) of direction
// 0 (labels below or right) or 1 (above or left) from (x, y): line, ticks
// (mrkxmp), labels (labxmp, which returns their extent across the axis) and
// name. xcutmp and ycutmp find where the meridian of lon cuts the line at
// plot Y y, or the parallel of lat the line at plot X x, inside the axis
// system: 1 and the rounded position, else 0. qqmpax draws the axes of
// grafmp around the axis system.
void daxmap(glbvar *rec, float a, float e, float first, float step, int length, const char *name, int direction,
            int x, int y, int axis);
void mrkxmp(glbvar *rec, float a, float e, float first, float step, int length, int minor, int major, int ticks,
            int x, int y, int ticpos, int axis);
int labxmp(glbvar *rec, float a, float e, float first, float step, int length, int direction, int x, int y, int axis);
int xcutmp(glbvar *rec, float lon, int y, int *x);
int ycutmp(glbvar *rec, float lat, int x, int *y);
void qqmpax(glbvar *rec);

// Map outlines. qqgmap reads count little-endian 32-bit integers of an
// outline file into buffer; true when the end of the file came first.
// qqshdm outlines and shades the regions of the built-in outline file that
// shdmap keyword index - 1 selects (0 all), once for each copy of the map
// across its edges.
bool qqgmap(glbvar *rec, int32_t *buffer, int count, FILE *f);
void qqshdm(glbvar *rec, int keyword);

// The circular frame of an azimuthal map, of the frame thickness.
void frammp(glbvar *rec);

// Calls the registered user projection, if any.
void qqwprjcb(float *x, float *y);
// Registers fn as the user projection when *key is 1.
void qqwsetcb(UserProjection fn, const int *key);

#endif
