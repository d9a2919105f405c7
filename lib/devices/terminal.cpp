// The terminal writer (devices 101-200): Tektronix and VT modes on the
// console or into a file, and the LN03 printer. The drawing commands come
// with the terminal formats; the plot start, erase, new page and plot end
// write their escape sequences into the output line buffer already.
#include <cstdio>

#include "devices/devices.h"
#include "kernel/kernel.h"

namespace {

// Every line of graphics starts with the group separator.
void terminal_header(glbvar *rec) { rec->names.term_prefix[0] = 0x1D; }

void terminal_erase(glbvar *rec) { qqsbuf(rec, "\x1c\x1b\x0c", 3); }

void terminal_new_page(glbvar *rec)
{
    if (rec->base.device <= kDevLastScreen) qqders(rec);
}

int terminal_trailer(glbvar *rec)
{
    const int dev = rec->base.device;
    xjdraw(rec, 0.0f, 0.0f, 3);
    if (dev == kDevCons || dev == kDevTekt) qqsbuf(rec, "\x1b" "2", 2);
    if (dev == kDevLn03) qqsbuf(rec, "\x1b[?38l", 6);
    return dev < kDevLastScreen ? 0 : 1;
}

// The VT340 keeps the picture until a key is pressed, then returns to text.
void terminal_done(glbvar *rec)
{
    if (rec->base.device != kDevVt34) return;
    (void)std::getchar();
    std::printf("\x1b[?38l\n");
}

}  // namespace

const WriterOps terminal_writer = {
    .header = terminal_header,
    .new_page = terminal_new_page,
    .erase = terminal_erase,
    .trailer = terminal_trailer,
    .done = terminal_done,
};
