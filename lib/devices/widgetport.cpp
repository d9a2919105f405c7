// The port through which the window driver reaches the dialog widgets.
// The widgets are in the window module: an empty port loads it first
// (widgets linked into the program itself fill the port before).
#include "devices/widgetport.h"
#include "devices/x11module.h"

namespace {

constinit const WidgetPort *widget_port = nullptr;

const WidgetPort *port()
{
    if (widget_port == nullptr) x11_module();
    return widget_port;
}

}  // namespace

// The first port stays: widgets linked into the program itself fill it
// before the window module could.
void qqdwgp(const WidgetPort *port)
{
    if (widget_port == nullptr) widget_port = port;
}

void qqdwcu(int *x, int *y, int *nmax, int *n, int *mode)
{
    if (const WidgetPort *p = port()) {
        p->cursor(x, y, nmax, n, mode);
    } else if (*mode == 0) {
        *mode = 1;
    } else {
        *n = 0;
        *mode = 0;
    }
}

int qqdwxid(int id)
{
    const WidgetPort *p = port();
    return p != nullptr ? p->window(id) : -1;
}
