// Pie charts: a whole chart in one call, with segments proportional to the
// absolute values, exploded segments, a flat or a 3-D look with side walls,
// and label boxes inside the segments or outside with connectors; the
// label boxes, the value text, the side wall, the per-segment hook and the
// pie settings.
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "charts/charts.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// Each value becomes an angular range, an offset and a label, which are then painted as a segment
// with an optional side wall and border. piegrf drives this: it sets up the axes through graf,
// sums the absolute values and hands the end angle of one segment on as the start of the next.
// boxsiz and boxdrw both take their text from box_lines, so measured and drawn labels agree only
// when given the same arguments. The setters at the end store options in the shared record and
// must run before piegrf to affect a chart.
int round_plot(float v) { return itrunc(v > 0.0f ? v + 0.5f : v - 0.5f); }

// The text lines of a label box, top to bottom.
std::vector<std::string> box_lines(glbvar *rec, const char *cbuf, int nlin, int iseg, float xdat, float xper)
{
    std::vector<std::string> lines;
    const tvx_legend &g = rec->legend;
    if (cbuf != nullptr && nlin > 0 && g.line_len > 0) {
        for (int j = 0; j < nlin; j++) {
            const long li = static_cast<long>(iseg - 1) * nlin + j;
            if (li < 0 || li >= g.nlines) continue;
            const char *p = cbuf + li * g.line_len;
            // li counts from 0, while legend_line_length is given the number counted from 1.
            int n = legend_line_length(rec, cbuf, static_cast<int>(li) + 1);
            while (n > 0 && p[n - 1] == ' ') n--;
            // A line of blanks is dropped altogether, so it takes up no height in the box.
            if (n > 0) lines.emplace_back(p, static_cast<size_t>(n));
        }
    }
    const tvx_bars &b = rec->bars;
    char buf[TVX_VALUE_LINE];
    // The value text follows the lines of the buffer. Type 3 gives two lines, and only the first
    // of them, the data value, carries the texts set by pielab.
    switch (b.pie_lab_type) {
    case 1:
        bldstr(buf, sizeof buf, b.pie_before, b.pie_after, xper, b.pie_lab_pct_digits, 1);
        lines.emplace_back(buf);
        break;
    case 2:
        bldstr(buf, sizeof buf, b.pie_before, b.pie_after, xdat, b.pie_lab_data_digits, 0);
        lines.emplace_back(buf);
        break;
    case 3:
        bldstr(buf, sizeof buf, b.pie_before, b.pie_after, xdat, b.pie_lab_data_digits, 0);
        lines.emplace_back(buf);
        bldstr(buf, sizeof buf, "", "", xper, b.pie_lab_pct_digits, 1);
        lines.emplace_back(buf);
        break;
    default: break;
    }
    return lines;
}

// A null pointer and an empty string count as blank too, so bldstr adds neither text nor
// separating space for an unset field.
bool blank(const char *s)
{
    if (s == nullptr) return true;
    for (; *s != '\0'; s++)
        if (*s != ' ') return false;
    return true;
}

// Polar form of an ellipse, with t in radians and both radii non-zero: for ra = 100 and rb = 50 it
// gives 100 at t = 0 and 50 at a right angle.
float ellipse_radius(float t, float ra, float rb)
{
    const float c = std::cos(t), s = std::sin(t);
    return 1.0f / std::sqrt(c * c / (ra * ra) + s * s / (rb * rb));
}

// Distance of an angle (degrees) from the nearest of 0, 180 and 360.
float from_horizontal(float m)
{
    // fmod keeps the sign, so negative angles are shifted first: -30 becomes 330, whose distances
    // are 330, 150 and 30, and the result is 30.
    float a = std::fmod(m, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return std::fmin(std::fmin(std::fabs(a), std::fabs(a - 180.0f)), std::fabs(a - 360.0f));
}

}  // namespace

// Trailing blanks of left are cut and replaced by one space. With left "Sum  ", a number text of
// 12.5 and percent set, the result is "Sum 12.5% "; the blank after the number stays even without
// a right text and counts in the measured width.
void bldstr(char *buf, int size, const char *left, const char *right, float value, int ndig, int percent)
{
    if (buf == nullptr || size < 1) return;
    std::string s;
    if (!blank(left)) {
        std::string l(left);
        while (!l.empty() && l.back() == ' ') l.pop_back();
        s += l + " ";
    }
    char number[TVX_VALUE_LINE];
    fcha(value, ndig, number);
    s += number;
    s += percent != 0 ? "% " : " ";
    if (!blank(right)) s += right;
    // Text that is too long is cut to size - 1 characters, which leaves room for the terminating
    // zero.
    const size_t n = s.size() < static_cast<size_t>(size - 1) ? s.size() : static_cast<size_t>(size - 1);
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
}

// The height is one text height plus the line steps between lines, plus a quarter step at top and
// bottom, plus the frame on both sides. Two lines with height 30, spacing 1.5 and no frame give 30
// + 1.5 * 45 = 97.5, rounded to 98. Without any text both sizes are 0.
void boxsiz(glbvar *rec, const char *cbuf, int nlin, int iseg, float xdat, float xper, int *w, int *h)
{
    const std::vector<std::string> lines = box_lines(rec, cbuf, nlin, iseg, xdat, xper);
    *w = 0;
    *h = 0;
    if (lines.empty()) return;
    int wmax = 0;
    for (const std::string &s : lines) {
        const int len = qqnlms(rec, s.c_str());
        if (len > wmax) wmax = len;
    }
    const float H = static_cast<float>(rec->text.height), s = rec->text.line_spacing;
    const float f = static_cast<float>(rec->axdraw.frame);
    *h = round_plot(H + (static_cast<float>(lines.size()) - 0.5f) * H * s + 2.0f * f);
    *w = round_plot(static_cast<float>(wmax) + 0.5f * H * s + 2.0f * f);
}

// x and y are the upper left corner of the box, and y grows downwards. The width is passed in
// because piegrf may widen the box to that of the widest label.
void boxdrw(glbvar *rec, const char *cbuf, int nlin, int iseg, float xdat, float xper, int x, int y, int w,
            int just)
{
    const std::vector<std::string> lines = box_lines(rec, cbuf, nlin, iseg, xdat, xper);
    const int H = rec->text.height, f = rec->axdraw.frame;
    const float p = static_cast<float>(H) * rec->text.line_spacing;
    // A quarter of the line step on each side matches the half step that boxsiz adds to the width
    // and height; change both together.
    const int inset = itrunc(p / 4.0f);
    int yy = y + f + inset;
    for (const std::string &s : lines) {
        const int len = qqnlms(rec, s.c_str());
        int xx;
        if (just == 1)
            xx = x + f + inset;
        else if (just == 2)
            xx = x + w - f - inset - len;
        else
            xx = (w - len) / 2 + x;
        dtext(rec, s.c_str(), xx, yy, 0, H);
        yy += itrunc(p);
    }
}

// Builds the wall as one closed polygon: along the rim from a0 to a1, then back along the same arc
// shifted down by thick. Angles are in degrees, and a range that is empty or runs backwards draws
// nothing, so the caller must split off any wrap past 360.
void qqpie1(glbvar *rec, int xc, int yc, int ra, int rb, int thick, float a0, float a1)
{
    const float deg = rec->scale.deg;
    const float t0 = a0 * deg, t1 = a1 * deg, arc = t1 - t0;
    if (!(arc > 0.0f) || ra < 1 || rb < 1) return;
    const float big = static_cast<float>(ra > rb ? ra : rb);
    const float spacing = rec->symbol.circle_step > 0.0f ? rec->symbol.circle_step : 1.0f;
    // The cap of 900 is applied before the conversion to int. If the step setting is too coarse
    // for even one step, a step of one plot unit is tried; an arc shorter than that is left out. A
    // half circle of radius 500 with a step of 10 gives 157 steps.
    int n = itrunc(std::fmin(arc * big / spacing, 900.0f));
    if (n == 0) n = itrunc(std::fmin(arc * big, 900.0f));
    if (n == 0) return;
    if (n < 5) n = 5;
    std::vector<float> x, y;
    try {
        // The rim takes at most n + 2 points, the lower edge as many again and the closing point
        // one more, so 2n + 5 fit and the later push_back calls never need to allocate outside
        // this try block.
        x.reserve(static_cast<size_t>(2 * n + 6));
        y.reserve(static_cast<size_t>(2 * n + 6));
    } catch (const std::bad_alloc &) {
        warnin(53);
        return;
    }
    const float fa = static_cast<float>(ra), fb = static_cast<float>(rb), step = arc / static_cast<float>(n);
    auto put = [&](float t) {
        const float r = ellipse_radius(t, fa, fb);
        x.push_back(r * std::cos(t));
        // The sine is negated because plot y grows downwards while angles run counter-clockwise.
        y.push_back(-r * std::sin(t));
    };
    float t = t0;
    for (int i = 0; i <= n && t <= t1; i++, t += step) put(t);
    // Adding up step can end just short of t1, so the exact end angle is always put last, even if
    // it repeats a point.
    put(t1);
    const size_t upper = x.size();
    for (size_t i = upper; i-- > 0;) {
        x.push_back(x[i]);
        y.push_back(y[i] + static_cast<float>(thick));
    }
    x.push_back(x[0]);
    y.push_back(y[0]);
    for (size_t i = 0; i < x.size(); i++) {
        x[i] += static_cast<float>(xc);
        y[i] += static_cast<float>(yc);
    }
    const int count = static_cast<int>(x.size());
    // Outline and fill are independent, and piegrf relies on it: it calls once with the outline
    // off and again with the pattern type 0 to get only the border.
    if (rec->pattern.outline == 1) {
        strtqq(rec, x[0], y[0]);
        for (int i = 1; i < count; i++) connqq(rec, x[i], y[i]);
    }
    if (rec->pattern.type != 0) dareaf(rec, x.data(), y.data(), count);
}

extern "C" {

// The per-segment hook: a program that defines its own usrpie takes the
// place of this one and may change the segment before it is drawn.
__attribute__((weak, noinline)) void usrpie(int, float, float, int *, int *, float *, int *, int *, int *) {}

// Negative values count with their absolute size but are always moved outwards, and their sign is
// kept in the label and in the percentage given to usrpie. Colour and pattern are put back at the
// end.
void piegrf(const char *cbuf, int nlin, const float *xray, int n)
{
    glbvar *rec = jqqlev(1, 1, "PIEGRF");
    if (rec == nullptr) return;
    rec->legend.entry_filled = 1;
    if (n < 1) {
        warni1(2, n);
        return;
    }
    if (xray == nullptr) return;
    if (nlin < 0) nlin = 0;
    tvx_axdraw &A = rec->axdraw;
    const int no_axes = A.no_axes;
    // The changed setting is meant for the graf call alone; it is put back before the level check,
    // so a failing graf does not leave it behind.
    A.no_axes = 2;
    // The axis system's own warnings name GRAF; the pie's name PIEGRF.
    char routine[sizeof rec->msg.routine];
    std::memcpy(routine, rec->msg.routine, sizeof routine);
    graf(0.0f, 5.0f, 0.0f, 1.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    std::memcpy(rec->msg.routine, routine, sizeof routine);
    A.no_axes = no_axes;
    if (rec->base.level != 2) return;
    rec->legend.entry_filled = 1;
    // pos_y is the lower edge of the axis area, so the centre lies half a length above it, at a
    // smaller y.
    const int cx = A.pos_x + A.len[0] / 2, cy = A.pos_y - A.len[1] / 2;
    const int r = (A.len[0] < A.len[1] ? A.len[0] : A.len[1]) / 2;

    float sum = 0.0f;
    for (int i = 0; i < n; i++) sum += std::fabs(xray[i]);
    // Written as a negated test so that a NaN sum is refused as well as a sum of zero; isfinite
    // catches overflow.
    if (!(sum > rec->scale.eps) || !std::isfinite(sum)) {
        warnin(29);
        return;
    }
    const tvx_bars &B = rec->bars;
    const int colour = rec->colour.current, pattern = rec->pattern.code;
    const bool labelled = nlin != 0 || B.pie_lab_type != 0;
    const bool three_d = B.pie_type == 1;
    const float tol = rec->scale.eps, pi = rec->scale.pi, deg = rec->scale.deg;
    const int f = A.frame;

    int wmax = 0;
    // With label position 2 all boxes share the width of the widest, which has to be known before
    // the first one is drawn.
    if (B.pie_lab_pos == 2 && labelled) {
        for (int i = 1; i <= n; i++) {
            int w = 0, h = 0;
            boxsiz(rec, cbuf, nlin, i, xray[i - 1], 100.0f * xray[i - 1] / sum, &w, &h);
            if (w > wmax) wmax = w;
        }
    }

    // The first segment is centred on angle 0, pointing right. Values 1, 1 and 2 give a start of
    // 360 - 45 = 315 and the ranges 315 to 45, 45 to 135 and 135 to 315.
    float a0 = 360.0f - 180.0f * std::fabs(xray[0]) / sum;
    float area = 0.0f;
    for (int i = 1; i <= n; i++) {
        // Colours and patterns repeat after 30 segments: 30 stays 30 and 31 becomes 1.
        const int k = i % 30 == 0 ? 30 : i % 30;
        const float v = xray[i - 1], share = std::fabs(v) / sum;
        // The colour cycle takes precedence over the colours of pieclr, in which -1 stands for the
        // colour that was current on entry.
        if (B.pie_change == 1 || B.pie_change == 3)
            qqsclr(rec, rec->curve.colour_cycle[k - 1]);
        else if (B.pie_ncolours > 0)
            qqsclr(rec, B.pie_top[k - 1] == -1 ? colour : B.pie_top[k - 1]);
        if (B.pie_change == 2 || B.pie_change == 3) qqshdp(rec, rec->curve.pattern_cycle[k - 1]);

        float a1 = a0 + 360.0f * share;
        float h = (a1 - a0) / 2.0f;
        float m = a0 + h;
        int rs = r, rb = r;
        int off = (B.pie_explode != 0 || v < 0.0f) ? round_plot(0.08f * static_cast<float>(r)) : 0;
        int nvy = 0, idrw = 1, iann = 1;
        // The hook can change the radius, offset, middle angle, vertical label shift and the two
        // draw flags. In the 3-D look m is computed again below, so a changed m acts only in the
        // flat look.
        usrpie(i, v, 100.0f * v / sum, &rs, &off, &m, &nvy, &idrw, &iann);
        // The hook may return any radius; a value below 1 would lead to divisions by zero further
        // down.
        if (rs < 1) rs = 1;
        rb = rs;
        slegnd(rec, k);

        int d = 0;
        if (three_d) {
            const float va = B.pie_angle;
            const float fv = va <= 45.0f ? va : 90.0f - va;
            // The view angle flattens the circle: at 90 degrees rb equals rs, and at 45 the factor
            // is 0.707 + 0.09, so rs = 500 gives rb = 398.
            rb = itrunc(static_cast<float>(rs) * (std::sqrt(va / 90.0f) + fv / 500.0f));
            if (rb < 1) rb = 1;
            const float fr = static_cast<float>(rs), frb = static_cast<float>(rb);
            // Shares are kept as areas of the ellipse, since equal angles would not cover equal
            // areas. area is the part swept since angle 0, so the first segment, centred there,
            // adds only half.
            area += fr * pi * frb * share * (i == 1 ? 0.5f : 1.0f);
            // A sector of area S has the ellipse parameter 2S / (rs * rb); acos folds it into 0 to
            // pi, atan2 turns it into a true angle, and the next line mirrors it for the lower
            // half. With rb half of rs and a first share of 0.25 the parameter is 45 degrees and
            // the angle 26.6, so that segment runs from 333.4 to 26.6.
            const float t = std::acos(std::cos(2.0f * area / (fr * frb)));
            float e = std::atan2(frb * std::sin(t), fr * std::cos(t)) / deg;
            if (area > pi * fr * frb / 2.0f) e = 360.0f - e;
            a1 = e;
            if (i == 1) {
                a0 = 360.0f - e;
                h = e;
            } else {
                h = (e - a0) / 2.0f;
            }
            m = a0 + h;
            d = itrunc(fr * B.pie_thick);
        }
        const float mr = m * deg;
        const float rho = three_d ? ellipse_radius(mr, static_cast<float>(rs), static_cast<float>(rb))
                                  : static_cast<float>(rs);
        const float L = rho + 20.0f;
        const int dx = itrunc(static_cast<float>(off) * std::cos(mr)), dy = -itrunc(static_cast<float>(off) * std::sin(mr));
        const int sx = cx + dx, sy = cy + dy;

        bool inside_box = false;
        if (labelled && iann == 1) {
            int bw = 0, bh = 0;
            boxsiz(rec, cbuf, nlin, i, v, 100.0f * v / sum, &bw, &bh);
            int bx = 0, by = 0;
            if (B.pie_lab_pos == 0) {
                // q is the radius of a circle that fits into the segment. For a half opening h
                // below 90 it is the incircle of the triangle formed by the two sides and the
                // tangent at the rim: rs = 500 and h = 45 give s = 707, base = 1000, u = 1207 and
                // q = 207. The two special cases avoid the division by a cosine near 0 and give a
                // full circle the whole radius.
                float q;
                const float hr = h * deg;
                if (std::fabs(h - 90.0f) < tol) {
                    q = 0.5f * static_cast<float>(rs);
                } else if (std::fabs(h - 180.0f) < tol) {
                    q = static_cast<float>(rs);
                } else {
                    const float s = std::fabs(static_cast<float>(rs) / std::cos(hr));
                    const float base = 2.0f * s * std::sin(hr);
                    const float u = (2.0f * s + base) / 2.0f;
                    q = std::sqrt((u - s) * (u - s) * (u - base) / u);
                    if (!std::isfinite(q)) q = 0.0f;
                }
                // The box fits if its diagonal is no longer than the circle's diameter; otherwise
                // the label goes outside even though inside was chosen. For q = 207 a box of 300
                // by 200, diagonal 361, fits.
                if (std::sqrt(static_cast<float>(bw) * bw + static_cast<float>(bh) * bh) <= 2.0f * q) {
                    bx = sx + itrunc(std::cos(mr) * (rho - q)) - bw / 2;
                    by = sy - itrunc(std::sin(mr) * (rho - q)) - bh / 2;
                    inside_box = true;
                }
            }
            const bool left_side = [&] {
                float a = std::fmod(m, 360.0f);
                // Angle 0 is turned into 360, which belongs to the right side; straight up also
                // counts as right and straight down as left.
                if (a <= 0.0f) a += 360.0f;
                return a > 90.0f && a <= 270.0f;
            }();
            int px = 0, py = 0, qx = 0, qy = 0;
            if (!inside_box) {
                if (B.pie_lab_pos == 2) bw = wmax;
                // The connector bends at p, 100 units beyond the rim, and ends at q, 20 units
                // beyond it.
                px = sx + itrunc(std::cos(mr) * (L + 80.0f));
                py = sy - itrunc(std::sin(mr) * (L + 80.0f));
                qx = sx + itrunc(std::cos(mr) * L);
                qy = sy - itrunc(std::sin(mr) * L);
                float ma = std::fmod(m, 360.0f);
                if (ma < 0.0f) ma += 360.0f;
                // In the lower half the side wall hangs below the rim, so label and connector move
                // down by its thickness, or by half of it close to the horizontal.
                if (three_d && ma > 180.0f + tol && ma < 360.0f - tol) {
                    const int down = (std::fabs(ma - 180.0f) <= 5.0f || std::fabs(ma - 360.0f) <= 5.0f) ? d / 2 : d;
                    py += down;
                    qy += down;
                }
                const float fh = from_horizontal(m);
                const int run = fh <= 10.0f ? 40 : (fh <= 30.0f ? 160 / 3 : 80);
                // Position 2 puts the boxes 120 units beyond the segment's radius whatever the
                // angle; otherwise the box follows the bend point at the distance run.
                if (left_side)
                    bx = B.pie_lab_pos == 2 ? sx - rs - 40 - 80 - bw : px - bw - run;
                else
                    bx = B.pie_lab_pos == 2 ? sx + rs + 40 + 80 : px + run;
                by = py - bh / 2 + nvy;
            }
            int just = 0;
            // Codes 4 and 5 depend on the side: for an outside box, 4 sets the text at the edge
            // away from the pie and 5 at the edge next to it.
            switch (B.pie_lab_just) {
            case 1: just = 1; break;
            case 2: just = 2; break;
            case 4: just = left_side ? 1 : 2; break;
            case 5: just = left_side ? 2 : 1; break;
            default: just = 0; break;
            }
            const int seg_colour = rec->colour.current;
            if (B.pie_lab_colour != -1) qqsclr(rec, B.pie_lab_colour);
            boxdrw(rec, cbuf, nlin, i, v, 100.0f * v / sum, bx, by, bw, just);
            // An inside label is written before its segment is filled, so its rectangle, less the
            // frame, goes to qqblrc first; shlres(1) follows once the fill is done.
            if (inside_box) {
                qqblrc(rec, bx + f, by + f, bw - 2 * f, bh - 2 * f);
            } else {
                dframe(rec, bx, by, bw, bh, f, 0);
                const int ex = left_side ? bx + bw : bx, ey = py + nvy;
                if (B.pie_vec_kind == 1) {
                    qqvect(rec, ex, ey, qx, qy, B.pie_vec_code);
                } else if (B.pie_vec_kind == 0) {
                    qqvect(rec, px, py, qx, qy, B.pie_vec_code);
                    lineqq(rec, ex, ey, px, py);
                }
            }
            qqstrk(rec);
            qqsclr(rec, seg_colour);
        }

        if (a1 > 360.0f) a1 -= 360.0f;
        // A segment that holds more than half of the sum is never empty:
        // with a single value it starts and ends at the same angle.
        const bool empty = (std::fabs(a0 - a1) <= 0.1f && share < 0.5f) || (i == 1 && std::fabs(a0 - 360.0f) <= 0.1f);
        if (idrw == 1 && !empty) {
            // Fill and border are painted in two passes so that the border can have its own
            // colour: the outline is off in the first and the pattern type is 0 in the second. A
            // flat pie without a border colour needs one pass only.
            const bool outlined = three_d || B.pie_border != -1;
            const int outline = rec->pattern.outline;
            if (outlined) rec->pattern.outline = 0;
            elpsln(rec, sx, sy, rs, rb, a0, a1, 0.0f, 1, 1);
            if (inside_box) shlres(1);
            float s0 = 0.0f, s1 = 0.0f;
            bool wall = false;
            if (three_d) {
                // Only the front, from 180 to 360 degrees, shows a wall, so the range is clipped
                // to it. A segment from 153.4 to 333.4 gets 180 to 333.4; one from 333.4 to 26.6
                // wraps and gets 333.4 to 360.
                const bool wraps = a1 <= a0;
                s0 = a0 > 180.0f + tol ? a0 : 180.0f;
                s1 = (!wraps && a1 > 180.0f) ? a1 : 360.0f;
                wall = wraps || a0 > 180.0f || a1 > 180.0f;
                if (wall) {
                    const int seg_colour = rec->colour.current;
                    const int side = B.pie_ncolours > 0 ? B.pie_side[k - 1] : -1;
                    if (side != -1) qqsclr(rec, side);
                    qqpie1(rec, sx, sy, rs, rb, d, s0, s1);
                    qqsclr(rec, seg_colour);
                }
            }
            if (outlined) {
                const int seg_colour = rec->colour.current, type = rec->pattern.type;
                qqsclr(rec, B.pie_border != -1 ? B.pie_border : qqfgclr(rec));
                rec->pattern.outline = outline;
                rec->pattern.type = 0;
                elpsln(rec, sx, sy, rs, rb, a0, a1, 0.0f, 1, 1);
                if (wall) qqpie1(rec, sx, sy, rs, rb, d, s0, s1);
                qqstrk(rec);
                rec->pattern.type = type;
                qqsclr(rec, seg_colour);
            }
            rec->pattern.outline = outline;
        } else if (inside_box) {
            // The call that pairs with qqblrc is also needed when the segment itself is not drawn.
            shlres(1);
        }
        if (rec->shield.automatic[TVX_SHIELD_PIE - 1] != 0) {
            qqstrk(rec);
            rec->shield.source = TVX_SHIELD_PIE;
            shlpie(sx, jqqyvl(rec, sy), rs, a0, a1);
            rec->shield.source = 0;
        }
        // This also happens for segments that were skipped, so the following ones keep their
        // places.
        a0 = a1;
    }
    qqsclr(rec, colour);
    qqshdp(rec, pattern);
}

// With -1 a flat pie gets no separate border pass, and a 3-D pie uses the foreground colour.
void piebor(int colour)
{
    glbvar *rec = chkini("PIEBOR");
    if (jqqval(colour, -1, 255) == 0) rec->bars.pie_border = colour;
}

// Valid pairs are stored even when others are refused, but the count changes only if all are
// valid. An n of 0 switches these colours off; a side colour of -1 leaves the wall in the colour
// of its segment.
void pieclr(const int *ic1, const int *ic2, int n)
{
    glbvar *rec = chkini("PIECLR");
    if (jqqval(n, 0, 30) != 0) return;
    if (n > 0 && (ic1 == nullptr || ic2 == nullptr)) return;
    bool all = true;
    for (int i = 0; i < n; i++) {
        const int bad = jqqval(ic1[i], -1, 255) + jqqval(ic2[i], -1, 255);
        if (bad != 0) {
            all = false;
            continue;
        }
        rec->bars.pie_top[i] = ic1[i];
        rec->bars.pie_side[i] = ic2[i];
    }
    if (all) rec->bars.pie_ncolours = n;
}

void pieexp(void) { chkini("PIEEXP")->bars.pie_explode = 1; }

void pielab(const char *text, const char *where)
{
    glbvar *rec = chkini("PIELAB");
    const int i = jqqind("LEFT+RIGH", 2, where);
    if (i == 0) return;
    char *field = i == 1 ? rec->bars.pie_before : rec->bars.pie_after;
    // Clearing 21 bytes and copying at most 20 keeps the field terminated; a null text just
    // empties it.
    std::memset(field, 0, 21);
    if (text != nullptr) std::memcpy(field, text, strnlen(text, 20));
}

// The two values are checked separately, so a bad one leaves its old setting and does not stop the
// other. The thickness is a factor of the radius: 0.2 with a radius of 500 makes a wall 100 units
// deep.
void pieopt(float xthick, float angle)
{
    glbvar *rec = chkini("PIEOPT");
    if (angle > 0.0f && angle <= 90.0f)
        rec->bars.pie_angle = angle;
    else
        warnin(2);
    if (xthick > 0.0f && std::isfinite(xthick))
        rec->bars.pie_thick = xthick;
    else
        warnin(2);
}

void pietyp(const char *keyword)
{
    glbvar *rec = chkini("PIETYP");
    const int i = jqqind("2D  +3D  ", 2, keyword);
    if (i != 0) rec->bars.pie_type = i - 1;
}

// Line code and connector kind are also accepted independently. The kinds are stored as 0 for a
// bent, 1 for a straight and 2 for no connector, the values piegrf tests.
void pievec(int ivec, const char *keyword)
{
    glbvar *rec = chkini("PIEVEC");
    if (jqqval(ivec, 0, 9999) == 0) rec->bars.pie_vec_code = ivec;
    const int i = jqqind("BROK+STRA+NONE", 3, keyword);
    if (i != 0) rec->bars.pie_vec_kind = i - 1;
}

// Stored as 0 to 3, so piegrf changes colours for 1 and 3 and patterns for 2 and 3.
void chnpie(const char *keyword)
{
    glbvar *rec = chkini("CHNPIE");
    const int i = jqqind("NONE+COLO+PATT+BOTH", 4, keyword);
    if (i != 0) rec->bars.pie_change = i - 1;
}

}  // extern "C"
