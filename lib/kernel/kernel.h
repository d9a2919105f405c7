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

// Conversions of the page (owned by the page routines).
int jqquni(glbvar *rec, int n);

// Routines whose full form comes with the drawing pipeline, the colour
// routines and the attribute reset; the kernel calls them at fixed points.
void qqstrk(glbvar *rec);
void qqmove(glbvar *rec, float x, float y);
void qqsclr(glbvar *rec, int n);
void resall(glbvar *rec);

#endif
