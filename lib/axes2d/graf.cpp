// The rectangular 2-D axis system: graf opens it (scaling check, storage,
// placement, background, axes and frame), endgrf closes it. daxis draws one
// axis with its line, ticks (markx), labels (labelx) and name (namex); it
// serves every axis system of the library.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "axes2d/axes2d.h"
#include "kernel/device.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

// Converting a double outside the int range is undefined in C++, so NaN becomes 0 and large values
// stop at 1e9 in size. Positions and counts computed from extreme scalings pass through here.
int axis_trunc(double v)
{
    if (!(v == v)) return 0;
    if (v > 1.0e9) return 1000000000;
    if (v < -1.0e9) return -1000000000;
    return static_cast<int>(v);
}

// Limits a number of steps to the axis length in plot units, which bounds the loops over ticks and
// labels: a tiny step asking for 1000000 ticks on an axis of 1000 units gets 1000. The sign is
// kept, so a count may be negative and its loop then empty.
int axis_count(double v, int length)
{
    const int limit = length > 1 ? length : 1;
    const int n = axis_trunc(v);
    if (n > limit) return limit;
    if (n < -limit) return -limit;
    return n;
}

namespace {

enum TickPos { kLabe = 0, kReve = 1, kCent = 2 };
enum LabelType { kNone = 0, kExp = 2, kMyla = 12, kFexp = 13, kDate = 14 };
constexpr int kClassMap = 2, kClassDate = 3;

// Rounds halves away from zero, 2.5 to 3 and -2.5 to -3. The cut goes towards zero, so each sign
// needs its own offset.
int inint(double v) { return axis_trunc(v >= 0.0 ? v + 0.5 : v - 0.5); }

// A position or distance summed in 64 bits, kept within 2^30 plot units of
// the page corner: off any page, and far enough inside the int range that
// the text and tick sizes added to it later cannot overflow.
int near_page(long long v)
{
    constexpr long long limit = 1LL << 30;
    return static_cast<int>(v < -limit ? -limit : (v > limit ? limit : v));
}

// The space ticks take on the label side: all of a major tick, half of a centred one, none for
// reversed ticks. The result has the sign settic gave tic_major, so it can be added straight to a
// position.
int tick_room(const tvx_axdraw &p, int k)
{
    if (p.ticks[k] <= 0) return 0;
    if (p.tic_pos[k] == kLabe) return p.tic_major;
    if (p.tic_pos[k] == kCent) return p.tic_major / 2;
    return 0;
}

// Trailing blanks do not count, so a name or title of blanks alone takes no room and is not drawn.
// Null counts as empty.
bool has_text(const char *s)
{
    if (s == nullptr) return false;
    size_t n = std::strlen(s);
    while (n > 0 && s[n - 1] == ' ') n--;
    return n > 0;
}

// Draws one side of the rectangle with the side's reduced parameter set.
void draw_side(glbvar *rec, int side, int axis, int dside, int x, int y)
{
    tvx_axdraw &p = rec->axdraw;
    const float *s = axis == 1 ? rec->axsys.x_scl : rec->axsys.y_scl;
    const int k = axis - 1;
    // The two sgrafp calls form a pair: the first puts the reduced settings into rec, the second
    // swaps the user's back. daxis must run between them, as it reads line, ticks, label type and
    // name from rec.
    sgrafp(rec, side, 0);
    daxis(rec, s[0], s[1], s[2], s[3], p.len[k], p.names[k], dside, x, y, p.log[k], axis);
    sgrafp(rec, side, 1);
}

// Room that one side of the axis system takes beside the axis.
int side_margin(const tvx_axdraw &p, int code, int k, int extent)
{
    // The codes build on each other: 1 is the line, 2 adds ticks, 3 labels, 4 the name. With code
    // 3, tick room 24, label distance 24 and extent 36 the margin is 84.
    int m = 0;
    if (code >= 2) m += tick_room(p, k);
    if (code >= 3 && p.lab_type[k] != kNone) m += extent + p.lab_dist[k];
    if (code == 4 && has_text(p.names[k])) m += p.name_dist[k] + p.name_height;
    return m;
}

}  // namespace

void swapqq(int *p, int *q) { std::swap(*p, *q); }

void fswapq(float *p, float *q) { std::swap(*p, *q); }

// Exchanges two buffers of size bytes by way of work, which must hold as many. The three areas
// must not overlap, because memcpy is used.
void sswapq(char *s, char *t, char *work, int size)
{
    if (size <= 0) return;
    const size_t n = static_cast<size_t>(size);
    std::memcpy(work, s, n);
    std::memcpy(s, t, n);
    std::memcpy(t, work, n);
}

// Draws from the second point to the first, so a tick is traced from its free end to its base.
void rvline(glbvar *rec, int x1, int y1, int x2, int y2) { lineqq(rec, x2, y2, x1, y1); }

namespace {

// The checks of erraxs with the axis position in 64 bits, so that graf can
// test the scaling alone at 1 - origin shift for any origin.
int axis_errors(glbvar *rec, float a, float e, float first, float step, int length, long long x, long long y)
{
    const float eps = 1.0e-35f;
    // Only equal limits, a zero step and a length below 2 make the result 1. The other checks warn
    // and let the caller go on.
    int bad = 0;
    if (std::fabs(e - a) < eps) {
        warnin(10);
        bad = 1;
    }
    if (std::fabs(step) < eps) {
        warnin(9);
        bad = 1;
    }
    if (length < 2) {
        warnin(11);
        bad = 1;
    }
    const long long px = x + rec->base.orig_x, py = y + rec->base.orig_y;
    // The position is cut to the int range just for the message; the test itself uses the full sum
    // with the page origin.
    if (px < 0) warni1(4, px < INT32_MIN ? INT32_MIN : static_cast<int>(px));
    if (py < 0) warni1(5, py < INT32_MIN ? INT32_MIN : static_cast<int>(py));
    if (rec->axsys.quiet_order != 0) return bad;
    // The first label must lie between the limits, and the step must lead from a to e: 0 to 10
    // needs a positive step, 10 to 0 a negative one. A set quiet_order skips both tests.
    if (a < e) {
        if (!(a <= first && first <= e)) warnin(12);
        if (step < 0.0f) warnin(50);
    } else {
        if (!(e <= first && first <= a)) warnin(12);
        if (step > 0.0f) warnin(50);
    }
    return bad;
}

}  // namespace

int erraxs(glbvar *rec, float a, float e, float first, float step, int length, int x, int y)
{
    return axis_errors(rec, a, e, first, step, length, x, y);
}

// Mode 0 builds the reduced settings of a side in the save fields and swaps them in; any other
// mode only swaps. There is one set of save fields, so the calls come in pairs for the same side
// and cannot be nested.
void sgrafp(glbvar *rec, int side, int mode)
{
    if (side < 1 || side > 4) return;
    tvx_axdraw &p = rec->axdraw;
    tvx_axsys &s = rec->axsys;
    const int k = (side == 1 || side == 3) ? 0 : 1;
    if (mode == 0) {
        const int code = p.sides[side - 1];
        s.save_line = p.line[k];
        s.save_ticks = p.ticks[k];
        s.save_lab_type = p.lab_type[k];
        std::memcpy(s.save_name, p.names[k], sizeof s.save_name);
        // Each part that the side's code does not reach is switched off: code 2 keeps line and
        // ticks but loses labels and name.
        if (code < 4) s.save_name[0] = '\0';
        if (code < 3) s.save_lab_type = 0;
        if (code < 2) s.save_ticks = 0;
        if (code == 0) s.save_line = 0;
    }
    std::swap(s.save_line, p.line[k]);
    std::swap(s.save_ticks, p.ticks[k]);
    std::swap(s.save_lab_type, p.lab_type[k]);
    char work[sizeof s.save_name];
    sswapq(s.save_name, p.names[k], work, static_cast<int>(sizeof work));
}

// Plot coordinates grow to the right and downwards, so side 0 makes distances positive (below or
// right) and any other side negative (above or left). Signs are set from absolute values, so
// repeated calls do no harm, and settic(rec, 0, 0) makes all of them positive.
void settic(glbvar *rec, int side, int ticpos)
{
    tvx_axdraw &p = rec->axdraw;
    const int s = side == 0 ? 1 : -1;
    for (int k = 0; k < 3; k++) {
        p.lab_dist[k] = std::abs(p.lab_dist[k]) * s;
        p.name_dist[k] = std::abs(p.name_dist[k]) * s;
    }
    // Reversed ticks change the direction of the ticks alone; labels and names stay on their side.
    const int r = ticpos == kReve ? -1 : 1;
    p.tic_major = std::abs(p.tic_major) * s * r;
    p.tic_minor = std::abs(p.tic_minor) * s * r;
}

// Turns the mode for the end labels into loop bounds over the indices 0 to n. For n = 5, mode 3
// gives 1 to 4, mode 4 gives 0 and 5, mode 6 just 5. The increment is at least 1, so loops built
// on it end; last may be less than first, and then no label is set.
void endpar(int n, int mode, int *first, int *last, int *increment)
{
    *first = 0;
    *last = n;
    *increment = 1;
    switch (mode) {
    case 1: *first = 1; break;
    case 2: *last = n - 1; break;
    case 3:
        *first = 1;
        *last = n - 1;
        break;
    case 4:
        // Only the ends; with no whole interval the first label alone.
        *increment = n > 0 ? n : 1;
        break;
    case 5: *last = 0; break;
    case 6: *first = n; break;
    default: break;
    }
}

void daxis(glbvar *rec, float a, float e, float first, float step, int length, const char *name, int side, int x,
           int y, int log, int axis)
{
    tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    // Four colours per axis, in the order line, ticks, labels, name. Axis 3 shares the row of the
    // Y axis.
    const int *colours = p.colours[axis == 1 ? 0 : 1];
    const int tp = p.tic_pos[k];
    AxisColour colour(rec);
    // This has to come first: markx, labelx and namex read the signed lengths and distances from
    // rec.
    settic(rec, side, tp);

    if (p.line[k] != 0) {
        colour.use(colours[0]);
        if (axis == 1)
            lineqq(rec, x, y, x + length - 1, y);
        else
            lineqq(rec, x, y, x, y - length + 1);
        colour.restore();
    }

    colour.use(colours[1]);
    markx(rec, a, e, first, step, length, p.tic_minor, p.tic_major, p.ticks[k], x, y, log, tp, axis);
    colour.restore();

    colour.use(colours[2]);
    // The extent of the labels across the axis goes on to namex, which places the name beyond
    // them; that is why labels come before the name.
    const int extent = labelx(rec, a, e, first, step, length, side, x, y, log, axis);
    colour.restore();

    colour.use(colours[3]);
    // In crossed systems and those of type 1 the name belongs to the part of the axis after the
    // origin. With pos_x 200, org_x 700 and length 1001 it is justified over the remaining 501
    // units from 700 on. Ticks and labels have already used the full length.
    if (p.style == 1 || rec->axsys.type == 1) {
        length -= axis == 1 ? p.org_x - p.pos_x : p.pos_y - p.org_y;
        x = p.org_x;
        y = p.org_y;
    }
    namex(rec, name, length, side, x, y, extent, axis);
    colour.restore();

    settic(rec, 0, 0);
}

// The switches act on the caller's object, so they last as long as that object and not just for
// this call.
void label_switches(glbvar *rec, LabelSwitches &switches, int axis, int log)
{
    const tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    const int type = p.lab_type[k];
    if (qqpw10(rec, axis, log) || p.lab_class[k] == kClassMap || type == kExp) switches.mixed();
    if (type == kDate && p.date_lang[k] == 1) switches.umlauts();
}

// Returns true when it has drawn all ticks itself. On false the caller draws evenly spaced ones,
// with the step *s and the division *n that may have been changed here for date axes.
bool date_ticks(glbvar *rec, float a, float e, float first, float step, int length, int axis, double *s, int *n,
                const std::function<void(double, bool)> &tick)
{
    const tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    if (p.lab_class[k] != kClassDate) return false;
    if (p.date_step[k] == 0) *n = 1;
    // Tick mode 1 means one tick per day: a step of 1 in the direction of the axis, undivided.
    if (p.tic_mode[k] == 1) {
        *s = step < 0.0f ? -1.0 : 1.0;
        *n = 1;
    }
    const int kind = p.date_step[k];
    if (kind <= 0) return false;
    float nominal = 0.0f;
    // Steps of this kind can differ in length, so qqxlab is asked for each position instead of
    // adding a fixed step.
    const int nl = axis_count(jqqnlb(rec, first, e, kind), length);
    for (int i = 0; i <= nl; i++) tick(qqxlab(rec, first, e, &nominal, i, kind), true);
    const int mode = p.tic_mode[k];
    if (mode == 1) {
        const double d = *s / *n;
        const int k1 = axis_count((first - a) / d + 0.0001, length);
        const int k2 = axis_count((e - first) / d + 0.0001, length);
        for (int i = -k1; i <= k2; i++) tick(first + i * d, false);
    } else if (mode > 1) {
        // The finer ticks are of kind mode - 1. The backward loop starts at 1 because the forward
        // one draws the tick at first itself.
        const int kk = mode - 1;
        const int back = axis_count(jqqnlb(rec, first, a, kk), length);
        for (int j = 1; j <= back; j++) tick(qqxlab(rec, first, a, &nominal, j, kk), false);
        const int fwd = axis_count(jqqnlb(rec, first, e, kk), length);
        for (int j = 0; j <= fwd; j++) tick(qqxlab(rec, first, e, &nominal, j, kk), false);
    }
    return true;
}

void markx(glbvar *rec, float a, float e, float first, float step, int length, int minor, int major, int ticks,
           int x, int y, int log, int ticpos, int axis)
{
    int n = ticks;
    if (n <= 0) return;
    const tvx_axdraw &p = rec->axdraw;
    double s = step;
    bool decade = false;
    if (log != 0 && n > 1) {
        // Decade ticks need a whole first exponent and a step of 1 or -1, or any whole step if
        // log_tics is set. Then there is one main tick per decade, and the ticks for 2 to 9 follow
        // below. A step of 0.5 is divided evenly instead.
        const double q = p.log_tics == 0 ? 1.0 : inint(step);
        const double b = inint(first);
        if ((std::fabs(step - q) < 0.0001 || std::fabs(step + q) < 0.0001) && std::fabs(first - b) < 0.0001) {
            decade = true;
            s = step < 0.0f ? -1.0 : 1.0;
            n = 1;
        }
    }
    // Plot units per axis unit: 1001 units for 0 to 10 give 100. If the axis runs downwards f is
    // negative, and so is u - a, so positions still count from the start point.
    const double f = (length - 1) / (static_cast<double>(e) - a);
    const int base = axis == 1 ? y : x;
    int base_major = base, base_minor = base;
    if (ticpos == kCent) {
        base_major = base - major / 2;
        base_minor = base - minor / 2;
    }
    // b is the coordinate across the axis where the tick starts, and len its signed length. Y
    // positions are subtracted because larger values lie higher on the page, at smaller
    // coordinates.
    auto tick = [&](double u, int b, int len) {
        if (axis == 1) {
            const int px = axis_trunc((u - a) * f + x + 0.5);
            rvline(rec, px, b, px, b + len);
        } else {
            const int py = axis_trunc(y + 0.5 - (u - a) * f);
            rvline(rec, b, py, b + len, py);
        }
    };

    // Month-based date ticks all start at the major base.
    if (date_ticks(rec, a, e, first, step, length, axis, &s, &n,
                   [&](double u, bool is_major) { tick(u, base_major, is_major ? major : minor); }))
        return;

    const double d = s / n;
    // Ticks are counted from first in both directions, since the axis may begin before its first
    // label. The 0.0001 saves a last tick when a quotient comes out as 9.99999 instead of 10.
    const int k1 = axis_count((first - a) / d + 0.0001, length);
    const int k2 = axis_count((e - first) / d + 0.0001, length);
    for (int i = -k1; i <= k2; i++) {
        const double u = first + i * d;
        // For a = 0, first = 2, step 5 and five ticks per step, i runs from -2 and major ticks
        // fall on i = 0 and 5. The remainder test works for negative i as well.
        const bool is_major = i % n == 0;
        tick(u, is_major ? base_major : base_minor, is_major ? major : minor);
    }

    if (decade) {
        // One decade more is covered at each end, so that a partly shown decade gets its ticks;
        // those outside the limits are dropped by the test on v. The tick for 2 after exponent 0
        // lies at 0.301.
        const int j1 = axis_count((first - a) / s + 1.0001, length);
        const int j2 = axis_count((e - first) / s + 1.0001, length);
        const double lo = a < e ? a : e, hi = a < e ? e : a;
        for (int i = -j1; i <= j2; i++) {
            for (int m = 2; m <= 9; m++) {
                const double v = std::log10(static_cast<double>(m)) + first + i * s;
                if (v < lo || v > hi) continue;
                const int off = inint((v - a) * f);
                if (axis == 1)
                    rvline(rec, x + off, base_minor, x + off, base_minor + minor);
                else
                    rvline(rec, base_minor, y - off, base_minor + minor, y - off);
            }
        }
    }
}

namespace {

// How the labels of one axis are set: justification, the powers-of-ten
// form and the width of its "10", the switches of mixed alphabets and
// umlauts for the duration.
struct LabelForm {
    int just = 0;
    bool pw10 = false;  // powers of ten
    bool cpow = false;  // centred powers of ten (CLOG)
    int w10 = 0;
};

LabelForm label_form(glbvar *rec, LabelSwitches &switches, int axis, int log)
{
    const tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    const int type = p.lab_type[k];
    LabelForm f;
    f.just = p.lab_just[k];
    f.pw10 = qqpw10(rec, axis, log);
    f.cpow = f.pw10 && p.cpower[k] != 0;
    label_switches(rec, switches, axis, log);
    if (f.pw10) {
        // The width is measured after the switches are set, under the same text settings as the
        // labels.
        f.w10 = qqnlms(rec, "10");
        if (f.just == 0) f.just = 1;
    }
    // Labels of this type are left-justified by default, and a set rgtlab makes them
    // right-justified whatever else was chosen.
    if (type == kMyla) {
        if (f.just == 0) f.just = 1;
        if (p.rgtlab != 0) f.just = 2;
    }
    return f;
}

// The label line across the axis: the angle of the labels, their extent
// perpendicular to the axis, their shift along it, and for labels that
// stand across the axis the line their tops or baselines lie on.
struct LabelLine {
    int angle = 0, extent = 0, shift = 0, line = 0;
};

LabelLine label_line(glbvar *rec, const LabelForm &f, float e, float first, float step, int side, int base,
                     int axis)
{
    const tvx_axdraw &p = rec->axdraw;
    const int orient = p.lab_orient[axis - 1];
    const int h = rec->text.height;
    const float ff = rec->text.index_shift + rec->text.index_size;
    // A power of ten is taller than plain text by its raised exponent. If index_shift + index_size
    // were 1.4 and h 36, the extent would be 50, and raise would move the text 14 units down to
    // clear the axis.
    const int pw_extent = axis_trunc(ff * h + 0.5);
    const int half = f.cpow ? axis_trunc(h - ff * (h / 2)) : h / 2;
    const int raise = f.pw10 ? axis_trunc((ff - 1.0f) * h) : 0;
    LabelLine l;
    if (axis == 1) {
        if (orient == 0) {
            l.extent = f.pw10 ? pw_extent : h;
            l.line = side == 0 ? base + raise : base - h;
        } else {
            l.angle = orient == 2 ? 270 : 90;
            // Labels standing across the axis take up as much room as the widest of them, so all
            // labels are measured before the first is drawn.
            l.extent = maxnuy(rec, e, first, step, axis);
            l.shift = orient == 2 ? -half : half;
        }
    } else if (orient == 0) {
        l.extent = maxnuy(rec, e, first, step, axis);
        l.shift = half;
    } else {
        l.extent = f.pw10 ? pw_extent : h;
        l.angle = 90;
        l.line = base - h;
        // Right of a Y axis the text reads downwards, unless rvynam is set, which keeps it at 90
        // degrees.
        if (side == 0) {
            if (p.rvynam != 0) {
                l.line = base + raise;
            } else {
                l.line = base + h;
                l.angle = 270;
            }
        }
    }
    return l;
}

// The value of the i-th linear label, first + i * step. Float steps do not
// add up to 0 exactly where a label falls on zero (-0.05 + 5 * 0.01 is
// -3.7e-9), and a value that small would be drawn as "-0.00": a value
// within a millionth of the step from zero is 0. EXP and FEXP labels also
// take values below 1.0e-7 and half a step as 0.
float label_value(int type, float first, float step, int i)
{
    const double v = static_cast<double>(first) + static_cast<double>(i) * step;
    if (std::fabs(v) < 1.0e-6 * std::fabs(static_cast<double>(step))) return 0.0f;
    if ((type == kExp || type == kFexp) && std::fabs(v) < 1.0e-7 && std::fabs(v) < std::fabs(step) / 2.0)
        return 0.0f;
    return static_cast<float>(v);
}

// The start point of a label of length w whose place lies t plot units
// along the axis from (x, y).
void label_point(const tvx_axdraw &p, const LabelForm &f, const LabelLine &l, double t, int w, int side, int base,
                 int x, int y, int axis, int *nx, int *ny)
{
    const int orient = p.lab_orient[axis - 1];
    const int just = f.just;
    if (axis == 1) {
        if (orient == 0) {
            // Plain powers of ten are centred on their "10" alone, so the length of the exponent
            // does not move them; with cpow the whole label is centred.
            const int wc = (f.pw10 && !f.cpow) ? f.w10 : w;
            *nx = axis_trunc(t + x + 0.5 - wc / 2);
            *ny = l.line;
        } else {
            *nx = axis_trunc(t + x + 0.5 - l.shift);
            // At 90 degrees the text starts at its lower end. Below the axis, left or outward
            // justification lines up these starts at the full extent; otherwise the text ends at
            // base. At 270 degrees the start is the upper end, hence the shift by w.
            if (side == 0) {
                *ny = base + ((just == 1 || just == 3) ? l.extent : w);
                if (l.angle == 270) *ny -= w;
            } else if (just == 1 || just == 4) {
                *ny = l.angle == 270 ? base - l.extent : base;
            } else {
                *ny = l.angle == 270 ? base - w : base - l.extent + w;
            }
        }
    } else if (orient == 0) {
        *ny = axis_trunc(y - 0.5 - t - l.shift);
        if (side == 0)
            *nx = (just == 1 || just == 4) ? base : base + l.extent - w;
        else
            *nx = (just == 1 || just == 3) ? base - l.extent : base - w;
    } else {
        const int wc = f.cpow ? f.w10 : w;
        *ny = axis_trunc(y - 0.5 - t + wc / 2);
        if (l.angle == 270) *ny -= wc;
        *nx = l.line;
    }
}

// Shifted labels (label position SHIF) stay inside the axis.
void keep_inside(const tvx_axdraw &p, const LabelLine &l, int w, int h, int length, int x, int y, int axis, int *nx,
                 int *ny)
{
    const bool across = p.lab_orient[axis - 1] != 0;
    if (axis == 1) {
        // lo and hi are the space the label takes along the axis. For turned text that is the
        // height h, lying left of the start at 270 degrees and right of it at 90.
        int lo = *nx, hi = *nx + w;
        if (across) {
            lo = l.angle == 270 ? *nx - h : *nx;
            hi = l.angle == 270 ? *nx : *nx + h;
        }
        // A label that starts 20 units before the axis moves 20 to the right. If it sticks out at
        // both ends, only the start is corrected.
        if (lo < x)
            *nx += x - lo;
        else if (hi > x + length)
            *nx -= hi - (x + length);
    } else {
        int lo = *ny, hi = *ny + h;
        if (across) {
            lo = l.angle == 270 ? *ny : *ny - w;
            hi = l.angle == 270 ? *ny + w : *ny;
        }
        if (lo < y - length)
            *ny += (y - length) - lo;
        else if (hi > y)
            *ny -= hi - y;
    }
}

}  // namespace

// Returns the highest label index, so there is one label more than the number returned. For 0 to
// 10 in steps of 2 that is 5, or 4 when labels stand between the ticks, as each interval then has
// one label. -1 means none.
int label_count(glbvar *rec, int axis, float first, float e, float step, int length)
{
    const tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    // Month-based date axes count whole steps of their kind.
    const int kind = p.date_step[k];
    int m = p.lab_class[k] == kClassDate && kind > 0 ? axis_count(jqqnlb(rec, first, e, kind), length)
                                                     : axis_count((e - first) / step + 0.0001, length);
    if (p.lab_pos[k] == 1) m--;
    return m;
}

// The value to print and the place on the axis are separate. Labels between the ticks are moved by
// half a step, for months by half the length qqxlab reports: with first 0 and step 2 the label 0
// stands at 1.
float label_at(glbvar *rec, int axis, float first, float e, float step, int i, float *place)
{
    const tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    const int kind = p.date_step[k];
    const bool months = p.lab_class[k] == kClassDate && kind > 0;
    float nominal = 0.0f;
    const float v = months ? qqxlab(rec, first, e, &nominal, i, kind) : label_value(p.lab_type[k], first, step, i);
    *place = v;
    if (p.lab_pos[k] == 1) *place += (months ? nominal : step) / 2.0f;
    return v;
}

int labelx(glbvar *rec, float a, float e, float first, float step, int length, int side, int x, int y, int log,
           int axis)
{
    tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    const int type = p.lab_type[k];
    if (type == kNone) return 0;

    LabelSwitches switches(rec);
    const LabelForm form = label_form(rec, switches, axis, log);
    // label distance and tick room already carry the sign of the side from settic, so this sum
    // works for either side of the axis.
    const int base = near_page(static_cast<long long>(axis == 1 ? y : x) + p.lab_dist[k] + tick_room(p, k));

    const int m = label_count(rec, axis, first, e, step, length);
    int i0, i1, inc;
    endpar(m, p.ends[k], &i0, &i1, &inc);

    const LabelLine line = label_line(rec, form, e, first, step, side, base, axis);
    const int h = rec->text.height;
    const double fax = (length - 1) / (static_cast<double>(e) - a);
    char text[TVX_LABEL_SIZE];
    for (int i = i0; i <= i1; i += inc) {
        float place = 0.0f;
        const float v = label_at(rec, axis, first, e, step, i, &place);
        // In crossed systems the label 0 would fall on the other axis, so it is left out.
        if (p.style == 1 && std::fabs(v) < 1.0e-35f) continue;
        // A negative count of user labels assigns them in reverse: with m = 4 the first place gets
        // label 4.
        const int index = (type == kMyla && p.user_labels[k] < 0) ? m - i : i;
        glabxy(rec, v, index, log, axis, text);
        const int w = qqnlms(rec, text);
        int nx, ny;
        label_point(p, form, line, (place - a) * fax, w, side, base, x, y, axis, &nx, &ny);
        if (p.lab_pos[k] == 2) keep_inside(p, line, w, h, length, x, y, axis, &nx, &ny);
        dtext(rec, text, nx, ny, line.angle, h);
    }
    return line.extent;
}

void namex(glbvar *rec, const char *name, int length, int side, int x, int y, int extent, int axis)
{
    if (!has_text(name)) return;
    const tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    // The name goes past ticks and labels. These distances are signed, but extent is not, so it is
    // added on side 0 and subtracted on the other.
    long long d = static_cast<long long>(p.name_dist[axis == 1 ? 0 : 1]) + tick_room(p, k);
    if (p.lab_type[k] != kNone) d += p.lab_dist[k];
    d = near_page(d);
    const int nh = p.name_height;
    const int h0 = rec->text.height;
    // The height is changed just to measure the name and is put back before drawing, as dtext is
    // given nh directly.
    qqhght(rec, nh);
    int u = 0, l = 0, w = 0;
    qqgmsg(rec, name, &u, &l, &w);
    qqhght(rec, h0);
    int shift = 0;
    if (p.name_just[k] == 0)
        shift = (length - w) / 2;
    else if (p.name_just[k] == 2)
        shift = length - w;
    long long nx, ny;
    int angle;
    if (axis == 1) {
        angle = 0;
        nx = static_cast<long long>(x) + shift;
        ny = side == 0 ? y + d + extent + u - nh : y + d - nh - extent - l;
    } else if (side == 0) {
        if (p.rvynam == 0) {
            // Text at 270 degrees runs downwards and so starts from the upper end of the axis; at
            // 90 degrees it starts from the lower end, and the shift is subtracted.
            angle = 270;
            nx = x + d + extent + u;
            ny = static_cast<long long>(y) - length + 1 + shift;
        } else {
            angle = 90;
            nx = x + d + extent + l;
            ny = static_cast<long long>(y) - shift;
        }
    } else {
        angle = 90;
        nx = x + d - extent - u;
        ny = static_cast<long long>(y) - shift;
    }
    dtext(rec, name, near_page(nx), near_page(ny), angle, nh);
}

// Walks through the same label indices as labelx, without drawing, and returns the greatest width,
// or 0 if there are no labels. It goes by the stored axis length and log flag, not by arguments of
// the caller.
int maxnuy(glbvar *rec, float e, float first, float step, int axis)
{
    const tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    const int log = p.log[k];
    const int n = axis_count((e - first) / step + 0.0001, p.len[k]);
    int i0, i1, inc;
    endpar(n, p.ends[k], &i0, &i1, &inc);
    LabelSwitches switches(rec);
    if (qqpw10(rec, axis, log) || p.lab_class[k] == kClassMap) switches.mixed();
    char text[TVX_LABEL_SIZE];
    int widest = 0;
    for (int i = i0; i <= i1; i += inc) {
        const float v = label_value(p.lab_type[k], first, step, i);
        if (p.style == 1 && v < 0.0f) continue;
        glabxy(rec, v, i, log, axis, text);
        const int w = qqnlms(rec, text);
        if (w > widest) widest = w;
    }
    return widest;
}

// Computes the page origin that centres the axis system together with its labels, names and
// titles. Distances are taken as positive here, so it has to run while settic has no negative side
// in force.
void newori(glbvar *rec)
{
    const tvx_axdraw &p = rec->axdraw;
    const tvx_axsys &s = rec->axsys;
    int below = 0, above = 0, left = 0, right = 0;
    if (p.no_axes != 2) {
        const int h = rec->text.height;
        const int e1 = p.lab_orient[0] == 0 ? h : maxnuy(rec, s.x_scl[1], s.x_scl[2], s.x_scl[3], 1);
        below = side_margin(p, p.sides[0], 0, e1);
        above = side_margin(p, p.sides[2], 0, e1);
        const int e2 = p.lab_orient[1] == 0 ? maxnuy(rec, s.y_scl[1], s.y_scl[2], s.y_scl[3], 2) : h;
        left = side_margin(p, p.sides[3], 1, e2);
        right = side_margin(p, p.sides[1], 1, e2);
        if (p.two_axes != 0) above = right = 0;

        int first = 0, last = 0;
        for (int i = 1; i <= 4; i++) {
            if (!has_text(p.title[i - 1])) continue;
            if (first == 0) first = i;
            last = i;
        }
        const float th = static_cast<float>(p.title_height != 0 ? p.title_height : h);
        const float ls = rec->text.line_spacing;
        if (p.title_pos == 0 && first != 0)
            above = axis_trunc((4 - first) * ls * th + p.title_dist + 3.0f * th - 1.0f);
        else if (p.title_pos == 1 && last != 0)
            below = axis_trunc((last - 1) * ls * th + p.title_dist + 5.0f * th - 1.0f);

        // A colour bar likewise replaces the right margin, with its own ticks, labels and name.
        if (s.colour_sys != 0 && rec->plot3d.bar_on != 0) {
            right = rec->plot3d.bar_width + rec->plot3d.bar_gap + rec->plot3d.bar_shift_x;
            right += tick_room(p, 2);
            if (p.lab_type[2] == 1) right += maxnuy(rec, s.z_scl[1], s.z_scl[2], s.z_scl[3], 3) + p.lab_dist[2];
            if (has_text(p.names[2])) right += p.name_dist[2] + p.name_height;
        }
    }
    tvx_base &b = rec->base;
    // For a page width of 2970, a length of 2000 and a left margin of 200 the axis starts at 385 +
    // 200 = 585; with pos_x 300 the origin becomes 285.
    b.orig_x = (b.page_w - p.len[0] - left - right) / 2 + left - p.pos_x;
    b.orig_y = (b.page_h + p.len[1] + below + above) / 2 - below - p.pos_y;
}

void swapxy(glbvar *rec, int i, int j)
{
    if (i < 1 || i > 3 || j < 1 || j > 3 || i == j) return;
    tvx_axdraw &p = rec->axdraw;
    const int a = i - 1, b = j - 1;
    // Each of these arrays has one entry per axis. A setting that is missing from the list would
    // stay with its old axis after the swap.
    int32_t *fields[] = {p.lab_class, p.line,   p.lab_type, p.lab_dist,   p.name_dist, p.digits,
                         p.ticks,     p.log,    p.log_form, p.cpower,     p.tic_pos,   p.lab_pos,
                         p.lab_orient, p.ends, p.name_just, p.lab_just};
    // The sign of user_labels marks the reversed order, so the count is its absolute value. The
    // longer of the two lists decides how many texts are exchanged, at most 20.
    const int na = std::abs(p.user_labels[a]), nb = std::abs(p.user_labels[b]);
    const int texts = (na > nb ? na : nb) > 20 ? 20 : (na > nb ? na : nb);
    for (int32_t *f : fields) swapqq(&f[a], &f[b]);
    swapqq(&p.user_labels[a], &p.user_labels[b]);
    char work[sizeof p.user_label[0][0]];
    for (int t = 0; t < texts; t++)
        sswapq(p.user_label[a][t], p.user_label[b][t], work, static_cast<int>(sizeof work));
    for (int c = 0; c < 4; c++) swapqq(&p.colours[a][c], &p.colours[b][c]);
}

extern "C" {

void graf(float xa, float xe, float xor_, float xstep, float ya, float ye, float yor, float ystep)
try {
    glbvar *rec = jqqlev(1, 1, "GRAF");
    if (rec == nullptr) return;
    tvx_base &b = rec->base;
    tvx_axdraw &p = rec->axdraw;
    tvx_axsys &s = rec->axsys;
    // Every error exit below has to set the level back to 1, or the next graf call would fail its
    // level check.
    b.level = 2;
    s.type = 0;
    // gscale gets pointers and may change the limits, so the checks must follow it.
    gscale(rec, &xa, &xe, &xor_, &xstep, 1);
    gscale(rec, &ya, &ye, &yor, &ystep, 2);
    const long long ox = 1 - static_cast<long long>(b.orig_x), oy = 1 - static_cast<long long>(b.orig_y);
    // Both axes are checked before the decision, so the user sees the messages for both. The
    // length 2 merely passes the length test.
    const int bad_x = axis_errors(rec, xa, xe, xor_, xstep, 2, ox, oy);
    const int bad_y = axis_errors(rec, ya, ye, yor, ystep, 2, ox, oy);
    if (bad_x != 0 || bad_y != 0) {
        b.level = 1;
        return;
    }
    const bool crossed = p.style == 1;
    if (crossed && (p.log[0] != 0 || p.log[1] != 0)) {
        qqserr("Crossed axis systems must have linear scaling");
        warnin(101);
        b.level = 1;
        return;
    }
    sxyscl(rec, xa, xe, xor_, xstep, ya, ye, yor, ystep);
    const int lx = p.len[0], ly = p.len[1];
    if (crossed) {
        const float eps = rec->scale.eps;
        const float *c = s.chk;
        // The tolerance works outwards here, so an origin exactly on a limit is accepted, unlike
        // in zero_inside.
        if (!(c[0] - eps <= 0.0f && 0.0f <= c[1] + eps && c[2] - eps <= 0.0f && 0.0f <= c[3] + eps)) {
            qqserr("No origin found for crossed axis system");
            warnin(101);
            b.level = 1;
            return;
        }
        // Without a given origin the crossing point follows from the scaling. With one, the whole
        // system is moved so that 0 falls on it: for -5 to 5 and lengths of 1001, pos_x becomes
        // org_x - 500 and pos_y org_y + 500.
        if (p.org_set == 0) {
            float ox, oy;
            qqrel2(rec, 0.0f, 0.0f, &ox, &oy);
            p.org_x = axis_trunc(ox + 0.5f);
            p.org_y = axis_trunc(oy + 0.5f);
        } else {
            p.pos_x = p.org_x + axis_trunc((lx - 1) * static_cast<double>(xa) / (static_cast<double>(xe) - xa));
            p.pos_y = p.org_y - 1 + axis_trunc(ly - (ly - 1) * static_cast<double>(ye) / (static_cast<double>(ye) - ya));
            s.x_off = static_cast<float>(p.pos_x);
            s.y_off = static_cast<float>(p.pos_y);
        }
    }
    // The change from 1 to 2 makes the centring happen once; later graf calls keep the origin
    // found here.
    if (p.centre == 1 && rec->view.plane3d == 0) {
        newori(rec);
        p.centre = 2;
    }
    setclp(rec);
    // Without axes the call ends here, but level 2 and the scaling stay, so curves can still be
    // placed.
    if (p.no_axes != 0) return;

    const int px = p.pos_x, py = p.pos_y;
    // The background is filled before the axes, which would otherwise be covered. -1 means none,
    // and the current colour is put back afterwards.
    if (p.background != -1) {
        const int current = rec->colour.current;
        dbox(rec, static_cast<float>(px), static_cast<float>(py - ly + 1), static_cast<float>(px + lx - 1),
             static_cast<float>(py), p.background);
        qqsclr(rec, current);
    }
    if (crossed) {
        draw_side(rec, 1, 1, 0, px, p.org_y);
        draw_side(rec, 4, 2, 1, p.org_x, py);
        return;
    }
    // Lower and right axes get side 0 and upper and left ones side 1, which turns ticks and labels
    // outwards on all four.
    draw_side(rec, 1, 1, 0, px, py);
    draw_side(rec, 4, 2, 1, px, py);
    if (p.two_axes == 0) {
        draw_side(rec, 3, 1, 1, px, py - ly + 1);
        draw_side(rec, 2, 2, 0, px + lx - 1, py);
    }
    if (p.frame != 0) dframe(rec, px, py - ly + 1, lx, ly, p.frame, 0);
} catch (...) {
    qqexcp();
}

void endgrf(void)
{
    glbvar *rec = jqqlev(1, 3, "ENDGRF");
    if (rec == nullptr) return;
    if (rec->base.user_clip == 2) {
        rec->base.user_clip = 0;
        sclpax(rec, 1);
    }
    // These values belong to one axis system and are reset so that the next one starts afresh;
    // level 1 then lets graf be called again.
    rec->legend.highest = 0;
    rec->axsys.colour_sys = 0;
    rec->bars.calls = 0;
    rec->curve.shaded = 0;
    rec->curve.number = 1;
    rec->base.level = 1;
    qqratt(rec);
    sendbf();
}

}  // extern "C"
