// Contour lines of triangulated data: each triangle gives at most one
// straight segment of the level; the segments are joined into lines through
// the triangle edges they share, so that dashes run on, labels find
// straight stretches and thick lines get continuous offset copies. contri
// draws them, tripts returns them as points.
#include <algorithm>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

#include "axes2d/axes2d.h"
#include "charts/charts.h"
#include "contour/contour.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// A key of two vertex numbers, matched in either order.
uint64_t key_of(int a, int b)
{
    // The smaller number goes into the upper 32 bits, so key_of(7, 3) and key_of(3, 7) both give
    // (3 << 32) | 7. A vertex on the level has the key (p, p), which no edge between two different
    // vertices shares.
    const uint32_t lo = static_cast<uint32_t>(a < b ? a : b), hi = static_cast<uint32_t>(a < b ? b : a);
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

bool in_range(int v, int n) { return v >= 1 && v <= n; }

} // namespace

// Returns false when the level leaves no segment in the triangle. The numbers in v index the
// arrays unchecked, and edge is raised but not cleared here, so the caller checks the range and
// starts edge at false.
bool qqtseg(const float *x, const float *y, const float *z, const int v[3], float zlev, float e1[2], int k1[2],
            float e2[2], int k2[2], bool *edge)
{
    int below[3], above[3], on[3];
    int nb = 0, na = 0, no = 0;
    for (int i = 0; i < 3; i++) {
        const float w = z[v[i] - 1];
        if (w < zlev)
            below[nb++] = v[i];
        else if (w > zlev)
            above[na++] = v[i];
        else
            on[no++] = v[i];
    }
    // The crossing on the edge from p to q.
    auto cross = [&](int p, int q, float e[2], int k[2]) {
        // t is the share of the way from p to q: with z = 1 at p, 3 at q and level 2 it is (1 - 2)
        // / (1 - 3) = 0.5. The divisor is not zero, because cross gets one vertex strictly below
        // the level and one strictly above.
        const float t = (z[p - 1] - zlev) / (z[p - 1] - z[q - 1]);
        e[0] = x[p - 1] - (x[p - 1] - x[q - 1]) * t;
        e[1] = y[p - 1] - (y[p - 1] - y[q - 1]) * t;
        k[0] = p;
        k[1] = q;
    };
    auto vertex = [&](int p, float e[2], int k[2]) {
        e[0] = x[p - 1];
        e[1] = y[p - 1];
        k[0] = k[1] = p;
    };
    // The edge itself lies on the level, whichever side the third vertex is on. A neighbour across
    // it reports the same edge again, so edge tells qqtjon to look for repeats.
    if (no == 2) {
        vertex(on[0], e1, k1);
        vertex(on[1], e2, k2);
        *edge = true;
        return true;
    }
    if (na == 2 && nb == 1) {
        cross(below[0], above[0], e1, k1);
        cross(below[0], above[1], e2, k2);
        return true;
    }
    if (na == 1 && nb == 2) {
        cross(above[0], below[0], e1, k1);
        cross(above[0], below[1], e2, k2);
        return true;
    }
    if (na == 1 && nb == 1 && no == 1) {
        vertex(on[0], e1, k1);
        cross(above[0], below[0], e2, k2);
        return true;
    }
    // What remains gives no line: three vertices on the level, a triangle that touches it in a
    // single vertex, or one wholly above or below.
    return false;
}

bool qqtsgs(const float *x, const float *y, const float *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri, float zlev, TriSegments &s)
{
    try {
        for (int t = 0; t < ntri; t++) {
            const int v[3] = {i1[t], i2[t], i3[t]};
            // A triangle naming a point that does not exist is left out.
            if (!in_range(v[0], n) || !in_range(v[1], n) || !in_range(v[2], n)) continue;
            float e1[2], e2[2];
            int k1[2], k2[2];
            bool edge = false;
            if (!qqtseg(x, y, z, v, zlev, e1, k1, e2, k2, &edge)) continue;
            s.edge_flag = s.edge_flag || edge;
            s.x1.push_back(e1[0]), s.y1.push_back(e1[1]), s.x2.push_back(e2[0]), s.y2.push_back(e2[1]);
            s.ka1.push_back(k1[0]), s.kb1.push_back(k1[1]), s.ka2.push_back(k2[0]), s.kb2.push_back(k2[1]);
        }
    } catch (const std::bad_alloc &) {
        warnin(53);
        return false;
    }
    return true;
}

// Grows a line from a seed segment, first beyond its second end, then beyond its first, through
// free segments with the key of the open end. Matching uses vertex numbers, not coordinates, so
// rounding differences between neighbours do not break a line.
bool qqtjon(TriSegments &s, TriLine line, void *ud)
{
    const size_t m = s.x1.size();
    try {
        std::vector<unsigned char> used(m, 0);
        // An edge on the level that two triangles share is kept once.
        if (s.edge_flag) {
            std::unordered_map<uint64_t, size_t> first;
            for (size_t k = 0; k < m; k++) {
                // An edge on the level has a vertex, and so two equal numbers, at both ends.
                // Marking the repeat as used keeps it out of the key lists and the seeds.
                if (s.ka1[k] != s.kb1[k] || s.ka2[k] != s.kb2[k]) continue;
                if (!first.emplace(key_of(s.ka1[k], s.ka2[k]), k).second) used[k] = 1;
            }
        }
        // The segments at each key, in increasing number; next[key] skips
        // the used ones at the front.
        std::unordered_map<uint64_t, std::vector<uint32_t>> at;
        at.reserve(2 * m);
        for (size_t k = 0; k < m; k++) {
            if (used[k] != 0) continue;
            at[key_of(s.ka1[k], s.kb1[k])].push_back(static_cast<uint32_t>(k));
            const uint64_t k2 = key_of(s.ka2[k], s.kb2[k]);
            // A triangle that names one vertex twice can give a segment with the same key at both
            // ends; it is listed once.
            if (k2 != key_of(s.ka1[k], s.kb1[k])) at[k2].push_back(static_cast<uint32_t>(k));
        }
        // Used marks are not taken back, so these positions move forward and a list is walked
        // through once in total, however often its key is asked for.
        std::unordered_map<uint64_t, size_t> next;
        // The lowest-numbered free segment with an end at key.
        auto find = [&](uint64_t key) -> long {
            auto it = at.find(key);
            if (it == at.end()) return -1;
            size_t &p = next[key];
            const std::vector<uint32_t> &list = it->second;
            while (p < list.size() && used[list[p]] != 0) p++;
            return p < list.size() ? static_cast<long>(list[p]) : -1;
        };
        std::vector<float> lx, ly;
        size_t seed = 0;
        for (;;) {
            while (seed < m && used[seed] != 0) seed++;
            if (seed >= m) break;
            used[seed] = 1;
            lx.assign(1, s.x2[seed]);
            ly.assign(1, s.y2[seed]);
            uint64_t open = key_of(s.ka2[seed], s.kb2[seed]);
            for (int side = 0; side < 2; side++) {
                if (side == 1) {
                    // The reversal lets the second side grow at the back as well: for a seed 1-2,
                    // the points 2, 3, 4 become 4, 3, 2, and then 1 follows.
                    std::reverse(lx.begin(), lx.end());
                    std::reverse(ly.begin(), ly.end());
                    lx.push_back(s.x1[seed]);
                    ly.push_back(s.y1[seed]);
                    open = key_of(s.ka1[seed], s.kb1[seed]);
                }
                // A turn uses up one segment, so the walk ends. Where more than two segments meet,
                // the lowest number continues this line and the others are left for later ones.
                for (long k; (k = find(open)) >= 0;) {
                    used[static_cast<size_t>(k)] = 1;
                    if (key_of(s.ka1[k], s.kb1[k]) == open) {
                        lx.push_back(s.x2[k]), ly.push_back(s.y2[k]);
                        open = key_of(s.ka2[k], s.kb2[k]);
                    } else {
                        lx.push_back(s.x1[k]), ly.push_back(s.y1[k]);
                        open = key_of(s.ka1[k], s.kb1[k]);
                    }
                }
            }
            if (lx.size() >= 2) line(ud, lx.data(), ly.data(), static_cast<int>(lx.size()));
        }
    } catch (const std::bad_alloc &) {
        warnin(53);
        return false;
    }
    return true;
}

namespace {

struct ContriLine {
    glbvar *rec;
    float zlev;
    int copies;
};

void draw_line(void *ud, const float *xs, const float *ys, int n)
{
    const ContriLine &c = *static_cast<const ContriLine *>(ud);
    glbvar *rec = c.rec;
    const int mode = rec->bars.con_lab_mode;
    for (int k = 1; k <= c.copies; k++) {
        // The first copy runs with the caller's label mode; from the second on mode 1 is replaced
        // by 3. The old mode returns after the loop, so the next line starts with it again.
        if (k >= 2 && mode == 1) rec->bars.con_lab_mode = 3;
        // Copies alternate between the sides of the line: k = 1, 2, 3, 4, 5 gives m = 0, 1, -1, 2,
        // -2. Dividing by the unit scale reverses the multiplication by which contri got the
        // number of copies.
        const int m = k % 2 == 0 ? k / 2 : -(k - 1) / 2;
        rec->line.offset = static_cast<float>(m) / rec->scale.unit;
        contu0(rec, xs, ys, n, c.zlev);
    }
    rec->bars.con_lab_mode = mode;
}

struct PointsOut {
    float *xpts, *ypts;
    int maxpts;
    int *nray;
    int maxray;
    int *nlines;
    int stored;
    bool pts_warned, lines_warned;
};

// Lines stand back to back in xpts and ypts, so a line starts at the sum of the nray entries
// before it. With maxpts 5, lines of 3 and 4 points give the entries 3 and 2.
void store_line(void *ud, const float *xs, const float *ys, int n)
{
    PointsOut &o = *static_cast<PointsOut *>(ud);
    // A line that finds no entry in nray stores no points, so that the
    // entries always count exactly the points stored.
    if (*o.nlines >= o.maxray) {
        if (!o.lines_warned) {
            qqserr("Overflow - Too many contour lines");
            warnin(101);
        }
        o.lines_warned = true;
        return;
    }
    int kept = 0;
    for (int i = 0; i < n; i++) {
        if (o.stored >= o.maxpts) {
            if (!o.pts_warned) {
                qqserr("Overflow - Too many contour points");
                warnin(101);
            }
            o.pts_warned = true;
            break;
        }
        o.xpts[o.stored] = xs[i];
        o.ypts[o.stored] = ys[i];
        o.stored++;
        kept++;
    }
    // Once the point arrays are full, later lines keep nothing and get no entry.
    if (kept == 0) return;
    o.nray[*o.nlines] = kept;
    (*o.nlines)++;
}

} // namespace

extern "C" {

void contri(const float *x, const float *y, const float *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri, float zlev)
try {
    glbvar *rec = jqqlev(2, 3, "CONTRI");
    if (rec == nullptr) return;
    if (x == nullptr || y == nullptr || z == nullptr || i1 == nullptr || i2 == nullptr || i3 == nullptr) return;
    rec->contour.poly_flag = 0;
    tvx_curve &cv = rec->curve;
    const int step = cv.mark_step;
    cv.mark_step = 0;
    slegnd(rec, cv.number);
    cv.number++;
    cv.legend_pending = 1;
    int nc = static_cast<int>(static_cast<float>(cv.thick) * rec->scale.unit + 0.5f);
    if (nc < 1) nc = 1;
    // Without labels, extra thickness or dashes the order of the segments does not matter, so they
    // are drawn triangle by triangle without storing them.
    const bool join = rec->bars.con_lab_mode != 0 || nc != 1 || rec->line.ndash != 1;
    sclpax(rec, 0);
    if (!join) {
        for (int t = 0; t < ntri; t++) {
            const int v[3] = {i1[t], i2[t], i3[t]};
            if (!in_range(v[0], n) || !in_range(v[1], n) || !in_range(v[2], n)) continue;
            float e1[2], e2[2], p[2];
            int k1[2], k2[2];
            bool edge = false;
            if (!qqtseg(x, y, z, v, zlev, e1, k1, e2, k2, &edge)) continue;
            qqpos2(rec, e1[0], e1[1], &p[0], &p[1]);
            strtqq(rec, p[0], p[1]);
            qqpos2(rec, e2[0], e2[1], &p[0], &p[1]);
            connqq(rec, p[0], p[1]);
        }
        sclpax(rec, 1);
        cv.mark_step = step;
        return;
    }
    TriSegments segs;
    ContriLine line{rec, zlev, nc};
    if (qqtsgs(x, y, z, n, i1, i2, i3, ntri, zlev, segs)) qqtjon(segs, draw_line, &line);
    sclpax(rec, 1);
    cv.mark_step = step;
    // draw_line leaves the offset of its last copy behind, which would shift later lines.
    rec->line.offset = 0.0f;
    angle(0);
} catch (...) {
    qqexcp();
}

void tripts(const float *x, const float *y, const float *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri, float zlev, float *xpts, float *ypts, int maxpts, int *nray, int maxray, int *nlines)
try {
    // Cleared before the checks, so an early return leaves a count of zero, not an old value.
    if (nlines != nullptr) *nlines = 0;
    glbvar *rec = jqqlev(0, 3, "TRIPTS");
    if (rec == nullptr || nlines == nullptr) return;
    if (x == nullptr || y == nullptr || z == nullptr || i1 == nullptr || i2 == nullptr || i3 == nullptr) return;
    if (xpts == nullptr || ypts == nullptr || nray == nullptr) return;
    TriSegments segs;
    PointsOut out{xpts, ypts, maxpts < 0 ? 0 : maxpts, nray, maxray < 0 ? 0 : maxray, nlines, 0, false, false};
    if (qqtsgs(x, y, z, n, i1, i2, i3, ntri, zlev, segs)) qqtjon(segs, store_line, &out);
} catch (...) {
    qqexcp();
}

} // extern "C"
