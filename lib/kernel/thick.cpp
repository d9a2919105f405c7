// Thick lines on devices without line widths of their own: the flushed
// polyline gets nested outlines around its centre line, with the current
// line cap (CUT, ROUN, LONG) at open ends and the current join (SHAR,
// ROUN, TRUN) at its vertices.
#include <cmath>

#include "kernel/device.h"
#include "kernel/kernel.h"

namespace {

constexpr float kPi = 3.1415927f;

struct Pt {
    float x, y;
};

// Unit direction (c, -s) and left normal (-s, -c) on the page of a
// direction angle measured with y upwards.
struct Frame {
    float ux, uy, nx, ny;
};

inline Frame frame_of(float a)
{
    const float s = std::sin(a), c = std::cos(a);
    return {c, -s, -s, -c};
}

inline float angle_of(const float *px, const float *py, int i, int j)
{
    return qqatan(py[i] - py[j], px[j] - px[i]);
}

// Sends a point as the start of an outline when it lies inside.
inline void start_at(glbvar *rec, Pt p, int pen)
{
    if (jqqclp(rec, p.x, p.y) == 0) xjdraw(rec, p.x, p.y, pen);
}

inline void piece(glbvar *rec, Pt a, Pt b) { clip2d(rec, a.x, a.y, b.x, b.y); }

// Outline of a single segment: a rectangle, with round caps as arcs.
void segment_outline(glbvar *rec, const float *px, const float *py, float d, float e, int cap)
{
    const Pt p0{px[0], py[0]}, p1{px[1], py[1]};
    const float a = angle_of(px, py, 0, 1);
    const Frame f = frame_of(a);
    Pt A{p0.x - e * f.ux + d * f.nx, p0.y - e * f.uy + d * f.ny};
    Pt B{p1.x + e * f.ux + d * f.nx, p1.y + e * f.uy + d * f.ny};
    Pt G{p1.x + e * f.ux - d * f.nx, p1.y + e * f.uy - d * f.ny};
    Pt H{p0.x - e * f.ux - d * f.nx, p0.y - e * f.uy - d * f.ny};
    start_at(rec, A, 3);
    piece(rec, A, B);
    if (cap == 1) qqlcap(rec, p1.x, p1.y, d, a, &B.x, &B.y);
    piece(rec, B, G);
    piece(rec, G, H);
    if (cap == 1) qqlcap(rec, p0.x, p0.y, d, qqatan(py[1] - py[0], px[0] - px[1]), &H.x, &H.y);
    piece(rec, H, A);
}

// Whether the join at a vertex is mitred: only for SHAR, and only while the
// miter stays within the miter limit.
bool mitred(const glbvar *rec, float a_prev, float a_new)
{
    if (rec->line.join != 0) return false;
    float t = kPi - a_prev + a_new;
    if (t < 0.0f)
        t += 2.0f * kPi;
    else if (t > 2.0f * kPi)
        t -= 2.0f * kPi;
    const float half = t <= kPi ? t / 2.0f : kPi - t / 2.0f;
    const float width = static_cast<float>(rec->line.width);
    const float w = half == 0.0f ? width : width / std::sin(half);
    return w <= width * rec->line.miter;
}

// Outline of a polyline of three or more points at distance d: pass 1 walks
// forward along the left side, pass 2 backward, which is the right side.
void polyline_outline(glbvar *rec, const float *px, const float *py, int np, float d, float e, int cap)
{
    const bool closed = std::fabs(px[0] - px[np - 1]) < 0.5f && std::fabs(py[0] - py[np - 1]) < 0.5f;
    Pt start{px[0], py[0]};
    Pt A{}, B{}, G{};
    for (int pass = 1; pass <= 2; pass++) {
        const int dir = pass == 1 ? 1 : -1;
        int i0 = pass == 1 ? 1 : np - 2;
        const int iend = pass == 1 ? np - 2 : 1;
        const int pen = pass == 1 ? 3 : 2;
        float a_prev;
        if (closed) {
            i0 -= dir;
            a_prev = angle_of(px, py, iend, i0);
            const Frame f = frame_of(a_prev);
            A = {px[iend] + d * f.nx, py[iend] + d * f.ny};
            B = {px[i0] + d * f.nx, py[i0] + d * f.ny};
        } else {
            const int ip = i0 - dir;
            a_prev = angle_of(px, py, ip, i0);
            const Frame f = frame_of(a_prev);
            A = {px[ip] - e * f.ux + d * f.nx, py[ip] - e * f.uy + d * f.ny};
            B = {px[i0] + d * f.nx, py[i0] + d * f.ny};
            if (pass == 1) start = A;
            start_at(rec, A, pen);
        }
        G = A;
        bool first = true;
        for (int m = i0; m != iend + dir; m += dir) {
            const int next = m + dir;
            const float a_new = angle_of(px, py, m, next);
            const Frame f = frame_of(a_new);
            G = {px[m] + d * f.nx, py[m] + d * f.ny};
            const Pt H{px[next] + d * f.nx, py[next] + d * f.ny};
            if (mitred(rec, a_prev, a_new)) {
                const float la_x[2] = {A.x, B.x}, la_y[2] = {A.y, B.y};
                const float lb_x[2] = {G.x, H.x}, lb_y[2] = {G.y, H.y};
                Pt X = G;
                if (qqcut2(la_x, la_y, lb_x, lb_y, &X.x, &X.y) == 0) X = G;
                if (closed && first) {
                    start = X;
                    start_at(rec, X, 3);
                } else {
                    piece(rec, A, X);
                }
            } else if (closed && first) {
                start = B;
                start_at(rec, B, 3);
                piece(rec, B, G);
            } else {
                // A straight bevel between the offset segments.
                piece(rec, A, B);
                piece(rec, B, G);
            }
            A = G;
            B = H;
            a_prev = a_new;
            first = false;
        }
        if (!closed) {
            const int ie = iend + dir;
            const Frame f = frame_of(a_prev);
            G = {px[ie] + e * f.ux + d * f.nx, py[ie] + e * f.uy + d * f.ny};
            piece(rec, A, G);
            if (cap == 1) qqlcap(rec, px[ie], py[ie], d, a_prev, &G.x, &G.y);
        } else {
            piece(rec, G, start);
        }
        if (pass == 2) piece(rec, G, start);
    }
}

}  // namespace

void qqlcap(glbvar *rec, float cx, float cy, float r, float a, float *px, float *py)
{
    const float span = kPi * r / 2.5f;
    // Arcs are drawn with one point per 2.5 plot units of half circle;
    // a radius beyond any page is not drawn.
    if (!(span >= 3.0f) || span > 1.0e6f) return;
    const int k = static_cast<int>(span);
    for (int i = 1; i <= k; i++) {
        const float t = (kPi / 2.0f + a) - static_cast<float>(i) * kPi / static_cast<float>(k + 1);
        const float qx = cx + r * std::cos(t), qy = cy - r * std::sin(t);
        clip2d(rec, *px, *py, qx, qy);
        *px = qx;
        *py = qy;
    }
}

void qqthkl(glbvar *rec)
{
    const tvx_line &ln = rec->line;
    const int np = ln.npts < TVX_LINE_POINTS ? ln.npts : TVX_LINE_POINTS;
    if (np < 2 || ln.width <= 1) return;
    const float unit = rec->scale.unit;
    if (!(unit > 0.0f)) return;
    // The width in hundredths of a centimetre, drawn as m nested outlines.
    const float wn = static_cast<float>(ln.width) * unit + 0.5f;
    if (!(wn < 1.0e6f)) return;
    const int n = static_cast<int>(wn);
    if (n <= 1) return;
    const int m = (n + 1) / 3;
    for (int j = 1; j <= m; j++) {
        const float h = j == m ? static_cast<float>(n) / 2.0f : 1.5f * static_cast<float>(j);
        const float d = h / unit;
        const float e = ln.cap == 2 ? d : 0.0f;
        if (np == 2)
            segment_outline(rec, ln.buf_x, ln.buf_y, d, e, ln.cap);
        else
            polyline_outline(rec, ln.buf_x, ln.buf_y, np, d, e, ln.cap);
    }
}
