// The X11 window driver. This build has no window output yet: a window
// device keeps its geometry so that scaling works, and draws nothing.
#include "devices/devices.h"
#include "devices/x11.h"

bool qqwchk(glbvar *) { return false; }

void qqwini(glbvar *, int, int) {}

void qqwers(glbvar *) {}

void qqwfin(glbvar *, int) {}

namespace {

// The end of a window plot waits for a key, a button or a delay.
int window_trailer(glbvar *rec)
{
    const int code = rec->modes.win_end_mode == 4 ? rec->win.delay * 10 + 4
                                                  : rec->modes.win_end_key * 10 + rec->modes.win_end_mode;
    qqwfin(rec, code);
    return 0;
}

}  // namespace

const WriterOps window_writer = {
    nullptr, nullptr, nullptr, window_trailer, qqwers, nullptr, nullptr,
};
