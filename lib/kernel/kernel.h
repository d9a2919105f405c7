// Internal routines of the library kernel: state record, level gate,
// warnings, plot start and end, file naming and the usage log.
#ifndef TORVEX_KERNEL_H
#define TORVEX_KERNEL_H

#include <cstddef>
#include <cstdio>

#include "glbvar.h"

// State record.
int qqsglb(int mode);
glbvar *qqgglb();

// Level gate and argument checks.
glbvar *jqqlev(int min, int max, const char *name);
glbvar *chkini(const char *name);
int jqqval(int v, int lo, int hi);
int jqqind(const char *list, int n, const char *keyword);
int jqqdat(int day, int month, int year);
int jqqyea(int year);

// Warnings.
void errmes(glbvar *rec, int code);
void qqserr(const char *text);
void warnin(int code);
void warni1(int code, int value);
void warnc1(int code, const char *text);

// Plot start and end.
void defvar(glbvar *rec);
void tvxi01(glbvar *rec);
void tvxi02(glbvar *rec);
void tvxi03(glbvar *rec);
void dprcol(glbvar *rec, int indicator);
bool qqerrused(const glbvar *rec);

// Files, installation data and usage log.
void gfilnn(glbvar *rec, char *name);
FILE *sopnfl(glbvar *rec, int id);
void tvxlog(const char *option);
const char *gusrid();
const char *dddate();
const char *ddtime();

int getplv();

// printf-style formatting in the C locale, for file contents and messages.
int qqfmt(char *buf, size_t size, const char *fmt, ...) __attribute__((format(printf, 3, 4)));

// Ends the process after a fatal condition whose message has been printed.
[[noreturn]] void qqstop();

// Conversions of the page (owned by the page routines): hundredths of a
// centimetre to plot units, and the page-origin flip of page coordinates.
int jqquni(glbvar *rec, int n);
int jqqyvl(glbvar *rec, int y);

// Colours: the table sent to the devices that keep a palette, the
// foreground colour of the current table and device.
void shwvlt(glbvar *rec);
int qqfgclr(const glbvar *rec);

// Page header: the text and its start point (page coordinates, y from the
// top) for a measured text length.
void qqphtx(const char *text1, const char *text2, char out[133]);
void qqphps(const glbvar *rec, int corner, int direction, int length, int height, int *x, int *y);

// Attribute defaults: the curve-attribute counters.
void qqratt(glbvar *rec);

// Routines whose full form comes with the drawing pipeline, the colour
// routines and the attribute reset; the kernel calls them at fixed points.
void qqstrk(glbvar *rec);
void qqmove(glbvar *rec, float x, float y);
void qqsclr(glbvar *rec, int n);
void resall(glbvar *rec);

// Polyline buffer and transforms. strtqq/connqq take plot coordinates
// relative to the origin (they add the origin shift, dash and offset the
// line); qqmove/qqdraw take points with the shift already in them.
void strtqq(glbvar *rec, float x, float y);
void connqq(glbvar *rec, float x, float y);
void qqdraw(glbvar *rec, float x, float y);
void xline(glbvar *rec, const float *xs, const float *ys);
void proj3d(glbvar *rec, float *x, float *y);
void btrf01(glbvar *rec, float *x, float *y);
float qqatan(float y, float x);

// Stroking: clipping, the segment output step, thick lines, hidden lines.
int jqqclp(glbvar *rec, float x, float y);
void clip2d(glbvar *rec, float x1, float y1, float x2, float y2);
void qqsegm(glbvar *rec, float x1, float y1, float x2, float y2);
void qqthkl(glbvar *rec);
void qqlcap(glbvar *rec, float cx, float cy, float r, float a, float *px, float *py);
void dhline(glbvar *rec, float x, float y, int code);
void lineqq(glbvar *rec, int x1, int y1, int x2, int y2);

// Geometry helpers of the clipping and the cuts.
int chkval(float x, float y, int *kx, int *ky, float left, float upper, float right, float lower);
float xcut(float x1, float y1, float x2, float y2, float y);
float ycut(float x1, float y1, float x2, float y2, float x);
int cutcrc(float a, float b, float x1, float y1, float x2, float y2, float *xs, float *ys);
int qqcut2(const float *xa, const float *ya, const float *xb, const float *yb, float *x, float *y);

// Shielded output of a segment and of the hidden-line pen.
void qqbl01(glbvar *rec, float x1, float y1, float x2, float y2);
void qqbldr(glbvar *rec, float x, float y, int code);

#endif
