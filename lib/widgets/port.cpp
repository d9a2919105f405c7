// Fills the window driver's port to the dialog widgets when the library is
// loaded: cursor input in draw widgets and the X windows of widgets.
#include "devices/widgetport.h"
#include "torvex.h"
#include "widgets/widgets.h"

namespace {

constexpr WidgetPort port = {qqdcu1, gwgxid};

const bool registered = (qqdwgp(&port), true);

}  // namespace

// Named in the link of the static library, so that a program linked with
// it keeps this file and so the registration.
extern "C" const bool *const qqwgkp = &registered;
