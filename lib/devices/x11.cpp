// The X11 window driver: one display per process, up to eight top-level
// windows each drawn into a pixmap that is copied to the window (or straight
// into the window), colour cells for the visual at hand, polylines, fills,
// the waits at the end of a plot and on a new page, and cursor input.
//
// The driver keeps its state here, not in the state record, and takes every
// argument by address.
// The device table first: Xlib defines None as a macro.
#include "devices/devices.h"
#include "devices/x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "devices/raster.h"
#include "kernel/kernel.h"

using x11shared::idxtype;

namespace {

// Display and screen.
Display *idspid = nullptr;
int iopnds = 0;
Screen *iscrid = nullptr;
int iscrnr = 0;
GC igraid = nullptr;
int nxr = 0, nyr = 0, ndepth = 0;
Visual *visual = nullptr;

// Colour cells.
Colormap imapid = 0, imapdf = 0;
int iclrop = 0;
int ifc = 0;
bool cells_ready = false;  // colour cells set up for this opening of the display
unsigned long ipixls[256];
unsigned long iplane[256];
XColor colors[256];
int nclrtb = 0;
int nclr_w = -1;
int iclrmd = 0;

// Drawing target and windows.
int ix11 = 0, ishow = 1, irev = 0;
int iwin1 = 1, iwin = 0, iwold = -1;
Window iwinid = 0;
Drawable ipixid = 0;
Window iwid[8];
Pixmap ipid[8];
bool ownpix[8];  // the slot's pixmap was made here and is freed with the slot
char iopnwn[8];
char ititwn[8];
char *ctitwn[8];
int nxwnd[8], nywnd[8], nwwnd[8], nhwnd[8];
int nxwind = 0, nywind = 0;
int iwext = 0;
Window nwext = 0;
int ipext = 0;
Pixmap npext = 0;
int ilit = 0;
int icurtp = 0;
Cursor curid = 0;
int ifntop = 0;  // 1 while an X font is loaded for the current window
Atom wm_del = 0;
XEvent event;

// Pending polyline and polygon.
XPoint points[50];
int nray = 0, iopt = 0;
std::vector<XPoint> polygon;

// Protocol errors caused by ids handed in from outside (a window or pixmap
// that does not exist) are counted instead of ending the process.
unsigned long x_errors = 0;
int count_error(Display *, XErrorEvent *)
{
    x_errors++;
    return 0;
}

short clamp16(int v)
{
    if (v < -32768) return -32768;
    if (v > 32767) return 32767;
    return static_cast<short>(v);
}

int posmod(int n, int m)
{
    const int r = n % m;
    return r < 0 ? r + m : r;
}

int valid_slot(int n) { return n >= 1 && n <= 8 ? n - 1 : -1; }

// Drains the events that are pending now.
void qqwque()
{
    if (idspid == nullptr) return;
    for (int n = XPending(idspid); n > 0; n--) XNextEvent(idspid, &event);
}

struct WantedEvent {
    int type;
    Drawable target;
};

Bool is_wanted(Display *, XEvent *ev, XPointer arg)
{
    const WantedEvent *w = reinterpret_cast<const WantedEvent *>(arg);
    if (ev->type != w->type) return False;
    if (ev->type == Expose) return ev->xexpose.window == w->target ? True : False;
    if (ev->type == NoExpose) return ev->xnoexpose.drawable == w->target ? True : False;
    return False;
}

// Waits for one event of a kind for a window, leaving other events queued.
void await_event(int type, Drawable target)
{
    WantedEvent w{type, target};
    XIfEvent(idspid, &event, is_wanted, reinterpret_cast<XPointer>(&w));
}

void set_title(int slot, const char *text)
{
    if (idspid == nullptr || slot < 0 || iopnwn[slot] == 0) return;
    XStoreName(idspid, iwid[slot], text);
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
    if (ititwn[slot] && ctitwn[slot] != nullptr)
        set_title(slot, ctitwn[slot]);
    else
        title_plain(slot);
}

void forget_title(int slot)
{
    std::free(ctitwn[slot]);
    ctitwn[slot] = nullptr;
    ititwn[slot] = 0;
}

bool can_draw() { return idspid != nullptr && ipixid != 0; }

// Sends the pending polyline; it restarts at its last point so that the pen
// position survives a colour change or a show.
void flush_polyline()
{
    if (nray <= 0) return;
    if (can_draw()) {
        if (nray >= 2)
            XDrawLines(idspid, ipixid, igraid, points, nray, CoordModeOrigin);
        else if (iopt == 0)
            XDrawPoint(idspid, ipixid, igraid, points[0].x, points[0].y);
    }
    points[0] = points[nray - 1];
    nray = 1;
    iopt = 1;
}

// Copies a slot's pixmap to its window. Returns true when the copy went to
// the server without a protocol error, so that its NoExpose will come.
bool copy_pixmap(int slot)
{
    if (ipid[slot] == 0 || ipid[slot] == iwid[slot]) return false;
    const unsigned long before = x_errors;
    XCopyArea(idspid, ipid[slot], iwid[slot], igraid, 0, 0, static_cast<unsigned>(nwwnd[slot]),
              static_cast<unsigned>(nhwnd[slot]), 0, 0);
    XSync(idspid, False);
    return x_errors == before;
}

// Copies the current window's pixmap to the screen and waits until the
// server has done it; straight drawing only needs a sync.
void show_current()
{
    if (ix11 != 1 && ipixid != iwinid) {
        if (copy_pixmap(iwin) && iopnwn[iwin] == 1) await_event(NoExpose, iwid[iwin]);
    } else {
        XSync(idspid, False);
    }
}

void make_current(int slot)
{
    iwin = slot;
    iwinid = iwid[slot];
    ipixid = ipid[slot];
    nxwind = nxwnd[slot];
    nywind = nywnd[slot];
    qqvshr().nwwind = nwwnd[slot];
    qqvshr().nhwind = nhwnd[slot];
}

// Frees what a slot holds: a library window is unmapped and destroyed,
// a pixmap made here is freed; the slot is closed.
void release_slot(int slot)
{
    if (idspid != nullptr) {
        if (iopnwn[slot] == 1) XUnmapWindow(idspid, iwid[slot]);
        if (ownpix[slot]) XFreePixmap(idspid, ipid[slot]);
        if (iopnwn[slot] == 1) XDestroyWindow(idspid, iwid[slot]);
    }
    ownpix[slot] = false;
    ipid[slot] = 0;
    iopnwn[slot] = 0;
    forget_title(slot);
    if (slot == iwin) {
        iwinid = 0;
        ipixid = 0;
    }
}

// Closes every library window and the display.
void close_all()
{
    if (idspid == nullptr) return;
    for (int s = 0; s < 8; s++) {
        if (iopnwn[s] == 1) {
            release_slot(s);
        } else if (iopnwn[s] == 2) {
            // The server frees the pixmap with the connection.
            ownpix[s] = false;
            ipid[s] = 0;
        }
    }
    if (curid != 0) {
        XFreeCursor(idspid, curid);
        curid = 0;
    }
    XCloseDisplay(idspid);
    idspid = nullptr;
    iopnds = 0;
    iwold = -1;
    cells_ready = false;
    iwinid = 0;
    ipixid = 0;
    nray = 0;
    polygon.clear();
}

void define_cursor()
{
    if (idspid == nullptr || iwinid == 0 || icurtp < 1 || icurtp > 3) return;
    static const unsigned shapes[4] = {0, XC_crosshair, XC_left_ptr, XC_center_ptr};
    if (curid != 0) XFreeCursor(idspid, curid);
    curid = XCreateFontCursor(idspid, shapes[icurtp]);
    XDefineCursor(idspid, iwinid, curid);
}

void undefine_cursor()
{
    if (idspid == nullptr || icurtp == 0) return;
    if (iwinid != 0) XUndefineCursor(idspid, iwinid);
    if (curid != 0) {
        XFreeCursor(idspid, curid);
        curid = 0;
    }
}

// Cursor input needs a window the user can click in; without one shown the
// input would wait forever.
bool input_possible()
{
    if (idspid == nullptr || ishow == 0) return false;
    for (int s = 0; s < 8; s++)
        if (iopnwn[s] == 1) return true;
    return false;
}

// Colour cells for the visual, once per opening of the display.
void allocate_cells()
{
    iclrop = 0;
    const Window root = RootWindow(idspid, iscrnr);
    const int cls = visual->c_class;
    if (cls == PseudoColor || cls == DirectColor) {
        bool tried = true;
        if (ndepth == 4 || iclrmd == 1) {
            imapid = XCreateColormap(idspid, root, visual, AllocNone);
            ifc = ndepth == 8 ? 256 : 16;
            iclrop = 2;
        } else if (ndepth == 8) {
            imapid = imapdf = DefaultColormap(idspid, iscrnr);
            ifc = 129;
            iclrop = 1;
        } else {
            tried = false;
        }
        if (!tried) return;
        if (XAllocColorCells(idspid, imapid, False, iplane, 0, ipixls, static_cast<unsigned>(ifc))) return;
        if (XAllocColorCells(idspid, imapid, False, iplane, 0, ipixls, 65)) {
            ifc = 65;
            return;
        }
        if (iclrop == 1) {
            // A private map that starts with the default map's first colours,
            // so that other clients keep theirs while it is installed.
            const Colormap map = XCreateColormap(idspid, root, visual, AllocNone);
            for (int i = 0; i < 127; i++) colors[i].pixel = static_cast<unsigned long>(i);
            XQueryColors(idspid, imapdf, colors, 127);
            unsigned long first[127];
            if (XAllocColorCells(idspid, map, False, iplane, 0, first, 127)) {
                for (int i = 0; i < 127; i++) {
                    colors[i].pixel = first[i];
                    colors[i].flags = DoRed | DoGreen | DoBlue;
                }
                XStoreColors(idspid, map, colors, 127);
                if (XAllocColorCells(idspid, map, False, iplane, 0, ipixls, static_cast<unsigned>(ifc))) {
                    imapid = map;
                    iclrop = 2;
                    return;
                }
            }
            XFreeColormap(idspid, map);
            imapid = imapdf;
            iclrop = 0;
            return;
        }
        XFreeColormap(idspid, imapid);
        imapid = DefaultColormap(idspid, iscrnr);
        iclrop = 0;
        return;
    }
    if (cls == TrueColor) {
        imapid = DefaultColormap(idspid, iscrnr);
        ifc = 256;
        iclrop = 3;
    }
}

}  // namespace

void qqwini(const int *idev, const int *npw, const int *nph, const int *iwmode, int *nx, int *ny, int *nw,
            int *nh, int *ndep, const int *iclr, const int *ix11md, const int *ibgd)
{
    iclrmd = *iclr;
    iwin1 = qqdslot(*idev);
    if (iwin1 < 1 || iwin1 > 8) iwin1 = 1;
    irev = *ibgd;
    switch (*ix11md) {
    case 0:
        ix11 = 0;
        ishow = 1;
        break;
    case 3:
        ix11 = 0;
        ishow = 0;
        break;
    default:
        ix11 = 1;
        ishow = 1;
        break;
    }
    if (iopnds == 0 || idspid == nullptr) {
        idspid = XOpenDisplay(nullptr);
        if (idspid == nullptr) {
            std::printf(" <<<< X-Window display cannot be opened!\n");
            std::printf("        **** STOP in TVXINI ****\n");
            qqstop();
        }
        XSetErrorHandler(count_error);
        iscrnr = DefaultScreen(idspid);
        iscrid = ScreenOfDisplay(idspid, iscrnr);
        igraid = DefaultGC(idspid, iscrnr);
        nxr = DisplayWidth(idspid, iscrnr);
        nyr = DisplayHeight(idspid, iscrnr);
        ndepth = DefaultDepth(idspid, iscrnr);
        visual = DefaultVisual(idspid, iscrnr);
        imapid = imapdf = DefaultColormap(idspid, iscrnr);
        cells_ready = false;
        iwold = -1;
    }
    *ndep = ndepth;
    qqwopn(idev, npw, nph, iwmode, nx, ny, nw, nh);
    iopnds = 1;
}

void qqwopn(const int *idev, const int *npw, const int *nph, const int *iwmode, int *nx, int *ny, int *nw,
            int *nh)
{
    if (idspid == nullptr) return;
    const int dev = *idev;
    int x = *nx, y = *ny, w = *nw, h = *nh;

    // Geometry.
    bool outside_win = iwext == 1;
    if (outside_win) {
        XWindowAttributes a;
        if (XGetWindowAttributes(idspid, nwext, &a) != 0) {
            x = 0;
            y = 0;
            w = a.width;
            h = a.height;
        } else {
            outside_win = false;  // no such window: the library makes its own
        }
    }
    if (!outside_win) {
        if (*iwmode != 0) {
            if (w + 22 > nxr) w = nxr - 22;
            if (h + 42 > nyr) h = nyr - 42;
        } else {
            const float pw = static_cast<float>(*npw > 0 ? *npw : 1);
            const float ph = static_cast<float>(*nph > 0 ? *nph : 1);
            const float r = pw / ph;
            if (pw <= ph) {
                h = dev == kDevXwnd ? nyr - 42 : 2 * nyr / 3;
                w = static_cast<int>(r * static_cast<float>(h) + 0.5f);
            } else {
                w = dev == kDevXwnd ? nxr - 22 : 2 * nxr / 3;
                h = static_cast<int>(static_cast<float>(w) / r + 0.5f);
            }
        }
        if (w < 1) w = 1;
        if (h < 1) h = 1;
        if (*iwmode != 1) {
            switch (dev) {
            case 73:
                x = nxr - w - 11;
                y = 31;
                break;
            case 74:
                x = 11;
                y = 31;
                break;
            case 75:
                x = 11;
                y = nyr - h - 11;
                break;
            case 76:
                x = (nxr - w) / 2;
                y = (nyr - h) / 2 + 10;
                break;
            case 77:
            case 78:
            case 79:
                x = (dev - 76) * nxr / 16 + 11;
                y = (dev - 76) * nyr / 16 + 31;
                break;
            default:
                x = nxr - w - 11;
                y = nyr - h - 11;
                break;
            }
            if (x < 0) x = 0;
            if (y < 0) y = 0;
        }
    }
    bool outside_pix = false;
    if (ipext == 1 && ix11 != 1) {
        Window root;
        int gx, gy;
        unsigned gw, gh, border, depth;
        if (XGetGeometry(idspid, npext, &root, &gx, &gy, &gw, &gh, &border, &depth) != 0) {
            x = gx;
            y = gy;
            w = static_cast<int>(gw);
            h = static_cast<int>(gh);
            outside_pix = true;
        }
    }
    *nx = x;
    *ny = y;
    *nw = w;
    *nh = h;

    // The slot of the device; one in use is cleared first.
    int slot = qqdslot(dev) - 1;
    if (slot < 0 || slot > 7) slot = 0;
    flush_polyline();
    nray = 0;
    if (iopnwn[slot] != 0) release_slot(slot);
    ifntop = 0;
    iopnwn[slot] = 1;
    forget_title(slot);
    nxwnd[slot] = x;
    nywnd[slot] = y;
    nwwnd[slot] = w;
    nhwnd[slot] = h;

    const bool first = !cells_ready;
    if (first) {
        ipixls[0] = BlackPixel(idspid, iscrnr);
        ipixls[255] = WhitePixel(idspid, iscrnr);
        if (irev == 2) {
            ipixls[0] = WhitePixel(idspid, iscrnr);
            ipixls[255] = BlackPixel(idspid, iscrnr);
        }
    }

    // The window.
    if (outside_win) {
        iwid[slot] = nwext;
        iopnwn[slot] = 2;
    } else {
        XSetWindowAttributes attrs;
        attrs.background_pixel = ipixls[0];
        attrs.backing_store = WhenMapped;
        attrs.event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask;
        iwid[slot] = XCreateWindow(idspid, RootWindow(idspid, iscrnr), x, y, static_cast<unsigned>(w),
                                   static_cast<unsigned>(h), 0, ndepth, InputOutput, visual,
                                   CWBackPixel | CWBackingStore | CWEventMask, &attrs);
        wm_del = XInternAtom(idspid, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(idspid, iwid[slot], &wm_del, 1);
    }

    // Titles: the window current before loses its working title.
    if (iopnwn[slot] == 1) {
        if (iwold >= 0 && iwin != slot && iopnwn[iwin] == 1 && !ititwn[iwin]) title_plain(iwin);
        title_working(slot);
    }
    iwold = slot;

    if (first) {
        allocate_cells();
        cells_ready = true;
    }
    if (iclrop == 2 && iopnwn[slot] == 1) {
        XInstallColormap(idspid, imapid);
        XSetWindowColormap(idspid, iwid[slot], imapid);
    }

    // The drawable.
    XSetForeground(idspid, igraid, ipixls[0]);
    ownpix[slot] = false;
    if (ix11 == 1) {
        ipid[slot] = iwid[slot];
        if (iopnwn[slot] == 1) XSetWindowBackground(idspid, iwid[slot], ipixls[0]);
    } else if (outside_pix) {
        ipid[slot] = npext;
    } else {
        ipid[slot] = XCreatePixmap(idspid, RootWindow(idspid, iscrnr), static_cast<unsigned>(w),
                                   static_cast<unsigned>(h), static_cast<unsigned>(ndepth));
        ownpix[slot] = true;
        if (outside_win)
            XCopyArea(idspid, iwid[slot], ipid[slot], igraid, 0, 0, static_cast<unsigned>(w),
                      static_cast<unsigned>(h), 0, 0);
        else
            XFillRectangle(idspid, ipid[slot], igraid, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    }
    XSetBackground(idspid, igraid, ipixls[0]);
    XSetForeground(idspid, igraid, ipixls[255]);
    nclr_w = -1;

    make_current(slot);
    if (iopnwn[slot] == 1 && ishow == 1) {
        XMapWindow(idspid, iwid[slot]);
        await_event(Expose, iwid[slot]);
    }
    qqwque();
    RasterShared &sh = qqvshr();
    sh.nxclp = 0;
    sh.nyclp = 0;
    sh.nuclp = w - 1;
    sh.nvclp = h - 1;
}

void qqwsta(const int *n, int *istat)
{
    const int s = valid_slot(*n);
    *istat = s < 0 ? 0 : iopnwn[s];
}

void qqwsel(const int *n)
{
    const int s = valid_slot(*n);
    if (s < 0 || idspid == nullptr || iopnwn[s] == 0) return;
    if (s == iwin && iwinid == iwid[s]) return;
    flush_polyline();
    nray = 0;
    const int old = iwin;
    iwold = old;
    make_current(s);
    if (!ititwn[old]) {
        if (iopnwn[old] == 1) title_plain(old);
        if (iopnwn[s] == 1 && !ititwn[s]) title_working(s);
    }
    XFlush(idspid);
}

void qqwcls(const int *n)
{
    const int s = valid_slot(*n);
    if (s < 0 || iopnwn[s] == 0) return;
    qqwsel(&iwin1);
    release_slot(s);
    qqwque();
}

void qqwclr(const int *n)
{
    const int nc = *n;
    if (nc == nclr_w) return;
    nclr_w = nc;
    flush_polyline();
    if (idspid == nullptr) return;
    unsigned long pix;
    if (iclrop == 0) {
        pix = nc == 0 ? ipixls[0] : ipixls[255];
    } else {
        int cell;
        if (nclrtb == 0) {
            cell = nc == 0 ? 0 : posmod(nc, 8);
            if (cell == 0 && nc != 0) cell = 8;
        } else if (nclrtb == 7) {
            cell = posmod(nc, 16);
        } else {
            cell = qqgcll(posmod(nc, 256));
        }
        pix = ipixls[cell & 255];
    }
    XSetForeground(idspid, igraid, pix);
}

void qqwers()
{
    if (!can_draw()) return;
    flush_polyline();
    XFillRectangle(idspid, ipixid, igraid, 0, 0, static_cast<unsigned>(nwwnd[iwin]), static_cast<unsigned>(nhwnd[iwin]));
    if (ix11 != 1 && ipixid != iwinid)
        XCopyArea(idspid, ipixid, iwinid, igraid, 0, 0, static_cast<unsigned>(nwwnd[iwin]),
                  static_cast<unsigned>(nhwnd[iwin]), 0, 0);
    XSync(idspid, False);
}

void qqwvlt(const int *nclr, const int *table)
{
    RasterShared &pal = qqvshr();
    for (int i = 0; i < 256; i++) {
        pal.ivlt_r[i] = static_cast<unsigned char>((table[i] >> 16) & 0xFF);
        pal.ivlt_g[i] = static_cast<unsigned char>((table[i] >> 8) & 0xFF);
        pal.ivlt_b[i] = static_cast<unsigned char>(table[i] & 0xFF);
    }
    nclrtb = *nclr;
    if (iclrop == 0) {
        idxtype = 7;
        return;
    }
    if (ifc == 256 || nclrtb == 0 || nclrtb == 7)
        idxtype = 0;
    else if (ndepth == 4 || ifc == 16)
        idxtype = iclrmd != 0 ? 6 : 5;
    else if (ifc == 65)
        idxtype = iclrmd != 0 ? 4 : 3;
    else
        idxtype = iclrmd != 0 ? 2 : 1;
    int k = ifc;
    if (nclrtb == 0) k = 9;
    if (nclrtb == 7) k = 16;
    if (k > ifc) k = ifc;
    for (int i = 0; i < k; i++) {
        const int j = qqscll(i);
        colors[i].red = static_cast<unsigned short>(pal.ivlt_r[j] * 257);
        colors[i].green = static_cast<unsigned short>(pal.ivlt_g[j] * 257);
        colors[i].blue = static_cast<unsigned short>(pal.ivlt_b[j] * 257);
        colors[i].flags = DoRed | DoGreen | DoBlue;
        colors[i].pixel = ipixls[i];
    }
    if (idspid == nullptr) return;
    if (iclrop == 1 || iclrop == 2) {
        XStoreColors(idspid, imapid, colors, k);
    } else if (iclrop == 3) {
        for (int i = 0; i < k; i++)
            if (XAllocColor(idspid, imapid, &colors[i]) != 0) ipixls[i] = colors[i].pixel;
    }
    nclr_w = -1;
}

void qqwtit(const char *title)
{
    if (idspid == nullptr || iopnwn[iwin] == 0) return;
    const char *t = title != nullptr ? title : "";
    XStoreName(idspid, iwinid, t);
    forget_title(iwin);
    ctitwn[iwin] = strdup(t);
    ititwn[iwin] = ctitwn[iwin] != nullptr ? 1 : 0;
    XFlush(idspid);
}

void qqwdrw(const int *x, const int *y, const int *pen)
{
    const short sx = clamp16(*x), sy = clamp16(*y);
    if (*pen == 2) {
        if (nray == 0) return;
        if (sx != points[nray - 1].x || sy != points[nray - 1].y) {
            points[nray].x = sx;
            points[nray].y = sy;
            nray++;
        }
        iopt = 0;
        if (nray < 50) return;
    }
    if (*pen == 999) {
        flush_polyline();
        return;
    }
    if (nray > 0) flush_polyline();
    points[0].x = sx;
    points[0].y = sy;
    nray = 1;
    iopt = 1;
}

void qqwfll(const int *x, const int *y, const int *w, const int *h, const int *iclr)
{
    qqwclr(iclr);
    flush_polyline();
    if (!can_draw() || *w < 1 || *h < 1) return;
    XFillRectangle(idspid, ipixid, igraid, clamp16(*x), clamp16(*y), static_cast<unsigned>(*w),
                   static_cast<unsigned>(*h));
}

void qqwpol(const int *x, const int *y, const int *code)
{
    try {
        if (*code == 1) {
            polygon.clear();
            const int n = *x;
            if (n > 0) polygon.reserve(static_cast<size_t>(n < 65536 ? n : 65536));
        } else if (*code == 9) {
            flush_polyline();
            if (can_draw() && polygon.size() >= 3)
                XFillPolygon(idspid, ipixid, igraid, polygon.data(), static_cast<int>(polygon.size()), Complex,
                             CoordModeOrigin);
            std::vector<XPoint>().swap(polygon);
        } else {
            XPoint p;
            p.x = clamp16(*x);
            p.y = clamp16(*y);
            polygon.push_back(p);
        }
    } catch (const std::bad_alloc &) {
        // A polygon that does not fit in memory is not drawn.
        std::vector<XPoint>().swap(polygon);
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
    XFillPolygon(idspid, ipixid, igraid, p, 3, Convex, CoordModeOrigin);
}

void qqwchk(int *iret)
{
    Display *d = XOpenDisplay(nullptr);
    *iret = d != nullptr ? 1 : 0;
    if (d != nullptr) XCloseDisplay(d);
}

void qqwscr(int *nw, int *nh, int *ndep, int *istat)
{
    *istat = 0;
    if (idspid != nullptr) {
        *nw = nxr;
        *nh = nyr;
        *ndep = ndepth;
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
    if (idspid == nullptr || iopnwn[iwin] == 0) return;
    // Everything drawn so far is shown, the pending polyline included.
    flush_polyline();
    qqwque();
    if (ix11 == 1 || ipixid == iwinid) {
        XFlush(idspid);
        return;
    }
    if (copy_pixmap(iwin) && iopnwn[iwin] == 1) await_event(NoExpose, iwid[iwin]);
}

void qqwmb2()
{
    if (idspid == nullptr || iopnds == 0 || iopnwn[iwin] == 0) return;
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xbutton.type = ButtonPress;
    ev.xbutton.display = idspid;
    ev.xbutton.window = iwinid;
    ev.xbutton.root = RootWindow(idspid, iscrnr);
    ev.xbutton.button = Button2;
    ev.xbutton.same_screen = True;
    XSendEvent(idspid, iwinid, False, 0, &ev);
    XFlush(idspid);
}

void qqwnpg()
{
    if (idspid == nullptr || iopnwn[iwin] == 0) return;
    char t[80];
    std::snprintf(t, sizeof t, "TORVEX %d / Click MB2 or MB3 for next page ...", iwin + 1);
    if (iopnwn[iwin] == 1) set_title(iwin, t);
    flush_polyline();
    qqwque();
    show_current();
    if (ishow == 1 && iopnwn[iwin] == 1) {
        for (bool done = false; !done;) {
            XNextEvent(idspid, &event);
            if (event.type == Expose && ix11 != 1 && event.xexpose.window == iwinid) {
                copy_pixmap(iwin);
            } else if (event.type == ButtonPress && (event.xbutton.button == 2 || event.xbutton.button == 3)) {
                done = true;
            }
        }
    }
    if (iopnwn[iwin] == 1) title_rest(iwin);
    XFlush(idspid);
}

void qqwfin(const int *mode)
{
    if (idspid == nullptr) return;
    const int m = *mode;
    const int kind = m % 10;
    const int key = kind != 4 ? m / 10 : 0;
    const int delay = kind == 4 ? m / 10 : 0;

    flush_polyline();
    nclr_w = -1;
    qqwque();
    if (iopnwn[iwin] != 0) show_current();
    if (iwin != iwin1 - 1) qqwsel(&iwin1);

    if (iopnwn[iwin] == 1 && !ititwn[iwin]) {
        char t[96];
        const int n = iwin + 1;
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
        set_title(iwin, t);
    }
    XFlush(idspid);

    if (kind == 2 || iopnwn[iwin] != 1 || ishow == 0) return;

    if (kind == 4) {
        // Sleeps until the whole seconds since the start exceed the delay.
        timespec t0;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        timespec until;
        until.tv_sec = t0.tv_sec + static_cast<time_t>(delay) + 1;
        until.tv_nsec = 0;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
    }
    if (kind == 3 || kind == 4) {
        close_all();
        return;
    }

    for (bool done = false; !done;) {
        XNextEvent(idspid, &event);
        switch (event.type) {
        case Expose:
            if (ix11 != 1) {
                for (int s = 0; s < 8; s++)
                    if (iopnwn[s] != 0 && iwid[s] == event.xexpose.window) copy_pixmap(s);
            }
            break;
        case KeyPress:
            if (event.xkey.window == iwinid) {
                const KeySym ks = XLookupKeysym(&event.xkey, 0);
                if ((key == 1 && ks == XK_Return) || (key == 2 && ks == XK_Escape)) done = true;
            }
            break;
        case ButtonPress:
            if (event.xbutton.window == iwinid && (event.xbutton.button == 2 || event.xbutton.button == 3))
                done = true;
            break;
        case ClientMessage:
            if (event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == wm_del) {
                if (event.xclient.window == iwinid) {
                    done = true;
                } else {
                    for (int s = 0; s < 8; s++) {
                        if (iopnwn[s] != 0 && iwid[s] == event.xclient.window) {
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
    if (kind != 1 && kind != 5) close_all();
}

void qqwcu1(int *x, int *y, const int *nmax, int *n, int *iovf)
{
    *n = 0;
    *iovf = 0;
    if (!input_possible()) return;
    define_cursor();
    for (bool done = false; !done;) {
        XNextEvent(idspid, &event);
        if (event.type == ButtonPress) {
            if (event.xbutton.button == 1) {
                if (*n < *nmax) {
                    x[*n] = event.xbutton.x;
                    y[*n] = event.xbutton.y;
                    (*n)++;
                } else {
                    *iovf = 1;
                }
            } else if (event.xbutton.button == 2 || event.xbutton.button == 3) {
                done = true;
            }
        } else if (event.type == Expose && ix11 != 1) {
            // Repaint from the pixmap; draining the queue here, as showing
            // the window does, would lose clicks that came with it.
            for (int s = 0; s < 8; s++)
                if (iopnwn[s] != 0 && iwid[s] == event.xexpose.window) copy_pixmap(s);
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
        XNextEvent(idspid, &event);
        if (event.type == ButtonPress && event.xbutton.button == 1) {
            *n = 0;
            *iovf = 0;
            if (*nmax > 0) {
                x[0] = event.xbutton.x;
                y[0] = event.xbutton.y;
                *n = 1;
            } else {
                *iovf = 1;
            }
        } else if (event.type == MotionNotify) {
            if (*n < *nmax) {
                x[*n] = event.xmotion.x;
                y[*n] = event.xmotion.y;
                (*n)++;
            } else {
                *iovf = 1;
            }
        } else if (event.type == ButtonRelease && event.xbutton.button == 1) {
            done = true;
        }
    }
    undefine_cursor();
    qqwque();
}

void qqwcu3(int *x, int *y)
{
    if (!input_possible()) return;
    define_cursor();
    for (;;) {
        XNextEvent(idspid, &event);
        if (event.type == ButtonPress && event.xbutton.button == 1) {
            *x = event.xbutton.x;
            *y = event.xbutton.y;
            break;
        }
    }
    undefine_cursor();
    qqwque();
}

void qqwxid(const int *kind, int *id)
{
    *id = -1;
    if (idspid == nullptr) return;
    if (*kind == 0) *id = static_cast<int>(iwinid);
    if (*kind == 2) *id = static_cast<int>(ipixid);
}

void qqwext(const int *opt, const int *val)
{
    const int v = *val;
    switch (*opt) {
    case 0:
        iwext = 0;
        ipext = 0;
        break;
    case 1:
        nwext = static_cast<Window>(static_cast<unsigned>(v));
        iwext = 1;
        break;
    case 2:
        npext = static_cast<Pixmap>(static_cast<unsigned>(v));
        ipext = 1;
        break;
    case 3:
        ilit = v;
        break;
    case 4:
        for (int s = 0; s < 8; s++) {
            if (iopnwn[s] != 0 && iwid[s] == static_cast<Window>(static_cast<unsigned>(v))) {
                if (ownpix[s] && idspid != nullptr) XFreePixmap(idspid, ipid[s]);
                ownpix[s] = false;
                ipid[s] = 0;
                iopnwn[s] = 0;
                forget_title(s);
                if (s == iwin) {
                    iwinid = 0;
                    ipixid = 0;
                }
            }
        }
        break;
    case 11:
        qqvshr().nxclp = v;
        break;
    case 12:
        qqvshr().nyclp = v;
        break;
    case 13:
        qqvshr().nuclp = v;
        break;
    case 14:
        qqvshr().nvclp = v;
        break;
    case 15:
        define_cursor();
        if (idspid != nullptr) XSync(idspid, False);
        break;
    case 16:
        undefine_cursor();
        if (idspid != nullptr) XSync(idspid, False);
        break;
    case 20:
        icurtp = v;
        break;
    default:
        break;
    }
}
