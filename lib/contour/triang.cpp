// Delaunay triangulation of scattered points by incremental insertion:
// the points are inserted in increasing x into a triangulation that starts
// from one enclosing triangle; the triangles whose circumcircle holds the
// new point are removed and the hole is closed by triangles from the point
// to the hole's edges. A triangle whose circle lies wholly left of the
// current point can hold no later point and is not tested again.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "contour/contour.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

enum Status { kOk = 0, kCapacity = 1, kMemory = 2, kEdges = 3, kCollinear = 4 };

void qqdlau(float *x, float *y, const int *n, int *i1, int *i2, int *i3, const int *nmax, int *ntri,
            int *status)
{
    *ntri = 0;
    *status = kOk;
    const int np = *n, cap = *nmax;
    if (np < 0 || static_cast<long>(cap) < 2L * np + 1) {
        *status = kCapacity;
        return;
    }
    const int emax = np >= 100 ? np : 100;
    std::vector<int> order, ea, eb;
    try {
        order.resize(static_cast<size_t>(np));
        ea.resize(static_cast<size_t>(emax));
        eb.resize(static_cast<size_t>(emax));
    } catch (const std::bad_alloc &) {
        *status = kMemory;
        return;
    }
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x[a] < x[b]; });

    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (int i = 0; i < np; i++) {
        if (i == 0 || x[i] < xmin) xmin = x[i];
        if (i == 0 || x[i] > xmax) xmax = x[i];
        if (i == 0 || y[i] < ymin) ymin = y[i];
        if (i == 0 || y[i] > ymax) ymax = y[i];
    }
    const float d = 3.0f * std::max(xmax - xmin, ymax - ymin);
    const float xm = (xmin + xmax) * 0.5f, ym = (ymin + ymax) * 0.5f;
    x[np] = xm - 0.866f * d, y[np] = ym - 0.5f * d;
    x[np + 1] = xm + 0.866f * d, y[np + 1] = ym - 0.5f * d;
    x[np + 2] = xm, y[np + 2] = ym + d;
    int nt = 1;
    i1[0] = np + 1, i2[0] = np + 2, i3[0] = np + 3;
    // Triangles [0, done) are complete, [done, nt) still tested.
    int done = 0;
    auto swap_tri = [&](int a, int b) {
        std::swap(i1[a], i1[b]);
        std::swap(i2[a], i2[b]);
        std::swap(i3[a], i3[b]);
    };

    for (int s = 0; s < np; s++) {
        const int p = order[static_cast<size_t>(s)];
        const float px = x[p], py = y[p];
        bool duplicate = false;
        for (int b = s - 1; b >= 0; b--) {
            const int o = order[static_cast<size_t>(b)];
            if (!(std::fabs(x[o] - px) < 1.0e-35f)) break;
            if (std::fabs(y[o] - py) < 1.0e-35f) {
                duplicate = true;
                break;
            }
        }
        if (duplicate) continue;
        int ne = 0;
        for (int j = done; j < nt;) {
            const int v1 = i1[j] - 1, v2 = i2[j] - 1, v3 = i3[j] - 1;
            // The circle in double precision: float loses the in-circle
            // decision for thin triangles of large point sets.
            const double x1 = x[v1], y1 = y[v1];
            const double bx = x[v2] - x1, by = y[v2] - y1;
            const double cx = x[v3] - x1, cy = y[v3] - y1;
            const double dd = bx * cy - by * cx;
            if (std::fabs(dd) < 1.0e-35) {
                *status = kCollinear;
                *ntri = nt;
                return;
            }
            const double f = 0.5 / dd;
            const double sb = bx * bx + by * by, sc = cx * cx + cy * cy;
            const double ux = (cy * sb - by * sc) * f, uy = (bx * sc - cx * sb) * f;
            const double xc = x1 + ux, yc = y1 + uy, r2 = ux * ux + uy * uy;
            const double dx = xc - px, dy = yc - py;
            if (dx * dx >= r2 && xc < px) {
                // Complete: no later point can fall into its circle. It
                // moves to the front part, which is never tested again.
                swap_tri(j, done);
                done++;
                j++;
                continue;
            }
            if (dx * dx + dy * dy < r2) {
                if (ne + 3 >= emax) {
                    *status = kEdges;
                    *ntri = nt;
                    return;
                }
                ea[ne] = i1[j], eb[ne] = i2[j], ne++;
                ea[ne] = i2[j], eb[ne] = i3[j], ne++;
                ea[ne] = i3[j], eb[ne] = i1[j], ne++;
                nt--;
                i1[j] = i1[nt], i2[j] = i2[nt], i3[j] = i3[nt];
                continue;
            }
            j++;
        }
        for (int j = 0; j < ne; j++) {
            if (ea[j] == 0) continue;
            for (int k = j + 1; k < ne; k++) {
                if (ea[k] != 0 && ea[k] == eb[j] && eb[k] == ea[j]) {
                    ea[j] = 0;
                    ea[k] = 0;
                    break;
                }
            }
        }
        for (int j = 0; j < ne; j++) {
            if (ea[j] == 0) continue;
            if (nt >= cap) {
                *status = kCapacity;
                *ntri = nt;
                return;
            }
            i1[nt] = ea[j], i2[nt] = eb[j], i3[nt] = p + 1;
            nt++;
        }
    }
    for (int j = 0; j < nt;) {
        if (i1[j] > np || i2[j] > np || i3[j] > np) {
            nt--;
            i1[j] = i1[nt], i2[j] = i2[nt], i3[j] = i3[nt];
        } else {
            j++;
        }
    }
    *ntri = nt;
}

} // namespace

extern "C" int triang(float *x, float *y, int n, int *i1, int *i2, int *i3, int nmax)
try {
    glbvar *rec = jqqlev(0, 3, "TRIANG");
    if (rec == nullptr) return 0;
    if (x == nullptr || y == nullptr || i1 == nullptr || i2 == nullptr || i3 == nullptr) return 0;
    int ntri = 0, status = 0;
    qqdlau(x, y, &n, i1, i2, i3, &nmax, &ntri, &status);
    switch (status) {
    case kOk:
        return ntri;
    case kCapacity:
        warnin(2);
        break;
    case kMemory:
        warnin(53);
        break;
    case kEdges:
        qqserr("Too many edges");
        warnin(101);
        break;
    default:
        qqserr("Cannot calculate circle - points are collinear");
        warnin(101);
        break;
    }
    return 0;
} catch (...) {
    qqexcp();
    return 0;
}
