// Logo plots: the built-in vector logo drawn in a corner of the page or at
// a given position (size, angle, colours, filled or as an outline), its
// settings, and the logo pictures included from the installation root.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// The design: 76 points on a 52 x 52 square, x to the right, y downwards.
// Points 1-4 are the frame, 5-7 lead from the frame to the inner shape,
// 8-76 are the inner shape: eight closed pieces joined along the middle
// line, so that the joins enclose no area.
constexpr int kPoints = 76;
constexpr float kDesign = 52.0f;
const int kX[kPoints] = {0,  52, 52, 0,  0,  0,  0,  7,  6,  3,  5,  3,  6,  7,  8,  11, 9,  11, 8,
                         7,  19, 15, 15, 19, 23, 23, 19, 33, 28, 33, 38, 33, 33, 33, 45, 43, 40, 43,
                         45, 47, 50, 47, 45, 45, 50, 45, 40, 45, 45, 45, 33, 34, 37, 35, 37, 34, 33,
                         32, 29, 31, 29, 32, 33, 33, 19, 24, 19, 14, 19, 19, 7,  12, 7,  2,  7,  0};
const int kY[kPoints] = {0,  0,  52, 52, 26, 26, 26, 26, 20, 21, 16, 11, 12, 6,  12, 11, 16, 21, 20,
                         26, 26, 21, 11, 6,  11, 21, 26, 26, 16, 6,  16, 26, 26, 26, 26, 19, 16, 13,
                         6,  13, 16, 19, 26, 26, 36, 46, 36, 26, 26, 26, 26, 32, 31, 36, 41, 40, 46,
                         40, 41, 36, 31, 32, 26, 26, 26, 36, 46, 36, 26, 26, 26, 36, 46, 36, 26, 26};
// The outline pieces: first point (1-based) and point count.
const int kPieces[8][2] = {{8, 12}, {21, 6}, {28, 4}, {35, 8}, {44, 4}, {51, 12}, {65, 4}, {71, 4}};

// A vertical scan line: the fill works on the polygon with x and y
// exchanged, and this draws each span back in page coordinates.
void vertical_span(glbvar *rec, const float *xs, const float *ys)
{
    qqmove(rec, ys[0], xs[0]);
    qqdraw(rec, ys[1], xs[1]);
}

// Scan-fills points first..first+n-1 (0-based) with vertical lines.
void hatch(glbvar *rec, const float *x, const float *y, int first, int n, float spacing)
{
    std::vector<float> sx(y + first, y + first + n), sy(x + first, x + first + n);
    std::vector<int32_t> vertices(static_cast<size_t>(n) + 1), order(static_cast<size_t>(n) + 2);
    std::vector<float> crossings(static_cast<size_t>(n) + 2);
    gkwfa(rec, n, sx.data(), sy.data(), spacing, n + 1, vertices.data(), n + 1, crossings.data(), n + 2,
          order.data(), vertical_span);
}

// The closed outline of points first..first+n-1 (0-based).
void outline(glbvar *rec, const float *x, const float *y, int first, int n)
{
    qqmove(rec, x[first], y[first]);
    for (int i = 1; i < n; i++) qqdraw(rec, x[first + i], y[first + i]);
    qqdraw(rec, x[first], y[first]);
}

struct Picture {
    int size;
    int w, h;    // NOTE box
    int tw, th;  // TEXT box
};
const Picture kPictures[] = {{100, 100, 40, 100, 58},  {125, 124, 52, 124, 71},  {150, 149, 65, 148, 82},
                             {175, 176, 76, 176, 96},  {200, 200, 100, 200, 120}, {300, 300, 130, 300, 170}};

} // namespace

// Draws the logo with its square's upper left corner at (x, y) (origin
// shift included), turned by angle degrees about the square's centre.
void droqu(glbvar *rec, int x, int y, int ifg, int ibg, int nsize, int ifill, float angle)
{
    try {
        const int saved = rec->colour.current;
        qqstrk(rec);
        const float unit = rec->scale.unit > 0.0f ? rec->scale.unit : 1.0f;
        const float spacing = qqdlgsp(rec) / unit;
        const float f = static_cast<float>(nsize) / kDesign;
        const float cx = static_cast<float>(x) + 0.5f * static_cast<float>(nsize);
        const float cy = static_cast<float>(y) + 0.5f * static_cast<float>(nsize);
        const float a = -angle * 0.017453292f, c = std::cos(a), s = std::sin(a);
        float px[kPoints], py[kPoints];
        for (int i = 0; i < kPoints; i++) {
            const float dx = static_cast<float>(x) + static_cast<float>(kX[i]) * f - cx;
            const float dy = static_cast<float>(y) + static_cast<float>(kY[i]) * f - cy;
            px[i] = cx + dx * c - dy * s;
            py[i] = cy + dx * s + dy * c;
        }
        if (ibg != 0) {
            qqsclr(rec, ibg);
            hatch(rec, px, py, 0, kPoints, spacing);
            outline(rec, px, py, 0, 4);
        }
        qqsclr(rec, ifg);
        if (ifill != 0) hatch(rec, px, py, 7, kPoints - 7, spacing);
        for (const auto &p : kPieces) outline(rec, px, py, p[0] - 1, p[1]);
        qqstrk(rec);
        qqsclr(rec, saved);
    } catch (const std::bad_alloc &) {
        warnin(53);
    }
}

extern "C" {

void roqupl(int icor)
{
    glbvar *rec = jqqlev(1, 3, "ROQUPL");
    if (rec == nullptr) return;
    const tvx_logo &g = rec->logo;
    int fg = 0, bg = 0;
    if (g.colours_set != 0) {
        fg = g.colour;
        bg = g.back_colour;
    } else if (rec->colour.table_no == 0) {
        fg = 1;
        bg = 0;
    } else if (qqdlgps(rec) && (rec->colour.table_no == 3 || rec->colour.table_no == 6)) {
        fg = 255;
        bg = 0;
    } else {
        fg = rec->colour.basic[2];
        bg = rec->colour.basic[3];
    }
    const int n = g.size, pw = rec->base.page_w, ph = rec->base.page_h;
    int x = 0, y = 0;
    if (g.auto_pos != 0) {
        switch (icor) {
        case 1: x = 0; y = ph - n + 1; break;
        case 2: x = pw - n + 1; y = ph - n + 1; break;
        case 3: x = pw - n + 1; y = 0; break;
        case 4: x = 0; y = 0; break;
        default: warni1(2, icor); return;
        }
    } else {
        x = g.x + rec->base.orig_x;
        y = g.y + rec->base.orig_y;
    }
    droqu(rec, x, y, fg, bg, n, g.fill, g.angle);
}

void rqlclr(int ibg, int ifg)
{
    glbvar *rec = chkini("RQLCLR");
    if (jqqval(ibg, 0, 255) != 0 || jqqval(ifg, 0, 255) != 0) return;
    rec->logo.back_colour = ibg;
    rec->logo.colour = ifg;
    rec->logo.colours_set = 1;
}

void colrql(int ibg, int ifg)
{
    glbvar *rec = chkini("COLRQL");
    // The bounds are exchanged on a reversed screen; the range is the same.
    const int hi = std::max(rec->colour.bound_lo, rec->colour.bound_hi);
    if (jqqval(ibg, 0, hi) != 0 || jqqval(ifg, 0, hi) != 0) return;
    rec->logo.back_colour = ibg;
    rec->logo.colour = ifg;
    rec->logo.colours_set = 1;
}

void rqlang(float angle) { chkini("RQLANG")->logo.angle = angle; }

void rqlpos(int nx, int ny)
{
    glbvar *rec = chkini("RQLPOS");
    rec->logo.x = nx;
    rec->logo.y = ny;
    rec->logo.auto_pos = 0;
}

void rqlcor(int nx, int ny)
{
    glbvar *rec = chkini("RQLCOR");
    rec->logo.x = nx;
    rec->logo.y = ny;
    rec->logo.auto_pos = 0;
}

void rqlsiz(int n)
{
    glbvar *rec = chkini("RQLSIZ");
    if (jqqval(n, 1, 10000) == 0) rec->logo.size = n;
}

void nofill(void) { chkini("NOFILL")->logo.fill = 0; }

void rqslogo(int nx, int ny, int nsize, const char *copt)
{
    glbvar *rec = jqqlev(1, 3, "RQSLOGO");
    if (rec == nullptr) return;
    if (!qqdcap(rec, kCapPixels)) {
        warnin(40);
        return;
    }
    const int kind = jqqind("NOTE+TEXT", 2, copt);
    if (kind == 0) return;
    const Picture *pic = nullptr;
    for (const auto &p : kPictures)
        if (p.size == nsize) pic = &p;
    if (pic == nullptr) {
        qqserr("Bad size for RQS logo");
        warnin(101);
        return;
    }
    try {
        std::string path = qqroot();
        path += "/rqs/logo" + std::to_string(nsize) + (kind == 2 ? "t" : "") + ".gif";
        const int k = qqdlgbx(rec);
        const int w = k * (kind == 2 ? pic->tw : pic->w), h = k * (kind == 2 ? pic->th : pic->h);
        const int frame = rec->axdraw.frame;
        rec->axdraw.frame = 0;
        filbox(nx, ny, w, h);
        incfil(path.c_str());
        rec->axdraw.frame = frame;
    } catch (const std::bad_alloc &) {
        warnin(53);
    }
}

} // extern "C"
