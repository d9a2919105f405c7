// Marker symbols, vectors and wind barbs in plot coordinates: the painter
// of the 24 built-in symbols and the user symbol, which curves and legends
// call for every marker, arrows with heads of four forms, and
// meteorological wind barbs.
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Signed char is enough because the tables stay within -50 to 50; the size on the page comes from
// the scale in dsymbl.
struct Pt {
    signed char x, y;
};

// The parts of the built-in symbols: points in hundredths of the symbol
// size, relative to the centre, y downward on the page.
const Pt kSquare[] = {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}, {-50, -50}};
const Pt kOctagon[] = {{-20, -50}, {-50, -20}, {-50, 20}, {-20, 50}, {20, 50},
                       {50, 20},   {50, -20},  {20, -50}, {-20, -50}};
const Pt kTriUp[] = {{0, -50}, {50, 50}, {-50, 50}, {0, -50}};
const Pt kPlusH[] = {{-50, 0}, {50, 0}};
const Pt kPlusV[] = {{0, -50}, {0, 50}};
const Pt kCross1[] = {{-50, -50}, {50, 50}};
const Pt kCross2[] = {{50, -50}, {-50, 50}};
const Pt kDiamond[] = {{0, -50}, {50, 0}, {0, 50}, {-50, 0}, {0, -50}};
const Pt kTriDown[] = {{-50, -50}, {0, 50}, {50, -50}, {-50, -50}};
// With nineteen points this is the longest part, and it has to fit the 32-point buffers in dsymbl.
// It runs once round from (49, 0) and ends on (49, -9), so the last stroke passes over the start
// point again.
const Pt kCircle[] = {{49, 0},   {49, -9},  {42, -27}, {27, -42}, {9, -49}, {-9, -49}, {-27, -42},
                      {-42, -27}, {-49, -9}, {-49, 0},  {-49, 9},  {-42, 27}, {-27, 42}, {-9, 49},
                      {9, 49},   {27, 42},  {42, 27},  {49, 9},   {49, -9}};
// Negative y is up on the page, so this is the upper half, closed along its diameter.
const Pt kHalfCircle[] = {{49, 0},  {49, -9},  {42, -27}, {27, -42},  {9, -49}, {-9, -49},
                          {-27, -42}, {-42, -27}, {-49, -9}, {-49, 0}, {49, 0}};

struct Part {
    const Pt *p;
    int n;
};

// The length comes from the array type, so adding a point to a table needs no count changed
// elsewhere.
template <size_t N>
constexpr Part part(const Pt (&p)[N])
{
    return {p, static_cast<int>(N)};
}

// Holds at most four parts, of which the first n are drawn.
struct Shape {
    Part parts[4];
    int n;
};

const Part kSq = part(kSquare), kOc = part(kOctagon), kTu = part(kTriUp), kPh = part(kPlusH), kPv = part(kPlusV),
           kC1 = part(kCross1), kC2 = part(kCross2), kDi = part(kDiamond), kTd = part(kTriDown),
           kCi = part(kCircle), kHc = part(kHalfCircle);

// The index is the symbol number. 16 to 21 repeat the outlines of 0, 1, 2, 5, 6 and 15, and 23
// repeats 22; filled() tells the repeats apart, so table and test must be changed together.
const Shape kShapes[24] = {
    {{kSq}, 1},           {{kOc}, 1},           {{kTu}, 1},           {{kPh, kPv}, 2},
    {{kC1, kC2}, 2},      {{kDi}, 1},           {{kTd}, 1},           {{kSq, kC1, kC2}, 3},
    {{kPh, kPv, kC1, kC2}, 4}, {{kDi, kPh, kPv}, 3}, {{kOc, kPh, kPv}, 3}, {{kTd, kTu}, 2},
    {{kSq, kPh, kPv}, 3}, {{kOc, kC1, kC2}, 3}, {{kSq, kTu}, 2},      {{kCi}, 1},
    {{kSq}, 1},           {{kOc}, 1},           {{kTu}, 1},           {{kDi}, 1},
    {{kTd}, 1},           {{kCi}, 1},           {{kHc}, 1},           {{kHc}, 1},
};

bool filled(int n) { return (n >= 16 && n <= 21) || n == 23; }

// One span of a symbol or arrow-head fill; the points carry the origin
// shift already.
void solid_span(glbvar *rec, const float *xs, const float *ys)
{
    qqmove(rec, xs[0], ys[0]);
    qqdraw(rec, xs[1], ys[1]);
}

// Fills the polygon (x, y)[n] (origin shift included) with lines 0.75 / unit
// factor apart.
void fill_polygon(glbvar *rec, const float *x, const float *y, int n)
{
    // A higher unit factor brings the lines closer: 0.75 apart at factor 1, 0.375 at factor 2. A
    // factor that is not positive counts as 1, which keeps the division defined.
    const float unit = rec->scale.unit > 0.0f ? rec->scale.unit : 1.0f;
    qqsfll(rec, x, y, n, 0.75f / unit);
}

void draw_polyline(glbvar *rec, const float *x, const float *y, int n)
{
    qqmove(rec, x[0], y[0]);
    for (int i = 1; i < n; i++) qqdraw(rec, x[i], y[i]);
}

}  // namespace

// Lends gkwfa its work arrays and lets it pass the spans to solid_span. The array lengths are
// handed over as separate arguments, so they must agree with the sizes assigned here.
void qqsfll(glbvar *rec, const float *x, const float *y, int n, float spacing)
{
    if (n < 3) return;
    std::vector<int32_t> vertices, order;
    std::vector<float> crossings;
    // Without memory the polygon stays unfilled and warning 53 is given; an outline the caller
    // drew earlier remains.
    try {
        vertices.assign(static_cast<size_t>(n) + 1, 0);
        order.assign(static_cast<size_t>(n) + 2, 0);
        crossings.assign(static_cast<size_t>(n) + 2, 0.0f);
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    gkwfa(rec, n, x, y, spacing, n + 1, vertices.data(), n + 1, crossings.data(), n + 2, order.data(), solid_span);
}

// Expects y already converted by jqqyvl, as qqsymb and draw_wind_barb pass it. A number that is
// neither the user symbol nor within 0 to 23 draws nothing.
void dsymbl(glbvar *rec, int n, int x, int y)
{
    const tvx_symbol &s = rec->symbol;
    // The sum is made in long long so that a large coordinate plus the origin cannot overflow an
    // int.
    const float cx = static_cast<float>(static_cast<long long>(x) + rec->base.orig_x);
    const float cy = static_cast<float>(static_cast<long long>(y) + rec->base.orig_y);
    const float a = s.angle * 3.1415927f / 180.0f;
    const bool turn = s.angle != 0.0f;
    const float ca = std::cos(a), sa = std::sin(a);
    // Turns a point about the symbol centre, then moves it there. As y runs downward, a positive
    // angle turns counter-clockwise on the page: at 90 degrees (50, 0) becomes (0, -50), which is
    // straight up.
    auto place = [&](float px, float py, float *ox, float *oy) {
        if (turn) {
            const float x0 = px;
            px = x0 * ca + py * sa;
            py = -x0 * sa + py * ca;
        }
        *ox = px + cx;
        *oy = py + cy;
    };
    const float size = static_cast<float>(s.size);
    // The user symbol is tested first, so it replaces a built-in symbol of the same number. Its
    // points are in halves of the symbol size with y upward: at size 40 the point (1, 1) lands 20
    // right of and 20 above the centre.
    if (s.user_n > 0 && n == s.user_no && s.user_x != nullptr && s.user_y != nullptr) {
        std::vector<float> px, py;
        try {
            px.resize(static_cast<size_t>(s.user_n));
            py.resize(static_cast<size_t>(s.user_n));
        } catch (const std::bad_alloc &) {
            warnin(53);
            return;
        }
        for (int i = 0; i < s.user_n; i++)
            place(s.user_x[i] * 0.5f * size, -s.user_y[i] * 0.5f * size, &px[i], &py[i]);
        draw_polyline(rec, px.data(), py.data(), s.user_n);
        if (s.user_mode == 1) fill_polygon(rec, px.data(), py.data(), s.user_n);
    } else if (n >= 0 && n <= 23) {
        const Shape &shape = kShapes[n];
        const float scale = size / 100.0f;
        float px[32], py[32];
        // Each part is an outline of its own with a fresh pen move, so the strokes of a cross are
        // not joined to each other.
        for (int k = 0; k < shape.n; k++) {
            const Part &p = shape.parts[k];
            for (int i = 0; i < p.n; i++)
                place(static_cast<float>(p.p[i].x) * scale, static_cast<float>(p.p[i].y) * scale, &px[i], &py[i]);
            draw_polyline(rec, px, py, p.n);
            if (filled(n)) fill_polygon(rec, px, py, p.n);
        }
    } else {
        return;
    }
    // The pending strokes must be flushed before the new region exists, because qqstrk clips
    // against the shielded regions and would cut the symbol by its own shield. The square is 1.2
    // times the symbol size: size 40 gives side 48, starting 24 from the centre.
    if (rec->shield.automatic[TVX_SHIELD_SYMB - 1] != 0) {
        qqstrk(rec);
        const int side = static_cast<int>(1.2f * size), half = static_cast<int>(0.6f * size);
        rec->shield.source = TVX_SHIELD_SYMB;
        shlrct(x - half, jqqyvl(rec, y - half), side, side, s.angle);
        rec->shield.source = 0;
    }
}

// Takes page Y values, converted by the caller. The decimal digits of kind are T, H, E and S: T
// sets the head's width, H its length, E its form and S where heads stand.
void qqvect(glbvar *rec, int x1, int y1, int x2, int y2, int kind)
{
    if (kind < 0) {
        warni1(2, kind);
        return;
    }
    // For kind 2301, T is 2, H is 3, E is 0 and S is 1. The head is then 40 long and reaches 2.5 /
    // 4.5 * 40, about 22, to either side of the shaft.
    const int T = kind / 1000, H = kind / 100 % 10, E = kind / 10 % 10, S = kind % 10;
    const float L = static_cast<float>(10 * H + 10);
    const float w = (static_cast<float>(T) + 0.5f) / 4.5f * L;
    const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
    const float fx2 = static_cast<float>(x2), fy2 = static_cast<float>(y2);
    // Form 1 has its shaft drawn later, only between the heads, so that the line does not run
    // through the open triangles.
    if (!(E == 1 && S != 0)) {
        strtqq(rec, fx1, fy1);
        connqq(rec, fx2, fy2);
    }
    if (S == 0) return;
    if (E > 3 || S > 3) {
        warni1(2, E > 3 ? E : S);
        return;
    }
    // atan covers only the right half plane, so vectors pointing left are moved by pi. The angle
    // is measured with y upward: from (0, 0) to (-100, 100) on the page, atan gives pi / 4 and the
    // result is -3 pi / 4, down to the left.
    const float pi = 3.1415927f;
    float a;
    if (x1 == x2) {
        a = y1 < y2 ? -pi / 2.0f : pi / 2.0f;
    } else {
        a = std::atan((fy1 - fy2) / (fx2 - fx1));
        if (y1 == y2 && x2 < x1)
            a = pi;
        else if (y2 < y1 && x2 < x1)
            a += pi;
        else if (y1 < y2 && x2 < x1)
            a -= pi;
    }
    const float s = std::sin(a), c = std::cos(a);
    // A level vector takes its length from x, because its sine is zero or nearly so and cannot
    // serve as divisor.
    const float D = y1 == y2 ? std::fabs(fx2 - fx1) : std::fabs((fy1 - fy2) / s);
    // The point t along the vector, without and with the origin shift.
    auto along = [&](float t, float *px, float *py) {
        *px = fx1 + t * c;
        *py = fy1 - t * s;
    };
    // Only the head corners get the origin added: draw_polyline and the fill expect shifted
    // points, while strtqq and connqq are given unshifted ones.
    const float ox = static_cast<float>(rec->base.orig_x), oy = static_cast<float>(rec->base.orig_y);
    if (E == 1) {
        float sx, sy, ex, ey;
        along(S >= 2 ? L : 0.0f, &sx, &sy);
        along(D - L, &ex, &ey);
        strtqq(rec, sx, sy);
        connqq(rec, ex, ey);
    }
    // The corners run from one side of the base over the tip to the other side. Form 2 stops there
    // and leaves the base open, the others close the triangle, and form 0 fills it as well.
    auto head = [&](float tip, float base) {
        float tx, ty, bx, by;
        along(tip, &tx, &ty);
        along(base, &bx, &by);
        float hx[4] = {bx - w * s + ox, tx + ox, bx + w * s + ox, bx - w * s + ox};
        float hy[4] = {by - w * c + oy, ty + oy, by + w * c + oy, by - w * c + oy};
        draw_polyline(rec, hx, hy, E == 2 ? 3 : 4);
        if (E == 0) fill_polygon(rec, hx, hy, 3);
    };
    // S = 1 has the end head only. S = 2 adds one at the start pointing outward, S = 3 one at the
    // start pointing along the vector, which is why tip and base change places.
    head(D, D - L);
    if (S == 2) head(0.0f, L);
    if (S == 3) head(L, 0.0f);
}

void qqsymb(glbvar *rec, int n, int x, int y)
{
    const tvx_symbol &s = rec->symbol;
    // The user symbol may have a number outside 0 to 23, so the range check is skipped for it.
    if (!(s.user_n > 0 && n == s.user_no) && jqqval(n, 0, 23) != 0) return;
    const int fy = jqqyvl(rec, y);
    // The page check is made in plot units, where the page is known.
    const long long cx = static_cast<long long>(x) + rec->base.orig_x;
    const long long cy = static_cast<long long>(fy) + rec->base.orig_y;
    if (cx < 0 || cx > rec->base.page_w || cy < 0 || cy > rec->base.page_h) {
        // A symbol off the page is counted and, if messages are on, reported, but it is still
        // passed on to dsymbl.
        rec->msg.count++;
        if (rec->msg.unit != 0 && rec->msg.warnings != 0 && rec->io.msg != nullptr)
            std::fprintf(rec->io.msg, " >>>> (%d/%d) out of page in symbol!\n", x, fy);
    }
    dsymbl(rec, n, x, fy);
}

// Converts y itself, so callers pass it as the user gave it. The shaft points up at angle 0 and to
// the right at 90, turning clockwise.
void draw_wind_barb(glbvar *rec, float v, int x, int y, int length, float angle)
{
    // A speed that is no number, or one that needs more than 100 pennants,
    // has no barb to draw.
    if (!std::isfinite(v) || v + 2.5f >= 5050.0f) {
        warni1(2, nintqq(v));
        return;
    }
    if (!std::isfinite(angle)) {
        warnin(2);
        return;
    }
    const int S = rec->symbol.size, d = S / 3;
    const float sx = static_cast<float>(x), sy = static_cast<float>(jqqyvl(rec, y));
    // Saved after the refusals above; every return from here on must put the pattern back.
    const tvx_pattern saved_pattern = rec->pattern;
    // Calm is two concentric circles: size 36 gives one of 36 and one of 29. dsymbl reads the size
    // from the record, so it is changed for the second circle and then restored.
    if (v + 0.5f < 1.0f) {  // trunc(v + 0.5) <= 0: calm
        qqshdp(rec, 0);
        dsymbl(rec, 15, x, static_cast<int>(sy));
        rec->symbol.size = S - S / 5;
        dsymbl(rec, 15, x, static_cast<int>(sy));
        rec->symbol.size = S;
        rec->pattern = saved_pattern;
        return;
    }
    const float t = angle * 3.1415927f / 180.0f, c = std::cos(t), sn = std::sin(t);
    // Points of the frame in which the shaft runs from the station (0, 0)
    // to its tip (0, -length), turned and moved to the station.
    auto at = [&](float px, float py, float *ox, float *oy) {
        *ox = px * c - py * sn + sx;
        *oy = px * sn + py * c + sy;
    };
    auto line = [&](float x1, float y1, float x2, float y2) {
        float ax, ay, bx, by;
        at(x1, y1, &ax, &ay);
        at(x2, y2, &bx, &by);
        strtqq(rec, ax, ay);
        connqq(rec, bx, by);
    };
    // The speed is rounded to the nearest 5 and split into 50, 10 and 5. A speed of 67 gives one
    // pennant, rest 17, one full and one half barb, together 65; 68 gives one pennant and two full
    // barbs, 70. At most one half barb can result.
    const int pennants = static_cast<int>(v + 2.5f) / 50;
    const float rest = v - 50.0f * static_cast<float>(pennants);
    const int full = static_cast<int>(rest + 2.5f) / 10;
    const int half = static_cast<int>(rest - 10.0f * static_cast<float>(full) + 2.5f) / 5;
    const float L = static_cast<float>(length), fS = static_cast<float>(S), fd = static_cast<float>(d);
    line(0.0f, 0.0f, 0.0f, -L);
    qqshdp(rec, 16);
    // q is the distance already used up from the tip toward the station. With size 36 a pennant is
    // 12 wide on the shaft and q advances 18, leaving a gap of 6.
    float q = 0.0f;
    for (int i = 0; i < pennants; i++) {
        float px[3], py[3];
        at(0.0f, q - L, &px[0], &py[0]);
        at(fS, q - L, &px[1], &py[1]);
        at(0.0f, q - L + fd, &px[2], &py[2]);
        dareaf(rec, px, py, 3);
        q += fS / 3.0f + 0.5f * fd;
    }
    if (pennants > 0) q += 0.5f * fd;
    for (int i = 0; i < full; i++) {
        line(0.0f, q - L, fS, q - L - fS / 3.0f);
        q += fd;
    }
    // A lone half barb starts half a symbol size in from the tip, so it does not sit at the very
    // end of the shaft.
    if (pennants == 0 && full == 0 && half == 1) {
        line(0.0f, q - L + 0.5f * fS, 0.5f * fS, q - L);
    } else {
        for (int i = 0; i < half; i++) {
            line(0.0f, q - L, 0.5f * fS, q - L - fS / 6.0f);
            q += fd;
        }
    }
    rec->pattern = saved_pattern;
}

extern "C" {

void symbol(int n, int x, int y)
{
    glbvar *rec = jqqlev(1, 3, "SYMBOL");
    if (rec != nullptr) qqsymb(rec, n, x, y);
}

void windbr(float v, int x, int y, int length, float angle)
{
    glbvar *rec = jqqlev(1, 3, "WINDBR");
    if (rec != nullptr) draw_wind_barb(rec, v, x, y, length, angle);
}

// qqvect does not convert Y, so both values are turned into page Y here.
void vector(int x1, int y1, int x2, int y2, int kind)
{
    glbvar *rec = jqqlev(1, 3, "VECTOR");
    if (rec == nullptr) return;
    qqvect(rec, x1, jqqyvl(rec, y1), x2, jqqyvl(rec, y2), kind);
}

}  // extern "C"
