// A window module of another version: its entry answers every library with
// a table the library must refuse.
#include "devices/x11module.h"

extern "C" __attribute__((visibility("default"))) const X11ModuleTable *torvex_x11_module(const X11LibraryTable *)
{
    static X11ModuleTable table{};
    table.version = kX11ModuleVersion + 1;
    table.size = sizeof table;
    return &table;
}
