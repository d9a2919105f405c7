// Line styles and line attributes: the dash pattern that connqq walks, the
// line width, cap, join and miter limit of thick lines, and the curve and
// symbol settings that the curve, legend, symbol and contour routines read.
// Devices that draw widths (and caps, joins and miters) themselves are told
// each change at once; on every other device the stroker emulates them.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Built-in line styles 0..7: element lengths in hundredths of a
// centimetre, drawn first, then gap, alternating.
struct Style {
    int count;
    int lengths[4];
};

constexpr Style styles[8] = {
    {1, {1}},             // solid
    {2, {1, 10}},         // dot
    {2, {10, 10}},        // dash
    {4, {30, 15, 10, 15}},// chndsh
    {4, {1, 15, 15, 15}}, // chndot
    {2, {20, 15}},        // dashm
    {2, {1, 20}},         // dotl
    {2, {30, 20}},        // dashl
};

// Nearest integer, halves away from zero, held inside the int range.
int nearest(double v)
{
    if (!(v == v)) return 0;
    if (v > 2.0e9) return 2000000000;
    if (v < -2.0e9) return -2000000000;
    return static_cast<int>(std::lround(v));
}

float unit_of(const glbvar *rec) { return rec->scale.unit > 0.0f ? rec->scale.unit : 1.0f; }

// Device records are written only into an open plot.
bool plot_open(const glbvar *rec) { return rec->base.level >= 1; }

// Widths drawn by the device are held negative.
bool native_widths(const glbvar *rec) { return qqdcap(rec, kCapLineWidths); }

// Mitred joins get the miter limit again after a width or join change.
// A fresh record holds the join SHAR with no miter limit yet (0): the
// first plot start's width is then sent without one instead of warning.
void resend_miter(glbvar *rec)
{
    if (rec->line.join == 0 && rec->line.miter >= 1.0f) qqlnml(rec, rec->line.miter);
}

// Width of penwid on a device that draws widths: -nint(x), or -1 for 0.
int native_width(float x)
{
    const int n = nearest(x);
    return n == 0 ? -1 : -n;
}

}  // namespace

void inityp(glbvar *rec)
{
    tvx_line &ln = rec->line;
    ln.dash_up = 0;
    ln.dash_elem = 1;
    ln.dash_left = static_cast<float>(ln.dash[0]);
}

void qqlnds(glbvar *rec, const int *lengths, int n)
{
    if (jqqval(n, 1, TVX_DASH_MAX) != 0) return;
    if (lengths == nullptr) {
        warnin(2);
        return;
    }
    for (int i = 0; i < n; i++) {
        if (lengths[i] < 1) {
            warni1(2, lengths[i]);
            return;
        }
    }
    tvx_line &ln = rec->line;
    for (int i = 0; i < n; i++) ln.dash[i] = lengths[i];
    ln.ndash = n;
    inityp(rec);
}

void qqlntp(glbvar *rec, int n)
{
    if (jqqval(n, 0, 7) != 0) return;
    rec->line.style = n;
    const Style &st = styles[n];
    const float unit = unit_of(rec);
    int lengths[4];
    for (int i = 0; i < st.count; i++) {
        const float v = static_cast<float>(st.lengths[i]) / unit + 0.5f;
        const int len = v < 2.0e9f ? static_cast<int>(v) : 2000000000;
        lengths[i] = len < 1 ? 1 : len;
    }
    qqlnds(rec, lengths, st.count);
}

void qqlnml(glbvar *rec, float x)
{
    if (!(x >= 1.0f)) {
        warnin(2);
        return;
    }
    qqstrk(rec);
    if (plot_open(rec)) qqdlml(rec, x);
    rec->line.miter = x;
}

void qqlnwd(glbvar *rec, int n)
{
    if (jqqval(n, 1, 32000) != 0) return;
    qqstrk(rec);
    tvx_line &ln = rec->line;
    if (native_widths(rec)) {
        ln.width = -n;
        if (plot_open(rec)) qqdlwd(rec, static_cast<float>(n), true);
    } else {
        ln.width = n;
    }
}

void qqlnjn(glbvar *rec, int join)
{
    if (join < 0 || join > 2) return;
    rec->line.join = join;
    qqstrk(rec);
    if (plot_open(rec)) qqdljn(rec, join);
    resend_miter(rec);
}

void qqlncp(glbvar *rec, int cap)
{
    if (cap < 0 || cap > 2) return;
    rec->line.cap = cap;
    qqstrk(rec);
    if (plot_open(rec)) qqdlcp(rec, cap);
}

extern "C" {

void lintyp(int n)
{
    glbvar *rec = jqqlev(1, 3, "LINTYP");
    if (rec != nullptr) qqlntp(rec, n);
}

void solid(void) { qqlntp(chkini("SOLID"), 0); }
void dot(void) { qqlntp(chkini("DOT"), 1); }
void dash(void) { qqlntp(chkini("DASH"), 2); }
void chndsh(void) { qqlntp(chkini("CHNDSH"), 3); }
void chndot(void) { qqlntp(chkini("CHNDOT"), 4); }
void dashm(void) { qqlntp(chkini("DASHM"), 5); }
void dotl(void) { qqlntp(chkini("DOTL"), 6); }
void dashl(void) { qqlntp(chkini("DASHL"), 7); }

void myline(const int *lengths, int n) { qqlnds(chkini("MYLINE"), lengths, n); }

void linwid(int n)
{
    glbvar *rec = jqqlev(1, 3, "LINWID");
    if (rec != nullptr) qqlnwd(rec, n);
}

void penwid(float x)
{
    glbvar *rec = jqqlev(1, 3, "PENWID");
    if (rec == nullptr) return;
    if (!(x > 0.0f && x <= 32000.0f)) {
        warnin(2);
        return;
    }
    qqstrk(rec);
    tvx_line &ln = rec->line;
    if (native_widths(rec)) {
        ln.width = native_width(x);
        qqdlwd(rec, x, false);
    } else {
        const int n = nearest(x);
        ln.width = n == 0 ? 1 : n;
    }
}

void lncap(const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "LNCAP");
    if (rec == nullptr) return;
    const int i = jqqind("CUT +ROUN+LONG", 3, keyword);
    if (i != 0) qqlncp(rec, i - 1);
}

void lnjoin(const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "LNJOIN");
    if (rec == nullptr) return;
    const int i = jqqind("SHAR+ROUN+TRUN", 3, keyword);
    if (i != 0) qqlnjn(rec, i - 1);
}

void lnmlt(float x)
{
    glbvar *rec = jqqlev(1, 3, "LNMLT");
    if (rec != nullptr) qqlnml(rec, x);
}

void thkcrv(int n)
{
    glbvar *rec = chkini("THKCRV");
    if (jqqval(n, 1, 10000) == 0) rec->curve.thick = n;
}

void chncrv(const char *keyword)
{
    glbvar *rec = chkini("CHNCRV");
    const int i = jqqind("NONE+COLO+LINE+BOTH", 4, keyword);
    if (i != 0) rec->curve.change = i - 1;
}

void gapcrv(float x)
{
    glbvar *rec = chkini("GAPCRV");
    rec->pattern.gap = x;
    rec->pattern.gap_set = 1;
}

void lincyc(int index, int style)
{
    glbvar *rec = chkini("LINCYC");
    if (jqqval(index, 1, 30) != 0 || jqqval(style, 0, 7) != 0) return;
    rec->curve.line_cycle[index - 1] = style;
}

void marker(int n)
{
    glbvar *rec = chkini("MARKER");
    const tvx_symbol &s = rec->symbol;
    const bool user = s.user_n > 0 && n == s.user_no;
    if (!user && jqqval(n, 0, s.highest) != 0) return;
    rec->symbol.marker = n;
}

void hsymbl(int size)
{
    glbvar *rec = chkini("HSYMBL");
    if (jqqval(size, 1, 10000) == 0) rec->symbol.size = size;
}

void incmrk(int n) { chkini("INCMRK")->curve.mark_step = n; }

void inccrv(int n)
{
    glbvar *rec = chkini("INCCRV");
    if (jqqval(n, 1, 32000) == 0) rec->curve.per_change = n;
}

void mysymb(const float *xs, const float *ys, int n, int isym, int mode)
{
    glbvar *rec = jqqlev(1, 3, "MYSYMB");
    if (rec == nullptr) return;
    int bad = jqqval(n, 1, 0);
    bad += jqqval(mode, 0, 1);
    bad += jqqval(isym, 0, -1);
    if (bad != 0) return;
    if (xs == nullptr || ys == nullptr) {
        warnin(2);
        return;
    }
    // Points outside the unit square are reported once; the symbol is
    // defined all the same.
    for (int i = 0; i < n; i++) {
        const bool inside = xs[i] >= -1.000001f && xs[i] <= 1.000001f && ys[i] >= -1.000001f && ys[i] <= 1.000001f;
        if (!inside) {
            qqserr("values out of range");
            warnin(101);
            break;
        }
    }
    tvx_symbol &s = rec->symbol;
    std::free(s.user_x);
    std::free(s.user_y);
    s.user_x = nullptr;
    s.user_y = nullptr;
    s.user_n = 0;
    const size_t bytes = static_cast<size_t>(n) * sizeof(float);
    float *ux = static_cast<float *>(std::malloc(bytes));
    float *uy = ux != nullptr ? static_cast<float *>(std::malloc(bytes)) : nullptr;
    if (ux == nullptr || uy == nullptr) {
        std::free(ux);
        warnin(53);
        return;
    }
    std::memcpy(ux, xs, bytes);
    std::memcpy(uy, ys, bytes);
    s.user_x = ux;
    s.user_y = uy;
    s.user_n = n;
    s.user_no = isym;
    s.user_mode = mode;
}

void neglog(float e)
{
    glbvar *rec = chkini("NEGLOG");
    if (!(e > 0.0f)) {
        warnin(2);
        return;
    }
    rec->curve.neglog = std::log10(e);
    rec->curve.neglog_set = 1;
}

void noarln(void) { chkini("NOARLN")->pattern.outline = 0; }

void polcrv(const char *keyword)
{
    glbvar *rec = chkini("POLCRV");
    const int i = jqqind("LINE+STEP+BARS+SPLI+PSPL+STEM+STAI+FBAR", 8, keyword);
    if (i != 0) rec->curve.interp = i - 1;
}

void symrot(float angle) { chkini("SYMROT")->symbol.angle = angle; }

int getlin(void)
{
    glbvar *rec = jqqlev(1, 3, "GETLIN");
    return rec != nullptr ? rec->line.width : 0;
}

int getpat(void)
{
    glbvar *rec = jqqlev(1, 3, "GETPAT");
    return rec != nullptr ? rec->pattern.code : 0;
}

void getsym(int *n, int *size)
{
    glbvar *rec = jqqlev(1, 3, "GETSYM");
    if (rec == nullptr) return;
    if (n != nullptr) *n = rec->symbol.marker;
    if (size != nullptr) *size = rec->symbol.size;
}

int gettyp(void)
{
    glbvar *rec = jqqlev(1, 3, "GETTYP");
    return rec != nullptr ? rec->line.style : 0;
}

}  // extern "C"
