// The axes of the 3-D box: the standard labelling draws each axis as a
// 2-D axis in a face of the box (plane mode), so that ticks, labels and
// names come out in perspective; the oriented labelling projects the axis
// line and its ticks and writes upright text, horizontal, parallel to the
// projected axis or parallel to the neighbouring axis.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "axes2d/axes2d.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "text/text.h"
#include "torvex.h"

namespace {

// Labels the three axes of the box in one of two ways, chosen by qqlab3 from label_orient. grflab
// looks up a box face for each axis by the eye's position and lets daxis draw a flat axis in it.
// grflab2 picks three box edges, computes their page angles and hands each to qqax3d, which draws
// line, ticks, labels and name in that order, because the name is placed by the room the labels
// took. Both change shared drawing parameters for a while and put them back before returning.
constexpr int kLabe = 0, kCent = 2;              // tick positions
constexpr int kNone = 0, kExp = 2, kMyla = 12;   // label kinds
constexpr int kHori = 1, kPara = 2, kOthe = 3;   // label orientations

// The corner codes of the standard labelling (hundreds P1, tens P2, units
// P3), the reverse flag and the end-label value of the X, Y and Z axis, by
// the eye's position against the box (9 x-code + 3 y-code + z-code).
struct AxisEntry {
    int corners, reverse, ends;
};
// The order of the rows is fixed by the index computed in grflab, with the z-code running fastest.
// The end-label value is applied only when corner_labels is 1.
constexpr AxisEntry kCornerTable[27][3] = {
    {{432, 0, 1}, {321, 1, 0}, {437, 0, 1}}, {{126, 0, 1}, {415, 1, 0}, {437, 0, 1}},
    {{123, 0, 1}, {412, 1, 0}, {437, 0, 1}}, {{432, 0, 1}, {321, 1, 0}, {415, 0, 1}},
    {{123, 0, 1}, {415, 1, 0}, {415, 0, 1}}, {{123, 0, 1}, {412, 1, 0}, {415, 0, 1}},
    {{214, 1, 0}, {321, 1, 1}, {326, 0, 1}}, {{348, 1, 0}, {415, 1, 1}, {326, 0, 1}},
    {{341, 1, 0}, {412, 1, 1}, {326, 0, 1}}, {{432, 0, 0}, {143, 0, 1}, {126, 0, 1}},
    {{126, 0, 0}, {234, 0, 1}, {126, 0, 1}}, {{123, 0, 0}, {234, 0, 1}, {126, 0, 1}},
    {{432, 0, 0}, {143, 0, 1}, {126, 0, 1}}, {{123, 0, 0}, {234, 0, 1}, {126, 0, 1}},
    {{123, 0, 0}, {234, 0, 1}, {126, 0, 1}}, {{214, 1, 0}, {321, 1, 1}, {348, 0, 1}},
    {{348, 1, 0}, {412, 1, 1}, {348, 0, 1}}, {{341, 1, 0}, {412, 1, 1}, {348, 0, 1}},
    {{432, 0, 0}, {143, 0, 1}, {148, 0, 1}}, {{126, 0, 0}, {237, 0, 1}, {148, 0, 1}},
    {{123, 0, 0}, {234, 0, 1}, {148, 0, 1}}, {{214, 1, 1}, {143, 0, 0}, {237, 0, 1}},
    {{341, 1, 1}, {237, 0, 0}, {237, 0, 1}}, {{341, 1, 1}, {234, 0, 0}, {237, 0, 1}},
    {{214, 1, 1}, {143, 0, 0}, {215, 0, 1}}, {{348, 1, 1}, {237, 0, 0}, {215, 0, 1}},
    {{341, 1, 1}, {234, 0, 0}, {215, 0, 1}},
};

// Signs of the half box lengths at the corners 1..8.
constexpr int kCornerSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                    {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

// A value exactly on a limit counts as within the box, code 2.
int place_code(float v, float half)
{
    if (v < -half) return 1;
    if (v > half) return 3;
    return 2;
}

void corner(const glbvar *rec, int c, float out[3])
{
    // A code outside 1 to 8 falls back to corner 1. In a box of 2 by 2 by 1, corner 7 is (1, 1,
    // 0.5).
    const int i = (c >= 1 && c <= 8 ? c : 1) - 1;
    for (int k = 0; k < 3; k++) out[k] = static_cast<float>(kCornerSigns[i][k]) * rec->view.box_len[k] / 2.0f;
}

// A position or distance within 2^30 plot units of the page, as an int.
int clamp_plot(double v)
{
    constexpr double limit = 1073741824.0;
    // Converting NaN or an out-of-range double to int is undefined in C++, so these cases are
    // settled before the cast.
    if (!(v == v)) return 0;
    if (v < -limit) return -static_cast<int>(limit);
    if (v > limit) return static_cast<int>(limit);
    return static_cast<int>(v);
}

// Radians to whole degrees, truncated.
int degrees(double a) { return clamp_plot(a * 180.0 / 3.14159265358979); }

// A count of ticks or labels, at most one per plot unit of a page-sized
// axis, so that a step tiny against the scaling cannot make a loop endless.
constexpr int kMaxCount = 10000;

int bounded(double v)
{
    constexpr int limit = kMaxCount;
    // A zero step gives an infinite quotient, cut to the limit below, or NaN for 0 / 0, which
    // counts as 0.
    if (!(v == v)) return 0;
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return static_cast<int>(v);
}

// The routine name of the messages, kept across calls of public setters.
class KeepRoutine {
public:
    // Takes a copy of the text, not a pointer, since the setters write into the same buffer. The
    // record must outlive this object, whose destructor writes to it.
    explicit KeepRoutine(glbvar *rec) : rec_(rec), name_(rec->msg.routine) {}
    ~KeepRoutine() { std::snprintf(rec_->msg.routine, sizeof rec_->msg.routine, "%s", name_.c_str()); }
    // A copy would write the name back a second time, at the end of its own scope.
    KeepRoutine(const KeepRoutine &) = delete;
    KeepRoutine &operator=(const KeepRoutine &) = delete;

private:
    glbvar *rec_;
    std::string name_;
};

// Turns an exponent of a log axis into its data value: 2 gives 100.
float pow10f(float v) { return static_cast<float>(std::pow(10.0, static_cast<double>(v))); }

}  // namespace

// ---- Standard labelling -------------------------------------------------------

void grflab(glbvar *rec, float xa, float xe, float xor_, float xstp, float ya, float ye, float yor, float ystp,
            float za, float ze, float zor, float zstp)
{
    tvx_axdraw &p = rec->axdraw;
    const float *len = rec->view.box_len;
    const float *eye = rec->plot3d.view_point;
    const int cx = place_code(eye[0], len[0] / 2.0f), cy = place_code(eye[1], len[1] / 2.0f);
    // Z against the full box length.
    const int cz = place_code(eye[2], len[2]);
    // An eye beyond the box in x, before it in y and level with it in z has the codes 3, 1 and 2,
    // so row 18 + 0 + 1 = 19. There the X axis uses corners 1, 2 and 6, the face at the lower y.
    const int row = 9 * (cx - 1) + 3 * (cy - 1) + (cz - 1);
    const float scl[3][4] = {{xa, xe, xor_, xstp}, {ya, ye, yor, ystp}, {za, ze, zor, zstp}};
    for (int a = 0; a < 3; a++) {
        const AxisEntry &t = kCornerTable[row][a];
        const int slot = a == 2 ? 2 : 1;  // 1 horizontal, 2 vertical
        // daxis works on a horizontal or vertical slot, so the Y set is swapped into the first and
        // the Z set into the second. From here to the swap back, p holds the current axis at index
        // k; only the names are still taken by axis number.
        const int k = slot - 1;
        // The axis' parameter set in its drawing slot.
        if (a == 1) swapxy(rec, 1, 2);
        if (a == 2) swapxy(rec, 2, 3);
        int side = a == 2 ? 1 : 0;
        int ypos = p.pos_y;
        // From below the box, X and Y move to the opposite edge of their face and label on its
        // other side: pos_y 2000 with a length of 1000 gives 1001.
        if (a != 2 && eye[2] < -len[2]) {
            ypos = p.pos_y - p.len[1] + 1;
            side = 1;
        }
        // This value, like the label count and orientation saved further down, belongs to the
        // swapped-in axis. All three must be restored before the swap back, or they would land in
        // another axis' set.
        const int ends = p.ends[k];
        if (rec->plot3d.corner_labels == 1) p.ends[k] = t.ends;
        float p1[3], p2[3], p3[3];
        corner(rec, t.corners / 100, p1);
        corner(rec, t.corners / 10 % 10, p2);
        corner(rec, t.corners % 10, p3);
        plane_begin(rec, p1, p2, p3);
        float s0 = scl[a][0], s1 = scl[a][1], first = scl[a][2], step = scl[a][3];
        const int user_labels = p.user_labels[k];
        // A reversed axis is drawn from its far end, starting at the last label that fits: 0 to 10
        // with first label 1 and step 2 gives n = 4, so labels run from 9 down by 2. The 0.0001
        // saves a count whose quotient rounds to just below a whole number.
        if (t.reverse == 1) {
            const int n = bounded((s1 - first) / step + 0.0001);
            first = static_cast<float>(first + static_cast<double>(n) * step);
            step = -step;
            fswapq(&s0, &s1);
            // The flipped sign tells the labelling to take the user's texts in opposite order, so
            // each text stays with its value.
            if (p.lab_type[k] == kMyla) p.user_labels[k] = -user_labels;
        }
        const int orient = p.lab_orient[k];
        // Orientation 1 becomes 2 for exactly one of X and Y, for any eye position: for X when the
        // eye's x and y have the same sign or either is zero, for Y when the signs differ.
        if (a != 2 && orient == 1) {
            const float ex = eye[0], ey = eye[1];
            bool turned;
            if (a == 0)
                turned = (ex >= 0 && ey >= 0) || (ex <= 0 && ey < 0) || (ex < 0 && ey == 0);
            else
                turned = (ex > 0 && ey < 0) || (ex < 0 && ey > 0);
            if (turned) p.lab_orient[k] = 2;
        }
        daxis(rec, s0, s1, first, step, a == 2 ? p.len[1] : p.len[0], p.names[a], side, p.pos_x, ypos, p.log[k], slot);
        p.lab_orient[k] = orient;
        p.user_labels[k] = user_labels;
        p.ends[k] = ends;
        if (a == 1) swapxy(rec, 1, 2);
        if (a == 2) swapxy(rec, 2, 3);
        plane_end(rec);
    }
}

// ---- Oriented labelling -------------------------------------------------------

namespace {

// One axis edge of the oriented labelling: the axis (0 X, 1 Y, 2 Z), its
// two fixed user coordinates, and the user point at value v of the axis.
struct Edge {
    int axis;
    float fixed[2];
    bool log;
    // v is in axis units, an exponent on a log axis, and is converted here. The fixed coordinates
    // are used as they are, so they must already be data values.
    void point(float v, float out[3]) const
    {
        out[axis] = log ? pow10f(v) : v;
        // The fixed pair fills the two other axes in ascending order: y and z for an X edge, x and
        // z for Y, x and y for Z.
        out[axis == 0 ? 1 : 0] = fixed[0];
        out[axis == 2 ? 1 : 2] = fixed[1];
    }
};

struct Projected {
    double x, y;
};

Projected project(glbvar *rec, const Edge &e, float v)
{
    float u[3], xp, yp;
    e.point(v, u);
    qqrel3(rec, u[0], u[1], u[2], &xp, &yp);
    return {xp, yp};
}

// What one oriented axis needs beyond its scaling.
struct Axis3 {
    Edge edge;
    float a, e, first, step;
    int side;       // 1: ticks, labels and name on the far side of the neighbour direction
    double theta;   // own angle on the page, radians, counter-clockwise
    double phi;     // angle of the neighbour axis
    int number;     // 1 X, 2 Y, 3 Z
};

// The part of a major tick that reaches towards the labels: all of it, half when centred, and none
// for other positions or without ticks. qqnm3d adds it to the name's distance.
int tick_room(const tvx_axdraw &p, int k)
{
    if (p.ticks[k] <= 0) return 0;
    if (p.tic_pos[k] == kLabe) return p.tic_major;
    if (p.tic_pos[k] == kCent) return p.tic_major / 2;
    return 0;
}

void qqmr3d(glbvar *rec, const Axis3 &ax)
{
    const tvx_axdraw &p = rec->axdraw;
    const int k = ax.number - 1;
    int n = p.ticks[k];
    if (n <= 0) return;
    const double s = ax.side == 1 ? -1.0 : 1.0;
    // The angle is counter-clockwise but page y grows downwards, so the sine changes sign. Side 0
    // ticks then point against the neighbour axis, as the labels of qqlb3d do.
    const double cp = std::cos(ax.phi), sp = -std::sin(ax.phi);
    auto tick = [&](float v, int length) {
        const Projected q = project(rec, ax.edge, v);
        strtqq(rec, static_cast<float>(q.x), static_cast<float>(q.y));
        connqq(rec, static_cast<float>(q.x - s * length * cp), static_cast<float>(q.y - s * length * sp));
    };
    double step = ax.step;
    bool decades = false;
    if (ax.edge.log && n > 1) {
        // A log axis with whole-number first label gets true decade ticks if its step is 1 or -1,
        // or any whole number when log_tics is not 0. The step then becomes one decade, without
        // even subdivision.
        const double q = p.log_tics == 0 ? 1.0 : std::round(step);
        if ((std::fabs(step - q) < 0.0001 || std::fabs(step + q) < 0.0001) &&
            std::fabs(ax.first - std::round(ax.first)) < 0.0001) {
            decades = true;
            step = step < 0 ? -1.0 : 1.0;
            n = 1;
        }
    }
    // Date axes tick as the 2-D ones: by their label dates and date tick
    // mode.
    if (date_ticks(rec, ax.a, ax.e, ax.first, ax.step, kMaxCount, ax.number, &step, &n,
                   [&](double v, bool major) { tick(static_cast<float>(v), major ? p.tic_major : p.tic_minor); }))
        return;
    const double t = step / n;
    // Ticks count outwards from the first label, so every n-th one is major and falls on a label
    // position. With a = 0, e = 10, first = 2, step = 2 and n = 2, t is 1 and i runs from -2 to 8;
    // even i give major ticks at 0, 2, 4 and so on. A falling axis works too, as range and step
    // are both negative.
    const int k1 = bounded((ax.first - ax.a) / t + 0.0001);
    const int k2 = bounded((ax.e - ax.first) / t + 0.0001);
    for (int i = -k1; i <= k2; i++)
        tick(static_cast<float>(ax.first + i * t), i % n == 0 ? p.tic_major : p.tic_minor);
    if (decades) {
        // The scaling may fall, so the limits are sorted first. Minor ticks stand at 2 to 9 times
        // each power of ten: on an axis starting at 0.5, 3 (0.477) is left out and 4 (0.602) is
        // drawn.
        const double lo = std::fmin(ax.a, ax.e), hi = std::fmax(ax.a, ax.e);
        for (int d = bounded(std::floor(lo)); d <= bounded(std::ceil(hi)); d++)
            for (int j = 2; j <= 9; j++) {
                const double v = d + std::log10(static_cast<double>(j));
                if (v >= lo && v <= hi) tick(static_cast<float>(v), p.tic_minor);
            }
    }
}

// Returns how far the labels reach from the axis and leaves their text height in name_t; qqnm3d
// needs both. Without labels the reach is 0, but name_t is still set.
int qqlb3d(glbvar *rec, const Axis3 &ax, double *name_t)
{
    const tvx_axdraw &p = rec->axdraw;
    const int k = ax.number - 1;
    const int type = p.lab_type[k];
    const int h = rec->text.height;
    *name_t = h;
    if (type == kNone) return 0;
    const int orient = rec->plot3d.label_orient;
    const bool log = ax.edge.log;
    const bool pw10 = qqpw10(rec, ax.number, log ? 1 : 0);
    LabelSwitches switches(rec);
    label_switches(rec, switches, ax.number, log ? 1 : 0);
    const bool z = ax.number == 3;
    // Text running along the axis takes up its height only; otherwise the widest label counts. Z
    // labels are written horizontally whatever the orientation, so they always count by width.
    const bool by_height = !z && (orient == kPara || (orient == kOthe && ax.side == 0));
    double d = p.lab_dist[k];
    if (p.ticks[k] > 0 && p.tic_pos[k] == kLabe) d += p.tic_major;
    if (p.ticks[k] > 0 && p.tic_pos[k] == kCent) d += p.tic_major / 2;
    int extent = by_height ? h : maxnuy(rec, ax.e, ax.first, ax.step, ax.number);
    const float ff = rec->text.index_size + rec->text.index_shift;
    // Raised exponents stick out above the base text, so labels move away and take more room: with
    // ff = 1.4 and h = 36, d grows by 14 and the extent is 50.
    if ((type == kExp || pw10) && by_height) {
        d += clamp_plot((ff - 1.0f) * h);
        extent = clamp_plot(ff * h + 0.5);
    }
    if (pw10) *name_t = ff * h;

    const int m = label_count(rec, ax.number, ax.first, ax.e, ax.step, kMaxCount);
    int i0, i1, inc;
    endpar(m, p.ends[k], &i0, &i1, &inc);
    const double ct = std::cos(ax.theta), st = std::sin(ax.theta);
    const double cp = std::cos(ax.phi), sp = std::sin(ax.phi);
    char text[TVX_LABEL_SIZE];
    for (int i = i0; i <= i1; i += inc) {
        float place = 0.0f;
        const float v = label_at(rec, ax.number, ax.first, ax.e, ax.step, i, &place);
        // Axis style 1 leaves out the label at zero; the tolerance also catches tiny rounding
        // remainders.
        if (p.style == 1 && std::fabs(v) < 1.0e-35f) continue;
        // A negative label count asks for the texts in reverse: with m = 5, the first label takes
        // text 5.
        const int index = (type == kMyla && p.user_labels[k] < 0) ? m - i : i;
        glabxy(rec, v, index, log ? 1 : 0, ax.number, text);
        const Projected q = project(rec, ax.edge, place);
        const double w = qqnlms(rec, text);
        double x, y, angle = 0.0;
        if (z) {
            // Subtracting the width makes the labels end at the same distance from the axis, and
            // half the height centres them on their tick.
            x = q.x + d * cp - w;
            y = q.y - d * sp - h / 2;
        } else if (orient == kHori) {
            if (ax.side == 1) {
                x = q.x + d * cp;
                y = q.y - d * sp - h / 2;
            } else {
                x = q.x - d * cp - w;
                y = q.y + d * sp;
            }
        } else if (ax.side == 0) {
            // Starts half the text width back along the axis, so the text is centred on its tick;
            // the sine term is added because page y grows downwards.
            x = q.x - d * cp - (w / 2) * ct;
            y = q.y + d * sp + (w / 2) * st;
            angle = ax.theta;
        } else if (orient == kPara) {
            x = q.x + d * cp - (w / 2) * ct;
            y = q.y - d * sp + (w / 2) * st;
            angle = ax.theta;
        } else {
            // This text runs along the neighbour axis, so it is its height, not its width, that is
            // centred on the tick.
            x = q.x + d * cp + (h / 2) * ct;
            y = q.y - d * sp - (h / 2) * st;
            angle = ax.phi;
        }
        dtext(rec, text, clamp_plot(x), clamp_plot(y), degrees(angle), h);
    }
    return extent;
}

void qqnm3d(glbvar *rec, const Axis3 &ax, const char *name, int extent, double t)
{
    size_t n = std::strlen(name);
    while (n > 0 && name[n - 1] == ' ') n--;
    // A name that is empty or all blanks draws nothing.
    if (n == 0) return;
    const tvx_axdraw &p = rec->axdraw;
    const int k = ax.number - 1;
    const int nh = p.name_height, h0 = rec->text.height;
    int hm = 0, off = 0, L = 0;
    // The name is measured at its own height, then the label height is put back, since dtext
    // receives the name height as an argument.
    qqhght(rec, nh);
    qqgmsg(rec, name, &hm, &off, &L);
    qqhght(rec, h0);
    const float mid = (ax.a + ax.e) / 2.0f;
    const Projected q = project(rec, ax.edge, mid);
    double d0 = p.name_dist[k] + tick_room(p, k);
    if (p.lab_type[k] != kNone) d0 += p.lab_dist[k];
    // Horizontal labels reach across a slanted axis only in part: with theta = 30 degrees, extent
    // 100 and t = 36, they count as 50 + 36 = 86. The term hm - nh allows for a name taller than
    // its plain height.
    double D;
    if (ax.number == 3)
        D = d0;
    else if (rec->plot3d.label_orient == kHori)
        D = std::fabs(std::sin(ax.theta)) * extent + t + d0 + hm - nh;
    else
        D = extent + d0 + hm - nh;
    if (ax.side == 1) D = -D;
    const double ct = std::cos(ax.theta), st = std::sin(ax.theta);
    double x = q.x - D * std::cos(ax.phi) - (L / 2.0) * ct;
    const double y = q.y + D * std::sin(ax.phi) + (L / 2.0) * st;
    // D leaves out the label width for Z, as those labels extend to the left whatever the angle
    // phi is; the name therefore moves left by their extent and its own height.
    if (ax.number == 3) x -= extent + hm;
    dtext(rec, name, clamp_plot(x), clamp_plot(y), degrees(ax.theta), nh);
}

}  // namespace

void qqax3d(glbvar *rec, float a, float e, float first, float step, const char *name, int side, int log, float f1,
            float f2, float theta, float phi, int axis)
{
    tvx_axdraw &p = rec->axdraw;
    const int k = axis - 1;
    // X has its own colour set, while Y and Z share the second. The four entries colour the line,
    // ticks, labels and name.
    const int *colours = p.colours[axis == 1 ? 0 : 1];
    Axis3 ax{{k, {f1, f2}, log != 0}, a, e, first, step, side, theta, phi, axis};
    settic(rec, axis == 3 ? 1 : 0, p.tic_pos[k]);
    AxisColour colour(rec);
    if (p.line[k] != 0) {
        colour.use(colours[0]);
        const Projected s0 = project(rec, ax.edge, a), s1 = project(rec, ax.edge, e);
        strtqq(rec, static_cast<float>(s0.x), static_cast<float>(s0.y));
        connqq(rec, static_cast<float>(s1.x), static_cast<float>(s1.y));
        colour.restore();
    }
    colour.use(colours[1]);
    qqmr3d(rec, ax);
    colour.restore();
    colour.use(colours[2]);
    double t = rec->text.height;
    // Must come before qqnm3d, which places the name by the extent and the height returned in t.
    const int extent = qqlb3d(rec, ax, &t);
    colour.restore();
    colour.use(colours[3]);
    qqnm3d(rec, ax, name, extent, t);
    colour.restore();
    // Undoes the tick setting made for this axis, so that it does not carry over to later drawing.
    settic(rec, 0, 0);
}

void grflab2(glbvar *rec, float xa, float xe, float xor_, float xstp, float ya, float ye, float yor, float ystp,
             float za, float ze, float zor, float zstp)
{
    tvx_axdraw &p = rec->axdraw;
    // The edges are given in user coordinates, so this switch must be on for every projection
    // below, the angles included. The caller's setting comes back at the end.
    const int user = rec->area.user_coord;
    rec->area.user_coord = 1;
    const float ex = rec->plot3d.view_point[0], ey = rec->plot3d.view_point[1];
    // Fixed coordinates of the three edges, the label sides of X and Y and
    // whether their text reads against the axis direction.
    float xf[2], yf[2], zf[2];
    int xside, yside;
    bool xrev, yrev;
    // X and Y are drawn on the lower edges nearest the eye: for an eye at positive x and negative
    // y, X lies at ya and Y at xe. A zero counts as positive. X and Y always get opposite sides.
    if (ex >= 0 && ey < 0) {
        xf[0] = ya, xf[1] = za, yf[0] = xe, yf[1] = za, zf[0] = xa, zf[1] = ya;
        xside = 0, yside = 1, xrev = false, yrev = false;
    } else if (ex >= 0) {
        xf[0] = ye, xf[1] = za, yf[0] = xe, yf[1] = za, zf[0] = xe, zf[1] = ya;
        xside = 1, yside = 0, xrev = true, yrev = false;
    } else if (ey >= 0) {
        xf[0] = ye, xf[1] = za, yf[0] = xa, yf[1] = za, zf[0] = xe, zf[1] = ye;
        xside = 0, yside = 1, xrev = true, yrev = true;
    } else {
        xf[0] = ya, xf[1] = za, yf[0] = xa, yf[1] = za, zf[0] = xa, zf[1] = ye;
        xside = 1, yside = 0, xrev = false, yrev = true;
    }
    // The fixed coordinates go through the user-to-box conversion, which
    // takes logarithms on log axes.
    const int *lg = p.log;
    // Only the fixed coordinates are converted here. The scalings passed to qqax3d stay exponents
    // on log axes, because Edge::point converts those itself.
    auto data = [&](float v, int axis) { return lg[axis] != 0 ? pow10f(v) : v; };
    xf[0] = data(xf[0], 1), xf[1] = data(xf[1], 2);
    yf[0] = data(yf[0], 0), yf[1] = data(yf[1], 2);
    zf[0] = data(zf[0], 0), zf[1] = data(zf[1], 1);
    const Edge ex_{0, {xf[0], xf[1]}, lg[0] != 0}, ey_{1, {yf[0], yf[1]}, lg[1] != 0},
        ez_{2, {zf[0], zf[1]}, lg[2] != 0};
    // Measures from start to end, or back from the end where text along the axis would otherwise
    // stand on its head. Page y grows downwards, so its difference is taken the other way round:
    // from (100, 500) to (300, 300) gives 45 degrees, reversed -135.
    auto angle = [&](const Edge &edge, float a, float e, bool reversed) {
        const Projected P = project(rec, edge, a), Q = project(rec, edge, e);
        return reversed ? std::atan2(Q.y - P.y, P.x - Q.x) : std::atan2(P.y - Q.y, Q.x - P.x);
    };
    const float tx = static_cast<float>(angle(ex_, xa, xe, xrev));
    const float ty = static_cast<float>(angle(ey_, ya, ye, yrev));
    const float tz = static_cast<float>(angle(ez_, za, ze, false));
    // All three angles are computed before any axis is drawn, because each axis also needs its
    // neighbour's. Z takes Y as its neighbour when X labels on side 1, and X otherwise.
    qqax3d(rec, xa, xe, xor_, xstp, p.names[0], xside, lg[0], xf[0], xf[1], tx, ty, 1);
    qqax3d(rec, ya, ye, yor, ystp, p.names[1], yside, lg[1], yf[0], yf[1], ty, tx, 2);
    qqax3d(rec, za, ze, zor, zstp, p.names[2], 1, lg[2], zf[0], zf[1], tz, xside == 1 ? ty : tx, 3);
    rec->area.user_coord = user;
}

void qqlab3(glbvar *rec)
{
    // Each row holds the start, end, first label and step of one axis, in the order X, Y, Z.
    const float(*s)[4] = rec->plot3d.box_scl;
    if (rec->plot3d.label_orient != 0) {
        grflab2(rec, s[0][0], s[0][1], s[0][2], s[0][3], s[1][0], s[1][1], s[1][2], s[1][3], s[2][0], s[2][1],
                s[2][2], s[2][3]);
        return;
    }
    // The standard labelling writes its texts half as large again.
    KeepRoutine keep(rec);
    const int h = rec->text.height, nh = rec->axdraw.name_height;
    // The product is truncated, so a height of 25 becomes 37. The old heights are saved and set
    // again afterwards, as dividing by 1.5 would not reliably bring them back.
    height(static_cast<int>(1.5 * h));
    hname(static_cast<int>(1.5 * nh));
    grflab(rec, s[0][0], s[0][1], s[0][2], s[0][3], s[1][0], s[1][1], s[1][2], s[1][3], s[2][0], s[2][1], s[2][2],
           s[2][3]);
    height(h);
    hname(nh);
}
