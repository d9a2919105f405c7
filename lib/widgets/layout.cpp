// Placement of widgets at pixel positions inside the dialog's Form, from the
// parent's layout and placement cursor, the spacings of the widget font and
// the margins; and the option setters that shape the widgets and dialogs
// made after them.
#include <Xm/Xm.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "torvex.h"
#include "widgets/widgets.h"

namespace wg {

namespace {

Widget W(void *p) { return static_cast<Widget>(p); }

// The latest entry before self, at index 1 or above, whose parent is p.
int previous_sibling(int p, int self)
{
    // Entry 0 is never looked at, and the search runs backwards because the nearest sibling is
    // wanted; -1 means self is the first child.
    const Layer &l = layer();
    for (int i = self - 1; i >= 1; i--)
        if (l.widgts[i].parent == p) return i;
    return -1;
}

// A Motif Dimension is unsigned and can reach 65535; the clamp keeps the value inside the signed
// 16-bit range instead of letting it turn negative.
int16_t to16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

// ndchar is a number of characters when positive and a percentage of the screen width when
// negative: 20 with characters 8 pixels wide gives 160, and -25 on a screen of 1920 gives 480.
int default_width()
{
    const Layer &l = layer();
    if (l.ndchar >= 0) return l.ndchar * l.nwchar;
    return static_cast<int>(-l.ndchar * static_cast<double>(l.nxres) / 100.0);
}

// Must run again after each change of the font or the spacing factors, since the pixel values are
// derived from both. Factors from zero up count characters, negative ones are percentages of
// nxres: with nwchar 8, 2.0 gives 16 pixels and a left offset of 8; with nxres 1920, -1.0 gives
// 19.
void convert_spacing()
{
    Layer &l = layer();
    const double sw = l.nxres;
    // The small tolerance lets a zero with float noise still count as a number of characters.
    l.n_hspace = l.x_hspace >= -0.001f ? static_cast<int>(l.nwchar * l.x_hspace)
                                       : static_cast<int>(-l.x_hspace * sw / 100.0);
    l.n_vspace = l.x_vspace >= -0.001f ? static_cast<int>(l.nhchar * l.x_vspace)
                                       : static_cast<int>(-l.x_vspace * sw / 100.0);
    l.n_top = l.n_vspace;
    l.n_left = l.n_hspace / 2;
}

// Appends two to four resources at args[*n] and advances *n, so the caller's array needs that much
// room. Called before the widget is created, with place_after following once it exists. It may
// move the parent's cursor, so it must run once per widget.
void place_args(int p, int self, void *argp, int *n)
{
    Layer &l = layer();
    Arg *args = static_cast<Arg *>(argp);
    Entry &pe = l.widgts[p];
    Geom *g = pe.v1.geom;
    int x, y, w = 0;
    bool with_width = false, with_size = false;
    if (pe.layout == L_FORM) {
        x = l.nxpos;
        y = l.nypos;
        // Positions are given relative to the base, while the widget is placed in the Form, so the
        // base's own origin is added.
        if (pe.kind == K_BASE) {
            x += g->x;
            y += g->y;
        }
        with_size = l.isizop != 0;
    } else {
        const int s = previous_sibling(p, self);
        // A base collects its size in place_after while its children are added, after its own
        // place was fixed. The next sibling therefore first moves the parent's cursor past it:
        // down in a column, to the right in a row.
        if (s >= 0 && l.widgts[s].kind == K_BASE) {
            const Geom *bg = l.widgts[s].v1.geom;
            if (pe.layout == L_VERT) g->ny += bg->h;
            else g->nx += bg->w;
        }
        x = g->nx;
        y = g->ny;
        w = pe.layout == L_VERT ? g->w : default_width();
        with_width = true;
    }
    // The margins shift only this widget. The cursor stays without them, and place_after adds both
    // sides when it moves on.
    x += l.margin[0];
    y += l.margin[1];
    XtSetArg(args[*n], XmNx, x); (*n)++;
    XtSetArg(args[*n], XmNy, y); (*n)++;
    if (with_size) {
        XtSetArg(args[*n], XmNwidth, l.nwidth); (*n)++;
        XtSetArg(args[*n], XmNheight, l.nheight); (*n)++;
    }
    if (with_width) {
        // X refuses windows of width 0, so at least one pixel is asked for.
        XtSetArg(args[*n], XmNwidth, std::max(w, 1)); (*n)++;
    }
}

// Moves the parent's cursor past the new widget and extends the area the dialog needs (nxmax,
// nymax). It reads the same cursor as place_args, so nothing may move it between the two calls.
void place_after(int p, void *wp)
{
    Layer &l = layer();
    Entry &pe = l.widgts[p];
    Geom *g = pe.v1.geom;
    const int ml = l.margin[0], mt = l.margin[1], mr = l.margin[2], mb = l.margin[3];
    int x, y, w, h;
    if (pe.layout == L_FORM) {
        w = l.nwidth;
        h = l.nheight;
        x = l.nxpos;
        y = l.nypos;
        if (pe.kind == K_BASE) {
            x += g->x;
            y += g->y;
        }
    } else {
        x = g->nx;
        y = g->ny;
        Dimension real = 0;
        // In a column or row no height was passed at creation, so the one Motif chose is read back
        // from the widget.
        XtVaGetValues(W(wp), XmNheight, &real, nullptr);
        h = to16(real);
        w = to16(pe.layout == L_VERT ? g->w : default_width());
        if (pe.layout == L_HORI && pe.kind == K_BASE) {
            Entry &ge = l.widgts[pe.parent];
            // A row has to push the cursor of the column around it below its tallest child. With
            // the row at 50, a vertical spacing of 8, no margins and children 30 and 24 high, the
            // values are 88 and 82; the maximum keeps 88.
            if (ge.layout == L_VERT) ge.v1.geom->ny = std::max(ge.v1.geom->ny, h + g->ny + l.n_vspace + mt + mb);
        }
    }
    // x and y are still without margins here, so both sides are added to reach the outer edge.
    l.nxmax = std::max(l.nxmax, x + w + ml + mr);
    l.nymax = std::max(l.nymax, y + h + mt + mb);
    if (pe.layout == L_VERT) {
        g->ny += h + l.n_vspace + mt + mb;
        // The parent's own extent grows only while conv is 0; the cursor advances in either case.
        if (pe.conv == 0) g->h += h + l.n_vspace;
    } else if (pe.layout == L_HORI) {
        g->nx += w + l.n_hspace + ml + mr;
        if (pe.conv == 0) g->w += w + l.n_hspace;
    } else if (pe.conv == 0) {
        // The extent is measured from the base's own origin, so nxpos and nypos are used and not x
        // and y. Children may overlap or come in any order, hence a maximum and not a sum.
        g->h = std::max(g->h, l.nypos + l.nheight + l.n_vspace);
        g->w = std::max(g->w, l.nxpos + l.nwidth + l.n_hspace);
    }
}

// Appends up to three resources, and the caller's array must have room for them. A colour not set
// is left out, so the widget keeps Motif's default.
void tail_args(void *argp, int *n)
{
    Layer &l = layer();
    Arg *args = static_cast<Arg *>(argp);
    if (l.font_list != nullptr) {
        XtSetArg(args[*n], XmNfontList, l.font_list); (*n)++;
    }
    if (l.colour_set[C_BACK]) {
        XtSetArg(args[*n], XmNbackground, l.colour[C_BACK]); (*n)++;
    }
    if (l.colour_set[C_FORE]) {
        XtSetArg(args[*n], XmNforeground, l.colour[C_FORE]); (*n)++;
    }
}

// Sets the font list and its tag together with the character size that widths and spacings are
// computed from. It does not update the spacings; callers run convert_spacing afterwards.
void load_font()
{
    Layer &l = layer();
    Display *d = static_cast<Display *>(l.display);
    if (d == nullptr) return;
    static const char default_font[] = "*-Helvetica-Bold-R-Normal--14*1";
    XmFontListEntry fe = nullptr;
    if (l.font_set) {
        fe = XmFontListEntryLoad(d, l.font_name, XmFONT_IS_FONT, const_cast<char *>("New_Font"));
        if (fe == nullptr) std::printf(">>>> Font cannot be loaded: %s\n", l.font_name);
    }
    // Also reached when the chosen font could not be loaded, so a wrong name costs a message but
    // not the dialog.
    if (fe == nullptr)
        fe = XmFontListEntryLoad(d, const_cast<char *>(default_font), XmFONT_IS_FONT,
                                 const_cast<char *>("New_Font"));
    XFontStruct *measure = nullptr;
    if (fe != nullptr) {
        XmFontList fl = XmFontListAppendEntry(nullptr, fe);
        // The font list holds its own copy of the entry, so this one can be freed at once.
        XmFontListEntryFree(&fe);
        if (l.font_list != nullptr) XmFontListFree(static_cast<XmFontList>(l.font_list));
        l.font_list = fl;
        l.font_tag = "New_Font";
        XmString s = XmStringCreate(const_cast<char *>("XXXXXXXXXX"), const_cast<char *>("New_Font"));
        Dimension w = 0, h = 0;
        XmStringExtent(fl, s, &w, &h);
        XmStringFree(s);
        l.nhchar = h;
        // Ten letters are measured and divided, which gives an average for proportional fonts: 85
        // pixels become 8.
        l.nwchar = w / 10;
        return;
    }
    // No font of the pattern: keep the default tag and measure the server's
    // fixed font, which every X server has.
    l.font_tag = XmSTRING_DEFAULT_CHARSET;
    measure = XLoadQueryFont(d, "fixed");
    if (measure != nullptr) {
        l.nhchar = measure->ascent + measure->descent;
        l.nwchar = XTextWidth(measure, "XXXXXXXXXX", 10) / 10;
        XFreeFont(d, measure);
    }
}

// ---- option setters of the Motif layer -------------------------------------

void qqdpos(const int *nx, const int *ny)
{
    Layer &l = layer();
    l.nxpos = *nx;
    l.nypos = *ny;
    l.iposop = 1;
    l.icenop = 0;
}

void qqdsiz(const int *nw, const int *nh)
{
    Layer &l = layer();
    l.nwidth = *nw;
    l.nheight = *nh;
    l.isizop = 1;
}

// Index 0 to 3 is left, top, right, bottom, as place_after reads them. Another index is ignored,
// and swgoff relies on that check.
void qqdoff(const int *nval, const int *nmrg)
{
    if (*nmrg >= 0 && *nmrg <= 3) layer().margin[*nmrg] = *nval;
}

void qqdwth(const int *nwth) { layer().ndchar = *nwth; }

void qqsspc(const float *xh, const float *xv)
{
    Layer &l = layer();
    l.x_hspace = *xh;
    l.x_vspace = *xv;
    // Before a display is open there is no character size to convert with; the factors are only
    // stored then.
    if (l.display != nullptr) convert_spacing();
}

void qqsdrw(const float *xf) { layer().xdrwfc = *xf; }

void qqsstp(const float *xs) { layer().xsclstp = *xs; }

// The name is kept for later when the toolkit is not running yet. Otherwise the font is loaded at
// once, and the spacings follow because they depend on its character size.
void qqdfnt(const char *name)
{
    Layer &l = layer();
    std::snprintf(l.font_name, sizeof l.font_name, "%s", name);
    l.font_set = 1;
    if (l.itkini && l.ixwin && l.display != nullptr) {
        load_font();
        convert_spacing();
    }
}

void qqdtit(const char *title)
{
    Layer &l = layer();
    std::snprintf(l.ctitle, sizeof l.ctitle, "%s", title);
    l.ititle = 1;
}

// Takes a copy that the layer owns and releases with delete[] on the next call, so the caller may
// reuse its text.
void qqdhlp(const char *text)
{
    Layer &l = layer();
    const size_t n = std::strlen(text);
    char *copy = new char[n + 1];   // the old text stays when this fails
    std::memcpy(copy, text, n + 1);
    delete[] l.help_text;
    l.help_text = copy;
}

// Class 0 list (AUTO, SCRO, NOSC), 1 box (VERT, HORI), 2 scale (VERT, HORI).
void qqdtyp(const int *cls, const int *val)
{
    Layer &l = layer();
    if (*cls == 0) l.list_type = *val;
    if (*cls == 1) l.box_type = *val;
    // The value counts from 0 with VERT first, while scale_vert is a flag, hence the inversion.
    if (*cls == 2) l.scale_vert = *val == 0 ? 1 : 0;
}

// Class 0 labels, 1 buttons; value 0 LEFT, 1 CENT, 2 RIGH.
void qqdjus(const int *cls, const int *val)
{
    Layer &l = layer();
    if (*cls == 0) l.label_jus = *val;
    else l.button_jus = *val;
}

void qqdopt(const int *val) { layer().icenop = *val; }

void qqdmix(const char *c) { layer().inewln = *c; }

void qqsbfgd(const int *r, const int *g, const int *b, const int *slot)
{
    Layer &l = layer();
    // A negative slot resets the colours: only the flags are cleared, since tail_args reads a
    // colour only when its flag is set.
    if (*slot < 0) {
        for (int &s : l.colour_set) s = 0;
        return;
    }
    const int mode = front().iwgmod, phase = 0;
    // A colour may be chosen before any dialog exists, so start-up phase 0 runs first; ixwin and
    // the display mean something only after it.
    qqdixt(&mode, &phase);
    if (!l.ixwin || l.display == nullptr) return;
    Display *d = static_cast<Display *>(l.display);
    XColor c{};
    // X takes 16 bits per channel: 255 becomes 65535. When the allocation below fails, the slot
    // keeps its former colour.
    c.red = static_cast<unsigned short>(*r / 255.0 * 65535.0);
    c.green = static_cast<unsigned short>(*g / 255.0 * 65535.0);
    c.blue = static_cast<unsigned short>(*b / 255.0 * 65535.0);
    c.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &c)) {
        l.colour[*slot] = c.pixel;
        l.colour_set[*slot] = 1;
    }
}

// 0 NOOK, 1 NOQU, 2 NOHE, 3 OK, 4 QUIT, 5 HELP.
void qqdpop(const int *opt)
{
    Layer &l = layer();
    switch (*opt) {
    case 0: l.iok_pop = 0; break;
    case 1: l.iquit_pop = 0; break;
    case 2: l.ihelp_pop = 0; break;
    case 3: l.iok_pop = 1; break;
    case 4: l.iquit_pop = 1; break;
    case 5: l.ihelp_pop = 1; break;
    default: break;
    }
}

}  // namespace wg

using namespace wg;

namespace {

// Upper-cased first n characters of a class or key word, blank-padded.
void class_word(const char *s, int n, char *out)
{
    // out needs n + 1 bytes. "list" with n = 3 gives "LIS", and "ok" with n = 4 gives "OK" and two
    // blanks, so plain strcmp works on the result.
    int i = 0;
    for (; i < n && s[i] != '\0'; i++) out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    for (; i < n; i++) out[i] = ' ';
    out[n] = '\0';
}

// Positions, sizes, margins and widths in pixels end up in X's 16-bit
// window coordinates, added to and multiplied with each other on the way:
// values beyond that range are refused before they can overflow.
constexpr int kWindowCoordMax = 32767;

bool in_window_range(const char *name, std::initializer_list<int> values)
{
    // Stops at the first bad value. Callers check before they store, so a refused call leaves the
    // old settings as they were.
    for (const int v : values) {
        if (v < -kWindowCoordMax || v > kWindowCoordMax) {
            std::printf(">>>> Bad value in %s!\n", name);
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" {

void swgpos(int nx, int ny)
{
    if (!in_window_range("SWGPOS", {nx, ny})) return;
    qqdpos(&nx, &ny);
}

void swgsiz(int nw, int nh)
{
    if (!in_window_range("SWGSIZ", {nw, nh})) return;
    qqdsiz(&nw, &nh);
}

// All four values are checked in one go, so position and size are either both taken or both left
// alone.
void swgwin(int nx, int ny, int nw, int nh)
{
    if (!in_window_range("SWGWIN", {nx, ny, nw, nh})) return;
    qqdpos(&nx, &ny);
    qqdsiz(&nw, &nh);
}

void swgmrg(int ival, const char *cmrg)
{
    if (missing("SWGMRG", {cmrg})) return;
    // The result counts from 1 in the order of the list, and 0 means no match. "TOP" gives 2 and
    // so sets margin 1.
    const int i = jwgind("LEFT+TOP +RIGH+BOTT", 4, cmrg, "SWGMRG");
    if (i == 0) return;
    if (!in_window_range("SWGMRG", {ival})) return;
    const int m = i - 1;
    qqdoff(&ival, &m);
}

void swgoff(int nval, int nmrg)
{
    if (!in_window_range("SWGOFF", {nval})) return;
    qqdoff(&nval, &nmrg);
}

void swgwth(int nwth)
{
    // Negative widths are percentages, so -100 is the full screen width; 0 would mean no width at
    // all.
    if (nwth == 0 || nwth < -100 || nwth > kWindowCoordMax) {
        std::printf(">>>> Bad value in SWGWTH!\n");
        return;
    }
    qqdwth(&nwth);
}

void swgspc(float xh, float xv)
{
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused too.
    if (!(xh >= -100.001f) || !(xv >= -100.001f)) {
        std::printf(">>>> Bad value in SWGSPC!\n");
        return;
    }
    qqsspc(&xh, &xv);
}

void swgdrw(float xf)
{
    if (!(xf > 0.0f)) {
        std::printf(">>>> Bad value in SWGDRW!\n");
        return;
    }
    qqsdrw(&xf);
}

void swgstp(float xstp)
{
    if (!(xstp > 0.0f)) {
        std::printf(">>>> Bad value in SWGSTP!\n");
        return;
    }
    qqsstp(&xstp);
}

void swgfnt(const char *cfnt, int)
{
    if (missing("SWGFNT", {cfnt})) return;
    char up[9];
    class_word(cfnt, 8, up);
    // The length check accepts only the whole word: class_word looks at eight characters, and a
    // font name that merely begins with STANDARD must go on as a name.
    if (std::strcmp(up, "STANDARD") == 0 && std::strlen(cfnt) == 8) {
        qqdfnt("*-Helvetica-Bold-R-Normal--14*1");
        return;
    }
    char name[132];
    std::snprintf(name, sizeof name, "%s", cfnt);
    qqdfnt(name);
}

void swgtit(const char *ctit)
{
    if (missing("SWGTIT", {ctit})) return;
    qqdtit(ctit);
}

void swghlp(const char *chlp)
try {
    if (missing("SWGHLP", {chlp})) return;
    // The help box shows the separator as a line end.
    std::string text(chlp);
    for (char &c : text)
        if (c == front().nwgmix) c = '\n';
    qqdhlp(text.c_str());
} catch (...) {
    failed("SWGHLP");
}

void swgtyp(const char *copt, const char *cclass)
{
    if (missing("SWGTYP", {copt, cclass})) return;
    char cls[4];
    class_word(cclass, 3, cls);
    int c = -1, v = 0;
    if (std::strcmp(cls, "LIS") == 0) {
        c = 0;
        v = jwgind("AUTO+SCRO+NOSC", 3, copt, "SWGTYP");
    } else if (std::strcmp(cls, "BOX") == 0) {
        c = 1;
        v = jwgind("VERT+HORI", 2, copt, "SWGTYP");
    } else if (std::strcmp(cls, "SCA") == 0) {
        c = 2;
        v = jwgind("VERT+HORI", 2, copt, "SWGTYP");
    } else {
        std::printf(">>>> Warning: Not allowed parameter in SWGTYP! (%s)\n", cclass);
        return;
    }
    if (v == 0) return;
    v--;
    // Both the front end and the layer hold this flag, so it is set in both places with the same
    // inversion.
    if (c == 2) front().scale_vert = v == 0 ? 1 : 0;
    qqdtyp(&c, &v);
}

void swgjus(const char *copt, const char *cclass)
{
    if (missing("SWGJUS", {copt, cclass})) return;
    char cls[4];
    class_word(cclass, 3, cls);
    int c;
    if (std::strcmp(cls, "LAB") == 0) c = 0;
    else if (std::strcmp(cls, "BUT") == 0) c = 1;
    else {
        std::printf(">>>> Warning: Not allowed parameter in SWGJUS! (%s)\n", cclass);
        return;
    }
    const int v = jwgind("LEFT+CENT+RIGH", 3, copt, "SWGJUS");
    if (v == 0) return;
    const int j = v - 1;
    qqdjus(&c, &j);
}

void swgopt(const char *copt, const char *ckey)
{
    if (missing("SWGOPT", {copt, ckey})) return;
    char key[5];
    class_word(ckey, 4, key);
    if (std::strcmp(key, "POSI") == 0) {
        const int v = jwgind("STAN+CENT", 2, copt, "SWGOPT");
        if (v == 0) return;
        const int c = v - 1;
        qqdopt(&c);
    } else if (std::strcmp(key, "MASK") == 0) {
        jwgind("STAN+USER", 2, copt, "SWGOPT");
    } else {
        std::printf(">>>> Warning: Not allowed parameter in SWGOPT! (%s)\n", ckey);
    }
}

void swgmix(const char *cchar, const char *ckey)
{
    if (missing("SWGMIX", {cchar, ckey})) return;
    if (jwgind("SEP ", 1, ckey, "SWGMIX") == 0) return;
    if (cchar[0] == '\0') {
        // An empty separator would make every list one item and every
        // string end at once.
        std::printf(">>>> Warning: Not allowed parameter in SWGMIX! ()\n");
        return;
    }
    // The front end and the layer each keep a separator: swghlp uses the first, the message
    // dialogs use the second. They must change together.
    front().nwgmix = cchar[0];
    qqdmix(cchar);
}

void swgmod(const char *copt)
{
    if (missing("SWGMOD", {copt})) return;
    const int v = jwgind("AUTO+XWIN+ASCI", 3, copt, "SWGMOD");
    // AUTO, XWIN and ASCI are stored as 0, 1 and 2. The value takes effect when a later call
    // passes it to qqdixt.
    if (v != 0) front().iwgmod = v - 1;
}

void swgclr(float xr, float xg, float xb, const char *copt)
{
    if (missing("SWGCLR", {copt})) return;
    const int v = jwgind("BACK+FORE+SCRO+LTEX+RESE", 5, copt, "SWGCLR");
    if (v == 0) return;
    // RESE is handled before the range check, so the three colour values do not matter with it.
    if (v == 5) {
        const int z = 0, slot = -1;
        qqsbfgd(&z, &z, &z, &slot);
        return;
    }
    const float lo = -0.00001f, hi = 1.00001f;
    if (!(xr >= lo && xr <= hi && xg >= lo && xg <= hi && xb >= lo && xb <= hi)) {
        std::printf(">>>> Not allowed parameter in SWGCLR!\n");
        return;
    }
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128. The tolerance above cannot leave 0 to
    // 255, as 1.00001 still gives 255 and -0.00001 gives 0.
    const int r = static_cast<int>(255.0f * xr + 0.5f), g = static_cast<int>(255.0f * xg + 0.5f),
              b = static_cast<int>(255.0f * xb + 0.5f);
    const int slot = v - 1;
    qqsbfgd(&r, &g, &b, &slot);
}

void swgpop(const char *copt)
{
    if (missing("SWGPOP", {copt})) return;
    // The order of the words has to match the case numbers in qqdpop, which are one lower than the
    // result.
    const int v = jwgind("NOOK+NOQU+NOHE+OK  +QUIT+HELP", 6, copt, "SWGPOP");
    if (v == 0) return;
    const int o = v - 1;
    qqdpop(&o);
}
}
