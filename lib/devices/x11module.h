// The window module libtorvex-x11.so: the X11 window driver and the dialog
// widgets, the only code that uses Xlib, Xt and Motif. The library loads it
// on first use of a window device or of a widget routine, from its own
// folder, so that a process drawing only into files never loads X.
//
// The two sides meet in one exported entry of the module: the library hands
// it the table of its own routines that the driver and the widgets call, and
// the module answers with the table of its entries. Each table starts with
// its version and size; a side that sees another version or size refuses
// the other, and the library then behaves as without a display.
#ifndef TORVEX_X11MODULE_H
#define TORVEX_X11MODULE_H

#include <cstdint>

#include "devices/fontcodes.h"
#include "devices/pixeltarget.h"
#include "devices/spans.h"
#include "devices/widgetport.h"
#include "glbvar.h"
#include "torvex.h"

// File name of the module, looked for in the folder of the library.
#define TORVEX_X11_MODULE_FILE "libtorvex-x11.so"
// Name of the module's entry.
#define TORVEX_X11_MODULE_ENTRY "torvex_x11_module"

// Raised whenever either table changes its entries or their meaning, or a
// record that crosses between the two (RasterShared, DepthView, WidgetPort)
// changes its layout.
constexpr uint32_t kX11ModuleVersion = 1;

// The library's routines as the module reaches them.
struct X11LibraryTable {
    uint32_t version;
    uint32_t size;
    // kernel
    glbvar *(*jqqlev)(int min, int max, const char *name);
    void (*warnin)(int code);
    void (*qqstop)();
    void (*qqrmfl)(const char *name);
    int (*qqdslot)(int device);
    // devices: shared raster state, colour cells, character codes, numbers,
    // z-buffer
    RasterShared &(*qqvshr)();
    int (*qqgind)(int r, int g, int b);
    int (*qqgcll)(int n);
    int (*qqscll)(int c);
    void (*set_index_type)(int type);
    void (*set_font_charset)(int iccode);
    int (*qqgiso)(const int *code);
    char *(*qqnfix)(char *out, double v, int prec, int width);
    DepthView (*depth_view)();
    // the window routines the dialogs call
    void (*screen_show)();
    void (*screen_cursor)(bool on);
    void (*screen_end_wait)();
    void (*screen_forget_window)(int xid);
};

// The public widget routines, carried by the module's table with the
// prototypes of torvex.h.
#define TORVEX_WIDGET_ROUTINES(X)                                                                          \
    X(dwgbut) X(dwgfil) X(dwglis) X(dwgmsg) X(dwgtxt) X(gwgatt) X(gwgbox) X(gwgbut) X(gwgfil) X(gwglis)     \
    X(gwgscl) X(gwgtxt) X(gwgxid) X(itmcat) X(itmcnt) X(itmstr) X(msgbox) X(reawgt) X(sendmb) X(sendok)     \
    X(swgatt) X(swgbox) X(swgbut) X(swgcb) X(swgcbk) X(swgclr) X(swgdrw) X(swgfil) X(swgfnt) X(swghlp)      \
    X(swgjus) X(swglis) X(swgmix) X(swgmod) X(swgmrg) X(swgoff) X(swgopt) X(swgpop) X(swgpos) X(swgscl)     \
    X(swgsiz) X(swgspc) X(swgstp) X(swgtit) X(swgtxt) X(swgtyp) X(swgwin) X(swgwth) X(wgapp) X(wgbas)       \
    X(wgbox) X(wgbut) X(wgcmd) X(wgdlis) X(wgdraw) X(wgfil) X(wgfin) X(wgini) X(wglab) X(wglis) X(wgltxt)   \
    X(wgok) X(wgpbut) X(wgpop) X(wgquit) X(wgscl) X(wgstxt) X(wgtxt)

// The module's entries: the window driver (the routines of x11.h), its
// window image as a pixel target, the widgets' port for the window driver
// and the public widget routines.
struct X11ModuleTable {
    uint32_t version;
    uint32_t size;
    void (*qqwini)(const int *, const int *, const int *, const int *, int *, int *, int *, int *, int *,
                   const int *, const int *, const int *);
    void (*qqwopn)(const int *, const int *, const int *, const int *, int *, int *, int *, int *);
    void (*qqwsta)(const int *, int *);
    void (*qqwsel)(const int *);
    void (*qqwcls)(const int *);
    void (*qqwclr)(const int *);
    void (*qqwers)();
    void (*qqwvlt)(const int *, const int *);
    void (*qqwtit)(const char *);
    void (*qqwdrw)(const int *, const int *, const int *);
    void (*qqwfll)(const int *, const int *, const int *, const int *, const int *);
    void (*qqwpol)(const int *, const int *, const int *);
    void (*qqwftr)(const int *, const int *, const int *);
    void (*qqwchk)(int *);
    void (*qqwscr)(int *, int *, int *, int *);
    void (*qqwsbf)();
    void (*qqwmb2)();
    void (*qqwnpg)();
    void (*qqwfin)(const int *);
    void (*qqwcu1)(int *, int *, const int *, int *, int *);
    void (*qqwcu2)(int *, int *, const int *, int *, int *);
    void (*qqwcu3)(int *, int *);
    void (*qqwxid)(const int *, int *);
    void (*qqwext)(const int *, const int *);
    void (*qqwimg)(const int *, int *);
    bool (*qqwhas)();
    void (*qqwwpx)(const int *, const int *, const int *);
    void (*qqwrow)(const unsigned char *, const int *, const int *, const int *);
    void (*qqwrpx)(const int *, const int *, int *);
    void (*qqwrdr)(unsigned char *, const int *, const int *, const int *, const int *);
    void (*qqwfil)(const char *, const int *, int *);
    void (*qqwhln)(double, double, int, double, double, double, double);
    void (*qqwhln2)(int, int, int, double, double);
    void (*qqwfnt)(const char *, const char *, const float *, const int *, short *, const int *, int *);
    void (*qqwcha)(const int *, const int *, const int *);
    void (*qqwsetcc)(const int *);
    void (*qqwbpx)(const int *, const int *);
    // The widgets' port (null when the widgets registered none).
    const WidgetPort *widget_port;
#define TORVEX_WIDGET_MEMBER(name) decltype(&::name) name;
    TORVEX_WIDGET_ROUTINES(TORVEX_WIDGET_MEMBER)
#undef TORVEX_WIDGET_MEMBER
};

// The module's entry: its table for a library table of the same version and
// size, else null.
using X11ModuleEntry = const X11ModuleTable *(*)(const X11LibraryTable *);

// The library side: the module's table once it is loaded, null when it is
// missing or refused (tried once per process), and the library's own table.
const X11ModuleTable *x11_module();
const X11LibraryTable &x11_library_table();

#endif
