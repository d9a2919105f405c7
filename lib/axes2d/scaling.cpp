// Scaling of the 2-D axis systems and the conversions between user values
// and plot coordinates: automatic scaling (gscale), the stored scaling with
// its factors (sxyscl), the clipping area of the axis system (setclp,
// sclpax), the point conversions qqrel2 and qqpos2 with their public forms,
// and the conversions of angle units and coordinate systems.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "axes2d/axes2d.h"
#include "axes2d/mapconv.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Bound for plot coordinates; it keeps far-off points within the int range when they are rounded
// later.
constexpr float kClamp = 1.0e6f;
constexpr double kDegree = 0.017453292522222223;  // pi / 180 with pi 3.141592654

// Label types and classes the scaling looks at.
constexpr int kTypeExp = 2, kTypeFexp = 13;
constexpr int kClassTime = 1, kClassDate = 3;

float pow10f(int p) { return static_cast<float>(std::pow(10.0, p)); }

// Truncation toward zero of a value that may lie beyond the int range.
long trunc_long(double v)
{
    // NaN is the one value unequal to itself; it becomes 0, since casting it to an integer is
    // undefined.
    if (!(v == v)) return 0;
    // 4.0e18 lies below the 64-bit limit of about 9.2e18, so the cast at the end stays in range.
    if (v > 4.0e18) return 4000000000000000000L;
    if (v < -4.0e18) return -4000000000000000000L;
    return static_cast<long>(v);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int nint(double v) { return static_cast<int>(trunc_long(v >= 0 ? v + 0.5 : v - 0.5)); }

// The page-origin flip of a plot y handed back to the program.
float flip_y(const glbvar *rec, float y)
{
    // With a page height of 2100, a y of 500 comes back as 1600. The flip is its own inverse, and
    // user coordinates switch it off.
    if (rec->modes.page_origin == 1 && rec->area.user_coord != 1) return static_cast<float>(rec->base.page_h) - y;
    return y;
}

long long clamp_int(long long v) { return v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v); }

float clamp_plot(float v)
{
    // NaN fails both comparisons and passes through unchanged; trunc_long turns it into 0 later.
    if (v < -kClamp) return -kClamp;
    if (v > kClamp) return kClamp;
    return v;
}

// Automatic date scaling: a step of days for short ranges, else months,
// quarters, half-years or years starting on the first day of a month.
void date_scale(glbvar *rec, int k, float a, float e, float *first, float *step)
{
    tvx_axdraw &p = rec->axdraw;
    const float d = e - a;
    *step = 1.0f;
    // Clears the month-based modes of an earlier scaling, so a short range is stepped in plain
    // days.
    p.date_step[k] = 0;
    p.tic_mode[k] = 0;
    // The first label is the first whole day of the axis; an axis with no
    // whole day in it starts its labels at its start.
    const double whole = std::ceil(static_cast<double>(a));
    *first = whole <= e ? static_cast<float>(whole) : a;
    // Short ranges and NaN end here with a step in days: 20 days give 7, 8 days give 2 and 4 days
    // keep 1.
    if (d < 36.0f || !(d == d)) {
        if (d >= 16.0f)
            *step = 7.0f;
        else if (d >= 11.0f)
            *step = 3.0f;
        else if (d >= 6.0f)
            *step = 2.0f;
        return;
    }
    int day = 1, month = 1, year = 1;
    qqtrfd(rec, static_cast<int>(trunc_long(*first)), &day, &month, &year);
    auto next_month = [&]() {
        if (++month == 13) {
            month = 1;
            year++;
        }
    };
    // A first label inside a month moves to the next month's start: 15 March becomes 1 April.
    if (day != 1) next_month();
    int kind = 4, every = 12;
    if (d < 160.0f)
        kind = 1, every = 1;
    else if (d < 500.0f)
        kind = 2, every = 3;
    else if (d < 1000.0f)
        kind = 3, every = 6;
    // For these ranges the spacing is carried by this code, 1 for months up to 4 for years, while
    // the step stays 1.
    p.date_step[k] = kind;
    // Moves on to a month that starts a period: 1, 4, 7 or 10 for quarters, 1 or 7 for half-years,
    // 1 for years. For half-years, April advances to July. With every equal to 1 any month will
    // do.
    if (every > 1)
        while (month % every != 1 % every) next_month();
    *first = static_cast<float>(qqincd(rec, 1, month, year));
}

// Automatic time scaling of seconds: steps of seconds, minutes or hours.
void time_scale(float a, float e, float *first, float *step)
{
    // The range in whole seconds picks the unit; up to 119 the step is in seconds, so 90 gives 20.
    const long n = trunc_long(e - a);
    double s;
    if (n <= 119) {
        s = n <= 7 ? 1 : n <= 14 ? 2 : n <= 29 ? 5 : n <= 59 ? 10 : 20;
    } else {
        // From here s counts minutes until the final factor of 60: a range of 100 minutes gives
        // 15, stored as 900 seconds.
        const long mn = trunc_long((e - a) / 60.0f);
        if (mn <= 239) {
            s = mn <= 7 ? 1 : mn <= 14 ? 2 : mn <= 29 ? 5 : mn <= 59 ? 10 : mn <= 119 ? 15 : 30;
        } else {
            const long h = mn / 60;
            int p = 0;
            long scale = 1;
            // Reduces the hours to their leading digit: 30 hours give q = 3 and p = 1, so s starts
            // at 600 minutes and is divided by 2.5 to 240, a step of 4 hours.
            while (h / scale > 9) {
                scale *= 10;
                p++;
            }
            const long q = h / scale;
            s = 60.0 * std::pow(10.0, p);
            if (q == 1)
                s /= 5.0;
            else if (q == 2 || q == 3)
                s /= 2.5;
            else if (q == 8 || q == 9)
                s *= 2.0;
        }
        // Turns decimal hour counts into divisions of a day: 600 minutes become 720, which is 12
        // hours, and 1200 become 1440, which is 24.
        if (s > 300.0) s *= 1.2;
        s *= 60.0;
    }
    *step = static_cast<float>(s);
    // A start that is a multiple of the step is its own first label. Otherwise the next multiple
    // is taken: 130 with a step of 60 gives (2 + 1) * 60 = 180.
    const long ia = trunc_long(a >= 0 ? a + 0.5 : a - 0.5);
    long is = trunc_long(s + 0.5);
    if (is < 1) is = 1;
    *first = (ia % is == 0) ? a : static_cast<float>((ia / is + 1) * is);
}

// Automatic linear and logarithmic scaling: a step of 1, 2 or 5 times a
// power of ten that gives labels at least m plot units apart.
void decade_scale(glbvar *rec, int k, int mode, float a, float e, float *first, float *step)
{
    tvx_axdraw &p = rec->axdraw;
    const int L = p.len[k];
    // Least distance between labels in plot units; X labels stand side by side and get twice the
    // room.
    const int m = k == 0 ? 200 : 100;
    const bool exp_labels = p.lab_type[k] == kTypeExp || p.lab_type[k] == kTypeFexp;

    int pw = 0;
    float q = 0.0f;
    // Looks for the power that brings the range to 1 <= q < 10: 350 gives pw = 2 and q = 3.5. A
    // zero, reversed or non-finite range never settles, so the number of passes is limited.
    for (int it = 0; it < 50; it++) {
        q = (e - a) / pow10f(pw);
        if (q >= 10.0f)
            pw++;
        else if (q >= 1.0f)
            break;
        else
            pw--;
    }
    const long n = trunc_long(q);
    float s = pow10f(pw);
    // A step below 1 needs decimals, 2 for pw = -2; -1 stands for labels without any.
    int digits = pw < 0 ? -pw : -1;
    // Dividing the step adds a decimal where it is needed: 1 becomes 0.5 with one digit and 0.1
    // becomes 0.05 with two, but 10 becomes 5 and stays whole.
    auto finer = [&]() {
        if (pw < 0)
            digits++;
        else if (pw == 0)
            digits = 1;
    };
    // n is the number of whole steps in the range, so L / n is the label distance. An X axis of
    // 1000 units with n = 7 has 142, under 200, and the step doubles.
    if (n >= 5) {
        if (L / n < m)
            s *= 2.0f;
        else if (n >= 7 && exp_labels)
            s *= 2.0f;
    } else if (n == 1) {
        // With a single step in the range, fifths are tried before halves: an X length of 1000
        // gives 1000 / 5 = 200, just enough for fifths, while 800 leaves halves.
        if (L / 2 >= m) {
            s = (L / 5 >= m) ? s / 5.0f : s / 2.0f;
            finer();
        }
    } else if ((n == 2 || n == 3) && mode == 0) {
        // Halving needs room for twice as many steps, at n = 3 on X a length of 1200. It is
        // limited to linear axes, where mode is 0.
        if (L / (2 * n) >= m) {
            s /= 2.0f;
            finer();
        }
    }
    if (exp_labels) digits = 1;
    // A range that is zero or not finite leaves no usable step; one unit
    // keeps the label loops finite and the scaling check reports the range.
    if (!(s > 0.0f) || !std::isfinite(s)) s = 1.0f;
    p.digits[k] = digits;
    *step = s;

    // Counts the start in steps to find the first label at or after it.
    const float r = a / s;
    long i = trunc_long(r);
    if (std::fabs(static_cast<double>(r) - static_cast<double>(i)) < 1.0e-15) {
        *first = a;
    } else {
        // Truncation goes toward zero, so only a positive start needs the extra step: with a step
        // of 5, 13 gives 2, then 3, and the label 15, while -13 gives -2 and the label -10.
        if (a >= 0.0f) i++;
        *first = static_cast<float>(i) * s;
    }
    // Exponent labels get more digits the more steps the first label is away from zero: i = 25
    // takes one division and ends with 2 digits.
    if (exp_labels) {
        long j = i < 0 ? -i : i;
        while (j > 2) {
            j /= 10;
            digits++;
        }
        p.digits[k] = digits;
    }
}

// Delivers the limits as user values, not exponents: a logarithmic axis from -1 to 2 gives 0.1 and
// 100. With automatic scaling the data limits are used instead.
void store_limits(const glbvar *rec, int k, float a, float e, float *lo, float *hi)
{
    if (rec->axdraw.log[k] != 0) {
        if (rec->axsys.auto_scale[k] != 0) {
            *lo = rec->axsys.data_min[k];
            *hi = rec->axsys.data_max[k];
        } else {
            *lo = std::pow(10.0f, a);
            *hi = std::pow(10.0f, e);
        }
    } else {
        *lo = a;
        *hi = e;
    }
    // An axis may run backwards; ordering the pair lets range tests such as the one in grdpol
    // compare lo and hi directly.
    if (*hi < *lo) {
        const float t = *lo;
        *lo = *hi;
        *hi = t;
    }
}

// Whether the point's user value goes through the logarithm, and the
// value that takes its place.
inline float log_value(const glbvar *rec, float v)
{
    // neglog takes the place of the logarithm itself, so it is an exponent on the axis scale.
    // Without it a zero gives minus infinity, which clamp_plot pulls back to the bound.
    if (v <= 0.0f && rec->curve.neglog_set != 0) return rec->curve.neglog;
    return std::log10(v);
}

void upper3(const char *s, char out[4])
{
    // A null or short string is padded with blanks to three characters, so callers can compare or
    // search it without a length test.
    int i = 0;
    for (; s != nullptr && i < 3 && s[i] != '\0'; i++)
        out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    for (; i < 3; i++) out[i] = ' ';
    out[3] = '\0';
}

}  // namespace

void gaxsop(const char *axes, int value, int *px, int *py, int *pz)
{
    char s[4];
    upper3(axes, s);
    // The letters may come in any order and either case, and others are ignored. Only the first
    // three characters count, and null targets are skipped.
    if (std::strchr(s, 'X') != nullptr && px != nullptr) *px = value;
    if (std::strchr(s, 'Y') != nullptr && py != nullptr) *py = value;
    if (std::strchr(s, 'Z') != nullptr && pz != nullptr) *pz = value;
}

void gscale(glbvar *rec, float *a, float *e, float *first, float *step, int axis)
{
    const int k = axis - 1;
    // With automatic scaling off for this axis the caller's four values stay as passed in.
    if (k < 0 || k > 2 || rec->axsys.auto_scale[k] == 0) return;
    tvx_axdraw &p = rec->axdraw;
    float A = rec->axsys.data_min[k], E = rec->axsys.data_max[k];
    // From here a logarithmic axis is handled in exponents: data from 1 to 1000 gives A = 0 and E
    // = 3.
    if (p.log[k] != 0) {
        p.log_form[k] = 1;
        if (A <= 0.0f) {
            warnin(23);
            A = -1.0f;
            // The stored minimum must follow the replaced exponent, 0.1 for -1, because
            // store_limits reads it back for logarithmic axes. The maximum below is treated alike,
            // 1 for 0.
            rec->axsys.data_min[k] = 0.1f;
        } else {
            A = std::log10(A);
        }
        if (E <= 0.0f) {
            warnin(24);
            rec->axsys.data_max[k] = 1.0f;
            E = 0.0f;
        } else {
            E = std::log10(E);
        }
        // Data too close together for their logarithms to differ (or both
        // clamped to the same decade) would leave no step: widen the range
        // by a decade on each side, as equal data are widened by setscl.
        if (std::fabs(E - A) < rec->scale.eps) {
            A -= 1.0f;
            E += 1.0f;
        }
    }
    *a = A;
    *e = E;
    // Dates are tested first, so a date axis takes calendar steps even if its logarithm flag is
    // set.
    if (p.lab_class[k] == kClassDate) {
        date_scale(rec, k, A, E, first, step);
        return;
    }
    // 1 is logarithmic, 2 is time and 0 is linear; the logarithm wins over the time class.
    const int mode = p.log[k] != 0 ? 1 : (p.lab_class[k] == kClassTime ? 2 : 0);
    if (mode == 2)
        time_scale(A, E, first, step);
    else
        decade_scale(rec, k, mode, A, E, first, step);
}

void sxyscl(glbvar *rec, float xa, float xe, float xor_, float xstep, float ya, float ye, float yor, float ystep)
{
    tvx_axsys &s = rec->axsys;
    const tvx_axdraw &p = rec->axdraw;
    s.x_scl[0] = xa;
    s.x_scl[1] = xe;
    // Length minus one puts xa on pos_x and xe on the last unit of the axis: 1001 units for 0 to
    // 10 give a factor of 100. Equal limits would divide by zero, so callers test the scaling
    // first, as polar does with erraxs. A reversed axis gets a negative factor.
    s.x_fac = static_cast<float>(p.len[0] - 1) / (xe - xa);
    s.x_off = static_cast<float>(p.pos_x);
    store_limits(rec, 0, xa, xe, &s.chk[0], &s.chk[1]);
    s.x_scl[2] = xor_;
    s.x_scl[3] = xstep;
    s.y_scl[0] = ya;
    s.y_scl[1] = ye;
    s.y_fac = static_cast<float>(p.len[1] - 1) / (ye - ya);
    // pos_y is the lower edge and plot y grows downward, which is why the conversions subtract
    // from this offset.
    s.y_off = static_cast<float>(p.pos_y);
    store_limits(rec, 1, ya, ye, &s.chk[2], &s.chk[3]);
    s.y_scl[2] = yor;
    s.y_scl[3] = ystep;
}

int jqqlgx(glbvar *rec, const float *values, int n, int axis)
{
    // Returns 0 without looking at the data when the axis is linear or a replacement for
    // non-positive values is set.
    if (axis < 1 || axis > 3 || rec->axdraw.log[axis - 1] == 0 || rec->curve.neglog_set != 0 || n <= 0) return 0;
    for (int i = 0; i < n; i++) {
        // Written as a negated comparison so that NaN is caught as well. The first bad value gives
        // the warning and ends the scan.
        if (!(values[i] > 0.0f)) {
            warnin(27);
            return 1;
        }
    }
    return 0;
}

// Both arrays are tested even if the first fails; the result is the number of bad ones, 0 to 2.
int jqqlog(glbvar *rec, const float *x, const float *y, int n) { return jqqlgx(rec, x, n, 1) + jqqlgx(rec, y, n, 2); }

void setclp(glbvar *rec)
{
    const tvx_axdraw &p = rec->axdraw;
    const tvx_base &b = rec->base;
    int g = p.grace;
    // On devices that clip by pixels, -1 is enlarged by about one pixel in plot units: dev = 0.5
    // gives -1 - 2 = -3. The test of dev also prevents a division by zero.
    if (qqdcap(rec, kCapPixelClip) && g == -1 && rec->scale.dev > 0.0f)
        g = -1 - nint(0.99 / rec->scale.dev);
    // Sums in 64 bits: an origin shift far off the page moves the area off
    // it too, where the limits to the page take hold.
    const long long lx = p.len[0], ly = p.len[1];
    const long long ox = static_cast<long long>(b.orig_x) + p.pos_x, oy = static_cast<long long>(b.orig_y) + p.pos_y;
    // Both edges belong to the area: an origin of 300 with 1000 units and no grace gives 300 to
    // 1299. Vertically it reaches up from the lower edge oy.
    long long x1 = ox - g, y1 = oy - ly - g + 1;
    long long x2 = g - 1 + ox + lx, y2 = oy + g;
    // The lower limits differ on purpose in effect: an area wholly off the left gets x1 = 0 and x2
    // = -1, which is empty, and the same holds above the page.
    x1 = x1 < 0 ? 0 : (x1 > b.page_w ? b.page_w : x1);
    y1 = y1 < 0 ? 0 : (y1 > b.page_h ? b.page_h : y1);
    x2 = x2 > b.page_w ? b.page_w : (x2 < 0 ? -1 : x2);
    y2 = y2 > b.page_h ? b.page_h : (y2 < 0 ? -1 : y2);
    rec->area.ax_l = static_cast<int>(x1);
    rec->area.ax_t = static_cast<int>(y1);
    rec->area.ax_r = static_cast<int>(x2);
    rec->area.ax_b = static_cast<int>(y2);
    // The legend anchor is the upper right corner of the axis rectangle, without the origin shift
    // that the clipping area includes.
    rec->legend.anchor_x = static_cast<int>(clamp_int(p.pos_x + lx - 1));
    rec->legend.anchor_y = static_cast<int>(clamp_int(p.pos_y - ly + 1));
    rec->axsys.clip_cx = static_cast<float>(lx / 2 + ox);
    rec->axsys.clip_cy = static_cast<float>(oy - ly / 2);
    // The circle inside the axis rectangle uses the grace as set, not the pixel-adjusted g.
    rec->axsys.clip_r = static_cast<float>((lx < ly ? lx : ly) / 2 + p.grace);
}

void qqrel2(glbvar *rec, float x, float y, float *xp, float *yp)
{
    const tvx_axsys &s = rec->axsys;
    // In a polar system x is the radius and y the angle in radians. polar stores the scaling from
    // -xe to xe over the diameter, so x_fac converts a radius directly.
    if (s.type == 1) {
        const float pi = rec->scale.pi;
        const float r = x * s.x_fac;
        const float start = static_cast<float>(s.polar_start) * pi / 2.0f;
        // polar_start counts quarter turns, so 1 puts angle 0 at the top. Clockwise angles are
        // subtracted from a full turn.
        const float t = s.polar_dir == 0 ? start + y : start + 2.0f * pi - y;
        *xp = static_cast<float>(rec->axdraw.org_x) + r * std::cos(t);
        *yp = static_cast<float>(rec->axdraw.org_y) - r * std::sin(t);
        return;
    }
    // x_scl holds exponents on a logarithmic axis, so the value must be converted before the start
    // is subtracted.
    if (rec->axdraw.log[0] != 0) x = log_value(rec, x);
    if (rec->axdraw.log[1] != 0) y = log_value(rec, y);
    *xp = clamp_plot((x - s.x_scl[0]) * s.x_fac + s.x_off);
    *yp = clamp_plot(s.y_off - (y - s.y_scl[0]) * s.y_fac);
}

// Map systems convert through their projection; rectangular and polar
// systems, and maps with the linear projection, as qqrel2.
void qqpos2(glbvar *rec, float x, float y, float *xp, float *yp)
{
    // The projection is consulted only for type 2; a projection left set by an earlier map has no
    // effect on other systems.
    if (rec->axsys.type == 2 && rec->view.projection != 0)
        qqmppos(rec, x, y, xp, yp);
    else
        qqrel2(rec, x, y, xp, yp);
}

extern "C" {

float xposn(float x)
{
    glbvar *rec = jqqlev(2, 3, "XPOSN");
    if (rec == nullptr) return 0.0f;
    const tvx_axsys &s = rec->axsys;
    if (rec->axdraw.log[0] != 0) x = std::log10(x);
    // The position is neither rounded nor clamped; nxposn does both.
    return (x - s.x_scl[0]) * s.x_fac + s.x_off;
}

float yposn(float y)
{
    glbvar *rec = jqqlev(2, 3, "YPOSN");
    if (rec == nullptr) return 0.0f;
    const tvx_axsys &s = rec->axsys;
    // In a polar system the height depends on radius and angle together, so one value cannot give
    // a position; y2dpos takes both.
    if (s.type == 1) {
        qqserr("YPOSN does not work for polar axis systems");
        warnin(101);
        return 0.0f;
    }
    if (rec->axdraw.log[1] != 0) y = std::log10(y);
    return flip_y(rec, s.y_off - (y - s.y_scl[0]) * s.y_fac);
}

int nxposn(float x)
{
    glbvar *rec = jqqlev(2, 3, "NXPOSN");
    if (rec == nullptr) return 0;
    const tvx_axsys &s = rec->axsys;
    if (rec->axdraw.log[0] != 0) x = std::log10(x);
    // Clamping comes before the cast to keep the result in the int range, and adding 0.5 rounds
    // positions from zero up to the nearest unit.
    return static_cast<int>(trunc_long(clamp_plot((x - s.x_scl[0]) * s.x_fac + s.x_off) + 0.5f));
}

int nyposn(float y)
{
    glbvar *rec = jqqlev(2, 3, "NYPOSN");
    if (rec == nullptr) return 0;
    const tvx_axsys &s = rec->axsys;
    if (s.type == 1) {
        qqserr("NYPOSN does not work for polar axis systems");
        warnin(101);
        return 0;
    }
    if (rec->axdraw.log[1] != 0) y = std::log10(y);
    // Rounding is done on the unflipped position; jqqyvl then flips the whole number.
    const int ny = static_cast<int>(trunc_long(clamp_plot(s.y_off - (y - s.y_scl[0]) * s.y_fac) + 0.5f));
    return jqqyvl(rec, ny);
}

float x2dpos(float x, float y)
{
    glbvar *rec = jqqlev(2, 3, "X2DPOS");
    if (rec == nullptr) return 0.0f;
    float xp, yp;
    qqpos2(rec, x, y, &xp, &yp);
    return xp;
}

float y2dpos(float x, float y)
{
    glbvar *rec = jqqlev(2, 3, "Y2DPOS");
    if (rec == nullptr) return 0.0f;
    float xp, yp;
    qqpos2(rec, x, y, &xp, &yp);
    return flip_y(rec, yp);
}

void pos2pt(float x, float y, float *xp, float *yp)
{
    // Unlike the other conversions this one tests no level; without a record the results are 0.
    glbvar *rec = qqgglb();
    float px = 0.0f, py = 0.0f;
    if (rec != nullptr) {
        qqpos2(rec, x, y, &px, &py);
        py = flip_y(rec, py);
    }
    if (xp != nullptr) *xp = px;
    if (yp != nullptr) *yp = py;
}

void trfrel(float *x, float *y, int n)
{
    glbvar *rec = jqqlev(2, 3, "TRFREL");
    if (rec == nullptr || x == nullptr || y == nullptr) return;
    // The arrays are overwritten with plot coordinates, so a second call on them would convert
    // them again.
    for (int i = 0; i < n; i++) {
        float xp, yp;
        qqpos2(rec, x[i], y[i], &xp, &yp);
        x[i] = xp;
        y[i] = flip_y(rec, yp);
    }
}

float xinvrs(int nx)
{
    glbvar *rec = jqqlev(2, 3, "XINVRS");
    if (rec == nullptr) return 0.0f;
    const tvx_axsys &s = rec->axsys;
    // Reverses qqrel2 for X: pos_x gives back the start of the axis. Subtracting in double avoids
    // integer overflow for extreme nx.
    const float v = static_cast<float>(static_cast<double>(nx) - rec->axdraw.pos_x) / s.x_fac + s.x_scl[0];
    return rec->axdraw.log[0] != 0 ? std::pow(10.0f, v) : v;
}

float yinvrs(int ny)
{
    glbvar *rec = jqqlev(2, 3, "YINVRS");
    if (rec == nullptr) return 0.0f;
    // The page-origin flip as jqqyvl does it, in double for any ny.
    const bool flipped = rec->modes.page_origin == 1 && rec->area.user_coord != 1;
    const double y = flipped ? static_cast<double>(rec->base.page_h) - ny : ny;
    const tvx_axsys &s = rec->axsys;
    // The difference is taken the other way round than for X, since plot y decreases as values
    // grow. On a logarithmic axis the result is an exponent and is raised to a value below.
    const float v = static_cast<float>(rec->axdraw.pos_y - y) / s.y_fac + s.y_scl[0];
    return rec->axdraw.log[1] != 0 ? std::pow(10.0f, v) : v;
}

void trfco1(float *x, int n, const char *cfrom, const char *cto)
{
    glbvar *rec = jqqlev(0, 3, "TRFCO1");
    if (rec == nullptr) return;
    const int i = jqqind("DEGR+RADI", 2, cfrom);
    const int j = jqqind("DEGR+RADI", 2, cto);
    // Two unknown keywords are both 0 and end here as well; a single one is caught by the next
    // test.
    if (i == j) {
        qqserr("No conversion necessary");
        warnin(101);
        return;
    }
    if (i == 0 || j == 0 || x == nullptr) return;
    for (int k = 0; k < n; k++)
        x[k] = static_cast<float>(i == 1 ? x[k] * kDegree : x[k] / kDegree);
}

void trfco2(float *x, float *y, int n, const char *cfrom, const char *cto)
{
    glbvar *rec = jqqlev(0, 3, "TRFCO2");
    if (rec == nullptr) return;
    const int i = jqqind("RECT+POLA", 2, cfrom);
    const int j = jqqind("RECT+POLA", 2, cto);
    if (i == j) {
        qqserr("No conversion necessary");
        warnin(101);
        return;
    }
    if (i == 0 || j == 0 || x == nullptr || y == nullptr) return;
    for (int k = 0; k < n; k++) {
        // Both inputs are copied first, since x[k] is overwritten before y[k] is computed.
        const double a = x[k], b = y[k];
        if (i == 2) {
            // Polar input has the angle in degrees in x and the radius in y: (90, 2) gives about
            // (0, 2).
            x[k] = static_cast<float>(b * std::cos(a * kDegree));
            y[k] = static_cast<float>(b * std::sin(a * kDegree));
        } else if (a == 0.0 && b == 0.0) {
            x[k] = 0.0f;
            y[k] = 0.0f;
        } else {
            y[k] = static_cast<float>(std::sqrt(a * a + b * b));
            // atan2 keeps the quadrant, with angles from -180 to 180: the point (0, -1) becomes
            // angle -90 and radius 1.
            x[k] = static_cast<float>(std::atan2(b, a) / kDegree);
        }
    }
}

void trfco3(float *x, float *y, float *z, int n, const char *cfrom, const char *cto)
{
    glbvar *rec = jqqlev(0, 3, "TRFCO3");
    if (rec == nullptr) return;
    const char *keys = "RECT+SPHE+CYLI";
    const int i = jqqind(keys, 3, cfrom);
    const int j = jqqind(keys, 3, cto);
    if (i == j) {
        qqserr("No conversion necessary");
        warnin(101);
        return;
    }
    if (i == 0 || j == 0 || x == nullptr || y == nullptr || z == nullptr) return;
    enum { RECT = 1, SPHE = 2, CYLI = 3 };
    // Elevation of (r, h) in degrees: also on the polar axis (r = 0), where
    // a point above or below the origin lies at +90 or -90 degrees.
    auto elevation = [](double r, double h) { return (r == 0.0 && h == 0.0) ? 0.0 : std::atan2(h, r) / kDegree; };
    for (int k = 0; k < n; k++) {
        const double a = x[k], b = y[k], c = z[k];
        // Components that no branch sets keep their input, such as the height between cylindrical
        // and rectangular or the angle between cylindrical and spherical. Spherical order is
        // longitude, latitude, radius; cylindrical is angle, radius, height.
        double X = a, Y = b, Z = c;
        if (i == SPHE && j == RECT) {
            X = c * std::cos(b * kDegree) * std::cos(a * kDegree);
            Y = c * std::cos(b * kDegree) * std::sin(a * kDegree);
            Z = c * std::sin(b * kDegree);
        } else if (i == RECT && j == SPHE) {
            const double rxy = std::sqrt(a * a + b * b);
            Z = std::sqrt(a * a + b * b + c * c);
            Y = elevation(rxy, c);
            // Longitudes here run from -90 up to 270: (-1, -1) gives 45 + 180 = 225, while the
            // cylindrical branch gives -135 for the same point. The case a = 0 is split off to
            // avoid dividing by zero.
            if (a > 0.0)
                X = std::atan(b / a) / kDegree;
            else if (a < 0.0)
                X = std::atan(b / a) / kDegree + 180.0;
            else
                X = b > 0.0 ? 90.0 : (b < 0.0 ? -90.0 : 0.0);
        } else if (i == CYLI && j == RECT) {
            X = b * std::cos(a * kDegree);
            Y = b * std::sin(a * kDegree);
        } else if (i == RECT && j == CYLI) {
            Y = std::sqrt(a * a + b * b);
            X = (a == 0.0 && b == 0.0) ? 0.0 : std::atan2(b, a) / kDegree;
        } else if (i == CYLI && j == SPHE) {
            Z = std::sqrt(b * b + c * c);
            Y = elevation(b, c);
        } else if (i == SPHE && j == CYLI) {
            Y = c * std::cos(b * kDegree);
            Z = c * std::sin(b * kDegree);
        }
        x[k] = static_cast<float>(X);
        y[k] = static_cast<float>(Y);
        z[k] = static_cast<float>(Z);
    }
}

void setscl(const float *values, int n, const char *axes)
{
    glbvar *rec = jqqlev(1, 1, "SETSCL");
    if (rec == nullptr) return;
    tvx_axsys &s = rec->axsys;
    char key[4];
    upper3(axes, key);
    const char *one_off[3] = {"XRE", "YRE", "ZRE"};
    // The reset keys are handled before the data are checked, so they work with a null array.
    for (int k = 0; k < 3; k++) {
        if (std::strcmp(key, one_off[k]) == 0) {
            s.auto_scale[k] = 0;
            return;
        }
    }
    if (std::strcmp(key, "RES") == 0) {
        s.auto_scale[0] = s.auto_scale[1] = s.auto_scale[2] = 0;
        return;
    }
    if (values == nullptr || n < 1) {
        warni1(2, n);
        return;
    }
    // A NaN after the first value fails both comparisons and is passed over; one in first place
    // stays as both limits.
    float mn = values[0], mx = values[0];
    for (int i = 1; i < n; i++) {
        if (values[i] < mn) mn = values[i];
        if (values[i] > mx) mx = values[i];
    }
    // Equal data would leave no range to scale: all values 5 become 4 to 6.
    if (std::fabs(mx - mn) < 1.0e-35f) {
        warnin(25);
        mn -= 1.0f;
        mx += 1.0f;
    }
    auto store = [&](int k) {
        // Raw data limits are stored; gscale takes the logarithm later, so the scale type may
        // still change after this call.
        s.data_min[k] = mn;
        s.data_max[k] = mx;
        s.auto_scale[k] = 1;
    };
    const char *one_axis[3] = {"XAX", "YAX", "ZAX"};
    // Must come before the letter search below, because "YAX" and "ZAX" contain an X and would set
    // the X axis too.
    for (int k = 0; k < 3; k++) {
        if (std::strcmp(key, one_axis[k]) == 0) {
            store(k);
            return;
        }
    }
    // Here each letter counts, so "XY" gives both axes the same limits.
    for (int k = 0; k < 3; k++)
        if (std::strchr(key, "XYZ"[k]) != nullptr) store(k);
}

void scale(const char *type, const char *axes)
{
    glbvar *rec = chkini("SCALE");
    const int i = jqqind("LIN +LOG ", 2, type);
    if (i == 0) return;
    tvx_axdraw &p = rec->axdraw;
    // Stores 0 for linear and 1 for logarithmic; an unknown type has returned above with the flags
    // unchanged.
    gaxsop(axes, i - 1, &p.log[0], &p.log[1], &p.log[2]);
}

}  // extern "C"
