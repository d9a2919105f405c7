// Dialog program of the widget tests: builds one of a few dialogs, prints
// the X windows of its widgets and, after the user (xdotool) has ended it,
// the values read back. Run as
//   wgdialog CASE [asci]
// Lines: "ids ...", "xid NAME WINDOW", "char WIDTH HEIGHT" (the widget font
// measured with Xlib alone), "values ...", "done".
#include <X11/Xlib.h>
#include <Xm/Scale.h>
#include <Xm/ScrolledW.h>
#include <Xm/Xm.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "torvex.h"
#include "widgets/widgets.h"

namespace {

void xid(const char *name, int id) { std::printf("xid %s %d\n", name, gwgxid(id)); }

// The widget font measured without the toolkit: line height and average
// width of "XXXXXXXXXX".
void measure_font()
{
    Display *d = XOpenDisplay(nullptr);
    if (d == nullptr) return;
    XFontStruct *f = XLoadQueryFont(d, "*-Helvetica-Bold-R-Normal--14*1");
    if (f != nullptr) {
        std::printf("char %d %d\n", XTextWidth(f, "XXXXXXXXXX", 10) / 10, f->ascent + f->descent);
        XFreeFont(d, f);
    }
    XCloseDisplay(d);
}

Widget widget_of(int id)
{
    return XtWindowToWidget(static_cast<Display *>(wg::layer().display), static_cast<Window>(gwgxid(id)));
}

int case_ids(bool asci)
{
    swgtit("Dialog ids");
    const int ip = wgini("VERT");
    const int a = wglab(ip, "Label");
    const int b = wgbut(ip, "Toggle", 0);
    const int box = wgbox(ip, "x|y|z", 1);
    const int t = wgltxt(ip, "Name", "", 50);
    const int f = wgfil(ip, "Open", "f.dat", "*.dat");
    const int s = wgscl(ip, "S", 0.0f, 10.0f, 5.0f, 0);
    const int base = wgbas(ip, "HORI");
    const int p = wgpbut(base, "Go");
    const int ok = wgok(ip);
    std::printf("ids %d %d %d %d %d %d %d %d %d %d\n", ip, a, b, box, t, f, s, base, p, ok);
    if (!asci) {
        reawgt();
        xid("ok", ok);
    }
    std::fflush(stdout);
    wgfin();
    std::printf("done\n");
    return 0;
}

int case_layout()
{
    swgtit("Dialog layout");
    const int ip = wgini("VERT");
    const int l1 = wglab(ip, "First");
    const int l2 = wglab(ip, "Second");
    const int base = wgbas(ip, "HORI");
    const int c1 = wglab(base, "Short");
    const int c2 = wglis(base, "a|b|c|d", 1);
    const int c3 = wgbut(base, "Tog", 0);
    const int below = wglab(ip, "Below");
    swgtyp("VERT", "SCALE");
    const int sc = wgscl(ip, "", 0.0f, 10.0f, 5.0f, 0);
    swgtyp("HORI", "SCALE");
    const int sc2 = wgscl(ip, "", 0.0f, 10.0f, 5.0f, 0);
    const int f1 = wgfil(ip, "Open", "a.dat", "*.dat");
    const int f2 = wgfil(ip, "Save", "b.dat", "*.dat");
    const int ok = wgok(ip);
    reawgt();
    measure_font();
    xid("l1", l1);
    xid("l2", l2);
    xid("c1", c1);
    xid("c2", c2);
    xid("c3", c3);
    xid("below", below);
    xid("scale", sc);
    xid("ok", ok);
    unsigned char o1 = 0, o2 = 0;
    XtVaGetValues(widget_of(sc), XmNorientation, &o1, nullptr);
    XtVaGetValues(widget_of(sc2), XmNorientation, &o2, nullptr);
    std::printf("orientation %s %s\n", o1 == XmVERTICAL ? "vertical" : "horizontal",
                o2 == XmVERTICAL ? "vertical" : "horizontal");
    // The File menu of the level: one cascade in the menu bar, one entry
    // per file field in its pane.
    Widget bar = static_cast<Widget>(wg::layer().menu_bar[1]);
    WidgetList kids = nullptr;
    Cardinal nk = 0;
    XtVaGetValues(bar, XmNchildren, &kids, XmNnumChildren, &nk, nullptr);
    int files = 0;
    Widget pane = nullptr;
    for (Cardinal i = 0; i < nk; i++) {
        if (std::strcmp(XtName(kids[i]), "File") == 0) {
            files++;
            XtVaGetValues(kids[i], XmNsubMenuId, &pane, nullptr);
        }
    }
    Cardinal entries = 0;
    if (pane != nullptr) XtVaGetValues(pane, XmNnumChildren, &entries, nullptr);
    std::printf("filemenu %d %u\n", files, entries);
    for (Cardinal i = 0; i < nk; i++)
        if (std::strcmp(XtName(kids[i]), "File") == 0) std::printf("xid filecascade %lu\n", XtWindow(kids[i]));
    std::fflush(stdout);
    wgfin();
    char buf[257];
    gwgfil(f1, buf);
    std::printf("file1 %s\n", buf);
    gwgfil(f2, buf);
    std::printf("file2 %s\n", buf);
    std::printf("done\n");
    return 0;
}

int case_values()
{
    swgtit("Dialog values");
    const int ip = wgini("VERT");
    const int b = wgbut(ip, "Toggle", 0);
    const int t = wgtxt(ip, "abc");
    const int l = wglis(ip, "one|two|three", 1);
    const int x = wgbox(ip, "p|q|r", 1);
    const int ok = wgok(ip);
    reawgt();
    xid("toggle", b);
    xid("text", t);
    xid("list", l);
    xid("r", x + 3);
    xid("ok", ok);
    std::fflush(stdout);
    wgfin();
    char buf[257];
    gwgtxt(t, buf);
    std::printf("values %d %s %d %d\n", gwgbut(b), buf, gwglis(l), gwgbox(x));
    std::printf("done\n");
    return 0;
}

int ok1 = 0;

void open_level2(int id, int data)
{
    std::printf("callback %d %d\n", id, data);
    swgtit("Level two");
    const int ip = wgini("VERT");
    wglab(ip, "Inner");
    const int ok = wgok(ip);
    reawgt();
    xid("ok2", ok);
    std::fflush(stdout);
    wgfin();
    std::printf("level2 done\n");
    std::fflush(stdout);
}

int case_nested()
{
    swgtit("Level one");
    const int ip = wgini("VERT");
    const int p = wgpbut(ip, "Open");
    swgcb(p, open_level2, 7);
    ok1 = wgok(ip);
    reawgt();
    std::printf("pbut %d\n", p);
    xid("pbut", p);
    xid("ok1", ok1);
    std::fflush(stdout);
    wgfin();
    std::printf("level1 done\n");
    return 0;
}

int case_cursor()
{
    swgtit("Dialog draw");
    const int ip = wgini("VERT");
    const int d = wgdraw(ip);
    reawgt();
    const int w = gwgxid(d);
    std::printf("xid draw %d\n", w);
    std::fflush(stdout);
    setxid(d, "WIDG");
    metafl("XWIN");
    tvxini();
    csruni("PIXE");
    int x[3] = {}, y[3] = {}, n = 0, st = 0;
    csrpts(x, y, 3, &n, &st);
    std::printf("points %d %d", n, st);
    for (int i = 0; i < n; i++) std::printf(" %d,%d", x[i], y[i]);
    std::printf("\n");
    tvxfin();
    std::printf("done\n");
    return 0;
}

// Default widths in percent of the screen, label heights, and lists that
// scroll from nine items on.
int case_widths()
{
    swgtit("Dialog widths");
    swgwth(-10);
    const int ip = wgini("HORI");
    const int blank = wglab(ip, " ");
    const int a = wglab(ip, "A");
    const int l8 = wglis(ip, "1|2|3|4|5|6|7|8", 1);
    const int l9 = wglis(ip, "1|2|3|4|5|6|7|8|9", 1);
    const int ok = wgok(ip);
    reawgt();
    measure_font();
    xid("blank", blank);
    xid("a", a);
    xid("ok", ok);
    // A list in a scrolled window sits in its clip window.
    auto scrolled = [](Widget w) {
        for (w = XtParent(w); w != nullptr && std::strcmp(XtName(w), "Form") != 0; w = XtParent(w))
            if (XmIsScrolledWindow(w)) return 1;
        return 0;
    };
    std::printf("scrolled %d %d\n", scrolled(widget_of(l8)), scrolled(widget_of(l9)));
    std::fflush(stdout);
    wgfin();
    std::printf("done\n");
    return 0;
}

int send_text = 0;

void show_message(int)
{
    swgtit("Message");
    msgbox("Hello|there");
    std::printf("msgbox closed\n");
    std::fflush(stdout);
}

void end_dialog(int) { sendok(); }

// A centred dialog ended by sendok from a callback; a message box shown
// from another one.
int case_send()
{
    swgtit("Dialog send");
    swgopt("CENT", "POSI");
    const int ip = wgini("VERT");
    send_text = wgtxt(ip, "");
    const int m = wgpbut(ip, "Message");
    const int e = wgpbut(ip, "End");
    swgcbk(m, show_message);
    swgcbk(e, end_dialog);
    reawgt();
    xid("text", send_text);
    xid("message", m);
    xid("end", e);
    std::fflush(stdout);
    wgfin();
    char buf[257];
    gwgtxt(send_text, buf);
    std::printf("values %s\n", buf);
    std::printf("done\n");
    return 0;
}

int case_dialogs()
{
    swgtit("Question");
    const int r = dwgbut("Continue?", 1);
    std::printf("dwgbut %d\n", r);
    std::fflush(stdout);
    swgtit("Entry");
    std::printf("dwgtxt %s\n", dwgtxt("Name", "abc"));
    std::fflush(stdout);
    swgtit("Choice");
    std::printf("dwglis %d\n", dwglis("Pick", "a|b|c", 2));
    std::printf("done\n");
    return 0;
}

// Scrolled texts asked for a number of lines at either end of the int
// range; sendok ends the dialog as soon as it is shown.
int case_extremes()
{
    swgtit("Dialog extremes");
    const int ip = wgini("VERT");
    const int a = wgstxt(ip, INT_MAX, 5);
    const int b = wgstxt(ip, INT_MIN, 5);
    // Layout values at the ends of the range a window can take, then at the
    // ends of the int range (refused), for the widgets made after them.
    swgwth(32767);
    swgoff(32767, 0);
    swgoff(-32767, 1);
    swgwin(32767, -32767, 32767, 32767);
    swgpos(INT_MAX, INT_MIN);
    swgsiz(INT_MIN, INT_MAX);
    swgwth(INT_MAX);
    swgmrg(INT_MIN, "LEFT");
    const int c = wglab(ip, "far");
    std::printf("ids %d %d %d\n", a, b, c);
    sendok();
    wgfin();
    std::printf("done\n");
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2) return 2;
    const std::string c = argv[1];
    const bool asci = argc > 2 && std::strcmp(argv[2], "asci") == 0;
    swgmod(asci ? "ASCI" : "XWIN");
    if (c == "ids") return case_ids(asci);
    if (c == "layout") return case_layout();
    if (c == "values") return case_values();
    if (c == "nested") return case_nested();
    if (c == "cursor") return case_cursor();
    if (c == "dialogs") return case_dialogs();
    if (c == "send") return case_send();
    if (c == "widths") return case_widths();
    if (c == "extremes") return case_extremes();
    return 2;
}
