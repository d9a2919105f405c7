// Bar graphs: vertical and horizontal bars in the current 2-D axis system,
// flat or with a 3-D look, in groups side by side, at given positions or at
// the labelled ticks, with number labels, borders and a legend entry per
// call; 3-D boxes in a 3-D axis system; and the settings of both.
#include <cmath>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "axes2d/axes2d.h"
#include "charts/charts.h"
#include "devices/depthsort.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// Whole plot units, rounded half away from zero, kept inside the int range.
int round_plot(float v)
{
    // NaN is the one value that differs from itself; it becomes 0. The limit of 1.0e9 also leaves
    // room for one sum of two results, such as lo + round_plot(b) in draw_bars, which stays below
    // the int maximum.
    if (!(v == v)) return 0;
    if (v > 1.0e9f) return 1000000000;
    if (v < -1.0e9f) return -1000000000;
    return nintqq(v);
}

// Entry i (0-based, any count) of a 30-entry cycle; entries beyond the
// 30th wrap to the first.
int cycle_entry(const int32_t *cycle, int i) { return cycle[((i % 30) + 30) % 30]; }

float pow10_of(float e) { return std::pow(10.0f, e); }

// The plot coordinate of a user value along the position axis (X for
// vertical bars, Y for horizontal ones).
float pos_plot(glbvar *rec, bool horizontal, float pos, float val)
{
    // qqrel2 converts a pair of values, so the value along the bar has to be passed too, although
    // only the position coordinate is returned.
    float xp, yp;
    if (horizontal)
        qqrel2(rec, val, pos, &xp, &yp);
    else
        qqrel2(rec, pos, val, &xp, &yp);
    return horizontal ? yp : xp;
}

// The counterpart of pos_plot: the same conversion, but it returns the coordinate along the bar.
float val_plot(glbvar *rec, bool horizontal, float pos, float val)
{
    float xp, yp;
    if (horizontal)
        qqrel2(rec, val, pos, &xp, &yp);
    else
        qqrel2(rec, pos, val, &xp, &yp);
    return horizontal ? xp : yp;
}

// Bar width b and gap g of the members of a group from the slot width W.
void split_slot(const glbvar *rec, float W, float *b, float *g)
{
    // A group gap of 0 or less is an absolute distance in plot units, a positive one a fraction of
    // the bar width. With W = 100 and N = 2, a gap of -10 gives g = 10 and b = 45; a gap of 0.5
    // gives b = 100 / 2.5 = 40 and g = 20. Both fill the slot exactly.
    const float N = static_cast<float>(rec->bars.per_group);
    const float G = rec->bars.group_gap;
    if (G <= 0.0f) {
        *g = std::fabs(G);
        *b = (W - *g * (N - 1.0f)) / N;
    } else {
        *b = W / ((N - 1.0f) * G + N);
        *g = *b * G;
    }
    // Gaps wider than the slot leave no room for the bars: they get no
    // width rather than a negative one.
    if (!(*b > 0.0f)) *b = 0.0f;
}

// A colour of -1 means "keep the current one", which is why callers restore the face colour before
// each further part of a bar.
void set_colour(glbvar *rec, int c)
{
    if (c != -1) qqsclr(rec, c);
}

// The label value of a bar by the label type.
float label_value(int type, float pos, float v1, float v2)
{
    // v1 is the start value and v2 the end value. Type 5 gives the signed length, so a bar from 8
    // to 3 is labelled -5.
    switch (type) {
    case 1: return v2;
    case 2: return v1;
    case 3: return v1 > v2 ? v1 : v2;
    case 4: return v1 < v2 ? v1 : v2;
    case 5: return v2 - v1;
    default: return pos;
    }
}

// Draws the bars of one call; horizontal bars have their positions on the
// Y axis and run along X.
void draw_bars(glbvar *rec, float *pos, float *v1, float *v2, int n, bool horizontal)
{
    tvx_bars &B = rec->bars;
    tvx_curve &C = rec->curve;
    const tvx_axsys &S = rec->axsys;
    const int calls = B.calls, member = B.member;
    B.calls++;
    rec->legend.entry_filled = 1;
    B.member++;
    const int colour = rec->colour.current;
    const int pos_axis = horizontal ? 1 : 0, val_axis = horizontal ? 0 : 1;
    const float *pscl = horizontal ? S.y_scl : S.x_scl;
    const float *vscl = horizontal ? S.x_scl : S.y_scl;
    const bool pos_log = rec->axdraw.log[pos_axis] != 0, val_log = rec->axdraw.log[val_axis] != 0;
    const float tol = rec->scale.eps;

    // Bars that start on the axis get the axis start as their start value. This overwrites the
    // caller's v1 array. On a logarithmic axis the scaling holds exponents, hence the power of
    // ten.
    if (B.on_axis != 0) {
        const float start = val_log ? pow10_of(vscl[0]) : vscl[0];
        for (int i = 0; i < n; i++) v1[i] = start;
    }
    const float a = pscl[0], e = pscl[1], o = pscl[2], s = pscl[3];
    // Positions are generated from the axis labels and written over the caller's pos array. Labels
    // at either end of the axis get no bar: for an axis from 0 to 5 with first label 0 and step 1,
    // m goes from 5 to 4, skip is 1, and count is 4, giving positions 1, 2, 3 and 4.
    if (B.at_ticks != 0) {
        int count = 0;
        // A zero step or a quotient that is not finite could not be truncated to a count; it
        // leaves count at 0, and the call is refused below.
        if (s != 0.0f && std::isfinite((e - o) / s)) {
            int m = itrunc((e - o) / s + tol);
            const int skip = std::fabs(o - a) < tol ? 1 : 0;
            if (std::fabs(static_cast<float>(m) * s + o - e) < tol) m--;
            count = m - skip + 1;
            // When the number of usable ticks differs from n, a warning is given and the smaller
            // of the two is used, so pos is not written beyond its n entries.
            if (count != n) {
                warnin(28);
                if (count > n) count = n;
            }
            if (count < 0) count = 0;
            for (int i = 0; i < count; i++) {
                const float t = static_cast<float>(skip + i) * s + o;
                pos[i] = pos_log ? pow10_of(t) : t;
            }
        } else {
            warnin(28);
        }
        n = count;
    }
    // The X array goes first, so the arguments change places for horizontal bars. The sum makes
    // both the start and the end values go through the check; a short-circuit operator would not.
    const int log_bad = horizontal ? jqqlog(rec, v1, pos, n) + jqqlog(rec, v2, pos, n)
                                   : jqqlog(rec, pos, v1, n) + jqqlog(rec, pos, v2, n);
    if (log_bad != 0 || n < 1) {
        // A refused call leaves the group as it was, so the next call of
        // the group takes this call's place.
        B.calls = calls;
        B.member = member;
        return;
    }
    slegnd(rec, B.calls);
    if (horizontal) {
        chkscl(rec, v1, pos, n);
        chkscl(rec, v2, pos, n);
    } else {
        chkscl(rec, pos, v1, n);
        chkscl(rec, pos, v2, n);
    }

    const float w = C.bar_width;
    // The plot distance of one label step, for a single bar.
    const float o_user = pos_log ? pow10_of(o) : o, os_user = pos_log ? pow10_of(o + s) : o + s;
    // Used where there is no neighbouring bar to measure from. Reading v1[0] relies on n being at
    // least 1, which the refusal above ensures.
    const float step_dist = std::fabs(pos_plot(rec, horizontal, os_user, v1[0]) - pos_plot(rec, horizontal, o_user, v1[0]));
    std::vector<float> pp(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) pp[i] = pos_plot(rec, horizontal, pos[i], v1[i]);
    // Variable widths need a positive factor. With a factor of 0 or less, the width is absolute in
    // both modes.
    const bool variable = B.width_mode == 1 && w > 0.0f;
    float W = 0.0f;
    if (!variable) {
        // A positive width is a fraction of the distance between the first two bars: centres at
        // 200 and 300 with w = 0.75 give W = 75. A negative one is the slot width itself, so -50
        // gives 50 plot units.
        if (w > 0.0f)
            W = (n > 1 ? std::fabs(pp[1] - pp[0]) : step_dist) * w;
        else
            W = std::fabs(w);  // a width of 0 gives bars of zero width
    }
    float b = 0.0f, g = 0.0f;
    split_slot(rec, W, &b, &g);
    // Types 0 and 1 are flat, 2 and 3 have the 3-D look, as numbered by bartyp.
    const bool look3d = B.type >= 2;
    const float ang = B.depth_angle * rec->scale.pi / 180.0f;
    const float H = static_cast<float>(rec->text.height);
    const int ndig = B.lab_digits;

    // Pairs with sclpax(rec, 1) after the loop; an early return added in between would have to
    // make that call as well.
    sclpax(rec, 0);
    for (int i = 0; i < n; i++) {
        // The cycles are indexed by the bar within the call, not by the call, so bar 31 looks like
        // bar 1 again.
        if (B.change == 1 || B.change == 3) qqsclr(rec, cycle_entry(C.colour_cycle, i));
        if (B.change == 2 || B.change == 3) qqshdp(rec, cycle_entry(C.pattern_cycle, i));
        // Each slot follows the distance to its nearer neighbour. Centres at 100, 200 and 240 give
        // distances 100, 40 and 40, so w = 0.5 gives slots of 50, 20 and 20. With w up to 1,
        // neighbouring slots do not overlap, apart from rounding.
        if (variable) {
            float dist;
            if (n == 1)
                dist = step_dist;
            else if (i == 0)
                dist = std::fabs(pp[1] - pp[0]);
            else if (i == n - 1)
                dist = std::fabs(pp[i] - pp[i - 1]);
            else
                dist = std::fmin(std::fabs(pp[i] - pp[i - 1]), std::fabs(pp[i + 1] - pp[i]));
            W = dist * w;
            split_slot(rec, W, &b, &g);
        }
        // A depth setting below the tolerance, including 0 and negative ones, makes the bar as
        // deep as it is wide.
        const float d = look3d ? (B.depth >= tol ? B.depth : b) : 0.0f;
        const float value = label_value(B.lab_type, pos[i], v1[i], v2[i]);

        // Corners: lo..hi across the bar (whole plot units), e1 at the
        // start value and e2 at the end value along it.
        const int lo = round_plot(pp[i] - W / 2.0f + (b + g) * static_cast<float>(B.member - 1));
        // The width is rounded on its own and added to the rounded edge, so bars of equal b have
        // equal whole-unit widths wherever they stand.
        const int hi = lo + round_plot(b);
        const int e1 = round_plot(val_plot(rec, horizontal, pos[i], v1[i]));
        const int e2 = round_plot(val_plot(rec, horizontal, pos[i], v2[i]));
        // The corners go round the face in order, so entries 0 and 2 are opposite corners; the
        // shielding code below relies on that. Plot Y grows downwards, so the smaller Y is the
        // top.
        int fx[4], fy[4];
        if (horizontal) {
            const int xs = e1, xe = e2, yt = lo, yb = hi;
            const int cx[4] = {xs, xe, xe, xs}, cy[4] = {yb, yb, yt, yt};
            for (int k = 0; k < 4; k++) fx[k] = cx[k], fy[k] = cy[k];
        } else {
            const int xl = lo, xr = hi, yb = e1, yt = e2;
            const int cx[4] = {xl, xr, xr, xl}, cy[4] = {yb, yb, yt, yt};
            for (int k = 0; k < 4; k++) fx[k] = cx[k], fy[k] = cy[k];
        }

        // The label box.
        char text[256];
        int code = 0, wl = 0, hl = 0;
        float lx = 0.0f, ly = 0.0f;
        if (B.lab_type != 0) {
            fcha(value, ndig, text);
            const float L = static_cast<float>(qqnlms(rec, text));
            // The box is the text plus a margin of H / 4 on every side. The text itself is later
            // drawn at that offset from lx, ly.
            wl = round_plot(L + H / 2.0f);
            hl = round_plot(1.5f * H);
            const int across = std::abs(hi - lo), along = std::abs(e2 - e1);
            code = B.lab_pos;
            // Code 0 chooses by size: just inside the end of the bar (22) if the box fits both
            // ways, otherwise beyond it (12). With H = 36 and L = 72 the box is 90 by 54, so a
            // vertical bar 100 wide and 60 tall takes it inside, while one only 40 tall does not.
            if (code == 0) {
                const bool inside = horizontal ? (hl < across && wl < along) : (wl < across && hl < along);
                code = inside ? 22 : 12;
            }
            // The units digit places the label across the bar: 1 before it, 3 after it, otherwise
            // centred. The tens digit places it along the bar: 1 beyond the end value, 2 inside
            // that end, 3 in the middle, 4 inside the start, 5 beyond the start.
            const int units = code % 10;
            int tens = code / 10;
            const float flo = static_cast<float>(lo), fhi = static_cast<float>(hi);
            if (horizontal) {
                const float T = flo, Bt = fhi;
                if (units == 1)
                    ly = T - 2.25f * H;
                else if (units == 3)
                    ly = Bt + 0.75f * H;
                else
                    ly = (Bt - T - H) / 2.0f + T - H / 4.0f;
                // The cases below are written for a bar running to the right. For one running left
                // the tens digit is mirrored, 1 with 5 and 2 with 4, so that it still counts from
                // the end value; 3 stays.
                if (e2 < e1) tens = 6 - tens;
                const float R = static_cast<float>(e1 > e2 ? e1 : e2), F = static_cast<float>(e1 < e2 ? e1 : e2);
                switch (tens) {
                case 1: lx = R + 0.75f * H; break;
                case 2: lx = R - L - 1.75f * H; break;
                case 3: lx = (F + R - L) / 2.0f - H / 4.0f; break;
                case 4: lx = F + 1.25f * H; break;
                default: lx = F - L - 1.25f * H; break;
                }
            } else {
                if (units == 1)
                    lx = flo - L - 1.25f * H;
                else if (units == 3)
                    lx = fhi + 0.75f * H;
                else
                    lx = flo + (fhi - flo - L) / 2.0f - H / 4.0f;
                // The same mirroring for a bar that runs downwards from its start value, which is
                // a larger plot Y at the end.
                if (e2 > e1) tens = 6 - tens;
                const float T = static_cast<float>(e1 < e2 ? e1 : e2), Bt = static_cast<float>(e1 > e2 ? e1 : e2);
                switch (tens) {
                // Labels outside the bar keep 0.75 H between box and bar, those inside keep 1.25 H
                // from the end. Here the box is 1.5 H high, so starting it 2.25 H above the top
                // leaves 0.75 H.
                case 1: ly = T - 2.25f * H; break;
                case 2: ly = T + 1.25f * H; break;
                case 3: ly = (Bt - T - H) / 2.0f + T - H / 4.0f; break;
                case 4: ly = Bt - 2.75f * H; break;
                default: ly = Bt + 0.75f * H; break;
                }
            }
            // The two extra faces are offset from the front one by the depth, so labels that would
            // lie on them are moved along. For a vertical bar with code 12, d = 40 and 45 degrees,
            // the label moves 14 to the right and 28 up.
            if (look3d) {
                const float dc = d * std::cos(ang), ds = d * std::sin(ang);
                if (code == 12) {
                    lx += static_cast<float>(horizontal ? itrunc(dc) : itrunc(dc / 2.0f));
                    ly -= static_cast<float>(horizontal ? itrunc(ds / 2.0f) : itrunc(ds));
                } else if (code == (horizontal ? 21 : 23)) {
                    lx += static_cast<float>(itrunc(dc));
                    ly -= static_cast<float>(itrunc(ds));
                }
            }
        }
        // These three codes put the box over the front face. The qqblrc call comes before the face
        // is filled and is matched by shlres(1) right after it, so both must keep the same
        // condition.
        const bool label_inside = B.lab_type != 0 && (code == 22 || code == 32 || code == 42);
        if (label_inside) qqblrc(rec, round_plot(lx), round_plot(ly), wl, hl);

        // The front face; one without width or height is drawn unfilled.
        const int pattern = rec->pattern.code;
        const bool flat = hi == lo || e1 == e2;
        if (flat) qqshdp(rec, 0);
        // The colour after any cycling. It is set again after each part, so a part whose own
        // colour is -1 takes this colour and not that of the part drawn before it.
        const int face_colour = rec->colour.current;
        set_colour(rec, B.colours[0]);
        qqarea(rec, fx, fy, 4);
        qqsclr(rec, face_colour);
        if (flat) qqshdp(rec, pattern);
        if (label_inside) shlres(1);

        int sx[4] = {0, 0, 0, 0}, sy[4] = {0, 0, 0, 0}, tx[4] = {0, 0, 0, 0}, ty[4] = {0, 0, 0, 0};
        if (look3d) {
            // The depth offset is truncated to whole units once per bar, so both extra faces share
            // the same edge points.
            const int dx = itrunc(d * std::cos(ang)), dy = itrunc(d * std::sin(ang));
            if (horizontal) {
                const int xs = e1, xe = e2, yt = lo, yb = hi;
                // The first extra face runs along the bar, here on top; the second closes the bar
                // at its end value.
                const int ax[4] = {xs, xs + dx, xe + dx, xe}, ay[4] = {yt, yt - dy, yt - dy, yt};
                const int bx[4] = {xe, xe + dx, xe + dx, xe}, by[4] = {yb, yb - dy, yt - dy, yt};
                for (int k = 0; k < 4; k++) sx[k] = ax[k], sy[k] = ay[k], tx[k] = bx[k], ty[k] = by[k];
            } else {
                const int xl = lo, xr = hi, yb = e1, yt = e2;
                // For a vertical bar the face along the bar is on its right, and the second one is
                // the cap at the end value.
                const int ax[4] = {xr, xr + dx, xr + dx, xr}, ay[4] = {yb, yb - dy, yt - dy, yt};
                const int bx[4] = {xl, xl + dx, xr + dx, xr}, by[4] = {yt, yt - dy, yt - dy, yt};
                for (int k = 0; k < 4; k++) sx[k] = ax[k], sy[k] = ay[k], tx[k] = bx[k], ty[k] = by[k];
            }
            set_colour(rec, B.colours[1]);
            qqarea(rec, sx, sy, 4);
            qqsclr(rec, face_colour);
            set_colour(rec, B.colours[2]);
            qqarea(rec, tx, ty, 4);
            qqsclr(rec, face_colour);
        }
        // Borders are a second pass over the same polygons with pattern 0. The 3-D look gets them
        // even without a border colour, then in the foreground colour.
        if (look3d || B.border != -1) {
            const int keep = rec->pattern.code;
            qqsclr(rec, B.border != -1 ? B.border : qqfgclr(rec));
            qqshdp(rec, 0);
            qqarea(rec, fx, fy, 4);
            if (look3d) {
                qqarea(rec, sx, sy, 4);
                qqarea(rec, tx, ty, 4);
            }
            qqsclr(rec, face_colour);
            qqshdp(rec, keep);
        }
        // Drawn after the faces and borders, which would otherwise cover the number.
        if (B.lab_type != 0) {
            set_colour(rec, B.lab_colour);
            dnumqq(rec, value, ndig, round_plot(lx + H / 4.0f), round_plot(ly + H / 4.0f));
            qqsclr(rec, face_colour);
        }
        // The regions are added after the bar and its label are drawn; added earlier, they would
        // apply to the bar's own drawing too.
        if (rec->shield.automatic[TVX_SHIELD_BARS - 1] != 0) {
            qqstrk(rec);
            rec->shield.source = TVX_SHIELD_BARS;
            // A bar may run left or down, so the corner is taken from the smaller coordinates.
            // Both edges count: from 100 to 140 is 41 units.
            const int x0 = std::min(fx[0], fx[2]), y0 = std::min(fy[0], fy[2]);
            // The region routines take page coordinates.
            shlrec(x0, jqqyvl(rec, y0), std::abs(fx[2] - fx[0]) + 1, std::abs(fy[2] - fy[0]) + 1);
            if (look3d) {
                int py[4], qy[4];
                for (int k = 0; k < 4; k++) {
                    py[k] = jqqyvl(rec, sy[k]);
                    qy[k] = jqqyvl(rec, ty[k]);
                }
                shlpol(sx, py, 4);
                shlpol(tx, qy, 4);
            }
            rec->shield.source = 0;
        }
    }
    sclpax(rec, 1);
    // Selects the pattern for the next call, counted from 1: after call 1 it is entry 2, after
    // call 29 entry 30, and after call 30 entry 1 again.
    int k = (B.calls + 1) % 30;
    if (k == 0) k = 30;
    qqshdp(rec, C.pattern_cycle[k - 1]);
    if (B.change == 1 || B.change == 3) qqsclr(rec, colour);
    // The group is complete, so the next call starts again at the first place in the slot.
    if (B.member >= B.per_group) B.member = 0;
}

// Case-blind comparison of the first four characters with "WIDT".
bool is_width(const char *s)
{
    // Only the first four characters count, so "width" matches. The test for the end of the string
    // comes first, so a shorter string is not read past its end.
    static const char want[] = "WIDT";
    if (s == nullptr) return false;
    for (int i = 0; i < 4; i++) {
        if (s[i] == '\0' || std::toupper(static_cast<unsigned char>(s[i])) != want[i]) return false;
    }
    return true;
}

}  // namespace

// Both pos and v1 may be overwritten by draw_bars, depending on the barpos settings, so callers
// must pass arrays they can give up.
void vbars(glbvar *rec, float *x, float *y1, float *y2, int n) { draw_bars(rec, x, y1, y2, n, false); }

void hbars(glbvar *rec, float *y, float *x1, float *x2, int n) { draw_bars(rec, y, x1, x2, n, true); }

extern "C" {

void bars(float *xray, float *y1ray, float *y2ray, int n)
{
    glbvar *rec = jqqlev(2, 3, "BARS");
    if (rec == nullptr) return;
    if (jqqval(n, 1, 32000) != 0 || xray == nullptr || y1ray == nullptr || y2ray == nullptr) return;
    // Switched on only after all checks, so the returns above cannot leave it on. draw_bars
    // returns here even when it refuses the data.
    rec->area.user_coord = 1;
    if (rec->bars.type == 0 || rec->bars.type == 2)
        vbars(rec, xray, y1ray, y2ray, n);
    else
        hbars(rec, xray, y1ray, y2ray, n);
    rec->area.user_coord = 0;
}

// Draws each box as the three faces turned towards the view point. The faces are collected in the
// depth-sort buffer and come out together in dbffin, so the order of the boxes in the arrays need
// not follow their distance.
void bars3d(const float *xray, const float *yray, const float *z1ray, const float *z2ray, const float *xwray,
            const float *ywray, const int *icray, int n)
{
    glbvar *rec = jqqlev(3, 3, "BARS3D");
    if (rec == nullptr) return;
    if (rec->axsys.type != 3) {
        warnin(35);
        return;
    }
    if (n < 1) {
        warni1(2, n);
        return;
    }
    if (xray == nullptr || yray == nullptr || z1ray == nullptr || z2ray == nullptr || xwray == nullptr ||
        ywray == nullptr || icray == nullptr)
        return;
    // The scaling of the 3-D box system: start, end, first label, step per axis.
    const float (*B)[4] = rec->plot3d.box_scl;
    const bool lx = rec->axdraw.log[0] != 0, ly = rec->axdraw.log[1] != 0, lz = rec->axdraw.log[2] != 0;
    if (jqqlgx(rec, xray, n, 1) != 0 || jqqlgx(rec, yray, n, 2) != 0) return;
    if (lz) {
        for (int i = 0; i < n; i++) {
            // Written as a negated test so that NaN is refused together with zero and negative
            // values, before any logarithm is taken.
            if (!(z1ray[i] > 0.0f) || !(z2ray[i] > 0.0f)) {
                warnin(27);
                return;
            }
        }
    }
    chksc3(rec, xray, yray, z1ray, n);
    chksc3(rec, xray, yray, z2ray, n);

    // Kept for the end of the routine. The returns that follow happen before any of these settings
    // is changed, so they have nothing to restore.
    const int colour = rec->colour.current, pattern = rec->pattern.code, outline = rec->plot3d.poly_outline;
    // Three faces are reserved per box, and 3 * n must not overflow an int.
    if (n > 2147483647 / 3) {
        warnin(53);
        return;
    }
    int status = 0;
    dbfini(4, 3 * n, &status);
    if (status != 0) return;
    rec->plot3d.poly_outline = 1;
    qqshdp(rec, 16);
    sclpax(rec, 0);
    rec->legend.entry_filled = 1;

    // One legend entry per colour, in the order of first appearance.
    std::vector<int> seen;
    // A colour of -1 counts as the current colour. With current colour 7, the list 5, -1, 5, 7
    // gives two entries, 5 and then 7.
    for (int i = 0; i < n; i++) {
        const int c = icray[i] == -1 ? colour : icray[i];
        bool known = false;
        for (int v : seen) known = known || v == c;
        if (known) continue;
        seen.push_back(c);
        qqsclr(rec, c);
        slegnd(rec, static_cast<int>(seen.size()));
    }
    qqsclr(rec, colour);

    // Only the signs of the view point matter. Together with the choices in the loop they make x2
    // and y1 the sides facing the viewer: a view point with positive X and negative Y is quadrant
    // 1, with the side face at x + hx and the front face at y - hy.
    const float *vp = rec->plot3d.view_point;
    int quadrant;
    if (vp[0] >= 0.0f)
        quadrant = vp[1] < 0.0f ? 1 : 2;
    else
        quadrant = vp[1] >= 0.0f ? 3 : 4;
    // On an axis that runs backwards the half width changes sign, so that adding it still moves
    // towards the end of the axis.
    const float sx = B[0][1] < B[0][0] ? -1.0f : 1.0f;
    const float sy = B[1][1] < B[1][0] ? -1.0f : 1.0f;
    auto inside = [](float v, float a, float e) { return a <= e ? (v >= a && v <= e) : (v >= e && v <= a); };
    auto limit = [](float v, float a, float e) {
        const float lo = a < e ? a : e, hi = a < e ? e : a;
        return v < lo ? lo : (v > hi ? hi : v);
    };
    auto user = [](float v, bool log) { return log ? std::pow(10.0f, v) : v; };
    for (int i = 0; i < n; i++) {
        // Logarithmic axes are handled in exponents, so widths there are in decades: x = 100 with
        // width 1 becomes 2 plus or minus 0.5, about 31.6 to 316 in user values.
        float x = lx ? std::log10(xray[i]) : xray[i];
        float y = ly ? std::log10(yray[i]) : yray[i];
        if (!inside(x, B[0][0], B[0][1]) || !inside(y, B[1][0], B[1][1])) break;
        float z1 = lz ? std::log10(z1ray[i]) : z1ray[i], z2 = lz ? std::log10(z2ray[i]) : z2ray[i];
        // Values beyond the Z axis are cut to its limits, so a box that is too tall is drawn up to
        // the edge.
        z1 = limit(z1, B[2][0], B[2][1]);
        z2 = limit(z2, B[2][0], B[2][1]);
        const float hx = std::fabs(xwray[i]) / 2.0f * sx, hy = std::fabs(ywray[i]) / 2.0f * sy;
        float x1 = quadrant <= 2 ? x - hx : x + hx, x2 = quadrant <= 2 ? x + hx : x - hx;
        float y1 = (quadrant == 1 || quadrant == 4) ? y - hy : y + hy;
        float y2 = (quadrant == 1 || quadrant == 4) ? y + hy : y - hy;
        // The sides are cut to the axis in exponents first and only then turned back into user
        // values, which the faces are built from.
        x1 = user(limit(x1, B[0][0], B[0][1]), lx);
        x2 = user(limit(x2, B[0][0], B[0][1]), lx);
        y1 = user(limit(y1, B[1][0], B[1][1]), ly);
        y2 = user(limit(y2, B[1][0], B[1][1]), ly);
        const float u1 = user(z1, lz), u2 = user(z2, lz);
        const int c = icray[i] == -1 ? colour : icray[i];
        auto face = [&](const float (*p)[3]) {
            float fx[4], fy[4], fz[4];
            for (int k = 0; k < 4; k++) qqpos3(rec, p[k][0], p[k][1], p[k][2], &fx[k], &fy[k], &fz[k]);
            qqds3d(rec, fx, fy, fz, 4, c);
        };
        const float front[4][3] = {{x1, y1, u1}, {x2, y1, u1}, {x2, y1, u2}, {x1, y1, u2}};
        const float side[4][3] = {{x2, y1, u1}, {x2, y2, u1}, {x2, y2, u2}, {x2, y1, u2}};
        // Seen from above, the cap is at the end value; seen from below, it is at the start value.
        const float zc = vp[2] >= 0.0f ? u2 : u1;
        const float cap[4][3] = {{x1, y1, zc}, {x2, y1, zc}, {x2, y2, zc}, {x1, y2, zc}};
        face(front);
        face(side);
        face(cap);
    }
    // The faces were queued with their own colour numbers, so the current colour can now be
    // changed to the border or foreground colour before dbffin closes what dbfini opened.
    qqsclr(rec, rec->bars.border != -1 ? rec->bars.border : qqfgclr(rec));
    dbffin(rec, 4);
    sclpax(rec, 1);
    rec->plot3d.poly_outline = outline;
    qqsclr(rec, colour);
    qqshdp(rec, pattern);
}

// A positive gap is a fraction of the bar width, one of 0 or less an absolute distance in plot
// units; split_slot tells them apart by the sign.
void bargrp(int n, float gap)
{
    glbvar *rec = chkini("BARGRP");
    if (jqqval(n, 1, 30) != 0) return;
    rec->bars.per_group = n;
    rec->bars.group_gap = gap;
}

// jqqind gives the keyword's place in the list counted from 1, and 0 leaves the settings alone.
// Either setting makes draw_bars write into the caller's arrays.
void barpos(const char *keyword)
{
    glbvar *rec = chkini("BARPOS");
    const int i = jqqind("NONE+TICK+AXIS+BOTH", 4, keyword);
    if (i == 0) return;
    rec->bars.at_ticks = (i == 2 || i == 4) ? 1 : 0;
    rec->bars.on_axis = (i == 3 || i == 4) ? 1 : 0;
}

// -1 means no border for flat bars; bars with the 3-D look and 3-D boxes then use the foreground
// colour.
void barbor(int colour)
{
    glbvar *rec = chkini("BARBOR");
    if (jqqval(colour, -1, 255) == 0) rec->bars.border = colour;
}

// Front face, face along the bar and end face, in that order. All three are checked before the
// first is stored, so a bad value changes none of them.
void barclr(int c1, int c2, int c3)
{
    glbvar *rec = chkini("BARCLR");
    if (jqqval(c1, -1, 255) != 0 || jqqval(c2, -1, 255) != 0 || jqqval(c3, -1, 255) != 0) return;
    rec->bars.colours[0] = c1;
    rec->bars.colours[1] = c2;
    rec->bars.colours[2] = c3;
}

// The second argument names the property and is tested first; the mode is stored as 0 for equal
// widths and 1 for widths by neighbour distance.
void barmod(const char *mode, const char *option)
{
    glbvar *rec = chkini("BARMOD");
    if (!is_width(option)) {
        warnc1(2, option != nullptr ? option : "");
        return;
    }
    const int i = jqqind("FIXE+VARI", 2, mode);
    if (i != 0) rec->bars.width_mode = i - 1;
}

// The angle is in degrees. A depth below the scaling tolerance selects the bar's own width as its
// depth.
void baropt(float depth, float angle)
{
    glbvar *rec = chkini("BAROPT");
    rec->bars.depth = depth;
    rec->bars.depth_angle = angle;
}

// Stored as 0 to 3: odd numbers are horizontal, 2 and above have the 3-D look. bars and draw_bars
// depend on this order of keywords.
void bartyp(const char *keyword)
{
    glbvar *rec = chkini("BARTYP");
    const int i = jqqind("VERT+HORI+3DVE+3DHO", 4, keyword);
    if (i != 0) rec->bars.type = i - 1;
}

// Stored as 0 to 3, where 3 means both; draw_bars tests for 1 or 3 for the colour and 2 or 3 for
// the pattern.
void chnbar(const char *keyword)
{
    glbvar *rec = chkini("CHNBAR");
    const int i = jqqind("NONE+COLO+PATT+BOTH", 4, keyword);
    if (i != 0) rec->bars.change = i - 1;
}

}  // extern "C"
