/* The run-time library of the KAROS environment as the help program uses it:
 * keywords, error control, user output, files with logical names, directory
 * listings and string primitives.  This is TORVEX's own small stand-in; its
 * workings are described in env/karos/README.md. */
#ifndef KAROS_H
#define KAROS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Program frame and keywords.  Element and character numbers are 1-based. */
int SCSPRO(const char *program);
int SCSEPI(void);
int SCECNT(const char *action, int *cont, int *log, int *disp);
int SCKRDI(const char *key, int felem, int maxvals, int *actvals, int *values,
           int *unit, int *nullo);
int SCKWRI(const char *key, const int *values, int felem, int nvals, int *unit);
int SCKGETC(const char *key, int fchar, int nochar, int *actvals, char *text);
int SCKRDC(const char *key, int noelm, int felem, int maxvals, int *actvals,
           char *text, int *unit, int *nullo);
int SCTPUT(const char *line);

/* Files.  Names given to CGN_OPEN may begin with a logical name and ':'. */
int CGN_OPEN(const char *name, int mode);
int OSY_TRNLOG(const char *lognam, char *out, int size, int *len);
int osaopen(const char *name, int mode);
int osaread(int fid, char *buf, int size);
int osawrite(int fid, const char *text, int len);
int osaclose(int fid);
int osfrename(const char *oldname, const char *newname);
int oslopen(const char *dir, const char *pattern);
const char *oslread(void);
int oslclose(void);

/* Strings; indices are 0-based, -1 means not found. */
int CGN_INDEXC(const char *s, char c);
int CGN_JNDEXC(const char *s, char c);
int CGN_INDEXS(const char *s, const char *pattern);
int CGN_EXTRSS(const char *s, int len, char sep, int *pos, char *out, int maxout);
void CGN_UPSTR(char *s);
void CGN_LOWSTR(char *s);
void CGN_UPCOPY(char *dst, const char *src, int n);
void CGN_LOWCOPY(char *dst, const char *src, int n);

/* Byte offset of the file name in an entry returned by oslread. */
#define OSL_NAME_OFFSET 11

#ifdef __cplusplus
}
#endif

#endif
