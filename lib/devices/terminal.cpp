// The terminal writer (devices 101-200): Tektronix 4010 graphics codes on
// the console, a VT340 in Tektronix mode, Tektronix files, and the 4014
// 12-bit codes of the LN03 printer (161). Points go out as address bytes
// through the output line buffer, sending only the bytes that changed
// since the last address; every line starts with GS and the last address
// (the line prefix), so a line may start anywhere.
#include <algorithm>
#include <cstdio>

#include "devices/devices.h"
#include "kernel/kernel.h"

namespace {

// The four 10-bit address bytes of a point: HiY, LoY, HiX, LoX.
void address10(int x, int y, char out[4])
{
    x = std::clamp(x, 0, 1023);
    y = std::clamp(y, 0, 791);
    out[0] = static_cast<char>(0x20 + y / 32);
    out[1] = static_cast<char>(0x60 + y % 32);
    out[2] = static_cast<char>(0x20 + x / 32);
    out[3] = static_cast<char>(0x40 + x % 32);
}

void put(glbvar *rec, char c) { qqsbuf(rec, &c, 1); }

void terminal_header(glbvar *rec)
{
    const int dev = rec->base.device;
    rec->names.term_prefix[0] = 0x1D;
    if (dev == kDevVt34 || dev == kDevLn03)
        qqsbuf(rec, "\x1b[?38h", 6);
    else
        qqsbuf(rec, "\x1b\x0c", 2);
    if (dev <= kDevTekt) dtdraw(rec, 0, 0, 0);
}

void terminal_point(glbvar *rec, float x, float y, int pen)
{
    if (rec->base.device == kDevLn03)
        dtdr12(rec, static_cast<int>(x), static_cast<int>(y), pen);
    else
        dtdraw(rec, static_cast<int>(x), static_cast<int>(y), pen);
}

// A filled box as dots of one of the nine patterns in point-plot mode.
void terminal_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    const int k = colour % 10;
    if (k <= 0) return;
    float fx1, fy1, fx2, fy2;
    device_box(rec, x1, y1, x2, y2, &fx1, &fy1, &fx2, &fy2);
    const int ax = static_cast<int>(fx1), ay = static_cast<int>(fy1);
    const int bx = static_cast<int>(fx2), by = static_cast<int>(fy2);
    const unsigned char *p = qqfpat[k - 1];
    put(rec, 0x1C);
    rec->names.term_prefix[0] = 0x1C;
    for (int row = ay; row <= by; row++) {
        const unsigned char bits = p[(row - ay) % 8];
        for (int col = ax; col <= bx; col++) {
            if ((bits & (0x80u >> ((col - ax) % 8))) == 0) continue;
            rec->base.nvec++;
            terminal_point(rec, static_cast<float>(col), static_cast<float>(row), 2);
        }
    }
    put(rec, 0x1F);
    rec->names.term_prefix[0] = 0x1D;
}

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
    std::printf("%c%s\n", 0x1b, "[?38l");
}

}  // namespace

void dtdraw(glbvar *rec, int x, int y, int pen)
{
    if (pen != 2 && pen != 3) return;  // the address is computed, no tables to build
    char a[4];
    address10(x, y, a);
    char *last = rec->names.term_prefix + 1;
    if (pen == 3) {
        std::copy(a, a + 4, last);
        qqsbuf(rec, rec->names.term_prefix, 5);
        return;
    }
    const bool hix = a[2] != last[2];
    if (a[0] != last[0]) put(rec, a[0]);
    if (a[1] != last[1] || hix) put(rec, a[1]);
    if (hix) put(rec, a[2]);
    put(rec, a[3]);
    std::copy(a, a + 4, last);
}

void gtk12b(int x, int y, int *hix, int *lox, int *hiy, int *loy, int *extra)
{
    x = std::clamp(x, 0, 4095);
    y = std::clamp(y, 0, 3071);
    *hiy = 0x20 + y / 128;
    *extra = 0x60 + 4 * (y % 4) + x % 4;
    *loy = 0x60 + (y / 4) % 32;
    *hix = 0x20 + x / 128;
    *lox = 0x40 + (x / 4) % 32;
}

void dtdr12(glbvar *rec, int x, int y, int pen)
{
    int hix, lox, hiy, loy, extra;
    gtk12b(x, y, &hix, &lox, &hiy, &loy, &extra);
    // The prefix holds GS, HiY, Extra, LoY, HiX and then LoX.
    const char a[5] = {static_cast<char>(hiy), static_cast<char>(extra), static_cast<char>(loy),
                       static_cast<char>(hix), static_cast<char>(lox)};
    char *last = rec->names.term_prefix + 1;
    if (pen != 2) {
        std::copy(a, a + 5, last);
        qqsbuf(rec, rec->names.term_prefix, 6);
        return;
    }
    const bool ext = a[1] != last[1], hx = a[3] != last[3];
    if (a[0] != last[0]) put(rec, a[0]);
    if (ext) put(rec, a[1]);
    if (a[2] != last[2] || hx || ext) put(rec, a[2]);
    if (hx) put(rec, a[3]);
    put(rec, a[4]);
    std::copy(a, a + 5, last);
}

const WriterOps terminal_writer = {
    .header = terminal_header,
    .point = terminal_point,
    .box = terminal_box,
    .new_page = terminal_new_page,
    .erase = terminal_erase,
    .trailer = terminal_trailer,
    .done = terminal_done,
};
