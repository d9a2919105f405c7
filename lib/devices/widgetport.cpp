// The port through which the window driver reaches the dialog widgets.
#include "devices/widgetport.h"

namespace {

constinit const WidgetPort *widget_port = nullptr;

}  // namespace

void qqdwgp(const WidgetPort *port) { widget_port = port; }

void qqdwcu(int *x, int *y, int *nmax, int *n, int *mode)
{
    if (widget_port != nullptr) {
        widget_port->cursor(x, y, nmax, n, mode);
    } else if (*mode == 0) {
        *mode = 1;
    } else {
        *n = 0;
        *mode = 0;
    }
}

int qqdwxid(int id) { return widget_port != nullptr ? widget_port->window(id) : -1; }
