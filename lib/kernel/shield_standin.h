// Shielded regions as the charts, legends and symbols call them. Until the
// region list is kept these entry points accept their arguments and keep
// nothing (see shield_standin.cpp); the region routines replace them.
#ifndef TORVEX_SHIELD_STANDIN_H
#define TORVEX_SHIELD_STANDIN_H

extern "C" {
void shlrec(int x, int y, int w, int h);
void shlrct(int x, int y, int w, int h, float angle);
void shlpie(int x, int y, int r, float a1, float a2);
void shlpol(const int *x, const int *y, int n);
void shlres(int n);
void shield(const char *source, const char *mode);
}

// Source numbers of the automatic regions (index + 1 into the switches).
constexpr int TVX_SHIELD_SYMB = 2;
constexpr int TVX_SHIELD_BARS = 3;
constexpr int TVX_SHIELD_PIE = 4;
constexpr int TVX_SHIELD_LEGE = 5;

#endif
