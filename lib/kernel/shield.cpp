// Shielded regions: rectangles, rotated rectangles, circles, rotated
// ellipses, pie sectors and polygons that keep lines out. Every segment the
// stroke flush draws is cut at the borders of the active regions and the
// pieces inside become pen moves. Regions are added by the user or, when
// their source is switched on with shield, by the text, symbol, bar, pie
// and legend routines.
//
// The region list holds the records back to back in 32-bit entries:
//   0  header = kind * 100 + source * 10 + state (0 active, 1 suspended)
//   1  id
//   2  the kind's values, whole plot units with the origin shift, angles in
//      radians * 1000:
//      1 rectangle x1 y1 x2 y2; 2 rotated rectangle x1 y1 x2 y2 angle;
//      3 circle xc yc r; 4 rotated ellipse xc yc a b angle;
//      5 pie sector xc yc r start end; 6 polygon n x0 y0 x1 y1 ...
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Cuts line segments at the borders of registered regions and draws the pieces inside them with
// the pen up. The entry points check their arguments, flush pending strokes and draw an optional
// frame, and then qqbl07 appends a record to the list held in the state record. When drawing,
// qqbldr remembers the pen position and hands each drawn segment to qqbl01, which collects cuts
// from the active regions, sorts them along the segment and lets qqbl06 judge each piece by its
// midpoint. Strokes must be flushed before the list changes, so that lines already issued are cut
// by the regions in force when they were issued.
constexpr int kListWords = 1000;
constexpr int kCutPoints = 304;
// Checked before each region: with 300 points held, a region that adds up to four more still fits
// the 304 slots of Cuts. Polygons can add more than that and are stopped by the capacity itself.
constexpr int kCutLimit = 300;
constexpr float kPi = 3.1415927f;

// Number of entries a record takes, which is the step from one record to the next. A polygon of 4
// corners takes 2 * 4 + 3 = 11. The fixed lengths must agree with the table in qqbl07, or every
// walk after such a record goes astray. An unknown kind counts as 2, the bare header and id.
int record_length(const int32_t *r)
{
    static const int fixed[6] = {6, 7, 5, 7, 7, 0};
    const int kind = r[0] / 100;
    if (kind == 6) return 2 * r[2] + 3;
    return kind >= 1 && kind <= 5 ? fixed[kind - 1] : 2;
}

inline int kind_of(const int32_t *r) { return r[0] / 100; }
// Tens digit of the header. 0 marks a user region; 1 to 5 are the sources in the order of the
// keyword list in shield.
inline int source_of(const int32_t *r) { return r[0] / 10 % 10; }
// The kind and source parts of the header are multiples of 10, so its parity is that of the state
// digit: 120 is active, 121 suspended.
inline bool active(const int32_t *r) { return r[0] % 2 == 0; }
inline float val(const int32_t *r, int i) { return static_cast<float>(r[i]); }
inline float angle_of(const int32_t *r, int i) { return static_cast<float>(r[i]) / 1000.0f; }

// Calls f(record) for every record in list order.
template <class F> void each_region(glbvar *rec, F f)
{
    // The callback returns false to end the walk early. It gets the record itself, so it may
    // change the state digit, but it must not change a length or the list. A record that would run
    // past nwords also ends the walk.
    tvx_shield &s = rec->shield;
    for (int w = 0; w < s.nwords;) {
        int32_t *r = s.list + w;
        const int len = record_length(r);
        if (len < 2 || w + len > s.nwords) break;
        if (!f(r)) return;
        w += len;
    }
}

// Removes the records for which drop(record) holds, compacting the list and
// recounting the regions; the user count is lowered by the user regions
// removed.
template <class F> void remove_regions(glbvar *rec, F drop)
{
    // The drop test is called once per record and in list order, which shlres relies on for
    // counting. The ids of the remaining records stay as they are, so gaps can appear.
    tvx_shield &s = rec->shield;
    int out = 0, count = 0;
    for (int w = 0; w < s.nwords;) {
        const int len = record_length(s.list + w);
        if (len < 2 || w + len > s.nwords) break;
        if (drop(s.list + w)) {
            if (source_of(s.list + w) == 0 && s.nuser > 0) s.nuser--;
        } else {
            // Source and target can overlap when a long record moves down by a short gap, hence
            // memmove.
            if (out != w) std::memmove(s.list + out, s.list + w, static_cast<size_t>(len) * sizeof(int32_t));
            out += len;
            count++;
        }
        w += len;
    }
    s.nwords = out;
    s.nregions = count;
    if (count == 0) s.nuser = 0;
}

// A rounded value as a list entry; values beyond 32 bits are held at the
// limits.
int32_t entry(float v)
{
    // Only NaN differs from itself; it is stored as 0, because converting it to an integer has no
    // defined result.
    if (!(v == v)) return 0;
    if (v >= 2.1e9f) return 2100000000;
    if (v <= -2.1e9f) return -2100000000;
    return nintqq(v);
}

// Inverse rotation into the frame of a rotated region: the frame's x axis
// is turned counter-clockwise by the angle on the page (y downwards).
inline void to_local(float a, float ox, float oy, float x, float y, float *lx, float *ly)
{
    // With y downwards, an angle of 90 degrees puts the frame's x axis straight up the page: a
    // point 10 units above the origin has dy = -10 and becomes lx = 10, ly = 0.
    const float s = std::sin(a), c = std::cos(a);
    const float dx = x - ox, dy = y - oy;
    *lx = dx * c - dy * s;
    *ly = dx * s + dy * c;
}

// Exact inverse of to_local with the same angle and origin; region_cuts uses it to bring cut
// points back to the page.
inline void from_local(float a, float ox, float oy, float lx, float ly, float *x, float *y)
{
    const float s = std::sin(a), c = std::cos(a);
    *x = ox + lx * c + ly * s;
    *y = oy - lx * s + ly * c;
}

// Point test of one region.
bool inside_region(const int32_t *r, float x, float y)
{
    switch (kind_of(r)) {
    case 1:
        return x >= val(r, 2) && x <= val(r, 4) && y >= val(r, 3) && y <= val(r, 5);
    case 2: {
        float lx, ly;
        // The first corner is the pivot of the rotation, so in the local frame the rectangle runs
        // from 0 to its width and height.
        to_local(angle_of(r, 6), val(r, 2), val(r, 3), x, y, &lx, &ly);
        return lx >= 0.0f && lx <= val(r, 4) - val(r, 2) && ly >= 0.0f && ly <= val(r, 5) - val(r, 3);
    }
    case 3: {
        const float dx = x - val(r, 2), dy = y - val(r, 3), R = val(r, 4);
        return dx * dx + dy * dy <= R * R;
    }
    case 4: {
        float lx, ly;
        to_local(angle_of(r, 6), val(r, 2), val(r, 3), x, y, &lx, &ly);
        const float a = val(r, 4), b = val(r, 5);
        return lx * lx / (a * a) + ly * ly / (b * b) <= 1.0f;
    }
    case 5: {
        const float xc = val(r, 2), yc = val(r, 3), R = val(r, 4);
        const float dx = x - xc, dy = y - yc;
        if (dx * dx + dy * dy > R * R) return false;
        // The direction from the centre to itself is undefined, so the centre is accepted before
        // the angle test.
        if (std::fabs(dx) < 1.0e-5f && std::fabs(dy) < 1.0e-5f) return true;
        const float a1 = angle_of(r, 5), a2 = angle_of(r, 6);
        float t = std::atan2(yc - y, x - xc);
        // atan2 gives -pi to pi, while the end angle may exceed a full turn, so the angle is moved
        // by whole turns into the sector's range. For a sector from 300 to 390 degrees, a point at
        // 10 becomes 370 and is inside; one at 60 becomes 420, drops back to 60 and is outside.
        for (int k = 0; k < 4 && t < a1; k++) t += 2.0f * kPi;
        for (int k = 0; k < 4 && t > a2; k++) t -= 2.0f * kPi;
        return t >= a1 && t <= a2;
    }
    case 6: {
        const int n = r[2];
        // Corners are stored as whole numbers. Moving a whole y by 0.1 keeps the test line from
        // passing through a corner, where both adjoining edges would be counted and the parity
        // would be wrong.
        if (std::fabs(y - std::round(y)) < 0.01f) y += 0.1f;
        bool in = false;
        for (int i = 0; i < n; i++) {
            const int j = (i + 1) % n;
            const float xa = val(r, 3 + 2 * i), ya = val(r, 4 + 2 * i);
            const float xb = val(r, 3 + 2 * j), yb = val(r, 4 + 2 * j);
            // A horizontal edge has no single crossing with the test line and would divide by zero
            // below.
            if (std::fabs(ya - yb) <= 0.001f) continue;
            if (y < std::min(ya, yb) || y > std::max(ya, yb)) continue;
            const float xs = xa + (y - ya) * (xb - xa) / (yb - ya);
            // Counts the crossings at or to the left of the point; an odd number means inside.
            // Concave outlines need no special treatment.
            if (xs <= x) in = !in;
        }
        return in;
    }
    default:
        return false;
    }
}

// Cut points of one segment gathered over the regions. The flag full is set only when a point
// finds no room, so exactly 304 points are still a complete set.
struct Cuts {
    float x[kCutPoints], y[kCutPoints];
    int n = 0;
    bool full = false;
    void add(float px, float py)
    {
        if (n >= kCutPoints) {
            full = true;
            return;
        }
        x[n] = px;
        y[n] = py;
        n++;
    }
};

// Rectangle cut in the rectangle's own coordinates: adds the entry and exit
// points of the segment; returns true when both ends lie inside (the whole
// segment is hidden).
bool cut_box(float l, float t, float rr, float b, float x1, float y1, float x2, float y2, float *cx, float *cy,
             int *nc)
{
    int kx1, ky1, kx2, ky2;
    const int n1 = chkval(x1, y1, &kx1, &ky1, l, t, rr, b);
    const int n2 = chkval(x2, y2, &kx2, &ky2, l, t, rr, b);
    *nc = 0;
    // A box is convex, so two inner ends mean that no part of the segment leaves it.
    if (n1 == 0 && n2 == 0) return true;
    // Equal codes other than 2 put both ends beyond the same side, so the segment can't reach the
    // box.
    if ((kx1 == kx2 && kx1 != 2) || (ky1 == ky2 && ky1 != 2)) return false;
    // Parametric clipping, x edges before y edges.
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = x2 - x1, dy = y2 - y1;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {x1 - l, rr - x1, y1 - t, b - y1};
    // Each edge narrows the visible range t0 to t1. For a box from x = 0 to 100 and a level
    // segment from x = -50 to 150, the left edge gives -50 / -200 = 0.25 and the right edge 150 /
    // 200 = 0.75, so the cuts fall at x = 0 and x = 100.
    for (int i = 0; i < 4; i++) {
        // The segment runs parallel to this pair of edges: it either misses the box or gets no
        // limit from them.
        if (std::fabs(p[i]) < 1.0e-12f) {
            if (q[i] < -0.001f) return false;
            continue;
        }
        const float u = q[i] / p[i];
        if (p[i] < 0.0f) {
            if (u > t0) t0 = u;
        } else if (u < t1) {
            t1 = u;
        }
    }
    if (t0 > t1) return false;
    // An end that lies inside has no border crossing of its own, so only outer ends yield a point.
    // The result is therefore at most two points.
    if (n1 != 0) {
        cx[*nc] = x1 + t0 * dx;
        cy[*nc] = y1 + t0 * dy;
        (*nc)++;
    }
    if (n2 != 0) {
        cx[*nc] = x1 + t1 * dx;
        cy[*nc] = y1 + t1 * dy;
        (*nc)++;
    }
    return false;
}

// Ellipse cut about the origin; returns true when both ends are inside.
bool cut_ellipse(float a, float b, float x1, float y1, float x2, float y2, float *cx, float *cy, int *nc)
{
    *nc = 0;
    if (x1 * x1 / (a * a) + y1 * y1 / (b * b) <= 1.0f && x2 * x2 / (a * a) + y2 * y2 / (b * b) <= 1.0f) return true;
    *nc = cutcrc(a, b, x1, y1, x2, y2, cx, cy);
    return false;
}

// Collects the cut points of one region; true when the region hides the
// whole segment.
bool region_cuts(const int32_t *r, float x1, float y1, float x2, float y2, Cuts &c)
{
    float px[4], py[4];
    int np = 0;
    switch (kind_of(r)) {
    case 1:
        if (cut_box(val(r, 2), val(r, 3), val(r, 4), val(r, 5), x1, y1, x2, y2, px, py, &np)) return true;
        for (int i = 0; i < np; i++) c.add(px[i], py[i]);
        return false;
    case 2:
    case 4: {
        // Both kinds keep their origin in entries 2 and 3 and the angle in entry 6, so they share
        // the change of frame and differ only in the cut itself.
        const float a = angle_of(r, 6), ox = val(r, 2), oy = val(r, 3);
        float lx1, ly1, lx2, ly2;
        to_local(a, ox, oy, x1, y1, &lx1, &ly1);
        to_local(a, ox, oy, x2, y2, &lx2, &ly2);
        bool hidden;
        if (kind_of(r) == 2)
            hidden = cut_box(0.0f, 0.0f, val(r, 4) - val(r, 2), val(r, 5) - val(r, 3), lx1, ly1, lx2, ly2, px, py, &np);
        else
            hidden = cut_ellipse(val(r, 4), val(r, 5), lx1, ly1, lx2, ly2, px, py, &np);
        if (hidden) return true;
        for (int i = 0; i < np; i++) {
            float gx, gy;
            from_local(a, ox, oy, px[i], py[i], &gx, &gy);
            c.add(gx, gy);
        }
        return false;
    }
    case 3: {
        const float xc = val(r, 2), yc = val(r, 3), R = val(r, 4);
        if (cut_ellipse(R, R, x1 - xc, y1 - yc, x2 - xc, y2 - yc, px, py, &np)) return true;
        for (int i = 0; i < np; i++) c.add(px[i] + xc, py[i] + yc);
        return false;
    }
    case 5: {
        const float xc = val(r, 2), yc = val(r, 3), R = val(r, 4);
        const float a1 = angle_of(r, 5), a2 = angle_of(r, 6);
        if ((x1 < xc - R && x2 < xc - R) || (x1 > xc + R && x2 > xc + R) || (y1 < yc - R && y2 < yc - R) ||
            (y1 > yc + R && y2 > yc + R))
            return false;
        const float sx[2] = {x1, x2}, sy[2] = {y1, y2};
        // The two straight sides are cut as segments from the centre to the arc ends; the arc
        // follows separately.
        for (float a : {a1, a2}) {
            const float lx[2] = {xc, xc + R * std::cos(a)}, ly[2] = {yc, yc - R * std::sin(a)};
            float ix, iy;
            if (qqcut2(sx, sy, lx, ly, &ix, &iy) != 0) c.add(ix, iy);
        }
        np = cutcrc(R, R, x1 - xc, y1 - yc, x2 - xc, y2 - yc, px, py);
        for (int i = 0; i < np; i++) {
            float t = std::atan2(-py[i], px[i]);
            for (int k = 0; k < 4 && t < a1; k++) t += 2.0f * kPi;
            // The cut was made with the full circle, so points on the part outside the sector are
            // dropped here.
            if (t >= a1 && t <= a2) c.add(px[i] + xc, py[i] + yc);
        }
        return false;
    }
    case 6: {
        const int n = r[2];
        const float sx[2] = {x1, x2}, sy[2] = {y1, y2};
        for (int i = 0; i < n; i++) {
            if (c.n >= kCutPoints) {
                c.full = true;
                break;
            }
            const int j = (i + 1) % n;
            const float ex[2] = {val(r, 3 + 2 * i), val(r, 3 + 2 * j)};
            const float ey[2] = {val(r, 4 + 2 * i), val(r, 4 + 2 * j)};
            float ix, iy;
            if (qqcut2(sx, sy, ex, ey, &ix, &iy) != 0) c.add(ix, iy);
        }
        return false;
    }
    default:
        return false;
    }
}

// Sorts the pairs by x (Shell sort, gaps n/2, n/4, ..., 1).
void shell_sort(float *x, float *y, int n, bool ascending)
{
    for (int gap = n / 2; gap > 0; gap /= 2)
        for (int i = gap; i < n; i++)
            for (int j = i - gap; j >= 0; j -= gap) {
                const bool swap = ascending ? x[j] > x[j + gap] : x[j] < x[j + gap];
                if (!swap) break;
                std::swap(x[j], x[j + gap]);
                std::swap(y[j], y[j + gap]);
            }
}

// Flushes and saves or restores the base transformation and 3-D plane flags
// around a region frame.
void qqbl09(glbvar *rec, int mode)
{
    qqstrk(rec);
    tvx_shield &s = rec->shield;
    if (mode == 1) {
        s.saved_trf = rec->trf.on;
        s.saved_plane = rec->view.plane3d;
        rec->trf.on = 0;
        rec->view.plane3d = 0;
    } else {
        rec->trf.on = s.saved_trf;
        rec->view.plane3d = s.saved_plane;
    }
}

// Only regions added by the user get a frame; with any other source set, the thickness is 0.
inline int frame_lines(const glbvar *rec) { return rec->shield.source == 0 ? rec->axdraw.frame : 0; }

// Frame of a pie region: arcs widened at both ends and closed by two sides
// meeting where their lines cross (or at the middle of the arc ends when
// the sides are parallel). Arguments as the user gave them (y flipped).
void pie_frame(glbvar *rec, int x, int y, int r, float a1, float a2, int t)
{
    const int n = std::abs(t);
    for (int i = 0; i < n; i++) {
        const int rr = t > 0 ? r + i : r - i;
        if (rr < 1) break;
        // The angle in degrees that spans an arc length of i at radius rr. For i = 2 and rr = 100
        // it is 360 / 314.16, about 1.15 degrees.
        const float w = static_cast<float>(i) * 180.0f / (static_cast<float>(rr) * kPi);
        const float b1 = a1 - w, b2 = a2 + w;
        elpsln(rec, x, y, rr, rr, b1, b2, 0.0f, 0, 0);
        const float fx = static_cast<float>(x), fy = static_cast<float>(y), R = static_cast<float>(rr);
        const float e1x = fx + R * std::cos(qqang1(b1)), e1y = fy - R * std::sin(qqang1(b1));
        const float e2x = fx + R * std::cos(qqang1(b2)), e2y = fy - R * std::sin(qqang1(b2));
        // Sides parallel to the radii, shifted outwards by i.
        const float d = static_cast<float>(t > 0 ? i : -i);
        const float n1x = -std::sin(qqang1(a1)), n1y = -std::cos(qqang1(a1));
        const float n2x = std::sin(qqang1(a2)), n2y = std::cos(qqang1(a2));
        const float l1x[2] = {fx + d * n1x, e1x}, l1y[2] = {fy + d * n1y, e1y};
        const float l2x[2] = {fx + d * n2x, e2x}, l2y[2] = {fy + d * n2y, e2y};
        float mx, my;
        if (qqcut2(l1x, l1y, l2x, l2y, &mx, &my) == 0) {
            mx = 0.5f * (e1x + e2x);
            my = 0.5f * (e1y + e2y);
        }
        strtqq(rec, e1x, e1y);
        connqq(rec, mx, my);
        connqq(rec, e2x, e2y);
    }
}

// Frame of a polygon region: |t| outlines at distances 0, +-1, ...; each
// corner is where the two offset edges meet.
void qqbl08(glbvar *rec, const float *x, const float *y, int n, int t)
{
    // Orientation, so that positive distances lie outside.
    float area = 0.0f;
    for (int i = 0; i < n; i++) {
        const int j = (i + 1) % n;
        area += x[i] * y[j] - x[j] * y[i];
    }
    // The sign of the area tells the direction of the corners. The square (0,0), (10,0), (10,10),
    // (0,10) sums to 200, so side is -1 and the top edge moves to y = -1 at distance 1, which is
    // outside.
    const float side = area > 0.0f ? -1.0f : 1.0f;
    std::vector<float> ox(static_cast<size_t>(n)), oy(static_cast<size_t>(n));
    for (int k = 0; k < std::abs(t); k++) {
        const float d = static_cast<float>(t > 0 ? k : -k) * side;
        for (int i = 0; i < n; i++) {
            const int p = (i + n - 1) % n, q = (i + 1) % n;
            const float ap = std::atan2(y[i] - y[p], x[i] - x[p]);
            const float aq = std::atan2(y[q] - y[i], x[q] - x[i]);
            // The difference of the two edge directions, folded into 0 to pi.
            float diff = std::fabs(ap - aq);
            if (diff > kPi) diff = 2.0f * kPi - diff;
            const float npx = -std::sin(ap) * d, npy = std::cos(ap) * d;
            const float nqx = -std::sin(aq) * d, nqy = std::cos(aq) * d;
            // The outline doubles back on itself here. The shifted edges are parallel and have no
            // meeting point, so the corner stays in place.
            if (std::fabs(diff - kPi) < 0.001f) {
                ox[static_cast<size_t>(i)] = x[i];
                oy[static_cast<size_t>(i)] = y[i];
                continue;
            }
            // The edges continue in a straight line and have no distinct crossing, so the corner
            // is just shifted along the normal.
            if (diff < 0.001f) {
                ox[static_cast<size_t>(i)] = x[i] + npx;
                oy[static_cast<size_t>(i)] = y[i] + npy;
                continue;
            }
            const float ax[2] = {x[p] + npx, x[i] + npx}, ay[2] = {y[p] + npy, y[i] + npy};
            const float bx[2] = {x[i] + nqx, x[q] + nqx}, by[2] = {y[i] + nqy, y[q] + nqy};
            // The corner shifted with the incoming edge is the starting value in case qqcut2 sets
            // no point.
            float cx = x[i] + npx, cy = y[i] + npy;
            qqcut2(ax, ay, bx, by, &cx, &cy);
            ox[static_cast<size_t>(i)] = cx;
            oy[static_cast<size_t>(i)] = cy;
        }
        strtqq(rec, ox[0], oy[0]);
        for (int i = 1; i < n; i++) connqq(rec, ox[static_cast<size_t>(i)], oy[static_cast<size_t>(i)]);
        connqq(rec, ox[0], oy[0]);
    }
    // Draws the outlines while the caller still has the base transformation switched off.
    qqstrk(rec);
}

// Appends a region record built from n float values (polygons: n points of
// vals and vals2); values are whole plot units with the origin shift.
void qqbl07(glbvar *rec, int kind, const float *vals, const float *vals2, int n)
{
    static const int lengths[5] = {6, 7, 5, 7, 7};
    tvx_shield &s = rec->shield;
    const int len = kind == 6 ? 2 * n + 3 : lengths[kind - 1];
    // The limit is 1000 entries for all regions together. An empty list holds a polygon of at most
    // 498 corners, as 2 * 498 + 3 = 999; a record that doesn't fit is refused whole with a
    // warning.
    if (s.nwords + len > kListWords) {
        warnin(47);
        return;
    }
    // Ids restart at 1 once the list is empty. While any region remains they keep rising, so an id
    // isn't given twice.
    if (s.nregions == 0) {
        s.nwords = 0;
        s.last_id = 0;
        s.nuser = 0;
    }
    s.last_id++;
    s.nregions++;
    if (s.source == 0) s.nuser++;
    int32_t *r = s.list + s.nwords;
    r[0] = kind * 100 + s.source * 10;
    r[1] = s.last_id;
    if (kind == 6) {
        r[2] = n;
        for (int i = 0; i < n; i++) {
            r[3 + 2 * i] = entry(vals[i]);
            r[4 + 2 * i] = entry(vals2[i]);
        }
    } else {
        // Takes as many values as the kind has, so an upright rectangle uses four of the five that
        // add_rectangle passes and ignores the angle.
        for (int i = 0; i < len - 2; i++) r[2 + i] = entry(vals[i]);
    }
    s.nwords += len;
}

inline float ox(const glbvar *rec) { return static_cast<float>(rec->base.orig_x); }
inline float oy(const glbvar *rec) { return static_cast<float>(rec->base.orig_y); }

// Rectangle in plot coordinates (before the origin shift), with an
// optional frame; angle in degrees, 0 for an upright rectangle.
void add_rectangle(glbvar *rec, int x, int y, int w, int h, float deg, bool frame)
{
    const bool turned = std::fabs(deg) >= 0.001f;
    const int t = frame ? frame_lines(rec) : 0;
    if (t != 0) {
        qqbl09(rec, 1);
        dframe(rec, x, y, w, h, t, turned ? nintqq(deg) : 0);
        qqbl09(rec, 2);
    }
    const float x1 = static_cast<float>(x) + ox(rec), y1 = static_cast<float>(y) + oy(rec);
    // The far corner belongs to the region, hence the - 1: x = 100 with w = 50 covers 100 to 149.
    const float v[5] = {x1, y1, x1 + static_cast<float>(w) - 1.0f, y1 + static_cast<float>(h) - 1.0f,
                        qqang2(qqang1(deg)) * 1000.0f};
    qqbl07(rec, turned ? 2 : 1, v, nullptr, 0);
}

void add_pie(glbvar *rec, int x, int y, int r, float a1, float a2, bool frame)
{
    float b1 = qqang2(qqang1(a1)), b2 = qqang2(qqang1(a2));
    // The end angle must not be below the start, as the angle tests expect. A start of 5.236 and
    // an end of 0.524 give an end of 6.807, stored as 5236 and 6807.
    if (b2 < b1) b2 += 2.0f * kPi;
    const int t = frame ? frame_lines(rec) : 0;
    if (t != 0) {
        qqbl09(rec, 1);
        pie_frame(rec, x, y, r, a1, a1 + (b2 - b1) / 0.017453292f, t);
        qqstrk(rec);
        qqbl09(rec, 2);
    }
    const float v[5] = {static_cast<float>(x) + ox(rec), static_cast<float>(y) + oy(rec), static_cast<float>(r),
                        b1 * 1000.0f, b2 * 1000.0f};
    qqbl07(rec, 5, v, nullptr, 0);
}

void add_circle(glbvar *rec, int x, int y, int r)
{
    const int t = frame_lines(rec);
    if (t != 0) {
        qqbl09(rec, 1);
        for (int i = 0; i < std::abs(t); i++) {
            const int rr = t > 0 ? r + i : r - i;
            if (rr >= 1) elpsln(rec, x, y, rr, rr, 0.0f, 360.0f, 0.0f, 0, 0);
        }
        qqstrk(rec);
        qqbl09(rec, 2);
    }
    const float v[3] = {static_cast<float>(x) + ox(rec), static_cast<float>(y) + oy(rec), static_cast<float>(r)};
    qqbl07(rec, 3, v, nullptr, 0);
}

void add_polygon(glbvar *rec, const int *xs, const int *ys, int n, bool flip, bool frame)
{
    std::vector<float> px, py;
    px.reserve(static_cast<size_t>(n));
    py.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) {
        float x = static_cast<float>(xs[i]);
        float y = static_cast<float>(flip ? jqqyvl(rec, ys[i]) : ys[i]);
        // A repeated point would form an edge of no length, which has no direction for the corner
        // calculation in qqbl08.
        if (!px.empty() && x == px.back() - ox(rec) && y == py.back() - oy(rec)) continue;
        px.push_back(x + ox(rec));
        py.push_back(y + oy(rec));
    }
    // The edges wrap from the last corner to the first, so a closing point given by the caller is
    // dropped. Four points with the last equal to the first leave a triangle.
    if (px.size() >= 2 && px.front() == px.back() && py.front() == py.back()) {
        px.pop_back();
        py.pop_back();
    }
    const int m = static_cast<int>(px.size());
    if (m < 3) {
        warni1(30, m);
        return;
    }
    // The frame is drawn with the 3-D plane flag as it is.
    const int t = frame ? frame_lines(rec) : 0;
    if (t != 0) {
        qqstrk(rec);
        const int saved = rec->trf.on;
        rec->trf.on = 0;
        // The frame is drawn in plot coordinates, so the origin shift is taken off a copy and the
        // region keeps the shifted values.
        std::vector<float> fx(px), fy(py);
        for (int i = 0; i < m; i++) {
            fx[static_cast<size_t>(i)] -= ox(rec);
            fy[static_cast<size_t>(i)] -= oy(rec);
        }
        qqbl08(rec, fx.data(), fy.data(), m, t);
        rec->trf.on = saved;
    }
    // Projected after the frame is drawn, so the list holds the positions where the corners land
    // on the page.
    if (rec->view.plane3d == 1)
        for (int i = 0; i < m; i++) proj3d(rec, &px[static_cast<size_t>(i)], &py[static_cast<size_t>(i)]);
    qqbl07(rec, 6, px.data(), py.data(), m);
}

}  // namespace

// Returns 3, a pen move, if any active region holds the point, otherwise 2, a drawn line. The walk
// ends at the first hit, so overlapping regions need no extra care.
int qqbl06(glbvar *rec, float x, float y)
{
    int pen = 2;
    each_region(rec, [&](const int32_t *r) {
        if (active(r) && inside_region(r, x, y)) {
            pen = 3;
            return false;
        }
        return true;
    });
    return pen;
}

void qqsrt2(float *x, float *y, int n, bool ascending) { shell_sort(x, y, n, ascending); }

void qqbl01(glbvar *rec, float x1, float y1, float x2, float y2)
{
    Cuts c;
    // A segment shorter than 0.001 in both directions isn't cut; it goes on as one piece judged by
    // its midpoint.
    if (!(std::fabs(x1 - x2) < 0.001f && std::fabs(y1 - y2) < 0.001f)) {
        bool hidden = false;
        each_region(rec, [&](const int32_t *r) {
            if (!active(r)) return true;
            // When room runs out, a warning is given and no more cuts are collected. The segment
            // is still drawn with the cuts found so far.
            if (c.n > kCutLimit || c.full) {
                warnin(26);
                return false;
            }
            if (region_cuts(r, x1, y1, x2, y2, c)) {
                hidden = true;
                return false;
            }
            if (c.full) {
                warnin(26);
                return false;
            }
            return true;
        });
        if (hidden) {
            // The pen must still arrive at the end point, since the next segment starts there.
            xjdraw(rec, x2, y2, 3);
            return;
        }
    }
    // Keep the points strictly inside the segment and sort them along it.
    const bool along_x = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    const float lo = along_x ? std::min(x1, x2) : std::min(y1, y2);
    const float hi = along_x ? std::max(x1, x2) : std::max(y1, y2);
    float kx[kCutPoints], ky[kCutPoints];
    int k = 0;
    for (int i = 0; i < c.n; i++) {
        const float m = along_x ? c.x[i] : c.y[i];
        if (m > lo && m < hi) {
            // kx holds the key and ky the other coordinate, so x and y are exchanged for steep
            // segments and put back in the loop below.
            kx[k] = along_x ? c.x[i] : c.y[i];
            ky[k] = along_x ? c.y[i] : c.x[i];
            k++;
        }
    }
    const bool ascending = along_x ? x2 >= x1 : y2 >= y1;
    shell_sort(kx, ky, k, ascending);
    float sx = x1, sy = y1;
    for (int i = 0; i <= k; i++) {
        float px, py;
        if (i < k) {
            px = along_x ? kx[i] : ky[i];
            py = along_x ? ky[i] : kx[i];
            // Cuts that coincide, for example where two regions touch, would give pieces of no
            // length.
            if (!(std::fabs(px - sx) > 0.001f || std::fabs(py - sy) > 0.001f)) continue;
        } else {
            px = x2;
            py = y2;
        }
        // No collected border lies between neighbouring cuts, so the midpoint stands for the whole
        // piece. For a segment from x = 0 to 200 and a rectangle from 50 to 100, the midpoints 25,
        // 75 and 150 give draw, move, draw.
        xjdraw(rec, px, py, qqbl06(rec, 0.5f * (sx + px), 0.5f * (sy + py)));
        sx = px;
        sy = py;
    }
}

void qqbldr(glbvar *rec, float x, float y, int code)
{
    tvx_shield &s = rec->shield;
    if (s.nregions == 0)
        xjdraw(rec, x, y, code);
    else if (code == 3)
        xjdraw(rec, x, y, 3);
    else
        qqbl01(rec, s.last_x, s.last_y, x, y);
    // Updated even when there are no regions, so that a region added later finds the right start
    // for the next segment.
    s.last_x = x;
    s.last_y = y;
}

// Takes y as it stands, without the flip that shlrec applies, and draws no frame. The region gets
// whatever source is currently set.
void qqblrc(glbvar *rec, int x, int y, int w, int h)
{
    qqstrk(rec);
    add_rectangle(rec, x, y, w, h, 0.0f, false);
}

extern "C" {

void shlrec(int x, int y, int w, int h)
{
    glbvar *rec = jqqlev(1, 3, "SHLREC");
    if (rec == nullptr) return;
    if (w < 1 || h < 1) {
        warni1(2, std::min(w, h));
        return;
    }
    qqstrk(rec);
    add_rectangle(rec, x, jqqyvl(rec, y), w, h, 0.0f, true);
}

void shlrct(int x, int y, int w, int h, float angle)
{
    glbvar *rec = jqqlev(1, 3, "SHLRCT");
    if (rec == nullptr) return;
    if (w < 1 || h < 1) {
        warni1(2, std::min(w, h));
        return;
    }
    if (!std::isfinite(angle)) {
        warnin(2);
        return;
    }
    qqstrk(rec);
    add_rectangle(rec, x, jqqyvl(rec, y), w, h, std::fabs(angle) < 0.001f ? 0.0f : angle, true);
}

void shlcir(int x, int y, int r)
{
    glbvar *rec = jqqlev(1, 3, "SHLCIR");
    if (rec == nullptr || jqqval(r, 1, 10000) != 0) return;
    qqstrk(rec);
    add_circle(rec, x, jqqyvl(rec, y), r);
}

void shlell(int x, int y, int a, int b, float angle)
{
    glbvar *rec = jqqlev(1, 3, "SHLELL");
    if (rec == nullptr) return;
    if (a < 1 || b < 1) {
        warni1(2, std::min(a, b));
        return;
    }
    if (!std::isfinite(angle)) {
        warnin(2);
        return;
    }
    qqstrk(rec);
    y = jqqyvl(rec, y);
    const int t = frame_lines(rec);
    if (t != 0) {
        qqbl09(rec, 1);
        for (int i = 0; i < std::abs(t); i++) {
            const int aa = t > 0 ? a + i : a - i, bb = t > 0 ? b + i : b - i;
            if (aa >= 1 && bb >= 1) elpsln(rec, x, y, aa, bb, 0.0f, 360.0f, angle, 0, 0);
        }
        qqstrk(rec);
        qqbl09(rec, 2);
    }
    const float v[5] = {static_cast<float>(x) + ox(rec), static_cast<float>(y) + oy(rec), static_cast<float>(a),
                        static_cast<float>(b), qqang2(qqang1(angle)) * 1000.0f};
    qqbl07(rec, 4, v, nullptr, 0);
}

void shlpie(int x, int y, int r, float a1, float a2)
{
    glbvar *rec = jqqlev(1, 3, "SHLPIE");
    if (rec == nullptr || jqqval(r, 1, 10000) != 0) return;
    if (!std::isfinite(a1) || !std::isfinite(a2)) {
        warnin(2);
        return;
    }
    qqstrk(rec);
    // A sweep of more than one turn covers the full disc and is stored as a circle, without
    // angles.
    if (std::fabs(a1 - a2) > 360.0f)
        add_circle(rec, x, jqqyvl(rec, y), r);
    else
        add_pie(rec, x, jqqyvl(rec, y), r, a1, a2, true);
}

void shlpol(const int *xs, const int *ys, int n)
{
    glbvar *rec = jqqlev(1, 3, "SHLPOL");
    if (rec == nullptr || jqqval(n, 3, 2000) != 0) return;
    if (xs == nullptr || ys == nullptr) {
        warnin(2);
        return;
    }
    qqstrk(rec);
    // Keeps an allocation failure from leaving through the C interface as an exception; it becomes
    // a warning.
    try {
        add_polygon(rec, xs, ys, n, true, true);
    } catch (const std::bad_alloc &) {
        warnin(53);
    }
}

void shldel(int id)
{
    glbvar *rec = jqqlev(1, 3, "SHLDEL");
    if (rec == nullptr) return;
    if (id < 0) {
        warni1(2, id);
        return;
    }
    qqstrk(rec);
    // Id 0 removes all user regions and leaves the automatic ones. A positive id removes the
    // region that carries it, whatever its source.
    remove_regions(rec, [id](const int32_t *r) { return id == 0 ? source_of(r) == 0 : r[1] == id; });
}

void shlres(int n)
{
    glbvar *rec = jqqlev(1, 3, "SHLRES");
    if (rec == nullptr) return;
    if (n < 1) {
        warni1(2, n);
        return;
    }
    qqstrk(rec);
    // Must be computed before the removal, which lowers nuser. With 5 user regions and n = 2, keep
    // is 3 and the fourth and fifth go; if n is 5 or more, all of them go.
    const int keep = rec->shield.nuser - n;
    int seen = 0;
    remove_regions(rec, [&](const int32_t *r) {
        if (source_of(r) != 0) return false;
        return ++seen > keep;
    });
}

void shlvis(int id, const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "SHLVIS");
    if (rec == nullptr) return;
    const int k = jqqind("ON  +OFF ", 2, keyword);
    if (k == 0) return;
    qqstrk(rec);
    each_region(rec, [&](int32_t *r) {
        // Replaces the last digit and keeps kind and source: 130 becomes 131 with OFF and 130
        // again with ON. Id 0 applies to automatic regions too.
        if (id == 0 || r[1] == id) r[0] = r[0] / 10 * 10 + (k == 2 ? 1 : 0);
        return true;
    });
}

int shlind(void)
{
    glbvar *rec = chkini("SHLIND");
    // The number of regions in the list, suspended ones included; it is not the last id once
    // regions have been deleted.
    return rec == nullptr ? 0 : rec->shield.nregions;
}

void shield(const char *source, const char *mode)
{
    glbvar *rec = jqqlev(1, 3, "SHIELD");
    if (rec == nullptr) return;
    const int s = jqqind("MESS+SYMB+BARS+PIE +LEGE", 5, source);
    const int m = jqqind("ON  +OFF +VIS +NOVI+DELE+RESE", 6, mode);
    if (s == 0 || m == 0) return;
    qqstrk(rec);
    tvx_shield &sh = rec->shield;
    // ON and OFF set the switch for a source and leave its existing regions alone. VIS and NOVI
    // change the state of those regions, DELE removes them, and RESE removes them and clears the
    // switch.
    switch (m) {
    case 1:
        sh.automatic[s - 1] = 1;
        break;
    case 2:
        sh.automatic[s - 1] = 0;
        break;
    case 3:
    case 4:
        each_region(rec, [&](int32_t *r) {
            if (source_of(r) == s) r[0] = r[0] / 10 * 10 + (m == 4 ? 1 : 0);
            return true;
        });
        break;
    default:
        if (m == 6) sh.automatic[s - 1] = 0;
        remove_regions(rec, [s](const int32_t *r) { return source_of(r) == s; });
        break;
    }
}

void sortr2(float *xs, float *ys, int n, const char *order)
{
    glbvar *rec = jqqlev(0, 3, "SORTR2");
    if (rec == nullptr) return;
    // Only the first letter counts, in either case. The order is checked before the arrays, so a
    // wrong keyword warns even when there is nothing to sort.
    const char o = order != nullptr ? order[0] : '\0';
    if (o != 'A' && o != 'a' && o != 'D' && o != 'd') {
        if (rec->base.level == 0 && rec->msg.unit == 0) rec->msg.unit = 6;
        warnc1(2, order != nullptr ? order : "");
        return;
    }
    if (xs == nullptr || ys == nullptr || n < 2) return;
    shell_sort(xs, ys, n, o == 'A' || o == 'a');
}

}  // extern "C"
