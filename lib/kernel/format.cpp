// Number formatting for files and messages, independent of the process
// locale: a program that sets a decimal-comma LC_NUMERIC still gets files
// that readers parse in the C locale.
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

#include "kernel/kernel.h"

int qqvfmt(char *buf, size_t size, const char *fmt, va_list args)
{
    static locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    locale_t old = c_locale ? uselocale(c_locale) : static_cast<locale_t>(0);
    int n = std::vsnprintf(buf, size, fmt, args);
    if (c_locale) uselocale(old);
    return n;
}

int qqfmt(char *buf, size_t size, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int n = qqvfmt(buf, size, fmt, ap);
    va_end(ap);
    return n;
}
