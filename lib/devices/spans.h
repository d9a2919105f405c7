// The span arithmetic that every pixel target shares: the rounding, the
// interpolation of colours and depths along one row, the depth test and
// the clipping, with the pixel store of the target inlined. A target
// passes a painter type: Paint(row) is made once a span is known to touch
// the row, and paint(x, n) stores colour index n at column x.
#ifndef TORVEX_SPANS_H
#define TORVEX_SPANS_H

#include <algorithm>
#include <cstddef>

#include "devices/pixeltarget.h"

// The z-buffer as the spans address it: width x height depths, row after
// row; data is null while there is no z-buffer.
struct DepthView {
    float *data;
    int width, height;
};
DepthView depth_view();

// trunc(v + 0.5) toward zero, with values beyond any raster kept far
// outside it instead of overflowing an int.
inline long long span_round(double v)
{
    v += 0.5;
    if (!(v > -1.0e15)) return -1000000000000000LL;  // also NaN
    if (v > 1.0e15) return 1000000000000000LL;
    return static_cast<long long>(v);
}

// The low 8 bits of a rounded colour number.
inline int span_index(double c) { return static_cast<int>(span_round(c) & 0xFF); }

// Screen mode 2 (white background) with lighting exchanges the indices 0
// and 255 of shaded pixels, so that lit surfaces keep their contrast.
inline int span_swap_ends(int n, bool exchange)
{
    if (!exchange) return n;
    return n == 255 ? 0 : n == 0 ? 255 : n;
}

// Depth-tested span of one row on a raster of w x h pixels (the z-buffer
// limits it further). Each pixel whose stored depth is not nearer than z
// (within 1e-6) takes the interpolated colour and stores z.
template <typename Paint>
void depth_span(int w, int h, double xa, double xb, int row, double ca, double cb, double za, double zb)
{
    const DepthView z = depth_view();
    if (z.data == nullptr) {
        w = 0;
        h = 0;
    } else {
        w = std::min(w, z.width);
        h = std::min(h, z.height);
    }
    const long long ia = span_round(xa), ib = span_round(xb);
    if (row < 0 || row >= h || ia >= w || ib < 0) return;
    double dc = 0.0, dz = 0.0;
    if (ia != ib && xa != xb) {
        dc = (ca - cb) / (xa - xb);
        dz = (za - zb) / (xa - xb);
    }
    const int i0 = static_cast<int>(std::max<long long>(ia, 0));
    const int i1 = static_cast<int>(std::min<long long>(ib, w - 1));
    const RasterShared &sh = qqvshr();
    const bool exchange = sh.irev == 2 && sh.ilit == 1;
    float *zr = z.data + static_cast<ptrdiff_t>(row) * z.width;
    const Paint paint(row);
    double zi = za + (i0 - xa) * dz, c = ca + (i0 - xa) * dc;
    for (int i = i0; i <= i1; i++, zi += dz, c += dc) {
        const double zv = i < xa ? za : i > xb ? zb : zi;
        if (static_cast<double>(zr[i]) >= zv - 0.000001) {
            const double cv = i < xa ? ca : i > xb ? cb : c;
            paint(i, span_swap_ends(span_index(cv), exchange));
            zr[i] = static_cast<float>(zv);
        }
    }
}

// Shaded span of one row without a depth test, on a raster of w x h
// pixels, inside the clip box.
template <typename Paint>
void shaded_span(int w, int h, int xa, int xb, int row, double ca, double cb)
{
    const RasterShared &sh = qqvshr();
    const int left = std::max(sh.nxclp, 0), top = std::max(sh.nyclp, 0);
    const int right = std::min(sh.nuclp, w - 1), bottom = std::min(sh.nvclp, h - 1);
    if (row < top || row > bottom || xa > right || xb < left) return;
    const double dc = xa == xb ? 0.0 : (ca - cb) / static_cast<double>(xa - xb);
    const int i0 = std::max(xa, left), i1 = std::min(xb, right);
    const Paint paint(row);
    double c = (i0 - xa) * dc + ca;
    for (int i = i0; i <= i1; i++, c += dc) paint(i, span_index(c));
}

#endif
