// An object that breaks the rules of the window module: it calls Xlib and
// an entry of the window driver. driver_reach.sh must name both calls.
#include "devices/x11.h"

extern "C" void *XOpenDisplay(const char *name);

int forbidden_edge()
{
    int status = 0;
    qqwchk(&status);
    return XOpenDisplay(nullptr) != nullptr ? status : 0;
}
