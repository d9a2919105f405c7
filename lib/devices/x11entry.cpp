// The module's side of the window module libtorvex-x11.so: its one exported
// entry takes the library's table and returns the table of the driver's
// and the widgets' entries. The library routines that the driver and the
// widgets call are defined here once more, each calling through the
// library's table, so that the module links no copy of the library and
// the library exports nothing beyond its public routines.
#include "devices/devices.h"
#include "devices/numtext.h"
#include "devices/x11.h"
#include "devices/x11module.h"
#include "kernel/kernel.h"

namespace {

const X11LibraryTable *lib = nullptr;
const WidgetPort *registered_port = nullptr;

}  // namespace

// ---- the library's routines, through its table -------------------------------

glbvar *jqqlev(int min, int max, const char *name) { return lib->jqqlev(min, max, name); }
void warnin(int code) { lib->warnin(code); }
void qqstop() {
    lib->qqstop();
    // qqstop ends the process; this keeps the promise of the declaration.
    std::abort();
}
void qqrmfl(const char *name) { lib->qqrmfl(name); }
int qqdslot(int device) { return lib->qqdslot(device); }
RasterShared &qqvshr() { return lib->qqvshr(); }
int qqgind(int r, int g, int b) { return lib->qqgind(r, g, b); }
int qqgcll(int n) { return lib->qqgcll(n); }
int qqscll(int c) { return lib->qqscll(c); }
void x11shared::set_index_type(int type) { lib->set_index_type(type); }
void set_font_charset(int iccode) { lib->set_font_charset(iccode); }
int qqgiso(const int *code) { return lib->qqgiso(code); }
char *qqnfix(char *out, double v, int prec, int width) { return lib->qqnfix(out, v, prec, width); }
DepthView depth_view() { return lib->depth_view(); }
void screen::show() { lib->screen_show(); }
void screen::cursor(bool on) { lib->screen_cursor(on); }
void screen::end_wait() { lib->screen_end_wait(); }
void screen::forget_window(int xid) { lib->screen_forget_window(xid); }

// The widgets register their port when the module is loaded; the library
// receives it with the module's table.
void qqdwgp(const WidgetPort *port) { registered_port = port; }

// ---- the module's table ------------------------------------------------------

namespace {

X11ModuleTable module_table()
{
    X11ModuleTable t{};
    t.version = kX11ModuleVersion;
    t.size = sizeof(X11ModuleTable);
    t.qqwini = qqwini;
    t.qqwopn = qqwopn;
    t.qqwsta = qqwsta;
    t.qqwsel = qqwsel;
    t.qqwcls = qqwcls;
    t.qqwclr = qqwclr;
    t.qqwers = qqwers;
    t.qqwvlt = qqwvlt;
    t.qqwtit = qqwtit;
    t.qqwdrw = qqwdrw;
    t.qqwfll = qqwfll;
    t.qqwpol = qqwpol;
    t.qqwftr = qqwftr;
    t.qqwchk = qqwchk;
    t.qqwscr = qqwscr;
    t.qqwsbf = qqwsbf;
    t.qqwmb2 = qqwmb2;
    t.qqwnpg = qqwnpg;
    t.qqwfin = qqwfin;
    t.qqwcu1 = qqwcu1;
    t.qqwcu2 = qqwcu2;
    t.qqwcu3 = qqwcu3;
    t.qqwxid = qqwxid;
    t.qqwext = qqwext;
    t.qqwimg = qqwimg;
    t.qqwhas = qqwhas;
    t.qqwwpx = qqwwpx;
    t.qqwrow = qqwrow;
    t.qqwrpx = qqwrpx;
    t.qqwrdr = qqwrdr;
    t.qqwfil = qqwfil;
    t.qqwhln = qqwhln;
    t.qqwhln2 = qqwhln2;
    t.qqwfnt = qqwfnt;
    t.qqwcha = qqwcha;
    t.qqwsetcc = qqwsetcc;
    t.qqwbpx = qqwbpx;
    t.widget_port = registered_port;
#define TORVEX_WIDGET_ENTRY(name) t.name = ::name;
    TORVEX_WIDGET_ROUTINES(TORVEX_WIDGET_ENTRY)
#undef TORVEX_WIDGET_ENTRY
    return t;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const X11ModuleTable *torvex_x11_module(const X11LibraryTable *library)
{
    if (library == nullptr || library->version != kX11ModuleVersion || library->size != sizeof(X11LibraryTable))
        return nullptr;
    // One library per process loads the module, once.
    if (lib != nullptr && lib != library) return nullptr;
    lib = library;
    static const X11ModuleTable table = module_table();
    return &table;
}
