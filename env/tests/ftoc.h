/* The Fortran string stack: NUL-terminated copies of CHARACTER arguments,
   short ones from a fixed pool and long ones from the heap, all released
   together by freeing to a mark taken on entry. */
#ifndef FTOC_H
#define FTOC_H

#ifdef __cplusplus
extern "C" {
#endif

int ftoc_begin(void);
int ftoc_free(int level);
char *ftoc_cstring(const char *text, int length, int strip);
int ftoc_fstring(char *destination, const char *source, int length);

#ifdef __cplusplus
}
#endif

#endif
