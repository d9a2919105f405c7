// Screen windows: the settings of the window devices, opening, closing and
// selecting up to eight windows during a plot, screen and X id queries,
// drawing into a drawable of the calling program, cursor input, the writer
// entries through which the dispatch reaches the X11 driver, and the named
// entries through which the other layers reach the window system.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "devices/devices.h"
#include "devices/pixeltarget.h"
#include "devices/widgetport.h"
#include "devices/x11.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

int to_pixel(float v)
{
    if (!(v > -1.0e9f)) return -1000000000;
    if (v > 1.0e9f) return 1000000000;
    return static_cast<int>(v);
}

int16_t to16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// Warnings 101-103 carry their own text.
void own_warning(int code, const char *fmt, int n)
{
    char text[80];
    std::snprintf(text, sizeof text, fmt, n);
    qqserr(text);
    warnin(code);
}

// Number of the device's main window.
int main_window(const glbvar *rec) { return qqdslot(rec->base.device); }

// Checks the window number and the device of a window routine.
bool window_args(const glbvar *rec, int n)
{
    if (jqqval(n, 1, 8) != 0) return false;
    if (qqdfam(rec) != Family::Window) {
        warnin(56);
        return false;
    }
    return true;
}

bool window_device(const glbvar *rec)
{
    if (qqdfam(rec) == Family::Window) return true;
    warnin(56);
    return false;
}

// Device scale of a window of w x h pixels showing the page.
float window_scale(const glbvar *rec, int w, int h)
{
    float pw = static_cast<float>(rec->base.page_w), ph = static_cast<float>(rec->base.page_h);
    if (rec->modes.page_rot == 1) std::swap(pw, ph);
    const float fw = static_cast<float>(w) - 1.0f, fh = static_cast<float>(h) - 1.0f;
    float s = std::min(fw / pw, fh / ph);
    if (rec->modes.scale_mode == 0) {
        const float m = pw > ph ? fw : fh;
        s = std::min(s, m * rec->scale.factor * rec->scale.unit / 2969.0f);
    }
    return s;
}

// Stores the current scale and geometry under window n.
void save_window(glbvar *rec, int n)
{
    const int i = n - 1;
    rec->wintab.scale[i] = rec->scale.dev;
    rec->wintab.x[i] = to16(rec->window.x);
    rec->wintab.y[i] = to16(rec->window.y);
    rec->wintab.w[i] = to16(rec->window.w);
    rec->wintab.h[i] = to16(rec->window.h);
}

// Makes the saved scale and geometry of window n current.
void restore_window(glbvar *rec, int n)
{
    const int i = n - 1;
    rec->modes.cur_win = n;
    rec->scale.dev = rec->wintab.scale[i];
    rec->window.x = rec->wintab.x[i];
    rec->window.y = rec->wintab.y[i];
    rec->window.w = rec->wintab.w[i];
    rec->window.h = rec->wintab.h[i];
}

// Ends everything pending on the current window and shows it.
void settle_window(glbvar *rec)
{
    qqstrk(rec);
    const int x = 0, y = 0, flush = 999;
    qqwdrw(&x, &y, &flush);
    qqwsbf();
}

// Whether cursor input comes from a draw widget of a dialog: the drawable
// of the calling program is a widget, or a window that belongs to a draw
// widget. A widget that had no X window when it was given, or whose dialog
// has gone, leaves the input to the library's windows.
bool input_from_widget(const glbvar *rec)
{
    int xwin = -1;
    if (rec->opts.drawable_kind == 3) xwin = rec->opts.drawable_xwin;
    if (rec->opts.drawable_kind == 1) xwin = rec->opts.drawable_id;
    if (xwin == -1 || rec->opts.drawable_kind == 0 || rec->opts.drawable_kind == 2) return false;
    int y = 0, nmax = 0, n = 0, mode = 0;
    qqdwcu(&xwin, &y, &nmax, &n, &mode);
    return mode == 0;
}

// Reads cursor positions: kind 1 one click, 2 clicks ended by button 2 or
// 3, 3 one movement with button 1 held. Returns the number of positions;
// they are converted to plot units unless the cursor unit is PIXE.
int cursor_input(glbvar *rec, int kind, int *x, int *y, int nmax, int *overflow)
{
    *overflow = 0;
    if (qqdfam(rec) != Family::Window) {
        qqserr("Bad output device");
        warnin(101);
        return 0;
    }
    qqstrk(rec);
    qqwsbf();
    const int opt = kX11CursorShape;
    qqwext(&opt, &rec->modes.csr_shape);
    if (nmax < 0) nmax = 0;
    int n = 0;
    if (input_from_widget(rec)) {
        int mode = kind;
        qqdwcu(x, y, &nmax, &n, &mode);
        *overflow = mode;
    } else if (kind == 1) {
        int px = INT_MIN, py = INT_MIN;
        qqwcu3(&px, &py);
        if (px != INT_MIN) {
            x[0] = px;
            y[0] = py;
            n = 1;
        }
    } else if (kind == 2) {
        qqwcu1(x, y, &nmax, &n, overflow);
    } else {
        qqwcu2(x, y, &nmax, &n, overflow);
    }
    const float s = rec->scale.dev;
    if (rec->modes.csr_unit == 0 && s > 0.0f) {
        for (int i = 0; i < n; i++) {
            x[i] = to_pixel(static_cast<float>(x[i]) / s + 0.5f);
            y[i] = to_pixel(static_cast<float>(y[i]) / s + 0.5f);
        }
    }
    return n;
}

// Writer entries of the window devices. Points, boxes and polygons arrive
// as rounded window pixels.
void window_point(glbvar *, float x, float y, int pen)
{
    const int ix = to_pixel(x), iy = to_pixel(y);
    qqwdrw(&ix, &iy, &pen);
}

void window_colour(glbvar *, int n) { qqwclr(&n); }

// The end of a window plot waits for a key, a button or a delay.
int window_trailer(glbvar *rec)
{
    const int kind = rec->modes.win_end_mode;
    int code;
    if (kind == 4) {
        const int delay = std::clamp(rec->window.delay, 0, (INT_MAX - 4) / 10);
        code = delay * 10 + 4;
    } else {
        code = std::clamp(rec->modes.win_end_key, 0, 2) * 10 + kind;
    }
    qqwfin(&code);
    return 0;
}

void window_erase(glbvar *rec)
{
    const int background = 0;
    qqwclr(&background);
    qqwers();
    qqwclr(&rec->colour.current);
}

void window_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    qqstrk(rec);
    float ax, ay, bx, by;
    device_box(rec, x1, y1, x2, y2, &ax, &ay, &bx, &by);
    const int x = to_pixel(ax), y = to_pixel(ay);
    const int w = to_pixel(bx) - x + 1, h = to_pixel(by) - y + 1;
    qqwfll(&x, &y, &w, &h, &colour);
}

void window_polygon(glbvar *rec, const float *x, const float *y, int n)
{
    const int zero = 0, start = 1, point = 2, end = 9;
    qqwpol(&n, &zero, &start);
    for (int i = 0; i < n; i++) {
        float dx = 0.0f, dy = 0.0f;
        qqdpnt(rec, x[i], y[i], &dx, &dy);
        const int px = static_cast<int>(dx), py = static_cast<int>(dy);
        qqwpol(&px, &py, &point);
    }
    qqwpol(&zero, &zero, &end);
}

void window_palette(glbvar *rec) { qqwvlt(&rec->colour.table_no, rec->colour.table); }

// A new page is shown and waits for a mouse button, unless the end mode
// is NONE or NOHO; then the window is cleared.
void window_new_page(glbvar *rec)
{
    if (rec->modes.win_end_mode != 2 && rec->modes.win_end_mode != 3) qqwnpg();
    qqders(rec);
}

}  // namespace

const WriterOps window_writer = {
    .point = window_point,
    .colour = window_colour,
    .palette = window_palette,
    .box = window_box,
    .polygon = window_polygon,
    .triangle = pixel_triangle,
    .new_page = window_new_page,
    .erase = window_erase,
    .trailer = window_trailer,
};

void screen::show() { qqwsbf(); }

void screen::cursor(bool on)
{
    const int opt = on ? kX11CursorOn : kX11CursorOff, zero = 0;
    qqwext(&opt, &zero);
}

void screen::end_wait() { qqwmb2(); }

void screen::forget_window(int xid)
{
    const int opt = kX11ForgetWindow;
    qqwext(&opt, &xid);
}

namespace {

// A window or image size as the devices hold it, a float written rounded
// to an int: a size that rounds to 2^31 or more has no such form and is
// refused with warning 2.
bool sizes_held(int nw, int nh)
{
    for (const int n : {nw, nh}) {
        if (static_cast<double>(static_cast<float>(n)) + 1.5 >= 2147483648.0) {
            warni1(2, n);
            return false;
        }
    }
    return true;
}

}  // namespace

void tvxi01(glbvar *rec)
{
    const int dev = rec->base.device;
    rec->modes.cur_win = qqdslot(dev);
    if (rec->modes.cur_win < 1 || rec->modes.cur_win > 8) rec->modes.cur_win = 1;
    float ew = static_cast<float>(rec->base.page_w), eh = static_cast<float>(rec->base.page_h);
    if (rec->modes.page_rot == 1) std::swap(ew, eh);
    const int iew = static_cast<int>(ew), ieh = static_cast<int>(eh);
    qqwini(&dev, &iew, &ieh, &rec->window.mode, &rec->window.x, &rec->window.y, &rec->window.w, &rec->window.h, &rec->scale.depth,
           &rec->colour.mode, &rec->colour.x11_backing, &rec->modes.eff_screen);
    const float w = static_cast<float>(rec->window.w), h = static_cast<float>(rec->window.h);
    float s = std::min((w - 1.0f) / ew, (h - 1.0f) / eh);
    if (rec->modes.scale_mode == 0) {
        const float L = ew > eh ? w : h;
        s = std::min(s, (L - 1.0f) * rec->scale.factor * rec->scale.unit / 2969.0f);
    }
    rec->scale.dev = s;
    const int i = rec->modes.cur_win - 1;
    rec->wintab.scale[i] = s;
    rec->wintab.x[i] = static_cast<int16_t>(rec->window.x);
    rec->wintab.y[i] = static_cast<int16_t>(rec->window.y);
    rec->wintab.w[i] = static_cast<int16_t>(rec->window.w);
    rec->wintab.h[i] = static_cast<int16_t>(rec->window.h);
}

extern "C" {

void window(int nx, int ny, int nw, int nh)
{
    glbvar *rec = jqqlev(0, 3, "WINDOW");
    if (rec == nullptr) return;
    if (nx < 0 || ny < 0) {
        warni1(2, std::min(nx, ny));
        return;
    }
    if (nw < 1 || nh < 1) {
        warni1(2, std::min(nw, nh));
        return;
    }
    if (!sizes_held(nw, nh)) return;
    rec->window.mode = 1;
    rec->window.req_x = nx;
    rec->window.req_y = ny;
    rec->window.req_w = nw;
    rec->window.req_h = nh;
}

void winsiz(int nw, int nh)
{
    glbvar *rec = jqqlev(0, 3, "WINSIZ");
    if (rec == nullptr) return;
    if (nw < 1 || nh < 1) {
        warni1(2, std::min(nw, nh));
        return;
    }
    if (!sizes_held(nw, nh)) return;
    rec->window.mode = 2;
    rec->window.req_w = nw;
    rec->window.req_h = nh;
}

void winmod(const char *keyword)
{
    glbvar *rec = chkini("WINMOD");
    const int i = jqqind("FULL+NOER+NONE+NOHO+DELA+NOMB", 6, keyword);
    if (i != 0) rec->modes.win_end_mode = i - 1;
}

void winkey(const char *keyword)
{
    glbvar *rec = chkini("WINKEY");
    const int i = jqqind("NONE+RETU+ESCA", 3, keyword);
    if (i != 0) rec->modes.win_end_key = i - 1;
}

void winopt(int value, const char *keyword)
{
    glbvar *rec = chkini("WINOPT");
    const int i = jqqind("DELA", 1, keyword);
    if (i == 0) return;
    // A delay below zero has no meaning for the end-of-plot wait.
    if (value < 0) {
        warni1(2, value);
        return;
    }
    rec->window.delay = value;
}

void winapp(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "WINAPP");
    if (rec == nullptr) return;
    const int i = jqqind("CONS+WIND", 2, keyword);
    if (i != 0) rec->msg.app_kind = i - 1;
}

void x11mod(const char *keyword)
{
    glbvar *rec = jqqlev(0, 0, "X11MOD");
    if (rec == nullptr) return;
    const int i = jqqind("STOR+NOST+AUTO+PIXM", 4, keyword);
    if (i != 0) rec->colour.x11_backing = i - 1;
}

void csruni(const char *keyword)
{
    glbvar *rec = chkini("CSRUNI");
    const int i = jqqind("PLOT+PIXE", 2, keyword);
    if (i != 0) rec->modes.csr_unit = i - 1;
}

void csrtyp(const char *keyword)
{
    glbvar *rec = chkini("CSRTYP");
    const int i = jqqind("NONE+CROS+ARRO+VARR", 4, keyword);
    if (i != 0) rec->modes.csr_shape = i - 1;
}

void setxid(int id, const char *keyword)
{
    glbvar *rec = jqqlev(0, 3, "SETXID");
    if (rec == nullptr) return;
    const int i = jqqind("NONE+WIND+PIXM+WIDG", 4, keyword);
    if (i == 0) return;
    const int kind = i - 1;
    rec->opts.drawable_kind = kind;
    rec->opts.drawable_id = id;
    rec->opts.drawable_xwin = -1;
    int target = id;
    if (kind == 3) {
        target = qqdwxid(id);
        if (target == -1) return;
        rec->opts.drawable_xwin = target;
    }
    const int opt = kind == 0 ? kX11NoDrawable : kind == 2 ? kX11Pixmap : kX11Window;
    qqwext(&opt, &target);
    rec->colour.x11_backing = 0;
}

void opnwin(int n)
{
    glbvar *rec = jqqlev(1, 3, "OPNWIN");
    if (rec == nullptr || !window_args(rec, n)) return;
    int state = 0;
    qqwsta(&n, &state);
    if (state == 1) {
        own_warning(101, "Window %d is already open", n);
        return;
    }
    const int colour = rec->colour.current;
    settle_window(rec);
    if (rec->window.mode == 1) {
        rec->window.x = rec->window.req_x;
        rec->window.y = rec->window.req_y;
    }
    if (rec->window.mode == 1 || rec->window.mode == 2) {
        rec->window.w = rec->window.req_w;
        rec->window.h = rec->window.req_h;
    }
    const int dev = n + 71;
    int pw = rec->base.page_w, ph = rec->base.page_h;
    if (rec->modes.page_rot == 1) std::swap(pw, ph);
    qqwopn(&dev, &pw, &ph, &rec->window.mode, &rec->window.x, &rec->window.y, &rec->window.w, &rec->window.h);
    qqsclr(rec, colour);
    rec->scale.dev = window_scale(rec, rec->window.w, rec->window.h);
    rec->modes.cur_win = n;
    save_window(rec, n);
}

void clswin(int n)
{
    glbvar *rec = jqqlev(1, 3, "CLSWIN");
    if (rec == nullptr || !window_args(rec, n)) return;
    const int main = main_window(rec);
    if (n == main) {
        own_warning(102, "The Main Window %d cannot be closed", n);
        return;
    }
    int state = 0;
    qqwsta(&n, &state);
    if (state == 0) {
        own_warning(103, "Window %d is not open", n);
        return;
    }
    const int colour = rec->colour.current;
    settle_window(rec);
    qqwcls(&n);
    qqsclr(rec, colour);
    restore_window(rec, main);
}

void selwin(int n)
{
    glbvar *rec = jqqlev(1, 3, "SELWIN");
    if (rec == nullptr || !window_args(rec, n)) return;
    int state = 0;
    qqwsta(&n, &state);
    if (state == 0) {
        own_warning(103, "Window %d is not open", n);
        return;
    }
    const int colour = rec->colour.current;
    settle_window(rec);
    qqwsel(&n);
    qqsclr(rec, colour);
    restore_window(rec, n);
}

int winid(void)
{
    glbvar *rec = jqqlev(1, 3, "WINID");
    if (rec == nullptr || !window_device(rec)) return 0;
    return rec->modes.cur_win;
}

void wintit(const char *title)
{
    glbvar *rec = jqqlev(1, 3, "WINTIT");
    if (rec == nullptr || !window_device(rec)) return;
    qqwtit(title != nullptr ? title : "");
}

void getwin(int *nx, int *ny, int *nw, int *nh)
{
    glbvar *rec = jqqlev(1, 3, "GETWIN");
    if (rec == nullptr) return;
    if (nx != nullptr) *nx = rec->window.x;
    if (ny != nullptr) *ny = rec->window.y;
    if (nw != nullptr) *nw = rec->window.w;
    if (nh != nullptr) *nh = rec->window.h;
}

void getscr(int *nw, int *nh)
{
    glbvar *rec = jqqlev(0, 3, "GETSCR");
    if (rec == nullptr) return;
    int w = 0, h = 0, depth = 0, status = 0;
    qqwscr(&w, &h, &depth, &status);
    if (nw != nullptr) *nw = status == 0 ? w : 0;
    if (nh != nullptr) *nh = status == 0 ? h : 0;
}

int getbpp(void)
{
    glbvar *rec = jqqlev(0, 3, "GETBPP");
    if (rec == nullptr) return 8;
    int w = 0, h = 0, depth = 0, status = 0;
    qqwscr(&w, &h, &depth, &status);
    return status == 0 ? depth : 8;
}

const char *getdsp(void)
{
    glbvar *rec = jqqlev(0, 3, "GETDSP");
    if (rec == nullptr) return "NONE";
    int ok = 0;
    qqwchk(&ok);
    return ok == 1 ? "XWIN" : "NONE";
}

int getxid(const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "GETXID");
    if (rec == nullptr) return 0;
    const int i = jqqind("WIND+PIXM+SCRE", 3, keyword);
    if (i == 0 || i == 3) return -1;
    const int kind = i == 1 ? 0 : 2;
    int id = -1;
    qqwxid(&kind, &id);
    return id;
}

void csrpt1(int *x, int *y)
{
    glbvar *rec = jqqlev(1, 3, "CSRPT1");
    if (rec == nullptr || x == nullptr || y == nullptr) return;
    int px[1] = {*x}, py[1] = {*y};
    int overflow = 0;
    if (cursor_input(rec, 1, px, py, 1, &overflow) > 0) {
        *x = px[0];
        *y = py[0];
    }
}

void csrpts(int *x, int *y, int nmax, int *n, int *status)
{
    glbvar *rec = jqqlev(1, 3, "CSRPTS");
    if (rec == nullptr || x == nullptr || y == nullptr || n == nullptr || status == nullptr) return;
    *n = cursor_input(rec, 2, x, y, nmax, status);
}

void csrmov(int *x, int *y, int nmax, int *n, int *status)
{
    glbvar *rec = jqqlev(1, 3, "CSRMOV");
    if (rec == nullptr || x == nullptr || y == nullptr || n == nullptr || status == nullptr) return;
    *n = cursor_input(rec, 3, x, y, nmax, status);
}

}  // extern "C"
