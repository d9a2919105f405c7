// Numbers: formatting of floating-point and integer values (fcha, flen,
// intcha, intlen), the number mode (decimal and grouping characters, sign,
// equal-width digits), and drawing and measuring numbers in the current
// number format (number, nlnumb).
//
// Rounding is done in double precision and integers are printed from the
// rounded double, so values of 2^31 and beyond format right. Every number
// is formatted in the C locale; the decimal character of the number mode
// is put in afterwards.
#include <cmath>
#include <cstring>
#include <string>

#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// Decimal digits of the integer part of a finite value >= 0 (at least 1).
int digits_of(double v)
{
    int d = 1;
    double p = 10.0;
    while (v >= p && d < 400) {
        d++;
        p *= 10.0;
    }
    return d;
}

// The value rounded half away from zero.
double round_away(double x)
{
    const double r = x >= 0.0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    return r + 0.0;  // no negative zero
}

// A fixed-point number with the given decimals right-aligned in a field.
std::string format_fixed(int width, int decimals, double v)
{
    const int n = qqfmt(nullptr, 0, "%*.*f", width, decimals, v);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n) + 1, '\0');
    qqfmt(s.data(), s.size(), "%*.*f", width, decimals, v);
    s.resize(static_cast<size_t>(n));
    return s;
}

// A whole number held in a double, in a field of width (left-aligned when
// width is negative).
std::string format_whole(int width, double v)
{
    const int n = qqfmt(nullptr, 0, "%*.0f", width, v);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n) + 1, '\0');
    qqfmt(s.data(), s.size(), "%*.0f", width, v);
    s.resize(static_cast<size_t>(n));
    return s;
}

// The text fcha writes: an integer in a field of width n (left-aligned for
// a negative n) for n < 0, else fixed-point with n decimals right-aligned in
// a field of width flen(x, n).
std::string fcha_text(float x, int n)
{
    if (n < 0) return format_whole(n, round_away(static_cast<double>(x)));
    return format_fixed(flen(x, n), n, static_cast<double>(x));
}

std::string intcha_text(int i)
{
    char b[16];
    qqfmt(b, sizeof b, "%d", i);
    return b;
}

// The exponent form: x = m * 10^e with 1 <= |m| < 10 (m = e = 0 for 0);
// the mantissa with n decimals, and the rest of the form set aside: for EXP
// "*10" and the raised exponent, for FEXP "E" and the exponent.
void exponent_form(const glbvar *rec, float x, int n, int form, std::string &mantissa, std::string &rest)
{
    double m = std::fabs(static_cast<double>(x));
    int e = 0;
    if (std::isfinite(m) && m != 0.0) {
        while (m >= 10.0) {
            m /= 10.0;
            e++;
        }
        while (m < 1.0) {
            m *= 10.0;
            e--;
        }
    }
    if (x < 0.0f) m = -m;
    mantissa = fcha_text(static_cast<float>(m), n);
    if (form == 1) {
        rest = "*10";
        rest += rec->text.ctrl[0];
        rest += intcha_text(e);
        rest += rec->text.ctrl[2];
    } else {
        rest.clear();
        rest.push_back('E');
        rest += intcha_text(e);
    }
    if (rest.size() > 8) rest.resize(8);
}

// The whole text that number draws for x with n decimals, and whether the
// exponent and reset characters act in it.
std::string number_text(const glbvar *rec, float x, int n, bool *mixed)
{
    const tvx_text &t = rec->text;
    std::string s, rest;
    const int fmt = t.num_format;
    if (fmt == 1 || fmt == 2)
        exponent_form(rec, x, n, fmt, s, rest);
    else
        s = fcha_text(x, n);
    std::string b = s;
    b.resize(s.size() * 2 + 8);
    const int len = gnustr(b.data(), static_cast<int>(s.size()), t.num_mode, static_cast<int>(b.size()));
    b.resize(static_cast<size_t>(len));
    *mixed = fmt != 0;
    if (fmt == 0) return b;
    if (fmt == 3) return std::string("10") + t.ctrl[0] + b + t.ctrl[2];
    return b + rest;
}

// Draws (draw true) or measures the number with the equal-width and mixalf
// settings of the call.
int number_call(glbvar *rec, float x, int n, int nx, int ny, bool draw)
{
    tvx_text &t = rec->text;
    bool mixed = false;
    const std::string text = number_text(rec, x, n, &mixed);
    const int fixed = t.fixed, mixalf = t.mixalf;
    const float factor = t.fixed_factor;
    if (t.num_mode[3] == '1') {
        t.fixed = 1;
        t.fixed_factor = 0.7f;
    }
    if (mixed) t.mixalf = 1;
    int len = 0;
    if (draw)
        qqmsgj(rec, text.c_str(), nx, ny);
    else
        len = qqnlms(rec, text.c_str());
    t.fixed = fixed;
    t.fixed_factor = factor;
    t.mixalf = mixalf;
    return len;
}

// The decimals that fcha and flen take (-1 an integer, else 0..100). A
// count outside is refused with warning 2 under the routine's own name; the
// name is set only then, so that the label code calling fcha keeps its own.
bool decimals_ok(int n, const char *routine)
{
    if (n >= -1 && n <= 100) return true;
    jqqlev(0, 3, routine);
    warni1(2, n);
    return false;
}

}  // namespace

int gnustr(char *buf, int len, const char *mode, int size)
{
    if (buf == nullptr || size <= 0) return 0;
    if (len < 0) len = 0;
    if (len > size - 1) len = size - 1;
    std::string s(buf, static_cast<size_t>(len));
    const char dec = mode ? mode[0] : '.';
    const char group = mode ? mode[1] : '0';
    const char sign = mode ? mode[2] : '0';
    const size_t point = s.find('.');
    if (point != std::string::npos) s[point] = dec;
    if (group != '0') {
        const size_t ip = point == std::string::npos ? s.size() : point;
        std::string out;
        // Integer part: a grouping character between every three digits,
        // counted from the decimal character to the left.
        int seen = 0;
        std::string ipart;
        for (size_t i = ip; i-- > 0;) {
            const bool digit = s[i] >= '0' && s[i] <= '9';
            if (digit) {
                if (seen > 0 && seen % 3 == 0) ipart.insert(ipart.begin(), group);
                seen++;
            }
            ipart.insert(ipart.begin(), s[i]);
        }
        out = ipart;
        if (ip < s.size()) {
            out += s[ip];
            int count = 0;
            for (size_t i = ip + 1; i < s.size(); i++) {
                const bool digit = s[i] >= '0' && s[i] <= '9';
                if (digit && count > 0 && count % 3 == 0) out += group;
                if (digit) count++;
                out += s[i];
            }
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        s = out;
    }
    if (sign != '0') {
        const size_t first = s.find_first_not_of(' ');
        if (first == std::string::npos || s[first] != '-') {
            if (first != std::string::npos && first > 0)
                s[first - 1] = sign;
            else
                s.insert(s.begin(), sign);
        }
    }
    int n = static_cast<int>(s.size());
    if (n > size - 1) n = size - 1;
    std::memcpy(buf, s.data(), static_cast<size_t>(n));
    buf[n] = '\0';
    return n;
}

extern "C" {

int flen(float x, int n)
{
    if (!decimals_ok(n, "FLEN")) return 0;
    const double a = std::fabs(static_cast<double>(x));
    int d = 3;  // "inf", "nan"
    if (std::isfinite(a)) {
        double r;
        if (n <= 0)
            r = std::trunc(a + 0.5);
        else if (n > 30)
            r = std::trunc(a);  // a float's fraction never rounds up at this precision
        else {
            const double p = std::pow(10.0, n);
            r = std::trunc((a * p + 0.5) / p);
        }
        d = digits_of(r);
    }
    return n + d + (x < 0.0f ? 1 : 0) + 1;
}

int fcha(float x, int n, char *buf)
try {
    if (!decimals_ok(n, "FCHA")) {
        if (buf != nullptr) buf[0] = '\0';
        return 0;
    }
    const std::string s = fcha_text(x, n);
    if (buf != nullptr) std::memcpy(buf, s.c_str(), s.size() + 1);
    return flen(x, n);
} catch (...) {
    qqexcp();
    return 0;
}

int intcha(int i, char *buf)
try {
    const std::string s = intcha_text(i);
    if (buf != nullptr) std::memcpy(buf, s.c_str(), s.size() + 1);
    return static_cast<int>(s.size());
} catch (...) {
    qqexcp();
    return 0;
}

int intlen(int i)
{
    long long v = i;
    const int s = v < 0 ? 1 : 0;
    if (v < 0) v = -v;
    int d = 1;
    for (long long p = 10; v >= p && d < 10; p *= 10) d++;
    return d + s;
}

void number(float x, int n, int nx, int ny)
try {
    glbvar *rec = jqqlev(1, 3, "NUMBER");
    if (rec == nullptr) return;
    if (n < -1 || n > 100) {
        warni1(2, n);
        return;
    }
    number_call(rec, x, n, nx, ny, true);
} catch (...) {
    qqexcp();
}

}  // extern "C"

void qqnumj(glbvar *rec, float x, int n, int nx, int ny)
{
    if (n < -1 || n > 100) {
        warni1(2, n);
        return;
    }
    number_call(rec, x, n, nx, ny, true);
}

extern "C" {

int nlnumb(float x, int n)
try {
    glbvar *rec = jqqlev(1, 3, "NLNUMB");
    if (rec == nullptr) return 0;
    if (n < -1 || n > 100) {
        warni1(2, n);
        return 0;
    }
    return number_call(rec, x, n, 0, 0, false);
} catch (...) {
    qqexcp();
    return 0;
}

}  // extern "C"

void dnumqq(glbvar *rec, float x, int ndig, int nx, int ny)
{
    const std::string s = fcha_text(x, ndig);
    qqmess(rec, s.c_str(), nx, ny);
}
