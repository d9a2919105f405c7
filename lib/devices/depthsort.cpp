// The depth store: faces kept with a depth key (larger is farther), sorted
// by moving only an index array, and drawn from the farthest to the
// nearest, filled in their colours and optionally outlined.
//
// Vertices are kept as 32-bit whole plot units, so that no page position
// wraps around; the store is process-wide module state.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "devices/depthsort.h"
#include "kernel/kernel.h"

namespace {

// Face p takes the ndcnt entries from p * ndcnt in each half of ixdbuff, and entry p of zdbuff and
// icbuff. With ndcnt 4 and ndmax 10, face 2 has its x values at 8-11 and its y values at 48-51.
// idbuff holds the drawing order and is valid only after mode 2 of qqsini has run on the faces
// stored so far.
struct DepthStore {
    std::unique_ptr<int32_t[]> ixdbuff;  // ndcnt * ndmax x values, then as many y values
    std::unique_ptr<float[]> zdbuff;
    std::unique_ptr<int[]> idbuff;
    std::unique_ptr<unsigned char[]> icbuff;
    int ndmax = 0, ndrec = 0, ndcnt = 0;
};

DepthStore ds;

// Adds one half and truncates toward zero: 2.5 gives 3, -2.7 gives -2. Clamping first keeps the
// cast within the range of int32_t.
int32_t whole(float v)
{
    const double d = static_cast<double>(v) + 0.5;
    if (!(d > -2.0e9)) return -2000000000;  // also NaN
    if (d > 2.0e9) return 2000000000;
    return static_cast<int32_t>(d);
}

void release()
{
    ds.ixdbuff.reset();
    ds.zdbuff.reset();
    ds.idbuff.reset();
    ds.icbuff.reset();
    // The zero ndmax marks the absence of a store: dbffin returns at once on it.
    ds.ndmax = ds.ndrec = ds.ndcnt = 0;
}

}  // namespace

void qqsini(int mode, int m, int n, int *status)
{
    *status = 0;
    switch (mode) {
    case 0: {
        release();
        // The product is formed in 64 bits, so it cannot overflow before the test. At the limit of
        // 2^28 vertices ixdbuff takes 2 GiB. The old store is already gone when a size is refused.
        if (m < 1 || n < 1 || static_cast<long long>(m) * n > (1LL << 28)) {
            *status = 1;
            return;
        }
        const size_t verts = static_cast<size_t>(m) * static_cast<size_t>(n);
        ds.ixdbuff.reset(new (std::nothrow) int32_t[2 * verts]());
        ds.zdbuff.reset(new (std::nothrow) float[static_cast<size_t>(n)]());
        ds.idbuff.reset(new (std::nothrow) int[static_cast<size_t>(n)]());
        ds.icbuff.reset(new (std::nothrow) unsigned char[static_cast<size_t>(n)]());
        // One failed allocation drops the other arrays too, so a store exists either whole or not
        // at all.
        if (!ds.ixdbuff || !ds.zdbuff || !ds.idbuff || !ds.icbuff) {
            release();
            *status = 1;
            return;
        }
        ds.ndcnt = m;
        ds.ndmax = n;
        ds.ndrec = 0;
        return;
    }
    case 1:
        release();
        return;
    case 2:
        // Starting from the identity order lets the sort be repeated after more faces are added.
        for (int i = 0; i < ds.ndrec; i++) ds.idbuff[i] = i;
        if (ds.ndrec > 0) qquick(ds.zdbuff.get(), ds.idbuff.get(), ds.ndrec);
        return;
    case 3:
        *status = ds.ndrec;
        return;
    default:
        return;
    }
}

void qqsput(const float *x, const float *y, float key, int colour, int *status)
{
    qqsput(x, y, ds.ndcnt, key, colour, status);
}

void qqsput(const float *x, const float *y, int nvert, float key, int colour, int *status)
{
    *status = 0;
    if (nvert < 1) return;
    if (ds.ndrec >= ds.ndmax) {
        *status = 1;
        return;
    }
    const size_t verts = static_cast<size_t>(ds.ndcnt) * static_cast<size_t>(ds.ndmax);
    const size_t at = static_cast<size_t>(ds.ndrec) * static_cast<size_t>(ds.ndcnt);
    for (int i = 0; i < ds.ndcnt; i++) {
        // A triangle put into a store of four vertices becomes corners 0, 1, 2, 2; vertices beyond
        // ndcnt are dropped.
        const int j = std::min(i, nvert - 1);
        ds.ixdbuff[at + static_cast<size_t>(i)] = whole(x[j]);
        ds.ixdbuff[verts + at + static_cast<size_t>(i)] = whole(y[j]);
    }
    ds.zdbuff[ds.ndrec] = key;
    // Only the low byte is kept, so colour 256 is stored as 0.
    ds.icbuff[ds.ndrec] = static_cast<unsigned char>(colour & 0xFF);
    ds.ndrec++;
}

void qqsget(float *x, float *y, int k, int *colour, int *status)
{
    *status = 0;
    if (k < 0 || k >= ds.ndrec) {
        *status = 1;
        return;
    }
    // The keys ascend along idbuff, so the farthest face is last: with 5 faces, k = 0 reads entry
    // 4.
    const int p = ds.idbuff[ds.ndrec - 1 - k];
    const size_t verts = static_cast<size_t>(ds.ndcnt) * static_cast<size_t>(ds.ndmax);
    const size_t at = static_cast<size_t>(p) * static_cast<size_t>(ds.ndcnt);
    for (int i = 0; i < ds.ndcnt; i++) {
        x[i] = static_cast<float>(ds.ixdbuff[at + static_cast<size_t>(i)]);
        y[i] = static_cast<float>(ds.ixdbuff[verts + at + static_cast<size_t>(i)]);
    }
    *colour = ds.icbuff[p];
}

// A quicksort down to short ranges, then one insertion pass over the whole array. Only index
// moves; its entries must be valid positions in keys. Faces with equal keys may come out in any
// order.
void qquick(const float *keys, int *index, int n)
{
    if (n < 2) return;
    // Ranges of 12 elements or fewer are left to the insertion pass, which
    // then moves each element a short way only.
    constexpr int kShort = 12;
    auto key = [&](int i) { return keys[index[i]]; };
    // Each pushed range leaves one at most half as long to work on, so an int count needs fewer
    // than the 64 pairs held here.
    std::unique_ptr<int[]> stack(new int[2 * 64]);
    int sp = 0;
    int lo = 0, hi = n - 1;
    for (;;) {
        if (hi - lo >= kShort) {
            const int mid = lo + (hi - lo) / 2;
            const float pivot = key(mid);
            int i = lo, j = hi;
            for (;;) {
                while (key(i) < pivot) i++;
                while (key(j) > pivot) j--;
                if (i >= j - 1) break;
                std::swap(index[i], index[j]);
                i++;
                j--;
            }
            if (i < j) std::swap(index[i], index[j]);
            // When both scans stopped on the same element, it equals the pivot and is left out of
            // both parts.
            if (i <= j) {
                i++;
                j--;
            }
            // The larger part waits on the stack, so it never holds more
            // than log2(n) ranges.
            if (j - lo >= hi - i) {
                stack[sp++] = lo;
                stack[sp++] = j;
                lo = i;
            } else {
                stack[sp++] = i;
                stack[sp++] = hi;
                hi = j;
            }
            continue;
        }
        if (sp == 0) break;
        hi = stack[--sp];
        lo = stack[--sp];
    }
    // The smallest key of the first elements goes to the front as a guard.
    int best = 0;
    // Every key of the first short range is no larger than those after it, so the smallest of all
    // lies within the first 12.
    for (int i = 1; i < std::min(kShort, n); i++)
        if (key(i) < key(best)) best = i;
    std::swap(index[0], index[best]);
    for (int i = 1; i < n; i++) {
        const int v = index[i];
        const float kv = keys[v];
        int j = i;
        while (j > 0 && keys[index[j - 1]] > kv) {
            index[j] = index[j - 1];
            j--;
        }
        index[j] = v;
    }
}

void dbfini(int m, int n, int *status)
{
    qqsini(0, m, n, status);
    if (*status != 0) warnin(53);
}

void dbffin(glbvar *rec, int m)
{
    if (ds.ndmax == 0) return;
    // Taken before the loop, because filling quadrilaterals changes the current colour.
    const int outline = rec->colour.current;
    int count = 0;
    // Sorting must come before qqsget reads the order; the status written here is then overwritten
    // by the face count.
    qqsini(2, 0, 0, &count);
    qqsini(3, 0, 0, &count);
    qqstrk(rec);
    const int nv = ds.ndcnt;
    std::unique_ptr<float[]> x(new float[static_cast<size_t>(nv) + 1]), y(new float[static_cast<size_t>(nv) + 1]);
    for (int k = 0; k < count; k++) {
        int colour = 0, status = 0;
        qqsget(x.get(), y.get(), k, &colour, &status);
        if (status != 0) break;
        const int corners = m == 3 ? 3 : 4;
        // A store with fewer vertices than the shape needs draws nothing, since qqsget fills only
        // nv coordinates; the store is still released below.
        if (nv < corners) continue;
        if (m != 3) {
            qqsclr(rec, colour);
            dareaf(rec, x.get(), y.get(), 4);
        } else {
            qqftri(rec, x.get(), y.get(), colour);
        }
        // Outlining each face straight after its fill lets nearer faces, drawn later, cover the
        // hidden edges.
        if (rec->plot3d.poly_outline != 0) {
            qqsclr(rec, outline);
            strtqq(rec, x[0], y[0]);
            for (int i = 1; i < corners; i++) connqq(rec, x[i], y[i]);
            connqq(rec, x[0], y[0]);
            if (m == 3) qqstrk(rec);
        }
    }
    qqsini(1, 0, 0, &count);
}
