// The dialog widgets as the window driver needs them: a port that the
// widget layer fills when the library is loaded, so that the devices never
// call the layer above them. Without the widgets there is no draw widget.
#ifndef TORVEX_DEVICES_WIDGETPORT_H
#define TORVEX_DEVICES_WIDGETPORT_H

struct WidgetPort {
    // Cursor input inside a draw widget, all arguments by address. Mode 0:
    // x holds an X window id; mode stays 0 when a draw widget has that
    // window and becomes 1 when none has. Modes 1-3 (one click, clicks, a
    // movement) collect window pixel positions into x and y (at most nmax),
    // return their number in n and the overflow flag in mode.
    void (*cursor)(int *x, int *y, int *nmax, int *n, int *mode);
    // The X window of the widget id, -1 when it has none.
    int (*window)(int id);
};

// Fills the port (the widget layer does, once; a later port is ignored).
void qqdwgp(const WidgetPort *port);
// The port's entries; without widgets no window is a draw widget's, no
// position is read and a widget has no window.
void qqdwcu(int *x, int *y, int *nmax, int *n, int *mode);
int qqdwxid(int id);

#endif
