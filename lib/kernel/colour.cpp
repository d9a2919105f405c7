// The colour model shared by all devices.
#include "devices/devices.h"
#include "kernel/kernel.h"

void qqsclr(glbvar *rec, int n)
{
    if (rec->wins.flushing == 0) qqstrk(rec);
    qqdclr(rec, n);
    rec->colour.current = n;
}
