// What can be added around and inside an axis system: free-standing
// secondary axes, grid lines, the lines and axes through the origin, a
// frame, up to four title lines and single extra labels with a tick.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "axes2d/axes2d.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

enum TickPos { kLabe = 0, kReve = 1, kCent = 2 };
// addlab never tests for kAuto, so 0 takes the same branches as kRight wherever the justification
// matters.
enum Just { kAuto = 0, kLeft = 1, kRight = 2, kOutward = 3, kInward = 4 };

// One secondary axis: scaling check with its real length and start point,
// then the axis in the X (axis 1) or Y (axis 2) parameter set.
void secondary_axis(const char *routine, float a, float e, float first, float step, int n, const char *name,
                    int side, int nx, int ny, int log, int axis)
{
    glbvar *rec = jqqlev(1, 3, routine);
    if (rec == nullptr) return;
    // The Y start goes through jqqyvl before the check, so that erraxs and daxis work with the
    // same position.
    ny = jqqyvl(rec, ny);
    // Equal limits, a zero step or a length below 2 end the call here, since markx and labelx
    // divide by e - a and by the step. A start point off the page or a misplaced first label only
    // warns, and the axis is still drawn.
    if (erraxs(rec, a, e, first, step, n, nx, ny) != 0) return;
    daxis(rec, a, e, first, step, n, name, side, nx, ny, log, axis);
}

// Whether 0 lies strictly inside the check limits lo..hi.
bool zero_inside(const glbvar *rec, float lo, float hi)
{
    // The margin eps leaves out a zero that falls on a limit: with a scaling from 0 to 10 the
    // result is false, and no line is drawn on top of the edge of the axis system.
    const float eps = rec->scale.eps;
    return lo + eps < 0.0f && 0.0f < hi - eps;
}

// The title lines' text height for the call.
class TitleHeight {
public:
    explicit TitleHeight(glbvar *rec) : rec_(rec), saved_(rec->text.height)
    {
        // A title_height of 0 keeps the current text height. saved_ is set before this body runs,
        // so it holds the height from before the change.
        if (rec->axdraw.title_height != 0) qqhght(rec, rec->axdraw.title_height);
    }
    ~TitleHeight()
    {
        // This also runs when title is left by an exception: its locals are destroyed before its
        // catch block is entered.
        if (rec_->text.height != saved_) qqhght(rec_, saved_);
    }

private:
    glbvar *rec_;
    int saved_;
};

}  // namespace

// The lines y = 0 (mode 1), x = 0 (mode 2) or both (mode 3) across the
// axis system, where 0 lies inside the scaling.
void daxgit(glbvar *rec, int mode)
{
    const tvx_axsys &s = rec->axsys;
    const tvx_axdraw &p = rec->axdraw;
    const int user = rec->area.user_coord;
    // The flag stays 1 for both lines and the stroke, and the caller's value is put back last.
    rec->area.user_coord = 1;
    float xp, yp;
    if ((mode == 1 || mode == 3) && zero_inside(rec, s.chk[2], s.chk[3])) {
        // Only yp is used. The X value merely has to be a valid one, because the ends of the line
        // come from the position and length of the axis system.
        qqrel2(rec, s.chk[0], 0.0f, &xp, &yp);
        strtqq(rec, static_cast<float>(p.pos_x), yp);
        // A length counts both end points: from pos_x 100 with length 1000 the line ends at 1099.
        connqq(rec, static_cast<float>(p.pos_x + p.len[0] - 1), yp);
    }
    if ((mode == 2 || mode == 3) && zero_inside(rec, s.chk[0], s.chk[1])) {
        qqrel2(rec, 0.0f, s.chk[2], &xp, &yp);
        strtqq(rec, xp, static_cast<float>(p.pos_y));
        // Plot coordinates grow downwards and pos_y is the lower edge, so the upper edge is at
        // pos_y - len + 1, for example 2000 - 1000 + 1 = 1001.
        connqq(rec, xp, static_cast<float>(p.pos_y - p.len[1] + 1));
    }
    qqstrk(rec);
    rec->area.user_coord = user;
}

// Axes with ticks and without labels through the origin: the X axis
// (mode 1), the Y axis (mode 2) or both (mode 3).
void dcross(glbvar *rec, int mode)
{
    const tvx_axsys &s = rec->axsys;
    tvx_axdraw &p = rec->axdraw;
    float xp, yp;
    if ((mode == 1 || mode == 3) && zero_inside(rec, s.chk[2], s.chk[3])) {
        qqrel2(rec, s.chk[0], 0.0f, &xp, &yp);
        const int type = p.lab_type[0];
        // With label type 0 labelx returns at once, and the empty name stops namex, so daxis draws
        // just the line and the ticks. The user's type is put back after the call.
        p.lab_type[0] = 0;
        daxis(rec, s.x_scl[0], s.x_scl[1], s.x_scl[2], s.x_scl[3], p.len[0], "", 0, p.pos_x, axis_trunc(yp + 0.5f), 0,
              1);
        p.lab_type[0] = type;
    }
    if ((mode == 2 || mode == 3) && zero_inside(rec, s.chk[0], s.chk[1])) {
        qqrel2(rec, 0.0f, s.chk[2], &xp, &yp);
        const int type = p.lab_type[1];
        p.lab_type[1] = 0;
        // The axis runs the full height from pos_y upwards, at the X position of 0 rounded to
        // whole plot units.
        daxis(rec, s.y_scl[0], s.y_scl[1], s.y_scl[2], s.y_scl[3], p.len[1], "", 0, axis_trunc(xp + 0.5f), p.pos_y, 0,
              2);
        p.lab_type[1] = type;
    }
}

extern "C" {

void xaxis(float a, float e, float first, float step, int n, const char *name, int side, int nx, int ny)
{
    secondary_axis("XAXIS", a, e, first, step, n, name, side, nx, ny, 0, 1);
}

// Limits, first label and step are exponents of ten: 1 to 3 stands for 10 to 1000. markx works
// linearly in the exponents and can add the ticks for 2 to 9 within each decade.
void xaxlg(float a, float e, float first, float step, int n, const char *name, int side, int nx, int ny)
{
    secondary_axis("XAXLG", a, e, first, step, n, name, side, nx, ny, 1, 1);
}

void yaxis(float a, float e, float first, float step, int n, const char *name, int side, int nx, int ny)
{
    secondary_axis("YAXIS", a, e, first, step, n, name, side, nx, ny, 0, 2);
}

void yaxlg(float a, float e, float first, float step, int n, const char *name, int side, int nx, int ny)
{
    secondary_axis("YAXLG", a, e, first, step, n, name, side, nx, ny, 1, 2);
}

void grid(int nx, int ny)
{
    glbvar *rec = jqqlev(2, 3, "GRID");
    if (rec == nullptr) return;
    const tvx_axsys &s = rec->axsys;
    const tvx_axdraw &p = rec->axdraw;
    if (s.type == 1) {
        const float step = s.y_scl[3];
        // The number of label steps in a full circle: a step of 30 gives 360 / 30 + 0.5 = 12.5,
        // cut to 12, and with ny = 2 grdpol gets 24. A step near 0 gives 0 instead of a division
        // by it.
        const int per = std::fabs(step) < rec->scale.eps ? 0 : axis_trunc(360.0 / step + 0.5);
        // The product is formed in 64 bits and then limited: 360000 * 10000 = 3.6e9 would not fit
        // an int.
        const long long rays = static_cast<long long>(per) * ny;
        grdpol(nx, rays > INT32_MAX ? INT32_MAX : (rays < INT32_MIN ? INT32_MIN : static_cast<int>(rays)));
        return;
    }
    // A negative count warns and draws nothing in its own direction; the other direction is still
    // handled. A count of 0 is skipped silently.
    if (nx < 0) warni1(2, nx);
    if (ny < 0) warni1(2, ny);
    const int lx = p.len[0], ly = p.len[1];
    // Grid lines are ticks as long as the axis system is high. From pos_y a length of 1 - ly
    // reaches the upper edge, and nx is the number of lines per label step. On logarithmic axes
    // markx also adds its decade ticks as lines.
    if (nx > 0)
        markx(rec, s.x_scl[0], s.x_scl[1], s.x_scl[2], s.x_scl[3], lx, 1 - ly, 1 - ly, nx, p.pos_x, p.pos_y, p.log[0],
              kLabe, 1);
    if (ny > 0)
        markx(rec, s.y_scl[0], s.y_scl[1], s.y_scl[2], s.y_scl[3], ly, lx - 1, lx - 1, ny, p.pos_x, p.pos_y, p.log[1],
              kLabe, 2);
}

void axgit(void)
{
    glbvar *rec = jqqlev(2, 3, "AXGIT");
    if (rec != nullptr) daxgit(rec, 3);
}

void xaxgit(void)
{
    glbvar *rec = jqqlev(2, 3, "XAXGIT");
    if (rec != nullptr) daxgit(rec, 1);
}

void yaxgit(void)
{
    glbvar *rec = jqqlev(2, 3, "YAXGIT");
    if (rec != nullptr) daxgit(rec, 2);
}

void cross(void)
{
    glbvar *rec = jqqlev(2, 3, "CROSS");
    if (rec != nullptr) dcross(rec, 3);
}

void xcross(void)
{
    glbvar *rec = jqqlev(2, 3, "XCROSS");
    if (rec != nullptr) dcross(rec, 1);
}

void ycross(void)
{
    glbvar *rec = jqqlev(2, 3, "YCROSS");
    if (rec != nullptr) dcross(rec, 2);
}

void box2d(void)
{
    glbvar *rec = jqqlev(1, 3, "BOX2D");
    if (rec == nullptr) return;
    const tvx_axdraw &p = rec->axdraw;
    // dframe gets the upper left corner, hence the step from the lower edge pos_y to the upper
    // one. A frame of 0 draws nothing.
    if (p.frame != 0) dframe(rec, p.pos_x, p.pos_y - p.len[1] + 1, p.len[0], p.len[1], p.frame, 0);
}

void titlin(const char *text, int n)
{
    glbvar *rec = chkini("TITLIN");
    const long long k = n < 0 ? -static_cast<long long>(n) : n;
    if (k < 1 || k > 4) {
        warni1(2, n);
        return;
    }
    char *line = rec->axdraw.title[k - 1];
    size_t len = text != nullptr ? std::strlen(text) : 0;
    // With the terminator a full line takes 133 bytes, so each row of title must hold that many. A
    // null text stores an empty line.
    if (len > 132) len = 132;
    if (len > 0) std::memcpy(line, text, len);
    line[len] = '\0';
    rec->axdraw.title_uline[k - 1] = n < 0 ? '1' : '0';
}

void title(void)
try {
    glbvar *rec = jqqlev(2, 3, "TITLE");
    if (rec == nullptr) return;
    const tvx_axdraw &p = rec->axdraw;
    TitleHeight height(rec);
    // This is read after TitleHeight has acted, so all distances below follow the title's own
    // height.
    const int h = rec->text.height;
    const double ls = rec->text.line_spacing;
    for (int i = 1; i <= 4; i++) {
        const char *line = p.title[i - 1];
        const int w = qqnlms(rec, line);
        // An empty line is skipped but keeps its place, as the height of each line depends on its
        // number i alone.
        if (w == 0) continue;
        long long x = p.pos_x;
        if (p.title_just == 0)
            x += (p.len[0] - w) / 2;
        else if (p.title_just == 2)
            x += p.len[0] - w;
        double y;
        if (p.title_pos == 0)
            y = static_cast<double>(p.pos_y) - p.len[1] - p.title_dist - (4 - i) * ls * h - 3.0 * h;
        else
            y = static_cast<double>(p.pos_y) - p.title_dist + (i - 1) * ls * h + 4.0 * h;
        const int nx = axis_trunc(static_cast<double>(x)), ny = axis_trunc(y);
        dtext(rec, line, nx, ny, 0, h);
        if (p.title_uline[i - 1] == '1') {
            // The underline lies 1.2 text heights below ny and sticks out half a height at both
            // ends: for h = 36 that is 43 units down and 18 to each side.
            const int yl = axis_trunc(1.2 * h + ny);
            lineqq(rec, nx - h / 2, yl, axis_trunc(static_cast<double>(nx) + w + h / 2), yl);
        }
    }
} catch (...) {
    qqexcp();
}

void titjus(const char *key)
{
    glbvar *rec = chkini("TITJUS");
    // jqqind counts from 1, so the stored values are 0 centred, 1 left and 2 right. With a result
    // of 0 the old setting stays.
    const int i = jqqind("CENT+LEFT+RIGH", 3, key);
    if (i != 0) rec->axdraw.title_just = i - 1;
}

void lfttit(void) { chkini("LFTTIT")->axdraw.title_just = 1; }

void titpos(const char *key)
{
    glbvar *rec = chkini("TITPOS");
    const int i = jqqind("ABOV+BELO", 2, key);
    if (i != 0) rec->axdraw.title_pos = i - 1;
}

void htitle(int n)
{
    glbvar *rec = chkini("HTITLE");
    if (jqqval(n, 1, 10000) == 0) rec->axdraw.title_height = n;
}

void vkytit(int n) { chkini("VKYTIT")->axdraw.title_dist = n; }

void addlab(const char *text, float v, int itick, const char *axis)
try {
    glbvar *rec = jqqlev(2, 3, "ADDLAB");
    if (rec == nullptr) return;
    const tvx_axsys &s = rec->axsys;
    tvx_axdraw &p = rec->axdraw;
    if (s.type == 3) {
        qqserr("Additonal labels for graf3d are not supported");
        warnin(101);
        return;
    }
    // XTOP and YLEF are compared here in capitals, on at most four characters, because the key
    // list further down does not contain them. A null axis leaves the blanks.
    char key[5] = "    ";
    for (int i = 0; i < 4 && axis != nullptr && axis[i] != '\0'; i++)
        key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(axis[i])));
    int k, side;
    bool far_edge = false;
    if (std::strcmp(key, "XTOP") == 0) {
        k = 0;
        side = 1;
        far_edge = true;
    } else if (std::strcmp(key, "YLEF") == 0) {
        // This label sits at the X end value x_scl[1]; side 0 sends its tick and text towards
        // larger x.
        k = 1;
        side = 0;
        far_edge = true;
    } else {
        const int i = jqqind("x   +y   +z   ", 3, axis);
        if (i == 0) return;
        // Z labels need the level of an axis system with a third axis, so the level is checked a
        // second time.
        if (i == 3 && jqqlev(3, 3, "ADDLAB") == nullptr) return;
        k = i - 1;
        side = k == 1 ? 1 : 0;
    }
    const int tp = p.tic_pos[k];
    // From here the tick lengths and label distances carry the sign of the side. The second settic
    // call at the end makes them positive again.
    settic(rec, side, tp);

    float xp = 0.0f, yp = 0.0f;
    // Logarithmic axes keep exponents in their scaling, while qqpos2 is given values: an end of 2
    // becomes 100. v is therefore passed as the plain value too.
    auto fixed = [&](const float *scl, int axis_k, bool end) {
        const float u = scl[end ? 1 : 0];
        return p.log[axis_k] != 0 ? static_cast<float>(std::pow(10.0, u)) : u;
    };
    if (k == 0) {
        qqpos2(rec, v, fixed(s.y_scl, 1, far_edge), &xp, &yp);
    } else if (k == 1) {
        qqpos2(rec, fixed(s.x_scl, 0, far_edge), v, &xp, &yp);
    } else {
        const tvx_plot3d &b = rec->plot3d;
        xp = static_cast<float>(static_cast<long long>(p.pos_x) + p.len[0] + b.bar_width + b.bar_gap + b.bar_shift_x);
        const double dz = static_cast<double>(s.z_scl[1]) - s.z_scl[0];
        // The height on the colour bar is linear: for a scaling 0 to 10, a length of 1001 and v =
        // 5 the label lies 500 units up. A range near 0 gives offset 0 rather than a division by
        // it.
        const double off = std::fabs(dz) < rec->scale.eps ? 0.0 : (v - s.z_scl[0]) * (p.len[2] - 1) / dz;
        yp = static_cast<float>(axis_trunc(static_cast<double>(p.pos_y) - b.bar_shift_y - off));
    }
    const int x = axis_trunc(xp + 0.5f), y = axis_trunc(yp + 0.5f);

    if (itick != 0) {
        // An itick of 1 draws a minor tick, any other value except 0 a major one. Centred ticks
        // start half their length back, so a length of 24 runs from -12 to 12.
        const int len = itick == 1 ? p.tic_minor : p.tic_major;
        const int back = tp == kCent ? len / 2 : 0;
        if (k == 0)
            lineqq(rec, x, y - back, x, y - back + len);
        else
            lineqq(rec, x - back, y, x - back + len, y);
    }

    const int h = rec->text.height;
    const int w = qqnlms(rec, text);
    int d = p.lab_dist[k];
    // The text has to clear the part of a tick that points to its side. Reversed ticks point away
    // and add nothing.
    if (tp == kLabe) d += p.tic_major;
    if (tp == kCent) d += p.tic_major / 2;
    const int just = p.lab_just[k];
    int nx, ny, angle = 0;
    if (k == 0) {
        if (p.lab_orient[0] == 0) {
            nx = axis_trunc(x - w / 2.0);
            ny = y + d - (side == 1 ? h : 0);
        } else {
            angle = 90;
            nx = axis_trunc(x - h / 2.0);
            // The widest label of the axis itself is measured so that the extra label lines up
            // with the labels labelx has set.
            const int widest = maxnuy(rec, s.x_scl[1], s.x_scl[2], s.x_scl[3], 1);
            if (side == 1)
                ny = (just == kLeft || just == kInward) ? y + d : y + d - widest + w;
            else
                ny = (just == kLeft || just == kOutward) ? y + d + widest : y + d + w;
        }
    } else if (p.lab_orient[k] != 0) {
        if (side == 1) {
            angle = 90;
            nx = x + d - h;
            ny = axis_trunc(y + w / 2.0);
        } else {
            angle = 270;
            nx = x + d + h;
            ny = axis_trunc(y - w / 2.0);
        }
    } else {
        const float *scl = k == 1 ? s.y_scl : s.z_scl;
        const int widest = maxnuy(rec, scl[1], scl[2], scl[3], k + 1);
        ny = axis_trunc(y - h / 2.0);
        // With a widest label of 120 and this text 80 wide, right justification starts 40 units
        // further out, so that the right ends agree.
        if (side == 0)
            nx = (just == kLeft || just == kInward) ? x + d : x + d + widest - w;
        else
            nx = (just == kLeft || just == kOutward) ? x + d - widest : x + d - w;
    }
    dtext(rec, text, nx, ny, angle, h);
    settic(rec, 0, 0);
} catch (...) {
    qqexcp();
}

}  // extern "C"
