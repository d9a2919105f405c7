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

/* ---- Output devices ----------------------------------------------------- */
void sendbf(void);

#ifdef __cplusplus
}
#endif

#endif
