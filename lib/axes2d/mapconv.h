// The map conversion that qqpos2 hands a point of a projected map axis
// system to. The map layer implements it, above this one, as the device
// layer implements the dispatch the kernel declares.
#ifndef TORVEX_AXES2D_MAPCONV_H
#define TORVEX_AXES2D_MAPCONV_H

#include "glbvar.h"

// Longitude x and latitude y (degrees) through the current projection to
// plot coordinates.
void qqmppos(glbvar *rec, float x, float y, float *xp, float *yp);

#endif
