// The z-buffer and the span rasteriser: shaded 3-D triangles and lines
// drawn straight into the current raster with a depth test, and shaded 2-D
// triangles without one. The triangles are cut into spans here; the pixel
// target of the device (the window image or the virtual raster) draws the
// spans. Colour numbers are interpolated across each triangle and mapped
// through the palette when the pixel is drawn.
//
// The z-buffer keeps the raster size of its creation; every access is
// bounded by that size and by the size of the raster drawn on, so a
// raster that changed under it can never be overrun.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "devices/devices.h"
#include "devices/pixels.h"
#include "devices/pixeltarget.h"
#include "devices/spans.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

struct ZBuffer {
    std::unique_ptr<float[]> zbuff;
    int width = 0, height = 0;
    int izbuff = 0;
};

ZBuffer zb;

// Depths farther than any the projection gives.
constexpr float kFar = 2.0f;

// Where a triangle or line draws: the pixel target of its device, or none
// (device 0) for the z-buffer alone.
const PixelOps *target_of(int device) { return device == 0 ? nullptr : &pixel_target(device); }

// Width and height a depth-tested span may address: the raster drawn on
// (the z-buffer itself when there is none) and the z-buffer.
void depth_limits(const PixelOps *t, int *w, int *h)
{
    int ww = zb.width, hh = zb.height;
    if (t != nullptr) t->size(&ww, &hh);
    if (!zb.zbuff) {
        ww = 0;
        hh = 0;
    } else {
        ww = std::min(ww, zb.width);
        hh = std::min(hh, zb.height);
    }
    *w = ww;
    *h = hh;
}

// The painter of the z-buffer alone: nothing is drawn.
struct NoPaint {
    explicit NoPaint(int) {}
    void operator()(int, int) const {}
};

// Depth-tested span of one row on the target, or in the z-buffer alone.
void zspan(const PixelOps *t, double xa, double xb, int row, double ca, double cb, double za, double zb_)
{
    if (t != nullptr)
        t->depth_span(xa, xb, row, ca, cb, za, zb_);
    else
        qqzhln(xa, xb, row, ca, cb, za, zb_);
}

// One vertex or edge point: x, colour and depth.
struct Point {
    double x, c, z;
};

// An edge from vertex s towards vertex e, with its values at a row.
struct Edge {
    double x, c, z, dx, dc, dz;
    void start(const Point &s, double ys, const Point &e, double ye, long long row)
    {
        const double d = ye - ys;
        dx = d != 0.0 ? (e.x - s.x) / d : 0.0;
        dc = d != 0.0 ? (e.c - s.c) / d : 0.0;
        dz = d != 0.0 ? (e.z - s.z) / d : 0.0;
        const double k = static_cast<double>(row) - ys;
        x = s.x + dx * k;
        c = s.c + dc * k;
        z = s.z + dz * k;
    }
    // Moves the edge by k rows.
    void skip(long long k)
    {
        x += dx * static_cast<double>(k);
        c += dc * static_cast<double>(k);
        z += dz * static_cast<double>(k);
    }
    void advance()
    {
        x += dx;
        c += dc;
        z += dz;
    }
    Point at() const { return {x, c, z}; }
};

// A span between two points, ordered left to right.
void ordered_span(const PixelOps *t, Point a, Point b, int row)
{
    if (!(b.x > a.x)) std::swap(a, b);
    zspan(t, a.x, b.x, row, a.c, b.c, a.z, b.z);
}

// Rows first..last of a triangle part, clamped to the raster: the edges
// are moved to the first row drawn, and each row's span comes from pick.
template <typename Pick>
void rows(const PixelOps *t, long long first, long long last, Edge &a, Edge &b, Pick pick)
{
    int w, h;
    depth_limits(t, &w, &h);
    const long long lo = std::max<long long>(first, 0), hi = std::min<long long>(last, h - 1);
    if (lo > first) {
        a.skip(lo - first);
        b.skip(lo - first);
    }
    for (long long r = lo; r <= hi; r++) {
        Point p, q;
        pick(static_cast<int>(r), p, q);
        ordered_span(t, p, q, static_cast<int>(r));
        a.advance();
        b.advance();
    }
}

bool finite3(const float *v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

}  // namespace

void qqzbuf(int mode, int *status)
{
    *status = 0;
    if (mode == 0 && !zb.zbuff) {
        const RasterShared &sh = qqvshr();
        const long long n = static_cast<long long>(std::max(sh.nwwind, 0)) * std::max(sh.nhwind, 0);
        if (n < 1) {
            *status = 1;
            return;
        }
        float *p = new (std::nothrow) float[static_cast<size_t>(n)];
        if (p == nullptr) {
            *status = 1;
            return;
        }
        zb.zbuff.reset(p);
        zb.width = sh.nwwind;
        zb.height = sh.nhwind;
        zb.izbuff = 1;
        std::fill(p, p + n, kFar);
        return;
    }
    if (mode == 1 && zb.zbuff) {
        zb.zbuff.reset();
        zb.width = zb.height = 0;
        zb.izbuff = 0;
        return;
    }
    *status = 2;
}

bool qqzhas() { return zb.izbuff == 1; }

void qqzsiz(int *w, int *h)
{
    *w = zb.width;
    *h = zb.height;
}

float qqzget(int x, int y)
{
    if (!zb.zbuff || x < 0 || y < 0 || x >= zb.width || y >= zb.height) return kFar;
    return zb.zbuff[static_cast<ptrdiff_t>(y) * zb.width + x];
}

DepthView depth_view() { return {zb.zbuff.get(), zb.width, zb.height}; }

void qqzhln(double xa, double xb, int row, double ca, double cb, double za, double zb_)
{
    depth_span<NoPaint>(zb.width, zb.height, xa, xb, row, ca, cb, za, zb_);
}

namespace {

template <typename T>
void order3(const T v[3], int *imin, int *imid, int *imax)
{
    const T a = v[0], b = v[1], c = v[2];
    int r[3];
    if (a < b) {
        if (a < c) {
            if (c < b) {
                r[0] = 0, r[1] = 2, r[2] = 1;
            } else {
                r[0] = 0, r[1] = 1, r[2] = 2;
            }
        } else {
            r[0] = 2, r[1] = 0, r[2] = 1;
        }
    } else if (b < c) {
        if (c < a) {
            r[0] = 1, r[1] = 2, r[2] = 0;
        } else {
            r[0] = 1, r[1] = 0, r[2] = 2;
        }
    } else {
        r[0] = 2, r[1] = 1, r[2] = 0;
    }
    *imin = r[0];
    *imid = r[1];
    *imax = r[2];
}

}  // namespace

void qqtri1(const int v[3], int *imin, int *imid, int *imax) { order3(v, imin, imid, imax); }

void qqtri2(const float v[3], int *imin, int *imid, int *imax) { order3(v, imin, imid, imax); }

void qqztri(const float x[3], const float y[3], const int colour[3], const float z[3], int device)
{
    if (!finite3(x) || !finite3(y) || !finite3(z)) return;
    const PixelOps *t = target_of(device);
    int i0, i1, i2;
    qqtri2(y, &i0, &i1, &i2);
    const Point v0{x[i0], static_cast<double>(colour[i0]), z[i0]};
    const Point v1{x[i1], static_cast<double>(colour[i1]), z[i1]};
    const Point v2{x[i2], static_cast<double>(colour[i2]), z[i2]};
    const double y0 = y[i0], y1 = y[i1], y2 = y[i2];
    const long long Y0 = span_round(y0), Y1 = span_round(y1), Y2 = span_round(y2);

    if (std::fabs(y0 - y1) < 0.1 && std::fabs(y1 - y2) < 0.1) {
        int j0, j1, j2;
        qqtri2(x, &j0, &j1, &j2);
        const Point p[3] = {{x[0], static_cast<double>(colour[0]), z[0]},
                            {x[1], static_cast<double>(colour[1]), z[1]},
                            {x[2], static_cast<double>(colour[2]), z[2]}};
        if (Y0 < 0 || Y0 > 0x7fffffff) return;
        ordered_span(t, p[j0], p[j1], static_cast<int>(Y0));
        ordered_span(t, p[j1], p[j2], static_cast<int>(Y0));
        return;
    }

    Edge a{}, b{};
    if (std::fabs(y1 - y0) < 0.1) {
        // Flat top: only the lower part.
        a.start(v1, y1, v2, y2, Y1);
        b.start(v0, y0, v2, y2, Y0);
        rows(t, Y1, Y2, a, b, [&](int r, Point &p, Point &q) {
            if (r < y1) {
                p = b.at();
                q = v1;
            } else if (r > y2) {
                p = v2;
                q = v2;
            } else {
                p = a.at();
                q = b.at();
            }
        });
        return;
    }

    a.start(v0, y0, v1, y1, Y0);
    b.start(v0, y0, v2, y2, Y0);
    rows(t, Y0, Y1, a, b, [&](int r, Point &p, Point &q) {
        if (r < y0) {
            p = v0;
            q = v0;
        } else if (r > y1) {
            p = v1;
            q = b.at();
        } else {
            p = a.at();
            q = b.at();
        }
    });
    if (std::fabs(y2 - y1) < 0.1) return;
    a.start(v1, y1, v2, y2, Y1 + 1);
    b.start(v0, y0, v2, y2, Y1 + 1);
    rows(t, Y1 + 1, Y2, a, b, [&](int r, Point &p, Point &q) {
        if (r < y1) {
            p = b.at();
            q = v1;
        } else if (r > y2) {
            p = v2;
            q = v2;
        } else {
            p = a.at();
            q = b.at();
        }
    });
}

void qqzlin(const int x[2], const int y[2], int colour, const float z[2], int device)
{
    if (!std::isfinite(z[0]) || !std::isfinite(z[1])) return;
    const PixelOps *t = target_of(device);
    int w, h;
    depth_limits(t, &w, &h);
    if (w < 1 || h < 1) return;
    const int n = colour & 0xFF;
    auto plot = [&](long long px, long long py, double zz) {
        if (px < 0 || py < 0 || px >= w || py >= h) return;
        float &stored = zb.zbuff[static_cast<ptrdiff_t>(py) * zb.width + px];
        if (static_cast<double>(stored) >= zz - 0.001) {
            if (t != nullptr) t->put_pixel(static_cast<int>(px), static_cast<int>(py), n);
            stored = static_cast<float>(zz);
        }
    };
    const long long dx = std::llabs(static_cast<long long>(x[1]) - x[0]);
    const long long dy = std::llabs(static_cast<long long>(y[1]) - y[0]);
    if (dx == 0 && dy == 0) {
        plot(x[0], y[0], z[0]);
        return;
    }
    // The walk runs along the longer axis from the end with the smaller
    // coordinate, over the part that lies inside the raster only.
    const bool along_x = dx > dy;
    const int s = along_x ? (x[0] <= x[1] ? 0 : 1) : (y[0] <= y[1] ? 0 : 1);
    const int e = 1 - s;
    const long long u0 = along_x ? x[s] : y[s], u1 = along_x ? x[e] : y[e];
    const double steps = static_cast<double>(u1 - u0);
    const double dv = (static_cast<double>(along_x ? y[e] - static_cast<long long>(y[s]) : x[e] - static_cast<long long>(x[s]))) / steps;
    const double dz = (static_cast<double>(z[e]) - z[s]) / steps;
    const long long lo = std::max<long long>(u0, 0), hi = std::min<long long>(u1, (along_x ? w : h) - 1);
    double v = (along_x ? y[s] : x[s]) + dv * static_cast<double>(lo - u0);
    double zz = z[s] + dz * static_cast<double>(lo - u0);
    for (long long u = lo; u <= hi; u++, v += dv, zz += dz) {
        if (along_x)
            plot(u, span_round(v), zz);
        else
            plot(span_round(v), u, zz);
    }
}

void qqdtri(const int x[3], const int y[3], const int colour[3], int device)
{
    const PixelOps *t = target_of(device);
    if (t == nullptr) return;
    int i0, i1, i2;
    qqtri1(y, &i0, &i1, &i2);
    const long long X0 = x[i0], X1 = x[i1], X2 = x[i2];
    const long long Y0 = y[i0], Y1 = y[i1], Y2 = y[i2];
    const double C0 = colour[i0], C1 = colour[i1], C2 = colour[i2];
    auto span = [&](long long xa, long long xb, long long row, double ca, double cb) {
        if (xb < xa) {
            std::swap(xa, xb);
            std::swap(ca, cb);
        }
        if (row < 0 || row > 0x7fffffff) return;
        const int a = static_cast<int>(std::clamp<long long>(xa, -1, 0x7fffffff));
        const int b = static_cast<int>(std::clamp<long long>(xb, -1, 0x7fffffff));
        t->shaded_span(a, b, static_cast<int>(row), ca, cb);
    };
    if (Y0 == Y2) {
        int j0, j1, j2;
        qqtri1(x, &j0, &j1, &j2);
        span(x[j0], x[j1], Y0, colour[j0], colour[j1]);
        span(x[j1], x[j2], Y0, colour[j1], colour[j2]);
        return;
    }
    int w, h;
    t->size(&w, &h);
    // Rows are walked inside the raster only; the edges start at the first
    // row drawn.
    auto part = [&](long long first, long long last, double xa, double ca, double sxa, double sca, double xb, double cb,
                    double sxb, double scb) {
        const long long lo = std::max<long long>(first, 0), hi = std::min<long long>(last, h - 1);
        const double k = static_cast<double>(lo - first);
        xa += sxa * k;
        ca += sca * k;
        xb += sxb * k;
        cb += scb * k;
        for (long long r = lo; r <= hi; r++) {
            span(span_round(xa), span_round(xb), r, ca, cb);
            xa += sxa;
            ca += sca;
            xb += sxb;
            cb += scb;
        }
    };
    const double dyb = static_cast<double>(Y2 - Y0);
    const double sxb = (X2 - X0) / dyb, scb = (C2 - C0) / dyb;
    if (Y0 == Y1) {
        const double dya = static_cast<double>(Y2 - Y1);
        part(Y1, Y2, static_cast<double>(X1), C1, (X2 - X1) / dya, (C2 - C1) / dya, static_cast<double>(X0), C0, sxb,
             scb);
        return;
    }
    const double dya = static_cast<double>(Y1 - Y0);
    const double sxa = (X1 - X0) / dya, sca = (C1 - C0) / dya;
    part(Y0, Y1, static_cast<double>(X0), C0, sxa, sca, static_cast<double>(X0), C0, sxb, scb);
    if (Y2 == Y1) return;
    const double dy2 = static_cast<double>(Y2 - Y1);
    const double sx2 = (X2 - X1) / dy2, sc2 = (C2 - C1) / dy2;
    const double k = static_cast<double>(Y1 + 1 - Y0);
    part(Y1 + 1, Y2, X1 + sx2, C1 + sc2, sx2, sc2, X0 + sxb * k, C0 + scb * k, sxb, scb);
}

extern "C" {

int zbfini(void)
{
    try {
        glbvar *rec = jqqlev(1, 3, "ZBFINI");
        if (rec == nullptr) return 1;
        if (!qqdcap(rec, kCapRaster)) {
            warnin(40);
            return 1;
        }
        int status = 0;
        qqzbuf(0, &status);
        if (status == 1) {
            warnin(53);
            return 1;
        }
        if (status == 2) {
            qqserr("z-buffer is already in use");
            warnin(101);
            return 2;
        }
        if (rec->image.pixel_mode == 0 && !qqpxini(rec)) {
            // Without pixel mode nothing could be drawn: the z-buffer goes.
            int st = 0;
            qqzbuf(1, &st);
            return 1;
        }
        rec->image.zbuffer = 1;
        return 0;
    } catch (...) {
        qqexcp();
        return 1;
    }
}

void zbffin(void)
{
    try {
        glbvar *rec = jqqlev(1, 3, "ZBFFIN");
        if (rec == nullptr) return;
        if (!qqdcap(rec, kCapRaster)) {
            warnin(40);
            return;
        }
        int status = 0;
        qqzbuf(1, &status);
        if (status == 2) {
            qqserr("no initialization of z-buffer");
            warnin(101);
            return;
        }
        if (rec->image.pixel_mode == 1) qqpxfin(rec);
        rec->image.zbuffer = 0;
    } catch (...) {
        qqexcp();
    }
}

}  // extern "C"
