// Splines: B-spline interpolation with not-a-knot end conditions (knot
// placement, collocation solved as a band system, evaluation by the de Boor
// recursion) shared by the spline curves of curve (SPLI, PSPL) and by the
// public routine spline, which returns the interpolated points instead of
// drawing them. All arithmetic is in 32-bit floats; indices inside the
// core run from 1, as in the classic formulation of these algorithms.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "axes2d/axes2d.h"
#include "charts/charts.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Sizes of the work block: band matrix, parameters, the two coefficient
// sets and the knots.
constexpr int kBand = 1000;
constexpr int kParams = 200;
constexpr int kWork = kBand + 3 * kParams + 220;
// This sizes the local arrays of splint and bvalue. bvalue checks the order itself, but splint
// relies on its caller to have done so.
constexpr int kMaxOrder = 20;

// Element (row, col) of a column-major matrix with nrow rows, 1-based.
inline float &at(float *w, int nroww, int row, int col) { return w[(col - 1) * nroww + (row - 1)]; }

}  // namespace

// The first and last knots are repeated k times. For even k the inner knots are data points,
// leaving out those next to the ends: k = 4 and n = 6 use tau[2] and tau[3]. For odd k they lie
// midway between neighbouring points.
void spnak(const float *tau, int n, int k, float *t)
{
    for (int i = 0; i < k; i++) t[i] = tau[0];
    if (k % 2 == 0) {
        for (int i = k; i < n; i++) t[i] = tau[i - k / 2];
    } else {
        const int h = (k - 1) / 2;
        for (int i = k; i < n; i++) t[i] = (tau[i - h] + tau[i - h - 1]) / 2.0f;
    }
    // The end knot is pushed slightly past the last point so that this point falls inside the
    // final interval. For values of 2 and more the addition is lost in a 32-bit float, and splint
    // then accepts a point equal to the end knot.
    for (int i = n; i < n + k; i++) t[i] = tau[n - 1] + 1.0e-7f;
}

// Computes the B-splines of order jhigh that are non-zero at x, raising the order one step at a
// time. An index of 1 starts afresh; another value continues from the state in j, deltal and
// deltar. t(left) must be less than t(left + 1), or the first division is by zero. For order 2 and
// x = 0.25 between knots 0 and 1 the values are 0.75 and 0.25.
void bsplvb(const float *t, int jhigh, int index, float x, int left, float *biatx, int *j, float *deltal,
            float *deltar)
{
    // t, biatx, deltal and deltar are used 1-based.
    const float *T = t - 1;
    float *B = biatx - 1;
    float *DL = deltal - 1;
    float *DR = deltar - 1;
    if (index == 1) {
        *j = 1;
        B[1] = 1.0f;
        if (*j >= jhigh) return;
    }
    do {
        const int jp1 = *j + 1;
        DR[*j] = T[left + *j] - x;
        DL[*j] = x - T[left + 1 - *j];
        float saved = 0.0f;
        for (int i = 1; i <= *j; i++) {
            // Each value of the lower order is split between two neighbours of the next one; saved
            // carries the second part, which lets the update run in place.
            const float term = B[i] / (DR[i] + DL[jp1 - i]);
            B[i] = saved + DR[i] * term;
            saved = DL[jp1 - i] * term;
        }
        B[jp1] = saved;
        *j = jp1;
    } while (*j < jhigh);
}

// LU factorisation in place, without row exchanges. The diagonal lies in row nbandu + 1 of w, with
// upper bands above and lower bands below it. Returns 1 on success and 2 on a zero pivot, in which
// case w may already be partly overwritten.
int banfac(float *w, int nroww, int nrow, int nbandl, int nbandu)
{
    const int middle = nbandu + 1;
    const int nrowm1 = nrow - 1;
    if (nrowm1 < 0) return 2;
    if (nrowm1 > 0) {
        if (nbandl <= 0) {
            // Upper triangular: only the diagonal needs checking.
            for (int i = 1; i <= nrowm1; i++)
                if (at(w, nroww, middle, i) == 0.0f) return 2;
        } else {
            for (int i = 1; i <= nrowm1; i++) {
                const float pivot = at(w, nroww, middle, i);
                if (pivot == 0.0f) return 2;
                const int jmax = std::min(nbandl, nrow - i);
                // The multipliers stay in the places of the eliminated elements, where banslv
                // reads them for its forward pass.
                for (int jj = 1; jj <= jmax; jj++) at(w, nroww, middle + jj, i) /= pivot;
                if (nbandu <= 0) continue;
                const int kmax = std::min(nbandu, nrow - i);
                for (int kk = 1; kk <= kmax; kk++) {
                    const int ipk = i + kk;
                    const int midmk = middle - kk;
                    const float factor = at(w, nroww, midmk, ipk);
                    for (int jj = 1; jj <= jmax; jj++)
                        at(w, nroww, midmk + jj, ipk) -= at(w, nroww, middle + jj, i) * factor;
                }
            }
            if (nbandu <= 0) return 1;
        }
    }
    return at(w, nroww, middle, nrow) != 0.0f ? 1 : 2;
}

// Solves with the factors from banfac, forward and then backward, and overwrites b with the
// solution. It divides by the diagonal unchecked, so banfac must have returned 1 first.
void banslv(const float *w, int nroww, int nrow, int nbandl, int nbandu, float *b)
{
    float *B = b - 1;
    // The cast is needed only because at takes a non-const pointer; w is not written here.
    float *W = const_cast<float *>(w);
    const int middle = nbandu + 1;
    if (nrow > 1) {
        const int nrowm1 = nrow - 1;
        if (nbandl != 0) {
            for (int i = 1; i <= nrowm1; i++) {
                const int jmax = std::min(nbandl, nrow - i);
                for (int jj = 1; jj <= jmax; jj++) B[i + jj] -= B[i] * at(W, nroww, middle + jj, i);
            }
        }
        if (nbandu <= 0) {
            for (int i = 1; i <= nrow; i++) B[i] /= at(W, nroww, 1, i);
            return;
        }
        for (int i = nrow; i >= 2; i--) {
            B[i] /= at(W, nroww, middle, i);
            const int jmax = std::min(nbandu, i - 1);
            for (int jj = 1; jj <= jmax; jj++) B[i - jj] -= B[i] * at(W, nroww, middle - jj, i);
        }
    }
    B[1] /= at(W, nroww, middle, 1);
}

// Finds the coefficients of the spline through the points. tau must ascend, q needs n * (2k - 1)
// floats, and bcoef serves as scratch space for the B-spline values before it receives the result.
// Returns 2 if a point does not fit the knots or the system is singular.
int splint(const float *tau, const float *gtau, const float *t, int n, int k, float *q, float *bcoef)
{
    const float *TAU = tau - 1;
    const float *T = t - 1;
    const int np1 = n + 1;
    const int km1 = k - 1;
    const int kpkm2 = 2 * km1;
    const int nroww = k + km1;
    for (int i = 0; i < n * nroww; i++) q[i] = 0.0f;
    float deltal[kMaxOrder], deltar[kMaxOrder];
    int jstate = 1;
    int left = k;
    for (int i = 1; i <= n; i++) {
        const float taui = TAU[i];
        const int ilp1mx = std::min(i + k, np1);
        // left only moves forward, as the points ascend. Point i must lie between knots i and i +
        // k, otherwise its own B-spline would be zero there and the system could not be solved.
        left = std::max(left, i);
        if (taui < T[left]) return 2;
        while (!(taui < T[left + 1])) {
            left++;
            if (left < ilp1mx) continue;
            // At the limit the search steps back one interval: a point equal to the right knot is
            // still accepted, one beyond it is not.
            left--;
            if (taui > T[left + 1]) return 2;
            break;
        }
        bsplvb(t, k, 1, taui, left, bcoef, &jstate, deltal, deltar);
        // Row i of the band matrix: the k non-zero B-splines at tau(i).
        int jj = i - left + 1 + (left - k) * nroww;
        for (int j = 1; j <= k; j++) {
            // A step of nroww - 1 moves one column right and one row up in the storage, which
            // stays in the same row of the full matrix; for k = 4 that is 6 of 7.
            jj += kpkm2;
            q[jj - 1] = bcoef[j - 1];
        }
    }
    if (banfac(q, nroww, n, km1, km1) != 1) return 2;
    for (int i = 0; i < n; i++) bcoef[i] = gtau[i];
    banslv(q, nroww, n, km1, km1, bcoef);
    return 1;
}

// Finds left with xt(left) <= x < xt(left + 1). Returns 0 when x is inside, -1 when it lies before
// the first element and 1 when it is at or beyond the last. ilo remembers the interval, so a
// series of nearby x values needs few comparisons.
int interv(const float *xt, int lxt, float x, int *left, int *ilo)
{
    const float *XT = xt - 1;
    int lo = *ilo < 1 ? 1 : *ilo;
    int hi = lo + 1;
    if (hi >= lxt) {
        if (x >= XT[lxt]) {
            *left = lxt;
            return 1;
        }
        if (lxt <= 1) {
            *left = 1;
            return -1;
        }
        lo = lxt - 1;
        hi = lxt;
    }
    if (x >= XT[hi]) {
        // Increase hi in doubling steps until x is captured.
        int step = 1;
        // From lo = 3 the elements tried after 4 are 5, 7 and 11, so a distant x is reached in few
        // steps.
        for (;;) {
            lo = hi;
            hi = lo + step;
            if (hi >= lxt) {
                if (x >= XT[lxt]) {
                    *ilo = lo;
                    *left = lxt;
                    return 1;
                }
                hi = lxt;
                break;
            }
            if (x < XT[hi]) break;
            step *= 2;
        }
    } else if (x >= XT[lo]) {
        *ilo = lo;
        *left = lo;
        return 0;
    } else {
        // Decrease lo in doubling steps until x is captured.
        int step = 1;
        for (;;) {
            hi = lo;
            lo = hi - step;
            if (lo <= 1) {
                lo = 1;
                if (x < XT[1]) {
                    *ilo = lo;
                    *left = 1;
                    return -1;
                }
                break;
            }
            if (x >= XT[lo]) break;
            step *= 2;
        }
    }
    // Now xt(lo) <= x < xt(hi): bisect.
    for (;;) {
        const int middle = (lo + hi) / 2;
        if (middle == lo) break;
        if (x < XT[middle])
            hi = middle;
        else
            lo = middle;
    }
    *ilo = lo;
    *left = lo;
    return 0;
}

// Evaluates the spline or its derivative of order jderiv. The result is 0 outside the knots, and
// also exactly at the last knot, since interv counts that as outside.
float bvalue(const float *t, const float *bcoef, int n, int k, float x, int jderiv, int *ilo)
{
    if (jderiv >= k || k > kMaxOrder) return 0.0f;
    const float *T = t - 1;
    const float *BC = bcoef - 1;
    int i = 0;
    if (interv(t, n + k, x, &i, ilo) != 0) return 0.0f;
    const int km1 = k - 1;
    if (km1 <= 0) return BC[i];

    float aj[kMaxOrder + 1], dm[kMaxOrder + 1], dp[kMaxOrder + 1];
    int jcmin = 1;
    const int imk = i - k;
    if (imk >= 0) {
        for (int j = 1; j <= km1; j++) dm[j] = x - T[i + 1 - j];
    } else {
        // Near the left end: missing coefficients are 0, missing knots t(1).
        jcmin = 1 - imk;
        for (int j = 1; j <= i; j++) dm[j] = x - T[i + 1 - j];
        for (int j = i; j <= km1; j++) {
            aj[k - j] = 0.0f;
            dm[j] = dm[i];
        }
    }
    int jcmax = k;
    const int nmi = n - i;
    if (nmi >= 0) {
        for (int j = 1; j <= km1; j++) dp[j] = T[i + j] - x;
    } else {
        // Near the right end: missing coefficients are 0, missing knots t(n+k).
        jcmax = k + nmi;
        for (int j = 1; j <= jcmax; j++) dp[j] = T[i + j] - x;
        for (int j = jcmax; j <= km1; j++) {
            aj[j + 1] = 0.0f;
            dp[j] = dp[jcmax];
        }
    }
    // Only the k coefficients whose B-splines are non-zero in interval i take part.
    for (int jc = jcmin; jc <= jcmax; jc++) aj[jc] = BC[imk + jc];

    // Difference the coefficients jderiv times.
    for (int j = 1; j <= jderiv; j++) {
        const int kmj = k - j;
        const float fkmj = static_cast<float>(kmj);
        int lo = kmj;
        for (int jj = 1; jj <= kmj; jj++) {
            aj[jj] = ((aj[jj + 1] - aj[jj]) / (dm[lo] + dp[jj])) * fkmj;
            lo--;
        }
    }
    // The de Boor recursion for the remaining orders.
    for (int j = jderiv + 1; j <= km1; j++) {
        const int kmj = k - j;
        int lo = kmj;
        for (int jj = 1; jj <= kmj; jj++) {
            // Each pass blends neighbours with weights given by the distances to the knots. aj[jj
            // + 1] is read before it is overwritten, so one array is enough, and the value ends up
            // in aj[1].
            aj[jj] = (aj[jj + 1] * dm[lo] + aj[jj] * dp[jj]) / (dm[lo] + dp[jj]);
            lo--;
        }
    }
    return aj[1];
}

namespace {

// The spline through (x, y)[n] in the current mode, sampled at the m + 1
// points of the spline settings: calls put(i, u, v) for each point i in
// user coordinates. Returns false after its warning.
template <typename Put>
bool spline_points(glbvar *rec, const float *x, const float *y, int n, bool parametric, Put put)
{
    const int k = rec->pattern.spline_order + 1;
    const int m = rec->pattern.spline_points;
    // The band matrix needs 2k - 1 floats per point, so k = 4 allows up to 142 points in its 1000.
    // The product is formed in long long to rule out overflow.
    if (k < 2 || k > kMaxOrder || n < k || static_cast<long long>(2 * k - 1) * n > kBand) {
        warni1(31, n);
        return false;
    }
    std::unique_ptr<float[]> work(new (std::nothrow) float[kWork]());
    if (!work) {
        warnin(53);
        return false;
    }
    float *band = work.get();
    float *param = band + kBand;
    float *cx = param + kParams;
    float *cy = cx + kParams;
    float *knots = cy + kParams;
    const bool logx = rec->axdraw.log[0] != 0;
    const bool logy = rec->axdraw.log[1] != 0;

    if (parametric) {
        param[0] = 0.0f;
        for (int i = 0; i + 1 < n; i++) {
            const float dx = x[i + 1] - x[i], dy = y[i + 1] - y[i];
            // The parameter is the length along the straight lines between points: (0,0), (3,4)
            // and (3,10) get 0, 5 and 11. x and y are then two splines over the same knots, so x
            // need not ascend.
            param[i + 1] = param[i] + std::sqrt(dx * dx + dy * dy);
        }
        spnak(param, n, k, knots);
        // The matrix is built anew for y because the first call leaves its factors in band.
        if (splint(param, x, knots, n, k, band, cx) != 1 || splint(param, y, knots, n, k, band, cy) != 1) {
            warnin(38);
            return false;
        }
        const float step = (param[n - 1] - param[0]) / static_cast<float>(m);
        int hx = 1, hy = 1;
        put(0, x[0], y[0]);
        for (int j = 1; j < m; j++) {
            const float u = param[0] + static_cast<float>(j) * step;
            put(j, bvalue(knots, cx, n, k, u, 0, &hx), bvalue(knots, cy, n, k, u, 0, &hy));
        }
    } else {
        for (int i = 0; i + 1 < n; i++) {
            // The negated test refuses equal neighbours and NaN as well as descending values.
            if (!(x[i] < x[i + 1])) {
                warnin(32);
                return false;
            }
        }
        spnak(x, n, k, knots);
        if (splint(x, y, knots, n, k, band, cy) != 1) {
            warnin(38);
            return false;
        }
        // On a logarithmic x axis the samples are spaced evenly in log10: from 1 to 100 with m = 4
        // they lie at 1, 3.16, 10, 31.6 and 100. The spline itself is still fitted to the plain
        // values.
        const bool log_step = logx && x[0] > 0.0f && x[n - 1] > 0.0f;
        const float first = log_step ? std::log10(x[0]) : x[0];
        const float step = ((log_step ? std::log10(x[n - 1]) : x[n - 1]) - first) / static_cast<float>(m);
        int hint = 1;
        put(0, x[0], y[0]);
        for (int j = 1; j < m; j++) {
            const float s = first + static_cast<float>(j) * step;
            const float u = log_step ? std::pow(10.0f, s) : s;
            float v = bvalue(knots, cy, n, k, u, 0, &hint);
            // The curve may swing to zero or below between positive points, where a logarithmic
            // axis has no position.
            if (logy && v <= 0.0f) v = 1.0e-6f;
            put(j, u, v);
        }
    }
    // The end points are copied from the data; bvalue could return 0 at the last knot.
    put(m, x[n - 1], y[n - 1]);
    return true;
}

}  // namespace

// The first point starts the line and the others extend it. If the spline cannot be computed,
// nothing is drawn, since put is called only after the last check.
void bspllx(glbvar *rec, const float *x, const float *y, int n)
{
    const bool parametric = rec->curve.interp == 4;
    spline_points(rec, x, y, n, parametric, [rec](int i, float u, float v) {
        float xp, yp;
        qqrel2(rec, u, v, &xp, &yp);
        if (i == 0)
            strtqq(rec, xp, yp);
        else
            connqq(rec, xp, yp);
    });
}

// xs and ys must hold the number of spline points plus one. After a failure they and ns are left
// untouched.
extern "C" void spline(const float *x, const float *y, int n, float *xs, float *ys, int *ns)
{
    glbvar *rec = jqqlev(1, 3, "SPLINE");
    if (rec == nullptr || x == nullptr || y == nullptr || xs == nullptr || ys == nullptr || ns == nullptr) return;
    const bool parametric = rec->curve.interp == 4;
    if (spline_points(rec, x, y, n, parametric, [xs, ys](int i, float u, float v) {
            xs[i] = u;
            ys[i] = v;
        }))
        *ns = rec->pattern.spline_points + 1;
}
