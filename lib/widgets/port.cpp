// Fills the window driver's port to the dialog widgets when the window
// module is loaded (the library receives the port with the module's table)
// or, for a program that links the widgets itself, when it starts: cursor
// input in draw widgets and the X windows of widgets.
#include "devices/widgetport.h"
#include "torvex.h"
#include "widgets/widgets.h"

namespace {

constexpr WidgetPort port = {qqdcu1, gwgxid};

const bool registered = (qqdwgp(&port), true);

}  // namespace

// A name for the registration, so that a link that keeps only what is
// named can be told to keep this file.
extern "C" const bool *const qqwgkp = &registered;
