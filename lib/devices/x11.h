// Internal routines of the X11 window driver.
#ifndef TORVEX_X11_H
#define TORVEX_X11_H

#include "glbvar.h"

// Whether an X display can be opened.
bool qqwchk(glbvar *rec);
// Opens the display and the window of the current device for a page
// extent of ew x eh plot units; may change the window position and size.
void qqwini(glbvar *rec, int ew, int eh);
// Erases the current window.
void qqwers(glbvar *rec);
// Ends the window plot with the given wait code.
void qqwfin(glbvar *rec, int code);

#endif
