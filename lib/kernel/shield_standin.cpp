// Stand-ins for the shielded-region routines. They accept the regions that
// bars, pies, legends and symbols register and keep none of them, so lines
// are never cut; the automatic switches stay off. The region list routines
// take their place.
#include "kernel/shield_standin.h"

extern "C" {

void shlrec(int, int, int, int) {}
void shlrct(int, int, int, int, float) {}
void shlpie(int, int, int, float, float) {}
void shlpol(const int *, const int *, int) {}
void shlres(int) {}
void shield(const char *, const char *) {}

}  // extern "C"
