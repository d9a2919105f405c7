// Area fill and shading patterns. A filled area goes to the device as a
// native polygon where the device fills polygons itself, the pattern is the
// solid one and nothing would cut it; otherwise it is filled in software by
// hatch lines drawn through the pipeline, computed by a scan-line fill. A
// solid polygon that reaches beyond the clipping window is cut to the window
// and still filled natively.
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Codes of the 18 built-in patterns: angle * 1000 + type * 100 +
// density * 10 + cross.
constexpr int builtin[18] = {0,     45150, 150450, 135150, 45450, 45151, 135210, 45451, 30140,
                             45211, 151,   45310,  70470,  45311, 451,   45210,  100,    550};

// The pattern code of the solid pattern that devices may fill natively.
constexpr int kNativeCode = 16;

// Line style of the hatch lines of a pattern type.
int hatch_style(int type)
{
    switch (type) {
    case 5:
        return 6;
    case 6:
        return 5;
    case 7:
        return 4;
    default:
        return 0;
    }
}

// Scan lines one pass of the fill draws at most: more than any device can
// show, so that a degenerate polygon cannot keep the fill running.
constexpr long kMaxScanLines = 1L << 22;

bool finite_all(const float *v, int n)
{
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The point transform of the pipeline (3-D plane, base transformation), for
// the points of a native polygon, which do not pass through the pipeline.
bool transformed(const glbvar *rec) { return rec->view.plane3d == 1 || rec->trf.on == 1; }

void transform(glbvar *rec, float *x, float *y)
{
    if (rec->view.plane3d == 1) proj3d(rec, x, y);
    if (rec->trf.on == 1) btrf01(rec, x, y);
}

void clip_side(const std::vector<float> &xi, const std::vector<float> &yi, std::vector<float> &xo,
               std::vector<float> &yo, int axis, float bound, bool keep_below);

// Cuts the polygon (x, y), in plot coordinates with the origin shift, to
// the clipping window, edges included. The cut keeps the even-odd parity
// of every point inside the window.
void clip_to_window(const glbvar *rec, std::vector<float> &x, std::vector<float> &y)
{
    const tvx_base &b = rec->base;
    std::vector<float> tx, ty;
    clip_side(x, y, tx, ty, 0, static_cast<float>(b.clip_l), false);
    clip_side(tx, ty, x, y, 0, static_cast<float>(b.clip_r), true);
    clip_side(x, y, tx, ty, 1, static_cast<float>(b.clip_t), false);
    clip_side(tx, ty, x, y, 1, static_cast<float>(b.clip_b), true);
}

// Native fill of the polygon (x, y)[n] (plot coordinates without the origin
// shift). Returns false when the software fill must do it.
bool native_fill(glbvar *rec, const float *x, const float *y, int n)
{
    if (!qqdcap(rec, kCapNativeFill) || rec->pattern.code != kNativeCode || rec->shield.nregions != 0 ||
        rec->view.projection >= 30)
        return false;
    std::vector<float> X, Y;
    try {
        X.resize(static_cast<size_t>(n));
        Y.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc &) {
        return false;
    }
    const float ox = static_cast<float>(rec->base.orig_x), oy = static_cast<float>(rec->base.orig_y);
    const bool trf = transformed(rec);
    bool outside = false;
    for (int i = 0; i < n; i++) {
        X[i] = x[i] + ox;
        Y[i] = y[i] + oy;
        if (trf) transform(rec, &X[i], &Y[i]);
        if (!std::isfinite(X[i]) || !std::isfinite(Y[i])) return false;
        if (jqqclp(rec, X[i], Y[i]) != 0) outside = true;
    }
    if (outside) {
        // A polygon reaching out of the clipping circle is hatched; one
        // reaching out of the clipping window is cut to the window, one
        // pass per edge, and the rest filled natively.
        if (rec->axsys.circ_clip == 1) return false;
        try {
            clip_to_window(rec, X, Y);
        } catch (const std::bad_alloc &) {
            return false;
        }
        qqstrk(rec);
        if (X.size() >= 3 && X.size() <= static_cast<size_t>(INT_MAX))
            qqdpoly(rec, X.data(), Y.data(), static_cast<int>(X.size()));
        return true;
    }
    qqstrk(rec);
    qqdpoly(rec, X.data(), Y.data(), n);
    return true;
}

// One side of the clipping of a polygon to a box: the part on the kept
// side of x = bound (axis 0) or y = bound (axis 1).
void clip_side(const std::vector<float> &xi, const std::vector<float> &yi, std::vector<float> &xo,
               std::vector<float> &yo, int axis, float bound, bool keep_below)
{
    xo.clear();
    yo.clear();
    const size_t m = xi.size();
    auto val = [&](size_t k) { return axis == 0 ? xi[k] : yi[k]; };
    auto in = [&](size_t k) { return keep_below ? val(k) <= bound : val(k) >= bound; };
    for (size_t k = 0; k < m; k++) {
        const size_t j = (k + m - 1) % m;
        const bool ink = in(k), inj = in(j);
        if (ink != inj) {
            const double t = (static_cast<double>(bound) - val(j)) / (static_cast<double>(val(k)) - val(j));
            float cx = static_cast<float>(xi[j] + t * (static_cast<double>(xi[k]) - xi[j]));
            float cy = static_cast<float>(yi[j] + t * (static_cast<double>(yi[k]) - yi[j]));
            if (axis == 0)
                cx = bound;
            else
                cy = bound;
            xo.push_back(cx);
            yo.push_back(cy);
        }
        if (ink) {
            xo.push_back(xi[k]);
            yo.push_back(yi[k]);
        }
    }
}

// A polygon reaching far beyond the clipping window is first cut to a box
// one page size around it, so that the scan lines cover only what can be
// seen (the parity of every point inside the box stays the same). Not when
// a transform moves the hatch lines after the fill computed them.
// Returns true when (x, y) were replaced by the cut polygon in cx, cy.
bool cut_far_polygon(glbvar *rec, const float *x, const float *y, int n, std::vector<float> &cx,
                     std::vector<float> &cy)
{
    if (transformed(rec)) return false;
    const tvx_base &b = rec->base;
    const float margin = static_cast<float>(b.page_w > b.page_h ? b.page_w : b.page_h) + 1000.0f;
    // The window relative to the origin, in a width that holds any origin.
    const float l = static_cast<float>(static_cast<double>(b.clip_l) - b.orig_x) - margin;
    const float r = static_cast<float>(static_cast<double>(b.clip_r) - b.orig_x) + margin;
    const float t = static_cast<float>(static_cast<double>(b.clip_t) - b.orig_y) - margin;
    const float bt = static_cast<float>(static_cast<double>(b.clip_b) - b.orig_y) + margin;
    bool far = false;
    for (int i = 0; i < n && !far; i++) far = !(x[i] >= l && x[i] <= r && y[i] >= t && y[i] <= bt);
    if (!far) return false;
    std::vector<float> ax(x, x + n), ay(y, y + n), bx, by;
    clip_side(ax, ay, bx, by, 0, l, false);
    clip_side(bx, by, ax, ay, 0, r, true);
    clip_side(ax, ay, bx, by, 1, t, false);
    clip_side(bx, by, cx, cy, 1, bt, true);
    return true;
}

// The hatch fill in both directions of the current pattern.
void hatch_fill(glbvar *rec, float *x, float *y, int n)
{
    tvx_pattern &p = rec->pattern;
    std::vector<int32_t> work;
    try {
        work.assign(static_cast<size_t>(n) + 130, 0);
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    p.hatch_angle = p.angle;
    const int saved_style = rec->line.style;
    qqlntp(rec, hatch_style(p.type));
    float crossings[110];
    for (int direction = 1; direction <= 2; direction++) {
        p.hatch_skip = 0;
        p.drawn = 0;
        p.skipped = 0;
        if (p.hatch_angle != 0) {
            const float a = static_cast<float>(p.hatch_angle) * rec->scale.deg;
            p.hatch_sin = std::sin(a);
            p.hatch_cos = std::cos(a);
            trfro2(x, y, n, p.hatch_sin, p.hatch_cos);
        }
        const int done = gkwfa(rec, n, x, y, p.spacing, n + 20, work.data(), 100, crossings, 110,
                               work.data() + n + 20, dlinef);
        if (done == 1 || p.cross == 0 || direction == 2) break;
        if (p.hatch_angle != 0) trfro2(x, y, n, -p.hatch_sin, p.hatch_cos);
        p.hatch_angle = p.angle < 90 ? p.angle + 90 : 180 - p.angle;
    }
    qqlntp(rec, saved_style);
}

// The span routine of the character fill: turned back by the hatch angle
// and drawn without dashes.
void char_span(glbvar *rec, const float *xs, const float *ys)
{
    float px[2] = {xs[0], xs[1]}, py[2] = {ys[0], ys[1]};
    trfro2(px, py, 2, -rec->pattern.hatch_sin, rec->pattern.hatch_cos);
    qqmove(rec, px[0], py[0]);
    qqdraw(rec, px[1], py[1]);
}

}  // namespace

void trfro2(float *x, float *y, int n, float s, float c)
{
    for (int i = 0; i < n; i++) {
        const float x0 = x[i], y0 = y[i];
        x[i] = c * x0 - s * y0;
        y[i] = s * x0 + c * y0;
    }
}

void gksort(const float *values, int n, int32_t *links)
{
    if (n <= 0) {
        links[0] = 0;
        return;
    }
    // Bottom-up merge sort of the list 1, 2, ... n; a later element goes
    // before an earlier one only when its value is strictly smaller, so
    // equal values keep their order.
    for (int i = 1; i < n; i++) links[i - 1] = i + 1;
    links[n - 1] = 0;
    int32_t head = 1;
    for (long long width = 1;; width *= 2) {
        int32_t p = head, tail = 0;
        head = 0;
        int merges = 0;
        while (p != 0) {
            merges++;
            int32_t q = p;
            long long psize = 0;
            while (psize < width && q != 0) {
                psize++;
                q = links[q - 1];
            }
            long long qsize = width;
            while (psize > 0 || (qsize > 0 && q != 0)) {
                int32_t e;
                if (psize == 0) {
                    e = q;
                    q = links[q - 1];
                    qsize--;
                } else if (qsize == 0 || q == 0 || !(values[q - 1] < values[p - 1])) {
                    e = p;
                    p = links[p - 1];
                    psize--;
                } else {
                    e = q;
                    q = links[q - 1];
                    qsize--;
                }
                if (tail != 0)
                    links[tail - 1] = e;
                else
                    head = e;
                tail = e;
            }
            p = q;
        }
        links[tail - 1] = 0;
        if (merges <= 1) break;
    }
    links[n] = head;
}

namespace {

// The crossings of the scan line ys with the edges that span it, from the
// vertices sorted by y in vertexlist (head first). Vertices whose edges both
// end at or below the line are done for the rest and leave the list. At
// most maxcross crossings are stored; the count of all is returned.
int scan_crossings(int n, const float *x, const float *y, float ys, int32_t *vertexlist, int32_t *head, int maxcross,
                   float *crossx)
{
    int count = 0;
    int32_t prev = 0, v = *head;
    while (v != 0 && y[v - 1] <= ys) {
        const int32_t next = vertexlist[v - 1];
        const int before = v == 1 ? n : v - 1, after = v == n ? 1 : v + 1;
        const float ya = y[v - 1];
        for (const int other : {before, after}) {
            const float yb = y[other - 1];
            if (ya <= ys && ys < yb) {
                if (count < maxcross) {
                    const float xa = x[v - 1], xb = x[other - 1];
                    crossx[count] = xa + (xb - xa) * (ys - ya) / (yb - ya);
                }
                count++;
            }
        }
        if (y[before - 1] <= ys && y[after - 1] <= ys) {
            if (prev == 0)
                *head = next;
            else
                vertexlist[prev - 1] = next;
        } else {
            prev = v;
        }
        v = next;
    }
    return count;
}

// Sorts the count crossings into the list crosslist, in which pairs of
// equal ones cancel; returns the number kept and their first in *kept_head.
int kept_crossings(const float *crossx, int count, int32_t *crosslist, int32_t *kept_head)
{
    gksort(crossx, count, crosslist);
    int32_t tail = 0;
    int kept = 0;
    *kept_head = 0;
    for (int32_t e = crosslist[count]; e != 0;) {
        const int32_t lead = e;
        const float value = crossx[e - 1];
        int group = 0;
        do {
            group++;
            e = crosslist[e - 1];
        } while (e != 0 && crossx[e - 1] == value);
        if (group % 2 == 1) {
            if (tail != 0)
                crosslist[tail - 1] = lead;
            else
                *kept_head = lead;
            tail = lead;
            kept++;
        }
    }
    if (tail != 0) crosslist[tail - 1] = 0;
    return kept;
}

// The spans of pass `pass` on scan line `line` at ys: passes 1-4 draw the
// pass-th span of the line, alternating direction line by line; pass 5
// and later draw every span from the pass-th on. Returns whether it drew
// spans of a later pass.
bool draw_spans(glbvar *rec, int pass, long line, float ys, int spans, int32_t kept_head, const float *crossx,
                const int32_t *crosslist, GkSpan span)
{
    int32_t e = kept_head;
    for (int k = 1; k < 2 * pass - 1; k++) e = crosslist[e - 1];
    const float yy[2] = {ys, ys};
    if (pass <= 4) {
        const float a = crossx[e - 1], b = crossx[crosslist[e - 1] - 1];
        const bool forward = line % 2 == 0;  // odd-numbered lines left to right
        const float xx[2] = {forward ? a : b, forward ? b : a};
        span(rec, xx, yy);
        return false;
    }
    for (int k = pass; k <= spans; k++) {
        const int32_t f = crosslist[e - 1];
        const float xx[2] = {crossx[e - 1], crossx[f - 1]};
        span(rec, xx, yy);
        e = crosslist[f - 1];
    }
    return true;
}

}  // namespace

int gkwfa(glbvar *rec, int n, const float *x, const float *y, float spacing, int listsize, int32_t *vertexlist,
          int maxcross, float *crossx, int crosssize, int32_t *crosslist, GkSpan span)
{
    if (n < 3 || x == nullptr || y == nullptr || vertexlist == nullptr || crossx == nullptr || crosslist == nullptr ||
        span == nullptr)
        return -1;
    if (static_cast<long long>(listsize) < static_cast<long long>(n) + 1) return -1;
    if (maxcross > crosssize - 1) maxcross = crosssize - 1;
    if (maxcross < 2 || !(spacing > 0.0f) || !std::isfinite(spacing)) return -1;
    if (!finite_all(x, n) || !finite_all(y, n)) return -1;

    float ymin = y[0], ymax = y[0];
    for (int i = 1; i < n; i++) {
        if (y[i] < ymin) ymin = y[i];
        if (y[i] > ymax) ymax = y[i];
    }
    const float first = std::trunc(ymin / spacing - 0.5f) * spacing;
    const float last = ymax + spacing / 2.0f;

    // Pass p draws the p-th span of every scan line (from pass 5 on, all
    // spans from the p-th); the fill ends when no line had more crossings
    // than the passes have covered.
    int maxcount = 0;
    for (int pass = 1;; pass++) {
        gksort(y, n, vertexlist);
        int32_t head = vertexlist[n];
        int drew_count = -1;  // crossings of the last line that drew in this pass
        long line = 0;
        for (float ys = first; ys <= last && line < kMaxScanLines; line++) {
            const int count = scan_crossings(n, x, y, ys, vertexlist, &head, maxcross, crossx);
            if (count > maxcross) {
                warni1(26, count);
                return 1;
            }
            if (count > maxcount) maxcount = count;
            int32_t kept_head = 0;
            const int spans = kept_crossings(crossx, count, crosslist, &kept_head) / 2;
            if (spans >= pass &&
                draw_spans(rec, pass, line, ys, spans, kept_head, crossx, crosslist, span))
                drew_count = count;
            const float next_y = ys + spacing;
            if (!(next_y > ys)) break;
            ys = next_y;
        }
        int limit = 2 * pass;
        if (pass >= 5 && drew_count >= limit) limit = drew_count;
        if (maxcount <= limit) return 0;
    }
}

void dlinef(glbvar *rec, const float *xs, const float *ys)
{
    tvx_pattern &p = rec->pattern;
    const bool new_line = ys[0] != p.last_y;
    if (new_line) p.last_y = ys[0];
    if (p.type != 1 && p.type != 5) {
        if (p.hatch_skip != 0) {
            if (new_line && p.skipped < INT_MAX) p.skipped++;
            if (p.skipped == p.skip_per_group) {
                p.skipped = 0;
                p.hatch_skip = 0;
            }
            return;
        }
        if (new_line && p.drawn < INT_MAX) p.drawn++;
        if (p.drawn == p.per_group) {
            p.drawn = 0;
            // A group without skipped lines keeps drawing.
            if (p.skip_per_group > 0) p.hatch_skip = 1;
        }
    }
    float px[2] = {xs[0], xs[1]}, py[2] = {ys[0], ys[1]};
    if (p.hatch_angle != 0) trfro2(px, py, 2, -p.hatch_sin, p.hatch_cos);
    strtqq(rec, px[0], py[0]);
    connqq(rec, px[1], py[1]);
}

void arealx(glbvar *rec, const float *x, const float *y, int n)
{
    if (n < 1 || x == nullptr || y == nullptr) return;
    strtqq(rec, x[0], y[0]);
    for (int i = 1; i < n; i++) connqq(rec, x[i], y[i]);
    connqq(rec, x[0], y[0]);
}

void dareaf(glbvar *rec, float *x, float *y, int n)
{
    if (n < 3 || x == nullptr || y == nullptr || n > INT_MAX - 200) return;
    if (native_fill(rec, x, y, n)) return;
    std::vector<float> cx, cy;
    bool cut = false;
    try {
        cut = cut_far_polygon(rec, x, y, n, cx, cy);
    } catch (const std::bad_alloc &) {
        cut = false;
    }
    if (cut) {
        if (cx.size() >= 3 && cx.size() < static_cast<size_t>(INT_MAX - 200))
            hatch_fill(rec, cx.data(), cy.data(), static_cast<int>(cx.size()));
        return;
    }
    hatch_fill(rec, x, y, n);
}

void shdfll(glbvar *rec, int n)
{
    if (rec->text.outline_fill == 0) return;
    if (n > TVX_FILL_POINTS) n = TVX_FILL_POINTS;
    if (n < 3) return;
    tvx_pattern &p = rec->pattern;
    p.hatch_sin = 1.0f;
    p.hatch_cos = 0.0f;
    trfro2(rec->fillbuf.x, rec->fillbuf.y, n, 1.0f, 0.0f);
    int32_t vertices[TVX_FILL_POINTS + 1];
    float crossings[21];
    int32_t order[21];
    gkwfa(rec, n, rec->fillbuf.x, rec->fillbuf.y, 2.0f, TVX_FILL_POINTS + 1, vertices, 20, crossings, 21, order,
          char_span);
}

void qqmypt(glbvar *rec, int angle, int type, int density, int cross)
{
    int bad = jqqval(angle, 0, 179);
    bad += jqqval(type, 0, 7);
    bad += jqqval(density, 0, 9);
    bad += jqqval(cross, 0, 1);
    if (bad != 0) return;
    tvx_pattern &p = rec->pattern;
    p.angle = angle;
    p.cross = cross;
    p.type = type;
    p.density = density;
    p.code = angle * 1000 + type * 100 + density * 10 + cross;
    float spacing;
    bool densest = false;  // the densest pattern of lines, hatched finer where the device does
    switch (type) {
    case 2:
        spacing = 20.0f;
        p.per_group = 2;
        p.skip_per_group = density;
        break;
    case 3:
        spacing = 15.0f;
        p.per_group = 3;
        p.skip_per_group = density;
        break;
    case 4:
        spacing = 1.0f;
        p.per_group = 8;
        p.skip_per_group = static_cast<int>(5.0f * static_cast<float>(density) + 4.9999f);
        break;
    default:
        spacing = 5.0f * static_cast<float>(density) + 1.9999f;
        densest = density == 0;
        break;
    }
    p.spacing = qqhspc(rec, spacing, densest ? 0.39999f : spacing);
}

float qqhspc(const glbvar *rec, float coarse, float fine)
{
    const float unit = rec->scale.unit > 0.0f ? rec->scale.unit : 1.0f;
    return (qqdcap(rec, kCapFineHatch) ? fine : coarse) / unit;
}

void qqshdp(glbvar *rec, int n)
{
    if (n < 0) {
        warni1(2, n);
        return;
    }
    const int code = n <= 17 ? builtin[n] : n;
    const int angle = code / 1000;
    const int type = (code - 1000 * angle) / 100;
    const int density = (code - 1000 * angle - 100 * type) / 10;
    qqmypt(rec, angle, type, density, code % 2);
    rec->pattern.code = n;
}

extern "C" {

void shdpat(int n) { qqshdp(chkini("SHDPAT"), n); }

void mypat(int angle, int type, int density, int cross) { qqmypt(chkini("MYPAT"), angle, type, density, cross); }

void patcyc(int index, int code)
{
    glbvar *rec = chkini("PATCYC");
    if (static_cast<unsigned>(code) > 180000u) {
        warni1(2, code);
        return;
    }
    if (jqqval(index, 1, 30) != 0) return;
    rec->curve.pattern_cycle[index - 1] = code;
}

void areaf(const int *ix, const int *iy, int n)
{
    glbvar *rec = jqqlev(1, 3, "AREAF");
    if (rec == nullptr || n < 1 || ix == nullptr || iy == nullptr) return;
    std::vector<float> x, y;
    try {
        x.resize(static_cast<size_t>(n));
        y.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    for (int i = 0; i < n; i++) {
        x[i] = static_cast<float>(ix[i]);
        y[i] = static_cast<float>(jqqyvl(rec, iy[i]));
    }
    if (rec->pattern.outline == 1) arealx(rec, x.data(), y.data(), n);
    if (rec->pattern.type != 0) dareaf(rec, x.data(), y.data(), n);
}

}  // extern "C"
