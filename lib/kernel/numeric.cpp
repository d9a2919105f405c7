// Numeric and string utilities: the small string and rounding helpers the
// whole library uses, the version and patch level, the hatch-line helper of
// the fills, and the numeric routines for a program's data: Bezier curves,
// the circle through three points, statistical moments, a histogram of
// distinct values, sorting, bilinear resampling of a matrix and gridding of
// scattered points into a matrix.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Shell sort with the gaps n/2, n/4 ... 1, ascending or descending.
void shell_sort(float *x, int n, bool descending)
{
    // For n = 10 the gaps are 5, 2 and 1. The last pass, with gap 1, is a plain insertion sort and
    // guarantees the order; for n below 2 no pass runs.
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < n; i++) {
            const float v = x[i];
            int j = i;
            // The test j >= gap keeps j - gap from going negative. The strict comparisons leave
            // equal values where they are, so the loop also stops at a tie.
            while (j >= gap && (descending ? x[j - gap] < v : x[j - gap] > v)) {
                x[j] = x[j - gap];
                j -= gap;
            }
            x[j] = v;
        }
    }
}

}  // namespace

// Copies at most n characters and then always writes the terminator, so dst needs room for n + 1.
// A null src gives an empty string; the result is the number of characters copied.
int qqcopy(char *dst, const char *src, int n)
{
    int i = 0;
    for (; src != nullptr && i < n && src[i] != '\0'; i++) dst[i] = src[i];
    dst[i] = '\0';
    return i;
}

// Positions count from 1 so that 0 can mean not found: "b" in "abc" gives 2.
int jindex(const char *s, const char *t)
{
    if (s == nullptr || t == nullptr) return 0;
    const char *p = std::strstr(s, t);
    return p == nullptr ? 0 : static_cast<int>(p - s) + 1;
}

int nintqq(float x)
{
    // Values beyond the int range (and NaN) have no nearest int; they are
    // held at the ends of the range (NaN at 0) instead of overflowing.
    if (!(x == x)) return 0;
    // 2147483520 is the largest float below 2^31, so from here upward the cast below could leave
    // the int range.
    if (x >= 2147483520.0f) return 2147483647;
    if (x <= -2147483520.0f) return -2147483647 - 1;
    // The cast cuts toward zero, so half is added away from zero first: 2.5 becomes 3 and -2.5
    // becomes -3.
    return x > 0.0f ? static_cast<int>(x + 0.5f) : static_cast<int>(x - 0.5f);
}

float amin1(float a, float b) { return a < b ? a : b; }

float qqang1(float deg) { return deg * 0.017453292f; }

// Brings an angle in radians into 0 to one full turn, with 1.0e-5 of slack at both ends. Because
// of the slack an exact full turn stays a full turn and does not become 0, while 7.0 becomes about
// 0.717.
float qqang2(float a)
{
    const float turn = 3.1415927f * 2.0f;
    // An infinite angle would stay infinite under the subtractions below and the loops would not
    // end.
    if (!std::isfinite(a)) return a;
    // Whole turns at once, so a huge angle does not take a long walk.
    if (a < -1.0e-5f || a > turn + 1.0e-5f) a -= turn * std::floor(a / turn);
    while (a < -1.0e-5f) a += turn;
    while (a > turn + 1.0e-5f) a -= turn;
    return a;
}

void ffllin(glbvar *rec, const float *x, const float *y)
{
    // The rotation is done on copies, so the caller's end points keep their values.
    float xs[2] = {x[0], x[1]}, ys[2] = {y[0], y[1]};
    trfro2(xs, ys, 2, -rec->pattern.hatch_sin, rec->pattern.hatch_cos);
    qqmove(rec, xs[0], ys[0]);
    qqdraw(rec, xs[1], ys[1]);
}

extern "C" {

// Changes the string in place, so s must be writable; only the letters a to z are touched.
void upstr(char *s)
{
    if (s == nullptr) return;
    for (; *s != '\0'; s++)
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

// Only blanks are trimmed, not tabs or line ends; a string of blanks gives 0.
int trmlen(const char *s)
{
    if (s == nullptr) return 0;
    int n = static_cast<int>(std::strlen(s));
    while (n > 0 && s[n - 1] == ' ') n--;
    return n;
}

int getplv(void) { return 1; }

void bezier(const float *xray, const float *yray, int nray, float *x, float *y, int n)
{
    glbvar *rec = jqqlev(0, 3, "BEZIER");
    if (rec == nullptr) return;
    if (jqqval(nray, 2, 21) != 0 || jqqval(n, 2, 32000) != 0) return;
    if (xray == nullptr || yray == nullptr || x == nullptr || y == nullptr) return;
    // The size matches the upper limit of 21 control points checked above; raise both together.
    float px[21], py[21];
    // The curve's two end points are copied, not computed, so they match the first and last
    // control points exactly. The loop fills only the points between them.
    x[0] = xray[0];
    y[0] = yray[0];
    for (int j = 1; j < n - 1; j++) {
        const float t = static_cast<float>(j) / static_cast<float>(n - 1);
        // Each t needs the control points afresh, because the reduction below overwrites px and
        // py. The output arrays must therefore not overlap the input arrays.
        std::memcpy(px, xray, sizeof(float) * nray);
        std::memcpy(py, yray, sizeof(float) * nray);
        // de Casteljau: repeated linear interpolation of the control polygon.
        for (int level = nray - 1; level > 0; level--) {
            // Going upward in i allows work in place, since px[i + 1] still holds the previous
            // level. At t = 0.5 the values 0, 2, 0 become 1, 1 and then 1.
            for (int i = 0; i < level; i++) {
                px[i] = px[i] + t * (px[i + 1] - px[i]);
                py[i] = py[i] + t * (py[i + 1] - py[i]);
            }
        }
        x[j] = px[0];
        y[j] = py[0];
    }
    x[n - 1] = xray[nray - 1];
    y[n - 1] = yray[nray - 1];
}

void circ3p(float x1, float y1, float x2, float y2, float x3, float y3, float *xm, float *ym, float *r)
{
    glbvar *rec = jqqlev(0, 3, "CIRC3P");
    if (rec == nullptr) return;
    // Point 1 becomes the origin, so u and v below are the centre's offset from it. For (0,0),
    // (2,0), (0,2), d is 4 and u and v are both 1, giving a radius of sqrt(2).
    const float ax = x2 - x1, ay = y2 - y1, bx = x3 - x1, by = y3 - y1;
    const float d = ax * by - ay * bx;
    // d is twice the signed area of the triangle and is divided by below. The negated test also
    // catches NaN; in either case the outputs are left unwritten.
    if (!(std::fabs(d) > 1.0e-35f)) {
        qqserr("Points are collinear");
        warnin(101);
        return;
    }
    const float a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    const float u = (by * a2 - ay * b2) * 0.5f / d;
    const float v = (ax * b2 - bx * a2) * 0.5f / d;
    if (r != nullptr) *r = std::sqrt(u * u + v * v);
    if (xm != nullptr) *xm = x1 + u;
    if (ym != nullptr) *ym = y1 + v;
}

// The steps build on each other: the mean feeds the deviations, the variance gives the standard
// deviation, and the last two kinds scale by that. Each kind returns as soon as its value is
// ready; 0 is returned on errors too.
float moment(const float *x, int n, const char *keyword)
{
    glbvar *rec = jqqlev(0, 3, "MOMENT");
    if (rec == nullptr) return 0.0f;
    const int kind = jqqind("MEAN+AVER+VARI+STAN+THIR+FOUR", 6, keyword);
    if (kind == 0) return 0.0f;
    if (n < 2 || x == nullptr) {
        qqserr("n must be greater than 1");
        warnin(101);
        return 0.0f;
    }
    double sum = 0.0;
    for (int i = 0; i < n; i++) sum += x[i];
    const double mean = sum / n;
    if (kind == 1) return static_cast<float>(mean);
    if (kind == 2) {
        double s = 0.0;
        // AVER is the mean absolute deviation, not the average: 1, 2, 3, 4 has mean 2.5 and gives
        // 1.
        for (int i = 0; i < n; i++) s += std::fabs(x[i] - mean);
        return static_cast<float>(s / n);
    }
    double var = 0.0;
    for (int i = 0; i < n; i++) var += (x[i] - mean) * (x[i] - mean);
    // Divides by n - 1, the sample variance, which is why n must be at least 2. The values 1, 2,
    // 3, 4 give 5/3.
    var /= (n - 1);
    if (kind == 3) return static_cast<float>(var);
    const double sd = std::sqrt(var);
    if (kind == 4) return static_cast<float>(sd);
    if (sd == 0.0) {
        qqserr("Variance = 0. Value cannot be calculated");
        warnin(101);
        return 0.0f;
    }
    double s = 0.0;
    for (int i = 0; i < n; i++) {
        const double z = (x[i] - mean) / sd;
        s += kind == 5 ? z * z * z : z * z * z * z;
    }
    // Subtracting 3 makes the fourth moment about 0 for normally distributed data. Both sums are
    // divided by n, although sd was formed with n - 1.
    return static_cast<float>(kind == 5 ? s / n : s / n - 3.0);
}

void sortr1(float *x, int n, const char *order)
{
    glbvar *rec = jqqlev(0, 3, "SORTR1");
    if (rec == nullptr) return;
    const char c = (order != nullptr) ? order[0] : '\0';
    // Only the first letter of the order counts, in either case. It is checked before the length,
    // so a bad order is warned about even when there is nothing to sort.
    if (c != 'A' && c != 'a' && c != 'D' && c != 'd') {
        warnc1(2, order != nullptr ? order : "");
        return;
    }
    if (x == nullptr || n < 2) return;
    shell_sort(x, n, c == 'D' || c == 'd');
}

void histog(const float *x, int n, float *xh, float *yh, int *nh)
{
    glbvar *rec = jqqlev(0, 3, "HISTOG");
    if (rec == nullptr) return;
    if (n < 1) {
        warni1(2, n);
        return;
    }
    if (x == nullptr || xh == nullptr || yh == nullptr || nh == nullptr) return;
    // Sorting a copy leaves x as it was, and memmove also allows xh to be the same array as x.
    // Both xh and yh need room for n values, as all may be distinct.
    std::memmove(xh, x, sizeof(float) * static_cast<size_t>(n));
    shell_sort(xh, n, false);
    int k = 0;
    for (int i = 0; i < n; i++) {
        // Equal values are neighbours after the sort. As k never exceeds i, the distinct values
        // can be packed into the front of xh while it is still being read: 3, 1, 3 gives xh 1, 3,
        // yh 1, 2 and a count of 2.
        if (k > 0 && xh[i] == xh[k - 1]) {
            yh[k - 1] += 1.0f;
        } else {
            xh[k] = xh[i];
            yh[k] = 1.0f;
            k++;
        }
    }
    *nh = k;
}

void trfmat(const float *zmat, int nx, int ny, float *zmat2, int mx, int my)
{
    glbvar *rec = jqqlev(0, 3, "TRFMAT");
    if (rec == nullptr) return;
    if (nx < 2 || ny < 2 || mx < 2 || my < 2) {
        warni1(2, std::min(std::min(nx, ny), std::min(mx, my)));
        return;
    }
    if (zmat == nullptr || zmat2 == nullptr) return;
    // Cell index (1-based) and fraction of output index i of m along a side of n.
    auto locate = [](int i, int m, int nn, int *a, float *f) {
        // Maps the first and last output index onto the first and last input node. With nn = 3 and
        // m = 5, i = 1 gives u = 1.5, so cell 1 and fraction 0.5.
        const float u = static_cast<float>(nn - 1) * static_cast<float>(i) / static_cast<float>(m - 1) + 1.0f;
        *a = static_cast<int>(u);
        *f = u - static_cast<float>(*a);
        // At the far edge u reaches nn, which starts no cell. Taking cell nn - 1 with fraction 1
        // gives the same value and keeps a + 1 inside the matrix.
        if (*a <= 0) {
            *a = 1;
            *f = 0.0f;
        } else if (*a >= nn) {
            *a = nn - 1;
            *f = 1.0f;
        }
    };
    // The second index runs fastest: neighbours in y are adjacent, and neighbours in x lie ny
    // apart.
    auto z = [zmat, ny](int a, int b) { return zmat[static_cast<size_t>(a - 1) * ny + (b - 1)]; };
    for (int i = 0; i < mx; i++) {
        int a;
        float f;
        locate(i, mx, nx, &a, &f);
        for (int j = 0; j < my; j++) {
            int b;
            float g;
            locate(j, my, ny, &b, &g);
            zmat2[static_cast<size_t>(i) * my + j] = (1 - f) * (1 - g) * z(a, b) + (1 - f) * g * z(a, b + 1) +
                                                     f * (1 - g) * z(a + 1, b) + f * g * z(a + 1, b + 1);
        }
    }
}

void mdfmat(int ix, int iy, float weight)
{
    glbvar *rec = chkini("MDFMAT");
    if (rec == nullptr) return;
    // Written as a negated comparison so that a NaN weight is refused as well.
    if (ix < 1 || iy < 1 || !(weight > 0.0f)) {
        warnin(2);
        return;
    }
    // getmat reads these three: the window's reach in nodes along x and y, and the power of the
    // distance in its weights.
    rec->plot3d.grid_wx = ix;
    rec->plot3d.grid_wy = iy;
    rec->plot3d.grid_exp = weight;
}

void getmat(const float *x, const float *y, const float *z, int n, float *zmat, int nx, int ny, float zval,
            int *imat, float *wmat)
{
    glbvar *rec = jqqlev(2, 3, "GETMAT");
    if (rec == nullptr) return;
    if (n < 1 || nx < 2 || ny < 2) {
        warnin(2);
        return;
    }
    if (x == nullptr || y == nullptr || z == nullptr || zmat == nullptr || imat == nullptr || wmat == nullptr) return;
    // The grid's ranges: the surface size when one is set, else the axis scaling.
    float xa, xe, ya, ye;
    if (rec->bars.sur_range_set != 0) {
        xa = rec->bars.sur_range[0];
        xe = rec->bars.sur_range[1];
        ya = rec->bars.sur_range[2];
        ye = rec->bars.sur_range[3];
    } else {
        xa = rec->axsys.x_scl[0];
        xe = rec->axsys.x_scl[1];
        ya = rec->axsys.y_scl[0];
        ye = rec->axsys.y_scl[1];
        // On a logarithmic axis the scaling holds exponents, so an end of 2 stands for 100. The
        // powers of ten bring it to the units of the data points.
        if (rec->axdraw.log[0] != 0) {
            xa = std::pow(10.0f, xa);
            xe = std::pow(10.0f, xe);
        }
        if (rec->axdraw.log[1] != 0) {
            ya = std::pow(10.0f, ya);
            ye = std::pow(10.0f, ye);
        }
    }
    const float dx = (xe - xa) / static_cast<float>(nx - 1);
    const float dy = (ye - ya) / static_cast<float>(ny - 1);
    const size_t cells = static_cast<size_t>(nx) * static_cast<size_t>(ny);
    // imat counts the points that reached a node, with -1 marking an exact hit, and wmat sums
    // their weights; both must start at 0.
    for (size_t c = 0; c < cells; c++) {
        zmat[c] = 0.0f;
        imat[c] = 0;
        wmat[c] = 0.0f;
    }
    if (dx == 0.0f || dy == 0.0f || !std::isfinite(dx) || !std::isfinite(dy)) return;
    const int wx = rec->plot3d.grid_wx, wy = rec->plot3d.grid_wy;
    const float power = rec->plot3d.grid_exp;
    for (int p = 0; p < n; p++) {
        // u and v are the point's position in node units counted from 1, so a point at xa has u =
        // 1.
        const double u = (static_cast<double>(x[p]) - xa) / dx + 1.0;
        const double v = (static_cast<double>(y[p]) - ya) / dy + 1.0;
        if (!std::isfinite(u) || !std::isfinite(v)) continue;
        // The window of nodes around the point, clamped to the grid.
        const double lo_i = std::max(1.0, std::trunc(u - wx) + 1.0), hi_i = std::min<double>(nx, std::trunc(u + wx));
        // With v = 5.3 and wy = 2 this gives nodes 4 to 7, two on either side. Clamping is done in
        // double, so the casts to int below cannot overflow for far-off points.
        const double lo_j = std::max(1.0, std::trunc(v - wy) + 1.0), hi_j = std::min<double>(ny, std::trunc(v + wy));
        if (lo_i > hi_i || lo_j > hi_j) continue;
        const int i1 = static_cast<int>(lo_i), i2 = static_cast<int>(hi_i);
        const int j1 = static_cast<int>(lo_j), j2 = static_cast<int>(hi_j);
        for (int i = i1; i <= i2; i++) {
            for (int j = j1; j <= j2; j++) {
                const size_t c = static_cast<size_t>(i - 1) * ny + (j - 1);
                const float ex = x[p] - (xa + dx * static_cast<float>(i - 1));
                const float ey = y[p] - (ya + dy * static_cast<float>(j - 1));
                const float d2 = ex * ex + ey * ey;
                // A point exactly on a node would have an infinite weight, so its z is taken as it
                // is. The mark -1 keeps later points from blending in; only another exact hit
                // replaces the value.
                if (d2 == 0.0f) {
                    zmat[c] = z[p];
                    imat[c] = -1;
                } else if (imat[c] != -1) {
                    // Weight is 1 / distance^power, so nearer points count more: at distance 2
                    // with power 2 it is 0.25.
                    const float w = 1.0f / std::pow(std::sqrt(d2), power);
                    imat[c] += 1;
                    zmat[c] += w * z[p];
                    wmat[c] += w;
                }
            }
        }
    }
    for (size_t c = 0; c < cells; c++) {
        // Nodes no point reached get zval, and counted nodes turn their weighted sum into a mean.
        // Nodes marked -1 match neither case and keep the exact z.
        if (imat[c] == 0)
            zmat[c] = zval;
        else if (imat[c] > 0)
            zmat[c] /= wmat[c];
    }
}

}  // extern "C"
