// Internal routines of the dialog widgets that the window routines call.
#ifndef TORVEX_WIDGETS_H
#define TORVEX_WIDGETS_H

// Cursor input inside a draw widget, all arguments by address. Mode 0: x
// holds an X window id; mode stays 0 when a draw widget has that window and
// becomes 1 when none has. Modes 1-3 (one click, clicks, a movement) collect
// window pixel positions into x and y (at most nmax), return their number
// in n and the overflow flag in mode.
void qqdcu1(int *x, int *y, int *nmax, int *n, int *mode);

#endif
