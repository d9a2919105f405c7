// Attribute defaults written at every plot start.
#include <cstdio>

#include "kernel/kernel.h"

void resall(glbvar *rec)
{
    rec->scale.pi = 3.1415927f;
    rec->scale.deg = 0.017453292f;
    rec->scale.eps = 1.0e-35f;
    rec->colour.current = 0;
    rec->io.msg = rec->io.err ? rec->io.err : stdout;
    rec->msg.unit = (rec->io.msg != stdout) ? 17 : 6;
    rec->msg.warnings = 1;
    rec->area.protocol = 1;
    rec->curve.data_check = 1;
    rec->base.orig_x = 0;
    rec->base.orig_y = 0;
    rec->base.clip_l = 0;
    rec->base.clip_t = 0;
    rec->base.clip_r = rec->base.page_w;
    rec->base.clip_b = rec->base.page_h;
    rec->base.user_clip = 0;
    rec->area.clip_mode = 0;
    rec->modes.page_origin = 0;
    rec->opts.page_count = 1;
}
