// Stand-alone dialogs that ask one question with a single call (a message,
// yes or no, a file, a list item, a text), each on its own shell and event
// loop, and the message box shown from inside a running dialog.
#include <Xm/DialogS.h>
#include <Xm/FileSB.h>
#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "torvex.h"
#include "widgets/widgets.h"

namespace wg {

namespace {

Widget W(void *p) { return static_cast<Widget>(p); }
// The conversion is implicit, not a cast, so the compiler still checks that a callback has the
// signature Xt will call it with.
XtCallbackProc proc(void (*f)(Widget, XtPointer, XtPointer)) { return f; }

// What a stand-alone dialog's callbacks hand back.
struct Answer {
    // Used by the yes/no dialog only; text and size serve the dialogs that return a string. The
    // buffer belongs to the caller, and size counts its terminator.
    int value = 0;
    char *text = nullptr;
    size_t size = 0;
};

// Target of cb_answer. The client data of that callback already carries the button's number, so
// the address of the Answer has to travel here.
Answer *current_answer = nullptr;
// Loop flag of qqdmsg. It is separate from iloop[0], so closing a message box does not end the
// dialog that opened it.
int message_closed = 0;

// Ends the loop without touching any answer. A cancelled file dialog therefore leaves the caller's
// name as it was.
void cb_end(Widget, XtPointer, XtPointer) { layer().iloop[0] = 1; }

void cb_answer(Widget, XtPointer client, XtPointer)
{
    if (current_answer != nullptr) current_answer->value = static_cast<int>(reinterpret_cast<intptr_t>(client));
    layer().iloop[0] = 1;
}

// Serves both the selection box and the file selection box: their callback structures begin with
// the same members, so value can be read through the smaller type. A text longer than the buffer
// is cut to size - 1 characters, and a missing one gives an empty string.
void cb_text_ok(Widget, XtPointer client, XtPointer call)
{
    auto *a = static_cast<Answer *>(client);
    const auto *cs = static_cast<XmSelectionBoxCallbackStruct *>(call);
    char *s = nullptr;
    if (cs->value != nullptr) XmStringGetLtoR(cs->value, const_cast<char *>(XmSTRING_DEFAULT_CHARSET), &s);
    std::snprintf(a->text, a->size, "%s", s != nullptr ? s : "");
    // XmStringGetLtoR allocates the text with Xt's allocator, so it goes back through XtFree and
    // not through free or delete.
    if (s != nullptr) XtFree(s);
    layer().iloop[0] = 1;
}

void cb_message_close(Widget, XtPointer, XtPointer) { message_closed = 1; }

// The caller owns the result and must release it with XmStringFree. Line ends in the text become
// Motif separators, which is why messages pass through with_line_ends first.
XmString dstr(const char *text)
{
    return XmStringCreateLtoR(const_cast<char *>(text), const_cast<char *>(XmSTRING_DEFAULT_CHARSET));
}

// Replaces the separator by line ends in a copy of the text.
std::string with_line_ends(const char *text)
{
    // With '|' as separator, "Save|Quit" becomes two lines. The caller's text itself is not
    // changed.
    std::string s(text);
    for (char &c : s)
        if (c == layer().inewln) c = '\n';
    return s;
}

// Frame of a stand-alone dialog: start-up, shells, the box made by build,
// the loop, the end. False in terminal mode.
template <class Build>
bool run_dialog(const int *mode, int x, int y, Build build)
{
    Layer &l = layer();
    const int phase0 = 0, phase1 = 1;
    // Phase 0 has to run before ixwin is read. On false nothing has been created yet, and the
    // caller asks its question in the terminal instead.
    qqdixt(mode, &phase0);
    if (!l.ixwin) return false;
    // The flag still holds 1 from an earlier dialog, and the loop waits on it, so it is cleared
    // before any callback can set it.
    l.iloop[0] = 0;
    Widget top = XtAppCreateShell(l.ctitle, "torvex", applicationShellWidgetClass,
                                  static_cast<Display *>(l.display), nullptr, 0);
    // build pushes every compound string it makes into this vector, so that they can be freed in
    // one place, even when build throws halfway.
    std::vector<XmString> strings;
    // The widgets go first and the strings after them. XSync sends the destruction to the server
    // now, so the window does not linger while the program computes on without an event loop.
    auto end = [&] {
        XtDestroyWidget(top);
        XSync(static_cast<Display *>(l.display), False);
        for (XmString s : strings) XmStringFree(s);
    };
    try {
        qqdixt(mode, &phase1);
        Widget ds = XtVaCreatePopupShell(l.ctitle[0] != '\0' ? l.ctitle : "torvex", xmDialogShellWidgetClass,
                                         top, XmNx, x, XmNy, y, nullptr);
        Widget box = build(ds, strings);
        XtManageChild(box);
        run_loop(&l.iloop[0]);
    } catch (...) {
        // No dialog stays on the screen when it could not be built.
        end();
        throw;
    }
    end();
    return true;
}

}  // namespace

void qqddms(const char *msg, const int *mode)
{
    const std::string text = with_line_ends(msg);
    // The strings are handed to the frame through strs and are not freed here. Cancel and Help are
    // unmanaged, which leaves OK as the one button.
    const bool shown = run_dialog(mode, 400, 450, [&](Widget ds, std::vector<XmString> &strs) {
        strs.push_back(dstr(text.c_str()));
        Widget box = XtVaCreateWidget("Message", xmMessageBoxWidgetClass, ds, XmNmessageString, strs[0],
                                      XmNdefaultPosition, False, nullptr);
        XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
        XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
        XtAddCallback(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON), XmNactivateCallback, proc(cb_end), nullptr);
        return box;
    });
    if (!shown) std::printf("%s\n", text.c_str());
}

// ival is both the default and the result: 1 for Yes, 0 for No. It is preset into the answer, so
// it keeps its value unless a button callback writes another.
void qqddbt(const char *msg, const int *mode, int *ival)
{
    const std::string text = with_line_ends(msg);
    Answer a;
    a.value = *ival;
    // The answer callback writes into a only while this call runs.
    struct Current {
        explicit Current(Answer *p) { current_answer = p; }
        ~Current() { current_answer = nullptr; }
    } current(&a);
    const bool shown = run_dialog(mode, 400, 450, [&](Widget ds, std::vector<XmString> &strs) {
        strs.push_back(dstr(text.c_str()));
        strs.push_back(dstr("Yes"));
        strs.push_back(dstr("No"));
        Widget box = XtVaCreateWidget("Message", xmMessageBoxWidgetClass, ds, XmNmessageString, strs[0],
                                      XmNokLabelString, strs[1], XmNcancelLabelString, strs[2],
                                      XmNdefaultPosition, False, nullptr);
        XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
        // The Cancel button is relabelled "No" and the OK button "Yes"; the client data is the
        // answer itself, cast to a pointer and back in cb_answer.
        XtAddCallback(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON), XmNactivateCallback, proc(cb_answer),
                      reinterpret_cast<XtPointer>(0));
        XtAddCallback(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON), XmNactivateCallback, proc(cb_answer),
                      reinterpret_cast<XtPointer>(1));
        return box;
    });
    if (shown) *ival = a.value;
    else *ival = ask_yes_no(text.c_str(), *ival);
}

// fil must have room for text_size bytes, as both the callback and the terminal question are given
// that size. It is written only when a name is confirmed with OK.
void qqddfl(const char *lab, char *fil, const char *mask, const int *mode)
{
    Answer a;
    a.text = fil;
    a.size = text_size;
    const bool shown = run_dialog(mode, 300, 300, [&](Widget ds, std::vector<XmString> &strs) {
        strs.push_back(dstr(mask));
        strs.push_back(dstr(lab));
        Widget box = XtVaCreateWidget("FileSelect", xmFileSelectionBoxWidgetClass, ds, XmNdirMask, strs[0],
                                      XmNselectionLabelString, strs[1], XmNdefaultPosition, False,
                                      XmNborderWidth, 1, XmNwidth, 400, XmNheight, 400, nullptr);
        // OK is hooked on the box, since only the box's own callback delivers the selected text.
        // Cancel needs no data and is hooked on its button.
        XtAddCallback(box, XmNokCallback, proc(cb_text_ok), &a);
        XtAddCallback(XmFileSelectionBoxGetChild(box, XmDIALOG_CANCEL_BUTTON), XmNactivateCallback,
                      proc(cb_end), nullptr);
        return box;
    });
    if (!shown) ask_text(fil, text_size, lab, 2, 99);
}

// isel counts from 1 and is both the preselection and the result. The box returns a text, not a
// position, so the choice is looked up in the list afterwards.
void qqddls(const char *lab, const char *list, const int *mode, int *isel)
{
    const int n = qqdnls(list);
    if (*isel < 1 || *isel > n) {
        std::printf("<<<< Selected list element out of range in DWGLIS!\n");
        *isel = 1;
    }
    char chosen[text_size] = {};
    Answer a;
    a.text = chosen;
    a.size = sizeof chosen;
    std::string pre = qqdcls(list, *isel);
    const bool shown = run_dialog(mode, 300, 300, [&](Widget ds, std::vector<XmString> &strs) {
        // Layout of strs: the items at 0 to n - 1, the label at n, the preselected text at n + 1.
        // strs.data() is taken after the last push_back, because growing the vector moves its
        // storage.
        for (int i = 1; i <= n; i++) strs.push_back(dstr(qqdcls(list, i)));
        strs.push_back(dstr(lab));
        strs.push_back(dstr(pre.c_str()));
        Widget box = XtVaCreateWidget("List", xmSelectionBoxWidgetClass, ds, XmNdefaultPosition, False,
                                      XmNlistItems, strs.data(), XmNselectionLabelString, strs[n],
                                      XmNtextString, strs[n + 1], XmNlistItemCount, n, nullptr);
        XtUnmanageChild(XmSelectionBoxGetChild(box, XmDIALOG_APPLY_BUTTON));
        XtUnmanageChild(XmSelectionBoxGetChild(box, XmDIALOG_HELP_BUTTON));
        XtUnmanageChild(XmSelectionBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
        // With a read-only text field the value can only come from the list or from the
        // preselection, not from typing.
        XtVaSetValues(XmSelectionBoxGetChild(box, XmDIALOG_TEXT), XmNeditable, False, nullptr);
        XtAddCallback(box, XmNokCallback, proc(cb_text_ok), &a);
        return box;
    });
    if (!shown) {
        *isel = ask_list(list, *isel, lab);
        return;
    }
    // The first equal item wins: in a list A, B, A, choosing the third gives 1.
    for (int i = 1; i <= n; i++) {
        if (std::strcmp(qqdcls(list, i), chosen) == 0) {
            *isel = i;
            return;
        }
    }
    // Reached when no item equals the returned text; isel then keeps the checked preselection.
    std::printf(">>>> Value doesn't match list elements in DWGLIS!\n");
}

// str is both the start text and the result, and needs 133 bytes. Editing happens in a local
// buffer, and str is written only after the dialog has ended.
void qqddtx(const char *lab, char *str, const int *mode)
{
    char local[text_size] = {};
    std::snprintf(local, sizeof local, "%s", str);
    Answer a;
    a.text = local;
    a.size = sizeof local;
    const bool shown = run_dialog(mode, 400, 450, [&](Widget ds, std::vector<XmString> &strs) {
        strs.push_back(dstr(str));
        strs.push_back(dstr(lab));
        Widget box = XtVaCreateWidget("List", xmSelectionBoxWidgetClass, ds, XmNdefaultPosition, False,
                                      XmNtextString, strs[0], XmNselectionLabelString, strs[1], XmNdialogType,
                                      XmDIALOG_PROMPT, nullptr);
        // A prompt box has no list and leaves its Apply button unmanaged, so only Help and Cancel
        // have to be removed here, unlike in qqddls.
        XtUnmanageChild(XmSelectionBoxGetChild(box, XmDIALOG_HELP_BUTTON));
        XtUnmanageChild(XmSelectionBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
        XtAddCallback(box, XmNokCallback, proc(cb_text_ok), &a);
        return box;
    });
    if (!shown) {
        ask_text(local, sizeof local, lab, 2, 79);
    }
    // The result buffer of the front end holds 132 characters.
    const size_t n = std::min<size_t>(std::strlen(local), 132);
    std::memcpy(str, local, n);
    str[n] = '\0';
}

// Shows a box on top of the running dialog and waits in a nested loop until it is closed. Without
// a window the text goes to standard output.
void qqdmsg(const char *msg)
{
    Layer &l = layer();
    const std::string text = with_line_ends(msg);
    if (l.iwgini != 1 || l.nwid < 1) {
        std::printf(">>>> No call to WGINI before in %s!\n", "MSGBOX");
        return;
    }
    if (!l.ixwin || l.wid[0] == nullptr) {
        std::printf("%s\n", text.c_str());
        return;
    }
    XmString title = dstr(l.ctitle[0] != '\0' ? l.ctitle : " ");
    XmString close = dstr("Close");
    XmString m = dstr(text.c_str());
    Arg a[5];
    int n = 0;
    if (l.font_list != nullptr) {
        // XtSetArg is a macro that evaluates its first argument twice, so n is incremented in a
        // statement of its own.
        XtSetArg(a[n], XmNfontList, l.font_list);
        n++;
    }
    XtSetArg(a[n], XmNdialogTitle, title); n++;
    XtSetArg(a[n], XmNokLabelString, close); n++;
    XtSetArg(a[n], XmNmessageString, m); n++;
    Widget box = XmCreateMessageDialog(W(l.wid[l.ipidx[1]]), const_cast<char *>("helpbox"), a, n);
    XtAddCallback(box, XmNokCallback, proc(cb_message_close), nullptr);
    XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
    XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
    XtManageChild(box);
    XSync(static_cast<Display *>(l.display), False);
    // Boxes can nest when a callback opens another one during this loop. Restoring the old value
    // keeps the closing of the inner box from ending the outer loop.
    const int saved = message_closed;
    message_closed = 0;
    run_loop(&message_closed);
    message_closed = saved;
    // XmCreateMessageDialog also made a dialog shell around the box and returned only the box.
    // Destroying the parent removes both.
    XtDestroyWidget(XtParent(box));
    XmStringFree(title);
    XmStringFree(close);
    XmStringFree(m);
}

}  // namespace wg

using namespace wg;

namespace {

// Guard for the stand-alone dialogs; on true the message is printed and the caller has to return
// at once. msgbox has no such guard, as it needs a running dialog.
bool refused(const char *name)
{
    if (front().iwgini == 1) {
        std::printf(">>>> %s cannot be used between WGINI and WGFIN!\n", name);
        return true;
    }
    return false;
}

}  // namespace

extern "C" {

void dwgmsg(const char *cstr)
try {
    if (missing("DWGMSG", {cstr})) return;
    if (refused("DWGMSG")) return;
    qqddms(cstr, &front().iwgmod);
} catch (...) {
    // Exceptions must not pass into C callers, and run_dialog rethrows after its cleanup, so each
    // entry point ends them here.
    failed("DWGMSG");
}

// Without a question no answer: 0, as when the dialog is refused.
int dwgbut(const char *cstr, int ival)
try {
    if (missing("DWGBUT", {cstr})) return 0;
    if (refused("DWGBUT")) return 0;
    qqddbt(cstr, &front().iwgmod, &ival);
    return ival;
} catch (...) {
    failed("DWGBUT");
    return 0;
}

// The returned pointer is to a buffer shared by all calls: the next call overwrites it. It is
// emptied first, so a refused call returns an empty string and not an old name.
const char *dwgfil(const char *clab, const char *cfil, const char *cmask)
try {
    Front &f = front();
    f.filbuf[0] = '\0';
    if (missing("DWGFIL", {clab, cfil, cmask})) return f.filbuf;
    if (refused("DWGFIL")) return f.filbuf;
    // The start name is cut to 80 characters.
    std::snprintf(f.filbuf, 81, "%s", cfil);
    qqddfl(clab, f.filbuf, cmask, &f.iwgmod);
    return f.filbuf;
} catch (...) {
    failed("DWGFIL");
    // Locals of the function's try block are out of scope in its handler, so front() is fetched
    // again.
    front().filbuf[0] = '\0';
    return front().filbuf;
}

// List positions start at 1, so a result of 0 tells the caller that no dialog took place.
int dwglis(const char *clab, const char *clis, int isel)
try {
    if (missing("DWGLIS", {clab, clis})) return 0;
    if (refused("DWGLIS")) return 0;
    qqddls(clab, clis, &front().iwgmod, &isel);
    return isel;
} catch (...) {
    failed("DWGLIS");
    return 0;
}

const char *dwgtxt(const char *clab, const char *cstr)
try {
    Front &f = front();
    f.txtbuf[0] = '\0';
    if (missing("DWGTXT", {clab, cstr})) return f.txtbuf;
    if (refused("DWGTXT")) return f.txtbuf;
    std::snprintf(f.txtbuf, sizeof f.txtbuf, "%s", cstr);
    qqddtx(clab, f.txtbuf, &f.iwgmod);
    return f.txtbuf;
} catch (...) {
    failed("DWGTXT");
    front().txtbuf[0] = '\0';
    return front().txtbuf;
}

void msgbox(const char *cstr)
try {
    if (missing("MSGBOX", {cstr})) return;
    qqdmsg(cstr);
} catch (...) {
    failed("MSGBOX");
}
}
