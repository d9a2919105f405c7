// The widget table and the dialog frame: start of a dialog or of a nested
// level (wgini), its shell, menu bar, Frame and Form, the toolkit start-up,
// early realisation, the end of a level with its event loop (wgfin), and the
// checks of parent and widget indices that every creator and accessor uses.
#include <Xm/CascadeB.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/MainW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"
#include "widgets/widgets.h"

namespace wg {

// The one Layer is built on the first call and shared by the creators, callbacks and value
// routines. widgts and wid run in parallel: an entry keeps kind, level and values, and wid holds
// the toolkit handle under the same index. iwgini steers the rest: 0 before the first dialog, 1
// from qqdini on while a level is open, 2 once the outermost level has ended. Entries outlive
// their windows, so values can still be read in state 2.
Layer &layer()
{
    static Layer l;
    return l;
}

Front &front()
{
    static Front f;
    return f;
}

namespace {

Widget W(void *p) { return static_cast<Widget>(p); }

// Ends a dialog loop of a level, used as client data of the OK callbacks.
XtPointer level_data(int level) { return reinterpret_cast<XtPointer>(static_cast<intptr_t>(level)); }

}  // namespace

// Works on the half-open range from..to-1 and does not touch nwid, so the caller must set the
// count. The kind decides which member of v1 and v2 owns memory; a kind not named here must not
// own any.
void free_entries(int from, int to)
{
    Layer &l = layer();
    for (int i = from; i < to; i++) {
        Entry &e = l.widgts[i];
        switch (e.kind) {
        case K_TEXT:
        case K_LTEXT:
        case K_CMD:
            delete[] e.v1.buf;
            break;
        case K_FILE:
            delete[] e.v1.buf;
            delete[] e.v2.buf;
            break;
        // The pointer is null for a level started without a display, and deleting null does
        // nothing.
        case K_MAIN:
        case K_BASE:
            delete e.v1.geom;
            break;
        default:
            break;
        }
        // Resetting the entry drops the freed pointers, so a later pass over the same range cannot
        // release them twice.
        e = Entry{};
        l.wid[i] = nullptr;
    }
}

// Does not check for room: qqdini and qqdcip compare nwid with max_widgets beforehand. The result
// is a 0-based index, whereas the ID handed to the user is one higher.
int new_entry(int kind, int parent)
{
    Layer &l = layer();
    const int i = l.nwid++;
    Entry &e = l.widgts[i];
    e = Entry{};
    e.kind = static_cast<int8_t>(kind);
    e.level = static_cast<int8_t>(l.nlevel);
    e.parent = parent;
    l.wid[i] = nullptr;
    return i;
}

// Compares four letters regardless of case and returns the 1-based place in the list, or 0 after a
// warning. Entries are four characters plus a separator, hence the step of 5: "form" becomes
// "FORM", matches at offset 10 of "HORI+VERT+FORM" and gives 3. Longer keywords match by their
// first four letters, shorter ones are padded with blanks.
int jwgind(const char *list, int n, const char *keyword, const char *name)
{
    char key[5] = "    ";
    for (int i = 0; i < 4 && keyword[i] != '\0'; i++)
        key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(keyword[i])));
    const size_t len = std::strlen(list);
    for (int i = 0; i < n; i++) {
        const size_t at = static_cast<size_t>(i) * 5;
        if (at + 4 > len) break;
        if (std::strncmp(list + at, key, 4) == 0) return i + 1;
    }
    std::printf(">>>> Warning: Not allowed parameter in %s! (%s)\n", name, keyword);
    return 0;
}

bool missing(const char *name, std::initializer_list<const void *> strings)
{
    for (const void *s : strings) {
        if (s == nullptr) {
            jqqlev(0, 3, name);
            warnin(2);
            return true;
        }
    }
    return false;
}

// Called from the catch (...) blocks of the C entry points, so that an exception ends as a warning
// and does not travel into a C caller.
void failed(const char *name)
{
    jqqlev(0, 3, name);
    warnin(53);
}

void qqdlang(const int *flag) { layer().ilang = *flag; }

// Decides whether the dialog uses X. Mode 2 never does, mode 1 ends the program if the first
// attempt to open a display fails, and other modes then fall back to ixwin = 0. qqdini calls phase
// 0 before it needs a display and phase 1 once the shell exists, to fetch font, screen size and
// spacing.
void qqdixt(const int *mode, const int *phase)
{
    Layer &l = layer();
    if (*mode == 2) {
        l.ixwin = 0;
    } else if (*phase == 0) {
        // A display opened once serves every later dialog that may use one.
        if (l.itkini) l.ixwin = l.display != nullptr ? 1 : 0;
        if (!l.itkini) {
            // Set before the attempt, so a display that did not open is not tried again; later
            // calls find display null and set ixwin to 0.
            l.itkini = 1;
            XtToolkitInitialize();
            XtAppContext ac = XtCreateApplicationContext();
            int argc = 0;
            // XtOpenDisplay in two steps: it keeps a copy of the display
            // name when the display does not open.
            Display *d = XOpenDisplay(nullptr);
            if (d != nullptr) XtDisplayInitialize(ac, d, "torvex", "torvex", nullptr, 0, &argc, nullptr);
            if (d == nullptr) {
                XtDestroyApplicationContext(ac);
                l.ixwin = 0;
                if (*mode == 1) {
                    std::printf("<<<< Can't open X Window display!\n");
                    std::fflush(stdout);
                    // A dialog that demands a display cannot go on without one.
                    std::exit(1);
                }
            } else {
                l.appcon = ac;
                l.display = d;
                l.ixwin = 1;
            }
        }
    } else if (l.ixwin && l.display != nullptr) {
        load_font();
        Display *d = static_cast<Display *>(l.display);
        const int s = DefaultScreen(d);
        l.nxres = DisplayWidth(d, s);
        l.nyres = DisplayHeight(d, s);
        convert_spacing();
    }
    if (!l.ititle) l.ctitle[0] = '\0';
}

// Starts a level and returns its ID, or -1 when there is no room. Without a display it stops after
// the table entry; otherwise it builds the shell down to the Form, which stays unrealised until
// qqdrea or qqdfin.
void qqdini(const int *layout, const int *mode, int *id, const int *lang)
{
    Layer &l = layer();
    *id = -1;
    // Allocated before anything changes, so that a failure leaves the table
    // as it was.
    std::unique_ptr<Geom> geom(new Geom{});
    if (l.iwgini == 0) {
        l.nlevel = 1;
    } else if (l.iwgini == 2) {
        // The previous dialog's values were kept for the getters until now; a new outermost dialog
        // discards them all.
        free_entries(0, l.nwid);
        l.nwid = 0;
        l.nlevel = 1;
    } else {
        if (l.nlevel >= max_levels) {
            std::printf(">>>> Too many nested widgets!\n");
            return;
        }
        // Entries beyond the level's count belong to nested levels that have
        // ended; a level still being built owns all its entries.
        if (!l.building[l.nlevel]) {
            free_entries(l.nwids[l.nlevel], l.nwid);
            l.nwid = l.nwids[l.nlevel];
        }
        l.nlevel++;
    }
    if (l.nwid >= max_widgets) {
        // Takes back the increment above, so the enclosing level stays current after the failure.
        if (l.iwgini == 1) l.nlevel--;
        std::printf(">>>> Too many widgets in %s!\n", "WGINI");
        return;
    }
    l.ilang = *lang;
    const int lev = l.nlevel;
    const int idx = new_entry(K_MAIN, 0);
    Entry &e = l.widgts[idx];
    e.layout = static_cast<int8_t>(*layout);
    e.level = 0;
    l.ipidx[lev] = idx;
    l.ifilop[lev] = 0;
    l.file_pane[lev] = nullptr;
    l.building[lev] = true;
    *id = idx + 1;

    const int phase0 = 0, phase1 = 1;
    qqdixt(mode, &phase0);
    l.iwgini = 1;
    l.iloop[lev] = 0;
    // The unused geometry is freed on return and the entry's pointer stays null, which is why a
    // nested level tests outer below.
    if (!l.ixwin) return;

    // From here the entry owns the geometry, and free_entries deletes it.
    Geom *g = geom.release();
    e.v1.geom = g;
    if (l.iposop) {
        g->x = l.nxpos;
        g->y = l.nypos;
    } else if (lev > 1) {
        const Geom *outer = l.widgts[l.ipidx[lev - 1]].v1.geom;
        // A nested dialog is shifted by part of the enclosing extent, which must be read before it
        // is reset below. With an extent of 400 by 300 and the outer dialog at 100, 50, the new
        // one goes to 400*3/4+100 = 400 and 300*2/3+50 = 250.
        g->x = l.nxmax * 3 / 4 + (outer ? outer->x : 0);
        g->y = l.nymax * 2 / 3 + (outer ? outer->y : 0);
    }
    // 1 marks a size fixed by the user; size_and_realise then leaves the geometry alone.
    e.conv = l.isizop ? 1 : 0;
    g->h = 0;
    // nxmax and nymax serve whichever level is current, so the enclosing values are parked here
    // and qqdfin puts them back.
    l.outer_xmax[lev] = l.nxmax;
    l.outer_ymax[lev] = l.nymax;
    l.nxmax = l.nymax = 0;

    Arg args[8];
    int n = 0;
    XtSetArg(args[n], XmNx, g->x); n++;
    XtSetArg(args[n], XmNy, g->y); n++;
    if (l.isizop) {
        XtSetArg(args[n], XmNwidth, l.nwidth); n++;
        XtSetArg(args[n], XmNheight, l.nheight); n++;
    }
    Widget shell = XtAppCreateShell(l.ctitle, "torvex", applicationShellWidgetClass,
                                    static_cast<Display *>(l.display), args, n);
    l.app[lev] = shell;
    l.iceno2 = l.icenop ? 1 : 0;
    l.ireaop = 0;
    qqdixt(mode, &phase1);
    g->w = l.isizop ? l.nwidth - 2 * l.n_left : default_width();
    if (e.layout == L_FORM) {
        g->nx = g->ny = 0;
    } else {
        g->nx = l.n_left;
        g->ny = l.n_top;
    }

    Widget mainw = XmCreateMainWindow(shell, const_cast<char *>("main"), nullptr, 0);
    XtManageChild(mainw);
    Widget bar = XmCreateMenuBar(mainw, const_cast<char *>("menu_bar"), nullptr, 0);
    XtManageChild(bar);
    l.menu_bar[lev] = bar;
    Widget pane = XmCreatePulldownMenu(bar, const_cast<char *>("menu_pane"), nullptr, 0);
    if (l.iok_pop) {
        Widget ok = XtVaCreateManagedWidget("OK", xmPushButtonWidgetClass, pane, nullptr);
        XtAddCallback(ok, XmNactivateCallback, reinterpret_cast<XtCallbackProc>(cb_ok), level_data(lev));
    }
    if (l.iquit_pop) {
        Widget q = XtVaCreateManagedWidget("Quit", xmPushButtonWidgetClass, pane, nullptr);
        XtAddCallback(q, XmNactivateCallback, reinterpret_cast<XtCallbackProc>(cb_quit), nullptr);
    }
    // The pulldown pane is reachable only through this button, so with neither OK nor Quit there
    // is no Exit menu.
    if (l.iok_pop || l.iquit_pop)
        XtVaCreateManagedWidget("Exit", xmCascadeButtonWidgetClass, bar, XmNsubMenuId, pane, nullptr);
    if (l.ihelp_pop) {
        Widget h = XtVaCreateManagedWidget("Help", xmCascadeButtonWidgetClass, bar, nullptr);
        XtAddCallback(h, XmNactivateCallback, reinterpret_cast<XtCallbackProc>(cb_help), nullptr);
        XtVaSetValues(bar, XmNmenuHelpWidget, h, nullptr);
    }
    Widget frame = XtVaCreateManagedWidget("Frame", xmFrameWidgetClass, mainw, XmNmarginWidth, 2,
                                           XmNmarginHeight, 2, XmNshadowThickness, 1, XmNshadowType,
                                           XmSHADOW_OUT, nullptr);
    n = 0;
    if (l.colour_set[C_BACK]) {
        XtSetArg(args[n], XmNbackground, l.colour[C_BACK]);
        n++;
    }
    Widget form = XtCreateManagedWidget("Form", xmFormWidgetClass, frame, args, n);
    XmMainWindowSetAreas(mainw, bar, nullptr, nullptr, nullptr, frame);
    // Children are created in the Form, so the Form is the level's handle in wid; the shell is
    // kept apart in app.
    l.wid[idx] = form;
    l.iloop[lev] = 0;
}

namespace {

// Sizes the dialog of the current level to its extent (optionally centred)
// and realises its shell.
void size_and_realise(bool margins_always, bool sync)
{
    Layer &l = layer();
    const int lev = l.nlevel;
    const int idx = l.ipidx[lev];
    Entry &e = l.widgts[idx];
    Widget shell = W(l.app[lev]);
    // Sizing happens once per realisation. If qqdrea has already run, ireaop keeps qqdfin from
    // adding the margins a second time.
    if (e.conv == 0 && !l.ireaop) {
        if (margins_always || e.layout != L_FORM) {
            l.nxmax += l.n_left;
            l.nymax += l.n_top;
        }
        Geom *g = e.v1.geom;
        if (l.iceno2) {
            // On a screen 1920 wide a dialog 400 wide starts at (1920-400)/2 = 760.
            g->x = (l.nxres - l.nxmax) / 2;
            g->y = (l.nyres - l.nymax) / 2;
            // The shell is what the window manager places: the position
            // takes effect there, not on the Form inside the Frame.
            XtVaSetValues(shell, XmNx, g->x, XmNy, g->y, nullptr);
        }
        XtVaSetValues(W(l.wid[idx]), XmNx, g->x, XmNy, g->y, XmNwidth, l.nxmax, XmNheight, l.nymax,
                      nullptr);
    }
    if (!l.ireaop || sync) {
        if (!l.ireaop) XtRealizeWidget(shell);
        if (sync) XSync(static_cast<Display *>(l.display), False);
    }
    l.ireaop = 1;
    // Position and size requests hold for one dialog only.
    l.iposop = 0;
    l.isizop = 0;
}

}  // namespace

// Takes a pointer because the flag changes while events are dispatched. It is tested only between
// events, and XtAppNextEvent blocks until one arrives. A nested dialog started in a callback runs
// its own loop inside the dispatch of the outer one.
void run_loop(const int *flag)
{
    Layer &l = layer();
    XtAppContext ac = static_cast<XtAppContext>(l.appcon);
    while (*flag == 0) {
        XEvent ev;
        XtAppNextEvent(ac, &ev);
        XtDispatchEvent(&ev);
    }
}

// Ends the current level. With a display it blocks in the event loop until iloop of the level is
// set, then destroys the shell; without one it only closes the level's bookkeeping. The entries
// stay in the table in both cases.
void qqdfin()
{
    Layer &l = layer();
    if (l.iwgini != 1 || l.nlevel < 1) return;
    const int lev = l.nlevel;
    // The count marks where this level's entries end; a nested level started later frees what lies
    // beyond it.
    l.nwids[lev] = l.nwid;
    l.building[lev] = false;
    if (!l.ixwin) {
        l.iloop[lev] = 1;
        l.nlevel--;
        if (l.nlevel <= 0) {
            l.nlevel = 0;
            l.iwgini = 2;
        }
        return;
    }
    size_and_realise(true, false);
    run_loop(&l.iloop[lev]);
    // Must come before the shell is destroyed, since XtWindow needs a live widget. The level test
    // leaves the draw widgets of enclosing levels registered.
    for (int i = 0; i < l.nwid; i++) {
        if (l.widgts[i].kind == K_DRAW && l.widgts[i].level == lev && l.wid[i] != nullptr) {
            screen::forget_window(static_cast<int>(XtWindow(W(l.wid[i]))));
        }
    }
    l.nlevel = lev - 1 < 0 ? 0 : lev - 1;
    // The enclosing level goes on with its own extent.
    l.nxmax = l.outer_xmax[lev];
    l.nymax = l.outer_ymax[lev];
    Widget shell = W(l.app[lev]);
    // Unrealising removes the windows at once, while XtDestroyWidget puts off part of its work if
    // called during event dispatch, as happens with nested dialogs.
    XtUnrealizeWidget(shell);
    XtDestroyWidget(shell);
    l.app[lev] = nullptr;
    XSync(static_cast<Display *>(l.display), False);
    // The level's handles go with its shell.
    for (int i = l.ipidx[lev]; i < l.nwid; i++) l.wid[i] = nullptr;
    l.iposop = 0;
    l.isizop = 0;
    l.ireaop = 0;
    if (l.nlevel == 0) l.iwgini = 2;
}

// Realises the dialog ahead of wgfin, so that window IDs can be asked for while it is still being
// built. The XSync makes sure the server has handled the requests on return.
void qqdrea()
{
    Layer &l = layer();
    if (l.iwgini != 1 || !l.ixwin || l.nlevel < 1) return;
    size_and_realise(false, true);
}

// Takes a 0-based index and returns 1 after a message, 0 when a child may be created. The check
// for a free entry belongs here because new_entry makes none.
int qqdcip(const int *index, const char *name)
{
    Layer &l = layer();
    if (l.iwgini != 1) {
        std::printf(">>>> No call to WGINI before in %s!\n", name);
        return 1;
    }
    const int i = *index;
    if (i < 0 || i >= l.nwid || (l.widgts[i].kind != K_MAIN && l.widgts[i].kind != K_BASE)) {
        std::printf(">>>> Not allowed parent ID in %s!\n", name);
        return 1;
    }
    if (l.nwid >= max_widgets) {
        std::printf(">>>> Too many widgets in %s!\n", name);
        return 1;
    }
    return 0;
}

int qqdcid(const int *index, const char *name)
{
    const Layer &l = layer();
    if (*index < 0 || *index >= l.nwid) {
        std::printf("<<<< Not allowed widget ID in %s!\n", name);
        return 1;
    }
    return 0;
}

}  // namespace wg

using namespace wg;

extern "C" {

// The keyword's place 1 to 3 becomes layout 0 to 2. The state in front() changes only when a level
// was really started.
int wgini(const char *copt)
try {
    if (missing("WGINI", {copt})) return -1;
    const int i = jwgind("HORI+VERT+FORM", 3, copt, "WGINI");
    if (i == 0) return -1;
    const int layout = i - 1;
    const int lang = 1;
    int id = -1;
    qqdini(&layout, &front().iwgmod, &id, &lang);
    if (id != -1) front().iwgini = 1;
    return id;
} catch (...) {
    failed("WGINI");
    return -1;
}

void wgfin()
{
    qqdfin();
    front().iwgini = 2;
}

void reawgt() { qqdrea(); }
}
