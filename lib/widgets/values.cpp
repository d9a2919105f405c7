// Widget values: the getters that read what the user entered, the setters
// that change widgets of a running dialog, and the item lists (strings of
// items split at the separator character) with their three helpers.
#include <Xm/ComboBox.h>
#include <Xm/List.h>
#include <Xm/Scale.h>
#include <Xm/ScrolledW.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "torvex.h"
#include "widgets/widgets.h"

namespace wg {

namespace {

Widget W(void *p) { return static_cast<Widget>(p); }

// Counts separators plus one, so an empty string is one empty item and a trailing separator adds
// another.
int count_items(const char *list, char sep)
{
    int n = 1;
    for (const char *p = list; *p != '\0'; p++)
        if (*p == sep) n++;
    return n;
}

// Copies item n (1-based) of list into buf (at most size-1 characters);
// false when n is out of range, then the last item is copied.
bool copy_item(const char *list, char sep, int n, char *buf, size_t size)
{
    const int count = count_items(list, sep);
    const bool ok = n >= 1 && n <= count;
    if (!ok) n = count;
    const char *p = list;
    // strchr cannot return null here, because n was limited to the item count. With '|' as
    // separator, item 2 of "red|green|blue" moves p to "green|blue"; the next separator then gives
    // a length of 5.
    for (int i = 1; i < n; i++) p = std::strchr(p, sep) + 1;
    const char *e = std::strchr(p, sep);
    size_t len = e != nullptr ? static_cast<size_t>(e - p) : std::strlen(p);
    // Leaves room for the terminator; size must therefore be at least 1.
    if (len > size - 1) len = size - 1;
    std::memcpy(buf, p, len);
    buf[len] = '\0';
    return ok;
}

// The table index of a widget ID of one of the kinds, or -1 after the
// message.
int lookup(int id, const char *msg, std::initializer_list<int> kinds)
{
    const Layer &l = layer();
    const int i = index_of(id);
    bool ok = i >= 0 && i < l.nwid;
    // An empty list of kinds accepts every widget.
    if (ok && kinds.size() != 0) {
        ok = false;
        for (int k : kinds)
            if (l.widgts[i].kind == k) ok = true;
    }
    if (!ok) {
        std::printf("%s\n", msg);
        return -1;
    }
    return i;
}

// Fails only before the first dialog. After wgfin the entries still exist, so the getters that use
// this check go on working, unlike the routines guarded by running().
bool started(const char *name)
{
    if (layer().iwgini == 0) {
        std::printf("<<<< Not call to WGINI before %s!\n", name);
        return false;
    }
    return true;
}

bool running(const char *name)
{
    if (layer().iwgini != 1) {
        std::printf("<<<< %s must be used between WGINI and WGFIN!\n", name);
        return false;
    }
    return true;
}

// The widget's toolkit handle when there is one to act on.
Widget handle(int i)
{
    const Layer &l = layer();
    // Null without a display and also after the level has ended, as qqdfin clears its handles.
    // Callers store the value in the entry first and touch the toolkit only if a handle comes
    // back.
    return l.ixwin ? W(l.wid[i]) : nullptr;
}

// Refreshes a text field's buffer from its widget while its level runs.
void refresh(int i)
{
    Layer &l = layer();
    Entry &e = l.widgts[i];
    Widget w = handle(i);
    // Outside the running level the buffer is left as it is, and the getter returns the text last
    // stored there.
    if (l.iwgini != 1 || e.level != l.nlevel || w == nullptr || e.v1.buf == nullptr) return;
    // The toolkit returns an allocated copy, which has to be released with XtFree.
    char *s = XmTextFieldGetString(w);
    std::snprintf(e.v1.buf, text_size, "%s", s != nullptr ? s : "");
    if (s != nullptr) XtFree(s);
}

// The list inside a drop-down list.
Widget inner_list(int i, Widget w)
{
    // A combo box keeps its list as a descendant widget, found by name. The result can be null, so
    // callers test it.
    if (layer().widgts[i].kind == K_DLIST) return XtNameToWidget(w, "*List");
    return w;
}

}  // namespace

// Splits at the layer's inewln, while itmcnt, itmstr and itmcat use nwgmix of front(); a list must
// go through the functions that match its separator.
int qqdnls(const char *list) { return count_items(list, layer().inewln); }

// The result lies in one static buffer that the next call overwrites, so it must be used or copied
// at once. Items are cut to 99 characters.
const char *qqdcls(const char *list, int n)
{
    static char item[100];
    if (!copy_item(list, layer().inewln, n, item, sizeof item))
        std::printf("<<<< Not allowed index in QQDCLS!\n");
    return item;
}

// States are 0 active, 1 insensitive and 2 invisible. The state is recorded even without a handle,
// because gwgatt reports it and most setters refuse a widget whose state is not 0.
void qqdcact(int i, int state)
{
    Layer &l = layer();
    l.widgts[i].state = static_cast<int8_t>(state);
    Widget w = handle(i);
    if (w == nullptr) return;
    // A list in a scrolled window shows and hides with its window.
    if (XtParent(w) != nullptr && XmIsScrolledWindow(XtParent(w)) &&
        (l.widgts[i].kind == K_LIST || l.widgts[i].kind == K_STEXT))
        w = XtParent(w);
    if (state == 0) {
        // Mapping is switched on again here since the widget may have been invisible before.
        XtSetMappedWhenManaged(w, True);
        XtSetSensitive(w, True);
    } else if (state == 1) {
        XtSetMappedWhenManaged(w, True);
        XtSetSensitive(w, False);
    } else {
        // The widget stays managed and keeps its place in the layout; only its window is hidden.
        XtSetMappedWhenManaged(w, False);
    }
}

// opt 0 STAT (val: 0 ACTI, 1 INAC, 2 INVI), 1 LIST (val: the item list).
void qqdatt(const int *id, const char *val, const int *opt)
{
    Layer &l = layer();
    // The index is used unchecked; swgatt has verified it before calling.
    const int i = index_of(*id);
    Entry &e = l.widgts[i];
    if (*opt == 0) {
        const int st = jwgind("ACTI+INAC+INVI", 3, val, "SWGATT");
        if (st == 0) return;
        qqdcact(i, st - 1);
        // Labelled texts and file fields have a companion widget in the entry just before them,
        // which must change state together with the field.
        if ((e.kind == K_LTEXT || e.kind == K_FILE) && i > 0) qqdcact(i - 1, st - 1);
        return;
    }
    if (e.kind != K_LIST && e.kind != K_DLIST) return;
    const int n = qqdnls(val);
    // A selection that no longer exists falls back to the first item: with item 5 selected and a
    // new list of 3, item 1 is taken.
    if (e.v1.i > n) e.v1.i = 1;
    Widget w = handle(i);
    if (w == nullptr) return;
    Widget list = inner_list(i, w);
    if (list == nullptr) return;
    // The width is saved and set again at the end, as new items could otherwise resize the widget.
    // Dimension is the type the toolkit writes through this pointer.
    Dimension width = 0;
    XtVaGetValues(w, XmNwidth, &width, nullptr);
    XmListDeleteAllItems(list);
    std::vector<XmString> items;
    for (int k = 1; k <= n; k++) items.push_back(static_cast<XmString>(make_string(qqdcls(val, k))));
    XmListAddItems(list, items.data(), n, 1);
    // The list widget keeps its own copies, so these strings can be freed once they have been
    // added.
    for (XmString s : items) XmStringFree(s);
    XmListSelectPos(list, e.v1.i, True);
    XtVaSetValues(list, XmNvisibleItemCount, n, nullptr);
    XtVaSetValues(w, XmNwidth, width, nullptr);
    // The items were changed directly in the inner list, and the combo box has to be told to bring
    // itself in line with it.
    if (e.kind == K_DLIST) XmComboBoxUpdate(w);
}

}  // namespace wg

using namespace wg;

extern "C" {

int gwgatt(int id, const char *copt)
{
    if (missing("GWGATT", {copt})) return -1;
    if (jwgind("STAT", 1, copt, "GWGATT") == 0) return -1;
    if (layer().iwgini != 1) {
        std::printf("<<<< GWGATT must be used between WGINI and WGFIN!\n");
        return -1;
    }
    const int i = index_of(id);
    // Index 0 is the outermost dialog itself, and K_MAIN covers the nested ones; neither has a
    // state to report.
    if (i < 1 || i >= layer().nwid || layer().widgts[i].kind == K_MAIN) {
        std::printf("<<<< Not allowed ID in GWGATT!\n");
        return -1;
    }
    return layer().widgts[i].state;
}

// Reads the table entry, not the toggle widget, so the answer is available without a display and
// after the dialog has ended.
int gwgbut(int id)
{
    if (!started("GWGBUT")) return -1;
    const int i = lookup(id, "<<<< Not allowed ID in GWGBUT!", {K_TOGGLE});
    return i < 0 ? -1 : layer().widgts[i].v1.i;
}

int gwglis(int id)
{
    if (!started("GWGLIS")) return -1;
    const int i = lookup(id, "<<<< Not allowed ID in GWGLIS!", {K_LIST, K_DLIST});
    return i < 0 ? -1 : layer().widgts[i].v1.i;
}

int gwgbox(int id)
{
    if (!started("GWGBOX")) return -1;
    const int i = lookup(id, "<<<< Not allowed ID in GWGBOX!", {K_BOX});
    // The buttons of a box follow it with the same kind; only the box
    // itself holds the selection.
    if (i >= 0 && layer().widgts[i].v2.i == 0) {
        std::printf("<<<< Not allowed ID in GWGBOX!\n");
        return -1;
    }
    return i < 0 ? -1 : layer().widgts[i].v1.i;
}

float gwgscl(int id)
{
    if (!started("GWGSCL")) return -1.0f;
    const int i = lookup(id, "<<<< Not allowed ID in GWGSCL!", {K_SCALE});
    return i < 0 ? -1.0f : layer().widgts[i].v1.f;
}

// The caller's buffer must hold text_size characters. It is emptied before the other checks, so a
// wrong ID leaves an empty string and not old contents.
void gwgtxt(int id, char *cstr)
{
    if (missing("GWGTXT", {cstr})) return;
    cstr[0] = '\0';
    if (!started("GWGTXT")) return;
    const int i = lookup(id, "<<<< Not allowed ID in GWGTXT!", {K_TEXT, K_LTEXT});
    if (i < 0) return;
    refresh(i);
    const char *b = layer().widgts[i].v1.buf;
    std::snprintf(cstr, text_size, "%s", b != nullptr ? b : "");
}

void gwgfil(int id, char *cfil)
{
    if (missing("GWGFIL", {cfil})) return;
    cfil[0] = '\0';
    if (!started("GWGFIL")) return;
    const int i = lookup(id, "<<<< Not allowed ID in GWGFIL!", {K_FILE});
    if (i < 0) return;
    refresh(i);
    const char *b = layer().widgts[i].v1.buf;
    std::snprintf(cfil, text_size, "%s", b != nullptr ? b : "");
}

// Any kind of widget will do, but its window must exist: that is after reawgt, or in a callback
// while wgfin runs the loop.
int gwgxid(int id)
{
    if (!started("GWGXID")) return -1;
    const int i = lookup(id, "<<<< Not allowed ID in GWGXID!", {});
    if (i < 0) return -1;
    Widget w = handle(i);
    if (w == nullptr || !XtIsRealized(w)) {
        std::printf("<<<< Widget is not realized in GWGXID!\n");
        return -1;
    }
    return static_cast<int>(XtWindow(w));
}

void swgbut(int id, int ival)
{
    if (!running("SWGBUT")) return;
    const int i = lookup(id, "<<<< Not allowed ID in SWGBUT!", {K_TOGGLE, K_PUSH});
    // Inactive and invisible widgets ignore the call without a message.
    if (i < 0 || layer().widgts[i].state != 0) return;
    Entry &e = layer().widgts[i];
    Widget w = handle(i);
    if (e.kind == K_TOGGLE) {
        e.v1.i = ival != 0 ? 1 : 0;
        // The last argument False suppresses the toggle's own callbacks, so setting it from the
        // program does not act like a click.
        if (w != nullptr) XmToggleButtonSetState(w, ival != 0 ? True : False, False);
    } else if (ival == 1 && w != nullptr) {
        // A push button has no value to set; 1 runs the user's callback directly, as if it had
        // been pressed.
        user_callback(i);
    }
}

void swglis(int id, int isel)
{
    if (!running("SWGLIS")) return;
    const int i = lookup(id, "<<<< Not allowed ID in SWGLIS!", {K_LIST, K_DLIST});
    if (i < 0 || layer().widgts[i].state != 0) return;
    layer().widgts[i].v1.i = isel;
    Widget w = handle(i);
    if (w == nullptr) return;
    Widget list = inner_list(i, w);
    if (list != nullptr) XmListSelectPos(list, isel, True);
    if (layer().widgts[i].kind == K_DLIST) {
        // The combo box position is given counting from 0 here, the list position above from 1:
        // item 3 is 3 there and 2 here.
        XtVaSetValues(w, XmNselectedPosition, isel - 1, nullptr);
        // Selecting with notification can run callbacks, so the entry is written again to hold
        // isel whatever they stored.
        layer().widgts[i].v1.i = isel;
    }
}

void swgbox(int id, int isel)
{
    if (!running("SWGBOX")) return;
    const int i = lookup(id, "<<<< Not allowed ID in SWGBOX!", {K_BOX});
    if (i < 0) return;
    Entry &e = layer().widgts[i];
    if (e.v2.i == 0) {
        std::printf("<<<< Not allowed ID in SWGBOX!\n");
        return;
    }
    if (e.state != 0) return;
    if (isel < 1 || isel > e.v2.i) {
        std::printf("<<<< Not allowed value in SWGBOX!\n");
        return;
    }
    e.v1.i = isel;
    // The buttons occupy the entries right after the box. For a box at i with three buttons and
    // isel 2, i+2 is switched on and i+1 and i+3 off.
    for (int k = 1; k <= e.v2.i; k++) {
        Widget t = handle(i + k);
        if (t != nullptr) XmToggleButtonSetState(t, k == isel ? True : False, False);
    }
}

void swgscl(int id, float xval)
{
    if (!running("SWGSCL")) return;
    const int i = lookup(id, "<<<< Not allowed ID in SWGSCL!", {K_SCALE});
    if (i < 0 || layer().widgts[i].state != 0) return;
    layer().widgts[i].v1.f = xval;
    Widget w = handle(i);
    if (w == nullptr) return;
    // XmNdecimalPoints is a short, and XtVaGetValues writes through the pointer by the resource's
    // size, so the type must match.
    short d = 0;
    int mn = 0, mx = 0;
    XtVaGetValues(w, XmNdecimalPoints, &d, XmNminimum, &mn, XmNmaximum, &mx, nullptr);
    // The scale works in integers with an implied decimal point: 2.5 with one decimal becomes 25,
    // and the limits read above are in the same unit.
    double r = std::round(xval * std::pow(10.0, d));
    // The toolkit refuses values outside its range with a warning of its own.
    if (r < mn) r = mn;
    if (r > mx) r = mx;
    XtVaSetValues(w, XmNvalue, static_cast<int>(r), nullptr);
}

void swgtxt(int id, const char *cstr)
{
    if (missing("SWGTXT", {cstr})) return;
    if (!running("SWGTXT")) return;
    const int i = lookup(id, "<<<< Not allowed ID in SWGTXT!", {K_TEXT, K_LTEXT, K_STEXT});
    if (i < 0) return;
    Entry &e = layer().widgts[i];
    if (e.state != 0) return;
    Widget w = handle(i);
    if (e.kind == K_STEXT) {
        if (e.v2.i < 1) return;
        // In a K_STEXT entry v1.i counts the lines and v2.i is the most it keeps. When 3 of 3 are
        // used, the first is deleted, the count drops to 2, the new line goes to position 3 and
        // the count is 3 again. The count is kept without a display too.
        if (e.v1.i >= e.v2.i) {
            if (w != nullptr) XmListDeletePos(w, 1);
            e.v1.i--;
        }
        if (w != nullptr) {
            XmString s = static_cast<XmString>(make_string(cstr));
            XmListAddItem(w, s, e.v1.i + 1);
            XmListSelectPos(w, e.v1.i + 1, False);
            XmStringFree(s);
        }
        e.v1.i++;
        return;
    }
    std::snprintf(e.v1.buf, text_size, "%s", cstr);
    // Set from the buffer and not from cstr, so the field shows the text as it was cut to
    // text_size.
    if (w != nullptr) XmTextFieldSetString(w, e.v1.buf);
}

void swgfil(int id, const char *cfil)
{
    if (missing("SWGFIL", {cfil})) return;
    if (!running("SWGFIL")) return;
    const int i = lookup(id, "<<<< Not allowed ID in SWGFIL!", {K_FILE});
    if (i < 0) return;
    Entry &e = layer().widgts[i];
    if (e.state != 0) return;
    std::snprintf(e.v1.buf, text_size, "%s", cfil);
    Widget w = handle(i);
    if (w != nullptr) XmTextFieldSetString(w, e.v1.buf);
}

// Verifies the ID for qqdatt, whose option number is the keyword's place less one. Building the
// item strings may run out of memory, hence the catch.
void swgatt(int id, const char *cval, const char *copt)
try {
    if (missing("SWGATT", {cval, copt})) return;
    const int o = jwgind("STAT+LIST", 2, copt, "SWGATT");
    if (o == 0) return;
    if (!running("SWGATT")) return;
    const int i = index_of(id);
    if (i < 1 || i >= layer().nwid || layer().widgts[i].kind == K_MAIN) {
        std::printf("<<<< Not allowed ID in SWGATT!\n");
        return;
    }
    const int opt = o - 1;
    qqdatt(&id, cval, &opt);
} catch (...) {
    failed("SWGATT");
}

// No list at all counts no items.
int itmcnt(const char *clis)
{
    if (missing("ITMCNT", {clis})) return 0;
    return count_items(clis, front().nwgmix);
}

// Returns the shared buffer in front(), valid until the next call. An index out of range gives a
// message and the last item; a null list gives an empty string.
const char *itmstr(const char *clis, int nidx)
{
    Front &f = front();
    if (missing("ITMSTR", {clis})) {
        f.itmbuf[0] = '\0';
        return f.itmbuf;
    }
    if (!copy_item(clis, f.nwgmix, nidx, f.itmbuf, sizeof f.itmbuf))
        std::printf("<<<< Not allowed index in ITMSTR!\n");
    return f.itmbuf;
}

// Appends in place, so clis needs room for the separator, the new item and the terminator.
// Trailing blanks of both strings are dropped: with '|', "a|b  " and "c " give "a|b|c".
void itmcat(char *clis, const char *cstr)
{
    if (missing("ITMCAT", {clis, cstr})) return;
    size_t n = std::strlen(clis);
    while (n > 0 && clis[n - 1] == ' ') n--;
    // An empty or blank list gets no separator, as it would create an empty first item.
    if (n > 0) clis[n++] = front().nwgmix;
    size_t m = std::strlen(cstr);
    while (m > 0 && cstr[m - 1] == ' ') m--;
    std::memmove(clis + n, cstr, m);
    clis[n + m] = '\0';
}
}
