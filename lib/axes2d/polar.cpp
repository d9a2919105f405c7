// The polar axis system: polar opens it (a circle whose horizontal and
// vertical diameters are radius axes and whose rim is the angle axis),
// polmod chooses where angle 0 lies and which way angles grow, qqypax
// draws the angle axis and grdpol the polar grid of circles and rays.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "axes2d/axes2d.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

enum TickPos { kLabe = 0, kReve = 1, kCent = 2 };
enum LabelType { kNone = 0, kExp = 2 };
constexpr int kClassMap = 2;

// A count of ticks, labels, circles or rays: a step tiny against its range
// must not make a loop endless.
int bounded(double v, int limit)
{
    const int n = axis_trunc(v);
    return n > limit ? limit : (n < -limit ? -limit : n);
}

constexpr int kMaxMarks = 100000;

bool has_text(const char *s)
{
    if (s == nullptr) return false;
    size_t n = std::strlen(s);
    while (n > 0 && s[n - 1] == ' ') n--;
    return n > 0;
}

// An angle in whole degrees brought into 0..359.
int whole_degrees(double g)
{
    int a = axis_trunc(std::fmod(g, 360.0));
    if (a < 0) a += 360;
    return a;
}

// The shading pattern changed for the duration and put back afterwards.
class PatternFor {
public:
    PatternFor(glbvar *rec, int code) : rec_(rec), saved_(rec->pattern.code)
    {
        if (saved_ != code) qqshdp(rec, code);
    }
    ~PatternFor()
    {
        if (rec_->pattern.code != saved_) qqshdp(rec_, saved_);
    }

private:
    glbvar *rec_;
    int saved_;
};

// The angle in radians at which the angle axis shows the value v degrees.
double axis_angle(const glbvar *rec, double v)
{
    const double pi = rec->scale.pi, start = rec->axsys.polar_start * pi / 2.0;
    const double t = v * pi / 180.0;
    return rec->axsys.polar_dir == 0 ? t + start : 2.0 * pi - t + start;
}

// The plot distance from the centre to the plot point of (u, 0); in a
// polar system u times the X factor, wherever angle 0 lies.
int radius_of(glbvar *rec, float u, int cx, int cy)
{
    if (rec->axsys.type == 1) return axis_trunc(static_cast<double>(u) * rec->axsys.x_fac + 0.5);
    float xp, yp;
    qqrel2(rec, u, 0.0f, &xp, &yp);
    const double dx = axis_trunc(xp + 0.5) - cx, dy = axis_trunc(yp + 0.5) - cy;
    return axis_trunc(std::sqrt(dx * dx + dy * dy) + 0.5);
}

}  // namespace

void qqypax(glbvar *rec, float a, float e, float first, float step, int cx, int cy, int r, const char *name)
{
    const tvx_axdraw &p = rec->axdraw;
    const int *colours = p.colours[1];
    const int tp = p.tic_pos[1];
    const int major = std::abs(p.tic_major), minor = std::abs(p.tic_minor);
    AxisColour colour(rec);
    auto at = [&](double t, double d, double along, int *x, int *y) {
        // A point at distance d from the centre along t, moved by `along`
        // across the ray (positive: to the left of the outward direction).
        *x = axis_trunc(cx + d * std::cos(t) - along * std::sin(t) + 0.5);
        *y = axis_trunc(cy - d * std::sin(t) - along * std::cos(t) + 0.5);
    };

    if (p.line[1] != 0 && r > 0) {
        colour.use(colours[0]);
        elpsln(rec, cx, cy, r, r, 0.0f, 360.0f, 0.0f, 0, 0);
        colour.restore();
    }

    const int n = p.ticks[1];
    if (n > 0 && std::fabs(step) >= rec->scale.eps) {
        colour.use(colours[1]);
        const double s = static_cast<double>(step) / n;
        const int k1 = bounded((first - a) / s + 0.001, kMaxMarks);
        const int k2 = bounded((e - first) / s + 0.001, kMaxMarks);
        for (int i = -k1; i <= k2; i++) {
            const double t = axis_angle(rec, first + i * s);
            const int len = i % n == 0 ? major : minor;
            double d1 = r, d2 = r + len;
            if (tp == kReve) {
                d2 = r - len;
            } else if (tp == kCent) {
                d1 = r - len / 2;
                d2 = d1 + len;
            }
            int x1, y1, x2, y2;
            at(t, d1, 0.0, &x1, &y1);
            at(t, d2, 0.0, &x2, &y2);
            rvline(rec, x1, y1, x2, y2);
        }
        colour.restore();
    }

    const int type = p.lab_type[1];
    const int h = rec->text.height;
    int widest = 0;
    if (type != kNone && std::fabs(step) >= rec->scale.eps) {
        colour.use(colours[2]);
        tvx_text &tx = rec->text;
        const int mixalf = tx.mixalf, tex = tx.tex_mode;
        if (p.lab_class[1] == kClassMap || type == kExp) {
            tx.mixalf = 1;
            tx.tex_mode = 0;
        }
        int d = std::abs(p.lab_dist[1]);
        if (tp == kLabe) d += major;
        if (tp == kCent) d += major / 2;
        const int m = bounded((e - first) / step + 0.001, kMaxMarks);
        char text[TVX_LABEL_SIZE];
        for (int i = 0; i <= m; i++) {
            const double v = static_cast<double>(first) + static_cast<double>(i) * step;
            if (!(v - first + 0.001 < 360.0)) continue;
            glabxy(rec, static_cast<float>(v), i, 0, 2, text);
            const int w = qqnlms(rec, text);
            if (w > widest) widest = w;
            const double t = axis_angle(rec, v);
            double g = (rec->axsys.polar_dir == 0 ? v : 360.0 - v) + rec->axsys.polar_start * 90.0;
            g = std::fmod(g, 360.0);
            if (g < 0.0) g += 360.0;
            int x, y, angle;
            if (p.lab_orient[1] == 0) {
                if (g <= 90.001 || g > 270.001) {
                    angle = whole_degrees(g);
                    at(t, r + d, h / 2.0, &x, &y);
                } else {
                    angle = whole_degrees(g - 180.0);
                    at(t, static_cast<double>(r) + d + w, -h / 2.0, &x, &y);
                }
            } else {
                angle = whole_degrees(g - 90.0);
                at(t, static_cast<double>(r) + d + h, w / 2.0, &x, &y);
            }
            dtext(rec, text, x, y, angle, h);
        }
        tx.mixalf = mixalf;
        tx.tex_mode = tex;
        colour.restore();
    }

    if (has_text(name)) {
        colour.use(colours[3]);
        const int w = qqnlms(rec, name);
        long long y = static_cast<long long>(cy) + r;
        if (n > 0) y += tp == kLabe ? major : (tp == kCent ? major / 2 : 0);
        y += std::abs(p.name_dist[1]);
        if (type != kNone) y += std::abs(p.lab_dist[1]) + (p.lab_orient[1] != 0 ? h : widest);
        if (y > 1000000000) y = 1000000000;
        dtext(rec, name, cx - w / 2, static_cast<int>(y), 0, h);
        colour.restore();
    }
}

extern "C" {

void polar(float xe, float xor_, float xstep, float yor, float ystep)
try {
    glbvar *rec = jqqlev(1, 1, "POLAR");
    if (rec == nullptr) return;
    tvx_base &b = rec->base;
    tvx_axdraw &p = rec->axdraw;
    tvx_axsys &s = rec->axsys;
    b.level = 2;
    s.type = 1;
    auto fail = [&] {
        b.level = 1;
        s.type = 0;
    };
    if (p.log[0] != 0 || p.log[1] != 0) {
        qqserr("Polar axis systems must have linear scaling");
        warnin(101);
        fail();
        return;
    }
    if (s.auto_scale[0] != 0) {
        // The radius scale starts at the centre: the data minimum counts as 0.
        const float saved = s.data_min[0];
        s.data_min[0] = 0.0f;
        float a = 0.0f;
        gscale(rec, &a, &xe, &xor_, &xstep, 1);
        s.data_min[0] = saved;
    }
    if (s.auto_scale[1] != 0) {
        yor = 0.0f;
        ystep = 30.0f;
        p.digits[1] = -1;
    }
    // The position tests of the scaling check belong to the axes drawn
    // later; here the scalings alone are tested.
    const int ox = b.orig_x < 0 && b.orig_x > -1000000000 ? 1 - b.orig_x : 1;
    const int oy = b.orig_y < 0 && b.orig_y > -1000000000 ? 1 - b.orig_y : 1;
    const int bad_x = erraxs(rec, 0.0f, xe, xor_, xstep, 2, ox, oy);
    const int bad_y = erraxs(rec, 0.0f, 360.0f, yor, ystep, 2, ox, oy);
    if (bad_x != 0 || bad_y != 0) {
        fail();
        return;
    }

    const int lx = p.len[0], ly = p.len[1];
    const int L = lx < ly ? lx : ly;
    p.len[0] = p.len[1] = L;
    if (p.org_set != 0) {
        p.pos_x = p.org_x - lx / 2;
        p.pos_y = p.org_y + ly / 2;
    } else {
        p.org_x = p.pos_x + lx / 2;
        p.org_y = p.pos_y - ly / 2;
    }
    // The square of side L around the centre stands for the axis rectangle
    // while the scaling, the clipping area and the axes are set up.
    const int px = p.pos_x, py = p.pos_y;
    p.pos_x = px + (lx - L) / 2;
    p.pos_y = py - (ly - L) / 2;
    sxyscl(rec, -xe, xe, xor_, xstep, 0.0f, 360.0f, yor, ystep);
    if (p.centre == 1 && rec->view.plane3d == 0) {
        newori(rec);
        p.centre = 2;
    }
    setclp(rec);

    if (p.no_axes == 0) {
        const int cx = p.org_x, cy = p.org_y, r = L / 2;
        const int sx = p.pos_x, sy = p.pos_y;
        if (p.background != -1 && r > 0) {
            PatternFor disc(rec, 16);
            AxisColour colour(rec);
            colour.use(p.background);
            elpsln(rec, cx, cy, r, r, 0.0f, 360.0f, 0.0f, 0, 0);
        }
        sgrafp(rec, 1, 0);
        daxis(rec, -xe, xe, xor_, xstep, L, p.names[0], 0, sx, cy, 0, 1);
        sgrafp(rec, 1, 1);

        // The vertical radius axis: the X parameters reduced by the upper
        // side's code and moved into the Y slots.
        sgrafp(rec, 3, 0);
        swapxy(rec, 1, 2);
        daxis(rec, -xe, xe, xor_, xstep, L, p.names[0], 1, cx, sy, 0, 2);
        swapxy(rec, 1, 2);
        sgrafp(rec, 3, 1);

        {
            PatternFor outline(rec, 0);
            qqypax(rec, 0.0f, 360.0f, yor, ystep, cx, cy, r, p.names[1]);
            const int f = p.frame, nf = std::abs(f);
            if (nf > 1 || (nf == 1 && p.line[1] == 0)) {
                AxisColour colour(rec);
                colour.use(p.frame_colour);
                for (int k = 0; k < nf && k < 1000; k++) {
                    const int rk = f > 0 ? r + k : r - k;
                    if (rk > 0) elpsln(rec, cx, cy, rk, rk, 0.0f, 360.0f, 0.0f, 0, 0);
                }
            }
        }
    }
    p.pos_x = px;
    p.pos_y = py;
    p.len[0] = lx;
    p.len[1] = ly;
} catch (...) {
    qqexcp();
}

void polmod(const char *cpos, const char *cdir)
{
    glbvar *rec = chkini("POLMOD");
    const int i = jqqind("RIGH+TOP +LEFT+BOTT", 4, cpos);
    if (i != 0) rec->axsys.polar_start = i - 1;
    const int j = jqqind("ANTI+CLOC", 2, cdir);
    if (j != 0) rec->axsys.polar_dir = j - 1;
}

void grdpol(int nrad, int nang)
try {
    glbvar *rec = jqqlev(2, 3, "GRDPOL");
    if (rec == nullptr) return;
    if (nrad < 0) warni1(2, nrad);
    if (nang < 0) warni1(2, nang);
    const tvx_axsys &s = rec->axsys;
    const tvx_axdraw &p = rec->axdraw;
    if (p.log[0] != 0 || p.log[1] != 0) {
        qqserr("Non linear scaling");
        warnin(101);
        return;
    }
    const bool polar_sys = s.type == 1;
    const float eps = rec->scale.eps;
    if (!polar_sys && !(s.chk[0] - eps <= 0.0f && 0.0f <= s.chk[1] + eps && s.chk[2] - eps <= 0.0f &&
                        0.0f <= s.chk[3] + eps)) {
        qqserr("No origin found in axis system scaling");
        warnin(101);
        return;
    }
    PatternFor outline(rec, 0);
    int cx = p.org_x, cy = p.org_y;
    if (!polar_sys) {
        float xp, yp;
        qqrel2(rec, 0.0f, 0.0f, &xp, &yp);
        cx = axis_trunc(xp + 0.5f);
        cy = axis_trunc(yp + 0.5f);
        sclpax(rec, 0);
    }
    const float xe = s.x_scl[1];
    const int R = radius_of(rec, xe, cx, cy);
    if (nrad > 0 && std::fabs(s.x_scl[3]) >= eps) {
        const double d = static_cast<double>(s.x_scl[3]) / nrad;
        // No more circles than plot units of the largest radius.
        const int n = bounded(xe / d + 0.0001, R + 1);
        for (int k = 1; k <= n; k++) {
            const int rk = radius_of(rec, static_cast<float>(k * d), cx, cy);
            if (rk > 0) elpsln(rec, cx, cy, rk, rk, 0.0f, 360.0f, 0.0f, 1, 0);
        }
    }
    if (nang > 0) {
        const double f = rec->scale.pi / 180.0;
        const int n = nang < kMaxMarks ? nang : kMaxMarks;
        for (int k = 1; k <= n; k++) {
            const double t = k * 360.0 / nang * f;
            lineqq(rec, cx, cy, axis_trunc(cx + R * std::cos(t)), axis_trunc(cy - R * std::sin(t)));
        }
    }
    if (!polar_sys) sclpax(rec, 1);
} catch (...) {
    qqexcp();
}

}  // extern "C"
