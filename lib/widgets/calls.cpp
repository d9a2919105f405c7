// The public routines of the dialog widgets as the library exports them:
// each loads the window module on first use and calls the module's
// routine. Without the module no dialog can be shown: a creator refuses
// its widget (-1), a getter gives 0 and leaves a text buffer as it is, a
// stand-alone dialog returns its default, and the setters do nothing.
#include "devices/x11module.h"
#include "torvex.h"

namespace {

// Gives C callers plain functions and passes each call on through a table of function pointers
// obtained from x11_module(). Every function asks for the table anew, tests the pointer and
// forwards its arguments unchanged, so this code keeps no state of its own and checks no ID,
// string or number. In a function that returns a value, the last line runs only when the pointer
// is null. A new routine needs both a member in X11ModuleTable and a wrapper here, with a fallback
// that suits its kind.
const X11ModuleTable *widgets() { return x11_module(); }

}  // namespace

extern "C" {

// The fallback is the caller's own ival, so a program cannot tell from the result alone whether a
// dialog was shown or the default came straight back.
int dwgbut(const char *question, int ival)
{
    if (const X11ModuleTable *m = widgets()) return m->dwgbut(question, ival);
    return ival;
}

// Without the table the result is the same pointer the caller passed as file, not a copy. It stays
// valid only as long as that argument does, and a null argument comes back as null.
const char *dwgfil(const char *label, const char *file, const char *mask)
{
    if (const X11ModuleTable *m = widgets()) return m->dwgfil(label, file, mask);
    return file;
}

// The fallback returns isel unchecked: with a list of three items and isel 7, the caller gets 7
// back.
int dwglis(const char *label, const char *list, int isel)
{
    if (const X11ModuleTable *m = widgets()) return m->dwglis(label, list, isel);
    return isel;
}

void dwgmsg(const char *message)
{
    if (const X11ModuleTable *m = widgets()) m->dwgmsg(message);
}

const char *dwgtxt(const char *label, const char *text)
{
    if (const X11ModuleTable *m = widgets()) return m->dwgtxt(label, text);
    return text;
}

// The fallback 0 is an ordinary int, so it does not by itself tell the caller that the table was
// absent.
int gwgatt(int id, const char *option)
{
    if (const X11ModuleTable *m = widgets()) return m->gwgatt(id, option);
    return 0;
}

int gwgbox(int id)
{
    if (const X11ModuleTable *m = widgets()) return m->gwgbox(id);
    return 0;
}

int gwgbut(int id)
{
    if (const X11ModuleTable *m = widgets()) return m->gwgbut(id);
    return 0;
}

// There is no return value to signal a missing table. A caller that reads the buffer afterwards
// must therefore have put a terminated string into it before the call.
void gwgfil(int id, char *file)
{
    if (const X11ModuleTable *m = widgets()) m->gwgfil(id, file);
}

int gwglis(int id)
{
    if (const X11ModuleTable *m = widgets()) return m->gwglis(id);
    return 0;
}

// A result of 0.0 can be a real scale position as well as the fallback, so it is no test for the
// module.
float gwgscl(int id)
{
    if (const X11ModuleTable *m = widgets()) return m->gwgscl(id);
    return 0.0f;
}

// As with gwgfil, the buffer keeps its earlier contents when the table is null, so it has to be
// initialised by the caller.
void gwgtxt(int id, char *text)
{
    if (const X11ModuleTable *m = widgets()) m->gwgtxt(id, text);
}

// Falls back to -1, unlike the other integer getters here, which fall back to 0.
int gwgxid(int id)
{
    if (const X11ModuleTable *m = widgets()) return m->gwgxid(id);
    return -1;
}

// List building goes through the module too: without it the item is not appended, and a later
// itmcnt also falls back.
void itmcat(char *list, const char *item)
{
    if (const X11ModuleTable *m = widgets()) m->itmcat(list, item);
}

// With the fallback 0, a loop from 1 to the item count does not run at all.
int itmcnt(const char *list)
{
    if (const X11ModuleTable *m = widgets()) return m->itmcnt(list);
    return 0;
}

// The fallback is an empty string literal, not null, so the caller can read it at once but must
// neither write to it nor free it.
const char *itmstr(const char *list, int nidx)
{
    if (const X11ModuleTable *m = widgets()) return m->itmstr(list, nidx);
    return "";
}

void msgbox(const char *message)
{
    if (const X11ModuleTable *m = widgets()) m->msgbox(message);
}

void reawgt(void)
{
    if (const X11ModuleTable *m = widgets()) m->reawgt();
}

void sendmb(void)
{
    if (const X11ModuleTable *m = widgets()) m->sendmb();
}

void sendok(void)
{
    if (const X11ModuleTable *m = widgets()) m->sendok();
}

void swgatt(int id, const char *value, const char *option)
{
    if (const X11ModuleTable *m = widgets()) m->swgatt(id, value, option);
}

void swgbox(int id, int isel)
{
    if (const X11ModuleTable *m = widgets()) m->swgbox(id, isel);
}

void swgbut(int id, int ival)
{
    if (const X11ModuleTable *m = widgets()) m->swgbut(id, ival);
}

// The function pointer is handed on and not kept here. When the table is null the registration is
// lost, and a later successful load does not bring it back.
void swgcb(int id, void (*routine)(int, int), int data)
{
    if (const X11ModuleTable *m = widgets()) m->swgcb(id, routine, data);
}

void swgcbk(int id, void (*routine)(int))
{
    if (const X11ModuleTable *m = widgets()) m->swgcbk(id, routine);
}

void swgclr(float xr, float xg, float xb, const char *option)
{
    if (const X11ModuleTable *m = widgets()) m->swgclr(xr, xg, xb, option);
}

void swgdrw(float xf)
{
    if (const X11ModuleTable *m = widgets()) m->swgdrw(xf);
}

void swgfil(int id, const char *file)
{
    if (const X11ModuleTable *m = widgets()) m->swgfil(id, file);
}

void swgfnt(const char *font, int nsize)
{
    if (const X11ModuleTable *m = widgets()) m->swgfnt(font, nsize);
}

void swghlp(const char *help)
{
    if (const X11ModuleTable *m = widgets()) m->swghlp(help);
}

void swgjus(const char *option, const char *cls)
{
    if (const X11ModuleTable *m = widgets()) m->swgjus(option, cls);
}

void swglis(int id, int isel)
{
    if (const X11ModuleTable *m = widgets()) m->swglis(id, isel);
}

void swgmix(const char *chr, const char *key)
{
    if (const X11ModuleTable *m = widgets()) m->swgmix(chr, key);
}

// Settings made while the table is null are dropped, not queued, because nothing in this layer
// remembers them.
void swgmod(const char *mode)
{
    if (const X11ModuleTable *m = widgets()) m->swgmod(mode);
}

void swgmrg(int ival, const char *margin)
{
    if (const X11ModuleTable *m = widgets()) m->swgmrg(ival, margin);
}

void swgoff(int nval, int nmrg)
{
    if (const X11ModuleTable *m = widgets()) m->swgoff(nval, nmrg);
}

void swgopt(const char *option, const char *key)
{
    if (const X11ModuleTable *m = widgets()) m->swgopt(option, key);
}

void swgpop(const char *option)
{
    if (const X11ModuleTable *m = widgets()) m->swgpop(option);
}

void swgpos(int nx, int ny)
{
    if (const X11ModuleTable *m = widgets()) m->swgpos(nx, ny);
}

void swgscl(int id, float xval)
{
    if (const X11ModuleTable *m = widgets()) m->swgscl(id, xval);
}

void swgsiz(int nw, int nh)
{
    if (const X11ModuleTable *m = widgets()) m->swgsiz(nw, nh);
}

void swgspc(float xh, float xv)
{
    if (const X11ModuleTable *m = widgets()) m->swgspc(xh, xv);
}

void swgstp(float xstp)
{
    if (const X11ModuleTable *m = widgets()) m->swgstp(xstp);
}

void swgtit(const char *title)
{
    if (const X11ModuleTable *m = widgets()) m->swgtit(title);
}

void swgtxt(int id, const char *text)
{
    if (const X11ModuleTable *m = widgets()) m->swgtxt(id, text);
}

void swgtyp(const char *option, const char *cls)
{
    if (const X11ModuleTable *m = widgets()) m->swgtyp(option, cls);
}

void swgwin(int nx, int ny, int nw, int nh)
{
    if (const X11ModuleTable *m = widgets()) m->swgwin(nx, ny, nw, nh);
}

void swgwth(int nwth)
{
    if (const X11ModuleTable *m = widgets()) m->swgwth(nwth);
}

// The creators from here on return -1 as their refusal. Real IDs are positive, so a caller can
// test the sign before using the result as a parent.
int wgapp(int ip, const char *label)
{
    if (const X11ModuleTable *m = widgets()) return m->wgapp(ip, label);
    return -1;
}

int wgbas(int ip, const char *layout)
{
    if (const X11ModuleTable *m = widgets()) return m->wgbas(ip, layout);
    return -1;
}

int wgbox(int ip, const char *list, int isel)
{
    if (const X11ModuleTable *m = widgets()) return m->wgbox(ip, list, isel);
    return -1;
}

int wgbut(int ip, const char *label, int ival)
{
    if (const X11ModuleTable *m = widgets()) return m->wgbut(ip, label, ival);
    return -1;
}

int wgcmd(int ip, const char *label, const char *command)
{
    if (const X11ModuleTable *m = widgets()) return m->wgcmd(ip, label, command);
    return -1;
}

int wgdlis(int ip, const char *list, int isel)
{
    if (const X11ModuleTable *m = widgets()) return m->wgdlis(ip, list, isel);
    return -1;
}

int wgdraw(int ip)
{
    if (const X11ModuleTable *m = widgets()) return m->wgdraw(ip);
    return -1;
}

int wgfil(int ip, const char *label, const char *file, const char *mask)
{
    if (const X11ModuleTable *m = widgets()) return m->wgfil(ip, label, file, mask);
    return -1;
}

// Returns at once when the table is null, so the program simply runs on to the statement after the
// call.
void wgfin(void)
{
    if (const X11ModuleTable *m = widgets()) m->wgfin();
}

// A -1 from here is not remembered: the next creator asks for the table again and decides for
// itself.
int wgini(const char *layout)
{
    if (const X11ModuleTable *m = widgets()) return m->wgini(layout);
    return -1;
}

int wglab(int ip, const char *label)
{
    if (const X11ModuleTable *m = widgets()) return m->wglab(ip, label);
    return -1;
}

int wglis(int ip, const char *list, int isel)
{
    if (const X11ModuleTable *m = widgets()) return m->wglis(ip, list, isel);
    return -1;
}

int wgltxt(int ip, const char *label, const char *text, int nwth)
{
    if (const X11ModuleTable *m = widgets()) return m->wgltxt(ip, label, text, nwth);
    return -1;
}

int wgok(int ip)
{
    if (const X11ModuleTable *m = widgets()) return m->wgok(ip);
    return -1;
}

int wgpbut(int ip, const char *label)
{
    if (const X11ModuleTable *m = widgets()) return m->wgpbut(ip, label);
    return -1;
}

int wgpop(int ip, const char *label)
{
    if (const X11ModuleTable *m = widgets()) return m->wgpop(ip, label);
    return -1;
}

int wgquit(int ip)
{
    if (const X11ModuleTable *m = widgets()) return m->wgquit(ip);
    return -1;
}

// The order of xmin, xval and xmax is not tested at this level; the values go on just as the
// caller gave them.
int wgscl(int ip, const char *label, float xmin, float xmax, float xval, int ndez)
{
    if (const X11ModuleTable *m = widgets()) return m->wgscl(ip, label, xmin, xmax, xval, ndez);
    return -1;
}

int wgstxt(int ip, int nsize, int nmax)
{
    if (const X11ModuleTable *m = widgets()) return m->wgstxt(ip, nsize, nmax);
    return -1;
}

int wgtxt(int ip, const char *text)
{
    if (const X11ModuleTable *m = widgets()) return m->wgtxt(ip, text);
    return -1;
}

}  // extern "C"
