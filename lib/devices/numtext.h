// Number text of the vector writers (PDF, PostScript, SVG, GKSVEX): the
// fixed-point and integer forms their records use, written digit by digit.
// The text is exactly what printf writes in the C locale, whatever locale
// the program has set, so readers that parse in the C locale always read
// the file.
#ifndef TORVEX_NUMTEXT_H
#define TORVEX_NUMTEXT_H

#include <cstdint>

// Writes v as "%d" and returns the end (at most 11 characters).
char *qqnint(char *out, int v);

// Writes v as "%*.*f" with width and precision prec (0-9) and returns the
// end. A value that a float holds and that is below 1e17 (every coordinate
// and size of the writers) takes at most width + 31 characters; any other
// value is formatted by printf in the C locale and may take up to 330 + width.
char *qqnfix(char *out, double v, int prec, int width = 0);

// Whether "%.*f" with precision prec (0-9) writes the same text for a and b.
bool qqnsame(float a, float b, int prec);

// The text key of "%.*f" with precision prec (0-9): two values with keys
// other than -1 write the same text exactly when their keys are equal. A
// writer that keeps the key of a point compares and writes it without
// scaling it again. -1 for a value off the exact road (compare such
// values with qqnsame and write them with qqnfix).
int64_t qqnkey(double v, int prec);

// Writes the text of a key (not -1) as qqnfix writes its value, without a
// width, and returns the end.
char *qqnkfix(char *out, int64_t key, int prec);

#endif
