// The X11 window driver. This build has no window output yet: a window
// device keeps its geometry so that scaling works, and draws nothing.
#include "devices/x11.h"

bool qqwchk(glbvar *) { return false; }

void qqwini(glbvar *, int, int) {}

void qqwers(glbvar *) {}

void qqwfin(glbvar *, int) {}
