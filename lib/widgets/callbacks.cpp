// Callbacks and event dispatch: the toolkit callbacks store the user's
// input in the widget table and then call the user callback registered with
// swgcb or swgcbk; OK, sendok and Quit end the dialog loops; draw widgets
// give the window driver its cursor input.
#include <Xm/ComboBox.h>
#include <Xm/DialogS.h>
#include <Xm/FileSB.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Scale.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/device.h"
#include "torvex.h"
#include "widgets/widgets.h"

namespace wg {

namespace {

Widget W(void *p) { return static_cast<Widget>(p); }
// The client pointer carries the integer itself, so it is never dereferenced and nothing has to be
// kept alive or freed for it.
int data_int(void *client) { return static_cast<int>(reinterpret_cast<intptr_t>(client)); }

// Copies a text of at most size-1 characters into buf.
void copy_text(char *buf, size_t size, const char *text)
{
    std::snprintf(buf, size, "%s", text != nullptr ? text : "");
}

// The file-selection dialog of a file field, one at a time.
Widget file_shell = nullptr;

}  // namespace

// The widget id is the table index plus 1. The conv field set by qqdacb decides the argument list:
// 0 passes the id and the registered data, anything else the id alone. An entry without a callback
// is passed over silently.
void user_callback(int index)
{
    const Layer &l = layer();
    const Entry &e = l.widgts[index];
    if (e.cb == nullptr) return;
    int id = index + 1;
    if (l.ilang != 0) {
        if (e.conv == 0) reinterpret_cast<void (*)(int, int)>(e.cb)(id, e.cbdata);
        else reinterpret_cast<void (*)(int)>(e.cb)(id);
    } else {
        // With ilang at 0 the routine gets the address of the local id, which is valid only until
        // it returns; writing through it does not touch the widget table.
        if (e.conv == 0) reinterpret_cast<void (*)(int *, int)>(e.cb)(&id, e.cbdata);
        else reinterpret_cast<void (*)(int *)>(e.cb)(&id);
    }
}

// Brings the table up to date with what is typed in the text fields. It has to run before a dialog
// loop is told to end, because the buffers are what remains of the input afterwards.
void copy_fields()
{
    Layer &l = layer();
    for (int i = 0; i < l.nwid; i++) {
        Entry &e = l.widgts[i];
        if ((e.kind != K_TEXT && e.kind != K_LTEXT && e.kind != K_FILE) || e.level > l.nlevel) continue;
        if (l.wid[i] == nullptr || e.v1.buf == nullptr) continue;
        // Motif returns an allocated copy of the text, which is released with XtFree once it is in
        // the buffer.
        char *s = XmTextFieldGetString(W(l.wid[i]));
        copy_text(e.v1.buf, text_size, s);
        XtFree(s);
    }
}

// Ends the whole process, not just the dialog loop, and leaves the text fields uncopied.
void cb_quit(void *, void *, void *)
{
    std::fflush(stdout);
    std::exit(0);
}

void cb_ok(void *, void *client, void *)
{
    Layer &l = layer();
    copy_fields();
    const int from = data_int(client);
    // Ends the loops from the button's level up to the innermost one: with from = 2 and nlevel =
    // 3, levels 2 and 3 stop and level 1 goes on. A value below 1 counts as 1.
    for (int lev = from < 1 ? 1 : from; lev <= l.nlevel; lev++) l.iloop[lev] = 1;
}

void cb_help(void *w, void *, void *)
{
    Layer &l = layer();
    Arg a[4];
    int n = 0;
    XmString title = XmStringCreateLocalized(const_cast<char *>(l.ctitle[0] != '\0' ? l.ctitle : " "));
    XmString close = XmStringCreateLocalized(const_cast<char *>("Close"));
    // Without a help text the message argument is left out of the list altogether.
    XmString text = l.help_text != nullptr ? static_cast<XmString>(make_string(l.help_text)) : nullptr;
    XtSetArg(a[n], XmNdialogTitle, title); n++;
    XtSetArg(a[n], XmNokLabelString, close); n++;
    if (text != nullptr) {
        XtSetArg(a[n], XmNmessageString, text);
        n++;
    }
    Widget box = XmCreateMessageDialog(W(w), const_cast<char *>("helpbox"), a, n);
    XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
    XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
    XtManageChild(box);
    // The message box keeps its own copies of the compound strings, so they can be freed as soon
    // as it is created.
    XmStringFree(title);
    XmStringFree(close);
    if (text != nullptr) XmStringFree(text);
}

void cb_toggle(void *, void *client, void *call)
{
    const int i = data_int(client);
    const auto *cs = static_cast<XmToggleButtonCallbackStruct *>(call);
    // The state is stored before the user callback runs, so a callback that reads the widget sees
    // the new value.
    layer().widgts[i].v1.i = cs->set != 0 ? 1 : 0;
    user_callback(i);
}

// Stores the selection counted from 1 for both list kinds. The combo box is asked for its
// position, while the plain list delivers one in the call data that already starts at 1.
void cb_list(void *w, void *client, void *call)
{
    Layer &l = layer();
    const int i = data_int(client);
    if (l.widgts[i].kind == K_DLIST) {
        int pos = 0;
        XtVaGetValues(W(w), XmNselectedPosition, &pos, nullptr);
        // The combo box counts its positions from 0.
        l.widgts[i].v1.i = pos + 1;
    } else {
        l.widgts[i].v1.i = static_cast<XmListCallbackStruct *>(call)->item_position;
    }
    user_callback(i);
}

void cb_radio(void *, void *client, void *call)
{
    const auto *cs = static_cast<XmToggleButtonCallbackStruct *>(call);
    // A radio box reports the button going out as well as the one coming in; only the latter may
    // set the value, or the user callback would run twice for one click.
    if (cs->set == 0) return;
    const int c = data_int(client);
    // The client data packs the table index of the box and the button number as box * 1000 +
    // button. For example, 4002 means box index 4 and button 2, stored as selection 3. This holds
    // for at most 1000 buttons per box.
    const int box = c / 1000;
    layer().widgts[box].v1.i = c % 1000 + 1;
    user_callback(box);
}

namespace {

void cb_file_cancel(void *, void *, void *)
{
    if (file_shell != nullptr) {
        // Xt puts off the final destruction until the running callbacks have returned, so this
        // works from the dialog's own buttons. Clearing file_shell keeps the next opening from
        // destroying the same shell again.
        XtDestroyWidget(file_shell);
        file_shell = nullptr;
    }
    XSync(static_cast<Display *>(layer().display), False);
}

// Stores the chosen name and the mask, shows the name in the field, closes the dialog and only
// then calls the user callback, which therefore finds file_shell already cleared.
void cb_file_ok(void *, void *client, void *call)
{
    Layer &l = layer();
    const int i = data_int(client);
    const auto *cs = static_cast<XmFileSelectionBoxCallbackStruct *>(call);
    Entry &e = l.widgts[i];
    char *name = nullptr, *mask = nullptr;
    XmStringGetLtoR(cs->value, const_cast<char *>(XmSTRING_DEFAULT_CHARSET), &name);
    XmStringGetLtoR(cs->mask, const_cast<char *>(XmSTRING_DEFAULT_CHARSET), &mask);
    if (e.v1.buf != nullptr) copy_text(e.v1.buf, text_size, name);
    if (e.v2.buf != nullptr) copy_text(e.v2.buf, mask_size, mask);
    if (name != nullptr) XtFree(name);
    if (mask != nullptr) XtFree(mask);
    if (l.wid[i] != nullptr && e.v1.buf != nullptr) {
        // The field is filled from the buffer, not from name, so that it shows a long name cut
        // exactly as the table holds it.
        XmTextFieldSetString(W(l.wid[i]), e.v1.buf);
        XmTextFieldSetInsertionPosition(W(l.wid[i]), static_cast<XmTextPosition>(std::strlen(e.v1.buf)));
    }
    cb_file_cancel(nullptr, nullptr, nullptr);
    user_callback(i);
}

}  // namespace

void cb_filemenu(void *, void *client, void *)
{
    Layer &l = layer();
    const int i = data_int(client);
    // A dialog still open, even one belonging to another file field, is dropped first, since
    // file_shell can hold only one.
    if (file_shell != nullptr) {
        XtDestroyWidget(file_shell);
        file_shell = nullptr;
    }
    const char *title = l.ctitle[0] != '\0' ? l.ctitle : "File";
    file_shell = XtVaCreatePopupShell(title, xmDialogShellWidgetClass, W(l.app[l.nlevel]), XmNx, 300, XmNy,
                                      300, nullptr);
    // The mask saved by cb_file_ok is the starting filter the next time; an entry without a mask
    // buffer starts with all files.
    XmString mask = XmStringCreateLtoR(l.widgts[i].v2.buf != nullptr ? l.widgts[i].v2.buf : const_cast<char *>("*"),
                                       const_cast<char *>(XmSTRING_DEFAULT_CHARSET));
    Widget fsb = XtVaCreateWidget("FileSelect", xmFileSelectionBoxWidgetClass, file_shell, XmNdirMask, mask,
                                  XmNdefaultPosition, False, XmNborderWidth, 1, XmNwidth, 400, XmNheight, 400,
                                  nullptr);
    XmStringFree(mask);
    XtAddCallback(fsb, XmNokCallback, reinterpret_cast<XtCallbackProc>(cb_file_ok), client);
    XtAddCallback(XmFileSelectionBoxGetChild(fsb, XmDIALOG_CANCEL_BUTTON), XmNactivateCallback,
                  reinterpret_cast<XtCallbackProc>(cb_file_cancel), nullptr);
    // Managing the child of a dialog shell also pops the shell up, so no separate popup call is
    // needed.
    XtManageChild(fsb);
}

// Needs s > 0. With old = 2, s = 3 and x = 7 the neighbours are 5 and 8 and the result is 8; x =
// 6.5 lies midway and gives 5, the one nearer old.
double snap_scale(double x, double old, double s)
{
    // The grid points old + k * s around x; the nearer one wins, a tie goes
    // toward old.
    if (x >= old) {
        const double k = std::floor((x - old) / s) + 1.0;   // first t = old + k s above x
        double t = old + k * s;
        // Rounding in the division can leave t at or below x; one more step restores the rule that
        // t - s and t enclose x.
        if (t <= x) t += s;
        return x - (t - s) > t - x ? t : t - s;
    }
    // Mirror case: old = 10, s = 4, x = 3 gives k = 2 and t = 2, and 2 wins over 6.
    const double k = std::ceil((old - x) / s);   // first t = old - k s at or below x
    double t = old - k * s;
    if (t > x) t -= s;
    return (t + s) - x <= x - t ? t + s : t;
}

void cb_value(void *w, void *client, void *call)
{
    Layer &l = layer();
    const int i = data_int(client);
    Entry &e = l.widgts[i];
    if (e.kind == K_CMD) {
        // Running the user's command line is what a command button is for.
        if (e.v1.buf != nullptr && e.v1.buf[0] != '\0') {
            // Output still buffered here would otherwise appear after that of the command. The
            // call then blocks until the command ends, and no user callback follows.
            std::fflush(stdout);
            const int rc = std::system(e.v1.buf);
            (void)rc;
        }
        return;
    }
    // Motif scales hold integers with an implied decimal point. With one decimal a value of 57
    // means 5.7; from an old value of 5.0 and a step of 0.5 it snaps to 5.5, and the slider is set
    // to 55.
    if (e.kind == K_SCALE) {
        short d = 0;
        int mx = 0, mn = 0;
        XtVaGetValues(W(w), XmNdecimalPoints, &d, XmNmaximum, &mx, XmNminimum, &mn, nullptr);
        const double f = std::pow(10.0, d);
        double x = static_cast<XmScaleCallbackStruct *>(call)->value / f;
        const double s = e.v2.f;
        if (s > 0.0) x = snap_scale(x, e.v1.f, s);
        double r = std::round(x * f);
        // The limits are applied after snapping, because the nearest grid point can lie outside
        // the range.
        if (r < mn) r = mn;
        if (r > mx) r = mx;
        const int n = static_cast<int>(r);
        XmScaleSetValue(W(w), n);
        // The table takes the value back from the final integer, so it agrees with the slider. It
        // is also the grid origin of the next snap.
        e.v1.f = static_cast<float>(n / f);
    }
    user_callback(i);
}

// Feeds the cursor wait started by qqdcu1. Mode 1 ends at the first left click, mode 2 collects
// left clicks until button 2 or 3, and mode 3 records from the left press to its release. Expose
// events redraw in any mode.
void cb_draw(void *, void *, void *call)
{
    Layer &l = layer();
    const auto *cs = static_cast<XmDrawingAreaCallbackStruct *>(call);
    if (cs->reason == XmCR_EXPOSE) {
        screen::show();
        return;
    }
    const XEvent *ev = cs->event;
    // Outside a wait cur_x and cur_y are null, and after its end no further point may be added.
    if (ev == nullptr || l.cur_mode == 0 || l.cur_end) return;
    if (ev->type == ButtonPress) {
        const int b = static_cast<int>(ev->xbutton.button);
        const int x = ev->xbutton.x, y = ev->xbutton.y;
        if (l.cur_mode == 1 && b == 1) {
            if (l.cur_max > 0) {
                l.cur_x[0] = x;
                l.cur_y[0] = y;
            }
            l.cur_end = 1;
        } else if (l.cur_mode == 2) {
            if (b == 1) {
                if (l.cur_n < l.cur_max) {
                    l.cur_x[l.cur_n] = x;
                    l.cur_y[l.cur_n] = y;
                    l.cur_n++;
                } else {
                    // A click beyond the array size is dropped and only flagged; the wait goes on
                    // until button 2 or 3.
                    l.cur_ovf = 1;
                }
            } else if (b == 2 || b == 3) {
                l.cur_end = 1;
            }
        } else if (l.cur_mode == 3 && b == 1) {
            // A press starts the track at entry 0, and ev_motion appends after it.
            if (l.cur_max > 0) {
                l.cur_x[0] = x;
                l.cur_y[0] = y;
                l.cur_n = 1;
            }
        }
    } else if (ev->type == ButtonRelease && l.cur_mode == 3 && ev->xbutton.button == 1) {
        // The release only ends the wait; its position is not stored.
        l.cur_end = 1;
    }
}

// Adds the pointer positions of a mode 3 track. Once the arrays are full, further motion just sets
// the overflow flag.
void ev_motion(void *, void *, void *event, char *)
{
    Layer &l = layer();
    const XEvent *ev = static_cast<XEvent *>(event);
    if (l.cur_mode != 3 || l.cur_end || ev->type != MotionNotify) return;
    if (l.cur_n < l.cur_max) {
        l.cur_x[l.cur_n] = ev->xmotion.x;
        l.cur_y[l.cur_n] = ev->xmotion.y;
        l.cur_n++;
    } else {
        l.cur_ovf = 1;
    }
}

// Common body of swgcb and swgcbk. Parent and label widgets are refused, and a second registration
// replaces the first.
void qqdacb(const int *id, const int *conv, Callback fn, const int *data)
{
    Layer &l = layer();
    if (l.iwgini != 1) {
        std::printf(">>>> No call to WGINI before in SWGCB!\n");
        return;
    }
    const int i = index_of(*id);
    if (qqdcid(&i, "SWGCB") != 0) return;
    Entry &e = l.widgts[i];
    if (e.kind == K_MAIN || e.kind == K_BASE) {
        std::printf(">>>> Callbacks cannot be defined for Parent widgets\n");
        return;
    }
    if (e.kind == K_LABEL) {
        std::printf(">>>> Callbacks cannot be defined for Label widgets\n");
        return;
    }
    e.cb = fn;
    // The function pointer is stored without its real type, so conv must match the routine's
    // signature: user_callback casts it back by this value.
    e.conv = static_cast<int8_t>(*conv);
    e.cbdata = *data;
}

// Ends only the innermost dialog loop, unlike cb_ok, which can end several. The fields are read
// only when there are real windows.
void qqdsok()
{
    Layer &l = layer();
    if (l.iwgini != 1 || l.nlevel < 1) return;
    if (l.ixwin) copy_fields();
    l.iloop[l.nlevel] = 1;
}

}  // namespace wg

using namespace wg;

void qqdcu1(int *x, int *y, int *nmax, int *n, int *mode)
{
    Layer &l = layer();
    // Mode 0 is a query, not a wait: *mode comes back as 0 if *x is the window id of a draw
    // widget, otherwise as 1.
    if (*mode == 0) {
        *mode = 1;
        if (!l.ixwin || l.display == nullptr) return;
        for (int i = 0; i < l.nwid; i++) {
            if (l.widgts[i].kind == K_DRAW && l.wid[i] != nullptr &&
                static_cast<int>(XtWindow(W(l.wid[i]))) == *x && *x != 0) {
                *mode = 0;
                return;
            }
        }
        return;
    }
    *n = 0;
    if (!l.ixwin || l.appcon == nullptr) {
        *mode = 0;
        return;
    }
    // The caller's arrays are lent to the event handlers, which write straight into them, so they
    // must hold *nmax points and stay valid until run_loop returns.
    l.cur_x = x;
    l.cur_y = y;
    l.cur_max = *nmax;
    l.cur_mode = *mode;
    l.cur_n = 0;
    l.cur_ovf = 0;
    l.cur_end = 0;
    screen::cursor(true);
    // Dispatches events until a handler sets cur_end, which is why the counters and flags are
    // cleared beforehand.
    run_loop(&l.cur_end);
    *n = l.cur_mode == 1 ? 0 : l.cur_n;
    *mode = l.cur_ovf;
    // Disarms the handlers, so that later clicks cannot write into arrays the caller may have
    // given up.
    l.cur_mode = 0;
    l.cur_x = l.cur_y = nullptr;
    screen::cursor(false);
}

extern "C" {

void swgcb(int id, void (*routine)(int, int), int data)
{
    const int conv = 0;
    qqdacb(&id, &conv, reinterpret_cast<Callback>(routine), &data);
}

// Registers a routine that takes the id alone; the zero only fills the data field, which is not
// passed on for conv = 1.
void swgcbk(int id, void (*routine)(int))
{
    const int conv = 1, zero = 0;
    qqdacb(&id, &conv, reinterpret_cast<Callback>(routine), &zero);
}

void sendok() { qqdsok(); }

void sendmb() { screen::end_wait(); }
}
