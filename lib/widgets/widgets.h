// Internal routines and state of the dialog widgets.
//
// Two layers: the public front ends (wgini, wglab, swgtyp ...) take their
// arguments by value, check keywords and call the Motif layer (qqdini,
// qqdlab, qqdtyp ...), which takes every argument by address, keeps the
// widget table and talks to Xt and Motif. Without a display the same
// calls run in terminal mode and ask on standard input.
#ifndef TORVEX_WIDGETS_H
#define TORVEX_WIDGETS_H

#include <cstdint>
#include <initializer_list>

// Cursor input inside a draw widget, all arguments by address. Mode 0: x
// holds an X window id; mode stays 0 when a draw widget has that window and
// becomes 1 when none has. Modes 1-3 (one click, clicks, a movement) collect
// window pixel positions into x and y (at most nmax), return their number
// in n and the overflow flag in mode.
void qqdcu1(int *x, int *y, int *nmax, int *n, int *mode);

namespace wg {

constexpr int max_widgets = 200;
constexpr int max_levels = 8;
constexpr int text_size = 257;   // text and file buffers: 256 characters
constexpr int mask_size = 133;   // file masks: 132 characters
constexpr int cmd_size = 133;    // commands of command buttons

// Widget kinds.
enum Kind : int8_t {
    K_MAIN = 0, K_BASE = 1, K_LABEL = 2, K_TOGGLE = 3, K_PUSH = 4, K_CMD = 5, K_LIST = 6,
    K_DLIST = 7, K_BOX = 8, K_TEXT = 9, K_LTEXT = 10, K_STEXT = 11, K_FILE = 12, K_SCALE = 14,
    K_OK = 15, K_QUIT = 16, K_POPUP = 17, K_ENTRY = 18, K_DRAW = 19
};

// Layout of main and base widgets.
enum Layout : int8_t { L_HORI = 0, L_VERT = 1, L_FORM = 2 };

// Geometry record of a main or base widget shown on a display (pixels,
// relative to the dialog's Form); nx, ny place the next child.
struct Geom {
    int32_t x, y, w, h, nx, ny;
};

// A kind-specific value: an int, a float, or a buffer or record. Pointer
// sized, so that buffers fit on 64-bit machines.
union Value {
    int32_t i;
    float f;
    char *buf;
    Geom *geom;
};

using Callback = void (*)();

struct Entry {
    int8_t kind;
    int8_t layout;
    int8_t conv;    // callback convention; geometry flag of main and base widgets
    int8_t level;
    int32_t parent;
    Value v1;
    Value v2;
    Callback cb;
    int32_t cbdata;
    int8_t state;   // 0 active, 1 inactive, 2 invisible
};

// Colours of the widgets: background, foreground, scale trough, labelled
// text field.
enum ColourSlot { C_BACK = 0, C_FORE = 1, C_SCRO = 2, C_LTEX = 3 };

// State of the Motif layer. The toolkit handles are kept as opaque words
// so that this header does not pull in Xt.
struct Layer {
    Entry widgts[max_widgets];
    void *wid[max_widgets];
    int nwid = 0;
    int iwgini = 0;     // 0 none yet, 1 dialog being built or run, 2 ended
    int nlevel = 0;
    int ilang = 0;
    int ixwin = 1;      // display in use
    int itkini = 0;     // toolkit start-up done
    void *display = nullptr;
    void *appcon = nullptr;
    void *app[max_levels + 1] = {};
    void *menu_bar[max_levels + 1] = {};
    void *file_pane[max_levels + 1] = {};
    int ipidx[max_levels + 1] = {};
    int nwids[max_levels + 1] = {};
    bool building[max_levels + 1] = {};   // level started, its wgfin not reached
    int ifilop[max_levels + 1] = {};
    int iloop[max_levels + 1] = {};
    int outer_xmax[max_levels + 1] = {};   // extent of the enclosing level
    int outer_ymax[max_levels + 1] = {};
    // options
    int iposop = 0, isizop = 0, icenop = 0, iceno2 = 0, ireaop = 0;
    int nxpos = 0, nypos = 0, nwidth = 0, nheight = 0;
    int ititle = 0;
    char ctitle[81] = {};
    int iok_pop = 1, iquit_pop = 1, ihelp_pop = 1;
    int margin[4] = {};         // left, top, right, bottom
    int ndchar = 20;
    float x_hspace = 4.0f, x_vspace = 0.5f;
    int n_hspace = 0, n_vspace = 0, n_left = 0, n_top = 0;
    int nxmax = 0, nymax = 0;
    int nxres = 0, nyres = 0, nwchar = 8, nhchar = 14;
    int list_type = 0, box_type = 0, scale_vert = 0;
    int label_jus = 0, button_jus = 0;
    float xdrwfc = 1.0f, xsclstp = -1.0f;
    char font_name[132] = {};
    int font_set = 0;
    void *font_list = nullptr;   // XmFontList when a font is loaded
    const char *font_tag = nullptr;
    unsigned long colour[4] = {};
    int colour_set[4] = {};
    char *help_text = nullptr;
    char inewln = '|';
    // cursor input of draw widgets
    int *cur_x = nullptr, *cur_y = nullptr;
    int cur_max = 0, cur_n = 0, cur_ovf = 0, cur_mode = 0, cur_end = 0;
};

Layer &layer();

// State of the public front ends.
struct Front {
    int iwgini = 0;    // 0 before any dialog, 1 between wgini and wgfin, 2 after
    int iwgmod = 0;    // 0 AUTO, 1 XWIN, 2 ASCI
    int scale_vert = 0;
    char nwgmix = '|';
    char itmbuf[81] = {};
    char filbuf[text_size] = {};
    char txtbuf[133] = {};
};

Front &front();

// ---- table and frame ---------------------------------------------------
void qqdini(const int *layout, const int *mode, int *id, const int *lang);
void qqdfin();
void qqdrea();
void qqdlang(const int *flag);
void qqdixt(const int *mode, const int *phase);
int qqdcip(const int *index, const char *name);
int qqdcid(const int *index, const char *name);
int jwgind(const char *list, int n, const char *keyword, const char *name);

// The table index of a widget ID, -1 for an ID of 0 or below (no index).
inline int index_of(int id) { return id > 0 ? id - 1 : -1; }
// Bad arguments of the public routines: true, after warning 2 under the
// routine's name, when one of the strings is a null pointer.
bool missing(const char *name, std::initializer_list<const void *> strings);
// A public routine that could not finish (no memory): warning 53 under its
// name, so that no exception leaves the library.
void failed(const char *name);

// Takes the next table entry for a widget of a kind in a parent; returns
// its index.
int new_entry(int kind, int parent);
// Frees the buffers and records of entries from..nwid-1.
void free_entries(int from, int to);

// ---- layout -------------------------------------------------------------
// Default widget width in pixels.
int default_width();
// Fills the placement arguments of a new widget in parent p (Arg array as
// opaque pointer, count in/out); the widget's own entry is index self.
void place_args(int p, int self, void *args, int *n);
// Advances the parent's cursor and the dialog extent after creating w.
void place_after(int p, void *w);
// Adds the common resource tail (font list, colours).
void tail_args(void *args, int *n);
// Converts the spacing factors to pixels.
void convert_spacing();

void qqdpos(const int *nx, const int *ny);
void qqdsiz(const int *nw, const int *nh);
void qqdoff(const int *nval, const int *nmrg);
void qqdwth(const int *nwth);
void qqsspc(const float *xh, const float *xv);
void qqsdrw(const float *xf);
void qqsstp(const float *xs);
void qqdfnt(const char *name);
void qqdtit(const char *title);
void qqdhlp(const char *text);
void qqdtyp(const int *cls, const int *val);
void qqdjus(const int *cls, const int *val);
void qqdopt(const int *val);
void qqdmix(const char *c);
void qqsbfgd(const int *r, const int *g, const int *b, const int *slot);
void qqdpop(const int *opt);
// Loads the user font or the default pattern and measures the character
// size (display only).
void load_font();

// ---- creators ------------------------------------------------------------------
// Each takes the parent's widget ID and its arguments by address and returns
// the new widget ID (-1 when refused) in id.
void qqdbas(const int *ip, const int *layout, int *id);
void qqdlab(const int *ip, const char *clab, int *id);
void qqdbut(const int *ip, const char *clab, const int *ival, int *id);
void qqdok(const int *ip, int *id);
void qqdquit(const int *ip, int *id);
void qqdpbut(const int *ip, const char *clab, int *id);
void qqdcmd(const int *ip, const char *clab, const char *ccmd, int *id);
void qqdscl(const int *ip, const char *clab, const float *xmin, const float *xmax, const float *xval,
            const int *ndez, int *id);
void qqdlis(const int *ip, const char *clis, const int *isel, int *id);
void qqddlis(const int *ip, const char *clis, const int *isel, int *id);
void qqdbox(const int *ip, const char *clis, const int *isel, int *id);
void qqdtxt(const int *ip, const char *cstr, int *id);
void qqdltxt(const int *ip, const char *clab, const char *cstr, const int *nwth, int *id);
void qqdfil(const int *ip, const char *clab, const char *cfil, const char *cmask, int *id);
void qqddraw(const int *ip, int *id);
void qqdstxt(const int *ip, const int *nsize, const int *nmax, int *id);
void qqdpup(const int *ip, const char *clab, int *id);
void qqdapp(const int *ip, const char *clab, int *id);
// Makes a compound string with the current font tag (XmString as opaque).
void *make_string(const char *text);

// ---- callbacks --------------------------------------------------------------
void qqdacb(const int *id, const int *conv, Callback fn, const int *data);
void qqdsok();
// Calls the user callback of entry index.
void user_callback(int index);
// Toolkit callbacks, as opaque procedures for the creators.
void cb_ok(void *w, void *client, void *call);
void cb_quit(void *w, void *client, void *call);
void cb_help(void *w, void *client, void *call);
void cb_toggle(void *w, void *client, void *call);
void cb_list(void *w, void *client, void *call);
void cb_radio(void *w, void *client, void *call);
void cb_filemenu(void *w, void *client, void *call);
void cb_value(void *w, void *client, void *call);
void cb_draw(void *w, void *client, void *call);
void ev_motion(void *w, void *client, void *event, char *cont);
// Copies the texts of all text fields up to the current level into their
// buffers.
void copy_fields();
// Runs the event loop until flag becomes nonzero.
void run_loop(const int *flag);
// Snaps a scale value x to the grid old + k * step, ties toward old.
double snap_scale(double x, double old, double step);

// ---- stand-alone dialogs --------------------------------------------------
void qqddms(const char *msg, const int *mode);
void qqddbt(const char *msg, const int *mode, int *ival);
void qqddfl(const char *lab, char *fil, const char *mask, const int *mode);
void qqddls(const char *lab, const char *list, const int *mode, int *isel);
void qqddtx(const char *lab, char *str, const int *mode);
void qqdmsg(const char *msg);

// ---- values ------------------------------------------------------------------
int qqdnls(const char *list);
const char *qqdcls(const char *list, int n);
void qqdatt(const int *id, const char *val, const int *opt);
void qqdcact(int index, int state);

// ---- terminal mode ----------------------------------------------------------
// Reads one answer line of at most max characters (the rest of a longer
// line is discarded); false at the end of the input.
bool read_answer(char *buf, int max);
int ask_yes_no(const char *prompt, int dflt);
float ask_scale(const char *title, float xmin, float xmax, float xval);
int ask_list(const char *list, int isel, const char *label);
void ask_text(char *buf, int size, const char *label, int style, int maxread);

}  // namespace wg

#endif
