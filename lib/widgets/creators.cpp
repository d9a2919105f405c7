// The widget creators: each records its widget in the table, returns the
// widget ID and, with a display, creates the Motif widget, places it in its
// parent and attaches the toolkit callbacks; in terminal mode the creators
// that need an answer ask for it on standard input.
#include <Xm/CascadeB.h>
#include <Xm/ComboBox.h>
#include <Xm/DrawingA.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "torvex.h"
#include "widgets/widgets.h"

namespace wg {

namespace {

// Turns each creator call into entries of the widget table and, outside terminal mode, into Motif
// widgets. A public function checks its pointer arguments, if it has any, and calls its qqd
// routine, which validates the parent, takes its entries and then builds the widgets. The table,
// the handles in wid and the layout cursors nx and ny are shared through layer(), so the order of
// creation decides the placement. An ID is the entry's index plus one and is the same in both
// modes, because entries are taken before the terminal branch returns.
Widget W(void *p) { return static_cast<Widget>(p); }
// Carries a table index inside the callback's pointer argument, so there is nothing to allocate or
// free. The pointer is never a real address, and the callback has to convert it back through an
// integer type.
XtPointer index_data(int i) { return reinterpret_cast<XtPointer>(static_cast<intptr_t>(i)); }
// The callbacks are declared with three void pointers. The cast gives them the type XtAddCallback
// expects, and also hides a wrong signature from the compiler.
XtCallbackProc proc(void (*f)(void *, void *, void *)) { return reinterpret_cast<XtCallbackProc>(f); }

bool terminal() { return !layer().ixwin; }

// Parent check, with room for `entries` table entries.
int parent_of(const int *ip, const char *name, int entries)
{
    // index_of turns the caller's ID into a table index. qqdcip then judges that index, and any
    // non-zero answer refuses the parent.
    const int p = index_of(*ip);
    if (qqdcip(&p, name) != 0) return -1;
    // Asking for all entries at once keeps a creator that needs several from stopping half way.
    // Filling the table exactly is allowed: with two places left, a request for 2 passes and one
    // for 3 is refused.
    if (layer().nwid + entries > max_widgets) {
        std::printf(">>>> Too many widgets in %s!\n", name);
        return -1;
    }
    return p;
}

// Copies at most size-1 characters of text into a new zeroed buffer.
char *new_buffer(int size, const char *text, const char *name)
{
    // The nothrow form yields null instead of an exception, so the callers can give up before they
    // take a table entry. On success the caller owns the array and must release it with delete[].
    char *b = new (std::nothrow) char[size]();
    if (b == nullptr) {
        std::printf(">>>> Not enough memory in %s\n", name);
        return nullptr;
    }
    std::snprintf(b, static_cast<size_t>(size), "%s", text);
    return b;
}

// Truncates toward zero: 1.25 lines of 13 pixels are 16.25 and become 16.
int dim(double v) { return static_cast<int>(v); }

// Only the space character counts as blank. An empty string gives false, while a single tab gives
// true.
bool has_nonblank(const char *s)
{
    for (; *s != '\0'; s++)
        if (*s != ' ') return true;
    return false;
}

// Moves the parent's cursor past a base widget made just before (the base
// has grown with its children since).
void move_past_base(int p, int self)
{
    Layer &l = layer();
    Entry &pe = l.widgts[p];
    // A FORM parent places by explicit position, so it has no running cursor to move.
    if (pe.layout == L_FORM) return;
    // Walks back to the nearest earlier sibling, skipping entries with other parents, such as the
    // base's own children. In a VERT parent with ny at 40 and a sibling base 120 high, ny becomes
    // 160.
    for (int i = self - 1; i >= 1; i--) {
        if (l.widgts[i].parent != p) continue;
        if (l.widgts[i].kind == K_BASE) {
            const Geom *bg = l.widgts[i].v1.geom;
            if (pe.layout == L_VERT) pe.v1.geom->ny += bg->h;
            else pe.v1.geom->nx += bg->w;
        }
        // Stops at the first sibling of whatever kind. A base further back was already passed when
        // the widget following it was placed, so going on would count it twice.
        return;
    }
}

// Compound strings of the items of a list (freed by the caller).
std::vector<XmString> item_strings(const char *list)
{
    // Items are numbered from 1 in qqdcls but stored from 0 here, so item k of the list is v[k -
    // 1].
    std::vector<XmString> v;
    const int n = qqdnls(list);
    for (int i = 1; i <= n; i++) v.push_back(static_cast<XmString>(make_string(qqdcls(list, i))));
    return v;
}

// Clearing the vector after the frees leaves no stale pointers behind; a second call finds nothing
// to free.
void free_strings(std::vector<XmString> &v)
{
    for (XmString s : v) XmStringFree(s);
    v.clear();
}

// The dialog height reaches below a list, and a VERT parent leaves a gap.
void after_list(int p)
{
    // Has to run after place_after, because it reads the cursor that already lies below the list.
    // With ny at 200 and a gap of 10, nymax becomes at least 210, and a VERT parent goes on at
    // 210.
    Layer &l = layer();
    Geom *g = l.widgts[p].v1.geom;
    l.nymax = std::max(l.nymax, g->ny + l.n_vspace);
    if (l.widgts[p].layout == L_VERT) g->ny += l.n_vspace;
}

// Creates a simple widget with placement, height, own resources and tail.
Widget simple(int p, int self, const char *name, WidgetClass cls, double height, Arg *own, int nown,
              bool with_height = true)
{
    Layer &l = layer();
    Arg args[20];
    int n = 0;
    place_args(p, self, args, &n);
    // A FORM parent gets no height from here, and a caller can also leave the height to the
    // toolkit with with_height set to false.
    if (with_height && l.widgts[p].layout != L_FORM) {
        // X does not accept a window of zero height, so a tiny font or a zero factor still has to
        // give one pixel.
        XtSetArg(args[n], XmNheight, std::max(dim(height), 1));
        n++;
    }
    // The limit of 17 keeps three of the 20 slots free for tail_args. Own resources beyond it are
    // dropped without a message, so a caller with a longer list needs a larger array and limit.
    for (int i = 0; i < nown && n < 17; i++) args[n++] = own[i];
    tail_args(args, &n);
    Widget w = XtCreateManagedWidget(name, cls, W(l.wid[p]), args, n);
    l.wid[self] = w;
    return w;
}

// Width of a widget in parent p: the parent's width in a VERT parent, the
// default width in a HORI one (where the parent's width is the whole row).
int slot_width(int p)
{
    const Layer &l = layer();
    // A FORM parent takes the same branch as HORI and gets the default width.
    return l.widgts[p].layout == L_VERT ? l.widgts[p].v1.geom->w : default_width();
}

// A scrolled window in parent p for a list or a scrolled text.
Widget scrolled_window(int p, int self, int height)
{
    Layer &l = layer();
    Entry &pe = l.widgts[p];
    Geom *g = pe.v1.geom;
    // This routine works out the position itself instead of calling place_args, so the cursor must
    // be moved past an earlier base before nx and ny are read. Otherwise the window would lie on
    // top of that base.
    move_past_base(p, self);
    Arg args[12];
    int n = 0;
    if (pe.layout == L_FORM) {
        int x = l.nxpos, y = l.nypos;
        // A base has no widget of its own, and its children are created in the widget it shares
        // with its parent. Positions given relative to the base therefore need the base's corner
        // added.
        if (pe.kind == K_BASE) {
            x += g->x;
            y += g->y;
        }
        XtSetArg(args[n], XmNx, x); n++;
        XtSetArg(args[n], XmNy, y); n++;
        // Without this option no size is set here for a FORM parent, and the toolkit works one
        // out.
        if (l.isizop) {
            XtSetArg(args[n], XmNwidth, std::max(l.nwidth, 1)); n++;
            XtSetArg(args[n], XmNheight, std::max(l.nheight, 1)); n++;
        }
    } else {
        // Insets the window by a third of a character and makes it three quarters of a character
        // narrower. With nwchar 12 that is 4 pixels to the right and 9 off the width, both by
        // integer division.
        XtSetArg(args[n], XmNx, g->nx + l.nwchar / 3); n++;
        XtSetArg(args[n], XmNy, g->ny); n++;
        XtSetArg(args[n], XmNwidth, std::max(slot_width(p) - 3 * l.nwchar / 4, 1)); n++;
        XtSetArg(args[n], XmNheight, std::max(height, 1)); n++;
    }
    XtSetArg(args[n], XmNscrollBarDisplayPolicy, XmSTATIC); n++;
    XtSetArg(args[n], XmNscrollingPolicy, XmAUTOMATIC); n++;
    XtSetArg(args[n], XmNborderWidth, 1); n++;
    if (l.font_list != nullptr) {
        XtSetArg(args[n], XmNfontList, l.font_list);
        n++;
    }
    // The window is only returned and not entered in wid, since the callers store the list inside
    // it there.
    return XtCreateManagedWidget("swindow", xmScrolledWindowWidgetClass, W(l.wid[p]), args, n);
}

void tab_scrollbars(Widget list)
{
    // Both handles start as null, so a scroll bar the list does not report is skipped. Adding a
    // bar as a tab group lets the keyboard reach it.
    Widget h = nullptr, v = nullptr;
    XtVaGetValues(list, XmNhorizontalScrollBar, &h, XmNverticalScrollBar, &v, nullptr);
    if (h != nullptr) XmAddTabGroup(h);
    if (v != nullptr) XmAddTabGroup(v);
}

// Rounds half away from zero; false when the result leaves the int range.
bool scaled(double v, double f, int *out)
{
    // Worked in double so that the range can be tested before the conversion, which would be
    // undefined for a value too large. For example, 0.25 times 10 is 2.5 and gives 3.
    const double r = std::round(v * f);
    // The negated test also refuses NaN, for which every comparison is false. NaN arises when a
    // zero value meets a factor that has overflowed to infinity.
    if (!(r >= INT_MIN && r <= INT_MAX)) return false;
    *out = static_cast<int>(r);
    return true;
}

}  // namespace

// The caller owns the returned compound string and must release it with XmStringFree. Line breaks
// in the text become separators, so a label can have several lines.
void *make_string(const char *text)
{
    const Layer &l = layer();
    // The tag links the string to an entry of the font list, so text made while font_tag is set
    // uses that tag and other text uses the default one.
    const char *tag = l.font_tag != nullptr ? l.font_tag : XmSTRING_DEFAULT_CHARSET;
    return XmStringCreateLtoR(const_cast<char *>(text), const_cast<char *>(tag));
}

void qqdbas(const int *ip, const int *layout, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGBAS", 1);
    if (p < 0) return;
    // The geometry is allocated before the entry is taken, so an exception from new leaves the
    // table unchanged. The unique_ptr owns it until release() hands it to the entry.
    std::unique_ptr<Geom> geom(terminal() ? nullptr : new Geom{});
    const int idx = new_entry(K_BASE, p);
    Entry &e = l.widgts[idx];
    e.layout = static_cast<int8_t>(*layout);
    e.level = 0;
    *id = idx + 1;
    if (terminal()) return;
    // The base is bookkeeping only: it takes over its parent's widget handle, and its children are
    // created directly in that widget.
    l.wid[idx] = l.wid[p];
    Entry &pe = l.widgts[p];
    Geom *pg = pe.v1.geom;
    Geom *g = geom.release();
    e.v1.geom = g;
    if (pe.layout == L_FORM) {
        g->x = l.nxpos;
        g->y = l.nypos;
        // Inside another base the position is relative to that base, whose own corner is already
        // absolute in the shared widget, so one addition is enough even for nested bases.
        if (pe.kind == K_BASE) {
            g->x += pg->x;
            g->y += pg->y;
        }
        g->w = l.nwidth;
        g->h = l.nheight;
        e.conv = 1;
    } else {
        // The previous base's final size is known only now, after its children were added, so the
        // parent's cursor is moved late. With ny at 20, a base 80 high and a gap of 10, the new
        // base starts at 110.
        for (int i = idx - 1; i >= 1; i--) {
            if (l.widgts[i].parent != p) continue;
            if (l.widgts[i].kind == K_BASE) {
                const Geom *bg = l.widgts[i].v1.geom;
                if (pe.layout == L_VERT) pg->ny += bg->h + l.n_vspace;
                else pg->nx += bg->w + l.n_hspace;
            }
            // Only the nearest sibling matters; earlier ones are already contained in the cursor.
            break;
        }
        g->x = pg->nx;
        g->y = pg->ny;
        g->w = default_width();
        // Starts at zero because the height follows from the children placed later.
        g->h = 0;
        e.conv = 0;
    }
    // The base's own cursor begins at its corner, so its first child lands there and not at the
    // parent's cursor.
    g->nx = g->x;
    g->ny = g->y;
}

void qqdlab(const int *ip, const char *clab, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGLAB", 1);
    if (p < 0) return;
    const int idx = new_entry(K_LABEL, p);
    *id = idx + 1;
    if (terminal()) {
        std::printf("\n%s\n", clab);
        return;
    }
    XmString s = static_cast<XmString>(make_string(clab));
    Arg own[3];
    XtSetArg(own[0], XmNlabelString, s);
    XtSetArg(own[1], XmNborderWidth, 0);
    XtSetArg(own[2], XmNalignment, l.label_jus);
    // A blank label serves as a narrow spacer: with a character height of 16 it is 12 pixels high
    // instead of 20.
    const double h = (has_nonblank(clab) ? 1.25 : 0.75) * l.nhchar;
    Widget w = simple(p, idx, "Label", xmLabelWidgetClass, h, own, 3);
    // Called after the creation, since it takes the finished widget to advance the parent's cursor
    // for the next child.
    place_after(p, w);
    // Motif copies the label when the widget is created, so the string can go now; freeing it any
    // earlier would hand the widget a dead pointer.
    XmStringFree(s);
}

void qqdbut(const int *ip, const char *clab, const int *ival, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGBUT", 1);
    if (p < 0) return;
    const int idx = new_entry(K_TOGGLE, p);
    // Reduces any non-zero start value to 1, so -3 is stored as 1 and later code can rely on 0 or
    // 1.
    l.widgts[idx].v1.i = *ival != 0 ? 1 : 0;
    *id = idx + 1;
    if (terminal()) {
        // The stored state serves as the default of the question, and the answer then replaces it.
        l.widgts[idx].v1.i = ask_yes_no(clab, l.widgts[idx].v1.i);
        return;
    }
    XmString s = static_cast<XmString>(make_string(clab));
    Arg own[3];
    XtSetArg(own[0], XmNlabelString, s);
    XtSetArg(own[1], XmNalignment, l.button_jus);
    XtSetArg(own[2], XmNset, l.widgts[idx].v1.i ? True : False);
    Widget w = simple(p, idx, "Toggle", xmToggleButtonWidgetClass, 1.5 * l.nhchar, own, 3);
    XtAddCallback(w, XmNvalueChangedCallback, proc(cb_toggle), index_data(idx));
    place_after(p, w);
    XmStringFree(s);
}

namespace {

// OK, Quit, push and command buttons.
void push_button(const int *ip, const char *name, int kind, const char *wname, const char *label,
                 const char *cmd, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, name, 1);
    if (p < 0) return;
    char *buf = nullptr;
    // Only this kind reads cmd; the other callers pass null for it, so the length test must stay
    // inside this branch.
    if (kind == K_CMD) {
        if (std::strlen(cmd) > static_cast<size_t>(cmd_size - 1)) {
            // A cut command could do something else than the one given.
            std::printf(">>>> Command too long in %s!\n", name);
            return;
        }
        // Taken before new_entry, so running out of memory refuses the widget without leaving an
        // entry that has no command.
        buf = new_buffer(cmd_size, cmd, name);
        if (buf == nullptr) return;
    }
    const int idx = new_entry(kind, p);
    // For the other button kinds this stores null, which marks the entry as having no text buffer.
    l.widgts[idx].v1.buf = buf;
    *id = idx + 1;
    if (terminal()) return;
    XmString s = static_cast<XmString>(make_string(label));
    Arg own[1];
    XtSetArg(own[0], XmNlabelString, s);
    // Command buttons get no height from here, while the other kinds get 1.75 character heights
    // outside a FORM parent.
    Widget w = simple(p, idx, wname, xmPushButtonWidgetClass, 1.75 * l.nhchar, own, 1, kind != K_CMD);
    if (kind == K_OK) {
        // The OK callback receives the level current at creation instead of a table index, so it
        // does not depend on what nlevel holds when the button is pressed.
        XtAddCallback(w, XmNactivateCallback, proc(cb_ok),
                      reinterpret_cast<XtPointer>(static_cast<intptr_t>(l.nlevel)));
    } else if (kind == K_QUIT) {
        XtAddCallback(w, XmNactivateCallback, proc(cb_quit), nullptr);
    } else {
        XtAddCallback(w, XmNactivateCallback, proc(cb_value), index_data(idx));
    }
    place_after(p, w);
    XmStringFree(s);
}

}  // namespace

void qqdok(const int *ip, int *id) { push_button(ip, "WGOK", K_OK, "OK", "OK", nullptr, id); }
void qqdquit(const int *ip, int *id) { push_button(ip, "WGQUIT", K_QUIT, "QUIT", "Quit", nullptr, id); }
void qqdpbut(const int *ip, const char *clab, int *id) { push_button(ip, "WGPBUT", K_PUSH, "PBUTTON", clab, nullptr, id); }
void qqdcmd(const int *ip, const char *clab, const char *ccmd, int *id)
{
    push_button(ip, "WGCMD", K_CMD, "PBUTTON", clab, ccmd, id);
}

void qqdscl(const int *ip, const char *clab, const float *xmin, const float *xmax, const float *xval,
            const int *ndez, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGSCL", 1);
    if (p < 0) return;
    // Written as a negated condition so that NaN is refused too. Swapped limits fail as well,
    // because no value can lie between them.
    if (!(*xmin <= *xval && *xval <= *xmax)) {
        std::printf("<<<< Value is out of range in WGSCL!\n");
        return;
    }
    // With two decimals the factor is 100, so 0.5 is held as 50 and shown as 0.50. Zero or
    // negative ndez means whole numbers.
    const double f = *ndez <= 0 ? 1.0 : std::pow(10.0, *ndez);
    int imin, imax, ival;
    // All three conversions are tested before new_entry, so a refused scale takes up no ID.
    if (!scaled(*xmin, f, &imin) || !scaled(*xmax, f, &imax) || !scaled(*xval, f, &ival)) {
        // The scale holds its values as integers of value times 10^decimals.
        std::printf("<<<< Value is out of range in WGSCL!\n");
        return;
    }
    // A title only when the label holds more than blanks.
    const bool with_title = has_nonblank(clab);
    const int idx = new_entry(K_SCALE, p);
    Entry &e = l.widgts[idx];
    e.v1.f = *xval;
    // The step is copied at creation, so a later change of xsclstp leaves this entry's value as it
    // is.
    e.v2.f = l.xsclstp;
    *id = idx + 1;
    if (terminal()) {
        e.v1.f = ask_scale(clab, *xmin, *xmax, *xval);
        return;
    }
    const bool vert = front().scale_vert != 0;
    // A vertical scale takes its length from ndchar. A value of 15 with nwchar 12 gives 90 pixels,
    // while a negative one is a percentage of nxres, so -20 with 1000 gives 200. Horizontal scales
    // need 5 character heights with a title and 2 without.
    double h;
    if (!vert) h = (with_title ? 5.0 : 2.0) * l.nhchar;
    else if (l.ndchar >= 0) h = l.ndchar * l.nwchar / 2;
    else h = -l.ndchar * static_cast<double>(l.nxres) / 100.0;
    XmString s = with_title ? static_cast<XmString>(make_string(clab)) : nullptr;
    // At most seven of the eight slots are used, six fixed resources and the optional title. A
    // further resource uses up the spare.
    Arg own[8];
    int n = 0;
    XtSetArg(own[n], XmNdecimalPoints, *ndez > 0 ? *ndez : 0); n++;
    XtSetArg(own[n], XmNmaximum, imax); n++;
    XtSetArg(own[n], XmNminimum, imin); n++;
    XtSetArg(own[n], XmNorientation, vert ? XmVERTICAL : XmHORIZONTAL); n++;
    XtSetArg(own[n], XmNshowValue, True); n++;
    XtSetArg(own[n], XmNvalue, ival); n++;
    if (s != nullptr) {
        XtSetArg(own[n], XmNtitleString, s);
        n++;
    }
    Widget w = simple(p, idx, "scale", xmScaleWidgetClass, h, own, n);
    XtAddCallback(w, XmNvalueChangedCallback, proc(cb_value), index_data(idx));
    // The trough belongs to the scroll bar inside the scale, so the colour is set on that child,
    // which exists only once the scale has been created.
    if (l.colour_set[C_SCRO]) {
        Cardinal nc = 0;
        WidgetList kids = nullptr;
        XtVaGetValues(w, XmNnumChildren, &nc, XmNchildren, &kids, nullptr);
        for (Cardinal i = 0; i < nc; i++)
            if (XtIsSubclass(kids[i], xmScrollBarWidgetClass))
                XtVaSetValues(kids[i], XmNtroughColor, l.colour[C_SCRO], nullptr);
    }
    place_after(p, w);
    if (s != nullptr) XmStringFree(s);
}

namespace {

int checked_selection(const char *list, int isel, const char *msg)
{
    const int n = qqdnls(list);
    // A selection of 0, or of 5 among four items, is reported and replaced by 1. The widget is
    // still created.
    if (isel < 1 || isel > n) {
        std::printf("%s\n", msg);
        return 1;
    }
    return isel;
}

}  // namespace

void qqdlis(const int *ip, const char *clis, const int *isel, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGLIS", 1);
    if (p < 0) return;
    const int n = qqdnls(clis);
    const int sel = checked_selection(clis, *isel, "<<<< Selected list element out of range in WGLIS!");
    // The items first: a failure leaves the table as it was.
    std::vector<XmString> items;
    if (!terminal()) items = item_strings(clis);
    const int idx = new_entry(K_LIST, p);
    l.widgts[idx].v1.i = sel;
    *id = idx + 1;
    if (terminal()) {
        l.widgts[idx].v1.i = ask_list(clis, sel, nullptr);
        return;
    }
    int type = l.list_type;
    // Type 0 chooses by length: nine or more items get a scrolled list, and up to eight are shown
    // in full.
    if (type == 0) type = n > 8 ? 1 : 2;
    Arg args[20];
    int na = 0;
    Widget sw = nullptr;
    Widget parent = W(l.wid[p]);
    if (type == 1) {
        // Twelve lines less a third of one: with nhchar 16 this is 192 - 5 = 187 pixels.
        sw = scrolled_window(p, idx, 12 * l.nhchar - l.nhchar / 3);
        parent = sw;
        if (l.widgts[p].layout != L_FORM) {
            XtSetArg(args[na], XmNwidth, std::max(slot_width(p), 1));
            na++;
        }
    } else {
        // Without a scrolled window the list is itself the child of the parent, so it carries the
        // position.
        place_args(p, idx, args, &na);
    }
    XtSetArg(args[na], XmNvisibleItemCount, n); na++;
    // This points into the items vector, as XmNitems below does. The vector must not grow or be
    // freed before the list exists; Motif then holds its own copies.
    XtSetArg(args[na], XmNselectedItems, &items[static_cast<size_t>(sel - 1)]); na++;
    XtSetArg(args[na], XmNselectedItemCount, 1); na++;
    XtSetArg(args[na], XmNitems, items.data()); na++;
    XtSetArg(args[na], XmNitemCount, n); na++;
    tail_args(args, &na);
    Widget list = XtCreateManagedWidget("List", xmListWidgetClass, parent, args, na);
    // The entry refers to the list and not to the window around it, so that code working on the
    // entry reaches the items directly.
    l.wid[idx] = list;
    XtAddCallback(list, XmNbrowseSelectionCallback, proc(cb_list), index_data(idx));
    if (sw != nullptr) tab_scrollbars(list);
    // The outermost widget takes up the space in the parent, so the scrolled window is passed here
    // when there is one.
    place_after(p, sw != nullptr ? sw : list);
    after_list(p);
    free_strings(items);
}

void qqddlis(const int *ip, const char *clis, const int *isel, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGDLIS", 1);
    if (p < 0) return;
    const int n = qqdnls(clis);
    const int sel = checked_selection(clis, *isel, "<<<< Selected list element out of range in WGDLIS!");
    std::vector<XmString> items;
    if (!terminal()) items = item_strings(clis);
    const int idx = new_entry(K_DLIST, p);
    l.widgts[idx].v1.i = sel;
    *id = idx + 1;
    if (terminal()) {
        l.widgts[idx].v1.i = ask_list(clis, sel, nullptr);
        return;
    }
    Arg own[5];
    XtSetArg(own[0], XmNvisibleItemCount, n);
    // The combo box counts positions from 0 while the table counts from 1: the third item is
    // stored as 3 and passed as 2.
    XtSetArg(own[1], XmNselectedPosition, sel - 1);
    XtSetArg(own[2], XmNitems, items.data());
    XtSetArg(own[3], XmNitemCount, n);
    XtSetArg(own[4], XmNcomboBoxType, XmDROP_DOWN_LIST);
    Widget w = simple(p, idx, "DList", xmComboBoxWidgetClass, 2.75 * l.nhchar, own, 5);
    XtAddCallback(w, XmNselectionCallback, proc(cb_list), index_data(idx));
    place_after(p, w);
    after_list(p);
    free_strings(items);
}

void qqdbox(const int *ip, const char *clis, const int *isel, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int n = qqdnls(clis);
    // Room is needed for the box itself and one entry per item, so a box with four items asks for
    // five.
    const int p = parent_of(ip, "WGBOX", 1 + n);
    if (p < 0) return;
    const int sel = checked_selection(clis, *isel, "<<<< Selected element out of range in WGBOX!");
    const int box = new_entry(K_BOX, p);
    l.widgts[box].v1.i = sel;
    l.widgts[box].v2.i = n;
    *id = box + 1;
    // These entries follow the box directly, which makes box + i the entry of button i. They are
    // also taken in terminal mode, so later widgets get the same IDs there.
    for (int i = 0; i < n; i++) new_entry(K_BOX, p);
    if (terminal()) {
        l.widgts[box].v1.i = ask_list(clis, sel, nullptr);
        return;
    }
    Arg args[20];
    int na = 0;
    place_args(p, box, args, &na);
    XtSetArg(args[na], XmNentryClass, xmToggleButtonWidgetClass); na++;
    if (l.box_type == 1) {
        XtSetArg(args[na], XmNorientation, XmHORIZONTAL);
        na++;
    }
    Widget rb = XmCreateRadioBox(W(l.wid[p]), const_cast<char *>("RadioBox"), args, na);
    // XmCreateRadioBox returns an unmanaged widget, which would stay invisible without this call.
    XtManageChild(rb);
    l.wid[box] = rb;
    Entry &pe = l.widgts[p];
    Geom *g = pe.v1.geom;
    const int ml = l.margin[0], mt = l.margin[1], mr = l.margin[2], mb = l.margin[3];
    for (int i = 1; i <= n; i++) {
        XmString s = static_cast<XmString>(make_string(qqdcls(clis, i)));
        Arg b[6];
        int nb = 0;
        XtSetArg(b[nb], XmNlabelString, s); nb++;
        XtSetArg(b[nb], XmNset, i == sel ? True : False); nb++;
        tail_args(b, &nb);
        Widget t = XtCreateManagedWidget("Toggle", xmToggleButtonWidgetClass, rb, b, nb);
        // Each item string is made and freed within its own pass, so no container is needed.
        XmStringFree(s);
        l.wid[box + i] = t;
        // Packs the box index and the button's offset from 0 into one number: the third button of
        // box 12 gives 12002. Splitting it by 1000 works only while the offset stays below 1000.
        XtAddCallback(t, XmNvalueChangedCallback, proc(cb_radio), index_data(box * 1000 + i - 1));
        if (l.box_type == 1) {
            // In a horizontal box the buttons share one row, so only the first one advances the
            // parent's cursor.
            if (i == 1) place_after(p, t);
            continue;
        }
        place_after(p, t);
        // A single button keeps its full margins, so there is nothing to take back.
        if (n < 2) continue;
        // Margins count once around the whole box.
        const int corr_v = i == 1 ? mb : i == n ? mt : mt + mb;
        // With left margin 3, right margin 4 and three buttons, 4, 7 and 3 are taken back. That is
        // 14 of the 21 counted, which leaves one pair of margins.
        const int corr_h = i == 1 ? mr : i == n ? ml : ml + mr;
        if (pe.layout == L_VERT) g->ny -= corr_v;
        else if (pe.layout == L_HORI) g->nx -= corr_h;
    }
}

namespace {

// Text, labelled text and file fields share their field.
Widget text_field(int p, int self, Arg *args, int n, const char *text)
{
    Layer &l = layer();
    // The count is passed by value, so the caller's n does not change. The caller's array,
    // however, must have free slots for what is appended here.
    tail_args(args, &n);
    Widget w = XtCreateManagedWidget("TextField", xmTextFieldWidgetClass, W(l.wid[p]), args, n);
    l.wid[self] = w;
    XtAddCallback(w, XmNactivateCallback, proc(cb_value), index_data(self));
    // Setting the text does not run the activate callback attached above, which answers to the
    // Return key.
    XmTextFieldSetString(w, const_cast<char *>(text));
    return w;
}

}  // namespace

void qqdtxt(const int *ip, const char *cstr, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGTXT", 1);
    if (p < 0) return;
    char *buf = new_buffer(text_size, cstr, "WGTXT");
    if (buf == nullptr) return;
    const int idx = new_entry(K_TEXT, p);
    l.widgts[idx].v1.buf = buf;
    *id = idx + 1;
    if (terminal()) {
        // The answer goes straight into the entry's buffer, which already holds the start text.
        ask_text(buf, text_size, nullptr, 0, 79);
        return;
    }
    Arg args[20];
    int n = 0;
    place_args(p, idx, args, &n);
    if (l.widgts[p].layout != L_FORM) {
        XtSetArg(args[n], XmNheight, std::max(dim(2.25 * l.nhchar), 1));
        n++;
    }
    // Passes the buffer and not cstr, so the field shows the same, possibly shortened, text that
    // the entry holds.
    Widget w = text_field(p, idx, args, n, buf);
    place_after(p, w);
}

void qqdltxt(const int *ip, const char *clab, const char *cstr, const int *nwth, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGLTXT", 2);
    if (p < 0) return;
    char *buf = new_buffer(text_size, cstr, "WGLTXT");
    if (buf == nullptr) return;
    // The label takes the entry before the field, so the ID returned is the field's and the
    // label's is one lower.
    const int lab = new_entry(K_LABEL, p);
    const int idx = new_entry(K_LTEXT, p);
    l.widgts[idx].v1.buf = buf;
    *id = idx + 1;
    if (terminal()) {
        ask_text(buf, text_size, clab, 1, 79);
        return;
    }
    // A width share of 130 becomes 100 and a negative one 0, which keeps both parts within the
    // total width.
    const int share = std::clamp(*nwth, 0, 100);
    Entry &pe = l.widgts[p];
    Geom *g = pe.v1.geom;
    // The position is worked out by hand below, so an earlier base has to be passed first.
    move_past_base(p, lab);
    int x0, y0, tw0;
    if (pe.layout == L_FORM) {
        tw0 = l.nwidth;
        x0 = l.nxpos;
        y0 = l.nypos;
        if (pe.kind == K_BASE) {
            x0 += g->x;
            y0 += g->y;
        }
    } else {
        tw0 = g->w;
        x0 = g->nx;
        y0 = g->ny;
    }
    x0 += l.margin[0];
    y0 += l.margin[1];
    // With a share of 25 and a total width of 200, the label gets 150 pixels and the field 50.
    const int lw = static_cast<int>((100 - share) / 100.0 * tw0);
    const int tw = static_cast<int>(share / 100.0 * tw0);
    const bool heights = pe.layout != L_FORM;
    XmString s = static_cast<XmString>(make_string(clab));
    Arg a[12];
    int n = 0;
    XtSetArg(a[n], XmNx, x0); n++;
    XtSetArg(a[n], XmNy, y0); n++;
    XtSetArg(a[n], XmNwidth, std::max(lw, 1)); n++;
    if (heights) {
        XtSetArg(a[n], XmNheight, std::max(dim(1.25 * l.nhchar), 1));
        n++;
    }
    XtSetArg(a[n], XmNlabelString, s); n++;
    XtSetArg(a[n], XmNalignment, XmALIGNMENT_BEGINNING); n++;
    tail_args(a, &n);
    l.wid[lab] = XtCreateManagedWidget("Label", xmLabelWidgetClass, W(l.wid[p]), a, n);
    XmStringFree(s);
    n = 0;
    // Counted back from the right edge, so pixels lost by truncating both widths fall between
    // label and field and the right edge stays aligned.
    XtSetArg(a[n], XmNx, x0 + tw0 - tw); n++;
    XtSetArg(a[n], XmNy, y0); n++;
    XtSetArg(a[n], XmNwidth, std::max(tw, 1)); n++;
    if (heights) {
        XtSetArg(a[n], XmNheight, std::max(dim(2.25 * l.nhchar), 1));
        n++;
    }
    // The field's background: LTEX, then BACK when both are set.
    if (l.colour_set[C_LTEX]) {
        XtSetArg(a[n], XmNbackground, l.colour[C_LTEX]);
        n++;
    }
    Widget w = text_field(p, idx, a, n, buf);
    // Only the field is passed on, since label and field share one row and the cursor must advance
    // once.
    place_after(p, w);
}

void qqdfil(const int *ip, const char *clab, const char *cfil, const char *cmask, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGFIL", 2);
    if (p < 0) return;
    char *buf = new_buffer(text_size, cfil, "WGFIL");
    if (buf == nullptr) return;
    char *mask = new_buffer(mask_size, cmask, "WGFIL");
    if (mask == nullptr) {
        // The first buffer does not belong to an entry yet, so it has to be released here.
        delete[] buf;
        return;
    }
    // Two entries again: the first holds the button in the File menu, the second the text field
    // whose ID is returned.
    const int entry = new_entry(K_ENTRY, p);
    const int idx = new_entry(K_FILE, p);
    l.widgts[idx].v1.buf = buf;
    l.widgts[idx].v2.buf = mask;
    *id = idx + 1;
    if (terminal()) {
        ask_text(buf, text_size, nullptr, 0, 79);
        return;
    }
    const int lev = l.nlevel;
    // Each level gets one File menu, made by its first file widget; later ones on the same level
    // only add a button to the stored pane.
    if (!l.ifilop[lev]) {
        Widget pane = XmCreatePulldownMenu(W(l.menu_bar[lev]), const_cast<char *>("menu_pane"), nullptr, 0);
        XtVaCreateManagedWidget("File", xmCascadeButtonWidgetClass, W(l.menu_bar[lev]), XmNsubMenuId, pane,
                                nullptr);
        l.file_pane[lev] = pane;
        l.ifilop[lev] = 1;
    }
    Widget b = XtVaCreateManagedWidget(clab, xmPushButtonWidgetClass, W(l.file_pane[lev]), nullptr);
    l.wid[entry] = b;
    // The menu button passes the field's index and not its own, because the buffers with the file
    // name and mask belong to the field's entry.
    XtAddCallback(b, XmNactivateCallback, proc(cb_filemenu), index_data(idx));
    Arg args[20];
    int n = 0;
    place_args(p, idx, args, &n);
    if (l.widgts[p].layout != L_FORM) {
        // The division comes first and cuts: a character height of 18 gives 9 * 4 = 36, not 40.
        XtSetArg(args[n], XmNheight, std::max(9 * (l.nhchar / 4), 1));
        n++;
    }
    Widget w = text_field(p, idx, args, n, buf);
    // Puts the cursor behind the last character, so that typing continues the file name.
    XmTextFieldSetInsertionPosition(w, static_cast<XmTextPosition>(std::strlen(buf)));
    place_after(p, w);
}

void qqddraw(const int *ip, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGDRAW", 1);
    if (p < 0) return;
    const int idx = new_entry(K_DRAW, p);
    *id = idx + 1;
    if (terminal()) return;
    Arg args[20];
    int n = 0;
    place_args(p, idx, args, &n);
    if (l.widgts[p].layout != L_FORM) {
        // The height follows the width through xdrwfc: a width of 400 and a factor of 0.75 give
        // 300.
        XtSetArg(args[n], XmNheight, std::max(dim(slot_width(p) * l.xdrwfc), 1));
        n++;
    }
    XtSetArg(args[n], XmNborderWidth, 1); n++;
    if (l.colour_set[C_BACK]) {
        XtSetArg(args[n], XmNbackground, l.colour[C_BACK]);
        n++;
    }
    Widget w = XtCreateManagedWidget("DrawingArea", xmDrawingAreaWidgetClass, W(l.wid[p]), args, n);
    l.wid[idx] = w;
    XtAddCallback(w, XmNexposeCallback, proc(cb_draw), index_data(idx));
    XtAddCallback(w, XmNinputCallback, proc(cb_draw), index_data(idx));
    // The drawing area's input callback reports keys and buttons, so pointer motion needs an event
    // handler of its own.
    XtAddEventHandler(w, PointerMotionMask, False, reinterpret_cast<XtEventHandler>(ev_motion),
                      index_data(idx));
    place_after(p, w);
}

void qqdstxt(const int *ip, const int *nsize, const int *nmax, int *id)
{
    Layer &l = layer();
    *id = -1;
    const int p = parent_of(ip, "WGSTXT", 1);
    if (p < 0) return;
    const int idx = new_entry(K_STEXT, p);
    // The line count starts at 0, and nmax is stored as given, although the visible count below is
    // held to at least 1.
    l.widgts[idx].v1.i = 0;
    l.widgts[idx].v2.i = *nmax;
    *id = idx + 1;
    if (terminal()) return;
    // Any number of lines asked for, held to what a widget can be high.
    const double lines = (static_cast<double>(*nsize) + 3.0) * l.nhchar - l.nhchar / 3;
    // Ten lines at a character height of 16 give 13 * 16 - 5 = 203. The clamp comes before the
    // cast, because converting a double beyond the int range is undefined.
    Widget sw = scrolled_window(p, idx, static_cast<int>(std::clamp(lines, 1.0, 32767.0)));
    Arg args[8];
    int n = 0;
    if (l.widgts[p].layout != L_FORM) {
        XtSetArg(args[n], XmNwidth, std::max(slot_width(p), 1));
        n++;
    }
    XtSetArg(args[n], XmNvisibleItemCount, std::max(*nmax, 1)); n++;
    tail_args(args, &n);
    Widget list = XtCreateManagedWidget("List", xmListWidgetClass, sw, args, n);
    l.wid[idx] = list;
    tab_scrollbars(list);
    // As for a scrolled list, the window is placed while the entry keeps the list inside it.
    place_after(p, sw);
    after_list(p);
}

void qqdpup(const int *ip, const char *clab, int *id)
{
    Layer &l = layer();
    *id = -1;
    if (l.iwgini != 1) {
        std::printf(">>>> No call to WGINI before in WGPOP!\n");
        return;
    }
    const int p = index_of(*ip);
    // parent_of is not used, since only the main widget or another popup can hold a menu. The
    // index is tested for range before it is used on the table.
    if (p < 0 || p >= l.nwid || (l.widgts[p].kind != K_MAIN && l.widgts[p].kind != K_POPUP)) {
        std::printf(">>>> Not allowed ID in WGPOP!\n");
        return;
    }
    if (l.nwid >= max_widgets) {
        std::printf(">>>> Too many widgets in WGPOP!\n");
        return;
    }
    const int idx = new_entry(K_POPUP, p);
    *id = idx + 1;
    if (terminal()) return;
    // Under the main widget the menu hangs in the current level's menu bar; under a popup it goes
    // into that popup's pane and becomes a submenu.
    Widget in = l.widgts[p].kind == K_MAIN ? W(l.menu_bar[l.nlevel]) : W(l.wid[p]);
    Widget pane = XmCreatePulldownMenu(in, const_cast<char *>("menu_pane"), nullptr, 0);
    XtVaCreateManagedWidget(clab, xmCascadeButtonWidgetClass, in, XmNsubMenuId, pane, nullptr);
    // The entry keeps the pane and not the cascade button, because entries and submenus added
    // later are created inside the pane.
    l.wid[idx] = pane;
}

void qqdapp(const int *ip, const char *clab, int *id)
{
    Layer &l = layer();
    *id = -1;
    if (l.iwgini != 1) {
        std::printf(">>>> No call to WGINI before in WGAPP!\n");
        return;
    }
    const int p = index_of(*ip);
    // The range tests must come first, as the last test reads the table at p.
    if (p < 0 || p >= l.nwid || l.widgts[p].kind != K_POPUP) {
        std::printf(">>>> Parent must be a Popup widget in WGAPP!\n");
        return;
    }
    if (l.nwid >= max_widgets) {
        std::printf(">>>> Too many widgets in WGAPP!\n");
        return;
    }
    const int idx = new_entry(K_ENTRY, p);
    *id = idx + 1;
    if (terminal()) return;
    Widget b = XtVaCreateManagedWidget(clab, xmPushButtonWidgetClass, W(l.wid[p]), nullptr);
    l.wid[idx] = b;
    // A menu entry reports through the same callback as a push button, with its own table index.
    XtAddCallback(b, XmNactivateCallback, proc(cb_value), index_data(idx));
}

}  // namespace wg

using namespace wg;

extern "C" {

// The function-level try catches a failed allocation of the geometry, since an exception must not
// leave a function called from C.
int wgbas(int ip, const char *copt)
try {
    if (missing("WGBAS", {copt})) return -1;
    // The match is counted from 1, with 0 for no match, so VERT gives 2 and is passed on as layout
    // 1. The order of the words must agree with the L_ constants.
    const int i = jwgind("HORI+VERT+FORM", 3, copt, "WGBAS");
    if (i == 0) return -1;
    const int layout = i - 1;
    // Left uninitialised on purpose of the callee's contract: each qqd routine stores -1 first, so
    // a refused widget gives -1 without a further test.
    int id;
    qqdbas(&ip, &layout, &id);
    return id;
} catch (...) {
    failed("WGBAS");
    return -1;
}

int wglab(int ip, const char *clab)
{
    if (missing("WGLAB", {clab})) return -1;
    int id;
    qqdlab(&ip, clab, &id);
    return id;
}

int wgbut(int ip, const char *clab, int ival)
{
    if (missing("WGBUT", {clab})) return -1;
    int id;
    qqdbut(&ip, clab, &ival, &id);
    return id;
}

int wgok(int ip)
{
    int id;
    qqdok(&ip, &id);
    return id;
}

int wgquit(int ip)
{
    int id;
    qqdquit(&ip, &id);
    return id;
}

int wgpbut(int ip, const char *clab)
{
    if (missing("WGPBUT", {clab})) return -1;
    int id;
    qqdpbut(&ip, clab, &id);
    return id;
}

int wgcmd(int ip, const char *clab, const char *ccmd)
{
    if (missing("WGCMD", {clab, ccmd})) return -1;
    int id;
    qqdcmd(&ip, clab, ccmd, &id);
    return id;
}

int wgscl(int ip, const char *clab, float xmin, float xmax, float xval, int ndez)
{
    if (missing("WGSCL", {clab})) return -1;
    int id;
    qqdscl(&ip, clab, &xmin, &xmax, &xval, &ndez, &id);
    return id;
}

// The item vector can throw while it grows, so this needs the same guard as wgbas. The scalar
// arguments are passed on by address, as the qqd routines expect.
int wglis(int ip, const char *clis, int isel)
try {
    if (missing("WGLIS", {clis})) return -1;
    int id;
    qqdlis(&ip, clis, &isel, &id);
    return id;
} catch (...) {
    failed("WGLIS");
    return -1;
}

// Guarded like wglis, because the drop-down list collects its items in a vector as well.
int wgdlis(int ip, const char *clis, int isel)
try {
    if (missing("WGDLIS", {clis})) return -1;
    int id;
    qqddlis(&ip, clis, &isel, &id);
    return id;
} catch (...) {
    failed("WGDLIS");
    return -1;
}

int wgbox(int ip, const char *clis, int isel)
{
    if (missing("WGBOX", {clis})) return -1;
    int id;
    qqdbox(&ip, clis, &isel, &id);
    return id;
}

int wgtxt(int ip, const char *cstr)
{
    if (missing("WGTXT", {cstr})) return -1;
    int id;
    qqdtxt(&ip, cstr, &id);
    return id;
}

int wgltxt(int ip, const char *clab, const char *cstr, int nwth)
{
    if (missing("WGLTXT", {clab, cstr})) return -1;
    int id;
    qqdltxt(&ip, clab, cstr, &nwth, &id);
    return id;
}

// All three strings are checked together before any buffer is made, since label, file name and
// mask are each read without a further null test.
int wgfil(int ip, const char *clab, const char *cfil, const char *cmask)
{
    if (missing("WGFIL", {clab, cfil, cmask})) return -1;
    int id;
    qqdfil(&ip, clab, cfil, cmask, &id);
    return id;
}

int wgdraw(int ip)
{
    int id;
    qqddraw(&ip, &id);
    return id;
}

int wgstxt(int ip, int nsize, int nmax)
{
    int id;
    qqdstxt(&ip, &nsize, &nmax, &id);
    return id;
}

int wgpop(int ip, const char *clab)
{
    if (missing("WGPOP", {clab})) return -1;
    int id;
    qqdpup(&ip, clab, &id);
    return id;
}

int wgapp(int ip, const char *clab)
{
    if (missing("WGAPP", {clab})) return -1;
    int id;
    qqdapp(&ip, clab, &id);
    return id;
}
}
