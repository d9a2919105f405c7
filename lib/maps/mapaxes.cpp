// Longitude and latitude axes of map axis systems: the axis line, ticks,
// labels in degrees and the axis name. With a projection, ticks and labels
// stand where the meridian or parallel of their value cuts the axis line.
#include <cmath>
#include <cstring>

#include "axes2d/axes2d.h"
#include "kernel/kernel.h"
#include "maps/maps.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// These values are compared with the integer settings in the axis record, so the numbers must not
// be changed on their own.
enum TickPos { kLabe = 0, kReve = 1, kCent = 2 };
enum LabelType { kNone = 0, kExp = 2, kMyla = 12 };
enum Just { kAuto = 0, kLeft = 1, kRigh = 2, kOutw = 3, kInwa = 4 };
constexpr int kClassMap = 2;

// Truncation toward zero, safe for values beyond the int range.
// Mixed alphabets on and TeX off while labels with superscript controls
// are drawn; the previous switches come back at the end.
class MixedLabels {
public:
    explicit MixedLabels(glbvar *rec) : rec_(rec), mixalf_(rec->text.mixalf), tex_(rec->text.tex_mode) {}
    ~MixedLabels()
    {
        rec_->text.mixalf = mixalf_;
        rec_->text.tex_mode = tex_;
    }
    MixedLabels(const MixedLabels &) = delete;
    MixedLabels &operator=(const MixedLabels &) = delete;
    // Kept apart from the constructor so that labels which need no controls are drawn with the
    // user's own switches.
    void on()
    {
        rec_->text.mixalf = 1;
        rec_->text.tex_mode = 0;
    }

private:
    glbvar *rec_;
    int mixalf_, tex_;
};

// The room the ticks take before the labels.
int tick_room(const tvx_axdraw &p, int k)
{
    if (p.ticks[k] <= 0) return 0;
    if (p.tic_pos[k] == kLabe) return p.tic_major;
    if (p.tic_pos[k] == kCent) return p.tic_major / 2;
    return 0;
}

// The value first + i * step, with a value within a millionth of the step
// from zero taken as 0 (float steps do not add up to 0 exactly).
float label_value(float first, float step, int i)
{
    // Multiplying in double keeps errors from adding up. With first -0.3 and step 0.1 as floats, i
    // = 3 gives about -7e-9, below the limit of 1e-7, so the label becomes a plain 0.
    const double v = static_cast<double>(first) + static_cast<double>(i) * step;
    if (std::fabs(v) < 1.0e-6 * std::fabs(static_cast<double>(step))) return 0.0f;
    return static_cast<float>(v);
}

// Where value v stands on the axis: 1 and the position along it (plot X
// for longitude axes, plot Y for latitude axes), or 0 where its meridian
// or parallel misses the axis.
int axis_place(glbvar *rec, float a, double s, float v, int x, int y, int axis, int *at)
{
    // Without a projection the place is linear in the value, and the 0.5 makes the truncation
    // round. Y runs downward, so latitudes are subtracted from the lower end of the axis.
    if (rec->view.projection == 0) {
        *at = axis == 1 ? axis_trunc(x + 0.5 + (v - a) * s) : axis_trunc(y + 0.5 - (v - a) * s);
        return 1;
    }
    return axis == 1 ? xcutmp(rec, v, y, at) : ycutmp(rec, v, x, at);
}

}  // namespace

// Finds where meridian lon cuts the horizontal line y. It returns 0 and leaves x alone if there is
// no cut or if the cut lies beyond the ends of the axis.
int xcutmp(glbvar *rec, float lon, int y, int *x)
{
    const tvx_axdraw &p = rec->axdraw;
    const float lo = static_cast<float>(p.pos_x), hi = static_cast<float>(p.pos_x + p.len[0] - 1);
    float xp, yp;
    // In a cylindrical projection a meridian is vertical, so any latitude gives its X and one
    // projected point is enough.
    if (map_cylindrical(rec->view.projection)) {
        qqpos2(rec, lon, rec->axsys.y_scl[0], &xp, &yp);
        const float r = std::round(xp);
        // Written as a negated test so that a position that is not a number counts as a miss.
        if (!(r >= lo && r <= hi)) return 0;
        *x = static_cast<int>(r);
        return 1;
    }
    const float line = static_cast<float>(y);
    float px = 0.0f, py = 0.0f;
    // Walks the meridian from south to north in steps of one degree and looks for the piece that
    // passes the line going up the page. The first such piece decides, even when its cut lies off
    // the axis.
    for (int lat = -90; lat <= 90; lat++) {
        qqpos2(rec, lon, static_cast<float>(lat), &xp, &yp);
        // At -90 there is no previous point yet, so the test starts one step later. A piece lying
        // level on the line takes its end point instead of an interpolation.
        if (lat > -90 && yp <= line && line <= py) {
            const float r = std::round(py == yp ? xp : xcut(px, py, xp, yp, line));
            if (!(r >= lo && r <= hi)) return 0;
            *x = static_cast<int>(r);
            return 1;
        }
        px = xp;
        py = yp;
    }
    return 0;
}

// The counterpart of xcutmp for a parallel and the vertical line x: it walks from west to east and
// expects plot X to grow with longitude. The axis reaches upward from pos_y, hence the range pos_y
// - len + 1 to pos_y.
int ycutmp(glbvar *rec, float lat, int x, int *y)
{
    const tvx_axdraw &p = rec->axdraw;
    const float lo = static_cast<float>(p.pos_y - p.len[1] + 1), hi = static_cast<float>(p.pos_y);
    float xp, yp;
    if (map_cylindrical(rec->view.projection)) {
        qqpos2(rec, rec->axsys.x_scl[0], lat, &xp, &yp);
        const float r = std::round(yp);
        if (!(r >= lo && r <= hi)) return 0;
        *y = static_cast<int>(r);
        return 1;
    }
    const float line = static_cast<float>(x);
    float px = 0.0f, py = 0.0f;
    for (int lon = -180; lon <= 180; lon++) {
        qqpos2(rec, static_cast<float>(lon), lat, &xp, &yp);
        if (lon > -180 && px <= line && line <= xp) {
            const float r = std::round(px == xp ? yp : ycut(px, py, xp, yp, line));
            if (!(r >= lo && r <= hi)) return 0;
            *y = static_cast<int>(r);
            return 1;
        }
        px = xp;
        py = yp;
    }
    return 0;
}

// Draws ticks outward from first in both directions, so the part of the axis before the first
// label gets its ticks too. Step must not be zero, and a and e must differ.
void mrkxmp(glbvar *rec, float a, float e, float first, float step, int length, int minor, int major, int ticks,
            int x, int y, int ticpos, int axis)
{
    if (ticks <= 0) return;
    const double dt = static_cast<double>(step) / ticks;
    const double s = (length - 1) / (static_cast<double>(e) - a);
    // From -180 to 180 with first -180, step 60 and two ticks per step, dt is 30, k0 is 0 and k1
    // is 12: 13 ticks, the even ones major. The 0.0001 saves a last tick that float error would
    // put just short of the end.
    const int k0 = axis_count((first - a) / dt + 0.0001, length);
    const int k1 = axis_count((e - first) / dt + 0.0001, length);
    const int base = axis == 1 ? y : x;
    for (int k = -k0; k <= k1; k++) {
        // This also holds for the negative k before first, since the remainder of an exact
        // multiple is zero for either sign.
        const bool is_major = k % ticks == 0;
        const int len = is_major ? major : minor;
        const int from = ticpos == kCent ? base - len / 2 : base;
        const double v = first + k * dt;
        int at = 0;
        if (rec->view.projection == 0) {
            at = axis == 1 ? axis_trunc(x + 0.5 + (first - a) * s + k * dt * s)
                           : axis_trunc(y + 0.5 - (first - a) * s - k * dt * s);
        } else if (axis_place(rec, a, s, static_cast<float>(v), x, y, axis, &at) == 0) {
            // A meridian or parallel that misses the axis gets no tick.
            continue;
        }
        if (axis == 1)
            rvline(rec, at, from, at, from + len);
        else
            rvline(rec, from, at, from + len, at);
    }
}

// Returns the room the labels take across the axis, 0 if there are none; daxmap passes it to namex
// to place the axis name.
int labxmp(glbvar *rec, float a, float e, float first, float step, int length, int direction, int x, int y, int axis)
{
    const tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    const int type = p.lab_type[k];
    if (type == kNone) return 0;
    int just = p.lab_just[k];
    if (type == kMyla && just == kAuto) just = kLeft;
    // This comes last and so overrides any justification chosen before.
    if (p.rgtlab != 0) just = kRigh;
    MixedLabels mixed(rec);
    if (type == kExp || p.lab_class[k] == kClassMap) mixed.on();

    int b = (axis == 1 ? y : x) + p.lab_dist[k] + tick_room(p, k);
    // n is the index of the last label: 0 to 360 in steps of 60 gives 6. Labels set between ticks
    // stand half a step further on, so the last one would fall past the end and is dropped.
    int n = axis_count((e - first) / step + 0.0001, length);
    if (p.lab_pos[k] == 1) n--;
    int i0, i1, inc;
    endpar(n, p.ends[k], &i0, &i1, &inc);
    const double s = (length - 1) / (static_cast<double>(e) - a);

    const int h = rec->text.height;
    const bool across = p.lab_orient[k] != 0;
    int angle = 0, extent = h, line = b;
    // Text running along the axis takes one character height of room; text running away from it
    // takes the widest label, found by maxnuy.
    if (axis == 1) {
        if (!across) {
            line = direction == 0 ? b : b - h;
        } else {
            angle = 90;
            extent = maxnuy(rec, e, first, step, axis);
        }
    } else if (across) {
        angle = 90;
        line = b - h;
        if (direction == 0) {
            if (p.rvynam != 0) {
                line = b;
            } else {
                line = b + h;
                angle = 270;
            }
        }
    } else {
        extent = maxnuy(rec, e, first, step, axis);
    }

    char text[TVX_LABEL_SIZE];
    for (int i = i0; i <= i1; i += inc) {
        const float v = label_value(first, step, i);
        glabxy(rec, v, i, 0, axis, text);
        // The text was made from v, so a label between ticks still shows the value of the tick
        // before it.
        const float place = p.lab_pos[k] == 1 ? v + step / 2.0f : v;
        int at;
        if (axis_place(rec, a, s, place, x, y, axis, &at) == 0) continue;
        const int w = qqnlms(rec, text);
        int nx, ny;
        if (axis == 1 && !across) {
            nx = at - w / 2;
            ny = line;
        } else if (axis == 1) {
            nx = at - h / 2;
            // At 90 degrees the text runs up the page from ny. Outward justification lines labels
            // up at the far edge of the extent, inward at the edge near the axis; left and right
            // go by the start and end of the text, and automatic falls in with right.
            if (direction == 0)
                ny = (just == kLeft || just == kOutw) ? b + extent : b + w;
            else
                ny = (just == kLeft || just == kInwa) ? b : b - extent + w;
        } else if (!across) {
            ny = at - h / 2;
            if (direction == 0)
                nx = (just == kLeft || just == kInwa) ? b : b + extent - w;
            else
                nx = (just == kLeft || just == kOutw) ? b - extent : b - w;
        } else {
            // The label is centred on its place. With width 80 at 1000 it starts at 1040 and reads
            // upward; at 270 degrees it starts at 960 and reads downward.
            nx = line;
            ny = at + w / 2;
            if (angle == 270) ny -= w;
        }
        if (p.lab_pos[k] == 2) {
            // Shifted labels keep their extent along the axis within it.
            if (axis == 1) {
                // With x 300 and length 2000 the axis ends at 2299. A label of width 100 centred
                // there spans 2249 to 2349 and is moved back by 50.
                const int lo = nx, hi = angle == 0 ? nx + w : nx + h;
                if (lo < x)
                    nx += x - lo;
                else if (hi > x + length - 1)
                    nx -= hi - (x + length - 1);
            } else {
                // The span depends on the reading direction: upward text lies above its start,
                // text at 270 degrees below it.
                const int lo = angle == 0 ? ny : (angle == 270 ? ny : ny - w);
                const int hi = angle == 0 ? ny + h : (angle == 270 ? ny + w : ny);
                if (lo < y - length + 1)
                    ny += (y - length + 1) - lo;
                else if (hi > y)
                    ny -= hi - y;
            }
        }
        dtext(rec, text, nx, ny, angle, h);
    }
    return extent;
}

// Draws one complete axis in the order line, ticks, labels, name, each in its own colour. The name
// has to come last because it needs the extent returned by labxmp.
void daxmap(glbvar *rec, float a, float e, float first, float step, int length, const char *name, int direction,
            int x, int y, int axis)
{
    tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    const int *colours = p.colours[axis == 1 ? 0 : 1];
    const int tp = p.tic_pos[k];
    AxisColour colour(rec);
    // Must run before the tick lengths are read below, and is matched by the call with zeros at
    // the end, so no early return belongs between them.
    settic(rec, direction, tp);
    // The axis line is left out while the map outline is on.
    if (p.line[k] != 0 && rec->maps.outline == 0) {
        colour.use(colours[0]);
        if (axis == 1)
            lineqq(rec, x, y, x + length - 1, y);
        else
            lineqq(rec, x, y, x, y - length + 1);
        colour.restore();
    }
    colour.use(colours[1]);
    mrkxmp(rec, a, e, first, step, length, p.tic_minor, p.tic_major, p.ticks[k], x, y, tp, axis);
    colour.restore();
    colour.use(colours[2]);
    const int extent = labxmp(rec, a, e, first, step, length, direction, x, y, axis);
    colour.restore();
    colour.use(colours[3]);
    namex(rec, name, length, direction, x, y, extent, axis);
    colour.restore();
    settic(rec, 0, 0);
}

// Longitudes go at the bottom and latitudes at the left; the top and right axes follow only while
// two_axes is 0.
void qqmpax(glbvar *rec)
{
    tvx_axdraw &p = rec->axdraw;
    const tvx_axsys &s = rec->axsys;
    // Position and lengths are copied before the first sgrafp call, so all four sides are placed
    // from the same values.
    const int px = p.pos_x, py = p.pos_y, lx = p.len[0], ly = p.len[1];
    auto side = [&](int n, int axis, int direction, int x, int y) {
        const float *v = axis == 1 ? s.x_scl : s.y_scl;
        sgrafp(rec, n, 0);
        daxmap(rec, v[0], v[1], v[2], v[3], p.len[axis - 1], p.names[axis - 1], direction, x, y, axis);
        sgrafp(rec, n, 1);
    };
    side(1, 1, 0, px, py);
    side(4, 2, 1, px, py);
    if (p.two_axes == 0) {
        side(3, 1, 1, px, py - ly + 1);
        side(2, 2, 0, px + lx - 1, py);
    }
}

namespace {

// The checks of a secondary map axis: the map limits with the other axis's
// current scaling, then the scaling of the axis itself.
bool axis_refused(glbvar *rec, float a, float e, float first, float step, int axis)
{
    const tvx_axsys &s = rec->axsys;
    const int bad = axis == 1 ? errmap(rec, a, e, s.y_scl[0], s.y_scl[1]) : errmap(rec, s.x_scl[0], s.x_scl[1], a, e);
    if (bad != 0) return true;
    // This is the point that the origin shift moves to (1, 1). The position the user gave for the
    // axis takes no part in this check.
    const int ox = static_cast<int>(1 - static_cast<long long>(rec->base.orig_x));
    const int oy = static_cast<int>(1 - static_cast<long long>(rec->base.orig_y));
    return erraxs(rec, a, e, first, step, rec->axdraw.len[axis - 1], ox, oy) != 0;
}

}  // namespace

extern "C" {

// The handler around the whole body keeps exceptions from leaving through the C interface.
void xaxmap(float a, float e, float first, float step, const char *name, int direction, int ny)
try {
    glbvar *rec = jqqlev(2, 3, "XAXMAP");
    if (rec == nullptr) return;
    // Only the Y position needs converting to page direction; yaxmap uses its nx as given.
    ny = jqqyvl(rec, ny);
    if (axis_refused(rec, a, e, first, step, 1)) return;
    daxmap(rec, a, e, first, step, rec->axdraw.len[0], name, direction, rec->axdraw.pos_x, ny, 1);
} catch (...) {
    qqexcp();
}

void yaxmap(float a, float e, float first, float step, const char *name, int direction, int nx)
try {
    glbvar *rec = jqqlev(2, 3, "YAXMAP");
    if (rec == nullptr) return;
    if (axis_refused(rec, a, e, first, step, 2)) return;
    daxmap(rec, a, e, first, step, rec->axdraw.len[1], name, direction, nx, rec->axdraw.pos_y, 2);
} catch (...) {
    qqexcp();
}

}  // extern "C"
