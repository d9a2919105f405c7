// Shapes in plot coordinates: pen moves, arcs, circles, ellipses and pies
// (through the shared outline routine that pie charts and polar axes draw
// with too), plain, rounded and filled rectangles, filled points and
// triangles, and filled ring sectors; and the circle spacing that decides
// how many points an arc gets.
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Outlines (with the area outline on) and fills (with a pattern set) the
// polygon (x, y)[n] in plot coordinates without the origin shift.
void outline_and_fill(glbvar *rec, std::vector<float> &x, std::vector<float> &y)
{
    // An empty polygon ends here, before x[0] is read. The pen path is not closed by this routine:
    // a caller that wants a closed outline repeats the first point at the end, as qqrndr does.
    const int n = static_cast<int>(x.size());
    if (n < 1) return;
    if (rec->pattern.outline == 1) {
        strtqq(rec, x[0], y[0]);
        for (int i = 1; i < n; i++) connqq(rec, x[i], y[i]);
    }
    if (rec->pattern.type != 0) dareaf(rec, x.data(), y.data(), n);
}

// The rectangle of rectan: each corner flipped on its own, so that the
// shape covers the same page area whichever way its corners are given.
void plain_rectangle(glbvar *rec, int x, int y, int w, int h)
{
    // The far edges are inclusive, so x = 100 with w = 50 covers 100 to 149. The sum is formed in
    // long long because x + w could overflow an int.
    const float x1 = static_cast<float>(x), x2 = static_cast<float>(static_cast<long long>(x) + w - 1);
    const float y1 = static_cast<float>(y), y2 = static_cast<float>(static_cast<long long>(y) + h - 1);
    float px[4] = {x1, x2, x2, x1}, py[4] = {y1, y1, y2, y2};
    for (float &v : py) v = qqyvlf(rec, v);
    if (rec->pattern.outline == 1) arealx(rec, px, py, 4);
    if (rec->pattern.type != 0) dareaf(rec, px, py, 4);
}

// The box of recfll and point in a colour; the device gets the current
// colour back afterwards, as the box writers leave the box's colour set.
void colour_box(glbvar *rec, float x1, float y1, float x2, float y2, int colour)
{
    // Flipping the corners can reverse their vertical order, so the smaller y is put first before
    // dbox gets the box.
    if (y1 > y2) std::swap(y1, y2);
    const int current = rec->colour.current;
    dbox(rec, x1, y1, x2, y2, colour);
    qqsclr(rec, current);
}

}  // namespace

// The centre's y must already be flipped by the caller, and no origin shift is added here. Points
// are built around (0, 0), closed if needed, turned by theta and only then moved to the centre.
// With keep_style 0 the dash setting is replaced while drawing.
void elpsln(glbvar *rec, int x, int y, int a, int b, float alpha, float beta, float theta, int keep_style, int pie)
{
    if (jqqval(a, 1, 2147483647) != 0 || jqqval(b, 1, 2147483647) != 0) return;
    const float pi = 3.1415927f, two_pi = 2.0f * pi;
    // An infinite or NaN angle would carry through to the step count, where converting NaN to an
    // int is undefined.
    if (!std::isfinite(alpha) || !std::isfinite(beta)) return;
    // Brings an angle in degrees to radians within one turn: -90 becomes 270 degrees, 450 becomes
    // 90. The small tolerance lets 360 stay a full turn instead of collapsing to 0, which keeps a
    // circle's end apart from its start.
    auto normal = [&](float deg) {
        float t = deg * pi / 180.0f;
        // Whole turns first, so that huge angles do not loop for long.
        if (std::fabs(t) > 100.0f * two_pi) t = std::fmod(t, two_pi);
        while (t < -0.00001f) t += two_pi;
        while (t >= two_pi + 0.00001f) t -= two_pi;
        return t;
    };
    const float t1 = normal(alpha);
    float t2 = normal(beta);
    // The arc runs upwards from alpha to beta, so an end at or below the start gets another turn.
    // From 270 to 90 degrees t2 becomes 7.854 and d is half a turn; equal angles give a whole one.
    if (t1 >= t2) t2 += 6.283185f;
    const float d = t2 - t1;
    const float big = static_cast<float>(a > b ? a : b);
    const float spacing = rec->symbol.circle_step > 0.0f ? rec->symbol.circle_step : 1.0f;
    // Arc length along the larger half axis, divided by the spacing. A full circle of radius 100
    // at spacing 20 gives 628.3 / 20, so 31 steps. Under one step nothing is drawn; 1 to 4 steps
    // are raised to 5 below.
    float steps = d * big / spacing;
    if (steps > 1000.0f) steps = 1000.0f;
    const int n = static_cast<int>(steps);
    if (n == 0) return;
    const int m = n < 5 ? 5 : n;
    const float step = d / static_cast<float>(m);

    std::vector<float> px, py;
    try {
        // The loop adds at most m + 2 points, and the end point and closing pair three more, so
        // this reserve covers them all. Running out of memory can then only show up here, before
        // any drawing state has changed.
        px.reserve(static_cast<size_t>(2 * m + 8));
        py.reserve(static_cast<size_t>(2 * m + 8));
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    // On a partial ellipse alpha and beta are true directions from the centre, so the radius is
    // worked out for each direction. With a = 200, b = 100 at 45 degrees the point is (89.4,
    // -89.4); the parametric form in the other branch would give (141.4, -70.7). A full turn
    // traces the same curve either way.
    const bool elliptic = a != b && d <= 6.28f;
    const float fa = static_cast<float>(a), fb = static_cast<float>(b);
    auto put = [&](float t) {
        const float c = std::cos(t), s = std::sin(t);
        if (elliptic) {
            const float r = std::sqrt(1.0f / (c * c / (fa * fa) + s * s / (fb * fb)));
            px.push_back(r * c);
            py.push_back(-r * s);
        } else {
            px.push_back(fa * c);
            py.push_back(-fb * s);
        }
    };
    float t = t1;
    // Adding step repeatedly gathers rounding error, so the loop may stop just short of t2 or run
    // one point longer than m + 1. The separate put(t2) fixes the end exactly, at the price of a
    // possible duplicate.
    for (int i = 0; i <= m + 1 && t <= t2; i++, t += step) put(t);
    put(t2);
    // A partial arc is closed through the centre for a pie, and also for a plain arc when a fill
    // pattern is set, since the fill needs an area. A full turn skips this, so it gets no spoke to
    // the centre.
    if (d < 6.28f && (pie == 1 || rec->pattern.type != 0)) {
        px.push_back(0.0f);
        py.push_back(0.0f);
        px.push_back(px[0]);
        py.push_back(py[0]);
    }
    // The turn must come before the centre is added, or the shape would swing around the page
    // origin. With y growing downwards, a positive theta turns counterclockwise: (1, 0) at 90
    // degrees goes to (0, -1).
    if (std::fabs(theta) > 0.001f) {
        const float r = theta * pi / 180.0f, c = std::cos(r), s = std::sin(r);
        for (size_t i = 0; i < px.size(); i++) {
            const float x0 = px[i], y0 = py[i];
            px[i] = x0 * c + y0 * s;
            py[i] = -x0 * s + y0 * c;
        }
    }
    const float cx = static_cast<float>(x), cy = static_cast<float>(y);
    for (size_t i = 0; i < px.size(); i++) {
        px[i] += cx;
        py[i] += cy;
    }
    // Every early return lies above this point, so the changed dash setting is always put back at
    // the end. qqstrk is called before both changes of ndash.
    const int saved_dash = rec->line.ndash;
    if (keep_style == 0) {
        qqstrk(rec);
        rec->line.ndash = 1;
    }
    const int count = static_cast<int>(px.size());
    // px[0] exists here because put(t2) adds a point whatever the loop did.
    if (rec->pattern.outline == 1) {
        strtqq(rec, px[0], py[0]);
        for (int i = 1; i < count; i++) connqq(rec, px[i], py[i]);
    }
    if (rec->pattern.type != 0) dareaf(rec, px.data(), py.data(), count);
    if (keep_style == 0) {
        qqstrk(rec);
        rec->line.ndash = saved_dash;
    }
}

void qqrect(glbvar *rec, int x, int y, int w, int h)
{
    // Only a zero size is refused; other values, negative ones included, go on to plain_rectangle.
    if (w == 0 || h == 0) {
        warni1(2, w == 0 ? w : h);
        return;
    }
    plain_rectangle(rec, x, y, w, h);
}

void qqrndr(glbvar *rec, int x, int y, int w, int h, int k)
{
    if (jqqval(w, 1, 32000) != 0 || jqqval(h, 1, 32000) != 0 || jqqval(k, 0, 9) != 0) return;
    const float pi = 3.1415927f;
    // The radius is k eighteenths of the shorter side, so k = 9 gives half of it and rounds that
    // side off completely. For w = 180, h = 90, k = 9 it is 45. The range check above keeps w * k
    // and h * k well within an int.
    const float r = std::fmin(static_cast<float>(w * k) / 18.0f, static_cast<float>(h * k) / 18.0f);
    const float spacing = rec->symbol.circle_step > 0.0f ? rec->symbol.circle_step : 1.0f;
    // Steps for one quarter circle, from its length and the circle spacing. With r = 10 and
    // spacing 10 that is 15.7 / 10, so n = 1, and a corner with three steps or fewer is drawn
    // square.
    const float steps = std::fmin(r * pi * 0.5f / spacing, 400.0f);
    const int n = static_cast<int>(steps);
    if (k == 0 || n <= 3) {
        plain_rectangle(rec, x, y, w, h);
        return;
    }
    std::vector<float> px, py;
    try {
        px.reserve(static_cast<size_t>(4 * n + 40));
        py.reserve(static_cast<size_t>(4 * n + 40));
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    // The corners in page coordinates from the top; each point is flipped
    // on its own afterwards, as rectan flips its corners.
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float step = pi / (2.0f * static_cast<float>(n));
    const struct {
        float cx, cy, from, to;
    } corners[4] = {
        {fx + r, fy + r, pi, pi / 2.0f},
        {fx + fw - 1.0f - r, fy + r, pi / 2.0f, 0.0f},
        {fx + fw - 1.0f - r, fy + fh - 1.0f - r, 0.0f, -pi / 2.0f},
        {fx + r, fy + fh - 1.0f - r, -pi / 2.0f, -pi},
    };
    // The angles fall through each corner, which walks the outline clockwise on the page from the
    // left edge. The straight sides need no points of their own: they come from joining one
    // corner's end to the next one's start.
    for (const auto &c : corners) {
        for (int i = 0; i <= n; i++) {
            const float t = c.from - static_cast<float>(i) * step;
            // Rounding can carry the last step past the corner's end; the exact end point is added
            // after the loop instead.
            if (t < c.to) break;
            px.push_back(c.cx + r * std::cos(t));
            py.push_back(c.cy - r * std::sin(t));
        }
        px.push_back(c.cx + r * std::cos(c.to));
        py.push_back(c.cy - r * std::sin(c.to));
    }
    // Repeats the first point, because outline_and_fill does not close the pen path.
    px.push_back(px[0]);
    py.push_back(py[0]);
    for (float &v : py) v = qqyvlf(rec, v);
    outline_and_fill(rec, px, py);
}

// Tries the device's own sector first and otherwise builds one closed ring polygon and fills it.
// The current colour is restored after the polygon fill.
void qqsect(glbvar *rec, int x, int y, int r1, int r2, float alpha, float beta, int colour)
{
    if (r2 < 1) {
        warni1(51, r2);
        if (r1 < 0) warni1(1, r1);
        return;
    }
    if (r1 < 0) {
        warni1(1, r1);
        return;
    }
    // Angles must rise: unlike elpsln, nothing is wrapped, so a sector across zero is given as 270
    // to 450, not 270 to 90. The negated test also turns away NaN.
    if (!(beta - alpha > 1.0e-35f)) {
        warnin(8);
        return;
    }
    if (r1 > r2) {
        warnin(7);
        return;
    }
    // The origin shift is added here, as the points go to qqdsec and qqsfll in shifted
    // coordinates, not through the outline routine.
    const float cx = static_cast<float>(x) + static_cast<float>(rec->base.orig_x);
    const float cy = static_cast<float>(jqqyvl(rec, y)) + static_cast<float>(rec->base.orig_y);
    if (!std::isfinite(alpha) || !std::isfinite(beta)) return;
    if (qqdsec(rec, cx, cy, static_cast<float>(r1), static_cast<float>(r2), alpha, beta, colour)) return;

    // More than one turn is cut to exactly one, so 0 to 400 ends at 360 and the ring does not
    // overlap itself.
    const float end = beta - alpha <= 360.0f ? beta : alpha + 360.0f;
    const float deg = 0.017453292f, R1 = static_cast<float>(r1), R2 = static_cast<float>(r2);
    std::vector<float> px, py;
    try {
        // At most 362 points for each of the two arcs, 724 in all, so the vectors never grow
        // beyond this.
        px.reserve(800);
        py.reserve(800);
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    auto put = [&](float a, float r) {
        px.push_back(cx + r * std::cos(a * deg));
        py.push_back(cy - r * std::sin(a * deg));
    };
    // Points lie one degree apart, with the exact end added afterwards: 10 to 12.5 gives 10, 11,
    // 12 and 12.5.
    for (int i = 0; i <= 360; i++) {
        const float a = alpha + static_cast<float>(i);
        if (a > end) break;
        put(a, R2);
    }
    put(end, R2);
    // A zero inner radius needs just the centre. Otherwise the inner arc is walked backwards from
    // end to alpha, so that both arcs form a single loop without crossing.
    if (r1 <= 0) {
        px.push_back(cx);
        py.push_back(cy);
    } else {
        for (int i = 0; i <= 360; i++) {
            const float a = end - static_cast<float>(i);
            if (a < alpha) break;
            put(a, R1);
        }
        put(alpha, R1);
    }
    const int current = rec->colour.current;
    qqsclr(rec, colour);
    // The general fill's scan lines: finer on a device that hatches finely.
    const float spacing = qqhspc(rec, 1.0f);
    qqsfll(rec, px.data(), py.data(), static_cast<int>(px.size()), spacing);
    qqsclr(rec, current);
}

// Expects y values that are already flipped. On the polygon route the colour stays set afterwards,
// so a caller passing another colour must restore its own.
void qqftri(glbvar *rec, const float x[3], const float y[3], int colour)
{
    // The vertices with the origin shift; the device fills the triangle
    // itself when all three lie in the clipping window (edges included)
    // and it has a triangle of its own.
    const tvx_base &b = rec->base;
    float X[3], Y[3];
    bool inside = true;
    for (int i = 0; i < 3; i++) {
        X[i] = x[i] + static_cast<float>(b.orig_x);
        Y[i] = y[i] + static_cast<float>(b.orig_y);
        inside = inside && X[i] >= static_cast<float>(b.clip_l) && X[i] <= static_cast<float>(b.clip_r) &&
                 Y[i] >= static_cast<float>(b.clip_t) && Y[i] <= static_cast<float>(b.clip_b);
    }
    if (inside && device_triangle(rec, X, Y, colour)) return;
    // Every other device, and a triangle reaching outside the window: the
    // outline and the general polygon fill, which clips.
    float fx[3] = {x[0], x[1], x[2]}, fy[3] = {y[0], y[1], y[2]};
    // This route uses the points without the origin shift; X and Y serve only the window test and
    // the device triangle.
    qqsclr(rec, colour);
    arealx(rec, fx, fy, 3);
    dareaf(rec, fx, fy, 3);
}

extern "C" {

void strtpt(float x, float y)
{
    glbvar *rec = jqqlev(1, 3, "STRTPT");
    if (rec == nullptr) return;
    strtqq(rec, x, qqyvlf(rec, y));
}

void connpt(float x, float y)
{
    glbvar *rec = jqqlev(1, 3, "CONNPT");
    if (rec == nullptr) return;
    connqq(rec, x, qqyvlf(rec, y));
}

void xmove(float x, float y)
{
    glbvar *rec = jqqlev(1, 3, "XMOVE");
    if (rec == nullptr) return;
    // No origin is added to the point here, whereas dframe adds it itself before calling qqmove.
    qqmove(rec, x, qqyvlf(rec, y));
}

void xdraw(float x, float y)
{
    glbvar *rec = jqqlev(1, 3, "XDRAW");
    if (rec == nullptr) return;
    qqdraw(rec, x, qqyvlf(rec, y));
}

void circle(int x, int y, int r)
{
    glbvar *rec = jqqlev(1, 3, "CIRCLE");
    if (rec == nullptr) return;
    // Angles 0 and 360 survive the reduction in elpsln as a full turn, and keep_style 1 leaves the
    // current line style in force.
    elpsln(rec, x, jqqyvl(rec, y), r, r, 0.0f, 360.0f, 0.0f, 1, 0);
}

void ellips(int x, int y, int a, int b)
{
    glbvar *rec = jqqlev(1, 3, "ELLIPS");
    if (rec == nullptr) return;
    elpsln(rec, x, jqqyvl(rec, y), a, b, 0.0f, 360.0f, 0.0f, 1, 0);
}

void arcell(int x, int y, int a, int b, float alpha, float beta, float theta)
{
    glbvar *rec = jqqlev(1, 3, "ARCELL");
    if (rec == nullptr) return;
    // alpha and beta are measured from the ellipse's own axes, since theta turns the finished
    // points.
    elpsln(rec, x, jqqyvl(rec, y), a, b, alpha, beta, theta, 1, 0);
}

void pie(int x, int y, int r, float alpha, float beta)
{
    glbvar *rec = jqqlev(1, 3, "PIE");
    if (rec == nullptr) return;
    // The last argument closes the arc through the centre even when no fill pattern is set.
    elpsln(rec, x, jqqyvl(rec, y), r, r, alpha, beta, 0.0f, 1, 1);
}

void rectan(int x, int y, int w, int h)
{
    glbvar *rec = jqqlev(1, 3, "RECTAN");
    if (rec != nullptr) qqrect(rec, x, y, w, h);
}

void rndrec(int x, int y, int w, int h, int k)
{
    glbvar *rec = jqqlev(1, 3, "RNDREC");
    if (rec != nullptr) qqrndr(rec, x, y, w, h, k);
}

void recfll(int x, int y, int w, int h, int colour)
{
    glbvar *rec = jqqlev(1, 3, "RECFLL");
    if (rec == nullptr) return;
    // Both horizontal edges are flipped separately; colour_box then sorts them.
    const float y1 = qqyvlf(rec, static_cast<float>(y));
    const float y2 = qqyvlf(rec, static_cast<float>(static_cast<long long>(y) + h - 1));
    colour_box(rec, static_cast<float>(x), y1, static_cast<float>(static_cast<long long>(x) + w - 1), y2, colour);
}

void point(int x, int y, int w, int h, int colour)
{
    glbvar *rec = jqqlev(1, 3, "POINT");
    if (rec == nullptr) return;
    // Only the centre is flipped, and the half sizes are applied around it. With x = 100 and w = 5
    // the box runs from 97.5 to 102.5.
    const float cx = static_cast<float>(x), cy = static_cast<float>(jqqyvl(rec, y));
    const float hw = static_cast<float>(w) / 2.0f, hh = static_cast<float>(h) / 2.0f;
    colour_box(rec, cx - hw, cy - hh, cx + hw, cy + hh, colour);
}

void trifll(const float *x, const float *y)
{
    glbvar *rec = jqqlev(1, 3, "TRIFLL");
    if (rec == nullptr || x == nullptr || y == nullptr) return;
    const float px[3] = {x[0], x[1], x[2]};
    const float py[3] = {qqyvlf(rec, y[0]), qqyvlf(rec, y[1]), qqyvlf(rec, y[2])};
    // The whole pattern is kept, not just its code, so that anything qqshdp alters in it is undone
    // after the fill.
    const tvx_pattern saved = rec->pattern;
    if (saved.code != 16) qqshdp(rec, 16);
    qqftri(rec, px, py, rec->colour.current);
    rec->pattern = saved;
}

void sector(int x, int y, int r1, int r2, float alpha, float beta, int colour)
{
    glbvar *rec = jqqlev(1, 3, "SECTOR");
    if (rec != nullptr) qqsect(rec, x, y, r1, r2, alpha, beta, colour);
}

void circsp(int n)
{
    glbvar *rec = chkini("CIRCSP");
    if (jqqval(n, 1, 10000) != 0) return;
    // Shared by elpsln and qqrndr, which divide arc lengths by it: a larger value means fewer
    // points and coarser curves.
    rec->symbol.circle_step = static_cast<float>(n);
}

}  // extern "C"

// Draws the frame as nested one-line rectangles, turned by a degrees about the corner (x, y). The
// y is used as a page coordinate, without a flip.
void dframe(glbvar *rec, int x, int y, int w, int h, int n, int a)
{
    if (n == 0) return;
    const int saved = rec->colour.current;
    const int frame_colour = rec->axdraw.frame_colour;
    // A frame colour of -1 means the current colour; the colour is switched and restored only when
    // it really differs.
    const bool own_colour = frame_colour != -1 && frame_colour != saved;
    if (own_colour) qqsclr(rec, frame_colour);
    // Lines of the frame, truncated and held within an int.
    const float lines = std::fabs(static_cast<float>(n)) * rec->scale.unit + 0.5f;
    // The negated comparisons keep NaN and huge values away from the int conversion, which would
    // be undefined. NaN takes the first branch and ends up as one line.
    int k = !(lines > -2.0e9f) ? -2000000000 : !(lines < 2.0e9f) ? 2000000000 : static_cast<int>(lines);
    if (k < 1) k = 1;
    // Without rotation the factors are exactly 0 and 1, so the corners pick up no rounding from
    // sine and cosine.
    const bool rotate = std::fabs(static_cast<float>(a)) > 0.001f;
    const double r = static_cast<double>(a) * 3.14159265358979323846 / 180.0;
    const float s = rotate ? static_cast<float>(std::sin(r)) : 0.0f;
    const float c = rotate ? static_cast<float>(std::cos(r)) : 1.0f;
    const float bx = static_cast<float>(static_cast<long long>(x) + rec->base.orig_x);
    const float by = static_cast<float>(static_cast<long long>(y) + rec->base.orig_y);
    for (int i = 0; i < k; i++) {
        // A positive n grows the frame outwards and a negative one inwards, starting on the
        // rectangle itself. For w = 100 the third line spans -2 to 101 or 2 to 97.
        const float d = static_cast<float>(n > 0 ? i : -i);
        const float px[5] = {-d, static_cast<float>(w) - 1.0f + d, static_cast<float>(w) - 1.0f + d, -d, -d};
        const float py[5] = {-d, -d, static_cast<float>(h) - 1.0f + d, static_cast<float>(h) - 1.0f + d, -d};
        for (int p = 0; p < 5; p++) {
            const float X = bx + px[p] * c + py[p] * s;
            const float Y = by - px[p] * s + py[p] * c;
            if (p == 0)
                qqmove(rec, X, Y);
            else
                qqdraw(rec, X, Y);
        }
    }
    if (own_colour) qqsclr(rec, saved);
}
