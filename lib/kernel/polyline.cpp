// The polyline buffer. Until the full pipeline (buffering, clipping,
// dashes, thick lines) is in place, pen moves go straight to the dispatch
// with the origin shift added.
#include "devices/devices.h"
#include "kernel/kernel.h"

void qqstrk(glbvar *) {}

void qqmove(glbvar *rec, float x, float y)
{
    xjdraw(rec, x + static_cast<float>(rec->base.orig_x), y + static_cast<float>(rec->base.orig_y), 3);
}
