// Page units: the one place where hundredths of a centimetre become plot
// units.
#include "kernel/kernel.h"

int jqquni(glbvar *rec, int n) { return static_cast<int>(static_cast<float>(n) / rec->scale.unit + 0.5f); }
