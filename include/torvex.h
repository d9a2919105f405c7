/* TORVEX: public routines of the plotting library.
 *
 * Every routine works on the one state record of the library. Routines are
 * grouped by subsystem; each checks the level at which it may be called and
 * reports bad arguments as numbered warnings on the message stream.
 */
#ifndef TORVEX_H
#define TORVEX_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The routines declared here are the library's interface: the shared
 * library exports them and nothing else (it is built with hidden
 * visibility). */
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif

/* ---- Kernel: plot start and end, messages ---------------------------- */
void metafl(const char *keyword);
void tvxini(void);
void tvxfin(void);
void erase(void);
void errdev(const char *keyword);
void errfil(const char *name);
void errmod(const char *kind, const char *mode);
void nochek(void);
void unit(FILE *stream);
FILE *getuni(void);
int getlev(void);
float getver(void);
int getplv(void);
void dattim(char *date, char *time);
void upstr(char *s);
int trmlen(const char *s);

/* ---- Kernel: attributes and reset ------------------------------------- */
void reset(const char *keyword);
void resatt(void);

/* ---- Kernel: colours -------------------------------------------------- */
void setvlt(const char *keyword);
void myvlt(const float *r, const float *g, const float *b, int n);
void setind(int index, float r, float g, float b);
void setrgb(float r, float g, float b);
void setclr(int n);
void color(const char *keyword);
void clrcyc(int index, int colour);
void revscr(void);
int getclr(void);
void getrgb(float *r, float *g, float *b);
void getind(int index, float *r, float *g, float *b);
const char *getvlt(void);
void hsvrgb(float h, float s, float v, float *r, float *g, float *b);
void rgbhsv(float r, float g, float b, float *h, float *s, float *v);
void clrmod(const char *keyword);
void scrmod(const char *keyword);

/* ---- Kernel: page ----------------------------------------------------- */
void setpag(const char *keyword);
void page(int width, int height);
void units(const char *keyword);
void sclfac(float factor);
void sclmod(const char *keyword);
void pagmod(const char *keyword);
void pagorg(const char *keyword);
void origin(int x, int y);
void getor(int *x, int *y);
void getpag(int *width, int *height);
void clpwin(int x, int y, int width, int height);
void clpbor(const char *keyword);
void clpmod(const char *keyword);
void noclip(void);
void getclp(int *x, int *y, int *width, int *height);
void newpag(void);
void pagfll(int colour);
void paghdr(const char *text1, const char *text2, int corner, int direction);

/* ---- Kernel: drawing pipeline ------------------------------------------- */
void line(int nx1, int ny1, int nx2, int ny2);
void pagera(void);

/* ---- Kernel: line styles and fills -------------------------------------- */
void lintyp(int n);
void solid(void);
void dot(void);
void dash(void);
void chndsh(void);
void chndot(void);
void dashm(void);
void dotl(void);
void dashl(void);
void myline(const int *lengths, int n);
void linwid(int n);
void penwid(float width);
void lncap(const char *keyword);
void lnjoin(const char *keyword);
void lnmlt(float factor);
void thkcrv(int n);
void chncrv(const char *keyword);
void gapcrv(float gap);
void lincyc(int index, int style);
void marker(int n);
void hsymbl(int size);
void incmrk(int n);
void inccrv(int n);
void mysymb(const float *xs, const float *ys, int n, int isym, int mode);
void neglog(float e);
void noarln(void);
void polcrv(const char *keyword);
void symrot(float angle);
int getlin(void);
int getpat(void);
void getsym(int *n, int *size);
int gettyp(void);
void shdpat(int n);
void mypat(int angle, int type, int density, int cross);
void patcyc(int index, int code);
void areaf(const int *ix, const int *iy, int n);

/* ---- Kernel: shapes, symbols and vectors ---------------------------------- */
void strtpt(float x, float y);
void connpt(float x, float y);
void xmove(float x, float y);
void xdraw(float x, float y);
void circle(int x, int y, int r);
void ellips(int x, int y, int a, int b);
void arcell(int x, int y, int a, int b, float alpha, float beta, float theta);
void pie(int x, int y, int r, float alpha, float beta);
void circsp(int n);
void rectan(int x, int y, int w, int h);
void rndrec(int x, int y, int w, int h, int k);
void recfll(int x, int y, int w, int h, int colour);
void point(int x, int y, int w, int h, int colour);
void trifll(const float *x, const float *y);
void sector(int x, int y, int r1, int r2, float alpha, float beta, int colour);
void symbol(int n, int x, int y);
void vector(int x1, int y1, int x2, int y2, int kind);
void windbr(float v, int x, int y, int length, float angle);

/* ---- Kernel: shapes in user coordinates (inside an axis system) ------------ */
void rlstrt(float x, float y);
void rlconn(float x, float y);
void rline(float x1, float y1, float x2, float y2);
void rlarea(const float *x, const float *y, int n);
void rlcirc(float x, float y, float r);
void rlpie(float x, float y, float r, float alpha, float beta);
void rlell(float x, float y, float a, float b);
void rlarc(float x, float y, float a, float b, float alpha, float beta, float theta);
void rlrec(float x, float y, float w, float h);
void rlrnd(float x, float y, float w, float h, int k);
void rlsymb(int n, float x, float y);
void rlvec(float x1, float y1, float x2, float y2, int kind);
void rlwind(float v, float x, float y, int length, float angle);
void rlmess(const char *text, float x, float y);
void rlnumb(float value, int ndig, float x, float y);
void rlpoin(float x, float y, int w, int h, int colour);
void rlsec(float x, float y, float r1, float r2, float alpha, float beta, int colour);
void shdcrv(const float *xa, const float *ya, int na, const float *xb, const float *yb, int nb);
void field(const float *x1, const float *y1, const float *x2, const float *y2, int n, int kind);
void errbar(const float *x, const float *y, const float *e1, const float *e2, int n);

/* ---- Kernel: file units and byte utilities ------------------------------ */
/* Binary files by unit number 0..99; the data routines return -1 for a
 * unit that is not open. */
int openfl(const char *name, int unit, int mode);
int closfl(int unit);
int readfl(int unit, char *buffer, int n);
int writfl(int unit, const char *buffer, int n);
int skipfl(int unit, int n);
int posifl(int unit, int position);
int tellfl(int unit);
void swapi2(short *words, int n);
void swapi4(int *words, int n);
short bitsi2(int nbits, short value, int lshift, short target, int rshift);
int bitsi4(int nbits, int value, int lshift, int target, int rshift);

/* ---- Kernel: shielded regions ------------------------------------------- */
void shlrec(int x, int y, int w, int h);
void shlrct(int x, int y, int w, int h, float angle);
void shlcir(int x, int y, int r);
void shlell(int x, int y, int a, int b, float angle);
void shlpie(int x, int y, int r, float a1, float a2);
void shlpol(const int *ix, const int *iy, int n);
void shldel(int id);
void shlres(int n);
void shlvis(int id, const char *keyword);
int shlind(void);
void shield(const char *source, const char *mode);
void sortr2(float *x, float *y, int n, const char *opt);

/* ---- Output devices ----------------------------------------------------- */
void sendbf(void);

/* ---- Output devices: file formats, output options and included files ----- */
void cgmpic(const char *name);
void cgmver(int version);
void cgmbgd(float r, float g, float b);
void wmfmod(const char *mode, const char *key);
void setfil(const char *name);
const char *getfil(void);
const char *getmfl(void);
void filmod(const char *mode);
void filbox(int x, int y, int w, int h);
void filclr(const char *mode);
void hworig(int x, int y);
void hwpage(int w, int h);
void symfil(const char *device, const char *option);
void incfil(const char *name);

/* ---- Output devices: raster and SVG --------------------------------------- */
void rtiff(const char *name);
void rpng(const char *name);
void rppm(const char *name);
void rbmp(const char *name);
void rgif(const char *name);
int rbfpng(char *buffer, int size);
void tifmod(int value, const char *unit, const char *key);
void pngmod(const char *mode, const char *key);
void gifmod(const char *mode, const char *key);
void imgfmt(const char *format);

/* ---- Output devices: pixel mode, z-buffer and pictures -------------------- */
/* Arrays hold one byte a pixel (a colour index) in image mode IND and three
 * (red, green, blue) in image mode RGB; rectangles row after row. */
void imgini(void);
void imgfin(void);
void imgmod(const char *mode);
void imgbox(int x, int y, int w, int h);
void imgsiz(int w, int h);
void wpixel(int x, int y, int colour);
void wpxrow(const unsigned char *array, int x, int y, int n);
void wpixls(const unsigned char *array, int x, int y, int w, int h);
void rpixel(int x, int y, int *colour);
void rpxrow(unsigned char *array, int x, int y, int n);
void rpixls(unsigned char *array, int x, int y, int w, int h);
void rimage(const char *name);
void wimage(const char *name);
int zbfini(void);
void zbffin(void);
void wtiff(const char *name);
void tiforg(int x, int y);
void tifwin(int x, int y, int w, int h);

/* ---- Output devices: PostScript and PDF ---------------------------------- */
void pdfmod(const char *mode, const char *key);
int pdfbuf(char *buffer, int size);

/* ---- Output devices: windows ---------------------------------------------- */
void window(int nx, int ny, int nw, int nh);
void winsiz(int nw, int nh);
void winmod(const char *keyword);
void winkey(const char *keyword);
void winopt(int value, const char *keyword);
void winapp(const char *keyword);
void x11mod(const char *keyword);
void csruni(const char *keyword);
void csrtyp(const char *keyword);
void setxid(int id, const char *keyword);
void setcbk(void (*fn)(float *x, float *y), const char *keyword);
void opnwin(int n);
void clswin(int n);
void selwin(int n);
int winid(void);
void wintit(const char *title);
void getwin(int *nx, int *ny, int *nw, int *nh);
void getscr(int *nw, int *nh);
int getbpp(void);
const char *getdsp(void);
int getxid(const char *keyword);
void csrpt1(int *x, int *y);
void csrpts(int *x, int *y, int nmax, int *n, int *status);
void csrmov(int *x, int *y, int nmax, int *n, int *status);

/* ---- Text: fonts, strings and numbers -------------------------------------- */
void tvxalf(void);
void complx(void);
void simplx(void);
void duplx(void);
void triplx(void);
void gothic(void);
void helve(void);
void helves(void);
void serif(void);
void messag(const char *text, int nx, int ny);
int nlmess(const char *text);
void height(int n);
void angle(int n);
void number(float x, int ndig, int nx, int ny);
int nlnumb(float x, int ndig);
int fcha(float x, int ndig, char *buffer);
int flen(float x, int ndig);
int intcha(int i, char *buffer);
int intlen(int i);

/* ---- Text: settings ------------------------------------------------------- */
void basalf(const char *name);
void chacod(const char *name);
void chaang(float a);
void chaspc(float x);
void chawth(float x);
void fixspc(float x);
void frmess(int n);
void linesp(float x);
void setbas(float x);
void setexp(float x);
void txtjus(const char *name);
void texmod(const char *name);
void texopt(const char *onoff, const char *option);
void mixalf(void);
void newmix(void);
void setmix(const char *c, const char *name);
void eushft(const char *name, const char *c);
void shdcha(void);
void smxalf(const char *name, const char *c1, const char *c2, int n);
void numfmt(const char *name);
void numode(const char *dec, const char *group, const char *sign, const char *equal);
const char *getalf(void);
int getang(void);
int gethgt(void);
const char *getmix(const char *name);
const char *getshf(const char *name);
int gmxalf(const char *name, char *c1, char *c2);

/* ---- Text: hardware fonts ------------------------------------------------- */
void psfont(const char *name);
void x11fnt(const char *name, const char *charset);
void bmpfnt(const char *keyword);
void winfnt(void);
void hwfont(void);

/* ---- 2-D axis systems ------------------------------------------------------ */
void graf(float xa, float xe, float xor_, float xstep, float ya, float ye, float yor, float ystep);
void endgrf(void);
void setscl(const float *values, int n, const char *axes);
void scale(const char *type, const char *axes);
float xposn(float x);
float yposn(float y);
int nxposn(float x);
int nyposn(float y);
float x2dpos(float x, float y);
float y2dpos(float x, float y);
void pos2pt(float x, float y, float *xp, float *yp);
void trfrel(float *x, float *y, int n);
float xinvrs(int nx);
float yinvrs(int ny);
void trfco1(float *x, int n, const char *cfrom, const char *cto);
void trfco2(float *x, float *y, int n, const char *cfrom, const char *cto);
void trfco3(float *x, float *y, float *z, int n, const char *cfrom, const char *cto);
void labels(const char *type, const char *target);
void labmod(const char *key, const char *value, const char *axes);
void digits(int n, const char *target);
void labdig(int n, const char *target);
void intax(void);
void labdis(int n, const char *target);
void labjus(const char *key, const char *axes);
void labpos(const char *key, const char *target);
void labtyp(const char *key, const char *target);
void labclr(int colour, const char *target);
void mylab(const char *text, int i, const char *axes);
void logtic(const char *key);
void expzlb(const char *key);
void timopt(void);
void polar(float xe, float xor_, float xstep, float yor, float ystep);
void polmod(const char *cpos, const char *cdir);
void grdpol(int nrad, int nang);
void axslen(int nx, int ny);
void axspos(int nx, int ny);
void axsorg(int nx, int ny);
void axstyp(const char *key);
void setgrf(const char *c1, const char *c2, const char *c3, const char *c4);
void nograf(void);
void ax2grf(void);
void center(void);
void frame(int n);
void frmclr(int n);
void axsbgd(int n);
void axclrs(int n, const char *key, const char *axes);
void axends(const char *key, const char *axes);
void axsscl(const char *key, const char *axes);
void ticks(int n, const char *axes);
void ticlen(int major, int minor);
void ticpos(const char *key, const char *axes);
void ticmod(const char *key, const char *axes);
void name(const char *text, const char *axes);
void namdis(int n, const char *axes);
void namjus(const char *key, const char *axes);
void hname(int n);
void noline(const char *axes);
void rgtlab(void);
void rvynam(void);
void grace(int n);
void getlen(int *nx, int *ny, int *nz);
void getpos(int *nx, int *ny);
void getscl(int *ix, int *iy, int *iz);
void gettic(int *nx, int *ny, int *nz);
void gettcl(int *nmaj, int *nmin);
void getsp1(int *nx, int *ny, int *nz);
void getsp2(int *nx, int *ny, int *nz);
void getdig(int *nx, int *ny, int *nz);
void getlab(char *cx, char *cy, char *cz);
void getvk(int *nytit, int *nxbar, int *nybar);
void getgrf(float *a, float *e, float *first, float *step, const char *axis);
void xaxis(float a, float e, float first, float step, int n, const char *name, int side, int nx, int ny);
void xaxlg(float a, float e, float first, float step, int n, const char *name, int side, int nx, int ny);
void yaxis(float a, float e, float first, float step, int n, const char *name, int side, int nx, int ny);
void yaxlg(float a, float e, float first, float step, int n, const char *name, int side, int nx, int ny);
void grid(int nx, int ny);
void axgit(void);
void xaxgit(void);
void yaxgit(void);
void cross(void);
void xcross(void);
void ycross(void);
void box2d(void);
void titlin(const char *text, int n);
void title(void);
void titjus(const char *key);
void lfttit(void);
void titpos(const char *key);
void htitle(int n);
void vkytit(int n);
void addlab(const char *text, float v, int itick, const char *axis);
void basdat(int day, int month, int year);
int incdat(int day, int month, int year);
void trfdat(int n, int *day, int *month, int *year);
int nwkday(int day, int month, int year);

/* ---- Base transformation ------------------------------------------------------ */
void trfres(void);
void trfshf(int nx, int ny);
void trfscl(float xs, float ys);
void trfrot(float angle, int nx, int ny);

/* ---- Charts: curves ---------------------------------------------------------- */
void curve(const float *x, const float *y, int n);
void chnatt(void);
void barwth(float w);
void splmod(int order, int npts);
void spline(const float *x, const float *y, int n, float *xs, float *ys, int *ns);

/* ---- Numeric routines for data ------------------------------------------------ */
void bezier(const float *xray, const float *yray, int nray, float *x, float *y, int n);
void circ3p(float x1, float y1, float x2, float y2, float x3, float y3, float *xm, float *ym, float *r);
float moment(const float *x, int n, const char *keyword);
void histog(const float *x, int n, float *xh, float *yh, int *nh);
void sortr1(float *x, int n, const char *order);
void trfmat(const float *zmat, int nx, int ny, float *zmat2, int mx, int my);
void mdfmat(int ix, int iy, float weight);
void getmat(const float *x, const float *y, const float *z, int n, float *zmat, int nx, int ny, float zval,
            int *imat, float *wmat);

/* ---- 3-D axis systems ---------------------------------------------------------- */
void graf3d(float xa, float xe, float xor_, float xstp, float ya, float ye, float yor, float ystp, float za, float ze,
            float zor, float zstp);
void axis3d(float x, float y, float z);
void ax3len(int nx, int ny, int nz);
void view3d(float x, float y, float z, const char *kind);
void vfoc3d(float x, float y, float z, const char *kind);
void vup3d(float a);
void vang3d(float a);
void vclp3d(float front, float back);
void clip3d(const char *keyword);
void labl3d(const char *keyword);
void flab3d(void);
void pos3pt(float x, float y, float z, float *xb, float *yb, float *zb);
void rel3pt(float x, float y, float z, float *xp, float *yp);
void abs3pt(float x, float y, float z, float *xp, float *yp);
float x3dpos(float x, float y, float z);
float y3dpos(float x, float y, float z);
float z3dpos(float x, float y, float z);
float x3dabs(float x, float y, float z);
float y3dabs(float x, float y, float z);
float x3drel(float x, float y, float z);
float y3drel(float x, float y, float z);
void strt3d(float x, float y, float z);
void conn3d(float x, float y, float z);
void box3d(void);
void vectr3(float x1, float y1, float z1, float x2, float y2, float z2, int ivec);
void zbflin(float x1, float y1, float z1, float x2, float y2, float z2);
void zbftri(const float *x, const float *y, const float *z, const int *ic);
void sphe3d(float xm, float ym, float zm, float r, int n, int m);
void light(const char *keyword);
void litmod(int n, const char *keyword);
void litpos(int n, float x, float y, float z, const char *keyword);
void litopt(int n, float value, const char *keyword);
void matopt(float value, const char *keyword);
int getlit(float x, float y, float z, float xn, float yn, float zn);

/* ---- Charts: bar graphs ------------------------------------------------------ */
void bars(float *x, float *y1, float *y2, int n);
void bars3d(const float *x, const float *y, const float *z1, const float *z2, const float *xw, const float *yw,
            const int *ic, int n);
void bargrp(int n, float gap);
void barpos(const char *keyword);
void barbor(int colour);
void barclr(int c1, int c2, int c3);
void barmod(const char *mode, const char *option);
void baropt(float depth, float angle);
void bartyp(const char *keyword);
void chnbar(const char *keyword);

/* ---- Charts: pie charts -------------------------------------------------------- */
void piegrf(const char *cbuf, int nlin, const float *x, int n);
void piebor(int colour);
void pieclr(const int *c1, const int *c2, int n);
void pieexp(void);
void pielab(const char *text, const char *where);
void pieopt(float thick, float angle);
void pietyp(const char *keyword);
void pievec(int ivec, const char *keyword);
void chnpie(const char *keyword);
/* Called once for every segment before it is drawn; the library's own
 * version does nothing. A program may define its own to change the radius,
 * the explosion offset, the mid angle, the label shift and whether the
 * segment and its label are drawn. */
void usrpie(int iseg, float xdat, float xper, int *nrad, int *noff, float *angle, int *nvy, int *idrw, int *iann);

/* ---- Charts: legends ------------------------------------------------------------ */
void legini(char *cbuf, int nlin, int nmaxln);
void leglin(char *cbuf, const char *text, int ilin);
void legend(const char *cbuf, int ncor);
int nxlegn(const char *cbuf);
int nylegn(const char *cbuf);
void legtit(const char *text);
void legpos(int nx, int ny);
void legopt(float f1, float f2, float f3);
void legclr(void);
void mixleg(void);
void legpat(int ityp, int ithk, int isym, int iclr, int ipat, int ilin);

/* ---- Charts: quick plots and logos -------------------------------------------- */
/* A whole chart in one call; matrices hold z[i * ny + j]. */
void qplot(const float *x, const float *y, int n);
void qplsca(const float *x, const float *y, int n);
void qplpie(const float *x, int n);
void qplbar(const float *y, int n);
void qplclr(const float *z, int nx, int ny);
void qplsur(const float *z, int nx, int ny);
void qplcon(const float *z, int nx, int ny, int nlev);
void roqupl(int icor);
void rqlclr(int ibg, int ifg);
void colrql(int ibg, int ifg);
void rqlang(float angle);
void rqlpos(int nx, int ny);
void rqlcor(int nx, int ny);
void rqlsiz(int n);
void nofill(void);
void rqslogo(int nx, int ny, int nsize, const char *copt);

/* ---- 3-D axis systems, colour plots and contours ------------------------------- */
void graf3(float xa, float xe, float xor_, float xstp, float ya, float ye, float yor, float ystp,
           float za, float ze, float zor, float zstp);
void autres(int ixdim, int iydim);
void crvmat(const float *zmat, int nx, int ny, int ixpts, int iypts);
void surmat(const float *zmat, int nx, int ny, int ixpts, int iypts);
void conmat(const float *zmat, int nx, int ny, float zlev);

/* ---- Dialog widgets --------------------------------------------------------- */
/* A dialog: wgini makes the main widget, the creators add widgets to it (each
 * returns its widget ID, -1 when refused) and wgfin shows the dialog until OK.
 * Without a display the creators ask on standard input. */
int wgini(const char *layout);
void wgfin(void);
void reawgt(void);
int wgbas(int ip, const char *layout);
int wglab(int ip, const char *label);
int wgbut(int ip, const char *label, int ival);
int wgok(int ip);
int wgquit(int ip);
int wgpbut(int ip, const char *label);
int wgcmd(int ip, const char *label, const char *command);
int wgscl(int ip, const char *label, float xmin, float xmax, float xval, int ndez);
int wglis(int ip, const char *list, int isel);
int wgdlis(int ip, const char *list, int isel);
int wgbox(int ip, const char *list, int isel);
int wgtxt(int ip, const char *text);
int wgltxt(int ip, const char *label, const char *text, int nwth);
int wgfil(int ip, const char *label, const char *file, const char *mask);
int wgdraw(int ip);
int wgstxt(int ip, int nsize, int nmax);
int wgpop(int ip, const char *label);
int wgapp(int ip, const char *label);

/* Layout and dialog options, in effect for the widgets made after them. */
void swgpos(int nx, int ny);
void swgsiz(int nw, int nh);
void swgwin(int nx, int ny, int nw, int nh);
void swgmrg(int ival, const char *margin);
void swgoff(int nval, int nmrg);
void swgwth(int nwth);
void swgspc(float xh, float xv);
void swgdrw(float xf);
void swgstp(float xstp);
void swgfnt(const char *font, int nsize);
void swgtit(const char *title);
void swghlp(const char *help);
void swgtyp(const char *option, const char *cls);
void swgjus(const char *option, const char *cls);
void swgopt(const char *option, const char *key);
void swgmix(const char *chr, const char *key);
void swgmod(const char *mode);
void swgclr(float xr, float xg, float xb, const char *option);
void swgpop(const char *option);

/* Callbacks: swgcb calls routine(id, data), swgcbk routine(id). */
void swgcb(int id, void (*routine)(int, int), int data);
void swgcbk(int id, void (*routine)(int));
void sendok(void);
void sendmb(void);

/* Stand-alone dialogs and the message box of a running dialog. */
void dwgmsg(const char *message);
int dwgbut(const char *question, int ival);
const char *dwgfil(const char *label, const char *file, const char *mask);
int dwglis(const char *label, const char *list, int isel);
const char *dwgtxt(const char *label, const char *text);
void msgbox(const char *message);

/* Widget values; text buffers of gwgtxt and gwgfil hold 257 bytes. */
int gwgatt(int id, const char *option);
int gwgbut(int id);
int gwglis(int id);
int gwgbox(int id);
float gwgscl(int id);
void gwgtxt(int id, char *text);
void gwgfil(int id, char *file);
int gwgxid(int id);
void swgbut(int id, int ival);
void swglis(int id, int isel);
void swgbox(int id, int isel);
void swgscl(int id, float xval);
void swgtxt(int id, const char *text);
void swgfil(int id, const char *file);
void swgatt(int id, const char *value, const char *option);

/* Item lists: items joined by the separator character ('|'). */
int itmcnt(const char *list);
const char *itmstr(const char *list, int nidx);
void itmcat(char *list, const char *item);

/* ---- Maps: map axis systems and projections ---------------------------------- */
/* Longitudes and latitudes in degrees; the map projection of setcbk("MYPR")
 * returns plot offsets from the map origin. */
void projct(const char *keyword);
void mappol(float xpol, float ypol);
void mapref(float ylower, float yupper);
void mapsph(float xrad);
void grafmp(float xa, float xe, float xor_, float xstep, float ya, float ye, float yor, float ystep);
void curvmp(const float *xray, const float *yray, int n);
void mapmod(const char *keyword);
void gridmp(int ixgrid, int iygrid);

/* ---- 3-D axes, box planes and curves -------------------------------------------- */
/* Between grfini and grffin the 2-D routines draw into the plane of the box
 * through three corners given in box coordinates. */
void grfini(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3);
void grffin(void);
void grid3d(int ixgrid, int iygrid, const char *option);
void curv3d(const float *x, const float *y, const float *z, int n);

/* ---- Maps: secondary map axes, outlines and shading -------------------------- */
/* xaxmap draws a longitude axis at page height ny (direction 0 labels below,
 * 1 above), yaxmap a latitude axis at page position nx (1 labels left, 0
 * right). */
void xaxmap(float a, float e, float first, float step, const char *name, int direction, int ny);
void yaxmap(float a, float e, float first, float step, const char *name, int direction, int nx);
/* Outlines: world draws the base map of mapbas ("TORV" the built-in
 * outlines, "GSHL", "GSHI", "GSHH", "GSHF" the shoreline files of four
 * resolutions, "MAPF" the file of mapfil, "GSHH" or "MAPG" format) with
 * the shoreline levels of maplev ("ALL", "LAND", "LAKE", "BOTH"). shdmap
 * shades continents ("ALL", "ANTA", "AFRI", "EURA", "AUST", "EURO",
 * "NORT", "SOUT", "LAKE"). shdeur and shdusa shade countries and states by
 * number with patterns and colours, n entries (0 selects every region):
 *   shdeur (15, 29 and 31 also shade 34, 35, 40, 43, 45; 36, 44; and
 *   33, 37, 38, 39, 41, 42, 46):
 *     1 Albania, 2 Andorra, 3 Austria, 4 Belgium, 5 Bulgaria, 6 Cyprus,
 *     7 Czech Republic, 8 Denmark, 9 Finland, 10 France, 11 Germany,
 *     12 Greece, 13 Hungary, 14 Iceland, 15 Serbia, 16 Ireland, 17 Italy,
 *     18 Liechtenstein, 19 Luxembourg, 20 Malta, 21 Netherlands, 22 Norway,
 *     23 Poland, 24 Portugal, 25 Romania, 26 Slovakia, 27 Spain, 28 Sweden,
 *     29 United Kingdom, 30 Switzerland, 31 Russia, 32 Turkey, 33 Belarus,
 *     34 Croatia, 35 Slovenia, 36 Isle of Man, 37 Estonia, 38 Latvia,
 *     39 Lithuania, 40 Bosnia and Herzegovina, 41 Moldova, 42 Ukraine,
 *     43 North Macedonia, 44 Channel Islands, 45 Montenegro, 46 Georgia
 *   shdusa, states by postal code:
 *     1 AK, 2 AL, 3 AR, 4 AZ, 5 CA, 6 CO, 7 CT, 8 DC, 9 DE, 10 FL, 11 GA,
 *     12 HI, 13 IA, 14 ID, 15 IL, 16 IN, 17 KS, 18 KY, 19 LA, 20 MA, 21 MD,
 *     22 ME, 23 MI, 24 MN, 25 MO, 26 MS, 27 MT, 28 NC, 29 ND, 30 NE, 31 NH,
 *     32 NJ, 33 NM, 34 NV, 35 NY, 36 OH, 37 OK, 38 OR, 39 PA, 40 RI, 41 SC,
 *     42 SD, 43 TN, 44 TX, 45 UT, 46 VA, 47 VT, 48 WA, 49 WI, 50 WV, 51 WY */
void mapbas(const char *keyword);
void mapfil(const char *file, const char *keyword);
void maplev(const char *keyword);
void world(void);
void shdmap(const char *keyword);
void shdeur(const int *inray, const int *ipray, const int *icray, int n);
void shdusa(const int *inray, const int *ipray, const int *icray, int n);

/* ---- Colour plots: colour axis system, Z colour scale and colour bar --------- */
/* graf3 and autres are declared with the 3-D axis systems above. */
void zaxis(float a, float b, float or_, float step, int nl, const char *cstr, int it, int ndir, int nx, int ny);
void zaxlg(float a, float b, float or_, float step, int nl, const char *cstr, int it, int ndir, int nx, int ny);
void colran(int nca, int nce);
void getran(int *nca, int *nce);
void setres(int npb, int nph);
void getres(int *npb, int *nph);
void widbar(int nzb);
int getwid(void);
void vkxbar(int nv);
void vkybar(int nv);
void nobar(void);
void nobgd(void);
int nzposn(float z);
void colray(const float *zray, int *nray, int n);
/* Coloured points, rows, columns and triangles (crvmat is declared above). */
void curve3(const float *xray, const float *yray, const float *zray, int n);
void curvx3(const float *xray, float y, const float *zray, int n);
void curvy3(float x, const float *yray, const float *zray, int n);
void crvtri(const float *xray, const float *yray, const float *zray, int n, const int *i1ray, const int *i2ray,
            const int *i3ray, int ntri);
/* Settings of surfaces and shaded plots. */
void surmsh(const char *copt);
void suropt(const char *copt);
void survis(const char *copt);
void surclr(int ictop, int icbot);
void mshclr(int ic);
void sursze(float xa, float xe, float ya, float ye);
void nohide(void);
void shlsur(void);
void shdmod(const char *copt, const char *ckey);
void zscale(float zmin, float zmax);
/* Surface grids with hidden lines (surmat is declared above); zfun gives
 * z at (x, y). */
void surfce(const float *xray, int nx, const float *yray, int ny, const float *zmat);
void surfun(float (*zfun)(float x, float y), int ixp, float xdel, int iyp, float ydel);
/* Shaded surfaces; zfun gives coordinate iop (1 x, 2 y, 3 z) of the
 * surface point at the parameters p1, p2. */
void surshd(const float *xray, int nx, const float *yray, int ny, const float *zmat);
void surfcp(float (*zfun)(float p1, float p2, int iop), float pmin1, float pmax1, float pstep1, float pmin2,
            float pmax2, float pstep2);
void surtri(const float *xray, const float *yray, const float *zray, int n, const int *i1ray, const int *i2ray,
            const int *i3ray, int ntri);

/* ---- Contours, triangulation and isosurfaces --------------------------------- */
/* Grids: z[i * ny + j] is the value at (x[i], y[j]). Triangles: three arrays
 * of 1-based point numbers. triang writes the corners of its enclosing
 * triangle behind the data, so x and y must hold n + 3 elements; the
 * triangle arrays hold nmax >= 2n + 1 entries. */
void contur(const float *x, int nx, const float *y, int ny, const float *z, float zlev);
void concrv(const float *x, const float *y, int n, float zlev);
void conlab(const char *text);
void congap(float xfac);
void conmod(float xfac, float xquot);
int triang(float *x, float *y, int n, int *i1, int *i2, int *i3, int nmax);
void contri(const float *x, const float *y, const float *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri, float zlev);
void conpts(const float *x, int nx, const float *y, int ny, const float *z, float zlev, float *xpts, float *ypts,
            int maxpts, int *nray, int maxray, int *nlines);
void tripts(const float *x, const float *y, const float *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri, float zlev, float *xpts, float *ypts, int maxpts, int *nray, int maxray, int *nlines);
void suriso(const float *x, int nx, const float *y, int ny, const float *z, int nz, const float *w, float wlev);
/* Shaded contours between the levels zlev[nlev] (any order); conclr gives
 * the band colours of the levels in the caller's order. */
void conshd(const float *x, int nx, const float *y, int ny, const float *z, const float *zlev, int nlev);
void confll(const float *x, const float *y, const float *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri, const float *zlev, int nlev);
void conclr(const int *colours, int n);

/* Declare every public routine above this line: the shared library
 * exports only what stands between the push and this pop. */
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#ifdef __cplusplus
}
#endif

#endif
