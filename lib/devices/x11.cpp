// The X11 window driver: one display per process, up to eight top-level
// windows each drawn into a pixmap that is copied to the window (or straight
// into the window), colour cells for the visual at hand, polylines, fills,
// the waits at the end of a plot and on a new page, cursor input, and the
// window image that is one of the two pixel targets.
//
// The driver keeps its state here, not in the state record, and takes every
// argument by address.
// The device table first: Xlib defines None as a macro.
#include "devices/devices.h"
#include "devices/numtext.h"
#include "devices/x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "devices/fontcodes.h"
#include "devices/pixeltarget.h"
#include "devices/spans.h"
#include "kernel/kernel.h"

namespace {

// The driver's state: the display, the colour cells, the eight window
// slots with their pixmaps and titles, the pending polyline and polygon.
struct X11Driver {
    // Display and screen.
    Display *idspid = nullptr;
    // 1 from the end of qqwini until close_all; while it is 0 the next qqwini opens the display
    // again.
    int iopnds = 0;
    Screen *iscrid = nullptr;
    int iscrnr = 0;
    GC igraid = nullptr;
    // Screen size in pixels and default depth, read when the display is opened; window_geometry
    // cuts window sizes to them.
    int nxr = 0, nyr = 0, ndepth = 0;
    Visual *visual = nullptr;

    // Colour cells.
    Colormap imapid = 0, imapdf = 0;
    // How colours are obtained: 0 no cells, just the background and foreground pixels; 1 writable
    // cells in the default map; 2 writable cells in a private map, which has to be installed and
    // attached to a window; 3 TrueColor, where XAllocColor supplies the pixel values.
    int iclrop = 0;
    // Number of cells of ipixls in use as chosen by allocate_cells: 256, 129, 65 or 16.
    int ifc = 0;
    bool cells_ready = false;  // colour cells set up for this opening of the display
    // The server's pixel value for a cell. Until cells are set up, entry 0 holds the background
    // and entry 255 the foreground.
    unsigned long ipixls[256];
    unsigned long iplane[256];
    XColor colors[256];
    // Colour count handed to qqwvlt; 0 and 7 mark short tables, for which qqwclr folds the index
    // itself instead of going through qqgcll.
    int nclrtb = 0;
    // Colour index last put into the graphics context, so that qqwclr can skip a repeated request.
    // Code that changes the foreground directly or changes pixel values has to set it to -1,
    // otherwise the next qqwclr for the same index would leave the wrong colour in place.
    int nclr_w = -1;
    int iclrmd = 0;

    // Drawing target and windows.
    int ix11 = 0, ishow = 1, irev = 0;
    // iwin1 counts windows from 1, iwin and iwold are slot indexes from 0; iwold is -1 until a
    // window has been opened on this display.
    int iwin1 = 1, iwin = 0, iwold = -1;
    // Copies of iwid and ipid for the current slot, set by make_current. They become 0 when that
    // slot is closed, which turns the drawing routines into no-ops through can_draw.
    Window iwinid = 0;
    Drawable ipixid = 0;
    Window iwid[8];
    Pixmap ipid[8];
    bool ownpix[8];  // the slot's pixmap was made here and is freed with the slot
    // State of a slot: 0 closed, 1 a window created here, 2 a window handed in from outside. Just
    // state 1 is mapped, titled, waited for and destroyed by the driver.
    char iopnwn[8];
    char ititwn[8];
    char *ctitwn[8];
    int nxwnd[8], nywnd[8], nwwnd[8], nhwnd[8];
    int nxwind = 0, nywind = 0;
    // 1 while the outside window in nwext is to be used for windows being opened; it stays set
    // after use, until kX11NoDrawable clears it. ipext and npext work the same way for a pixmap.
    int iwext = 0;
    Window nwext = 0;
    int ipext = 0;
    Pixmap npext = 0;
    int icurtp = 0;
    Cursor curid = 0;
    int ifntop = 0;  // 1 while an X font is loaded for the current window

    // Window image of pixel mode and hardware fonts.
    XImage *image = nullptr;
    XFontStruct *fontAdr = nullptr, *oldAdr = nullptr;
    // ipatch says how rotated characters are placed: 0 not decided yet, 1 drawn at the given
    // point, 2 shifted by qqwcha using iwray and ihray. qqwfnt decides it with the first font it
    // measures and keeps the answer.
    int iangfnt = 0, ipatch = 0;
    short iwray[256], ihray[256];
    Atom wm_del = 0;
    XEvent event;

    // Pending polyline and polygon.
    XPoint points[50];
    // nray counts the pending points. iopt is 1 when points[0] is merely a start position and 0
    // once a pen-down came, so a lone point is drawn as a dot just in the second case.
    int nray = 0, iopt = 0;
    std::vector<XPoint> polygon;

    // Protocol errors counted by the error handler.
    unsigned long x_errors = 0;
};

// Static storage is zeroed before use, so the slot arrays without initialisers start as closed,
// without pixmap and without title.
X11Driver xd;

// Protocol errors caused by ids handed in from outside (a window or pixmap
// that does not exist) are counted instead of ending the process.
int count_error(Display *, XErrorEvent *)
{
    // Errors reach the client some time after the request that caused them. Callers therefore read
    // the count, issue the request, call XSync and compare.
    xd.x_errors++;
    return 0;
}

// Coordinates in an XPoint are 16 bits wide. Clamping keeps a far point on its own side of the
// window; a plain cast would wrap 40000 to -25536 and send the line the other way.
short clamp16(int v)
{
    if (v < -32768) return -32768;
    if (v > 32767) return 32767;
    return static_cast<short>(v);
}

// Remainder that is not negative for a positive m: -3 modulo 8 gives 5, where the % operator gives
// -3. Used to fold colour numbers into a table.
int posmod(int n, int m)
{
    const int r = n % m;
    return r < 0 ? r + m : r;
}

// Turns a window number 1 to 8 into a slot index 0 to 7, and anything else into -1, which callers
// test before indexing the slot arrays.
int valid_slot(int n) { return n >= 1 && n <= 8 ? n - 1 : -1; }

// Drains the events that are pending now.
void qqwque()
{
    if (xd.idspid == nullptr) return;
    // XPending tells how many events can be read without waiting, and just that many are taken, so
    // XNextEvent does not block here. Clicks and keys from before a wait are lost on purpose of
    // the wait: they cannot end it early.
    for (int n = XPending(xd.idspid); n > 0; n--) XNextEvent(xd.idspid, &xd.event);
}

// The search key of await_event, passed to is_wanted through the untyped argument of XIfEvent.
struct WantedEvent {
    int type;
    Drawable target;
};

// Predicate for XIfEvent. Xlib runs it while it searches the queue, so it must not call Xlib
// functions itself; it just compares fields. Kinds other than Expose and NoExpose do not match, so
// waiting for one of them would not end.
Bool is_wanted(Display *, XEvent *ev, XPointer arg)
{
    const WantedEvent *w = reinterpret_cast<const WantedEvent *>(arg);
    if (ev->type != w->type) return False;
    if (ev->type == Expose) return ev->xexpose.window == w->target ? True : False;
    if (ev->type == NoExpose) return ev->xnoexpose.drawable == w->target ? True : False;
    return False;
}

// Waits for one xd.event of a kind for a window, leaving other events queued.
void await_event(int type, Drawable target)
{
    WantedEvent w{type, target};
    // Blocks until the event comes. Callers must know that it will: an Expose after mapping a
    // shown window, a NoExpose after a copy that raised no protocol error.
    XIfEvent(xd.idspid, &xd.event, is_wanted, reinterpret_cast<XPointer>(&w));
}

// Does nothing for a closed slot, whose window id may no longer exist.
void set_title(int slot, const char *text)
{
    if (xd.idspid == nullptr || slot < 0 || xd.iopnwn[slot] == 0) return;
    XStoreName(xd.idspid, xd.iwid[slot], text);
}

void title_plain(int slot)
{
    char t[64];
    std::snprintf(t, sizeof t, "TORVEX %d", slot + 1);
    set_title(slot, t);
}

void title_working(int slot)
{
    char t[64];
    std::snprintf(t, sizeof t, "TORVEX %d / Working", slot + 1);
    set_title(slot, t);
}

// The user's title of a slot, or the plain one.
void title_rest(int slot)
{
    if (xd.ititwn[slot] && xd.ctitwn[slot] != nullptr)
        set_title(slot, xd.ctitwn[slot]);
    else
        title_plain(slot);
}

void forget_title(int slot)
{
    // The text comes from strdup in qqwtit, hence free; a null pointer is accepted. Pointer and
    // flag are cleared together so that title_rest does not read freed memory.
    std::free(xd.ctitwn[slot]);
    xd.ctitwn[slot] = nullptr;
    xd.ititwn[slot] = 0;
}

// The test before sending drawing requests: the display is open and the current slot still has a
// drawable.
bool can_draw() { return xd.idspid != nullptr && xd.ipixid != 0; }

// Sends the pending polyline; it restarts at its last point so that the pen
// position survives a colour change or a show.
void flush_polyline()
{
    if (xd.nray <= 0) return;
    if (can_draw()) {
        // Two or more points make a line. A single point is drawn when the pen went down without
        // moving, since XDrawLines would need a second point.
        if (xd.nray >= 2)
            XDrawLines(xd.idspid, xd.ipixid, xd.igraid, xd.points, xd.nray, CoordModeOrigin);
        else if (xd.iopt == 0)
            XDrawPoint(xd.idspid, xd.ipixid, xd.igraid, xd.points[0].x, xd.points[0].y);
    }
    // With 50 points pending, points[49] becomes points[0], so the next batch joins without a gap.
    // iopt goes back to 1 so that the kept point is not drawn again as a dot by a flush that
    // follows directly.
    xd.points[0] = xd.points[xd.nray - 1];
    xd.nray = 1;
    xd.iopt = 1;
}

// Copies a slot's pixmap to its window. Returns true when the copy went to
// the server without a protocol error, so that its NoExpose will come.
bool copy_pixmap(int slot)
{
    // In direct drawing the drawable is the window itself, so there is nothing to copy.
    if (xd.ipid[slot] == 0 || xd.ipid[slot] == xd.iwid[slot]) return false;
    const unsigned long before = xd.x_errors;
    XCopyArea(xd.idspid, xd.ipid[slot], xd.iwid[slot], xd.igraid, 0, 0, static_cast<unsigned>(xd.nwwnd[slot]),
              static_cast<unsigned>(xd.nhwnd[slot]), 0, 0);
    // The sync makes the server work through the copy and report its errors before the count is
    // compared. Without it a copy to a vanished window would look successful and the wait for its
    // NoExpose would hang.
    XSync(xd.idspid, False);
    return xd.x_errors == before;
}

// Copies the current window's pixmap to the screen and waits until the
// server has done it; straight drawing only needs a sync.
void show_current()
{
    if (xd.ix11 != 1 && xd.ipixid != xd.iwinid) {
        // The wait is made just after a successful copy to a window created here; for an outside
        // window the sync inside copy_pixmap has to do.
        if (copy_pixmap(xd.iwin) && xd.iopnwn[xd.iwin] == 1) await_event(NoExpose, xd.iwid[xd.iwin]);
    } else {
        XSync(xd.idspid, False);
    }
}

// The one event pump of the waits: the next event, with an exposed library
// window repainted from its pixmap before the event is handed on.
void next_event()
{
    XNextEvent(xd.idspid, &xd.event);
    // Direct drawing has no pixmap to repaint from. The repaint leaves xd.event as it was, so the
    // caller still sees the Expose; the NoExpose it causes stays in the queue and is passed over
    // by the waiting loops.
    if (xd.event.type == Expose && xd.ix11 != 1) {
        for (int s = 0; s < 8; s++)
            if (xd.iopnwn[s] != 0 && xd.iwid[s] == xd.event.xexpose.window) copy_pixmap(s);
    }
}

// The one place that changes iwin. Ids, position and size are copied together, the size also into
// the shared raster state, where the pixel routines take their limits from. A pending polyline
// must be flushed before this call or it lands in the new window.
void make_current(int slot)
{
    xd.iwin = slot;
    xd.iwinid = xd.iwid[slot];
    xd.ipixid = xd.ipid[slot];
    xd.nxwind = xd.nxwnd[slot];
    xd.nywind = xd.nywnd[slot];
    qqvshr().nwwind = xd.nwwnd[slot];
    qqvshr().nhwind = xd.nhwnd[slot];
}

// Frees what a slot holds: a library window is unmapped and destroyed,
// a pixmap made here is freed; the slot is closed.
void release_slot(int slot)
{
    if (xd.idspid != nullptr) {
        if (xd.iopnwn[slot] == 1) XUnmapWindow(xd.idspid, xd.iwid[slot]);
        // ownpix guards the free: in direct drawing ipid holds the window's id, and a pixmap
        // handed in belongs to its owner.
        if (xd.ownpix[slot]) XFreePixmap(xd.idspid, xd.ipid[slot]);
        if (xd.iopnwn[slot] == 1) XDestroyWindow(xd.idspid, xd.iwid[slot]);
    }
    xd.ownpix[slot] = false;
    xd.ipid[slot] = 0;
    xd.iopnwn[slot] = 0;
    forget_title(slot);
    // When the current slot goes, its copied ids must go as well, or later drawing would use ids
    // the server has freed.
    if (slot == xd.iwin) {
        xd.iwinid = 0;
        xd.ipixid = 0;
    }
}

// Closes every library window and the display.
void close_all()
{
    if (xd.idspid == nullptr) return;
    for (int s = 0; s < 8; s++) {
        if (xd.iopnwn[s] == 1) {
            release_slot(s);
        } else if (xd.iopnwn[s] == 2) {
            // The server frees the pixmap with the connection.
            xd.ownpix[s] = false;
            xd.ipid[s] = 0;
        }
    }
    // The cursor is released while the connection still exists; afterwards its id would mean
    // nothing.
    if (xd.curid != 0) {
        XFreeCursor(xd.idspid, xd.curid);
        xd.curid = 0;
    }
    XCloseDisplay(xd.idspid);
    xd.idspid = nullptr;
    xd.iopnds = 0;
    xd.iwold = -1;
    // A new connection has its own colour cells, so the next qqwopn has to allocate them again.
    // Points still pending belong to the old display and are dropped below.
    xd.cells_ready = false;
    xd.iwinid = 0;
    xd.ipixid = 0;
    xd.nray = 0;
    xd.polygon.clear();
}

void define_cursor()
{
    // The range test also protects the index into shapes, whose entry 0 is a filler. Other shape
    // numbers leave the window's cursor alone.
    if (xd.idspid == nullptr || xd.iwinid == 0 || xd.icurtp < 1 || xd.icurtp > 3) return;
    static const unsigned shapes[4] = {0, XC_crosshair, XC_left_ptr, XC_center_ptr};
    if (xd.curid != 0) XFreeCursor(xd.idspid, xd.curid);
    xd.curid = XCreateFontCursor(xd.idspid, shapes[xd.icurtp]);
    XDefineCursor(xd.idspid, xd.iwinid, xd.curid);
}

void undefine_cursor()
{
    if (xd.idspid == nullptr || xd.icurtp == 0) return;
    // The window falls back to its parent's cursor; the font cursor made by define_cursor is then
    // freed so that repeated input does not pile up cursors.
    if (xd.iwinid != 0) XUndefineCursor(xd.idspid, xd.iwinid);
    if (xd.curid != 0) {
        XFreeCursor(xd.idspid, xd.curid);
        xd.curid = 0;
    }
}

// Cursor input needs a window the user can click in; without one shown the
// input would wait forever.
bool input_possible()
{
    if (xd.idspid == nullptr || xd.ishow == 0) return false;
    // Windows handed in from outside do not count, as the driver did not select input events on
    // them.
    for (int s = 0; s < 8; s++)
        if (xd.iopnwn[s] == 1) return true;
    return false;
}

// Colour cells for the xd.visual, once per opening of the display.
void allocate_cells()
{
    xd.iclrop = 0;
    const Window root = RootWindow(xd.idspid, xd.iscrnr);
    const int cls = xd.visual->c_class;
    // Just these two classes have writable cells here. TrueColor is handled at the end, and the
    // remaining classes keep iclrop 0, which leaves background and foreground only.
    if (cls == PseudoColor || cls == DirectColor) {
        bool tried = true;
        // A private map: 256 cells on depth 8, otherwise 16. It costs other programs their colours
        // while it is installed.
        if (xd.ndepth == 4 || xd.iclrmd == 1) {
            xd.imapid = XCreateColormap(xd.idspid, root, xd.visual, AllocNone);
            xd.ifc = xd.ndepth == 8 ? 256 : 16;
            xd.iclrop = 2;
        } else if (xd.ndepth == 8) {
            // Colour cells are first sought in the default map, with 129 of its cells, so that
            // other programs keep the rest.
            xd.imapid = xd.imapdf = DefaultColormap(xd.idspid, xd.iscrnr);
            xd.ifc = 129;
            xd.iclrop = 1;
        } else {
            tried = false;
        }
        if (!tried) return;
        // XAllocColorCells returns nonzero on success and then fills ipixls. The steps go down
        // from the count wanted to 65, and for the default map on to a private map of its own.
        if (XAllocColorCells(xd.idspid, xd.imapid, False, xd.iplane, 0, xd.ipixls, static_cast<unsigned>(xd.ifc))) return;
        if (XAllocColorCells(xd.idspid, xd.imapid, False, xd.iplane, 0, xd.ipixls, 65)) {
            xd.ifc = 65;
            return;
        }
        if (xd.iclrop == 1) {
            // A private map that starts with the default map's first colours,
            // so that other clients keep theirs while it is installed.
            const Colormap map = XCreateColormap(xd.idspid, root, xd.visual, AllocNone);
            // The first 127 colours of the default map are read, then stored in 127 cells of the
            // new map. With the 129 cells the driver wants, this fills a map of 256 exactly: 127 +
            // 129 = 256.
            for (int i = 0; i < 127; i++) xd.colors[i].pixel = static_cast<unsigned long>(i);
            XQueryColors(xd.idspid, xd.imapdf, xd.colors, 127);
            unsigned long first[127];
            if (XAllocColorCells(xd.idspid, map, False, xd.iplane, 0, first, 127)) {
                for (int i = 0; i < 127; i++) {
                    // The queried entries still carry pixel numbers of the default map; they are
                    // replaced by the cells obtained in the new map before storing.
                    xd.colors[i].pixel = first[i];
                    xd.colors[i].flags = DoRed | DoGreen | DoBlue;
                }
                XStoreColors(xd.idspid, map, xd.colors, 127);
                if (XAllocColorCells(xd.idspid, map, False, xd.iplane, 0, xd.ipixls, static_cast<unsigned>(xd.ifc))) {
                    xd.imapid = map;
                    xd.iclrop = 2;
                    return;
                }
            }
            // The private map could not supply the cells either, so it is given back and the
            // driver works with the background and foreground pixels.
            XFreeColormap(xd.idspid, map);
            xd.imapid = xd.imapdf;
            xd.iclrop = 0;
            return;
        }
        // Reached with iclrop 2, where imapid is the map created above and not the default one, so
        // it may be freed.
        XFreeColormap(xd.idspid, xd.imapid);
        xd.imapid = DefaultColormap(xd.idspid, xd.iscrnr);
        xd.iclrop = 0;
        return;
    }
    if (cls == TrueColor) {
        // Nothing is allocated yet: TrueColor maps are read-only, and qqwvlt asks for the pixel
        // value of a colour when the table is loaded.
        xd.imapid = DefaultColormap(xd.idspid, xd.iscrnr);
        xd.ifc = 256;
        xd.iclrop = 3;
    }
}

}  // namespace

// Starts a plot on a window: notes the modes, opens the display unless one is open, and passes on
// to qqwopn for the window. A second call while the display is open adds a window to the same
// connection and leaves the colour cells alone.
void qqwini(const int *idev, const int *npw, const int *nph, const int *iwmode, int *nx, int *ny, int *nw,
            int *nh, int *ndep, const int *iclr, const int *ix11md, const int *ibgd)
{
    xd.iclrmd = *iclr;
    xd.iwin1 = qqdslot(*idev);
    // The main window, to which qqwcls and qqwfin return; a device without a slot of its own
    // counts as window 1.
    if (xd.iwin1 < 1 || xd.iwin1 > 8) xd.iwin1 = 1;
    xd.irev = *ibgd;
    // Mode 0 draws into a pixmap and shows the window, mode 3 draws into a pixmap and leaves the
    // window unmapped, other modes draw straight into a shown window.
    switch (*ix11md) {
    case 0:
        xd.ix11 = 0;
        xd.ishow = 1;
        break;
    case 3:
        xd.ix11 = 0;
        xd.ishow = 0;
        break;
    default:
        xd.ix11 = 1;
        xd.ishow = 1;
        break;
    }
    if (xd.iopnds == 0 || xd.idspid == nullptr) {
        xd.idspid = XOpenDisplay(nullptr);
        if (xd.idspid == nullptr) {
            std::printf(" <<<< X-Window display cannot be opened!\n");
            std::printf("        **** STOP in TVXINI ****\n");
            qqstop();
        }
        // Xlib's own handler would end the process on an error. The handler applies to the whole
        // process and must be in place before an outside id is first used.
        XSetErrorHandler(count_error);
        xd.iscrnr = DefaultScreen(xd.idspid);
        xd.iscrid = ScreenOfDisplay(xd.idspid, xd.iscrnr);
        xd.igraid = DefaultGC(xd.idspid, xd.iscrnr);
        xd.nxr = DisplayWidth(xd.idspid, xd.iscrnr);
        xd.nyr = DisplayHeight(xd.idspid, xd.iscrnr);
        xd.ndepth = DefaultDepth(xd.idspid, xd.iscrnr);
        xd.visual = DefaultVisual(xd.idspid, xd.iscrnr);
        xd.imapid = xd.imapdf = DefaultColormap(xd.idspid, xd.iscrnr);
        xd.cells_ready = false;
        xd.iwold = -1;
    }
    *ndep = xd.ndepth;
    qqwopn(idev, npw, nph, iwmode, nx, ny, nw, nh);
    xd.iopnds = 1;
}

namespace {

// The geometry of a new window: the size and place of an outside window or
// pixmap handed in, else of a window of the library for the page's shape
// (the full-size window for XWND) at the place of its device number.
void window_geometry(int dev, const int *npw, const int *nph, const int *iwmode, int *px, int *py, int *pw, int *ph,
                     bool *window_given, bool *pixmap_given)
{
    int x = *px, y = *py, w = *pw, h = *ph;
    bool outside_win = xd.iwext == 1;
    if (outside_win) {
        // A result of 0 means that the id names no window; count_error has then taken the error
        // and the size is worked out as for an own window.
        XWindowAttributes a;
        if (XGetWindowAttributes(xd.idspid, xd.nwext, &a) != 0) {
            x = 0;
            y = 0;
            w = a.width;
            h = a.height;
        } else {
            outside_win = false;  // no such window: the library makes its own
        }
    }
    if (!outside_win) {
        // With a nonzero mode the size handed in is kept, cut to the screen less a margin of 22 by
        // 42 pixels.
        if (*iwmode != 0) {
            if (w + 22 > xd.nxr) w = xd.nxr - 22;
            if (h + 42 > xd.nyr) h = xd.nyr - 42;
        } else {
            const float pw = static_cast<float>(*npw > 0 ? *npw : 1);
            const float ph = static_cast<float>(*nph > 0 ? *nph : 1);
            const float r = pw / ph;
            // The longer side takes two thirds of the screen, or nearly the whole for the
            // full-size device, and the other side follows from the page ratio. A page of 2100 by
            // 2970 on a 1920 by 1080 screen gives h = 720 and w = 0.7071 * 720 + 0.5, cut to 509.
            if (pw <= ph) {
                h = dev == kDevXwnd ? xd.nyr - 42 : 2 * xd.nyr / 3;
                w = static_cast<int>(r * static_cast<float>(h) + 0.5f);
            } else {
                w = dev == kDevXwnd ? xd.nxr - 22 : 2 * xd.nxr / 3;
                h = static_cast<int>(static_cast<float>(w) / r + 0.5f);
            }
        }
        // A very narrow page can come out as 0 pixels, and the server refuses a window or pixmap
        // without area.
        if (w < 1) w = 1;
        if (h < 1) h = 1;
        // Mode 1 keeps the position handed in as well; in the other modes the position is worked
        // out from the window number.
        if (*iwmode != 1) {
            // Windows 2-8 stand in the corners, the centre and down the
            // diagonal; the first and the full-size one at the lower right.
            const int n = qqdslot(dev);
            switch (n) {
            case 2:
                x = xd.nxr - w - 11;
                y = 31;
                break;
            case 3:
                x = 11;
                y = 31;
                break;
            case 4:
                x = 11;
                y = xd.nyr - h - 11;
                break;
            case 5:
                x = (xd.nxr - w) / 2;
                y = (xd.nyr - h) / 2 + 10;
                break;
            case 6:
            case 7:
            case 8:
                // Window 6 on a 1920 by 1080 screen stands at x = 1920 / 16 + 11 = 131 and y = 67
                // + 31 = 98; windows 7 and 8 go two and three steps down the diagonal.
                x = (n - 5) * xd.nxr / 16 + 11;
                y = (n - 5) * xd.nyr / 16 + 31;
                break;
            default:
                x = xd.nxr - w - 11;
                y = xd.nyr - h - 11;
                break;
            }
            if (x < 0) x = 0;
            if (y < 0) y = 0;
        }
    }
    bool outside_pix = false;
    // An outside pixmap decides the size over whatever was worked out above, since drawing is
    // limited to it. Direct drawing has no pixmap, so it is passed over there.
    if (xd.ipext == 1 && xd.ix11 != 1) {
        Window root;
        int gx, gy;
        unsigned gw, gh, border, depth;
        if (XGetGeometry(xd.idspid, xd.npext, &root, &gx, &gy, &gw, &gh, &border, &depth) != 0) {
            x = gx;
            y = gy;
            w = static_cast<int>(gw);
            h = static_cast<int>(gh);
            outside_pix = true;
        }
    }
    *px = x;
    *py = y;
    *pw = w;
    *ph = h;
    *window_given = outside_win;
    *pixmap_given = outside_pix;
}

// The window of a slot: an outside window handed in, or a new one.
void slot_window(int slot, int x, int y, int w, int h, bool outside_win)
{
    if (outside_win) {
        xd.iwid[slot] = xd.nwext;
        xd.iopnwn[slot] = 2;
    } else {
        XSetWindowAttributes attrs;
        attrs.background_pixel = xd.ipixls[0];
        attrs.backing_store = WhenMapped;
        // Exposure is needed by the wait after mapping and by the repainting in next_event, keys
        // and buttons by the waits, pointer motion by qqwcu2.
        attrs.event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask;
        xd.iwid[slot] = XCreateWindow(xd.idspid, RootWindow(xd.idspid, xd.iscrnr), x, y, static_cast<unsigned>(w),
                                   static_cast<unsigned>(h), 0, xd.ndepth, InputOutput, xd.visual,
                                   CWBackPixel | CWBackingStore | CWEventMask, &attrs);
        // With this protocol the window manager reports a click on the close button as a
        // ClientMessage instead of cutting the connection; qqwfin answers it.
        xd.wm_del = XInternAtom(xd.idspid, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(xd.idspid, xd.iwid[slot], &xd.wm_del, 1);
    }

}

// The drawable of a slot: the window itself for direct drawing, an
// outside pixmap handed in, or a new pixmap cleared (or holding the
// outside window's picture).
void slot_drawable(int slot, int w, int h, bool outside_win, bool outside_pix)
{
    // The fill below uses the foreground, so the background pixel is put there for the moment;
    // qqwopn sets the real foreground afterwards.
    XSetForeground(xd.idspid, xd.igraid, xd.ipixls[0]);
    xd.ownpix[slot] = false;
    if (xd.ix11 == 1) {
        // Window and drawable share one id here. Code that copies or frees compares the two ids or
        // looks at ownpix to tell this case.
        xd.ipid[slot] = xd.iwid[slot];
        if (xd.iopnwn[slot] == 1) XSetWindowBackground(xd.idspid, xd.iwid[slot], xd.ipixls[0]);
    } else if (outside_pix) {
        xd.ipid[slot] = xd.npext;
    } else {
        xd.ipid[slot] = XCreatePixmap(xd.idspid, RootWindow(xd.idspid, xd.iscrnr), static_cast<unsigned>(w),
                                   static_cast<unsigned>(h), static_cast<unsigned>(xd.ndepth));
        xd.ownpix[slot] = true;
        // The outside window's picture is taken over, so that a later copy of the pixmap adds to
        // it instead of wiping it.
        if (outside_win)
            XCopyArea(xd.idspid, xd.iwid[slot], xd.ipid[slot], xd.igraid, 0, 0, static_cast<unsigned>(w),
                      static_cast<unsigned>(h), 0, 0);
        else
            XFillRectangle(xd.idspid, xd.ipid[slot], xd.igraid, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    }
}

}  // namespace

// Opens the window of one device and makes it current. The order matters: geometry first, then the
// old slot is cleared, the window made, the colour cells allocated, and the drawable cleared with
// the background cell. The geometry used is handed back through nx, ny, nw and nh.
void qqwopn(const int *idev, const int *npw, const int *nph, const int *iwmode, int *nx, int *ny, int *nw,
            int *nh)
{
    if (xd.idspid == nullptr) return;
    const int dev = *idev;
    int x = *nx, y = *ny, w = *nw, h = *nh;

    // Geometry.
    bool outside_win = false, outside_pix = false;
    window_geometry(dev, npw, nph, iwmode, &x, &y, &w, &h, &outside_win, &outside_pix);
    *nx = x;
    *ny = y;
    *nw = w;
    *nh = h;

    // The slot of the device; one in use is cleared first.
    int slot = qqdslot(dev) - 1;
    if (slot < 0 || slot > 7) slot = 0;
    // The pending line still belongs to the former window and is sent there; dropping nray
    // afterwards keeps its last point from starting a line in the new one.
    flush_polyline();
    xd.nray = 0;
    if (xd.iopnwn[slot] != 0) release_slot(slot);
    xd.ifntop = 0;
    // A provisional state: slot_window changes it to 2 for an outside window.
    xd.iopnwn[slot] = 1;
    forget_title(slot);
    xd.nxwnd[slot] = x;
    xd.nywnd[slot] = y;
    xd.nwwnd[slot] = w;
    xd.nhwnd[slot] = h;

    const bool first = !xd.cells_ready;
    // slot_window needs a background pixel before cells exist, so black and white are set as a
    // start. With irev 2 the two are exchanged, giving a white background.
    if (first) {
        xd.ipixls[0] = BlackPixel(xd.idspid, xd.iscrnr);
        xd.ipixls[255] = WhitePixel(xd.idspid, xd.iscrnr);
        if (xd.irev == 2) {
            xd.ipixls[0] = WhitePixel(xd.idspid, xd.iscrnr);
            xd.ipixls[255] = BlackPixel(xd.idspid, xd.iscrnr);
        }
    }

    // The window.
    slot_window(slot, x, y, w, h, outside_win);

    // Titles: the window current before loses its working title.
    if (xd.iopnwn[slot] == 1) {
        if (xd.iwold >= 0 && xd.iwin != slot && xd.iopnwn[xd.iwin] == 1 && !xd.ititwn[xd.iwin]) title_plain(xd.iwin);
        title_working(slot);
    }
    xd.iwold = slot;

    // Done once per display and ahead of slot_drawable, because the allocation may replace
    // ipixls[0], with which the drawable is cleared.
    if (first) {
        allocate_cells();
        xd.cells_ready = true;
    }
    // Cells of a private map show their colours just while that map is installed, and the window
    // must name the map for the window manager to install it later.
    if (xd.iclrop == 2 && xd.iopnwn[slot] == 1) {
        XInstallColormap(xd.idspid, xd.imapid);
        XSetWindowColormap(xd.idspid, xd.iwid[slot], xd.imapid);
    }

    // The drawable.
    slot_drawable(slot, w, h, outside_win, outside_pix);
    XSetBackground(xd.idspid, xd.igraid, xd.ipixls[0]);
    XSetForeground(xd.idspid, xd.igraid, xd.ipixls[255]);
    // The foreground was set directly above, so the remembered colour index no longer holds.
    xd.nclr_w = -1;

    make_current(slot);
    if (xd.iopnwn[slot] == 1 && xd.ishow == 1) {
        XMapWindow(xd.idspid, xd.iwid[slot]);
        // Drawing sent to a window before it is visible is lost, so the first Expose is awaited.
        // An unmapped window gets none, which is why this stands under ishow.
        await_event(Expose, xd.iwid[slot]);
    }
    qqwque();
    RasterShared &sh = qqvshr();
    // The clip limits include both ends: a window 800 pixels wide gets columns 0 to 799.
    sh.nxclp = 0;
    sh.nyclp = 0;
    sh.nuclp = w - 1;
    sh.nvclp = h - 1;
}

void qqwsta(const int *n, int *istat)
{
    // A number outside 1 to 8 is reported as closed; otherwise the state 0, 1 or 2 of the slot is
    // returned.
    const int s = valid_slot(*n);
    *istat = s < 0 ? 0 : xd.iopnwn[s];
}

void qqwsel(const int *n)
{
    const int s = valid_slot(*n);
    if (s < 0 || xd.idspid == nullptr || xd.iopnwn[s] == 0) return;
    // The id is compared too: after the current slot was closed iwinid is 0, and selecting the
    // same slot number must then go through.
    if (s == xd.iwin && xd.iwinid == xd.iwid[s]) return;
    // The pending line is sent while ipixid still names the old drawable; its end point is dropped
    // so that it does not start a line in the window selected.
    flush_polyline();
    xd.nray = 0;
    const int old = xd.iwin;
    xd.iwold = old;
    make_current(s);
    if (!xd.ititwn[old]) {
        if (xd.iopnwn[old] == 1) title_plain(old);
        if (xd.iopnwn[s] == 1 && !xd.ititwn[s]) title_working(s);
    }
    XFlush(xd.idspid);
}

void qqwcls(const int *n)
{
    const int s = valid_slot(*n);
    if (s < 0 || xd.iopnwn[s] == 0) return;
    // The main window is selected first, so that closing another window leaves a valid current
    // one. If the main window itself is closed, release_slot clears the current ids and drawing
    // stops until another window is selected.
    qqwsel(&xd.iwin1);
    release_slot(s);
    qqwque();
}

void qqwclr(const int *n)
{
    const int nc = *n;
    if (nc == xd.nclr_w) return;
    xd.nclr_w = nc;
    // Points pending were drawn in the old colour, so they must go out before the foreground
    // changes.
    flush_polyline();
    if (xd.idspid == nullptr) return;
    unsigned long pix;
    if (xd.iclrop == 0) {
        pix = nc == 0 ? xd.ipixls[0] : xd.ipixls[255];
    } else {
        int cell;
        if (xd.nclrtb == 0) {
            // Colours run 1 to 8 and repeat: 8 gives remainder 0 and is moved to cell 8, 9 gives
            // cell 1. Cell 0 is left to index 0, the background. These are the 9 cells that qqwvlt
            // loads for this table.
            cell = nc == 0 ? 0 : posmod(nc, 8);
            if (cell == 0 && nc != 0) cell = 8;
        } else if (xd.nclrtb == 7) {
            cell = posmod(nc, 16);
        } else {
            cell = qqgcll(posmod(nc, 256));
        }
        pix = xd.ipixls[cell & 255];
    }
    XSetForeground(xd.idspid, xd.igraid, pix);
}

void qqwers()
{
    if (!can_draw()) return;
    flush_polyline();
    // The area is filled with the foreground set at the moment, so the caller has to choose the
    // erasing colour with qqwclr beforehand.
    XFillRectangle(xd.idspid, xd.ipixid, xd.igraid, 0, 0, static_cast<unsigned>(xd.nwwnd[xd.iwin]), static_cast<unsigned>(xd.nhwnd[xd.iwin]));
    if (xd.ix11 != 1 && xd.ipixid != xd.iwinid)
        XCopyArea(xd.idspid, xd.ipixid, xd.iwinid, xd.igraid, 0, 0, static_cast<unsigned>(xd.nwwnd[xd.iwin]),
                  static_cast<unsigned>(xd.nhwnd[xd.iwin]), 0, 0);
    XSync(xd.idspid, False);
}

// Loads the colour table: keeps its 256 entries as bytes for the pixel routines, chooses the
// mapping between colour indexes and cells, and hands the colours of the cells in use to the
// server.
void qqwvlt(const int *nclr, const int *table)
{
    RasterShared &pal = qqvshr();
    for (int i = 0; i < 256; i++) {
        // An entry is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
        // 0xFF8000 gives 255, 128, 0.
        pal.ivlt_r[i] = static_cast<unsigned char>((table[i] >> 16) & 0xFF);
        pal.ivlt_g[i] = static_cast<unsigned char>((table[i] >> 8) & 0xFF);
        pal.ivlt_b[i] = static_cast<unsigned char>(table[i] & 0xFF);
    }
    xd.nclrtb = *nclr;
    if (xd.iclrop == 0) {
        x11shared::set_index_type(7);
        return;
    }
    if (xd.ifc == 256 || xd.nclrtb == 0 || xd.nclrtb == 7)
        x11shared::set_index_type(0);
    else if (xd.ndepth == 4 || xd.ifc == 16)
        x11shared::set_index_type(xd.iclrmd != 0 ? 6 : 5);
    else if (xd.ifc == 65)
        x11shared::set_index_type(xd.iclrmd != 0 ? 4 : 3);
    else
        x11shared::set_index_type(xd.iclrmd != 0 ? 2 : 1);
    // Number of cells to load: 9 or 16 for the short tables, but not more than were allocated.
    int k = xd.ifc;
    if (xd.nclrtb == 0) k = 9;
    if (xd.nclrtb == 7) k = 16;
    if (k > xd.ifc) k = xd.ifc;
    for (int i = 0; i < k; i++) {
        // A cell takes the colour of the table index it stands for, as with 129 or 65 cells not
        // every index has its own.
        const int j = qqscll(i);
        // X wants 16 bits per component; the factor 257 maps 0 to 0 and 255 to 65535, so full
        // intensity stays full.
        xd.colors[i].red = static_cast<unsigned short>(pal.ivlt_r[j] * 257);
        xd.colors[i].green = static_cast<unsigned short>(pal.ivlt_g[j] * 257);
        xd.colors[i].blue = static_cast<unsigned short>(pal.ivlt_b[j] * 257);
        xd.colors[i].flags = DoRed | DoGreen | DoBlue;
        xd.colors[i].pixel = xd.ipixls[i];
    }
    if (xd.idspid == nullptr) return;
    // Storing into writable cells changes the pixels already drawn as well. With TrueColor just
    // the pixel values for later drawing change, and a colour that cannot be had keeps its former
    // value.
    if (xd.iclrop == 1 || xd.iclrop == 2) {
        XStoreColors(xd.idspid, xd.imapid, xd.colors, k);
    } else if (xd.iclrop == 3) {
        for (int i = 0; i < k; i++)
            if (XAllocColor(xd.idspid, xd.imapid, &xd.colors[i]) != 0) xd.ipixls[i] = xd.colors[i].pixel;
    }
    // The pixel value behind the current index may be another one now, so the next qqwclr has to
    // set the foreground even for the same index.
    xd.nclr_w = -1;
}

void qqwtit(const char *title)
{
    if (xd.idspid == nullptr || xd.iopnwn[xd.iwin] == 0) return;
    const char *t = title != nullptr ? title : "";
    XStoreName(xd.idspid, xd.iwinid, t);
    forget_title(xd.iwin);
    // A copy is kept because title_rest needs the text long after this call. If it cannot be made,
    // the flag stays 0 and the plain title comes back later.
    xd.ctitwn[xd.iwin] = strdup(t);
    xd.ititwn[xd.iwin] = xd.ctitwn[xd.iwin] != nullptr ? 1 : 0;
    XFlush(xd.idspid);
}

// Collects lines: pen 2 appends a point, 999 sends what is pending, other values move to a new
// start. Coordinates are clamped before they are compared or stored.
void qqwdrw(const int *x, const int *y, const int *pen)
{
    const short sx = clamp16(*x), sy = clamp16(*y);
    if (*pen == 2) {
        // A pen-down without a start position has nothing to draw from and is dropped.
        if (xd.nray == 0) return;
        // A repeated point is not stored, yet iopt is cleared below, so pen down at the start
        // position alone still gives a dot.
        if (sx != xd.points[xd.nray - 1].x || sy != xd.points[xd.nray - 1].y) {
            xd.points[xd.nray].x = sx;
            xd.points[xd.nray].y = sy;
            xd.nray++;
        }
        xd.iopt = 0;
        // A full buffer falls through to the flush further down, and the point just added becomes
        // the new start; so nray stays within the 50 places.
        if (xd.nray < 50) return;
    }
    if (*pen == 999) {
        flush_polyline();
        return;
    }
    if (xd.nray > 0) flush_polyline();
    xd.points[0].x = sx;
    xd.points[0].y = sy;
    xd.nray = 1;
    xd.iopt = 1;
}

void qqwfll(const int *x, const int *y, const int *w, const int *h, const int *iclr)
{
    qqwclr(iclr);
    // qqwclr returns early when the colour is unchanged, so the flush is repeated here to keep
    // lines and fills in the order they were issued.
    flush_polyline();
    if (!can_draw() || *w < 1 || *h < 1) return;
    XFillRectangle(xd.idspid, xd.ipixid, xd.igraid, clamp16(*x), clamp16(*y), static_cast<unsigned>(*w),
                   static_cast<unsigned>(*h));
}

// A polygon comes in steps: code 1 starts it with the expected count in x, code 9 fills it and
// gives back the memory, other codes add a point.
void qqwpol(const int *x, const int *y, const int *code)
{
    try {
        if (*code == 1) {
            xd.polygon.clear();
            const int n = *x;
            // The announced count is just a hint. The reservation is capped at 65536 points, so a
            // huge count does not claim memory at once; further points make the vector grow.
            if (n > 0) xd.polygon.reserve(static_cast<size_t>(n < 65536 ? n : 65536));
        } else if (*code == 9) {
            flush_polyline();
            // Fewer than three points have no area. Complex tells the server that the outline may
            // cross itself.
            if (can_draw() && xd.polygon.size() >= 3)
                XFillPolygon(xd.idspid, xd.ipixid, xd.igraid, xd.polygon.data(), static_cast<int>(xd.polygon.size()), Complex,
                             CoordModeOrigin);
            std::vector<XPoint>().swap(xd.polygon);
        } else {
            XPoint p;
            p.x = clamp16(*x);
            p.y = clamp16(*y);
            xd.polygon.push_back(p);
        }
    } catch (const std::bad_alloc &) {
        // A xd.polygon that does not fit in memory is not drawn.
        std::vector<XPoint>().swap(xd.polygon);
    }
}

void qqwftr(const int *x, const int *y, const int *iclr)
{
    qqwclr(iclr);
    flush_polyline();
    if (!can_draw()) return;
    XPoint p[3];
    for (int i = 0; i < 3; i++) {
        p[i].x = clamp16(x[i]);
        p[i].y = clamp16(y[i]);
    }
    // A triangle cannot be concave, so Convex holds and lets the server use its simpler fill.
    XFillPolygon(xd.idspid, xd.ipixid, xd.igraid, p, 3, Convex, CoordModeOrigin);
}

void qqwchk(int *iret)
{
    // Tries a connection of its own and closes it again, so the driver's state is not touched; 1
    // means that a display can be opened.
    Display *d = XOpenDisplay(nullptr);
    *iret = d != nullptr ? 1 : 0;
    if (d != nullptr) XCloseDisplay(d);
}

// Returns the screen size and depth. With the display open the stored values serve; otherwise a
// short connection is made. If that fails istat is 1 and the sizes are left as they were.
void qqwscr(int *nw, int *nh, int *ndep, int *istat)
{
    *istat = 0;
    if (xd.idspid != nullptr) {
        *nw = xd.nxr;
        *nh = xd.nyr;
        *ndep = xd.ndepth;
        return;
    }
    Display *d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        *istat = 1;
        return;
    }
    const int s = DefaultScreen(d);
    *nw = DisplayWidth(d, s);
    *nh = DisplayHeight(d, s);
    *ndep = DefaultDepth(d, s);
    XCloseDisplay(d);
}

void qqwsbf()
{
    if (xd.idspid == nullptr || xd.iopnwn[xd.iwin] == 0) return;
    // Everything drawn so far is shown, the pending polyline included.
    flush_polyline();
    qqwque();
    // Direct drawing is on its way to the window already and needs just a flush of the request
    // buffer.
    if (xd.ix11 == 1 || xd.ipixid == xd.iwinid) {
        XFlush(xd.idspid);
        return;
    }
    if (copy_pixmap(xd.iwin) && xd.iopnwn[xd.iwin] == 1) await_event(NoExpose, xd.iwid[xd.iwin]);
}

// Puts a press of the middle button into the queue of the current window, so that a program can
// end the waits of qqwnpg and qqwfin without the user. With an event mask of 0 the server delivers
// the event to the client that created the window.
void qqwmb2()
{
    if (xd.idspid == nullptr || xd.iopnds == 0 || xd.iopnwn[xd.iwin] == 0) return;
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xbutton.type = ButtonPress;
    ev.xbutton.display = xd.idspid;
    ev.xbutton.window = xd.iwinid;
    ev.xbutton.root = RootWindow(xd.idspid, xd.iscrnr);
    ev.xbutton.button = Button2;
    ev.xbutton.same_screen = True;
    XSendEvent(xd.idspid, xd.iwinid, False, 0, &ev);
    XFlush(xd.idspid);
}

void qqwnpg()
{
    if (xd.idspid == nullptr || xd.iopnwn[xd.iwin] == 0) return;
    char t[80];
    std::snprintf(t, sizeof t, "TORVEX %d / Click MB2 or MB3 for next page ...", xd.iwin + 1);
    if (xd.iopnwn[xd.iwin] == 1) set_title(xd.iwin, t);
    flush_polyline();
    // Older clicks are thrown away before the wait, otherwise one of them would turn the page at
    // once.
    qqwque();
    show_current();
    if (xd.ishow == 1 && xd.iopnwn[xd.iwin] == 1) {
        for (bool done = false; !done;) {
            next_event();
            if (xd.event.type == ButtonPress && (xd.event.xbutton.button == 2 || xd.event.xbutton.button == 3))
                done = true;
        }
    }
    if (xd.iopnwn[xd.iwin] == 1) title_rest(xd.iwin);
    XFlush(xd.idspid);
}

void qqwfin(const int *mode)
{
    if (xd.idspid == nullptr) return;
    const int m = *mode;
    // The last digit is the kind of ending. The digits before it are the delay in seconds for kind
    // 4, else the key that may end the wait: 34 is a delay of 3 seconds, 11 a wait that RETURN
    // ends too, 21 one that ESC ends.
    const int kind = m % 10;
    const int key = kind != 4 ? m / 10 : 0;
    const int delay = kind == 4 ? m / 10 : 0;

    flush_polyline();
    xd.nclr_w = -1;
    qqwque();
    // The window drawn last is shown before the switch to the main one, because after qqwsel its
    // pixmap is no longer the current one.
    if (xd.iopnwn[xd.iwin] != 0) show_current();
    if (xd.iwin != xd.iwin1 - 1) qqwsel(&xd.iwin1);

    if (xd.iopnwn[xd.iwin] == 1 && !xd.ititwn[xd.iwin]) {
        char t[96];
        const int n = xd.iwin + 1;
        if (kind == 2)
            std::snprintf(t, sizeof t, "TORVEX %d", n);
        else if (kind == 4)
            std::snprintf(t, sizeof t, "TORVEX %d / Delay time %d seconds", n, delay);
        else if (key == 1)
            std::snprintf(t, sizeof t, "TORVEX %d / Click MB2 or MB3 or RETURN to continue ...", n);
        else if (key == 2)
            std::snprintf(t, sizeof t, "TORVEX %d / Click MB2 or MB3 or ESC to continue ...", n);
        else
            std::snprintf(t, sizeof t, "TORVEX %d / Click MB2 or MB3 to continue ...", n);
        set_title(xd.iwin, t);
    }
    XFlush(xd.idspid);

    // Kind 2 does not wait, and a window that is hidden, closed or handed in from outside could
    // not give the click or key to end a wait.
    if (kind == 2 || xd.iopnwn[xd.iwin] != 1 || xd.ishow == 0) return;

    if (kind == 4) {
        // Sleeps until the whole seconds since the start exceed the delay.
        timespec t0;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        timespec until;
        // Started at 100.7 s with a delay of 3, it wakes at 104.0 s, that is after 3.3 s; the
        // pause is longer than the delay by one second at most.
        until.tv_sec = t0.tv_sec + static_cast<time_t>(delay) + 1;
        until.tv_nsec = 0;
        // The end is an absolute time, so starting again after a signal does not lengthen the
        // pause.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
    }
    if (kind == 3 || kind == 4) {
        close_all();
        return;
    }

    for (bool done = false; !done;) {
        next_event();
        switch (xd.event.type) {
        case KeyPress:
            if (xd.event.xkey.window == xd.iwinid) {
                // Index 0 gives the symbol of the key without modifiers, so Shift or Control held
                // down make no difference.
                const KeySym ks = XLookupKeysym(&xd.event.xkey, 0);
                if ((key == 1 && ks == XK_Return) || (key == 2 && ks == XK_Escape)) done = true;
            }
            break;
        case ButtonPress:
            if (xd.event.xbutton.window == xd.iwinid && (xd.event.xbutton.button == 2 || xd.event.xbutton.button == 3))
                done = true;
            break;
        case ClientMessage:
            // A close request from the window manager. For the main window it ends the wait;
            // another window is closed alone and the wait goes on.
            if (xd.event.xclient.format == 32 && static_cast<Atom>(xd.event.xclient.data.l[0]) == xd.wm_del) {
                if (xd.event.xclient.window == xd.iwinid) {
                    done = true;
                } else {
                    for (int s = 0; s < 8; s++) {
                        if (xd.iopnwn[s] != 0 && xd.iwid[s] == xd.event.xclient.window) {
                            const int n = s + 1;
                            qqwcls(&n);
                        }
                    }
                }
            }
            break;
        default:
            break;
        }
    }
    // Kinds 1 and 5 leave the windows and the display open for further plots.
    if (kind != 1 && kind != 5) close_all();
}

void qqwcu1(int *x, int *y, const int *nmax, int *n, int *iovf)
{
    *n = 0;
    *iovf = 0;
    if (!input_possible()) return;
    define_cursor();
    for (bool done = false; !done;) {
        next_event();
        if (xd.event.type == ButtonPress) {
            if (xd.event.xbutton.button == 1) {
                // Clicks beyond nmax are not stored but reported through iovf; the input still
                // goes on until button 2 or 3 is pressed.
                if (*n < *nmax) {
                    x[*n] = xd.event.xbutton.x;
                    y[*n] = xd.event.xbutton.y;
                    (*n)++;
                } else {
                    *iovf = 1;
                }
            } else if (xd.event.xbutton.button == 2 || xd.event.xbutton.button == 3) {
                done = true;
            }
        }
    }
    undefine_cursor();
    qqwque();
}

void qqwcu2(int *x, int *y, const int *nmax, int *n, int *iovf)
{
    *n = 0;
    *iovf = 0;
    if (!input_possible()) return;
    define_cursor();
    for (bool done = false; !done;) {
        next_event();
        // Motion is reported with no button down as well, so points gathered before the press are
        // discarded here and the track starts at the press. The release of button 1 ends it.
        if (xd.event.type == ButtonPress && xd.event.xbutton.button == 1) {
            *n = 0;
            *iovf = 0;
            if (*nmax > 0) {
                x[0] = xd.event.xbutton.x;
                y[0] = xd.event.xbutton.y;
                *n = 1;
            } else {
                *iovf = 1;
            }
        } else if (xd.event.type == MotionNotify) {
            if (*n < *nmax) {
                x[*n] = xd.event.xmotion.x;
                y[*n] = xd.event.xmotion.y;
                (*n)++;
            } else {
                *iovf = 1;
            }
        } else if (xd.event.type == ButtonRelease && xd.event.xbutton.button == 1) {
            done = true;
        }
    }
    undefine_cursor();
    qqwque();
}

void qqwcu3(int *x, int *y)
{
    // Without a window for input x and y keep the caller's values.
    if (!input_possible()) return;
    define_cursor();
    for (;;) {
        next_event();
        if (xd.event.type == ButtonPress && xd.event.xbutton.button == 1) {
            *x = xd.event.xbutton.x;
            *y = xd.event.xbutton.y;
            break;
        }
    }
    undefine_cursor();
    qqwque();
}

void qqwxid(const int *kind, int *id)
{
    *id = -1;
    if (xd.idspid == nullptr) return;
    // Kind 0 asks for the window, kind 2 for the drawable; in direct drawing both give the same
    // id. Other kinds leave -1.
    if (*kind == 0) *id = static_cast<int>(xd.iwinid);
    if (*kind == 2) *id = static_cast<int>(xd.ipixid);
}

void qqwext(const int *opt, const int *val)
{
    const int v = *val;
    switch (*opt) {
    case kX11NoDrawable:
        xd.iwext = 0;
        xd.ipext = 0;
        break;
    case kX11Window:
        // The id arrives as a signed int. Going through unsigned keeps an id with its top bit set
        // from being sign-extended: 0x80000001 would otherwise become 0xFFFFFFFF80000001 where
        // Window has 64 bits.
        xd.nwext = static_cast<Window>(static_cast<unsigned>(v));
        xd.iwext = 1;
        break;
    case kX11Pixmap:
        xd.npext = static_cast<Pixmap>(static_cast<unsigned>(v));
        xd.ipext = 1;
        break;
    case kX11Lighting:
        qqvshr().ilit = v;
        break;
    case kX11ForgetWindow:
        // Closes the slot without unmapping or destroying the window; just a pixmap made here is
        // freed.
        for (int s = 0; s < 8; s++) {
            if (xd.iopnwn[s] != 0 && xd.iwid[s] == static_cast<Window>(static_cast<unsigned>(v))) {
                if (xd.ownpix[s] && xd.idspid != nullptr) XFreePixmap(xd.idspid, xd.ipid[s]);
                xd.ownpix[s] = false;
                xd.ipid[s] = 0;
                xd.iopnwn[s] = 0;
                forget_title(s);
                if (s == xd.iwin) {
                    xd.iwinid = 0;
                    xd.ipixid = 0;
                }
            }
        }
        break;
    case kX11ClipLeft:
        // The clip limits hold until the next qqwopn, which sets them back to the whole window.
        qqvshr().nxclp = v;
        break;
    case kX11ClipTop:
        qqvshr().nyclp = v;
        break;
    case kX11ClipRight:
        qqvshr().nuclp = v;
        break;
    case kX11ClipBottom:
        qqvshr().nvclp = v;
        break;
    case kX11CursorOn:
        define_cursor();
        if (xd.idspid != nullptr) XSync(xd.idspid, False);
        break;
    case kX11CursorOff:
        undefine_cursor();
        if (xd.idspid != nullptr) XSync(xd.idspid, False);
        break;
    case kX11CursorShape:
        // The shape is merely noted; it shows when define_cursor runs next.
        xd.icurtp = v;
        break;
    default:
        break;
    }
}

// ---- Window image ------------------------------------------------------------
//
// Pixel mode works on one XImage of the whole current drawable. Pixels
// are converted with the colour cells allocated for the display: on
// depths up to 8 by the cells' pixel values (read back through a lookup
// of the allocated cells), on depth 16 as 5-6-5 and above as 8-8-8.

namespace {

bool image_inside(int x, int y)
{
    // XGetPixel and XPutPixel do not check their coordinates, so a point outside would touch
    // memory beyond the image. Callers rely on this test, which also covers the case of no image.
    return xd.image != nullptr && x >= 0 && y >= 0 && x < xd.image->width && y < xd.image->height;
}

// Takes any integer as a colour index: it is folded into 0 to 255, so -1 means 255.
unsigned long cell_pixel(int n) { return xd.ipixls[qqgcll(posmod(n, 256)) & 255]; }

unsigned long rgb_pixel(int r, int g, int b)
{
    const int depth = xd.image->depth;
    if (depth < 9) return cell_pixel(qqgind(r, g, b));
    // Keeps 5, 6 and 5 bits: the colour 255, 128, 0 becomes 0xF800 + 0x0400 = 0xFC00.
    if (depth == 16)
        return static_cast<unsigned long>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
    return static_cast<unsigned long>(r) * 65536ul + static_cast<unsigned long>(g) * 256ul + static_cast<unsigned long>(b);
}

void pixel_rgb(unsigned long p, unsigned char *rgb)
{
    // The bits dropped on writing come back as 0, so on depth 16 white is read as 248, 252, 248.
    if (xd.image->depth == 16) {
        rgb[0] = static_cast<unsigned char>((p & 0xF800) >> 8);
        rgb[1] = static_cast<unsigned char>((p & 0x7E0) >> 3);
        rgb[2] = static_cast<unsigned char>((p << 3) & 0xFF);
    } else {
        rgb[0] = static_cast<unsigned char>((p >> 16) & 0xFF);
        rgb[1] = static_cast<unsigned char>((p >> 8) & 0xFF);
        rgb[2] = static_cast<unsigned char>(p & 0xFF);
    }
}

// The colour index of a pixel of a display of depth 8 or less: the cell
// that holds the pixel value (cell 0 when none does).
int cell_index(unsigned long p)
{
    // Only cells in use are searched, as later entries may hold old values; the first match wins
    // when two cells share a pixel value.
    const int n = xd.ifc > 0 && xd.ifc <= 256 ? xd.ifc : 256;
    int cell = 0;
    for (int c = 0; c < n; c++)
        if (xd.ipixls[c] == p) {
            cell = c;
            break;
        }
    return xd.ifc == 256 ? cell : qqscll(cell);
}

int pixel_index(unsigned long p)
{
    // Above depth 8 the pixel holds a colour and no index, so qqgind finds an index for it; two
    // indexes of the same colour cannot be told apart.
    if (xd.image->depth > 8) {
        unsigned char rgb[3];
        pixel_rgb(p, rgb);
        return qqgind(rgb[0], rgb[1], rgb[2]);
    }
    return cell_index(p);
}

}  // namespace

int qqwilit() { return qqvshr().ilit; }

// Mode 0 fetches the current drawable into the image, other modes write the image back, free it
// and show the result. Lines and fills sent between the two calls go to the drawable and are
// overwritten when the image returns.
void qqwimg(const int *mode, int *status)
{
    *status = 0;
    flush_polyline();
    if (*mode == 0) {
        // An image already held is kept, since fetching again would lose the pixels changed in it.
        if (xd.image != nullptr) return;
        const RasterShared &sh = qqvshr();
        if (!can_draw() || sh.nwwind < 1 || sh.nhwind < 1) {
            std::printf("<<<< Error in GetImage!\n");
            *status = 1;
            return;
        }
        // Errors of earlier requests are collected before the count is read, so that the
        // comparison below speaks for XGetImage alone.
        XSync(xd.idspid, False);
        const unsigned long before = xd.x_errors;
        xd.image = XGetImage(xd.idspid, xd.ipixid, 0, 0, static_cast<unsigned>(sh.nwwind),
                             static_cast<unsigned>(sh.nhwind), AllPlanes, ZPixmap);
        XSync(xd.idspid, False);
        if (xd.image == nullptr || xd.x_errors != before) {
            if (xd.image != nullptr) XDestroyImage(xd.image);
            xd.image = nullptr;
            std::printf("<<<< Error in GetImage!\n");
            *status = 1;
        }
        return;
    }
    if (xd.image == nullptr) return;
    if (can_draw())
        XPutImage(xd.idspid, xd.ipixid, xd.igraid, xd.image, 0, 0, 0, 0, static_cast<unsigned>(xd.image->width),
                  static_cast<unsigned>(xd.image->height));
    // Frees the pixel data together with the image structure.
    XDestroyImage(xd.image);
    xd.image = nullptr;
    qqwsbf();
}

bool qqwhas() { return xd.image != nullptr; }

void qqwwpx(const int *x, const int *y, const int *n)
{
    if (!image_inside(*x, *y)) return;
    XPutPixel(xd.image, *x, *y, cell_pixel(*n));
}

// Writes a row of pixels starting at x. A positive n means n colour indexes, a negative one -n
// triples of red, green and blue.
void qqwrow(const unsigned char *bytes, const int *x, const int *y, const int *n)
{
    if (xd.image == nullptr || bytes == nullptr || *y < 0 || *y >= xd.image->height) return;
    const bool triples = *n < 0;
    const int count = triples ? -*n : *n;
    for (int i = 0; i < count; i++) {
        const int xi = *x + i;
        // A column outside is passed over while i goes on, so the remaining pixels keep their
        // places: with x = -2 the third pixel lands in column 0.
        if (xi < 0 || xi >= xd.image->width) continue;
        unsigned long p;
        if (triples) {
            const unsigned char *t = bytes + 3 * static_cast<ptrdiff_t>(i);
            p = rgb_pixel(t[0], t[1], t[2]);
        } else {
            p = cell_pixel(bytes[i]);
        }
        XPutPixel(xd.image, xi, *y, p);
    }
}

void qqwrpx(const int *x, const int *y, int *n)
{
    *n = 0;
    if (!image_inside(*x, *y)) return;
    *n = pixel_index(XGetPixel(xd.image, *x, *y));
}

// Reads a block of rows into bytes, as indexes for a positive n and as colour triples for a
// negative one. The buffer must hold the count times the rows, times 3 for triples.
void qqwrdr(unsigned char *bytes, const int *x, const int *y, const int *n, const int *rows)
{
    if (bytes == nullptr || *n == 0 || *rows <= 0) return;
    const bool triples = *n < 0;
    const int count = triples ? -*n : *n;
    const RasterShared &pal = qqvshr();
    unsigned char *o = bytes;
    for (int r = 0; r < *rows; r++) {
        for (int i = 0; i < count; i++) {
            const int xi = *x + i, yr = *y + r;
            if (!image_inside(xi, yr)) {
                // Pixels outside the image are returned as 0, so that the block keeps its shape.
                std::memset(o, 0, triples ? 3 : 1);
                o += triples ? 3 : 1;
                continue;
            }
            const unsigned long p = XGetPixel(xd.image, xi, yr);
            if (!triples) {
                *o++ = static_cast<unsigned char>(pixel_index(p));
            } else if (xd.image->depth > 8) {
                pixel_rgb(p, o);
                o += 3;
            } else {
                // On depths up to 8 the pixel names a cell; its colour is looked up in the table
                // kept by qqwvlt.
                const int k = cell_index(p);
                o[0] = pal.ivlt_r[k];
                o[1] = pal.ivlt_g[k];
                o[2] = pal.ivlt_b[k];
                o += 3;
            }
        }
    }
}

namespace {

struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

// The index mode written into a dump: the colour mode, 3 for a depth-8
// display with 65 cells in colour mode NONE.
int dump_index_mode() { return xd.ndepth == 8 && xd.ifc == 65 && xd.iclrmd == 0 ? 3 : xd.iclrmd; }

// Writes 80 bytes of header, a 20-byte mark and 60 bytes of numbers padded with blanks, then the
// image memory as it stands, row padding included. Returns 0, or 1 when the file could not be
// written whole.
int write_window_dump(const char *name)
{
    XImage *im = xd.image;
    FILE *f = std::fopen(name, "wb");
    if (f == nullptr) return 1;
    char header[96];
    std::memcpy(header, "!Bitmap TORVEX X11  ", 20);
    char fields[96];
    std::snprintf(fields, sizeof fields, "%5d %5d %5d %5d %5d %5d %5d %5d %5d", im->width, im->height, im->depth,
                  im->bytes_per_line, im->bits_per_pixel, im->bitmap_pad, im->xoffset, dump_index_mode(),
                  static_cast<int>(xd.ipixls[0] & 0xFFFF));
    std::memset(header + 20, ' ', 60);
    // The text goes in without its final zero byte. Nine fields of five digits and eight blanks
    // take 53 places, so they fit.
    std::memcpy(header + 20, fields, std::min<size_t>(std::strlen(fields), 60));
    const size_t total = static_cast<size_t>(im->bytes_per_line) * static_cast<size_t>(im->height);
    bool ok = std::fwrite(header, 1, 80, f) == 80 && std::fwrite(im->data, 1, total, f) == total;
    // Buffered data may fail to reach the disk as late as the close, so its result counts as well.
    if (std::fclose(f) != 0) ok = false;
    // A cut dump is of no use to a reader: it is not left behind.
    if (!ok) qqrmfl(name);
    return ok ? 0 : 1;
}

// Reads a dump into the held image. Returns 1 when the file cannot be opened, 2 without memory, 3
// for a header that does not fit and 4 for a pixel size that cannot be converted.
int read_window_dump(const char *name)
{
    XImage *im = xd.image;
    std::unique_ptr<FILE, FileCloser> f(std::fopen(name, "rb"));
    if (!f) return 1;
    // One byte more than the header, left at zero, ends the text for sscanf.
    char header[81] = {0};
    if (std::fread(header, 1, 20, f.get()) != 20 || std::memcmp(header, "!Bitmap", 7) != 0) return 3;
    if (std::fread(header + 20, 1, 60, f.get()) != 60) return 3;
    int v[9];
    if (std::sscanf(header + 20, "%d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                    &v[8]) != 9)
        return 3;
    const int fw = v[0], fh = v[1], fbpl = v[3], fbits = v[4], imode = v[7], ibase = v[8];
    // The header is untrusted: its rows must hold its width of pixels.
    if (fw < 1 || fh < 1 || fbpl < 1 || (fbits != 8 && fbits != 16 && fbits != 24 && fbits != 32) ||
        static_cast<long long>(fw) * (fbits / 8) > fbpl)
        return fbits < 8 || fbits == 16 ? 4 : 3;
    // A 16-bit dump fits a 16-bit image alone; dumps of 8, 24 and 32 bits go on and are converted
    // where needed.
    if (fbits != im->bits_per_pixel && (fbits < 8 || fbits == 16)) return 4;
    const int base0 = static_cast<int>(xd.ipixls[0] & 0xFF);
    // With the same pixel size, row length and height the data matches the image memory byte for
    // byte and is read in one go.
    if (fbits == im->bits_per_pixel && imode == dump_index_mode() && fh == im->height && fbpl == im->bytes_per_line) {
        const size_t total = static_cast<size_t>(fbpl) * static_cast<size_t>(fh);
        const size_t got = std::fread(im->data, 1, total, f.get());
        if (fbits == 8 && ibase != base0) {
            // Pixel values move along with the cells: if the dump's cell 0 was pixel 10 and it is
            // 20 now, byte 13 becomes 23.
            const int d = base0 - ibase;
            for (size_t i = 0; i < got; i++) im->data[i] = static_cast<char>(posmod(static_cast<unsigned char>(im->data[i]) + d, 256));
        }
        return 0;
    }
    const int rows = std::min(fh, im->height);
    // Rows no longer than the image's are read straight to the start of each image row; a shorter
    // row leaves the rest of that row unchanged.
    if (fbits == 16 && fbpl <= im->bytes_per_line) {
        for (int r = 0; r < rows; r++)
            if (std::fread(im->data + static_cast<ptrdiff_t>(r) * im->bytes_per_line, 1, static_cast<size_t>(fbpl),
                           f.get()) != static_cast<size_t>(fbpl))
                break;
        return 0;
    }
    std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[static_cast<size_t>(fbpl)]);
    if (!row) return 2;
    const int cols = std::min(fw, im->width);
    std::unique_ptr<unsigned char[]> rgb;
    if (fbits == 32) {
        rgb.reset(new (std::nothrow) unsigned char[static_cast<size_t>(cols) * 3]);
        if (!rgb) return 2;
    }
    for (int r = 0; r < rows; r++) {
        // A file that ends early stops the loop, and the rows read before stay in the image.
        if (std::fread(row.get(), 1, static_cast<size_t>(fbpl), f.get()) != static_cast<size_t>(fbpl)) break;
        const int zero = 0;
        if (fbits == 24) {
            const int n = -cols;
            qqwrow(row.get(), &zero, &r, &n);
        } else if (fbits == 32) {
            for (int i = 0; i < cols; i++) {
                // The four bytes of a pixel are taken as blue, green, red and one unused, and
                // turned into the order that qqwrow expects.
                rgb[3 * i] = row[4 * i + 2];
                rgb[3 * i + 1] = row[4 * i + 1];
                rgb[3 * i + 2] = row[4 * i];
            }
            const int n = -cols;
            qqwrow(rgb.get(), &zero, &r, &n);
        } else if (fbits == 8) {
            for (int i = 0; i < cols; i++) {
                if (imode != 0 && imode != 3) continue;
                // The byte less the dump's base is the cell number, which is spread back to a
                // colour index: with mode 0 cell 128 gives 2 * 128 - 1 = 255, with mode 3 cell 64
                // gives 4 * 64 - 1 = 255, and cell 0 stays 0. In other modes the byte is used as
                // the index.
                int b = posmod(row[i] - ibase, 256);
                if (b != 0) b = imode == 0 ? 2 * b - 1 : 4 * b - 1;
                row[i] = static_cast<unsigned char>(posmod(b, 256));
            }
            qqwrow(row.get(), &zero, &r, &cols);
        } else {
            // 16-bit rows longer than the image's: each cut to one image row.
            std::memcpy(im->data + static_cast<ptrdiff_t>(r) * im->bytes_per_line, row.get(),
                        static_cast<size_t>(std::min(fbpl, im->bytes_per_line)));
        }
    }
    return 0;
}

}  // namespace

void qqwfil(const char *name, const int *mode, int *status)
{
    // Needs an image fetched by qqwimg: status 2 without one, 1 without a name. Mode 0 writes the
    // dump, other modes read one.
    if (xd.image == nullptr || name == nullptr) {
        *status = xd.image == nullptr ? 2 : 1;
        return;
    }
    *status = *mode == 0 ? write_window_dump(name) : read_window_dump(name);
}

// ---- The window image as a pixel target -------------------------------------

namespace {

// Stores colour index n at column x of one row of the image, inside the
// image only.
struct ImagePaint {
    int y;
    explicit ImagePaint(int row) : y(row) {}
    void operator()(int x, int n) const
    {
        // The test makes a span harmless when no image is held or when the window size and the
        // image size differ.
        if (image_inside(x, y)) XPutPixel(xd.image, x, y, cell_pixel(n));
    }
};

// The pixels that can be addressed: the current window's.
void window_size(int *w, int *h)
{
    *w = qqvshr().nwwind;
    *h = qqvshr().nhwind;
}

}  // namespace

// Runs the shared depth-tested span code with ImagePaint as its pixel writer, limited to the
// current window. Pixels reach the held image and are seen after qqwimg has written it back.
void qqwhln(double xa, double xb, int row, double ca, double cb, double za, double zb)
{
    int w, h;
    window_size(&w, &h);
    depth_span<ImagePaint>(w, h, xa, xb, row, ca, cb, za, zb);
}

// The same route without depth values, through shaded_span.
void qqwhln2(int xa, int xb, int row, double ca, double cb)
{
    int w, h;
    window_size(&w, &h);
    shaded_span<ImagePaint>(w, h, xa, xb, row, ca, cb);
}


// ---- X fonts -------------------------------------------------------------------
//
// Hardware text in X server fonts: a font loaded by its logical
// description with a scaling (and rotation) matrix, its character widths
// measured, single characters drawn at their baseline point, and the
// library's character codes mapped to the font's encoding.

namespace {

// The glyph metrics of code f: the per-character metrics, or the font's
// minimum bounds when it has none.
const XCharStruct *glyph_of(const XFontStruct *fs, int f)
{
    // By Xlib's convention a font without this table has glyphs of one size, so the minimum bounds
    // are the bounds of each glyph.
    if (fs->per_char == nullptr) return &fs->min_bounds;
    const int first = static_cast<int>(fs->min_char_or_byte2), last = static_cast<int>(fs->max_char_or_byte2);
    // per_char starts at the font's first character, hence the offset. Two-byte fonts and codes
    // outside the range must not index it and get the minimum bounds.
    if (fs->min_byte1 != 0 || fs->max_byte1 != 0 || f < first || f > last) return &fs->min_bounds;
    return &fs->per_char[f - first];
}

// Exactly six '-' in a name half.
bool six_dashes(const char *s)
{
    int n = 0;
    for (const char *p = s; *p != '\0'; p++)
        if (*p == '-') n++;
    return n == 6;
}

}  // namespace

void qqwsetcc(const int *iccode) { set_font_charset(*iccode); }

// Loads a font and returns character widths through widths. Status is 1 when the display or the
// font is not available and 2 when the two name halves do not have the expected form.
void qqwfnt(const char *head, const char *tail, const float *size, const int *angle, short *widths, const int *charset,
            int *status)
{
    set_font_charset(*charset);
    *status = 0;
    const size_t hl = head != nullptr ? std::strlen(head) : 0, tl = tail != nullptr ? std::strlen(tail) : 0;
    if (hl < 2 || tl < 1 || head[0] != '-' || head[hl - 1] != '-' || tail[0] != '-' || !six_dashes(head) ||
        !six_dashes(tail) || hl + tl > 400) {
        *status = 2;
        return;
    }
    if (xd.idspid == nullptr) {
        *status = 1;
        return;
    }
    // The first pass loads the upright font, from which the widths are taken; a second pass, made
    // for a nonzero angle, loads the rotated font that stays for drawing.
    for (int pass = 0; pass < (*angle != 0 ? 2 : 1); pass++) {
        const int w = pass == 0 ? 0 : *angle;
        double a, b;
        x11_font_matrix(*size, w, &a, &b);
        const std::string name = x11_font_name(head, tail, *size, w);
        XFontStruct *fs = XLoadQueryFont(xd.idspid, name.c_str());
        if (fs == nullptr) {
            *status = 1;
            return;
        }
        XSetFont(xd.idspid, xd.igraid, fs->fid);
        // The former font is freed after the context has been given the new one. ifntop is reset
        // by qqwopn, so a font from before that call is not freed here.
        xd.oldAdr = xd.ifntop == 1 ? xd.fontAdr : nullptr;
        if (xd.oldAdr != nullptr) XFreeFont(xd.idspid, xd.oldAdr);
        xd.oldAdr = nullptr;
        xd.fontAdr = fs;
        xd.ifntop = 1;
        xd.iangfnt = w;
        if (pass != 0) break;
        if (xd.ipatch == 0) {
            // The width of code 88 is compared with the width expected from its attributes, taken
            // as thousandths and scaled by the font matrix. If the larger is at most 1.5 times the
            // smaller, ipatch is 1: 12 against 10 passes, 20 against 10 gives 2, and so does a
            // width of 0.
            const XCharStruct *x = glyph_of(fs, 88);
            unsigned long attr = x->attributes;
            const double sc = static_cast<double>(attr) / 1000.0;
            const int e = static_cast<int>(std::sqrt((a * sc) * (a * sc) + (b * sc) * (b * sc)));
            const int gw = x->width;
            const int lo = std::min(gw, e), hi = std::max(gw, e);
            xd.ipatch = lo > 0 && static_cast<double>(hi) / lo <= 1.5 ? 1 : 2;
        }
        const int first = static_cast<int>(fs->min_char_or_byte2), last = static_cast<int>(fs->max_char_or_byte2);
        // Codes 32 to 240 make 209 entries, which the caller's array must hold; codes the font
        // lacks get width 0.
        for (int c = 32; c <= 240; c++) {
            const int f = qqgiso(&c);
            if (f >= first && f <= last) {
                const XCharStruct *g = glyph_of(fs, f);
                // Widths are handed back in tenths of a pixel: a glyph of 7 pixels gives 70.
                widths[c - 32] = static_cast<short>(10 * g->width);
                if (xd.ipatch == 2 && f >= 0 && f < 256) {
                    // Kept by font code from the upright font, for qqwcha to place the rotated
                    // glyphs.
                    xd.iwray[f] = g->width;
                    xd.ihray[f] = g->ascent;
                }
            } else {
                widths[c - 32] = 0;
            }
        }
    }
}

void qqwcha(const int *code, const int *x, const int *y)
{
    if (!can_draw() || xd.ifntop != 1) return;
    flush_polyline();
    const int f = qqgiso(code);
    char ch = static_cast<char>(f & 0xFF);
    int px = *x, py = *y;
    // For text running upwards the start is moved left by the ascent and up by the width: 100, 200
    // with ascent 9 and width 7 becomes 91, 193.
    if (xd.ipatch == 2 && xd.iangfnt == 90 && f >= 0 && f < 256) {
        px -= xd.ihray[f];
        py -= xd.iwray[f];
    }
    XDrawString(xd.idspid, xd.ipixid, xd.igraid, px, py, &ch, 1);
}

void qqwbpx(const int *x, const int *y)
{
    if (!can_draw()) return;
    // Lines issued earlier go out first, so that the point is not covered by them.
    flush_polyline();
    XDrawPoint(xd.idspid, xd.ipixid, xd.igraid, *x, *y);
}
