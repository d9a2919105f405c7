// Stand-ins for the legend store's writer and the symbol painter that
// curves call, for builds in which the legend and symbol routines are not
// linked in. They record and draw nothing; the routines' own definitions
// take their place.
#include "glbvar.h"

__attribute__((weak)) void slegnd(glbvar *, int) {}
__attribute__((weak)) void dsymbl(glbvar *, int, int, int) {}
