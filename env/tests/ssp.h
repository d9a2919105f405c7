/* The test routines SSP1, SSP2 and SSP3 of the string-passing programs.
   Each program has its own binding variant: the way its routines find the
   arguments and the hidden lengths of the strings in the argument words of
   the call. The variant fetches them into an SspCall; the checks are the
   same for all programs. */
#ifndef SSP_H
#define SSP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One argument word of the call. */
typedef uintptr_t ssp_word;

/* What a variant found: the strings with their lengths and the integers
   in the order of the routine's arguments. */
struct SspCall {
    const char *text[3];
    long length[3];
    const int *value[3];
};

/* The kinds of the routines' arguments in order: 'S' string, 'I' integer. */
#define SSP1_KINDS "SISI"
#define SSP2_KINDS "SISIIS"
#define SSP3_KINDS "SSS"

/* Steps every routine takes first: a string-stack mark, the fatal-signal
   handler, and for SSP2 its greeting. Returns the mark. */
int ssp_enter(int routine);

/* Checks the lengths, the integers and the texts of routine 1, 2 or 3;
   ends the process with status 1 after the message of a failed check.
   Frees the string stack to the mark and returns 0. */
int ssp_check(int routine, int mark, const struct SspCall *call);

/* Fetches the arguments of a routine with the given kinds from argument
   words: strings and integers from word start on in steps of step words,
   each string's length right after it (interleaved) or all lengths after
   all arguments. */
void ssp_walk(const ssp_word *w, long start, long step, int interleaved, const char *kinds,
              struct SspCall *call);

/* Fetches the arguments from words 1 on, each string's length read
   through an address: the one n+1 words below the string's word (below set)
   or the one n words above it. */
void ssp_walk_indirect(const ssp_word *w, long n, int below, const char *kinds,
                       struct SspCall *call);

/* The fatal-signal handler: reports the signal on standard error and ends
   the process with status 1. */
void ftoc_sigerr(int sig);

#ifdef __cplusplus
}
#endif

#endif
