// The virtual raster: the in-memory image that the raster devices draw
// into and that the file writers save at the plot end. Pixels are one byte
// (a colour index) or three bytes (red, green, blue); rows are padded to a
// multiple of 4 bytes. The raster and its palette are process-wide module
// state, not part of the state record; at most one raster exists. It is
// one of the two pixel targets, and it keeps the state that both share.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "devices/devices.h"
#include "devices/pixeltarget.h"
#include "devices/raster.h"
#include "devices/spans.h"
#include "kernel/kernel.h"

namespace {

struct FreeBytes {
    void operator()(unsigned char *p) const { std::free(p); }
};

struct VirtualRaster {
    std::unique_ptr<unsigned char, FreeBytes> cvirt;  // nhwind rows of nbytes_v bytes
    int nbytes_v = 0;
    int irgb_v = 0;   // 1 true colour, 0 indexed
    int nclr_v = 0;   // current colour index
    unsigned char ir_v = 0, ig_v = 0, ib_v = 0;
};

VirtualRaster vr;
RasterShared shared;

inline int bpp() { return vr.irgb_v ? 3 : 1; }

inline bool inside(int x, int y) { return x >= 0 && y >= 0 && x < shared.nwwind && y < shared.nhwind; }

inline unsigned char *at(int x, int y)
{
    return vr.cvirt.get() + static_cast<ptrdiff_t>(y) * vr.nbytes_v + static_cast<ptrdiff_t>(x) * bpp();
}

inline int mod256(int n) { return ((n % 256) + 256) % 256; }

// The fill of creation and erase: white for a true-colour raster on a
// white background, zero (colour index 0 or black) otherwise.
void clear_bytes()
{
    if (!vr.cvirt) return;
    const int fill = (vr.irgb_v == 1 && shared.irev == 2) ? 255 : 0;
    std::memset(vr.cvirt.get(), fill, static_cast<size_t>(vr.nbytes_v) * static_cast<size_t>(shared.nhwind));
}

// Stores the current colour at p.
inline void put(unsigned char *p)
{
    if (vr.irgb_v) {
        p[0] = vr.ir_v;
        p[1] = vr.ig_v;
        p[2] = vr.ib_v;
    } else {
        *p = static_cast<unsigned char>(vr.nclr_v & 0xFF);
    }
}

// Sets a horizontal run of pixels x1..x2 (inside, x1 <= x2) of row y to the
// current colour.
void put_run(int x1, int x2, int y)
{
    unsigned char *p = at(x1, y);
    const int n = x2 - x1 + 1;
    if (!vr.irgb_v) {
        std::memset(p, vr.nclr_v & 0xFF, static_cast<size_t>(n));
        return;
    }
    for (int i = 0; i < n; i++, p += 3) put(p);
}

// The line walk with integer arithmetic only. A line whose end points
// both lie inside the raster steps a byte pointer (no check, no
// multiplication in the loop); any other line checks every pixel and
// addresses only those inside.
template <bool kChecked>
void walk(int x1, int y1, int x2, int y2)
{
    const int step = bpp();
    const ptrdiff_t row = vr.nbytes_v;
    unsigned char *p = kChecked ? nullptr : at(x1, y1);
    int x = x1, y = y1;
    auto set = [&]() {
        if (!kChecked)
            put(p);
        else if (inside(x, y))
            put(at(x, y));
    };
    auto move = [&](ptrdiff_t d) {
        if (!kChecked) p += d;
    };
    if (y1 == y2) {
        const int sx = x2 >= x1 ? 1 : -1;
        for (;; x += sx, move(sx * step)) {
            set();
            if (x == x2) break;
        }
        return;
    }
    if (x1 == x2) {
        const int sy = y2 >= y1 ? 1 : -1;
        for (;; y += sy, move(sy * row)) {
            set();
            if (y == y2) break;
        }
        return;
    }
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
    const ptrdiff_t px = sx * step, py = sy * row;
    if (dx > dy) {
        int e = -(dx / 2);
        set();
        for (int i = 0; i < dx; i++) {
            x += sx;
            move(px);
            e += dy;
            if (e > 0) {
                y += sy;
                move(py);
                e -= dx;
            }
            set();
        }
    } else {
        int e = -(dy / 2);
        set();
        for (int i = 0; i < dy; i++) {
            y += sy;
            move(py);
            e += dx;
            if (e > 0) {
                x += sx;
                move(px);
                e -= dy;
            }
            set();
        }
    }
}

// One span of a filled triangle in the current colour.
void tri_span(int row, float xl, float xr)
{
    int a = static_cast<int>(xl + 0.5f), b = static_cast<int>(xr + 0.5f);
    if (a > b) std::swap(a, b);
    if (row < 0 || row >= shared.nhwind || b < 0 || a >= shared.nwwind) return;
    put_run(std::max(a, 0), std::min(b, shared.nwwind - 1), row);
}

// Colour word of a palette entry as bytes.
inline void palette_rgb(int n, unsigned char *rgb)
{
    const int i = mod256(n);
    rgb[0] = shared.ivlt_r[i];
    rgb[1] = shared.ivlt_g[i];
    rgb[2] = shared.ivlt_b[i];
}

}  // namespace

RasterShared &qqvshr() { return shared; }

int qqvini(int page_w, int page_h, int *width, int *height, int size_given, int screen_mode, int rgb)
{
    vr.cvirt.reset();
    vr.irgb_v = rgb ? 1 : 0;
    shared.irev = screen_mode;
    if (size_given == 0) {
        *width = page_w > page_h ? 853 : 603;
        *height = page_w > page_h ? 603 : 853;
    }
    const int w = *width, h = *height;
    shared.nwwind = w;
    shared.nhwind = h;
    // Byte counts are checked before they are formed: every offset into
    // the raster must fit an int.
    const long long row = w > 0 ? (static_cast<long long>(w) * bpp() + 3) / 4 * 4 : 0;
    vr.nbytes_v = row <= INT_MAX ? static_cast<int>(row) : 0;
    if (w < 1 || h < 1 || row > INT_MAX || row * h > INT_MAX) return 1;
    void *mem = std::malloc(static_cast<size_t>(row) * static_cast<size_t>(h));
    if (mem == nullptr) return 1;
    vr.cvirt.reset(static_cast<unsigned char *>(mem));
    clear_bytes();
    shared.nxclp = 0;
    shared.nyclp = 0;
    shared.nuclp = w - 1;
    shared.nvclp = h - 1;
    return 0;
}

void qqvers() { clear_bytes(); }

void qqvfin() { vr.cvirt.reset(); }

bool qqvhas() { return static_cast<bool>(vr.cvirt); }

int qqvbpr() { return vr.nbytes_v; }

int qqvrgb() { return vr.irgb_v; }

unsigned char *qqvdata() { return vr.cvirt.get(); }

void qqvclr(int n)
{
    vr.nclr_v = n;
    unsigned char rgb[3];
    palette_rgb(n, rgb);
    vr.ir_v = rgb[0];
    vr.ig_v = rgb[1];
    vr.ib_v = rgb[2];
}

void qqvvlt(int, const int32_t *table)
{
    for (int i = 0; i < 256; i++) {
        const uint32_t c = static_cast<uint32_t>(table[i]);
        shared.ivlt_r[i] = static_cast<unsigned char>((c >> 16) & 0xFF);
        shared.ivlt_g[i] = static_cast<unsigned char>((c >> 8) & 0xFF);
        shared.ivlt_b[i] = static_cast<unsigned char>(c & 0xFF);
    }
}

namespace {

// A line reaching far beyond the raster is first cut to a margin around
// it, so that the walk does not step through millions of pixels outside.
// Lines that stay near the raster are walked as they are, pixel for pixel.
// Returns false when nothing of the line comes near the raster.
bool cut_far_line(int *x1, int *y1, int *x2, int *y2)
{
    constexpr double kMargin = 4096.0;
    const double l = -kMargin, t = -kMargin;
    const double r = shared.nwwind + kMargin, b = shared.nhwind + kMargin;
    auto near = [&](int x, int y) { return x >= l && x <= r && y >= t && y <= b; };
    if (near(*x1, *y1) && near(*x2, *y2)) return true;
    // Liang-Barsky cut of the segment to the box.
    const double ax = *x1, ay = *y1, dx = static_cast<double>(*x2) - ax, dy = static_cast<double>(*y2) - ay;
    double u0 = 0.0, u1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {ax - l, r - ax, ay - t, b - ay};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double u = q[i] / p[i];
        if (p[i] < 0.0)
            u0 = std::max(u0, u);
        else
            u1 = std::min(u1, u);
        if (u0 > u1) return false;
    }
    *x1 = static_cast<int>(std::lround(ax + u0 * dx));
    *y1 = static_cast<int>(std::lround(ay + u0 * dy));
    *x2 = static_cast<int>(std::lround(ax + u1 * dx));
    *y2 = static_cast<int>(std::lround(ay + u1 * dy));
    return true;
}

}  // namespace

void qqvlin(int x1, int y1, int x2, int y2)
{
    if (!vr.cvirt) return;
    if (!cut_far_line(&x1, &y1, &x2, &y2)) return;
    if (inside(x1, y1) && inside(x2, y2))
        walk<false>(x1, y1, x2, y2);
    else
        walk<true>(x1, y1, x2, y2);
}

void qqvfll(int x1, int y1, int x2, int y2, int n)
{
    if (!vr.cvirt || x1 > x2 || y1 > y2) return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, shared.nwwind - 1);
    y2 = std::min(y2, shared.nhwind - 1);
    if (x1 > x2 || y1 > y2) return;
    // The box colour is used without changing the current colour.
    const int saved = vr.nclr_v;
    const unsigned char sr = vr.ir_v, sg = vr.ig_v, sb = vr.ib_v;
    qqvclr(n);
    for (int y = y1; y <= y2; y++) put_run(x1, x2, y);
    vr.nclr_v = saved;
    vr.ir_v = sr;
    vr.ig_v = sg;
    vr.ib_v = sb;
}

void qqvftr(const int x[3], const int y[3], int n)
{
    qqvclr(n);
    if (!vr.cvirt) return;
    qqvlin(x[0], y[0], x[1], y[1]);
    qqvlin(x[0], y[0], x[2], y[2]);
    qqvlin(x[2], y[2], x[1], y[1]);
    // Vertices ordered top to bottom: a, b, c.
    int order[3] = {0, 1, 2};
    std::stable_sort(order, order + 3, [&](int i, int j) { return y[i] < y[j]; });
    const float xa = static_cast<float>(x[order[0]]), xb = static_cast<float>(x[order[1]]),
                xc = static_cast<float>(x[order[2]]);
    const int ya = y[order[0]], yb = y[order[1]], yc = y[order[2]];
    if (ya == yc) {
        if (ya < 0 || ya >= shared.nhwind) return;
        const int lo = std::min({x[0], x[1], x[2]}), hi = std::max({x[0], x[1], x[2]});
        const int a = std::max(lo, 0), b = std::min(hi, shared.nwwind - 1);
        if (a <= b) put_run(a, b, ya);
        return;
    }
    const float slong = (xc - xa) / static_cast<float>(yc - ya);
    if (ya != yb) {
        float xl = xa, xr = xa;
        const float sshort = (xb - xa) / static_cast<float>(yb - ya);
        for (int row = ya; row <= yb; row++) {
            tri_span(row, xl, xr);
            xl += sshort;
            xr += slong;
        }
        if (yc != yb) {
            const float s2 = (xc - xb) / static_cast<float>(yc - yb);
            xl = xb + s2;
            for (int row = yb + 1; row <= yc; row++) {
                tri_span(row, xl, xr);
                xl += s2;
                xr += slong;
            }
        }
    } else {
        const float s2 = (xc - xb) / static_cast<float>(yc - yb);
        float xl = xb, xr = xa;
        for (int row = yb; row <= yc; row++) {
            tri_span(row, xl, xr);
            xl += s2;
            xr += slong;
        }
    }
}

void qqvwpx(int x, int y, int n)
{
    if (!vr.cvirt || !inside(x, y)) return;
    unsigned char *p = at(x, y);
    if (vr.irgb_v)
        palette_rgb(n, p);
    else
        *p = static_cast<unsigned char>(n & 0xFF);
}

void qqvrow(const unsigned char *bytes, int x, int y, int n)
{
    // Callers clip; the raster still never writes outside itself.
    if (!vr.cvirt || bytes == nullptr || y < 0 || y >= shared.nhwind) return;
    const bool triples = n < 0;
    const int count = triples ? -n : n;
    for (int i = 0; i < count; i++) {
        const int xi = x + i;
        if (xi < 0 || xi >= shared.nwwind) continue;
        unsigned char *p = at(xi, y);
        if (triples) {
            const unsigned char *t = bytes + 3 * static_cast<ptrdiff_t>(i);
            if (vr.irgb_v)
                std::memcpy(p, t, 3);
            else
                *p = static_cast<unsigned char>(qqgind(t[0], t[1], t[2]));
        } else if (vr.irgb_v) {
            palette_rgb(bytes[i], p);
        } else {
            *p = bytes[i];
        }
    }
}

int qqvrpx(int x, int y)
{
    if (!vr.cvirt || !inside(x, y)) return 0;
    const unsigned char *p = at(x, y);
    return vr.irgb_v ? qqgind(p[0], p[1], p[2]) : *p;
}

void qqvrdr(unsigned char *bytes, int x, int y, int n, int rows)
{
    if (bytes == nullptr || n == 0 || rows <= 0) return;
    const bool triples = n < 0;
    const int count = triples ? -n : n;
    const int out_px = triples ? 3 : 1;
    unsigned char *o = bytes;
    for (int r = 0; r < rows; r++) {
        const int yr = y + r;
        const bool row_in = vr.cvirt && yr >= 0 && yr < shared.nhwind;
        // Fast path: the whole row segment inside, same kind as asked.
        if (row_in && x >= 0 && x + count <= shared.nwwind && (triples == (vr.irgb_v == 1))) {
            std::memcpy(o, at(x, yr), static_cast<size_t>(count) * static_cast<size_t>(out_px));
            o += static_cast<ptrdiff_t>(count) * out_px;
            continue;
        }
        for (int i = 0; i < count; i++, o += out_px) {
            const int xi = x + i;
            if (!row_in || xi < 0 || xi >= shared.nwwind) {
                std::memset(o, 0, static_cast<size_t>(out_px));
                continue;
            }
            const unsigned char *p = at(xi, yr);
            if (triples) {
                if (vr.irgb_v)
                    std::memcpy(o, p, 3);
                else
                    palette_rgb(*p, o);
            } else {
                *o = vr.irgb_v ? static_cast<unsigned char>(qqgind(p[0], p[1], p[2])) : *p;
            }
        }
    }
}

namespace {

// Stores colour index n at column x of one row: the byte itself, or the
// palette colour on a true-colour raster.
struct RasterPaint {
    unsigned char *row;
    bool rgb;
    explicit RasterPaint(int y)
        : row(vr.cvirt.get() + static_cast<ptrdiff_t>(y) * vr.nbytes_v), rgb(vr.irgb_v == 1)
    {
    }
    void operator()(int x, int n) const
    {
        if (rgb) {
            unsigned char *p = row + 3 * static_cast<ptrdiff_t>(x);
            p[0] = shared.ivlt_r[n];
            p[1] = shared.ivlt_g[n];
            p[2] = shared.ivlt_b[n];
        } else {
            row[x] = static_cast<unsigned char>(n);
        }
    }
};

// The pixels a span may address: none without a raster.
void raster_size(int *w, int *h)
{
    *w = vr.cvirt ? shared.nwwind : 0;
    *h = vr.cvirt ? shared.nhwind : 0;
}

}  // namespace

void qqvhln(double xa, double xb, int row, double ca, double cb, double za, double zb)
{
    int w, h;
    raster_size(&w, &h);
    depth_span<RasterPaint>(w, h, xa, xb, row, ca, cb, za, zb);
}

void qqvhln2(int xa, int xb, int row, double ca, double cb)
{
    int w, h;
    raster_size(&w, &h);
    shaded_span<RasterPaint>(w, h, xa, xb, row, ca, cb);
}

int qqgind(int r, int g, int b)
{
    int best = 1000, index = 0;
    for (int i = 0; i < 256; i++) {
        const int d = std::abs(r - shared.ivlt_r[i]) + std::abs(g - shared.ivlt_g[i]) + std::abs(b - shared.ivlt_b[i]);
        if (d < best) {
            best = d;
            index = i;
            if (d == 0) break;
        }
    }
    return index;
}

namespace {

// Converts bytes that hold display pixel values (index mode 0) into
// colour indices. The base comes from the file's header: only its value
// modulo 256 enters the byte arithmetic, so it is reduced first and any
// int the header holds is taken.
void from_index_base(unsigned char *p, size_t n, int base)
{
    const int b = mod256(base);
    for (size_t i = 0; i < n; i++)
        p[i] = p[i] == base ? 0 : static_cast<unsigned char>(mod256((p[i] - b) * 2 - 1));
}

struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

int write_dump(const char *name)
{
    if (!vr.cvirt) return 2;
    FILE *f = std::fopen(name, "wb");
    if (f == nullptr) return 1;
    char header[96];
    std::memcpy(header, "!Bitmap TORVEX VIRT ", 20);
    char fields[64];
    qqfmt(fields, sizeof fields, "%5d %5d %5d %5d %5d %5d %5d %5d %5d", shared.nwwind, shared.nhwind, 8, vr.nbytes_v,
          vr.irgb_v ? 24 : 8, 32, 0, 1, 0);
    std::memset(header + 20, ' ', 60);
    std::memcpy(header + 20, fields, std::min<size_t>(std::strlen(fields), 53));
    const size_t total = static_cast<size_t>(vr.nbytes_v) * static_cast<size_t>(shared.nhwind);
    bool ok = std::fwrite(header, 1, 80, f) == 80 && std::fwrite(vr.cvirt.get(), 1, total, f) == total;
    if (std::fclose(f) != 0) ok = false;
    // A cut dump is of no use to a reader: it is not left behind.
    if (!ok) qqrmfl(name);
    return ok ? 0 : 1;
}

int read_dump(const char *name)
{
    if (!vr.cvirt) return 2;
    std::unique_ptr<FILE, FileCloser> f(std::fopen(name, "rb"));
    if (!f) return 1;
    char header[81] = {0};
    if (std::fread(header, 1, 80, f.get()) != 80 || std::memcmp(header, "!Bitmap", 7) != 0) return 3;
    char fields[54];
    std::memcpy(fields, header + 20, 53);
    fields[53] = '\0';
    int v[9];
    if (std::sscanf(fields, "%d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                    &v[8]) != 9)
        return 3;
    const int fw = v[0], fh = v[1], fbpr = v[3], fbits = v[4], imode = v[7], ibase = v[8];
    if (fbits != 8 && fbits != 24 && fbits != 32) return 3;
    // The header is untrusted: its row must hold its width of pixels.
    if (fw < 1 || fh < 1 || fbpr < 1 || static_cast<long long>(fw) * (fbits / 8) > fbpr) return 3;
    const int b = vr.irgb_v ? 24 : 8;
    const bool convert = fbits == 8 && imode == 0;
    const int h = shared.nhwind;
    unsigned char *base = vr.cvirt.get();
    if (fbpr == vr.nbytes_v && fh == h && fbits == b) {
        const size_t total = static_cast<size_t>(vr.nbytes_v) * static_cast<size_t>(h);
        const size_t got = std::fread(base, 1, total, f.get());
        if (convert) from_index_base(base, got, ibase);
        return 0;
    }
    const int rows = std::min(fh, h);
    if (fbits == b && fbpr <= vr.nbytes_v) {
        for (int r = 0; r < rows; r++) {
            unsigned char *p = base + static_cast<ptrdiff_t>(r) * vr.nbytes_v;
            const size_t got = std::fread(p, 1, static_cast<size_t>(fbpr), f.get());
            if (convert) from_index_base(p, got, ibase);
            if (got != static_cast<size_t>(fbpr)) break;
        }
        return 0;
    }
    // A row longer than what the file still holds is never read whole:
    // nothing to allocate for it.
    const long here = std::ftell(f.get());
    if (here < 0 || std::fseek(f.get(), 0, SEEK_END) != 0) return 3;
    const long end = std::ftell(f.get());
    if (end < here || std::fseek(f.get(), here, SEEK_SET) != 0) return 3;
    if (static_cast<long long>(fbpr) > end - here) return 0;
    std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[static_cast<size_t>(fbpr)]);
    if (!row) return 2;
    const int n = std::min(fw, shared.nwwind);
    std::unique_ptr<unsigned char[]> rgb;
    if (fbits == 32) {
        rgb.reset(new (std::nothrow) unsigned char[static_cast<size_t>(n) * 3]);
        if (!rgb) return 2;
    }
    for (int r = 0; r < rows; r++) {
        if (std::fread(row.get(), 1, static_cast<size_t>(fbpr), f.get()) != static_cast<size_t>(fbpr)) break;
        if (fbits == 8) {
            if (convert) from_index_base(row.get(), static_cast<size_t>(n), ibase);
            qqvrow(row.get(), 0, r, n);
        } else if (fbits == 24) {
            qqvrow(row.get(), 0, r, -n);
        } else {
            for (int i = 0; i < n; i++) {
                rgb[3 * i] = row[4 * i + 2];
                rgb[3 * i + 1] = row[4 * i + 1];
                rgb[3 * i + 2] = row[4 * i];
            }
            qqvrow(rgb.get(), 0, r, -n);
        }
    }
    return 0;
}

}  // namespace

int qqvfil(const char *name, int mode)
{
    if (name == nullptr) return 1;
    return mode == 0 ? write_dump(name) : read_dump(name);
}

// ---- The raster devices' writer -------------------------------------------

namespace {

void raster_header(glbvar *rec)
{
    const int status = qqvini(rec->base.page_w, rec->base.page_h, &rec->window.w, &rec->window.h, rec->window.mode,
                              rec->modes.eff_screen, rec->image.img_format == 1 ? 1 : 0);
    // The plot goes on without a raster: every primitive then draws nothing
    // and the plot end writes no file.
    if (status != 0) warnin(53);
}

// Raster lines run from the last raster point; other pens only move it.
void raster_point(glbvar *rec, float x, float y, int pen)
{
    if (pen == 2) qqvlin(rec->writer.last_x, rec->writer.last_y, static_cast<int>(x), static_cast<int>(y));
    rec->writer.last_x = static_cast<int>(x);
    rec->writer.last_y = static_cast<int>(y);
}

void raster_colour(glbvar *, int n) { qqvclr(mod256(n)); }

void raster_erase(glbvar *) { qqvers(); }

void raster_box(glbvar *rec, float px1, float py1, float px2, float py2, int colour)
{
    qqstrk(rec);
    float x1, y1, x2, y2;
    device_box(rec, px1, py1, px2, py2, &x1, &y1, &x2, &y2);
    qqvfll(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), mod256(colour));
}

void raster_palette(glbvar *rec) { qqvvlt(rec->colour.table_no, rec->colour.table); }

// VIRT keeps its raster in memory only; the others write their file.
int raster_trailer(glbvar *rec)
{
    const int kind = rec->base.device - kDevRaster;
    int indicator = 0;
    if (rec->base.device != kDevVirt && qqvhas()) {
        // The image writers build their headers in containers; a failed
        // allocation is the plot's memory failure, and the plot end goes on.
        // A name the plot start refused (the only file error a raster
        // device has before its file is written) is not written.
        try {
            if (rec->io.status != 36 && gfilnn(rec, rec->outfile.name)) {
                const int result = qqrfil(rec, rec->outfile.name, kind);
                if (result == 0) indicator = 1;
                if (result > 0) qqfail(rec, result, true);
            } else {
                qqfail(rec, 36, true);
            }
        } catch (...) {
            qqexcp();
        }
    }
    qqvfin();
    return indicator;
}

}  // namespace

const WriterOps raster_writer = {
    .header = raster_header,
    .point = raster_point,
    .colour = raster_colour,
    .palette = raster_palette,
    .box = raster_box,
    .triangle = pixel_triangle,
    .erase = raster_erase,
    .trailer = raster_trailer,
};

// ---- The virtual raster as a pixel target ----------------------------------

namespace {

// The raster is always reachable: pixel mode has nothing to take.
bool raster_hold() { return true; }

void raster_release() {}

void raster_triangle(const int x[3], const int y[3], int n) { qqvftr(x, y, mod256(n)); }

void raster_font_pixel(int x, int y) { qqvlin(x, y, x, y); }

}  // namespace

const PixelOps raster_pixels = {
    .size = raster_size,
    .hold = raster_hold,
    .release = raster_release,
    .held = qqvhas,
    .put_pixel = qqvwpx,
    .read_pixel = qqvrpx,
    .put_row = qqvrow,
    .read_rows = qqvrdr,
    .depth_span = qqvhln,
    .shaded_span = qqvhln2,
    .triangle = raster_triangle,
    .point = raster_font_pixel,
    .dump = qqvfil,
};
