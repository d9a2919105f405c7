// Shaded and filled contours: the areas between contour levels filled with
// colours, cell by cell on grids (or as closed contour lines filled as
// polygons), triangle by triangle on triangulated data. A band's colour
// comes from the conclr list or from the colour scale applied to its
// levels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numeric>
#include <vector>

#include "axes2d/axes2d.h"
#include "charts/charts.h"
#include "colour/colour.h"
#include "contour/contour.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

enum { kCell = 0, kPoly = 1 };
enum { kBoth = 0, kUpper = 1, kLower = 2, kNone = 3 };       // cell shading
enum { kPosLower = 0, kPosMiddle = 1, kPosUpper = 2 };        // colour position

// The levels sorted ascending, each with its 1-based position in the
// caller's list, and the caller's list itself.
struct Levels {
    std::vector<float> l;
    std::vector<int> pos;
    const float *given;
    int n;

    // Band of a value: 0 at or below the lowest level, n above the highest,
    // else b with l[b - 1] < v <= l[b]. A value that is no number has none.
    int band(float v) const
    {
        if (std::isnan(v)) return -1;
        return static_cast<int>(std::lower_bound(l.begin(), l.end(), v) - l.begin());
    }
};

// The colour of band k, or -1 to leave it unfilled.
int qqcnt4(glbvar *rec, const Levels &lv, int k)
{
    const tvx_bars &b = rec->bars;
    const int count = b.con_colour, n = lv.n;
    if (k < 0) return -1;
    // The conclr colour of the level at caller position p, when the list
    // has one for it.
    auto given = [&](int p, float z) { return p <= count ? static_cast<int>(b.con_colours[p - 1]) : jqqclr(rec, z); };
    if (b.shade_contour == kPoly) return given(k, lv.given[k - 1]);
    if (k == n && (b.shade_cell == kLower || b.shade_cell == kNone)) return -1;
    if (k == 0 && (b.shade_cell == kUpper || b.shade_cell == kNone)) return -1;
    const int bg = rec->colour.bound_lo, top = rec->colour.bound_hi;
    auto at = [&](int i) { return given(lv.pos[static_cast<size_t>(i)], lv.l[static_cast<size_t>(i)]); };
    switch (b.shade_colour) {
    case kPosMiddle:
        if (k == 0) return bg;
        if (k == n) return at(n - 1);
        return lv.pos[static_cast<size_t>(k - 1)] <= count
                   ? static_cast<int>(b.con_colours[lv.pos[static_cast<size_t>(k - 1)] - 1])
                   : jqqclr(rec, (lv.l[static_cast<size_t>(k - 1)] + lv.l[static_cast<size_t>(k)]) / 2.0f);
    case kPosUpper:
        if (k == n) return top;
        return at(k);
    default:
        if (k == 0) return bg;
        return at(k - 1);
    }
}

// A user rectangle in one colour: an upright box on plain and cylindrical
// axes (part of the run of boxes), else the four projected corners as a
// polygon.
void qqcnt0(glbvar *rec, BoxRun &run, float x1, float y1, float x2, float y2, int colour)
{
    if (rec->axsys.type != 2 || rec->view.projection <= 9) {
        float ax, ay, bx, by;
        qqpos2(rec, x1, y1, &ax, &ay);
        qqpos2(rec, x2, y2, &bx, &by);
        run.box(std::fmin(ax, bx), std::fmin(ay, by), std::fmax(ax, bx), std::fmax(ay, by), colour);
        return;
    }
    run.flush();
    float px[4], py[4];
    qqpos2(rec, x1, y1, &px[0], &py[0]);
    qqpos2(rec, x2, y1, &px[1], &py[1]);
    qqpos2(rec, x2, y2, &px[2], &py[2]);
    qqpos2(rec, x1, y2, &px[3], &py[3]);
    qqsclr(rec, colour);
    arealx(rec, px, py, 4);
    dareaf(rec, px, py, 4);
}

bool all_finite(const float *v, int n)
{
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i])) return false;
    return true;
}

struct Corner {
    float x, y, z;
};

// The point of level L on the segment a-b, in plot coordinates.
void qqgpkt(glbvar *rec, const Corner &a, const Corner &b, float L, float *px, float *py)
{
    const float d = b.z - a.z;
    const float t = d != 0.0f ? (b.z - L) / d : 0.0f;
    qqpos2(rec, b.x + (a.x - b.x) * t, b.y + (a.y - b.y) * t, px, py);
}

// Fills the polygons of one cell split at level L: P[0] in the lower band,
// P[1] in the upper one, M the cell centre.
void qqcnt3(glbvar *rec, BoxRun &run, const Corner P[4], const Corner &M, float L, int lower, int upper)
{
    enum Pt { P1, P2, P3, P4, X12, X1M, X14, X34, X3M, X23, X4M, X2M, kPoints };
    float px[kPoints], py[kPoints];
    for (int i = 0; i < 4; i++) qqpos2(rec, P[i].x, P[i].y, &px[i], &py[i]);
    qqgpkt(rec, P[0], P[1], L, &px[X12], &py[X12]);
    qqgpkt(rec, P[0], M, L, &px[X1M], &py[X1M]);
    qqgpkt(rec, P[0], P[3], L, &px[X14], &py[X14]);
    qqgpkt(rec, P[2], P[3], L, &px[X34], &py[X34]);
    qqgpkt(rec, P[2], M, L, &px[X3M], &py[X3M]);
    qqgpkt(rec, P[1], P[2], L, &px[X23], &py[X23]);
    qqgpkt(rec, P[3], M, L, &px[X4M], &py[X4M]);
    qqgpkt(rec, P[1], M, L, &px[X2M], &py[X2M]);
    using Poly = std::vector<int>;
    std::vector<Poly> lo, up;
    const bool m = M.z > L, p3 = P[2].z > L, p4 = P[3].z > L;
    // The boundary runs through the four triangles about the centre; where
    // it crosses a centre diagonal that crossing is a corner of both
    // polygons.
    if (m) {
        if (p3 && p4) {
            lo = {{P1, X12, X1M, X14}};
            up = {{P2, X12, X1M, X14, P4, P3}};
        } else if (!p3 && p4) {
            lo = {{P1, X12, X1M, X14}, {P3, X34, X3M, X23}};
            up = {{P2, X12, X1M, X14, P4, X34, X3M, X23}};
        } else if (p3 && !p4) {
            lo = {{P1, X12, X1M, X4M, X34, P4}};
            up = {{P2, X12, X1M, X4M, X34, P3}};
        } else {
            lo = {{P1, X12, X1M, X4M, X3M, X23, P3, P4}};
            up = {{P2, X12, X1M, X4M, X3M, X23}};
        }
    } else {
        if (!p3 && !p4) {
            lo = {{P1, X12, X2M, X23, P3, P4}};
            up = {{P2, X12, X2M, X23}};
        } else if (!p3 && p4) {
            lo = {{P1, X12, X2M, X23, P3, X34, X4M, X14}};
            up = {{P2, X12, X2M, X23}, {P4, X34, X4M, X14}};
        } else if (p3 && !p4) {
            lo = {{P1, X12, X2M, X3M, X34, P4}};
            up = {{P2, X12, X2M, X3M, X34, P3}};
        } else {
            lo = {{P1, X12, X2M, X3M, X4M, X14}};
            up = {{P2, X12, X2M, X3M, X4M, X14, P4, P3}};
        }
    }
    auto fill = [&](const std::vector<Poly> &polys, int colour) {
        if (colour < 0) return;
        qqsclr(rec, colour);
        for (const Poly &p : polys) {
            float fx[8], fy[8];
            for (size_t i = 0; i < p.size(); i++) fx[i] = px[p[i]], fy[i] = py[p[i]];
            dareaf(rec, fx, fy, static_cast<int>(p.size()));
        }
    };
    // On a PostScript or PDF page, which paints a box as one solid area
    // with its corners where a path through them lies, the cell as a box
    // in the lower colour under the upper band's polygons paints each point
    // as the two bands' polygons do: the upper polygons cover the same area
    // last, and the rest of the cell is the lower polygons' area. The box
    // is much shorter than the lower polygons, and it may end the run of
    // boxes of its colour before it.
    const bool upright = rec->axsys.type != 2 || rec->view.projection <= 9;
    const float bx1 = std::fmin(px[P1], px[P3]), bx2 = std::fmax(px[P1], px[P3]);
    const float by1 = std::fmin(py[P1], py[P3]), by2 = std::fmax(py[P1], py[P3]);
    if (upright && lower >= 0 && upper >= 0 && run.on_page() && bx2 - bx1 >= 1.0f && by2 - by1 >= 1.0f) {
        run.box(bx1, by1, bx2, by2, lower);
        run.flush();
        fill(up, upper);
        return;
    }
    run.flush();
    fill(lo, lower);
    fill(up, upper);
}

// A cell whose corners lie in two neighbouring bands: split at the level
// between them.
void qqcnt1(glbvar *rec, BoxRun &run, const Levels &lv, const Corner C[4], const int band[4])
{
    int first = 0;
    for (int c = 0; c < 4; c++)
        if (band[c] < band[(c + 1) % 4]) {
            first = c;
            break;
        }
    Corner P[4];
    for (int c = 0; c < 4; c++) P[c] = C[(first + c) % 4];
    const int lower = band[first];
    const float L = lv.l[static_cast<size_t>(lower)];
    Corner M{0, 0, 0};
    for (int c = 0; c < 4; c++) M.x += C[c].x / 4, M.y += C[c].y / 4, M.z += C[c].z / 4;
    qqcnt3(rec, run, P, M, L, qqcnt4(rec, lv, lower), qqcnt4(rec, lv, lower + 1));
}

// One side of a mosaic cell: n tiles of equal user width over the part
// lo..hi of the side (fractions of the cell, 0..1 for the whole side).
struct Side {
    int n;
    double lo, hi;
    bool whole() const { return lo == 0.0 && hi == 1.0; }
    // The cell fraction at the centre of tile a.
    float centre(int a) const
    {
        if (whole()) return (static_cast<float>(a) + 0.5f) / static_cast<float>(n);
        return static_cast<float>(lo + (a + 0.5) * (hi - lo) / n);
    }
    // The user coordinate of the start of tile a on the side c0..c1.
    float edge(float c0, float c1, int a) const
    {
        const double t = lo + a * (hi - lo) / n;
        return static_cast<float>(c0 + t * (static_cast<double>(c1) - c0));
    }
};

// The tiles of a cell side from user coordinate c0 to c1 that show in the
// window wlo..whi of plot coordinate plot(v). A side of n tiles (about 5
// plot units each) that fit on the page is taken whole. A longer one reaches
// far beyond the page: when plot(v) is monotonic, only the part inside the
// window is cut into tiles, found by bisection; otherwise the side gets no
// more tiles than the page has room for.
template <typename F>
Side mosaic_side(int n, float c0, float c1, float wlo, float whi, int room, bool monotonic, F plot)
{
    if (n <= room) return {n, 0.0, 1.0};
    if (!monotonic) return {room, 0.0, 1.0};
    auto at = [&](double t) { return plot(static_cast<float>(c0 + t * (static_cast<double>(c1) - c0))); };
    // Along the rising direction of plot: the window becomes lo..hi.
    const bool rising = at(1.0) >= at(0.0);
    auto f = [&](double t) { return rising ? at(t) : -at(t); };
    const float lo = rising ? wlo : -whi, hi = rising ? whi : -wlo;
    if (!(f(1.0) >= lo) || !(f(0.0) <= hi)) return {0, 0.0, 0.0};
    // The outermost fractions still outside the window, so that the tiles
    // reach over its edges, where the fill clips them.
    double t0 = 0.0, t1 = 1.0;
    if (f(0.0) < lo) {
        double a = 0.0, b = 1.0;  // f(a) < lo <= f(b)
        for (int k = 0; k < 60; k++) {
            const double m = (a + b) / 2;
            (f(m) < lo ? a : b) = m;
        }
        t0 = a;
    }
    if (f(1.0) > hi) {
        double a = t0, b = 1.0;  // f(a) <= hi < f(b)
        for (int k = 0; k < 60; k++) {
            const double m = (a + b) / 2;
            (f(m) > hi ? b : a) = m;
        }
        t1 = b;
    }
    const int tiles = std::max(1, std::abs(itrunc(f(t1) - f(t0))) / 5);
    return {tiles, t0, t1};
}

// A cell that spans three or more bands: sub-rectangles of about 5 plot
// units, each in the colour of its centre's bilinear value. A cell far
// larger than the page is cut only where it shows, so that it costs no
// more than one on the page.
void qqcnt2(glbvar *rec, BoxRun &run, const Levels &lv, const Corner C[4])
{
    float ax, ay, bx, by;
    qqpos2(rec, C[0].x, C[0].y, &ax, &ay);
    qqpos2(rec, C[2].x, C[2].y, &bx, &by);
    const int na = std::max(1, std::abs(itrunc(bx - ax)) / 5), nb = std::max(1, std::abs(itrunc(by - ay)) / 5);
    const tvx_base &w = rec->base;
    const int room = std::max(w.page_w, w.page_h) / 5 + 1;
    // Plot x follows user x alone and plot y user y alone, each monotonic,
    // on rectangular axes and cylindrical projections.
    const bool monotonic = rec->axsys.type == 0 || (rec->axsys.type == 2 && rec->view.projection <= 9);
    const float ox = static_cast<float>(w.orig_x), oy = static_cast<float>(w.orig_y);
    const Side sa = mosaic_side(na, C[0].x, C[2].x, static_cast<float>(w.clip_l), static_cast<float>(w.clip_r), room,
                                monotonic, [&](float v) {
                                    float px, py;
                                    qqpos2(rec, v, C[0].y, &px, &py);
                                    return px + ox;
                                });
    const Side sb = mosaic_side(nb, C[0].y, C[2].y, static_cast<float>(w.clip_t), static_cast<float>(w.clip_b), room,
                                monotonic, [&](float v) {
                                    float px, py;
                                    qqpos2(rec, C[0].x, v, &px, &py);
                                    return py + oy;
                                });
    for (int a = 0; a < sa.n; a++)
        for (int b = 0; b < sb.n; b++) {
            const float u = sa.centre(a), v = sb.centre(b);
            const float z = (1 - u) * (1 - v) * C[0].z + u * (1 - v) * C[1].z + u * v * C[2].z + (1 - u) * v * C[3].z;
            const int colour = qqcnt4(rec, lv, lv.band(z));
            if (colour < 0) {
                run.flush();
                continue;
            }
            qqcnt0(rec, run, sa.edge(C[0].x, C[2].x, a), sb.edge(C[0].y, C[2].y, b), sa.edge(C[0].x, C[2].x, a + 1),
                   sb.edge(C[0].y, C[2].y, b + 1), colour);
        }
}

// Fills one user triangle in one colour.
void qqcnt6(glbvar *rec, const Corner &a, const Corner &b, const Corner &c, int colour)
{
    if (colour < 0) return;
    float px[3], py[3];
    qqpos2(rec, a.x, a.y, &px[0], &py[0]);
    qqpos2(rec, b.x, b.y, &px[1], &py[1]);
    qqpos2(rec, c.x, c.y, &px[2], &py[2]);
    qqftri(rec, px, py, colour);
}

// Splits a triangle whose corners lie in different bands at the level of
// its middle band: two colours, one on each side.
void qqcnt5(glbvar *rec, const Levels &lv, const Corner V[3], const int band[3])
{
    const int lo = std::min({band[0], band[1], band[2]}), hi = std::max({band[0], band[1], band[2]});
    const int kc = (lo + hi) / 2;
    const float L = lv.l[static_cast<size_t>(kc)];
    const int below_colour = qqcnt4(rec, lv, kc), above_colour = qqcnt4(rec, lv, kc + 1);
    std::vector<Corner> below, above, on;
    for (int i = 0; i < 3; i++) (V[i].z < L ? below : (V[i].z > L ? above : on)).push_back(V[i]);
    auto cut = [&](const Corner &p, const Corner &q) {
        const float t = (p.z - L) / (p.z - q.z);
        return Corner{p.x - (p.x - q.x) * t, p.y - (p.y - q.y) * t, L};
    };
    if (below.empty()) {
        qqcnt6(rec, V[0], V[1], V[2], above_colour);
    } else if (above.empty()) {
        qqcnt6(rec, V[0], V[1], V[2], below_colour);
    } else if (below.size() == 1 && above.size() == 2) {
        const Corner &B = below[0], &A1 = above[0], &A2 = above[1];
        const Corner x1 = cut(B, A1), x2 = cut(B, A2);
        qqcnt6(rec, B, x1, x2, below_colour);
        qqcnt6(rec, x1, A1, A2, above_colour);
        qqcnt6(rec, x1, x2, A2, above_colour);
    } else if (above.size() == 1 && below.size() == 2) {
        const Corner &A = above[0], &B1 = below[0], &B2 = below[1];
        const Corner x1 = cut(A, B1), x2 = cut(A, B2);
        qqcnt6(rec, A, x1, x2, above_colour);
        qqcnt6(rec, x1, B1, B2, below_colour);
        qqcnt6(rec, x1, x2, B2, below_colour);
    } else {
        const Corner &O = on[0], &B = below[0], &A = above[0];
        const Corner x = cut(A, B);
        qqcnt6(rec, O, B, x, below_colour);
        qqcnt6(rec, O, A, x, above_colour);
    }
}

// The frame shared by conshd and confll: level checks, the sorted levels,
// the colour scale, legend entries and the saved settings; fill draws.
template <typename F>
void shaded(glbvar *rec, const float *zlev, int nlev, bool grid, F fill)
{
    if (zlev == nullptr) return;
    if (nlev < 1) {
        warni1(2, nlev);
        return;
    }
    // A level that is no number has no place among the others.
    for (int k = 0; k < nlev; k++)
        if (std::isnan(zlev[k])) {
            warnin(2);
            return;
        }
    tvx_bars &b = rec->bars;
    if (b.con_colour >= 1 && b.con_colour < nlev) {
        qqserr("More contour levels as defined colours");
        warnin(101);
    }
    Levels lv{{}, {}, zlev, nlev};
    try {
        lv.l.assign(zlev, zlev + nlev);
        lv.pos.resize(static_cast<size_t>(nlev));
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    std::iota(lv.pos.begin(), lv.pos.end(), 1);
    std::stable_sort(lv.pos.begin(), lv.pos.end(), [&](int p, int q) { return zlev[p - 1] < zlev[q - 1]; });
    for (int i = 0; i < nlev; i++) lv.l[static_cast<size_t>(i)] = zlev[lv.pos[static_cast<size_t>(i)] - 1];
    if (b.zscale_set != 0)
        setzpa(rec, b.zscale_min, b.zscale_max);
    else
        setzpa(rec, lv.l.front(), lv.l.back());

    const int colour = rec->colour.current, pattern = rec->pattern.code, shading = b.shade_contour;
    if (!grid) b.shade_contour = kCell;
    rec->area.user_coord = 1;
    qqshdp(rec, 16);
    rec->pattern.spacing = qqhspc(rec, 0.9999f);
    rec->legend.entry_filled = 1;
    for (int k = 1; k <= nlev; k++) {
        const int c = qqcnt4(rec, lv, k);
        if (c == -1) continue;
        qqsclr(rec, c);
        slegnd(rec, k);
    }
    sclpax(rec, 0);
    fill(lv);
    sclpax(rec, 1);
    qqsclr(rec, colour);
    qqshdp(rec, pattern);
    rec->area.user_coord = 0;
    b.shade_contour = shading;
}

} // namespace

extern "C" {

void conshd(const float *x, int nx, const float *y, int ny, const float *z, const float *zlev, int nlev)
try {
    glbvar *rec = jqqlev(2, 3, "CONSHD");
    if (rec == nullptr || x == nullptr || y == nullptr || z == nullptr) return;
    if (nx < 0 || ny < 0) return;
    // A grid line at no finite place has no cells to fill.
    if (!all_finite(x, nx) || !all_finite(y, ny)) {
        warnin(2);
        return;
    }
    if (jqqlgx(rec, x, nx, 1) + jqqlgx(rec, y, ny, 2) != 0) return;
    shaded(rec, zlev, nlev, true, [&](const Levels &lv) {
        tvx_contour &c = rec->contour;
        if (rec->bars.shade_contour == kPoly) {
            c.poly_x = static_cast<float *>(std::malloc(25000 * sizeof(float)));
            c.poly_y = static_cast<float *>(std::malloc(25000 * sizeof(float)));
            if (c.poly_x == nullptr || c.poly_y == nullptr) {
                std::free(c.poly_x);
                std::free(c.poly_y);
                c.poly_x = c.poly_y = nullptr;
                warnin(53);
                return;
            }
            c.poly_cap = 25000;
            c.poly_n = 0;
            c.poly_warned = 0;
            c.poly_flag = 1;
            for (int k = 1; k <= lv.n; k++) {
                qqsclr(rec, qqcnt4(rec, lv, k));
                contu1(rec, x, nx, y, ny, z, lv.given[k - 1]);
            }
            c.poly_flag = 0;
            std::free(c.poly_x);
            std::free(c.poly_y);
            c.poly_x = c.poly_y = nullptr;
            c.poly_cap = c.poly_n = 0;
            return;
        }
        auto at = [&](int i, int j) { return z[static_cast<size_t>(i) * static_cast<size_t>(ny) + j]; };
        // Cells of one colour up a column go out as one box where the
        // device lets them; a cell split at a level, or left empty, ends
        // the run.
        BoxRun run(rec);
        for (int i = 0; i + 1 < nx; i++)
            for (int j = 0; j + 1 < ny; j++) {
                const Corner C[4] = {{x[i], y[j], at(i, j)},
                                     {x[i + 1], y[j], at(i + 1, j)},
                                     {x[i + 1], y[j + 1], at(i + 1, j + 1)},
                                     {x[i], y[j + 1], at(i, j + 1)}};
                const int band[4] = {lv.band(C[0].z), lv.band(C[1].z), lv.band(C[2].z), lv.band(C[3].z)};
                const int lo = std::min({band[0], band[1], band[2], band[3]});
                const int hi = std::max({band[0], band[1], band[2], band[3]});
                if (lo < 0) {  // a value that is no number
                    run.flush();
                    continue;
                }
                if (lo == hi) {
                    const int colour = qqcnt4(rec, lv, lo);
                    if (colour >= 0)
                        qqcnt0(rec, run, x[i], y[j], x[i + 1], y[j + 1], colour);
                    else
                        run.flush();
                } else if (hi == lo + 1) {
                    qqcnt1(rec, run, lv, C, band);
                } else {
                    qqcnt2(rec, run, lv, C);
                }
            }
        run.flush();
    });
} catch (...) {
    qqexcp();
}

void confll(const float *x, const float *y, const float *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri, const float *zlev, int nlev)
try {
    glbvar *rec = jqqlev(2, 3, "CONFLL");
    if (rec == nullptr || x == nullptr || y == nullptr || z == nullptr) return;
    if (i1 == nullptr || i2 == nullptr || i3 == nullptr) return;
    shaded(rec, zlev, nlev, false, [&](const Levels &lv) {
        for (int t = 0; t < ntri; t++) {
            const int v[3] = {i1[t], i2[t], i3[t]};
            // A triangle naming a point that does not exist is left out.
            if (v[0] < 1 || v[0] > n || v[1] < 1 || v[1] > n || v[2] < 1 || v[2] > n) continue;
            Corner V[3];
            int band[3];
            for (int k = 0; k < 3; k++) {
                V[k] = {x[v[k] - 1], y[v[k] - 1], z[v[k] - 1]};
                band[k] = lv.band(V[k].z);
            }
            if (band[0] < 0 || band[1] < 0 || band[2] < 0) continue;
            if (band[0] == band[1] && band[1] == band[2])
                qqcnt6(rec, V[0], V[1], V[2], qqcnt4(rec, lv, band[0]));
            else
                qqcnt5(rec, lv, V, band);
        }
    });
} catch (...) {
    qqexcp();
}

void conclr(const int *colours, int n)
{
    glbvar *rec = chkini("CONCLR");
    if (rec == nullptr) return;
    if (n < 0 || n > 256 || (n > 0 && colours == nullptr)) {
        warni1(2, n);
        return;
    }
    for (int i = 0; i < n; i++) rec->bars.con_colours[i] = static_cast<uint8_t>(colours[i] & 0xff);
    rec->bars.con_colour = n;
}

} // extern "C"
