// The writers' number text against printf in the C locale: every value
// class the writers meet (coordinates, sizes, fractions of the page),
// the exact halves, the neighbours of the halves, signs, zeros, widths,
// values off the exact road, and the text comparison of the point filter.
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "common/tvxtest.h"
#include "devices/numtext.h"
#include "pdf/readers.h"

namespace {

std::string ours(double v, int prec, int width = 0)
{
    char buf[512];
    char *end = qqnfix(buf, v, prec, width);
    return std::string(buf, end);
}

std::string theirs(double v, int prec, int width = 0)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, "%*.*f", width, prec, v);
    return buf;
}

// Compares one value at every precision the writers use and reports the
// first difference (a failure per value would flood the log).
struct Checker {
    long checked = 0, failed = 0;
    std::string first;
    void check(double v, int prec, int width = 0)
    {
        checked++;
        const std::string a = ours(v, prec, width), b = theirs(v, prec, width);
        // The text written from a value's key is the value's text.
        std::string k = b;
        const int64_t key = width == 0 ? qqnkey(v, prec) : -1;
        if (key >= 0) {
            char buf[64];
            k = std::string(buf, qqnkfix(buf, key, prec));
        }
        if ((a != b || k != b) && failed++ == 0) {
            char hex[64];
            std::snprintf(hex, sizeof hex, "%a", v);
            first = std::string(hex) + " %" + std::to_string(width) + "." + std::to_string(prec) + "f: " +
                    (a != b ? a : k + " from its key") + " instead of " + b;
        }
    }
};

TEST(NumberText, FloatsAgreeWithPrintf)
{
    std::mt19937 gen(20261231);
    Checker c;
    // Random floats spread over every exponent up to 1e8, both signs.
    std::uniform_real_distribution<double> exponent(-12.0, 8.0);
    std::uniform_int_distribution<int> sign(0, 1);
    for (int i = 0; i < 1500000; i++) {
        const float v = static_cast<float>((sign(gen) ? -1.0 : 1.0) * std::pow(10.0, exponent(gen)));
        c.check(v, 2);
        c.check(v, 3);
        if (i % 3 == 0) c.check(v, 1);
        if (i % 5 == 0) c.check(v, 0);
    }
    // Page coordinates as the writers meet them: every float step in a
    // stretch of points, and fractions of the page side (GKSVEX fields).
    for (float v = 500.0f; v < 502.0f; v = std::nextafter(v, 1000.0f)) c.check(v, 2);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 1000000; i++) c.check(unit(gen), 7, 10);
    EXPECT_EQ(c.failed, 0) << c.first << " (" << c.failed << " of " << c.checked << ")";
}

TEST(NumberText, HalvesAndTheirNeighbours)
{
    Checker c;
    // Exact halves at the last place round to even; their neighbours round
    // away from the half.
    for (int prec = 0; prec <= 9; prec++) {
        for (int k = 0; k < 20000; k++) {
            // k / 2^e with a few e: binary fractions that are exact ties
            // or near ties at the precision.
            for (int e : {1, 2, 3, 4, 5, 8, 10}) {
                const double t = std::ldexp(static_cast<double>(k), -e);
                const float f = static_cast<float>(t);
                for (float v : {f, -f, std::nextafter(f, 1e30f), std::nextafter(f, -1e30f)}) c.check(v, prec);
            }
        }
    }
    // Decimal halves such as 0.125, 2.675, 1.005 as floats hold them.
    for (int k = 0; k < 200000; k++) {
        const float v = static_cast<float>((k + 0.5) / 100.0);
        c.check(v, 2);
        c.check(static_cast<float>((k + 0.5) / 1000.0), 3);
    }
    EXPECT_EQ(c.failed, 0) << c.first;
    EXPECT_EQ(ours(0.125, 2), "0.12");
    EXPECT_EQ(ours(0.375, 2), "0.38");
    EXPECT_EQ(ours(2.5, 0), "2");
    EXPECT_EQ(ours(-0.001, 2), "-0.00");
    EXPECT_EQ(ours(-0.0, 3), "-0.000");
}

TEST(NumberText, WidthsSignsAndOtherValues)
{
    Checker c;
    const double values[] = {0.0,     -0.0,   1.0,    -1.0,     0.5,     99.99,  99.995f, 1e7,   -1e7,
                             1e16,    9.9e16, 1e17,   -3.5e18,  1e19,    1e30,   1e300,   -1e300, 0.1,
                             1.0 / 3, 2.0 / 3, 0.709, 1.41732, 123456.7, 5e-324, HUGE_VAL, -HUGE_VAL, NAN};
    for (double v : values)
        for (int prec = 0; prec <= 9; prec++)
            for (int width : {0, 1, 5, 8, 10, 12, 40}) c.check(v, prec, width);
    // Doubles that no float holds (scale factors, angles) go to printf.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 200000; i++) {
        c.check(any(gen), 6, 10);
        c.check(any(gen), 2, 8);
    }
    EXPECT_EQ(c.failed, 0) << c.first;
    EXPECT_EQ(ours(0.1234567f, 7, 10), " 0.1234567");
    EXPECT_EQ(ours(12.0, 3, 5), "12.000");  // wider than the width: not cut
}

TEST(NumberText, OtherRoundingModesAsPrintf)
{
    // printf rounds in the current mode; so does the formatter.
    Checker c;
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> coord(-3000.0f, 3000.0f);
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (int i = 0; i < 50000; i++) c.check(coord(gen), 2);
        c.check(0.125f, 2);
        c.check(-0.125f, 2);
    }
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(c.failed, 0) << c.first;
}

// Doubles that no float holds: the colour fractions c/255 ("%5.3f"), text
// sizes in tenths ("%.1f"), angles and scale factors; exact binary halves
// and decimal halves, whose products may round to a half; in every
// rounding mode. The writers' doubles take the digit road.
TEST(NumberText, DoublesAgreeWithPrintf)
{
    Checker c;
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (int k = 0; k <= 255; k++) c.check(k / 255.0, 3, 5);
        for (int k = -1000; k <= 100000; k++) c.check(k / 10.0, 1);
        std::mt19937 gen(17);
        std::uniform_real_distribution<double> exponent(-12.0, 16.0);
        std::uniform_int_distribution<int> sign(0, 1);
        std::uniform_int_distribution<long long> big(1, 1LL << 45);
        for (int i = 0; i < 200000; i++) {
            const double v = (sign(gen) ? -1.0 : 1.0) * std::pow(10.0, exponent(gen));
            c.check(v, i % 10);
            c.check(v, 2, 8);
            // k / 2^e with more bits than a float holds: exact ties at some
            // precisions.
            const double t = std::ldexp(static_cast<double>(big(gen)), -(i % 12));
            c.check(t, i % 4);
            // (k + 1/2) / 10^p and its neighbours: products at or next to a half.
            const int p = 1 + i % 6;
            const double h = (static_cast<double>(big(gen) % 10000000) + 0.5) / std::pow(10.0, p);
            for (double w : {h, -h, std::nextafter(h, 1e300), std::nextafter(h, -1e300)}) c.check(w, p - 1);
        }
        c.check(-0.0, 3, 5);
        c.check(1e-300, 3);
        c.check(-1e-300, 3);
        c.check(5e-324, 2);
    }
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(c.failed, 0) << c.first << " (" << c.failed << " of " << c.checked << ")";
    // Colour fractions and sizes are on the digit road, not printf's: they
    // have text keys.
    for (int k = 0; k <= 255; k++) EXPECT_GE(qqnkey(k / 255.0, 3), 0) << k;
    for (int k = -1000; k <= 1000; k++) EXPECT_GE(qqnkey(k / 10.0, 1), 0) << k;
    EXPECT_EQ(ours(51 / 255.0, 3, 5), "0.200");
    EXPECT_EQ(ours(128 / 255.0, 3, 5), "0.502");
    EXPECT_EQ(ours(1 / 255.0, 3, 5), "0.004");
    EXPECT_EQ(ours(123 / 10.0, 1), "12.3");
    EXPECT_EQ(ours(-NAN, 2, 8), theirs(-NAN, 2, 8));
    EXPECT_EQ(ours(-INFINITY, 3, 5), theirs(-INFINITY, 3, 5));
}

// "%*d" at the writers' widths, and "%02x".
TEST(NumberText, IntegerWidthsAndHexAgreeWithPrintf)
{
    long failed = 0;
    std::string first;
    auto check = [&](const std::string &a, const std::string &b) {
        if (a != b && failed++ == 0) first = a + " instead of " + b;
    };
    std::mt19937 gen(23);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    const int values[] = {0, 1, -1, 9, -9, 10, 99, -99, 100, 999, -999, 1000, 9999, 10000, 99999, -99999,
                          100000, 123456789, INT_MAX, INT_MIN, INT_MIN + 1};
    for (int width : {0, 1, 3, 4, 5, 8, 12, 15}) {
        auto one = [&](int v) {
            char a[64], b[64];
            *qqnint(a, v, width) = '\0';
            std::snprintf(b, sizeof b, "%*d", width, v);
            check(a, b);
        };
        for (int v : values) one(v);
        for (int i = 0; i < 100000; i++) one(any(gen) >> (i % 31));
    }
    auto hex = [&](unsigned v) {
        char a[32], b[32];
        *qqnhex(a, v) = '\0';
        std::snprintf(b, sizeof b, "%02x", v);
        check(a, b);
    };
    for (unsigned v = 0; v < 70000; v++) hex(v);
    for (unsigned v : {0xFFFFFFu, 0x1000000u, 0xFFFFFFFFu, 0x80000000u}) hex(v);
    EXPECT_EQ(failed, 0) << first;
}

TEST(NumberText, IntegersAgreeWithPrintf)
{
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    long failed = 0;
    auto check = [&](int v) {
        char a[32], b[32];
        *qqnint(a, v) = '\0';
        std::snprintf(b, sizeof b, "%d", v);
        if (std::strcmp(a, b) != 0 && failed++ == 0) ADD_FAILURE() << a << " instead of " << b;
    };
    for (int v : {0, 1, -1, 9, 10, 99, 100, -100, 99999, 100000, INT_MAX, INT_MIN, INT_MIN + 1}) check(v);
    for (int i = 0; i < 1000000; i++) check(any(gen) >> (i % 31));
    EXPECT_EQ(failed, 0);
}

TEST(NumberText, SameTextAsPrintfSays)
{
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> coord(-10.0f, 10.0f);
    long wrong = 0;
    auto check = [&](float a, float b, int prec) {
        const bool same = theirs(a, prec) == theirs(b, prec);
        if (qqnsame(a, b, prec) != same && wrong++ == 0)
            ADD_FAILURE() << theirs(a, prec) << " and " << theirs(b, prec) << " at " << prec;
        // Keys, where both values have one, are equal exactly for the same text.
        const int64_t ka = qqnkey(a, prec), kb = qqnkey(b, prec);
        if (ka >= 0 && kb >= 0 && (ka == kb) != same && wrong++ == 0)
            ADD_FAILURE() << "keys of " << theirs(a, prec) << " and " << theirs(b, prec) << " at " << prec;
        if (std::fabs(a) < 1e15f && ka < 0 && wrong++ == 0) ADD_FAILURE() << "no key for " << theirs(a, prec);
    };
    for (int i = 0; i < 500000; i++) {
        const float a = coord(gen);
        float b = a;
        for (int k = 0; k < i % 200000; k += 20000) b = std::nextafter(b, 100.0f);
        check(a, b, 2);
        check(a, a + 0.004f, 2);
        check(a, -a, 2);
    }
    check(0.0f, -0.0f, 2);       // "0.00" and "-0.00"
    check(0.001f, -0.001f, 2);   // "0.00" and "-0.00"
    check(1e30f, 1e30f, 2);
    check(1e30f, std::nextafter(1e30f, 0.0f), 2);
    check(NAN, NAN, 2);
    check(INFINITY, INFINITY, 2);
    EXPECT_EQ(wrong, 0);
}

// The digits do not depend on the program's locale, and neither does the
// printf road of the values off the exact one.
class NumberTextLocale : public tvxtest::Fresh {};

TEST_F(NumberTextLocale, DecimalComma)
{
    ASSERT_TRUE(readers::comma_locale(std::filesystem::current_path().string()));
    EXPECT_EQ(ours(1.5, 2), "1.50");
    EXPECT_EQ(ours(1.0 / 3, 6, 10), "  0.333333");
    EXPECT_EQ(ours(1e30, 1), "1000000000000000019884624838656.0");
    readers::c_locale();
}

}  // namespace
