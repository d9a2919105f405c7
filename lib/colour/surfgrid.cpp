// Surface grids in the box of a 3-D axis system: a surface z(x, y) drawn
// as lines from the side nearest to the eye toward the far side, so that
// the hidden-line pen of the pipeline (two horizons per page column) hides
// each new line where it passes behind what is drawn already. The data
// come as a grid of coordinate arrays (surfce), a matrix spread over the
// axis range (surmat) or a function of the caller (surfun).
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "colour/colour.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

namespace {

float power10(float v) { return static_cast<float>(std::pow(10.0, static_cast<double>(v))); }

// Lines closer together than a plot unit cannot be told apart on any
// device. The functions of surfun are drawn on no more lines each way than
// the page's larger side has plot units.
int page_room(const glbvar *rec) { return std::max({rec->base.page_w, rec->base.page_h, 1}); }

// The room of the lines that follow each other along axis k (0 X, 1 Y): the
// longest of the box's four edges along that axis as projected on the page,
// in whole plot units, at most the page's room and at least 1. An edge the
// projection cannot place (the eye inside the box) counts as the page.
int edge_room(glbvar *rec, int k)
{
    const float(*s)[4] = rec->plot3d.box_scl;
    float lo[3], hi[3];
    for (int a = 0; a < 3; a++) {
        lo[a] = rec->axdraw.log[a] != 0 ? power10(s[a][0]) : s[a][0];
        hi[a] = rec->axdraw.log[a] != 0 ? power10(s[a][1]) : s[a][1];
    }
    const int page = page_room(rec);
    double longest = 1.0;
    for (int c = 0; c < 4; c++) {
        float p[3], q[3];
        for (int a = 0, bit = 0; a < 3; a++) {
            if (a == k) continue;
            p[a] = q[a] = ((c >> bit++) & 1) != 0 ? hi[a] : lo[a];
        }
        p[k] = lo[k];
        q[k] = hi[k];
        float px, py, qx, qy;
        qqrel3(rec, p[0], p[1], p[2], &px, &py);
        qqrel3(rec, q[0], q[1], q[2], &qx, &qy);
        const double len = std::hypot(static_cast<double>(qx) - px, static_cast<double>(qy) - py);
        longest = std::max(longest, len <= page ? len : static_cast<double>(page));
    }
    return static_cast<int>(longest);
}

// Lines per cell within a room: at least one, and no more than cells of
// them fit into it at one plot unit apart.
int lines_per_cell(int room, int asked, long long cells)
{
    const long long each = room / std::max(cells, 1LL);
    return static_cast<int>(std::max(1LL, std::min(static_cast<long long>(asked), each)));
}

// The hidden-line frame of a grid: clipping at the axis system, the
// remembered colour, the pen switched on unless nohide was called.
void begin_grid(glbvar *rec)
{
    sclpax(rec, 0);
    rec->view.sur_side = 0;
    rec->view.sur_base = rec->colour.current;
    qqstrk(rec);
    if (rec->bars.no_hide == 0) rec->writer.hidden = 1;
    rec->writer.hid_sub = 1;
}

// A new family of lines starts with empty horizons.
void reset_horizons(glbvar *rec)
{
    qqstrk(rec);
    dhline(rec, 0.0f, 0.0f, 0);
}

void pen_mode(glbvar *rec, int mode)
{
    qqstrk(rec);
    rec->writer.hid_sub = mode;
}

void end_grid(glbvar *rec)
{
    qqstrk(rec);
    sclpax(rec, 1);
    rec->writer.hid_sub = 0;
    // With shlsur the surface goes on hiding what is drawn after it.
    if (rec->bars.shield_surface == 0) rec->writer.hidden = 0;
    if (rec->view.sur_clr_on != 0) qqsclr(rec, rec->view.sur_base);
}

void move3(glbvar *rec, float x, float y, float z)
{
    float bx, by, bz;
    qqpos3(rec, x, y, z, &bx, &by, &bz);
    qqst3d(rec, bx, by, bz);
}

void draw3(glbvar *rec, float x, float y, float z)
{
    float bx, by, bz;
    qqpos3(rec, x, y, z, &bx, &by, &bz);
    qqcn3d(rec, bx, by, bz);
}

// Indices 0..n-1 from the first to the last or the other way round.
std::vector<int> order(int n, bool forward)
{
    std::vector<int> v(static_cast<size_t>(n));
    for (int k = 0; k < n; k++) v[static_cast<size_t>(k)] = forward ? k : n - 1 - k;
    return v;
}

// Whether data running from a to b over an axis from s to e are walked
// from the first point when the eye's coordinate on that axis is eye.
bool from_first(float a, float b, float s, float e, float eye)
{
    const double r = (static_cast<double>(a) - b) * (static_cast<double>(s) - e);
    return (eye < 0.0f && r > 0.0) || (eye > 0.0f && r < 0.0);
}

// The X and Y range of surmat and surfun: the sursze ranges, else the axis
// scaling of the box (powers of ten on logarithmic axes).
void surface_range(glbvar *rec, float r[4])
{
    const tvx_bars &b = rec->bars;
    if (b.sur_range_set != 0) {
        for (int k = 0; k < 4; k++) r[k] = b.sur_range[k];
        return;
    }
    const float(*s)[4] = rec->plot3d.box_scl;
    r[0] = s[0][0], r[1] = s[0][1], r[2] = s[1][0], r[3] = s[1][1];
    if (rec->axdraw.log[0] != 0) r[0] = power10(r[0]), r[1] = power10(r[1]);
    if (rec->axdraw.log[1] != 0) r[2] = power10(r[2]), r[3] = power10(r[3]);
}

// 3-D bars of surfce under polcrv("BARS"): each drawn first with the
// visible parts only, then raising the horizons without drawing.
void surface_bars(glbvar *rec, const float *x, const float *y, int ny, const float *z,
                  const std::vector<int> &io, const std::vector<int> &jo, int si, int sj)
{
    const float w = rec->curve.bar_width;
    const float bx = static_cast<float>(si) * w * (x[1] - x[0]) / 2.0f;
    const float by = static_cast<float>(sj) * w * (y[1] - y[0]) / 2.0f;
    float z0 = rec->plot3d.box_scl[2][0];
    if (rec->axdraw.log[2] != 0) z0 = power10(z0);
    const float zlow = rec->plot3d.chk3[2][0];
    for (int i : io) {
        for (int j : jo) {
            const float zz = z[static_cast<long long>(i) * ny + j];
            if (!(zz >= zlow)) continue;
            const float xi = x[i], yj = y[j];
            const float P[7][3] = {{xi + bx, yj - by, zz}, {xi + bx, yj + by, zz}, {xi - bx, yj + by, zz},
                                   {xi - bx, yj - by, zz}, {xi + bx, yj - by, z0}, {xi - bx, yj - by, z0},
                                   {xi - bx, yj + by, z0}};
            static const int path[9] = {0, 1, 2, 3, 0, 4, 5, 6, 2};
            for (int mode : {0, 2}) {
                pen_mode(rec, mode);
                move3(rec, P[0][0], P[0][1], P[0][2]);
                for (int k = 1; k < 9; k++) draw3(rec, P[path[k]][0], P[path[k]][1], P[path[k]][2]);
                move3(rec, P[5][0], P[5][1], P[5][2]);
                draw3(rec, P[3][0], P[3][1], P[3][2]);
            }
        }
    }
    pen_mode(rec, 1);
}

// A matrix of surmat as a function of fractional grid indices u (X) and
// v (Y): bilinear inside the cells.
struct Grid {
    const float *z;
    int nx, ny;
    float xa, dx, ya, dy;
    float at(double u, double v) const
    {
        int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
        if (i > nx - 2) i = nx - 2;
        if (i < 0) i = 0;
        if (j > ny - 2) j = ny - 2;
        if (j < 0) j = 0;
        const float tx = static_cast<float>(u - i), ty = static_cast<float>(v - j);
        const long long b = static_cast<long long>(i) * ny + j;
        return (1 - tx) * (1 - ty) * z[b] + (1 - tx) * ty * z[b + 1] + tx * (1 - ty) * z[b + ny] +
               tx * ty * z[b + ny + 1];
    }
    float x(double u) const { return xa + static_cast<float>(u) * dx; }
    float y(double v) const { return ya + static_cast<float>(v) * dy; }
};

// The lines of one direction of surmat: grid lines from near to far in
// steps of step (every |n|-th line for n < 0), with m lines per cell.
struct Lines {
    int first, last, step;  // grid indices of the near and the far line, signed step
    int m;                  // lines per cell
    // Positions (fractional grid indices) of all lines, near to far.
    std::vector<double> all() const
    {
        std::vector<double> v;
        for (int i = first; i != last; i += step)
            for (int k = 0; k < m; k++) v.push_back(i + static_cast<double>(k) * step / m);
        v.push_back(last);
        return v;
    }
    // Only the grid lines.
    std::vector<double> grid() const
    {
        std::vector<double> v;
        for (int i = first; i != last; i += step) v.push_back(i);
        v.push_back(last);
        return v;
    }
};

Lines lines_of(int room, int n, int count, bool forward)
{
    const int s = count < 0 ? -count : 1;
    const int last = ((n - 1) / s) * s;
    Lines l;
    l.m = count > 0 ? lines_per_cell(room, count, n - 1) : 1;
    l.first = forward ? 0 : last;
    l.last = forward ? last : 0;
    l.step = forward ? s : -s;
    return l;
}

void grid_line_y(glbvar *rec, const Grid &g, double u, const std::vector<double> &vs)
{
    move3(rec, g.x(u), g.y(vs[0]), g.at(u, vs[0]));
    for (size_t k = 1; k < vs.size(); k++) draw3(rec, g.x(u), g.y(vs[k]), g.at(u, vs[k]));
}

void grid_line_x(glbvar *rec, const Grid &g, double v, const std::vector<double> &us)
{
    move3(rec, g.x(us[0]), g.y(v), g.at(us[0], v));
    for (size_t k = 1; k < us.size(); k++) draw3(rec, g.x(us[k]), g.y(v), g.at(us[k], v));
}

// Stepping of surfun along one axis from the near end: the values of the
// lines, at most limit + 1 of them.
bool steps_of(float near, float far, float del, double limit, std::vector<float> *out)
{
    const double sign = far >= near ? 1.0 : -1.0;
    const double step = sign * del;
    const double count = (static_cast<double>(far) - near) / step;
    if (!(count <= limit)) return false;
    out->clear();
    for (long k = 0;; k++) {
        const double v = near + k * step;
        if ((v - far) * sign > 0.0) break;
        out->push_back(static_cast<float>(v));
    }
    return true;
}

// A path from a to b in steps of del, the last point at b.
void sub_steps(float a, float b, float del, std::vector<float> *out)
{
    out->clear();
    const double sign = b >= a ? 1.0 : -1.0;
    const double step = sign * del;
    for (long k = 0;; k++) {
        const double v = a + k * step;
        if ((v - b) * sign >= 0.0) break;
        out->push_back(static_cast<float>(v));
    }
    out->push_back(b);
}

}  // namespace

extern "C" {

void surfce(const float *xray, int nx, const float *yray, int ny, const float *zmat)
try {
    glbvar *rec = box_gate("SURFCE");
    if (rec == nullptr) return;
    if (nx <= 1 || ny <= 1) {
        warni1(2, nx <= 1 ? nx : ny);
        return;
    }
    if (xray == nullptr || yray == nullptr || zmat == nullptr) return;
    const float(*s)[4] = rec->plot3d.box_scl;
    const float *eye = rec->plot3d.view_point;
    const bool fx = from_first(xray[0], xray[nx - 1], s[0][0], s[0][1], eye[0]);
    const bool fy = from_first(yray[0], yray[ny - 1], s[1][0], s[1][1], eye[1]);
    const std::vector<int> io = order(nx, fx), jo = order(ny, fy);
    const int si = fx ? 1 : -1, sj = fy ? 1 : -1;
    auto Z = [&](int i, int j) { return zmat[static_cast<long long>(i) * ny + j]; };
    begin_grid(rec);
    reset_horizons(rec);
    if (rec->curve.interp == 2) {
        surface_bars(rec, xray, yray, ny, zmat, io, jo, si, sj);
    } else if (rec->bars.grid_option == 1) {
        for (int j : jo) {
            move3(rec, xray[io[0]], yray[j], Z(io[0], j));
            for (size_t k = 1; k < io.size(); k++) draw3(rec, xray[io[k]], yray[j], Z(io[k], j));
        }
    } else if (rec->bars.grid_option == 2) {
        for (int i : io) {
            move3(rec, xray[i], yray[jo[0]], Z(i, jo[0]));
            for (size_t k = 1; k < jo.size(); k++) draw3(rec, xray[i], yray[jo[k]], Z(i, jo[k]));
        }
    } else {
        const int i0 = io[0], j0 = jo[0];
        move3(rec, xray[i0], yray[j0], Z(i0, j0));
        for (size_t k = 1; k < io.size(); k++) draw3(rec, xray[io[k]], yray[j0], Z(io[k], j0));
        move3(rec, xray[i0], yray[j0], Z(i0, j0));
        for (size_t k = 1; k < jo.size(); k++) draw3(rec, xray[i0], yray[jo[k]], Z(i0, jo[k]));
        // Every further cell is closed by its two far edges.
        for (size_t b = 1; b < jo.size(); b++) {
            const int j = jo[b], jp = j - sj;
            for (size_t a = 1; a < io.size(); a++) {
                const int i = io[a], ip = i - si;
                move3(rec, xray[i], yray[jp], Z(i, jp));
                draw3(rec, xray[i], yray[j], Z(i, j));
                draw3(rec, xray[ip], yray[j], Z(ip, j));
            }
        }
    }
    end_grid(rec);
} catch (...) {
    qqexcp();
}

void surmat(const float *zmat, int nx, int ny, int ixp, int iyp)
try {
    glbvar *rec = box_gate("SURMAT");
    if (rec == nullptr) return;
    if (nx <= 1 || ny <= 1) {
        warni1(2, nx <= 1 ? nx : ny);
        return;
    }
    // Every |n|-th grid line needs n > INT_MIN to have a distance.
    if (ixp == INT_MIN || iyp == INT_MIN) {
        warni1(2, ixp == INT_MIN ? ixp : iyp);
        return;
    }
    if ((ixp == 0 && iyp == 0) || zmat == nullptr) return;
    float r[4];
    surface_range(rec, r);
    Grid g{zmat, nx, ny, r[0], (r[1] - r[0]) / static_cast<float>(nx - 1), r[2],
           (r[3] - r[2]) / static_cast<float>(ny - 1)};
    const float *eye = rec->plot3d.view_point;
    // No more lines each way than the box's edges have plot units.
    const Lines lx = lines_of(edge_room(rec, 0), nx, ixp, eye[0] < 0.0f);
    const Lines ly = lines_of(edge_room(rec, 1), ny, iyp, eye[1] < 0.0f);
    begin_grid(rec);
    if (ixp != 0 && iyp != 0 && rec->writer.hidden == 1) {
        // One family: each line along Y, then the short segments along X
        // to the next line, so that every new piece lies behind the last.
        reset_horizons(rec);
        const std::vector<double> vs = ly.all(), us = lx.all();
        for (size_t a = 0; a + 1 < us.size(); a++) {
            const double u = us[a], u2 = us[a + 1];
            grid_line_y(rec, g, u, vs);
            for (double v : vs) {
                move3(rec, g.x(u), g.y(v), g.at(u, v));
                draw3(rec, g.x(u2), g.y(v), g.at(u2, v));
            }
        }
        grid_line_y(rec, g, us.back(), vs);
    } else {
        if (ixp != 0) {
            reset_horizons(rec);
            const std::vector<double> vs = ly.grid();
            for (double u : lx.all()) grid_line_y(rec, g, u, vs);
        }
        if (iyp != 0) {
            reset_horizons(rec);
            const std::vector<double> us = lx.grid();
            for (double v : ly.all()) grid_line_x(rec, g, v, us);
        }
    }
    end_grid(rec);
} catch (...) {
    qqexcp();
}

void surfun(float (*zfun)(float x, float y), int ixp, float xdel, int iyp, float ydel)
try {
    glbvar *rec = box_gate("SURFUN");
    if (rec == nullptr) return;
    // An infinite spacing is no spacing either: its steps would stop at
    // no number.
    if (!(xdel > 0.0f) || !(ydel > 0.0f) || !std::isfinite(xdel) || !std::isfinite(ydel) || ixp < 0 || iyp < 0) {
        warnin(2);
        return;
    }
    if ((ixp == 0 && iyp == 0) || zfun == nullptr) return;
    float r[4];
    surface_range(rec, r);
    const float *eye = rec->plot3d.view_point;
    const float xn = eye[0] < 0.0f ? r[0] : r[1], xf = eye[0] < 0.0f ? r[1] : r[0];
    const float yn = eye[1] < 0.0f ? r[2] : r[3], yf = eye[1] < 0.0f ? r[3] : r[2];
    // Spacings that put more lines each way than the page has room for are
    // refused; the samples along the lines are thinned to no more than the
    // box's edges have plot units.
    const double room = page_room(rec);
    std::vector<float> xs, ys, xsub, ysub;
    bool ok = steps_of(xn, xf, xdel, room, &xs) && steps_of(yn, yf, ydel, room, &ys);
    if (ok) {
        const long long nxs = static_cast<long long>(xs.size()), nys = static_cast<long long>(ys.size());
        ixp = ixp == 0 ? 0 : lines_per_cell(edge_room(rec, 0), ixp, nxs);
        iyp = iyp == 0 ? 0 : lines_per_cell(edge_room(rec, 1), iyp, nys);
        ok = (iyp == 0 || steps_of(yn, yf, ydel / static_cast<float>(iyp), 2.0 * room, &ysub)) &&
             (ixp == 0 || steps_of(xn, xf, xdel / static_cast<float>(ixp), 2.0 * room, &xsub));
    }
    if (!ok) {
        warnin(2);
        return;
    }
    const float sx = xf >= xn ? 1.0f : -1.0f;
    auto line = [&](const std::vector<float> &us, const std::vector<float> &vs, bool along_y, float fixed) {
        for (size_t k = 0; k < (along_y ? vs.size() : us.size()); k++) {
            const float x = along_y ? fixed : us[k], y = along_y ? vs[k] : fixed;
            const float z = zfun(x, y);
            if (k == 0)
                move3(rec, x, y, z);
            else
                draw3(rec, x, y, z);
        }
    };
    begin_grid(rec);
    reset_horizons(rec);
    if (ixp != 0 && iyp != 0 && rec->writer.hidden == 1) {
        std::vector<float> path;
        for (float x : xs) {
            line(xs, ysub, true, x);
            const float x2 = x + sx * xdel;
            if ((x2 - xf) * sx > 0.0f) continue;
            sub_steps(x, x2, xdel / static_cast<float>(ixp), &path);
            for (float y : ys) line(path, ys, false, y);
        }
    } else {
        if (iyp > 0)
            for (float x : xs) line(xs, ysub, true, x);
        if (ixp > 0) {
            reset_horizons(rec);
            for (float y : ys) line(xsub, ys, false, y);
        }
    }
    end_grid(rec);
} catch (...) {
    qqexcp();
}

}  // extern "C"
