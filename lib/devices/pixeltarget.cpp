// What the two pixel targets share beyond their state: the writers'
// filled triangle and the lighting flag of the shaded spans.
#include "devices/devices.h"
#include "devices/pixeltarget.h"
#include "kernel/kernel.h"

void pixel_triangle(glbvar *rec, const float x[3], const float y[3], int colour)
{
    qqsclr(rec, colour);
    float ox[3], oy[3];
    int px[3], py[3];
    for (int i = 0; i < 3; i++) {
        ox[i] = x[i] - static_cast<float>(rec->base.orig_x);
        oy[i] = y[i] - static_cast<float>(rec->base.orig_y);
        qqdpix(rec, x[i], y[i], &px[i], &py[i]);
    }
    arealx(rec, ox, oy, 3);
    qqstrk(rec);
    pixel_target(rec->base.device).triangle(px, py, colour);
}

void set_lighting(int on) { qqvshr().ilit = on; }
