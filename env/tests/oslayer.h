/* The analysis environment's OS layer: byte-buffer primitives, the character
   class table, memory wrappers, byte files by descriptor with transparent
   decompression, and the host command runner.

   Failures are reported by a result of -1 (or -2 for the pipe limit of
   osbopen) and the variable oserror: an errno value after a failed system
   call, 12 after a failed allocation, 22 for a pipe descriptor out of range,
   and -1 together with a text in oserrmsg. */
#ifndef OSLAYER_H
#define OSLAYER_H

#ifdef __cplusplus
extern "C" {
#endif

extern int oserror;
extern const char *oserrmsg;

/* Character classes of main_ascii. */
enum {
    OS_UPPER = 0x01,
    OS_LOWER = 0x02,
    OS_DIGIT = 0x04,
    OS_SPACE = 0x08,
    OS_PUNCT = 0x10,
    OS_CNTRL = 0x20,
    OS_XDIGIT = 0x40,
    OS_BLANK = 0x80
};
extern const unsigned char main_ascii[256];

/* Byte buffers of explicit length. */
int osvmove(char *dest, const char *src, int n);
int osvcopyto(char *dest, const char *src, int n, int stop);
int osvfill(char *dest, int n, int byte);
int osvfind(const char *buf, int n, int byte);
int osvrfind(const char *buf, int n, int byte);
int osvskip(const char *buf, int n, int byte);
int osvrskip(const char *buf, int n, int byte);
int osvspan(const char *buf, int n, int mask, const unsigned char *table);
int osvrspan(const char *buf, int n, int mask, const unsigned char *table);
int osvscan(const char *buf, int n, int mask, const unsigned char *table);
int osvrscan(const char *buf, int n, int mask, const unsigned char *table);
int osvequal(const char *first, const char *second, int n);
int osvicmp(const char *first, const char *second, int n);
int osvindex(const char *buf, int n, const char *pattern, int m);
int osvxlate(char *dest, const char *src, int n, const unsigned char *table);

/* Memory. */
void *osqget(int size);
void osqfree(void *block);
void *osqgrow(void *block, int size);

/* Byte files by descriptor. */
int osbopen(const char *path, int mode);
int osbclose(int fd);
int osbread(int fd, char *buf, int n);
int osbreadat(int fd, int offset, char *buf, int n);
int osbwrite(int fd, const char *data, int n);
int osbwriteat(int fd, int offset, const char *data, int n);
int osbseek(int fd, int offset, int origin);
int osbputs(int fd, const char *text);

/* The decompression table. */
int osbzload(void);
int osbzsuffix(const char *path);
int osbzfind(const char *path, char *name, int size);
char *osbzcmd(const char *path, int index);

/* Host commands and the process. */
int osjrun(const char *command, const char *unused, int background, int in,
           int out, int seconds);
void osjalarm(int sig);
void osjexit(int status);
int osjsleep(int seconds);
int osjpid(void);
int osjnop(void);

#ifdef __cplusplus
}
#endif

#endif
