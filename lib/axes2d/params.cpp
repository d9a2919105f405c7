// Axis parameters: the setters of the per-axis parameter sets (X, Y, Z) and
// of the axis-system settings, and the getters that read them back. A bad
// value or keyword gives warning 2 and leaves the setting as it was.
#include <cstdint>
#include <cstring>

#include "axes2d/axes2d.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Copies up to 132 characters of text into a 133-byte field.
void copy_text(char *dst, const char *text)
{
    // A null text counts as empty, so it clears the field. Longer text is cut so that the
    // terminator lands at index 132 at the latest.
    size_t n = text != nullptr ? std::strlen(text) : 0;
    if (n > 132) n = 132;
    if (n > 0) std::memcpy(dst, text, n);
    dst[n] = '\0';
}

// Stores value into the three entries of a per-axis field for the axes
// named in axes.
void per_axis(int32_t *field, const char *axes, int value) { gaxsop(axes, value, &field[0], &field[1], &field[2]); }

// A keyword of list (n items) for the axes named; 0 when it is not one.
void keyword_per_axis(int32_t *field, const char *list, int n, const char *key, const char *axes)
{
    // jqqind counts from 1 and the field stores from 0: "LOG " is item 2 of "LIN +LOG " and is
    // stored as 1. The order of a keyword list therefore fixes the stored codes.
    const int i = jqqind(list, n, key);
    if (i != 0) per_axis(field, axes, i - 1);
}

}  // namespace

extern "C" {

void axslen(int nx, int ny)
{
    glbvar *rec = jqqlev(1, 1, "AXSLEN");
    if (rec == nullptr) return;
    // Both values must pass before either is stored. The minimum is 2 because sxyscl scales by
    // length minus one, and a length of 1 would give the factor 0 that xinvrs then divides by.
    if (jqqval(nx, 2, rec->base.page_w) != 0 || jqqval(ny, 2, rec->base.page_h) != 0) return;
    rec->axdraw.len[0] = nx;
    rec->axdraw.len[1] = ny;
}

void axspos(int nx, int ny)
{
    glbvar *rec = jqqlev(1, 1, "AXSPOS");
    if (rec == nullptr) return;
    if (jqqval(nx, 0, rec->base.page_w) != 0 || jqqval(ny, 0, rec->base.page_h) != 0) return;
    tvx_axdraw &p = rec->axdraw;
    p.pos_x = nx;
    p.pos_y = jqqyvl(rec, ny);
    // From here polar derives the centre from this position; the last call of axspos or axsorg
    // decides which of the two leads.
    p.org_set = 0;
}

void axsorg(int nx, int ny)
{
    glbvar *rec = jqqlev(1, 1, "AXSORG");
    if (rec == nullptr) return;
    // The sum runs both tests, so two bad values are both reported, where || would stop at the
    // first.
    const int bad = jqqval(nx, 0, rec->base.page_w) + jqqval(ny, 0, rec->base.page_h);
    if (bad != 0) return;
    tvx_axdraw &p = rec->axdraw;
    p.org_x = nx;
    p.org_y = jqqyvl(rec, ny);
    // Makes polar work back from the centre to the position: with org_x 1000 and a length of 600,
    // pos_x becomes 700.
    p.org_set = 1;
}

void axstyp(const char *key)
{
    glbvar *rec = chkini("AXSTYP");
    const int i = jqqind("RECT+CROS", 2, key);
    if (i != 0) rec->axdraw.style = i - 1;
}

void setgrf(const char *c1, const char *c2, const char *c3, const char *c4)
{
    glbvar *rec = jqqlev(1, 1, "SETGRF");
    if (rec == nullptr) return;
    // Lower X, left Y, upper X and right Y axis: sides 1, 4, 3 and 2.
    const char *keys[4] = {c1, c2, c3, c4};
    // Indices count from 0, so the second keyword, for the left Y axis, goes to sides[3].
    const int sides[4] = {0, 3, 2, 1};
    for (int k = 0; k < 4; k++) {
        // Each side is judged alone: an unknown keyword keeps that side's old setting while the
        // other three still change.
        const int i = jqqind("NONE+LINE+TICK+LABE+NAME", 5, keys[k]);
        if (i != 0) rec->axdraw.sides[sides[k]] = i - 1;
    }
}

// polar still sets up scaling and clipping with this flag on; it leaves out the drawing.
void nograf(void) { chkini("NOGRAF")->axdraw.no_axes = 1; }

void ax2grf(void) { chkini("AX2GRF")->axdraw.two_axes = 1; }

void center(void)
{
    glbvar *rec = chkini("CENTER");
    // The field has three states: 0 is off, 1 is requested, and 2 is set by polar once the origin
    // has moved. Testing for 0 keeps a repeated call from turning 2 back into 1 and moving the
    // origin again.
    if (rec->axdraw.centre == 0) rec->axdraw.centre = 1;
}

// The sign gives the direction in polar: 3 draws circles at r, r + 1 and r + 2, while -3 draws
// them at r, r - 1 and r - 2.
void frame(int n) { chkini("FRAME")->axdraw.frame = n; }

void frmclr(int n)
{
    glbvar *rec = chkini("FRMCLR");
    if (jqqval(n, -1, 255) == 0) rec->axdraw.frame_colour = n;
}

// polar takes -1 as no background and fills nothing.
void axsbgd(int n) { chkini("AXSBGD")->axdraw.background = n; }

void axclrs(int n, const char *key, const char *axes)
{
    glbvar *rec = chkini("AXCLRS");
    const int i = jqqind("LINE+TICK+LABE+NAME+ALL ", 5, key);
    if (i == 0 || jqqval(n, -1, 255) != 0) return;
    int32_t (&c)[3][4] = rec->axdraw.colours;
    for (int kind = 0; kind < 4; kind++) {
        // Item 5 is "ALL " and passes each of the four kinds. Otherwise one column matches: "LABE"
        // is item 3 and sets column 2.
        if (i != 5 && kind != i - 1) continue;
        gaxsop(axes, n, &c[0][kind], &c[1][kind], &c[2][kind]);
    }
}

void axends(const char *key, const char *axes)
{
    glbvar *rec = chkini("AXENDS");
    keyword_per_axis(rec->axdraw.ends, "NONE+NOFI+NOLA+NOEN+ENDS+FIRS+LAST", 7, key, axes);
}

void axsscl(const char *key, const char *axes)
{
    glbvar *rec = chkini("AXSSCL");
    // The stored 0 or 1 serves as the logarithm flag; polar refuses to open while it is set for X
    // or Y.
    keyword_per_axis(rec->axdraw.log, "LIN +LOG ", 2, key, axes);
}

void ticks(int n, const char *axes)
{
    glbvar *rec = chkini("TICKS");
    // The count divides one label step, so 2 puts a tick at each label and one halfway. With 0,
    // qqypax draws no ticks.
    if (jqqval(n, 0, 1000) == 0) per_axis(rec->axdraw.ticks, axes, n);
}

void ticlen(int major, int minor)
{
    glbvar *rec = chkini("TICLEN");
    const int bad = jqqval(major, 1, 10000) + jqqval(minor, 1, 10000);
    if (bad != 0) return;
    rec->axdraw.tic_major = major;
    rec->axdraw.tic_minor = minor;
}

void ticpos(const char *key, const char *axes)
{
    glbvar *rec = chkini("TICPOS");
    // The codes 0, 1 and 2 must stay in step with the TickPos values that qqypax compares them
    // with.
    keyword_per_axis(rec->axdraw.tic_pos, "LABE+REVE+CENT", 3, key, axes);
}

void ticmod(const char *key, const char *axes)
{
    glbvar *rec = chkini("TICMOD");
    keyword_per_axis(rec->axdraw.tic_mode, "NONE+DAYS+MONT+QUAR+HALF+YEAR+DMON", 7, key, axes);
}

void name(const char *text, const char *axes)
{
    glbvar *rec = chkini("NAME");
    int set[3] = {0, 0, 0};
    // gaxsop can store only integers, so it marks the chosen axes here and the loop copies the
    // text to those marked.
    gaxsop(axes, 1, &set[0], &set[1], &set[2]);
    for (int k = 0; k < 3; k++)
        if (set[k] != 0) copy_text(rec->axdraw.names[k], text);
}

void namdis(int n, const char *axes)
{
    glbvar *rec = chkini("NAMDIS");
    // The distance takes the sign of the side it is drawn on, so its size
    // must be an int too.
    if (n == INT32_MIN) {
        warni1(2, n);
        return;
    }
    per_axis(rec->axdraw.name_dist, axes, n);
}

void namjus(const char *key, const char *axes)
{
    glbvar *rec = chkini("NAMJUS");
    keyword_per_axis(rec->axdraw.name_just, "CENT+LEFT+RIGH", 3, key, axes);
}

void hname(int n)
{
    glbvar *rec = chkini("HNAME");
    if (jqqval(n, 1, 10000) == 0) rec->axdraw.name_height = n;
}

void noline(const char *axes)
{
    glbvar *rec = chkini("NOLINE");
    // Only 0 is ever stored here, so this call cannot switch a line back on. In polar a frame of
    // thickness 1 is still drawn when the rim line is off.
    per_axis(rec->axdraw.line, axes, 0);
}

void rgtlab(void) { chkini("RGTLAB")->axdraw.rgtlab = 1; }

void rvynam(void) { chkini("RVYNAM")->axdraw.rvynam = 1; }

// setclp widens the clipping area by this amount on all sides; a negative value shrinks it.
void grace(int n) { chkini("GRACE")->axdraw.grace = n; }

void getlen(int *nx, int *ny, int *nz)
{
    glbvar *rec = jqqlev(1, 3, "GETLEN");
    // At a wrong level the outputs stay untouched, here and in the other getters, so callers
    // should preset them.
    if (rec == nullptr) return;
    *nx = rec->axdraw.len[0];
    *ny = rec->axdraw.len[1];
    *nz = rec->axdraw.len[2];
}

void getpos(int *nx, int *ny)
{
    // axspos stored the Y position through jqqyvl; applying the same flip again gives back the
    // caller's own value.
    glbvar *rec = jqqlev(1, 3, "GETPOS");
    if (rec == nullptr) return;
    *nx = rec->axdraw.pos_x;
    *ny = jqqyvl(rec, rec->axdraw.pos_y);
}

void getscl(int *ix, int *iy, int *iz)
{
    glbvar *rec = jqqlev(1, 3, "GETSCL");
    if (rec == nullptr) return;
    *ix = rec->axdraw.log[0];
    *iy = rec->axdraw.log[1];
    *iz = rec->axdraw.log[2];
}

void gettic(int *nx, int *ny, int *nz)
{
    glbvar *rec = jqqlev(1, 3, "GETTIC");
    if (rec == nullptr) return;
    *nx = rec->axdraw.ticks[0];
    *ny = rec->axdraw.ticks[1];
    *nz = rec->axdraw.ticks[2];
}

void gettcl(int *nmaj, int *nmin)
{
    glbvar *rec = jqqlev(1, 3, "GETTCL");
    if (rec == nullptr) return;
    *nmaj = rec->axdraw.tic_major;
    *nmin = rec->axdraw.tic_minor;
}

void getsp1(int *nx, int *ny, int *nz)
{
    glbvar *rec = jqqlev(1, 3, "GETSP1");
    if (rec == nullptr) return;
    *nx = rec->axdraw.lab_dist[0];
    *ny = rec->axdraw.lab_dist[1];
    *nz = rec->axdraw.lab_dist[2];
}

void getsp2(int *nx, int *ny, int *nz)
{
    glbvar *rec = jqqlev(1, 3, "GETSP2");
    if (rec == nullptr) return;
    *nx = rec->axdraw.name_dist[0];
    *ny = rec->axdraw.name_dist[1];
    *nz = rec->axdraw.name_dist[2];
}

void getdig(int *nx, int *ny, int *nz)
{
    // Automatic scaling overwrites these counts in decade_scale, so the result can differ from
    // what was set before the axes were drawn.
    glbvar *rec = jqqlev(1, 3, "GETDIG");
    if (rec == nullptr) return;
    *nx = rec->axdraw.digits[0];
    *ny = rec->axdraw.digits[1];
    *nz = rec->axdraw.digits[2];
}

void getlab(char *cx, char *cy, char *cz)
{
    glbvar *rec = jqqlev(1, 3, "GETLAB");
    if (rec == nullptr) return;
    static const char *const names[] = {"NONE", "FLOAT", "EXP",     "LOG",   "CLOG", "ELOG", "MAP", "DMAP",
                                        "LMAP", "TIME",  "HOUR",    "SECONDS", "MYLAB", "FEXP", "DATE"};
    char *out[3] = {cx, cy, cz};
    for (int k = 0; k < 3; k++) {
        const int t = rec->axdraw.lab_type[k];
        // A code outside 0..14 reads as "NONE". The longest name, "SECONDS", needs 8 bytes with
        // its terminator, so each buffer must hold at least that.
        std::strcpy(out[k], t >= 0 && t < 15 ? names[t] : "NONE");
    }
}

void getvk(int *nytit, int *nxbar, int *nybar)
{
    glbvar *rec = jqqlev(1, 3, "GETVK");
    if (rec == nullptr) return;
    *nytit = rec->axdraw.title_dist;
    *nxbar = rec->plot3d.bar_shift_x;
    *nybar = rec->plot3d.bar_shift_y;
}

void getgrf(float *a, float *e, float *first, float *step, const char *axis)
{
    // The limits are stored when an axis system is opened, hence level 2 as the minimum.
    glbvar *rec = jqqlev(2, 3, "GETGRF");
    if (rec == nullptr) return;
    // A null axis becomes '\0', which matches no letter and ends in the warning below. Only the
    // first character counts.
    const char c = axis != nullptr ? axis[0] : '\0';
    int k;
    if (c == 'x' || c == 'X') {
        k = 0;
    } else if (c == 'y' || c == 'Y') {
        k = 1;
    } else if (c == 'z' || c == 'Z') {
        // The Z scaling needs level 3, so the level is tested a second time with the narrower
        // range.
        if (jqqlev(3, 3, "GETGRF") == nullptr) return;
        k = 2;
    } else {
        warnc1(2, axis != nullptr ? axis : "");
        return;
    }
    const tvx_axsys &s = rec->axsys;
    const float *v;
    // Systems of type 3 at level 3 keep their limits in box_scl for all three axes; otherwise each
    // axis has its own array in axsys. Both hold start, end, first label and step in that order.
    if (rec->base.level == 3 && s.type == 3)
        v = rec->plot3d.box_scl[k];
    else
        v = k == 0 ? s.x_scl : (k == 1 ? s.y_scl : s.z_scl);
    *a = v[0];
    *e = v[1];
    *first = v[2];
    *step = v[3];
}

}  // extern "C"
