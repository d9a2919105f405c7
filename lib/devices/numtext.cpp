// Locale-free number text for the vector writers.
//
// A float times a power of ten up to 1e9 is exact in a double (24 bits of
// the float and at most 21 of the power of five), so rounding that product
// to an integer in the current rounding mode gives the digits that printf
// gives: printf rounds the exact binary value in the same
// mode (halves to even by default). A double that no float holds (a colour
// fraction c/255, an angle) has a rounded product; its exact error, which a
// fused multiply-add gives, shows the few products whose rounding could
// differ from the exact value's. Those, and values outside the road, go to
// printf itself in the C locale.
#include "devices/numtext.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "kernel/kernel.h"

namespace {

const double kPow[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
const uint64_t kPowInt[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Products below this bound convert to 64-bit integers (it is below 2^64).
constexpr double kProductLimit = 1.8e19;

const char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

const uint64_t kLimits[20] = {1ull,
                              10ull,
                              100ull,
                              1000ull,
                              10000ull,
                              100000ull,
                              1000000ull,
                              10000000ull,
                              100000000ull,
                              1000000000ull,
                              10000000000ull,
                              100000000000ull,
                              1000000000000ull,
                              10000000000000ull,
                              100000000000000ull,
                              1000000000000000ull,
                              10000000000000000ull,
                              100000000000000000ull,
                              1000000000000000000ull,
                              10000000000000000000ull};

int digit_count(uint64_t u)
{
    int n = 1;
    while (n < 20 && u >= kLimits[n]) n++;
    return n;
}

// The integer nearest to p in the current rounding mode, as rint gives it:
// below 2^52 adding and taking away 2^52 leaves the rounded value (the sum
// has no fraction bits), above it every double is whole already. This
// avoids a library call on the formatter's road.
double round_whole(double p)
{
    constexpr double k = 4503599627370496.0;  // 2^52
    if (p >= 0.0) return p < k ? (p + k) - k : p;
    return p > -k ? (p - k) + k : p;
}

// Writes exactly n digits of u (u < 10^n) ending before end.
void put_digits(char *end, uint64_t u, int n)
{
    char *p = end;
    while (n >= 2) {
        const unsigned k = static_cast<unsigned>(u % 100) * 2;
        u /= 100;
        *--p = kPairs[k + 1];
        *--p = kPairs[k];
        n -= 2;
    }
    if (n == 1) *--p = static_cast<char>('0' + u % 10);
}

// Writes w, below 10^4 on the short road, in as many digits as it has.
char *put_whole(char *p, uint32_t w)
{
    if (w < 100) {
        if (w < 10) {
            *p = static_cast<char>('0' + w);
            return p + 1;
        }
        std::memcpy(p, kPairs + 2 * w, 2);
        return p + 2;
    }
    if (w < 10000) {
        const uint32_t hi = w / 100, lo = w % 100;
        if (hi < 10)
            *p++ = static_cast<char>('0' + hi);
        else {
            std::memcpy(p, kPairs + 2 * hi, 2);
            p += 2;
        }
        std::memcpy(p, kPairs + 2 * lo, 2);
        return p + 2;
    }
    const int n = digit_count(w);
    put_digits(p + n, w, n);
    return p + n;
}

// Whether the rounded product p of a double that no float holds rounds to
// the integer that its exact value v * 10^prec rounds to.
bool product_rounds_exactly(double v, int prec, double p)
{
    // Below 2^52 the distance of p to its rounded value is exact; tiny
    // values would make the error itself inexact.
    if (!(std::fabs(p) < 4503599627370496.0)) return false;
    if (v != 0.0 && std::fabs(v) < 1e-250) return false;
    const double err = std::fma(v, kPow[prec], -p);
    if (err == 0.0) return true;
    // The exact value lies within half a unit of p's last place. Rounding
    // to nearest can then differ only when p is a half; the directed modes
    // only when p is whole (the exact value lies just beside it).
    const double d = std::fabs(p - round_whole(p));
    if (d == 0.5) return false;
    if (d == 0.0) return std::fegetround() == FE_TONEAREST;
    return true;
}

// The sign and the value times 10^prec rounded to an integer, when v is on
// the exact road.
bool scaled(double v, int prec, bool *negative, uint64_t *units)
{
    if (!(std::fabs(v) < 1e17)) return false;  // also NaN
    const double product = v * kPow[prec];
    if (!(std::fabs(product) < kProductLimit)) return false;
    if (static_cast<double>(static_cast<float>(v)) != v && !product_rounds_exactly(v, prec, product)) return false;
    // The signed product is rounded, so that directed rounding modes round
    // toward the same side as printf.
    *negative = std::signbit(v);
    *units = static_cast<uint64_t>(std::fabs(round_whole(product)));
    return true;
}

// Writes the text of a value given as its sign and its units of the last
// place.
char *put_units(char *out, bool negative, uint64_t units, int prec, int width)
{
    // Page coordinates at two places, the writers' most frequent numbers,
    // in 32-bit arithmetic.
    if (prec == 2 && width == 0 && units < 4000000000u) {
        const uint32_t u = static_cast<uint32_t>(units);
        if (negative) *out++ = '-';
        out = put_whole(out, u / 100);
        *out = '.';
        std::memcpy(out + 1, kPairs + 2 * (u % 100), 2);
        return out + 3;
    }
    // The writers' precisions divide by a constant, which the compiler
    // turns into a multiplication.
    uint64_t whole, frac;
    switch (prec) {
    case 2:
        whole = units / 100, frac = units % 100;
        break;
    case 3:
        whole = units / 1000, frac = units % 1000;
        break;
    case 7:
        whole = units / 10000000, frac = units % 10000000;
        break;
    default:
        whole = units / kPowInt[prec], frac = units % kPowInt[prec];
        break;
    }
    const int nwhole = digit_count(whole);
    const int len = (negative ? 1 : 0) + nwhole + (prec > 0 ? prec + 1 : 0);
    for (int i = len; i < width; i++) *out++ = ' ';
    if (negative) *out++ = '-';
    put_digits(out + nwhole, whole, nwhole);
    out += nwhole;
    if (prec > 0) {
        *out++ = '.';
        put_digits(out + prec, frac, prec);
        out += prec;
    }
    return out;
}

// Keys hold the units above the sign bit; larger units have no key.
constexpr uint64_t kKeyLimit = uint64_t{1} << 62;

}  // namespace

char *qqnint(char *out, int v)
{
    unsigned u = static_cast<unsigned>(v);
    if (v < 0) {
        *out++ = '-';
        u = 0u - u;
    }
    const int n = digit_count(u);
    put_digits(out + n, u, n);
    return out + n;
}

char *qqnint(char *out, int v, int width)
{
    const int n = digit_count(v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v)) + (v < 0 ? 1 : 0);
    for (int i = n; i < width; i++) *out++ = ' ';
    return qqnint(out, v);
}

char *qqnhex(char *out, unsigned v)
{
    static const char digits[] = "0123456789abcdef";
    int n = 2;
    while (n < 8 && (v >> (4 * n)) != 0) n++;
    for (int i = n - 1; i >= 0; i--) *out++ = digits[(v >> (4 * i)) & 0xF];
    return out;
}

char *qqnfix(char *out, double v, int prec, int width)
{
    if (prec < 0) prec = 0;
    if (prec > 9) prec = 9;
    if (width < 0) width = 0;
    bool negative = false;
    uint64_t units = 0;
    if (!scaled(v, prec, &negative, &units)) {
        char text[400];
        const int n = qqfmt(text, sizeof text, "%*.*f", width, prec, v);
        if (n <= 0) return out;
        const size_t len = static_cast<size_t>(n) < sizeof text ? static_cast<size_t>(n) : sizeof text - 1;
        std::memcpy(out, text, len);
        return out + len;
    }
    return put_units(out, negative, units, prec, width);
}

bool qqnsame(float a, float b, int prec)
{
    if (prec < 0) prec = 0;
    if (prec > 9) prec = 9;
    // Values more than one and a half units of the last place apart round
    // to different texts; most neighbouring points of a line are.
    if (std::fabs(static_cast<double>(a) - static_cast<double>(b)) * kPow[prec] > 1.5) return false;
    bool na = false, nb = false;
    uint64_t ua = 0, ub = 0;
    const bool fa = scaled(a, prec, &na, &ua), fb = scaled(b, prec, &nb, &ub);
    if (fa && fb) return na == nb && ua == ub;
    // Off the exact road the texts differ unless the values are the same:
    // distinct floats that large differ in their whole part.
    if (fa != fb) return false;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

int64_t qqnkey(double v, int prec)
{
    if (prec < 0) prec = 0;
    if (prec > 9) prec = 9;
    bool negative = false;
    uint64_t units = 0;
    if (!scaled(v, prec, &negative, &units) || units >= kKeyLimit) return -1;
    return static_cast<int64_t>(units << 1 | (negative ? 1u : 0u));
}

char *qqnkfix(char *out, int64_t key, int prec)
{
    if (prec < 0) prec = 0;
    if (prec > 9) prec = 9;
    if (key < 0) key = 0;
    const uint64_t k = static_cast<uint64_t>(key);
    return put_units(out, (k & 1) != 0, k >> 1, prec, 0);
}
