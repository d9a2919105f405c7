// Shaded surfaces in the box of a 3-D axis system: cells of a grid
// (surshd), patches of a parametric surface of the caller (surfcp) and
// triangles (surtri), coloured from their Z values or, with lighting, from
// the lights on their normals. "SMOO" draws colour-interpolated triangles
// through the z-buffer; "FLAT" puts one-coloured polygons into the depth
// store, which fills them from the far end at the close.
#include <cmath>
#include <utility>
#include <vector>

#include "colour/colour.h"
#include "devices/depthsort.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

namespace {

// Parameter steps of surfcp are bounded, so that a tiny step cannot keep
// the routine stepping for ever.
constexpr double kMaxSteps = 1.0e6;

struct P3 {
    float x, y, z;
};

// The frame the three routines share: gate, colour scale, attributes, and
// the z-buffer or the depth store.
class Shading {
public:
    // False after a warning; nothing is drawn then.
    bool begin(const char *name, float spacing, int vertices, long long polygons)
    {
        rec_ = box_gate(name);
        if (rec_ == nullptr) return false;
        smooth = rec_->bars.shade_surface == 1;
        if (smooth && !qqdcap(rec_, kCapRaster)) {
            warnin(40);
            return false;
        }
        vertices_ = vertices;
        const tvx_bars &b = rec_->bars;
        if (b.zscale_set != 0)
            setzpa(rec_, b.zscale_min, b.zscale_max);
        else
            setzpa(rec_, rec_->plot3d.box_scl[2][0], rec_->plot3d.box_scl[2][1]);
        colour_ = rec_->colour.current;
        pattern_ = rec_->pattern.code;
        mesh_colour = b.mesh_colour == -1 ? colour_ : b.mesh_colour;
        mesh_mode = b.mesh_mode;
        lit = rec_->light.on != 0 && mesh_mode != 2;
        qqshdp(rec_, 16);
        rec_->pattern.spacing = qqhspc(rec_, spacing);
        sclpax(rec_, 0);
        if (smooth) {
            if (rec_->image.zbuffer != 1) {
                if (zbfini() != 0) return fail();
                own_zbuffer_ = true;
            }
        } else {
            if (polygons > 2147483647LL) {
                warnin(53);
                return fail();
            }
            int status = 0;
            dbfini(vertices, static_cast<int>(polygons < 1 ? 1 : polygons), &status);
            if (status != 0) return fail();
        }
        return true;
    }

    void end()
    {
        if (smooth) {
            if (own_zbuffer_) zbffin();
        } else {
            qqsclr(rec_, mesh_colour);
            const int outline = rec_->plot3d.poly_outline;
            rec_->plot3d.poly_outline = mesh_mode != 0 ? 1 : 0;
            dbffin(rec_, vertices_);
            rec_->plot3d.poly_outline = outline;
        }
        sclpax(rec_, 1);
        qqsclr(rec_, colour_);
        qqshdp(rec_, pattern_);
    }

    glbvar *rec() const { return rec_; }

    P3 box(float x, float y, float z) const
    {
        P3 p;
        qqpos3(rec_, x, y, z, &p.x, &p.y, &p.z);
        return p;
    }

    int light(const P3 &p, const float n[3]) const { return qqglit(rec_, p.x, p.y, p.z, n[0], n[1], n[2]); }

    // The flag that turns the normals toward an eye below the box.
    int flip() const
    {
        return rec_->plot3d.view_point[2] < -0.5f * rec_->view.box_len[2] ? 1 : 0;
    }

    // The one colour of a "FLAT" polygon of k vertices: the mean of the lit
    // colours, or the colour of the mean Z value.
    int flat_colour(const int *litc, const float *zs, int k) const
    {
        if (mesh_mode == 2) return background();
        if (lit) {
            double sum = 0.0;
            for (int i = 0; i < k; i++) sum += litc[i];
            return screen_swap(static_cast<int>(sum / k + 0.5));
        }
        float sum = 0.0f;
        for (int i = 0; i < k; i++) sum += zs[i];
        return jqqclr(rec_, sum / static_cast<float>(k));
    }

    // The colour of a "SMOO" vertex.
    int vertex_colour(int litc, float z) const
    {
        if (mesh_mode == 2) return background();
        if (lit) return litc;
        return jqqclr(rec_, z);
    }

    void polygon(const P3 *p, int k, int colour) const
    {
        float x[4], y[4], z[4];
        for (int i = 0; i < k; i++) x[i] = p[i].x, y[i] = p[i].y, z[i] = p[i].z;
        qqds3d(rec_, x, y, z, k, colour);
    }

    void triangle(const P3 &a, const P3 &b, const P3 &c, int ca, int cb, int cc) const
    {
        const float x[3] = {a.x, b.x, c.x}, y[3] = {a.y, b.y, c.y}, z[3] = {a.z, b.z, c.z};
        const int col[3] = {ca, cb, cc};
        qqtr3d(rec_, x, y, z, col);
    }

    void edge(const P3 &a, const P3 &b) const
    {
        if (mesh_mode != 0) qqln3d(rec_, a.x, a.y, a.z, b.x, b.y, b.z, mesh_colour);
    }

    // One quadrilateral P0 P1 P2 P3 from the lit colours and Z values of
    // its vertices: in their own colours (SMOO) or in one colour (FLAT).
    void quad(const P3 p[4], const int litc[4], const float zs[4]) const
    {
        if (!smooth) {
            polygon(p, 4, flat_colour(litc, zs, 4));
            return;
        }
        int vc[4];
        for (int k = 0; k < 4; k++) vc[k] = vertex_colour(litc[k], zs[k]);
        triangle(p[0], p[1], p[2], vc[0], vc[1], vc[2]);
        edge(p[0], p[1]);
        edge(p[1], p[2]);
        triangle(p[0], p[3], p[2], vc[0], vc[3], vc[2]);
        edge(p[0], p[3]);
        edge(p[3], p[2]);
    }

    bool smooth = false, lit = false;
    int mesh_mode = 0, mesh_colour = 0;

private:
    // The index of the page's own colour, which a mesh alone fills its
    // polygons with so that they hide what lies behind them: the lower of
    // the table's two bound indices, which the reversed screen mode
    // exchanges together with their colours.
    int background() const
    {
        const tvx_colour &c = rec_->colour;
        return c.bound_lo < c.bound_hi ? c.bound_lo : c.bound_hi;
    }

    int screen_swap(int c) const
    {
        if (rec_->modes.screen_mode != 2) return c;
        return c == 255 ? 0 : (c == 0 ? 255 : c);
    }

    bool fail()
    {
        sclpax(rec_, 1);
        qqsclr(rec_, colour_);
        qqshdp(rec_, pattern_);
        return false;
    }

    glbvar *rec_ = nullptr;
    int colour_ = 0, pattern_ = 0, vertices_ = 4;
    bool own_zbuffer_ = false;
};

void normal_of(const P3 &a, const P3 &b, const P3 &c, int flip, float n[3])
{
    qqgnvc(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, &n[0], &n[1], &n[2], flip);
}

// The stepping of one surfcp parameter: start, signed step and the number
// of steps; false for a step that would never reach the other bound.
struct Steps {
    double start = 0.0, step = 0.0, end = 0.0;
    long count = 0;
};

bool steps_of(float pmin, float pmax, float pstep, bool inclusive_end, Steps *s)
{
    const double lo = pmax > pmin ? pmin : pmax, hi = pmax > pmin ? pmax : pmin;
    const double step = pmax > pmin ? pstep : -static_cast<double>(pstep);
    if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi)) return false;
    if (!((hi - lo) / step <= kMaxSteps)) return false;
    s->start = lo;
    s->step = step;
    s->end = hi;
    s->count = 0;
    for (long k = 0;; k++) {
        const double v = lo + k * step;
        if (inclusive_end ? !(v <= hi - step / 2) : !(v < hi - step / 2)) break;
        s->count++;
    }
    return true;
}

}  // namespace

void qqgnvc(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, float *nx,
            float *ny, float *nz, int flip)
{
    float ax = x2 - x1, ay = y2 - y1, az = z2 - z1;
    float bx = x3 - x1, by = y3 - y1, bz = z3 - z1;
    if (flip != 0) {
        std::swap(ax, bx);
        std::swap(ay, by);
        std::swap(az, bz);
    }
    float cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const float len = std::sqrt(cx * cx + cy * cy + cz * cz);
    if (len > 1.0e-35f) cx /= len, cy /= len, cz /= len;
    *nx = cx;
    *ny = cy;
    *nz = cz;
}

extern "C" {

void surshd(const float *xray, int nx, const float *yray, int ny, const float *zmat)
try {
    glbvar *gate = jqqlev(3, 3, "SURSHD");
    if (gate == nullptr) return;
    if (gate->axsys.type == 3 && (nx <= 1 || ny <= 1)) {
        warni1(2, nx <= 1 ? nx : ny);
        return;
    }
    if (gate->axsys.type == 3 && (xray == nullptr || yray == nullptr || zmat == nullptr)) return;
    Shading sh;
    if (!sh.begin("SURSHD", 1.0f, 4, static_cast<long long>(nx) * ny)) return;
    const size_t N = static_cast<size_t>(nx) * static_cast<size_t>(ny);
    auto at = [ny](int a, int b) { return static_cast<size_t>(a) * static_cast<size_t>(ny) + static_cast<size_t>(b); };
    std::vector<P3> G(N);
    for (int a = 0; a < nx; a++)
        for (int b = 0; b < ny; b++) G[at(a, b)] = sh.box(xray[a], yray[b], zmat[at(a, b)]);
    const int flip = sh.flip();
    // Smooth lighting: each grid point's colour is the mean of its lit
    // colours under the normals of the grid quadrants around it.
    std::vector<int> corner;
    if (sh.lit && sh.smooth) {
        corner.resize(N);
        for (int a = 0; a < nx; a++) {
            for (int b = 0; b < ny; b++) {
                const P3 &g = G[at(a, b)];
                int sum = 0, count = 0;
                float n[3];
                auto add = [&](const P3 &p, const P3 &q, const P3 &r) {
                    normal_of(p, q, r, flip, n);
                    sum += sh.light(g, n);
                    count++;
                };
                if (a > 0 && b < ny - 1) add(G[at(a - 1, b)], G[at(a, b)], G[at(a, b + 1)]);
                if (a > 0 && b > 0) add(G[at(a - 1, b - 1)], G[at(a, b - 1)], G[at(a, b)]);
                if (a < nx - 1 && b > 0) add(G[at(a, b - 1)], G[at(a + 1, b - 1)], G[at(a + 1, b)]);
                if (a < nx - 1 && b < ny - 1) add(G[at(a, b)], G[at(a + 1, b)], G[at(a + 1, b + 1)]);
                corner[at(a, b)] = static_cast<int>(static_cast<double>(sum) / count + 0.5);
            }
        }
    }
    for (int i = 0; i < nx - 1; i++) {
        for (int j = 0; j < ny - 1; j++) {
            const size_t idx[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            const P3 p[4] = {G[idx[0]], G[idx[1]], G[idx[2]], G[idx[3]]};
            const float zs[4] = {zmat[idx[0]], zmat[idx[1]], zmat[idx[2]], zmat[idx[3]]};
            int litc[4] = {0, 0, 0, 0};
            if (sh.lit) {
                if (sh.smooth) {
                    for (int k = 0; k < 4; k++) litc[k] = corner[idx[k]];
                } else {
                    float n[3];
                    normal_of(p[0], p[1], p[2], flip, n);
                    for (int k = 0; k < 4; k++) litc[k] = sh.light(p[k], n);
                }
            }
            sh.quad(p, litc, zs);
        }
    }
    sh.end();
} catch (...) {
    qqexcp();
}

void surfcp(float (*zfun)(float p1, float p2, int iop), float pmin1, float pmax1, float pstep1, float pmin2,
            float pmax2, float pstep2)
try {
    glbvar *gate = jqqlev(3, 3, "SURFCP");
    if (gate == nullptr) return;
    Steps s1, s2;
    if (gate->axsys.type == 3) {
        // A step that never reaches the other bound is refused before f is
        // ever called.
        if (!steps_of(pmin1, pmax1, pstep1, true, &s1) || !steps_of(pmin2, pmax2, pstep2, false, &s2)) {
            warnin(2);
            return;
        }
        if (zfun == nullptr) return;
    }
    // The depth store holds k1 * k2 patches, k = trunc((pmax - pmin) / pstep
    // + 1.5) for each parameter, and at least the patches drawn.
    double polygons = 1.0;
    if (gate->axsys.type == 3) {
        const double k1 = std::trunc((static_cast<double>(pmax1) - pmin1) / pstep1 + 1.5);
        const double k2 = std::trunc((static_cast<double>(pmax2) - pmin2) / pstep2 + 1.5);
        polygons = std::fmax(k1 * k2, static_cast<double>(s1.count) * static_cast<double>(s2.count));
    }
    Shading sh;
    if (!sh.begin("SURFCP", 0.9999f, 4, static_cast<long long>(std::fmin(polygons, 4.0e18)))) return;
    const float d1 = pstep1 / 100.0f, d2 = pstep2 / 100.0f;
    auto point = [&](float p, float q) {
        return sh.box(zfun(p, q, 1), zfun(p, q, 2), zfun(p, q, 3));
    };
    for (long a = 0; a < s1.count; a++) {
        const float p = static_cast<float>(s1.start + a * s1.step), pn = static_cast<float>(p + s1.step);
        for (long b = 0; b < s2.count; b++) {
            const float q = static_cast<float>(s2.start + b * s2.step), qn = static_cast<float>(q + s2.step);
            const float cp[4] = {p, pn, pn, p}, cq[4] = {q, q, qn, qn};
            P3 pts[4];
            float zs[4];
            int litc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; k++) {
                const float x = zfun(cp[k], cq[k], 1), y = zfun(cp[k], cq[k], 2), z = zfun(cp[k], cq[k], 3);
                pts[k] = sh.box(x, y, z);
                zs[k] = z;
                if (sh.lit) {
                    // Tangents by central differences, taken into box
                    // coordinates, give the normal as their cross product.
                    const P3 a1 = point(cp[k] + d1, cq[k]), a0 = point(cp[k] - d1, cq[k]);
                    const P3 b1 = point(cp[k], cq[k] + d2), b0 = point(cp[k], cq[k] - d2);
                    const float A[3] = {(a1.x - a0.x) / (2 * d1), (a1.y - a0.y) / (2 * d1), (a1.z - a0.z) / (2 * d1)};
                    const float B[3] = {(b1.x - b0.x) / (2 * d2), (b1.y - b0.y) / (2 * d2), (b1.z - b0.z) / (2 * d2)};
                    float n[3] = {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
                    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                    if (len > 1.0e-30f) n[0] /= len, n[1] /= len, n[2] /= len;
                    litc[k] = sh.light(pts[k], n);
                }
            }
            sh.quad(pts, litc, zs);
        }
    }
    sh.end();
} catch (...) {
    qqexcp();
}

void surtri(const float *xray, const float *yray, const float *zray, int n, const int *i1ray, const int *i2ray,
            const int *i3ray, int ntri)
try {
    glbvar *gate = jqqlev(3, 3, "SURTRI");
    if (gate == nullptr) return;
    if (gate->axsys.type == 3 && (xray == nullptr || yray == nullptr || zray == nullptr || i1ray == nullptr ||
                                  i2ray == nullptr || i3ray == nullptr))
        return;
    Shading sh;
    if (!sh.begin("SURTRI", 0.9999f, 3, ntri)) return;
    const int flip = sh.flip();
    for (int t = 0; t < ntri; t++) {
        const int v[3] = {i1ray[t], i2ray[t], i3ray[t]};
        // A triangle naming a point that does not exist is left out.
        if (v[0] < 1 || v[0] > n || v[1] < 1 || v[1] > n || v[2] < 1 || v[2] > n) continue;
        P3 p[3];
        float zs[3];
        for (int k = 0; k < 3; k++) {
            const int i = v[k] - 1;
            p[k] = sh.box(xray[i], yray[i], zray[i]);
            zs[k] = zray[i];
        }
        int litc[3] = {0, 0, 0};
        if (sh.lit) {
            float nrm[3];
            normal_of(p[0], p[1], p[2], flip, nrm);
            for (int k = 0; k < 3; k++) litc[k] = sh.light(p[k], nrm);
        }
        if (sh.smooth) {
            sh.triangle(p[0], p[1], p[2], sh.vertex_colour(litc[0], zs[0]), sh.vertex_colour(litc[1], zs[1]),
                        sh.vertex_colour(litc[2], zs[2]));
            sh.edge(p[0], p[1]);
            sh.edge(p[1], p[2]);
            sh.edge(p[2], p[0]);
        } else {
            sh.polygon(p, 3, sh.flat_colour(litc, zs, 3));
        }
    }
    sh.end();
} catch (...) {
    qqexcp();
}

}  // extern "C"
