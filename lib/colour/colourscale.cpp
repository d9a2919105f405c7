// The colour axis system: a 2-D axis system with a Z scale shown as
// colours, the value-to-colour mapping every colour plot uses, colour bars
// beside the axis system or anywhere on the page, and the settings of the
// colour range, the coloured rectangles and the bar.
#include <cmath>
#include <cstdint>
#include <utility>

#include "axes2d/axes2d.h"
#include "colour/colour.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// The limits 501 and 600 both count. For these devices colbar extends the bar by one unit at each
// end.
bool on_paper(const glbvar *rec) { return rec->base.device >= 501 && rec->base.device <= 600; }

// Rectangle side covering l units with n points: ceil((l - 1) / (n - 1)).
int cover(int l, int n)
{
    // With fewer than 2 points there is no gap to divide by, so one rectangle takes the whole
    // length, at least 1.
    if (n < 2) return l < 1 ? 1 : l;
    const long long num = static_cast<long long>(l) - 1;
    // The remainder test rounds up: l = 101 and n = 12 give 100 / 11 = 9 with remainder 1, so 10.
    long long w = num / (n - 1) + (num % (n - 1) != 0 ? 1 : 0);
    if (w < 1) w = 1;
    // Stopping one below INT32_MAX leaves gautrs room to add its overlap unit without overflow.
    if (w > INT32_MAX - 1) w = INT32_MAX - 1;
    return static_cast<int>(w);
}

// A page position given by the caller, kept within what the page
// conversions hold.
int clamp_int(long long v)
{
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

}  // namespace

int jqqclr(glbvar *rec, float z)
{
    const tvx_axsys &s = rec->axsys;
    const tvx_colour &c = rec->colour;
    const bool increasing = s.z_scl[1] > s.z_scl[0];
    // On a falling scale the low values lie past the end of the axis, so the two outside colours
    // change places.
    const int below = increasing ? c.bound_lo : c.bound_hi;
    const int above = increasing ? c.bound_hi : c.bound_lo;
    // A value that is not a number lies in no range: it takes the colour of
    // values below the scale (a hole under background suppression).
    if (std::isnan(z)) return below;
    if (z < s.zclr_lo) return below;
    if (z > s.zclr_hi) return above;
    // The range tests compare plain values, but z_scl holds exponents on a logarithmic axis, so
    // the logarithm is taken only after them.
    const double v = (rec->axdraw.log[2] != 0 ? std::log10(static_cast<double>(z)) : z) - s.z_scl[0];
    // With limits 0 and 10 and colours 1 to 254 the factor is 25.4: z = 5 gives 127 + 1 = 128,
    // while z = 10 gives 255, which the last + 1 case brings back to 254.
    double k = std::trunc(v * s.zclr_fac + c.range_lo);
    const int first = c.range_lo, last = c.range_hi;
    if (k == first - 1) return first;
    if (k == last + 1) return last;
    // Rounding at the limits never leaves the colour range.
    const int lo = first < last ? first : last, hi = first < last ? last : first;
    // The negated test also catches a k that is not a number, which a plain k < lo would let
    // through to the cast.
    if (!(k >= lo)) k = lo;
    if (k > hi) k = hi;
    return static_cast<int>(k);
}

// z_scl keeps the direction of the scale, while zclr_lo and zclr_hi are sorted for the range tests
// of jqqclr. On a logarithmic axis za and ze are exponents and the sorted pair holds plain values:
// exponents 0 and 3 become 1 and 1000, unless automatic scaling supplies the data limits.
void setzpa(glbvar *rec, float za, float ze)
{
    tvx_axsys &s = rec->axsys;
    s.z_scl[0] = za;
    s.z_scl[1] = ze;
    float lo = za, hi = ze;
    if (rec->axdraw.log[2] != 0) {
        if (s.auto_scale[2] != 0) {
            lo = s.data_min[2];
            hi = s.data_max[2];
        } else {
            lo = static_cast<float>(std::pow(10.0, static_cast<double>(za)));
            hi = static_cast<float>(std::pow(10.0, static_cast<double>(ze)));
        }
    }
    if (lo > hi) std::swap(lo, hi);
    s.zclr_lo = lo;
    s.zclr_hi = hi;
    // Equal limits (a flat surface, a single level) would divide by zero:
    // the factor 0 gives every value of the range the first colour.
    const double d = static_cast<double>(ze) - za;
    const double n = static_cast<double>(rec->colour.range_hi) - rec->colour.range_lo + 1;
    // A falling scale makes d negative, and v in jqqclr is then negative too, so their product
    // still counts upward from the first colour when the colour range rises.
    const double f = d != 0.0 ? n / d : 0.0;
    s.zclr_fac = std::isfinite(f) && std::fabs(f) < 3.0e38 ? static_cast<float>(f) : 0.0f;
}

void setzsc(glbvar *rec, float zor, float zstp)
{
    rec->axsys.z_scl[2] = zor;
    rec->axsys.z_scl[3] = zstp;
}

void gautrs(glbvar *rec, int *w, int *h, int nx, int ny, int lx, int ly)
{
    *w = cover(lx, nx);
    *h = cover(ly, ny);
    // Rectangles on file devices overlap by one unit, so no seam shows
    // between neighbours.
    if (rec->base.device > 100) {
        (*w)++;
        (*h)++;
    }
}

// Moves the start of a logarithmic bar axis outward to a whole exponent and puts the first label
// there; mode 2 does the same to the end. Limits 0.3 and 2.6 become 0 and 3 in mode 2, and 0 and
// 2.6 in other modes.
void newzsc(glbvar *, float *a, float *b, float *or_, int mode)
{
    // This matters only next to zero, where a start of -1e-36 floors to 0 instead of -1; ordinary
    // values are too large for a float sum to change.
    const float eps = 1.0e-35f;
    const float a0 = *a;
    const bool increasing = *b >= a0;
    const float start = increasing ? std::floor(a0 + eps) : std::ceil(a0 - eps);
    *a = start;
    *or_ = start;
    if (mode == 2) *b = *b >= start ? std::ceil(*b - eps) : std::floor(*b + eps);
}

// The coloured boxes cover the limits a to b, while the axis beside them may run over the wider
// limits a2 to b2.
void colbar(glbvar *rec, float a, float b, float or_, float step, int nl, int log, int ndir, const char *cstr,
            int it, int x, int y)
{
    float a2 = a, b2 = b, or2 = or_;
    double L = static_cast<double>(nl) - 1.0;
    long long bx = x, by = y;
    const int mode = rec->axdraw.bar_exps;
    if (log != 0 && mode != 0) {
        newzsc(rec, &a2, &b2, &or2, mode);
        const double span = static_cast<double>(b2) - a2;
        if (span != 0.0) {
            // The bar shrinks to its share of the widened axis and shifts by d. With a = 0.5, b =
            // 3, a2 = 0, b2 = 3 and nl = 601, L is 2.5 * 601 / 3 - 1 = 499.83 and d is 0.5 * 600 /
            // 3 = 100.
            L = (static_cast<double>(b) - a) * nl / span - 1.0;
            const int d = nintqq(static_cast<float>((static_cast<double>(a) - a2) * (nl - 1) / span));
            if (ndir == 0)
                by -= d;
            else
                bx += d;
        }
    }
    const int first = rec->colour.range_lo, last = rec->colour.range_hi;
    const int n = last - first + 1;
    const int W = rec->plot3d.bar_width;
    const int saved = rec->colour.current;
    const bool paper = on_paper(rec);
    // The division below needs a positive count; when it is not, only the axis is drawn.
    if (n > 0) {
        // The step stays fractional so that rounding does not add up along the bar: L = 400 with
        // 200 colours gives 2 units each.
        const double s = L / n;
        if (ndir == 0) {
            double prev = static_cast<double>(by) + (paper ? 1 : 0);
            for (int k = 1; k <= n; k++) {
                double yk = static_cast<double>(by) - k * s;
                if (paper && k == n) yk -= 1.0;
                // A negative L, as from nl = 0, would turn the box inside out, so it is skipped.
                if (prev - yk >= 0.0)
                    dbox(rec, static_cast<float>(x), static_cast<float>(yk), static_cast<float>(x + W - 1.0),
                         static_cast<float>(prev), first + k - 1);
                prev = yk;
            }
        } else {
            double prev = static_cast<double>(bx) - (paper ? 1 : 0);
            for (int k = 1; k <= n; k++) {
                double xk = static_cast<double>(bx) + k * s;
                if (paper && k == n) xk += 1.0;
                if (xk - prev >= 0.0)
                    dbox(rec, static_cast<float>(prev), static_cast<float>(y - W + 1.0), static_cast<float>(xk),
                         static_cast<float>(y), first + k - 1);
                prev = xk;
            }
        }
    }
    qqsclr(rec, saved);
    // The bar's axis takes the label, tick and name settings of the Z axis.
    const int other = ndir == 0 ? 2 : 1;
    // The same exchange after daxis puts the settings back, so daxis has to stay between the two
    // calls.
    swapxy(rec, other, 3);
    // For a vertical bar, it = 0 moves the axis across the bar width to x + W; a horizontal bar
    // does so for it = 1, to y - W. The sums are 64-bit because a position near the int limits
    // could overflow.
    if (ndir == 0)
        daxis(rec, a2, b2, or2, step, nl, cstr, it, clamp_int(it == 0 ? static_cast<long long>(x) + W : x), y, log,
              2);
    else
        daxis(rec, a2, b2, or2, step, nl, cstr, it, x, clamp_int(it == 1 ? static_cast<long long>(y) - W : y), log,
              1);
    swapxy(rec, other, 3);
}

namespace {

void bar_routine(const char *name, float a, float b, float or_, float step, int nl, const char *cstr, int it,
                 int ndir, int nx, int ny, int log)
{
    glbvar *rec = jqqlev(1, 3, name);
    if (rec == nullptr) return;
    const int y = jqqyvl(rec, ny);
    if (erraxs(rec, a, b, or_, step, nl, nx, y) != 0) return;
    colbar(rec, a, b, or_, step, nl, log, ndir, cstr != nullptr ? cstr : "", it, nx, y);
}

}  // namespace

extern "C" {

// The Z scale is checked and stored before graf is called, so a bad one leaves without drawing
// axes. The bar comes after graf, and level 3 is set last, which nzposn and colray ask for.
void graf3(float xa, float xe, float xor_, float xstp, float ya, float ye, float yor, float ystp, float za, float ze,
           float zor, float zstp)
try {
    glbvar *rec = jqqlev(1, 1, "GRAF3");
    if (rec == nullptr) return;
    tvx_plot3d &s = rec->plot3d;
    tvx_axdraw &p = rec->axdraw;
    if (s.auto_res != 0) gautrs(rec, &s.res_w, &s.res_h, s.auto_nx, s.auto_ny, p.len[0], p.len[1]);
    // gscale gets the addresses of the Z values, so it has to run before they are checked, stored
    // and handed to the bar.
    gscale(rec, &za, &ze, &zor, &zstp, 3);
    // The Z scale is checked as an axis at a place on the page, so only the
    // scale checks speak.
    const int ox = clamp_int(1LL - rec->base.orig_x), oy = clamp_int(1LL - rec->base.orig_y);
    if (erraxs(rec, za, ze, zor, zstp, 2, ox, oy) != 0) return;
    setzpa(rec, za, ze);
    setzsc(rec, zor, zstp);
    rec->axsys.colour_sys = 1;
    graf(xa, xe, xor_, xstp, ya, ye, yor, ystp);
    // A 2-D scaling graf refused leaves no axis system to draw into.
    if (rec->base.level != 2) {
        rec->axsys.colour_sys = 0;
        return;
    }
    if (s.bar_on == 1 && p.no_axes == 0) {
        const int x = clamp_int(static_cast<long long>(p.pos_x) + p.len[0] + s.bar_shift_x + s.bar_gap);
        const int y = clamp_int(static_cast<long long>(p.pos_y) - s.bar_shift_y);
        colbar(rec, za, ze, zor, zstp, p.len[2], p.log[2], 0, p.names[2], 0, x, y);
    }
    rec->base.level = 3;
} catch (...) {
    qqexcp();
}

void zaxis(float a, float b, float or_, float step, int nl, const char *cstr, int it, int ndir, int nx, int ny)
try {
    bar_routine("ZAXIS", a, b, or_, step, nl, cstr, it, ndir, nx, ny, 0);
} catch (...) {
    qqexcp();
}

void zaxlg(float a, float b, float or_, float step, int nl, const char *cstr, int it, int ndir, int nx, int ny)
try {
    bar_routine("ZAXLG", a, b, or_, step, nl, cstr, it, ndir, nx, ny, 1);
} catch (...) {
    qqexcp();
}

// Either both ends are stored or neither. setzpa builds the colour factor from this range, so it
// should be set before graf3.
void colran(int nca, int nce)
{
    glbvar *rec = chkini("COLRAN");
    const int bad1 = jqqval(nca, 0, 255);
    const int bad2 = jqqval(nce, 0, 255);
    if (bad1 != 0 || bad2 != 0) return;
    rec->colour.range_lo = nca;
    rec->colour.range_hi = nce;
}

void getran(int *nca, int *nce)
{
    glbvar *rec = jqqlev(1, 3, "GETRAN");
    if (rec == nullptr) return;
    if (nca != nullptr) *nca = rec->colour.range_lo;
    if (nce != nullptr) *nce = rec->colour.range_hi;
}

// Each side is judged alone: a negative one is refused while the other is still taken. Automatic
// sizing ends in either case.
void setres(int npb, int nph)
{
    glbvar *rec = chkini("SETRES");
    tvx_plot3d &s = rec->plot3d;
    if (npb < 0)
        warni1(1, npb);
    else
        s.res_w = npb;
    if (nph < 0)
        warni1(1, nph);
    else
        s.res_h = nph;
    s.auto_res = 0;
}

// Only the counts are kept here; graf3 turns them into sizes once it reads the axis lengths. The
// minimum of 2 guarantees cover a gap to divide by.
void autres(int ixdim, int iydim)
{
    glbvar *rec = jqqlev(1, 1, "AUTRES");
    if (rec == nullptr) return;
    const int bad1 = jqqval(ixdim, 2, 10000);
    const int bad2 = jqqval(iydim, 2, 10000);
    if (bad1 != 0 || bad2 != 0) return;
    rec->plot3d.auto_res = 1;
    rec->plot3d.auto_nx = ixdim;
    rec->plot3d.auto_ny = iydim;
}

void getres(int *npb, int *nph)
{
    glbvar *rec = jqqlev(1, 3, "GETRES");
    if (rec == nullptr) return;
    if (npb != nullptr) *npb = rec->plot3d.res_w;
    if (nph != nullptr) *nph = rec->plot3d.res_h;
}

void widbar(int nzb)
{
    glbvar *rec = chkini("WIDBAR");
    if (jqqval(nzb, 0, 10000) != 0) return;
    rec->plot3d.bar_width = nzb;
}

// A result of 0 means either a refused level or a width set to 0.
int getwid(void)
{
    glbvar *rec = jqqlev(1, 3, "GETWID");
    return rec == nullptr ? 0 : rec->plot3d.bar_width;
}

void vkxbar(int nv) { chkini("VKXBAR")->plot3d.bar_shift_x = nv; }

// graf3 subtracts this value from the y position, so a positive shift gives a smaller page y.
void vkybar(int nv) { chkini("VKYBAR")->plot3d.bar_shift_y = nv; }

// Only the bar of graf3 obeys this switch; zaxis and zaxlg draw theirs regardless.
void nobar(void) { chkini("NOBAR")->plot3d.bar_on = 0; }

void nobgd(void) { chkini("NOBGD")->plot3d.no_background = 1; }

int nzposn(float z)
{
    glbvar *rec = jqqlev(3, 3, "NZPOSN");
    return rec == nullptr ? 0 : jqqclr(rec, z);
}

void colray(const float *zray, int *nray, int n)
{
    glbvar *rec = jqqlev(3, 3, "COLRAY");
    if (rec == nullptr || zray == nullptr || nray == nullptr) return;
    for (int i = 0; i < n; i++) nray[i] = jqqclr(rec, zray[i]);
}

}  // extern "C"
