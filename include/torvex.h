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
void dattim(char *date, char *time);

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

/* ---- Output devices ----------------------------------------------------- */
void sendbf(void);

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

/* ---- Dialog widgets --------------------------------------------------------- */
int gwgxid(int id);

#ifdef __cplusplus
}
#endif

#endif
