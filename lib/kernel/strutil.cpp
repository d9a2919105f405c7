// Small string and numeric helpers used throughout the library.
#include <cmath>
#include <cstring>

#include "kernel/kernel.h"
#include "torvex.h"

int qqcopy(char *dst, const char *src, int n)
{
    int i = 0;
    for (; i < n && src[i] != '\0'; i++) dst[i] = src[i];
    dst[i] = '\0';
    return i;
}

int jindex(const char *s, const char *t)
{
    const char *p = std::strstr(s, t);
    return p == nullptr ? 0 : static_cast<int>(p - s) + 1;
}

int nintqq(float x) { return x > 0.0f ? static_cast<int>(x + 0.5f) : static_cast<int>(x - 0.5f); }

float amin1(float a, float b) { return a < b ? a : b; }

float qqang1(float deg) { return deg * 0.017453292f; }

float qqang2(float a)
{
    const float turn = 3.1415927f * 2.0f;
    if (!std::isfinite(a)) return a;
    // Whole turns at once, so a huge angle does not take a long walk.
    if (a < -1.0e-5f || a > turn + 1.0e-5f) a -= turn * std::floor(a / turn);
    while (a < -1.0e-5f) a += turn;
    while (a > turn + 1.0e-5f) a -= turn;
    return a;
}

extern "C" {

void upstr(char *s)
{
    if (s == nullptr) return;
    for (; *s != '\0'; s++)
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

int trmlen(const char *s)
{
    if (s == nullptr) return 0;
    int n = static_cast<int>(std::strlen(s));
    while (n > 0 && s[n - 1] == ' ') n--;
    return n;
}

}  // extern "C"
