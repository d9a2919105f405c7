// Isosurfaces: the surface w = wlev of a function on a rectilinear 3-D
// grid, drawn inside the box of a 3-D axis system. Each grid cube is cut
// to the axis ranges and triangulated by the marching-cubes table; the
// triangles are lit from the gradient of w, or drawn in one colour, through
// the z-buffer, the depth-sort store or directly.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "contour/contour.h"
#include "devices/depthsort.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

namespace {

// Corner offsets along x, y and z of the corners 0-7.
constexpr int kDi[8] = {0, 1, 1, 0, 0, 1, 1, 0};
constexpr int kDj[8] = {0, 0, 1, 1, 0, 0, 1, 1};
constexpr int kDk[8] = {0, 0, 0, 0, 1, 1, 1, 1};
// Corner pairs of the edges 1-12 (index 0 unused), lower corner first.
constexpr int kEa[13] = {0, 0, 1, 2, 0, 4, 5, 6, 4, 0, 1, 2, 3};
constexpr int kEb[13] = {0, 1, 2, 3, 3, 5, 6, 7, 7, 4, 5, 6, 7};
// The neighbour of each corner along x, y and z.
constexpr int kPartner[3][8] = {{1, 0, 3, 2, 5, 4, 7, 6}, {3, 2, 1, 0, 7, 6, 5, 4}, {4, 5, 6, 7, 0, 1, 2, 3}};

} // namespace

// 1 when the array is neither strictly increasing nor strictly decreasing
// (the direction given by its ends).
int jqqcmo(const float *v, int n)
{
    if (n < 2) return 0;
    const bool up = v[n - 1] > v[0];
    for (int i = 1; i < n; i++)
        if (up ? !(v[i] > v[i - 1]) : !(v[i] < v[i - 1])) return 1;
    return 0;
}

void qqcubs(const IsoGrid &g, int i, int j, int k, IsoCube &c)
{
    for (int n = 0; n < 8; n++) {
        c.p[n][0] = g.x[i + kDi[n]];
        c.p[n][1] = g.y[j + kDj[n]];
        c.p[n][2] = g.z[k + kDk[n]];
        c.w[n] = g.at(i + kDi[n], j + kDj[n], k + kDk[n]);
    }
}

namespace {

// The gradient at grid point (a, b, d) by central differences, one-sided at
// the grid ends.
inline void point_gradient(const IsoGrid &g, int a, int b, int d, float out[3])
{
    const int a0 = a > 0 ? a - 1 : a, a1 = a < g.nx - 1 ? a + 1 : a;
    const int b0 = b > 0 ? b - 1 : b, b1 = b < g.ny - 1 ? b + 1 : b;
    const int d0 = d > 0 ? d - 1 : d, d1 = d < g.nz - 1 ? d + 1 : d;
    out[0] = (g.at(a1, b, d) - g.at(a0, b, d)) / (g.x[a1] - g.x[a0]);
    out[1] = (g.at(a, b1, d) - g.at(a, b0, d)) / (g.y[b1] - g.y[b0]);
    out[2] = (g.at(a, b, d1) - g.at(a, b, d0)) / (g.z[d1] - g.z[d0]);
}

// The gradients of the corners on an edge that the level crosses, the only
// ones the triangles of an uncut cube use. Bit n of *have marks corner n's
// gradient as already in c; it gains the corners computed here.
void crossed_corner_gradients(const IsoGrid &g, int i, int j, int k, float wlev, IsoCube &c, int *have)
{
    int below = 0;
    for (int n = 0; n < 8; n++) below |= (c.w[n] < wlev ? 1 : 0) << n;
    for (int n = 0; n < 8; n++) {
        if ((*have >> n & 1) != 0) continue;
        const int side = below >> n & 1;
        if ((below >> kPartner[0][n] & 1) != side || (below >> kPartner[1][n] & 1) != side ||
            (below >> kPartner[2][n] & 1) != side) {
            point_gradient(g, i + kDi[n], j + kDj[n], k + kDk[n], c.g[n]);
            *have |= 1 << n;
        }
    }
}

} // namespace

// Corner gradients by central differences, one-sided at the grid ends.
void qqgngr(const IsoGrid &g, int i, int j, int k, IsoCube &c)
{
    for (int n = 0; n < 8; n++) point_gradient(g, i + kDi[n], j + kDj[n], k + kDk[n], c.g[n]);
}

// Cuts the cube to the ranges lo..hi of the three axes: corners beyond a
// range move onto it with their values (and gradients) interpolated along
// the cube edge parallel to that axis. false when the cube lies wholly
// outside.
bool qqcub0(IsoCube &c, const float lo[3], const float hi[3], bool normals)
{
    for (int ax = 0; ax < 3; ax++) {
        const float a = c.p[0][ax];
        const int far = ax == 0 ? 1 : (ax == 1 ? 3 : 4);
        const float b = c.p[far][ax];
        if ((a < lo[ax] && b < lo[ax]) || (a > hi[ax] && b > hi[ax])) return false;
        const IsoCube o = c;
        for (int n = 0; n < 8; n++) {
            const int m = kPartner[ax][n];
            const float v = o.p[n][ax];
            float to;
            if (v < lo[ax])
                to = lo[ax];
            else if (v > hi[ax])
                to = hi[ax];
            else
                continue;
            const float d = o.p[m][ax] - v;
            const float t = d != 0.0f ? (to - v) / d : 0.0f;
            c.p[n][ax] = to;
            c.w[n] = o.w[n] + (o.w[m] - o.w[n]) * t;
            if (normals)
                for (int e = 0; e < 3; e++) c.g[n][e] = o.g[n][e] + (o.g[m][e] - o.g[n][e]) * t;
        }
    }
    return true;
}

int qqcubx(const IsoCube &c, float wlev)
{
    int idx = 0;
    for (int n = 0; n < 8; n++)
        if (c.w[n] < wlev) idx |= 1 << n;
    return idx > 127 ? 255 - idx : idx;
}

// IsoVertex on edge e (1-12) of the cube.
void qqcub2(glbvar *rec, const IsoCube &c, int e, float wlev, bool normals, const float gscale[3], IsoVertex &v)
{
    const int a = kEa[e], b = kEb[e];
    const float wa = c.w[a], wb = c.w[b];
    float t;
    if (std::fabs(wlev - wa) < 1.0e-35f || std::fabs(wb - wa) < 1.0e-35f)
        t = 0.0f;
    else if (std::fabs(wlev - wb) < 1.0e-35f)
        t = 1.0f;
    else
        t = (wlev - wa) / (wb - wa);
    v.x = c.p[a][0] + (c.p[b][0] - c.p[a][0]) * t;
    v.y = c.p[a][1] + (c.p[b][1] - c.p[a][1]) * t;
    v.z = c.p[a][2] + (c.p[b][2] - c.p[a][2]) * t;
    v.colour = rec->colour.current;
    if (!normals) return;
    float n[3];
    for (int k = 0; k < 3; k++) n[k] = (c.g[a][k] + (c.g[b][k] - c.g[a][k]) * t) * gscale[k];
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len > 1.0e-35f)
        for (float &q : n) q /= len;
    qqpos3(rec, v.x, v.y, v.z, &v.bx, &v.by, &v.bz);
    v.colour = qqglit(rec, v.bx, v.by, v.bz, n[0], n[1], n[2]);
}

// Triangulates the cube: mode 1 only counts; mode 0 fills verts with three
// vertices per triangle in table order. Returns the triangle count.
int qqcub1(glbvar *rec, const IsoCube &c, float wlev, int mode, bool normals, const float gscale[3], IsoVertex verts[12])
{
    const int idx = qqcubx(c, wlev);
    if (idx == 0) return 0;
    const uint8_t *row = itrray[idx];
    const int nt = ntrray[row[0]];
    if (mode == 1) return nt;
    IsoVertex on_edge[13];
    bool done[13] = {};
    for (int t = 0; t < 3 * nt; t++) {
        const int e = row[1 + t];
        if (!done[e]) {
            qqcub2(rec, c, e, wlev, normals, gscale, on_edge[e]);
            done[e] = true;
        }
        verts[t] = on_edge[e];
    }
    return nt;
}

namespace {

int swap_ends(int c) { return c == 255 ? 0 : (c == 0 ? 255 : c); }

// Settings that suriso changes for its drawing and gives back on every way
// out: colour, fill pattern, user-coordinate flag, 3-D clip mode.
class Restore {
public:
    explicit Restore(glbvar *rec)
        : rec_(rec), colour_(rec->colour.current), pattern_(rec->pattern.code), user_(rec->area.user_coord),
          clip_(rec->plot3d.clip_mode)
    {
    }
    ~Restore()
    {
        rec_->area.user_coord = user_;
        rec_->plot3d.clip_mode = clip_;
        qqsclr(rec_, colour_);
        qqshdp(rec_, pattern_);
    }
    Restore(const Restore &) = delete;
    Restore &operator=(const Restore &) = delete;
    int colour() const { return colour_; }

private:
    glbvar *rec_;
    int colour_, pattern_, user_, clip_;
};

} // namespace

extern "C" void suriso(const float *x, int nx, const float *y, int ny, const float *z, int nz, const float *w,
                       float wlev)
try {
    glbvar *rec = jqqlev(3, 3, "SURISO");
    if (rec == nullptr) return;
    if (rec->axsys.type != 3) {
        warnin(35);
        return;
    }
    const bool smooth = rec->bars.shade_surface == 1;
    if (smooth && qqdcap(rec, kCapNoSmooth)) {
        warnin(40);
        return;
    }
    if (x == nullptr || y == nullptr || z == nullptr || w == nullptr) return;
    if (jqqcmo(x, nx) != 0 || jqqcmo(y, ny) != 0 || jqqcmo(z, nz) != 0) {
        qqserr("arrays must be monoton");
        warnin(101);
        return;
    }
    if (nx < 2 || ny < 2 || nz < 2) return;
    const IsoGrid grid{x, y, z, w, nx, ny, nz};
    const int mesh_mode = rec->bars.mesh_mode;
    const bool lit = rec->light.on != 0;
    const bool sorted = !smooth && (lit || mesh_mode != 0);
    const bool normals = lit && mesh_mode != 2;

    // The axis ranges, each taken as lo <= hi, and the factors that turn a
    // user-unit gradient into a box-coordinate normal.
    float lo[3], hi[3], gscale[3];
    for (int k = 0; k < 3; k++) {
        float a = rec->plot3d.box_scl[k][0], e = rec->plot3d.box_scl[k][1];
        const float len = rec->view.box_len[k];
        gscale[k] = len != 0.0f ? (e - a) / len : 1.0f;
        if (rec->axdraw.log[k] != 0) a = std::pow(10.0f, a), e = std::pow(10.0f, e);
        lo[k] = a < e ? a : e;
        hi[k] = a < e ? e : a;
    }

    // Whether the grid interval a..b lies within the axis range.
    auto inside = [&](const float *v, int i, int axis) {
        return v[i] >= lo[axis] && v[i] <= hi[axis] && v[i + 1] >= lo[axis] && v[i + 1] <= hi[axis];
    };
    // Visits the cubes: in grid order (z outer, x inner), or, where the
    // order of the triangles does not show (counting, hidden surfaces
    // removed by depth), in the order of the values in memory.
    //
    // A cube within the ranges keeps its case: one with all corners on one
    // side has no triangles, needs no gradients and no cut. In memory order
    // these cubes are skipped a row at a time: each grid line along z gets
    // a bit set of the values below the level (two planes of lines kept),
    // and the cubes of a row whose eight corner bits differ are found with
    // a few word operations on the four lines around it.
    const size_t words = (static_cast<size_t>(nz) + 63) / 64;
    auto bit = [](const std::vector<uint64_t> &b, size_t k) { return (b[k / 64] >> (k % 64) & 1) != 0; };
    std::vector<uint64_t> z_cubes(words), z_forced(words);
    for (int k = 0; k + 1 < nz; k++) {
        z_cubes[static_cast<size_t>(k) / 64] |= uint64_t{1} << (k % 64);
        if (!inside(z, k, 2)) z_forced[static_cast<size_t>(k) / 64] |= uint64_t{1} << (k % 64);
    }
    auto each_cube = [&](bool with_normals, bool grid_order, auto &&f) {
        IsoCube c;
        const size_t sj = static_cast<size_t>(nz), si = static_cast<size_t>(ny) * sj;
        const size_t offset[8] = {0, si, si + sj, sj, 1, si + 1, si + sj + 1, sj + 1};
        // Draws cube (i, j, k); whole when it lies within the ranges.
        // The last uncut cube drawn and which corner gradients it holds:
        // the top corners of cube k are the bottom ones of cube k + 1.
        int last_i = -1, last_j = -1, last_k = -1, have = 0;
        auto draw = [&](int i, int j, int k, bool whole) {
            qqcubs(grid, i, j, k, c);
            if (with_normals) {
                if (whole) {
                    if (i == last_i && j == last_j && k == last_k + 1) {
                        for (int n = 0; n < 4; n++)
                            if ((have >> (n + 4) & 1) != 0)
                                for (int e = 0; e < 3; e++) c.g[n][e] = c.g[n + 4][e];
                        have >>= 4;
                    } else {
                        have = 0;
                    }
                    crossed_corner_gradients(grid, i, j, k, wlev, c, &have);
                    last_i = i, last_j = j, last_k = k;
                } else {
                    qqgngr(grid, i, j, k, c);
                    last_i = -1;
                }
            }
            if (!whole && !qqcub0(c, lo, hi, with_normals)) return;
            f(c);
        };
        if (grid_order) {
            for (int k = 0; k + 1 < nz; k++)
                for (int j = 0; j + 1 < ny; j++) {
                    const bool in_yz = inside(z, k, 2) && inside(y, j, 1);
                    for (int i = 0; i + 1 < nx; i++) {
                        const bool whole = in_yz && inside(x, i, 0);
                        if (whole) {
                            const float *p = w + static_cast<size_t>(i) * si + static_cast<size_t>(j) * sj + k;
                            int below = 0;
                            for (size_t q : offset) below += p[q] < wlev ? 1 : 0;
                            if (below == 0 || below == 8) continue;
                        }
                        draw(i, j, k, whole);
                    }
                }
            return;
        }
        // planes[0]: the lines of x index i, planes[1] those of i + 1.
        std::vector<uint64_t> planes[2] = {std::vector<uint64_t>(static_cast<size_t>(ny) * words),
                                           std::vector<uint64_t>(static_cast<size_t>(ny) * words)};
        auto fill = [&](int i, std::vector<uint64_t> &plane) {
            for (int j = 0; j < ny; j++) {
                const float *p = w + static_cast<size_t>(i) * si + static_cast<size_t>(j) * sj;
                uint64_t *b = plane.data() + static_cast<size_t>(j) * words;
                for (size_t q = 0; q < words; q++) {
                    const size_t k0 = q * 64, n = std::min<size_t>(64, static_cast<size_t>(nz) - k0);
                    uint64_t m = 0;
                    size_t t = 0;
#ifdef __SSE2__
                    // Four comparisons at a time (false for NaN, as below).
                    const __m128 level = _mm_set1_ps(wlev);
                    for (; t + 4 <= n; t += 4)
                        m |= static_cast<uint64_t>(_mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(p + k0 + t), level)))
                             << t;
#endif
                    for (; t < n; t++) m |= static_cast<uint64_t>(p[k0 + t] < wlev) << t;
                    b[q] = m;
                }
            }
        };
        fill(0, planes[0]);
        for (int i = 0; i + 1 < nx; i++) {
            fill(i + 1, planes[1]);
            const bool in_x = inside(x, i, 0);
            for (int j = 0; j + 1 < ny; j++) {
                if (!in_x || !inside(y, j, 1)) {
                    // Cut in x or y: every cube of the row goes through the cut.
                    for (int k = 0; k + 1 < nz; k++) draw(i, j, k, false);
                    continue;
                }
                const uint64_t *a = planes[0].data() + static_cast<size_t>(j) * words;
                const uint64_t *b = planes[1].data() + static_cast<size_t>(j) * words;
                const uint64_t *e = a + words, *d = b + words;
                for (size_t q = 0; q < words; q++) {
                    // Bit k of any/all: some/every one of the four values at
                    // k lies below; a cube spans k and k + 1.
                    const uint64_t any = a[q] | b[q] | e[q] | d[q], all = a[q] & b[q] & e[q] & d[q];
                    uint64_t any_up = 0, all_up = 0;
                    if (q + 1 < words) {
                        any_up = a[q + 1] | b[q + 1] | e[q + 1] | d[q + 1];
                        all_up = a[q + 1] & b[q + 1] & e[q + 1] & d[q + 1];
                    }
                    const uint64_t any2 = any | (any >> 1) | (any_up << 63);
                    const uint64_t all2 = all & ((all >> 1) | (all_up << 63));
                    uint64_t m = ((any2 ^ all2) & z_cubes[q]) | z_forced[q];
                    while (m != 0) {
                        const int k = static_cast<int>(q * 64) + __builtin_ctzll(m);
                        m &= m - 1;
                        draw(i, j, k, !bit(z_forced, static_cast<size_t>(k)));
                    }
                }
            }
            std::swap(planes[0], planes[1]);
        }
    };
    IsoVertex verts[12];
    if (sorted) {
        // The store is sized by the triangles of the cubes as cut, so that
        // no triangle of a cube cut into another case is lost.
        long count = 0;
        each_cube(false, false, [&](const IsoCube &c) { count += qqcub1(rec, c, wlev, 1, false, gscale, verts); });
        if (count > 2147483647L / 4) {
            warnin(53);
            return;
        }
        int status = 0;
        dbfini(3, count > 0 ? static_cast<int>(count) : 1, &status);
        if (status != 0) return;
    }
    Restore restore(rec);
    const int surface = restore.colour();
    rec->area.user_coord = 1;
    qqshdp(rec, 16);
    const int mesh = rec->bars.mesh_colour == -1 ? surface : rec->bars.mesh_colour;
    rec->pattern.spacing = qqhspc(rec, 0.9999f);
    if (lit && rec->plot3d.clip_mode == 0) rec->plot3d.clip_mode = -1;
    bool own_zbuffer = false;
    if (smooth && rec->image.zbuffer != 1) {
        if (zbfini() != 0) return;
        own_zbuffer = true;
        rec = qqgglb();
    }
    sclpax(rec, 0);
    const bool reversed = rec->modes.screen_mode == 2;
    each_cube(normals, !smooth && !sorted, [&](const IsoCube &c) {
        const int nt = qqcub1(rec, c, wlev, 0, normals, gscale, verts);
        for (int t = 0; t < nt; t++) {
            const IsoVertex *v = &verts[3 * t];
            float bx[3], by[3], bz[3];
            for (int q = 0; q < 3; q++) {
                if (normals) {
                    // Projected already for the lighting.
                    bx[q] = v[q].bx, by[q] = v[q].by, bz[q] = v[q].bz;
                } else {
                    qqpos3(rec, v[q].x, v[q].y, v[q].z, &bx[q], &by[q], &bz[q]);
                }
            }
            if (smooth) {
                int col[3];
                for (int q = 0; q < 3; q++) {
                    if (mesh_mode == 2)
                        col[q] = reversed && lit ? 255 : 0;
                    else
                        col[q] = lit ? v[q].colour : surface;
                }
                qqtr3d(rec, bx, by, bz, col);
                if (mesh_mode != 0)
                    for (int q = 0; q < 3; q++) {
                        const int r = (q + 1) % 3;
                        qqln3d(rec, bx[q], by[q], bz[q], bx[r], by[r], bz[r], mesh);
                    }
            } else if (sorted) {
                int col = surface;
                if (mesh_mode == 2) {
                    col = 0;
                } else if (lit) {
                    col = static_cast<int>(static_cast<float>(v[0].colour + v[1].colour + v[2].colour) / 3.0f + 0.5f);
                    if (reversed) col = swap_ends(col);
                }
                qqds3d(rec, bx, by, bz, 3, col);
            } else {
                float xp[3], yp[3];
                for (int q = 0; q < 3; q++) qqrel3(rec, v[q].x, v[q].y, v[q].z, &xp[q], &yp[q]);
                qqftri(rec, xp, yp, surface);
            }
        }
    });
    if (sorted) {
        qqsclr(rec, mesh);
        dbffin(rec, 3);
    }
    if (own_zbuffer) zbffin();
    sclpax(rec, 1);
} catch (...) {
    qqexcp();
}
