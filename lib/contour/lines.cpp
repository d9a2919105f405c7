// Contour lines on grids: the grid tracer, which follows each line of one
// level through cells split into four triangles by their centre, the
// visited-edge mask, and the point sink, which turns the traced points into
// pen moves with labels set into gaps, thick lines made of offset copies,
// or closed polygons for shaded contours. contur, conmat and concrv are
// the public routines; conlab, congap and conmod set the labels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes2d/axes2d.h"
#include "charts/charts.h"
#include "contour/contour.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "torvex.h"

namespace {

constexpr int kPendingPoints = 500;
constexpr int kPolygonPoints = 25000;
constexpr float kDeg = 57.2957795f;

// Direction of a plot-coordinate step in degrees, as text angles run
// (plot y grows downwards): 90 for a vertical step.
float direction(float dx, float dy)
{
    if (dx == 0.0f) return 90.0f;
    return -std::atan(dy / dx) * kDeg;
}

// The pending buffer of the label search, held for one contour call. A
// buffer allocated by an outer call is shared; only its owner frees it.
class Pending {
public:
    explicit Pending(glbvar *rec) : rec_(rec) {}
    ~Pending()
    {
        if (!owner_) return;
        std::free(rec_->contour.pend_x);
        rec_->contour.pend_x = rec_->contour.pend_y = nullptr;
        rec_->contour.pend_cap = 0;
    }
    Pending(const Pending &) = delete;
    Pending &operator=(const Pending &) = delete;
    // false after warning 53 when there is no memory.
    bool get()
    {
        tvx_contour &c = rec_->contour;
        c.pend_n = 0;
        if (c.pend_x != nullptr) return true;
        auto *block = static_cast<float *>(std::malloc(2 * kPendingPoints * sizeof(float)));
        if (block == nullptr) {
            warnin(53);
            return false;
        }
        c.pend_x = block;
        c.pend_y = block + kPendingPoints;
        c.pend_cap = kPendingPoints;
        owner_ = true;
        return true;
    }

private:
    glbvar *rec_;
    bool owner_ = false;
};

void draw_pending(glbvar *rec, int from = 0)
{
    tvx_contour &c = rec->contour;
    for (int i = from; i < c.pend_n; i++) connqq(rec, c.pend_x[i], c.pend_y[i]);
}

// Writes the label of the current level with its reference corner at
// (nx, ny) in the label colour, without page-bounds reports.
void write_label(glbvar *rec, int nx, int ny)
{
    tvx_bars &b = rec->bars;
    const int saved = rec->colour.current;
    if (b.con_lab_colour != -1) qqsclr(rec, b.con_lab_colour);
    rec->plot3d.page_check_off = 1;
    if (b.con_lab_text != 0)
        qqmess(rec, b.con_label, nx, ny);
    else
        dnumqq(rec, rec->contour.level, b.con_lab_digits, nx, ny);
    rec->plot3d.page_check_off = 0;
    if (b.con_lab_colour != -1) qqsclr(rec, saved);
}

// Sets the label into the pending stretch: draws up to its start S, leaves
// a gap of the label length about the middle of S-E, writes the label
// there and goes on from the gap's end with the points from E on.
void place_label(glbvar *rec)
{
    tvx_contour &c = rec->contour;
    const float lead = rec->bars.con_lead, L = c.lab_len;
    float sx = c.anchor_x, sy = c.anchor_y;
    int i = 0;
    for (; i < c.pend_n; i++) {
        const float d = std::hypot(c.pend_x[i] - c.anchor_x, c.pend_y[i] - c.anchor_y);
        if (d >= lead * L) break;
        connqq(rec, c.pend_x[i], c.pend_y[i]);
        sx = c.pend_x[i];
        sy = c.pend_y[i];
    }
    int e = c.pend_n - 1;
    for (; i < c.pend_n; i++) {
        const float d = std::hypot(c.pend_x[i] - c.anchor_x, c.pend_y[i] - c.anchor_y);
        if (d >= (lead + 1.0f) * L) {
            e = i;
            break;
        }
    }
    const float ex = c.pend_x[e], ey = c.pend_y[e];
    const float g = std::hypot(ex - sx, ey - sy);
    if (!(g > 0.0f)) {
        draw_pending(rec);
        c.pend_n = 0;
        return;
    }
    const float ux = (ex - sx) / g, uy = (ey - sy) / g;
    const float before = (g - L) / 2.0f;
    connqq(rec, sx + ux * before, sy + uy * before);

    const float b = ex == sx ? 90.0f : -std::atan((ey - sy) / (ex - sx)) * kDeg;
    if (rec->bars.con_lab_mode != 3) {
        angle(static_cast<int>(std::lround(b)));
        const float t = (g - L + c.gap_len) / 2.0f;
        const float h = static_cast<float>(rec->text.height);
        float cx, cy;
        if (ex == sx) {
            cx = sx - h / 2.0f;
            cy = std::fmax(sy, ey) - t;
        } else {
            const float br = b / kDeg;
            const float fx = ex > sx ? sx : ex, fy = ex > sx ? sy : ey;
            const float qx = fx + t * std::cos(br), qy = fy - t * std::sin(br);
            cx = qx - std::sin(br) * h / 2.0f;
            cy = qy - std::cos(br) * h / 2.0f;
        }
        write_label(rec, itrunc(cx), itrunc(cy));
    }
    strtqq(rec, sx + ux * (before + L), sy + uy * (before + L));
    draw_pending(rec, e);
    c.searching = 0;
    c.run = 0.0f;
    c.pend_n = 0;
    c.dir = b;
}

// The polygon store of shaded contours: a closed line is filled when it
// ends; lines that end apart (on the grid boundary) are dropped.
void polygon_point(glbvar *rec, float x, float y)
{
    tvx_contour &c = rec->contour;
    if (c.line_state == TVX_CON_START || c.line_state == TVX_CON_END) {
        const int n = c.poly_n;
        if (n > 2 && std::fabs(c.poly_x[0] - c.poly_x[n - 1]) < 1.0f &&
            std::fabs(c.poly_y[0] - c.poly_y[n - 1]) < 1.0f)
            dareaf(rec, c.poly_x, c.poly_y, n);
        c.poly_n = 0;
        if (c.line_state == TVX_CON_END) return;
        c.line_state = TVX_CON_INSIDE;
    }
    if (c.poly_n >= c.poly_cap) {
        // A long line: the store grows instead of leaving the polygon open.
        const int cap = c.poly_cap > 0 ? 2 * c.poly_cap : kPolygonPoints;
        auto *nx = static_cast<float *>(std::realloc(c.poly_x, static_cast<size_t>(cap) * sizeof(float)));
        if (nx != nullptr) c.poly_x = nx;
        auto *ny = nx == nullptr ? nullptr
                                 : static_cast<float *>(std::realloc(c.poly_y, static_cast<size_t>(cap) * sizeof(float)));
        if (ny != nullptr) c.poly_y = ny;
        if (nx == nullptr || ny == nullptr) {
            if (c.poly_warned == 0) warnin(53);
            c.poly_warned = 1;
            return;
        }
        c.poly_cap = cap;
    }
    qqpos2(rec, x, y, &c.poly_x[c.poly_n], &c.poly_y[c.poly_n]);
    c.poly_n++;
}

void sink_cross(void *ud, float xa, float ya, float za, float xb, float yb, float zb)
{
    contu3(static_cast<glbvar *>(ud), xa, ya, za, xb, yb, zb);
}

void sink_start(void *ud) { static_cast<glbvar *>(ud)->contour.line_state = TVX_CON_START; }

// Common frame of contur, concrv and contri's lines: legend entry, thick
// copies at alternating offsets, clipping to the axis area, and the label
// mode, symbol step and text angle restored afterwards.
template <typename F>
void copies(glbvar *rec, F draw)
{
    tvx_curve &cv = rec->curve;
    const int step = cv.mark_step;
    cv.mark_step = 0;
    slegnd(rec, cv.number);
    cv.number++;
    cv.legend_pending = 1;
    const int mode = rec->bars.con_lab_mode;
    int n = static_cast<int>(static_cast<float>(cv.thick) * rec->scale.unit + 0.5f);
    if (n < 1) n = 1;
    sclpax(rec, 0);
    for (int k = 1; k <= n; k++) {
        if (k >= 2 && mode == 1) rec->bars.con_lab_mode = 3;
        const int m = k % 2 == 0 ? k / 2 : -(k - 1) / 2;
        rec->line.offset = static_cast<float>(m) / rec->scale.unit;
        draw();
    }
    rec->line.offset = 0.0f;
    sclpax(rec, 1);
    rec->bars.con_lab_mode = mode;
    angle(0);
    cv.mark_step = step;
}

} // namespace

void qqclsz(glbvar *rec)
{
    tvx_contour &c = rec->contour;
    const tvx_bars &b = rec->bars;
    c.gap_len = 2.0f * b.con_gap * static_cast<float>(rec->text.height);
    if (b.con_lab_mode == 0) {
        c.lab_len = c.gap_len;
        return;
    }
    int w;
    if (b.con_lab_text != 0) {
        w = qqnlms(rec, b.con_label);
    } else {
        char buf[160];
        fcha(c.level, b.con_lab_digits, buf);
        w = qqnlms(rec, buf);
    }
    c.lab_len = static_cast<float>(w) + c.gap_len;
}

int icrmsk(glbvar *rec, int i, int j, int op)
{
    tvx_contour &c = rec->contour;
    if (op == -1) {
        std::free(c.mask);
        const size_t bits = static_cast<size_t>(i) * static_cast<size_t>(j);
        c.mask = static_cast<uint32_t *>(std::calloc(bits / 32 + 1, sizeof(uint32_t)));
        if (c.mask == nullptr) {
            warnin(53);
            return 1;
        }
        c.mask_nx = i;
        c.mask_ny = j;
        return 0;
    }
    if (op == -2) {
        std::free(c.mask);
        c.mask = nullptr;
        return 0;
    }
    if (c.mask == nullptr || i < 1 || j < 1 || i > c.mask_nx || j > c.mask_ny) return 0;
    const size_t bit = static_cast<size_t>(j - 1) * static_cast<size_t>(c.mask_nx) + static_cast<size_t>(i - 1);
    const uint32_t m = 1u << (bit % 32);
    const int was = (c.mask[bit / 32] & m) != 0 ? 1 : 0;
    if (op == 1) c.mask[bit / 32] |= m;
    return was;
}

namespace {

// The grid tracer over one level: cells split into four triangles by
// their centre, whose value is the mean of the four corners.
struct Tracer {
    glbvar *rec;
    const float *x, *y, *z;
    int nx, ny;
    float zlev;
    ConCross cross;
    ConStart start;
    void *ud;

    float val(int i, int j) const { return z[static_cast<size_t>(i) * static_cast<size_t>(ny) + j]; }
    bool high(int i, int j) const { return val(i, j) > zlev; }
    void emit(int ia, int ja, int ib, int jb) const
    {
        cross(ud, x[ia], y[ja], val(ia, ja), x[ib], y[jb], val(ib, jb));
    }

    // Follows one line from the edge A (high) - B (low) until it leaves
    // the grid or closes.
    void trace(int ia, int ja, int ib, int jb) const
    {
        // Steps of the 3 x 3 table indexed by A - B: W = B + step(A - B).
        static const int step_i[9] = {0, 1, 1, 0, 0, 0, -1, -1, 0};
        static const int step_j[9] = {-1, 0, 0, -1, 0, 1, 0, 0, 1};
        start(ud);
        // Every step crosses another cell edge; a line crosses no more
        // edges than the grid has, so the walk always ends.
        const long limit = 8L * nx * ny + 8;
        for (long guard = 0; guard < limit; guard++) {
            emit(ia, ja, ib, jb);
            const int di = ia - ib, dj = ja - jb;
            if (di < -1 || di > 1 || dj < -1 || dj > 1 || (di == 0 && dj == 0)) return;
            const int s = 3 * dj + di + 4;
            const int iw = ib + step_i[s], jw = jb + step_j[s];
            if (iw < 0 || iw >= nx || jw < 0 || jw >= ny) return;
            if (di == 1 && dj == 0 && icrmsk(rec, ia + 1, ja + 1, 1) != 0) return;
            const int t = 3 * (ja - jw) + (ia - iw) + 4;
            const int id = iw + step_i[t], jd = jw + step_j[t];
            const int i0 = std::min(std::min(ia, ib), iw), i1 = std::max(std::max(ia, ib), iw);
            const int j0 = std::min(std::min(ja, jb), jw), j1 = std::max(std::max(ja, jb), jw);
            const float xm = (x[i0] + x[i1]) * 0.5f, ym = (y[j0] + y[j1]) * 0.5f;
            const float zm = (val(ia, ja) + val(ib, jb) + val(iw, jw) + val(id, jd)) * 0.25f;
            auto from_m = [&](int i, int j) { cross(ud, xm, ym, zm, x[i], y[j], val(i, j)); };
            auto to_m = [&](int i, int j) { cross(ud, x[i], y[j], val(i, j), xm, ym, zm); };
            if (zm > zlev) {
                from_m(ib, jb);
                if (!high(iw, jw)) {
                    from_m(iw, jw);
                    if (high(id, jd)) {
                        ia = id, ja = jd, ib = iw, jb = jw;
                    } else {
                        from_m(id, jd);
                        ib = id, jb = jd;
                    }
                } else {
                    ia = iw, ja = jw;
                }
            } else {
                to_m(ia, ja);
                if (!high(id, jd)) {
                    ib = id, jb = jd;
                } else {
                    to_m(id, jd);
                    if (high(iw, jw)) {
                        to_m(iw, jw);
                        ia = iw, ja = jw;
                    } else {
                        ia = id, ja = jd, ib = iw, jb = jw;
                    }
                }
            }
        }
    }

    // The boundary scans (counter-clockwise) for lines entering the grid,
    // then the interior scan for closed lines not traced yet.
    void scan_all() const
    {
        auto scan = [&](int ia, int ja, int ib, int jb) {
            if (high(ia, ja) && !high(ib, jb)) trace(ia, ja, ib, jb);
        };
        for (int i = 1; i <= nx - 1; i++) scan(i, 0, i - 1, 0);
        for (int j = 1; j <= ny - 1; j++) scan(nx - 1, j, nx - 1, j - 1);
        for (int i = nx - 2; i >= 0; i--) scan(i, ny - 1, i + 1, ny - 1);
        for (int j = ny - 2; j >= 0; j--) scan(0, j, 0, j + 1);
        for (int j = 1; j <= ny - 2; j++)
            for (int i = 1; i <= nx - 1; i++)
                if (high(i, j) && !high(i - 1, j) && icrmsk(rec, i + 1, j + 1, 0) == 0) trace(i, j, i - 1, j);
    }
};

} // namespace

bool qqctrc(glbvar *rec, const float *x, int nx, const float *y, int ny, const float *z, float zlev,
            ConCross cross, ConStart start, void *ud)
{
    if (nx < 2 || ny < 2) return true;
    if (icrmsk(rec, nx, ny, -1) != 0) return false;
    const Tracer t{rec, x, y, z, nx, ny, zlev, cross, start, ud};
    t.scan_all();
    icrmsk(rec, 0, 0, -2);
    return true;
}

void contu3(glbvar *rec, float xa, float ya, float za, float xb, float yb, float zb)
{
    const float t = (za - rec->contour.level) / (za - zb);
    contu4(rec, xa - (xa - xb) * t, ya - (ya - yb) * t);
}

void contu2(glbvar *rec, const float *x, int nx, const float *y, int ny, const float *z, int ia, int ja, int ib,
            int jb)
{
    const Tracer t{rec, x, y, z, nx, ny, rec->contour.level, sink_cross, sink_start, rec};
    t.trace(ia, ja, ib, jb);
}

void contu1(glbvar *rec, const float *x, int nx, const float *y, int ny, const float *z, float zlev)
{
    tvx_contour &c = rec->contour;
    c.level = zlev;
    if (rec->bars.con_lab_mode != 0) qqclsz(rec);
    c.pend_n = 0;
    if (!qqctrc(rec, x, nx, y, ny, z, zlev, sink_cross, sink_start, rec)) return;
    c.line_state = TVX_CON_END;
    contu4(rec, 0.0f, 0.0f);
}

void contu0(glbvar *rec, const float *x, const float *y, int n, float zlev)
{
    tvx_contour &c = rec->contour;
    Pending pending(rec);
    if (rec->bars.con_lab_mode != 0 && !pending.get()) return;
    c.level = zlev;
    if (rec->bars.con_lab_mode != 0) qqclsz(rec);
    c.pend_n = 0;
    for (int i = 0; i < n; i++) {
        c.line_state = i == 0 ? TVX_CON_START : TVX_CON_INSIDE;
        contu4(rec, x[i], y[i]);
    }
    c.line_state = TVX_CON_END;
    contu4(rec, 0.0f, 0.0f);
}

void contu4(glbvar *rec, float x, float y)
{
    tvx_contour &c = rec->contour;
    if (c.poly_flag != 0) {
        polygon_point(rec, x, y);
        return;
    }
    if (c.line_state == TVX_CON_END) {
        draw_pending(rec);
        c.pend_n = 0;
        return;
    }
    float px, py;
    qqpos2(rec, x, y, &px, &py);
    const int mode = rec->bars.con_lab_mode;
    if (mode == 0 || c.pend_x == nullptr) {
        if (c.line_state == TVX_CON_START) {
            strtqq(rec, px, py);
            c.line_state = TVX_CON_INSIDE;
        } else {
            connqq(rec, px, py);
        }
        return;
    }
    if (c.line_state == TVX_CON_START) {
        draw_pending(rec);
        c.pend_n = 0;
        c.searching = 0;
        c.run = 0.0f;
        c.threshold = 100.0f;
        c.prev_x = px;
        c.prev_y = py;
        strtqq(rec, px, py);
        c.line_state = TVX_CON_INSIDE;
        return;
    }
    const float sx = px - c.prev_x, sy = py - c.prev_y;
    const float slen = std::hypot(sx, sy);
    if (c.searching == 0) {
        c.dir = direction(sx, sy);
        c.run += slen;
        if (c.run < c.threshold || std::fabs(c.dir - c.prev_dir) > rec->bars.con_bend_limit) {
            connqq(rec, px, py);
            c.prev_dir = c.dir;
            c.prev_x = px;
            c.prev_y = py;
            return;
        }
        c.searching = 1;
        c.anchor_x = c.prev_x;
        c.anchor_y = c.prev_y;
        c.path = 0.0f;
        c.threshold = rec->bars.con_lab_dist;
    }
    c.prev_dir = c.dir;
    c.prev_x = px;
    c.prev_y = py;
    if (c.pend_n >= c.pend_cap) {
        // A full buffer is drawn and the search starts again from its last
        // point, so no point of the line is lost.
        draw_pending(rec);
        c.anchor_x = c.pend_x[c.pend_n - 1];
        c.anchor_y = c.pend_y[c.pend_n - 1];
        c.path = 0.0f;
        c.pend_n = 0;
    }
    c.pend_x[c.pend_n] = px;
    c.pend_y[c.pend_n] = py;
    c.pend_n++;
    const float chord = std::hypot(px - c.anchor_x, py - c.anchor_y);
    const float need = (2.0f * rec->bars.con_lead + 1.0f) * c.lab_len;
    if (chord < need) {
        c.path += slen;
        if (c.path > rec->bars.con_bend * chord) {
            draw_pending(rec);
            c.anchor_x = px;
            c.anchor_y = py;
            c.path = 0.0f;
            c.pend_n = 0;
        }
    } else if (c.pend_n == 1) {
        connqq(rec, px, py);
        c.anchor_x = px;
        c.anchor_y = py;
        c.path = 0.0f;
        c.pend_n = 0;
    } else {
        place_label(rec);
        c.prev_dir = c.dir;
    }
}

extern "C" {

void contur(const float *x, int nx, const float *y, int ny, const float *z, float zlev)
try {
    glbvar *rec = jqqlev(2, 3, "CONTUR");
    if (rec == nullptr || x == nullptr || y == nullptr || z == nullptr) return;
    if (nx < 0 || ny < 0) return;
    const int bad = jqqlgx(rec, x, nx, 1) + jqqlgx(rec, y, ny, 2);
    if (bad != 0) return;
    Pending pending(rec);
    if (rec->bars.con_lab_mode != 0 && !pending.get()) return;
    rec->contour.poly_flag = 0;
    copies(rec, [&] {
        if (nx >= 2 && ny >= 2) contu1(rec, x, nx, y, ny, z, zlev);
    });
} catch (...) {
    qqexcp();
}

void concrv(const float *x, const float *y, int n, float zlev)
try {
    glbvar *rec = jqqlev(2, 3, "CONCRV");
    if (rec == nullptr || x == nullptr || y == nullptr || n < 1) return;
    if (jqqlog(rec, x, y, n) != 0) return;
    rec->contour.poly_flag = 0;
    copies(rec, [&] { contu0(rec, x, y, n, zlev); });
} catch (...) {
    qqexcp();
}

void conmat(const float *z, int nx, int ny, float zlev)
try {
    glbvar *rec = jqqlev(2, 3, "CONMAT");
    if (rec == nullptr) return;
    if (nx < 2 || ny < 2) {
        warni1(2, nx < ny ? nx : ny);
        return;
    }
    if (z == nullptr) return;
    float *xy = static_cast<float *>(std::malloc((static_cast<size_t>(nx) + static_cast<size_t>(ny)) * sizeof(float)));
    if (xy == nullptr) {
        warnin(53);
        return;
    }
    float xa, xe, ya, ye;
    const tvx_bars &b = rec->bars;
    if (b.sur_range_set != 0) {
        xa = b.sur_range[0], xe = b.sur_range[1], ya = b.sur_range[2], ye = b.sur_range[3];
    } else {
        xa = rec->axsys.x_scl[0], xe = rec->axsys.x_scl[1];
        ya = rec->axsys.y_scl[0], ye = rec->axsys.y_scl[1];
        if (rec->axdraw.log[0] != 0) xa = std::pow(10.0f, xa), xe = std::pow(10.0f, xe);
        if (rec->axdraw.log[1] != 0) ya = std::pow(10.0f, ya), ye = std::pow(10.0f, ye);
    }
    float *x = xy, *y = xy + nx;
    for (int i = 0; i < nx; i++) x[i] = xa + static_cast<float>(i) * (xe - xa) / static_cast<float>(nx - 1);
    for (int j = 0; j < ny; j++) y[j] = ya + static_cast<float>(j) * (ye - ya) / static_cast<float>(ny - 1);
    contur(x, nx, y, ny, z, zlev);
    std::free(xy);
} catch (...) {
    qqexcp();
}

void conlab(const char *text)
{
    glbvar *rec = chkini("CONLAB");
    if (rec == nullptr || text == nullptr) return;
    std::strncpy(rec->bars.con_label, text, 20);
    rec->bars.con_label[20] = '\0';
}

void congap(float xfac)
{
    glbvar *rec = chkini("CONGAP");
    if (rec == nullptr) return;
    if (xfac < 0.0f) {
        warnin(2);
        return;
    }
    rec->bars.con_gap = xfac;
}

void conmod(float xfac, float xquot)
{
    glbvar *rec = chkini("CONMOD");
    if (rec == nullptr) return;
    if (!(xfac >= 0.0f && xquot > 1.0f)) {
        warnin(2);
        return;
    }
    rec->bars.con_lead = xfac;
    rec->bars.con_bend = xquot;
}

} // extern "C"
