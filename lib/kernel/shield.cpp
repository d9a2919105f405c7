// Shielded output. Until shielded regions can be defined there is nothing
// to cut: a segment is drawn as it is and the hidden-line pen goes
// straight to the device.
#include "kernel/device.h"
#include "kernel/kernel.h"

void qqbl01(glbvar *rec, float, float, float x2, float y2) { xjdraw(rec, x2, y2, 2); }

void qqbldr(glbvar *rec, float x, float y, int code) { xjdraw(rec, x, y, code); }
