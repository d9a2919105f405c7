// Number text of the vector writers (PDF, PostScript, SVG, GKSVEX): the
// fixed-point and integer forms their records use, written digit by digit.
// The text is exactly what printf writes in the C locale, whatever locale
// the program has set, so readers that parse in the C locale always read
// the file.
#ifndef TORVEX_NUMTEXT_H
#define TORVEX_NUMTEXT_H

// Writes v as "%d" and returns the end (at most 11 characters).
char *qqnint(char *out, int v);

// Writes v as "%*.*f" with width and precision prec (0-9) and returns the
// end. A value that a float holds and that is below 1e17 (every coordinate
// and size of the writers) takes at most width + 31 characters; any other
// value is formatted by printf in the C locale and may take up to 330 + width.
char *qqnfix(char *out, double v, int prec, int width = 0);

// Whether "%.*f" with precision prec (0-9) writes the same text for a and b.
bool qqnsame(float a, float b, int prec);

#endif
