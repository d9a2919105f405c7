// What the window routines ask of the dialog widgets, as long as no dialog
// can be built: no widget has an X window, and no draw widget exists, so
// cursor input always goes to the windows of the library.
#include <cstdio>

#include "torvex.h"
#include "widgets/widgets.h"

extern "C" int gwgxid(int)
{
    std::printf("<<<< Not call to WGINI before GWGXID!\n");
    return -1;
}

void qqdcu1(int *, int *, int *, int *n, int *mode)
{
    if (*mode == 0) {
        *mode = 1;
        return;
    }
    *n = 0;
    *mode = 0;
}
