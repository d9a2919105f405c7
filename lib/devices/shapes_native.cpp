// Filled triangles and ring sectors in the forms the devices draw
// themselves: pixel fills on windows and rasters, the "tri" and "sec"
// procedures of the PostScript prologue, a filled PDF path; every other
// device, and every triangle that reaches outside the clipping window,
// takes the general polygon fill.
#include "devices/devices.h"
#include "devices/pdf.h"
#include "devices/ps.h"
#include "devices/raster.h"
#include "devices/x11.h"
#include "kernel/kernel.h"

namespace {

int rnd(float v) { return static_cast<int>(v + 0.5f); }

// Whether a page point (origin shift included) lies in the clipping
// window, edges included.
bool inside(const glbvar *rec, float x, float y)
{
    const tvx_base &b = rec->base;
    return x >= static_cast<float>(b.clip_l) && x <= static_cast<float>(b.clip_r) &&
           y >= static_cast<float>(b.clip_t) && y <= static_cast<float>(b.clip_b);
}

void general_fill(glbvar *rec, const float x[3], const float y[3], int colour)
{
    float fx[3] = {x[0], x[1], x[2]}, fy[3] = {y[0], y[1], y[2]};
    qqsclr(rec, colour);
    arealx(rec, fx, fy, 3);
    dareaf(rec, fx, fy, 3);
}

}  // namespace

void qqftri(glbvar *rec, const float x[3], const float y[3], int colour)
{
    const float ox = static_cast<float>(rec->base.orig_x), oy = static_cast<float>(rec->base.orig_y);
    float X[3], Y[3];
    bool all_inside = true;
    for (int i = 0; i < 3; i++) {
        X[i] = x[i] + ox;
        Y[i] = y[i] + oy;
        all_inside = all_inside && inside(rec, X[i], Y[i]);
    }
    const Family fam = qqdfam(rec);
    if (!all_inside) {
        general_fill(rec, x, y, colour);
        return;
    }
    const float s = rec->scale.dev;
    switch (fam) {
    case Family::Window:
    case Family::Raster: {
        const bool rot = rec->modes.page_rot == 1;
        const float W = static_cast<float>(rec->base.page_w);
        int px[3], py[3];
        for (int i = 0; i < 3; i++) {
            px[i] = rot ? rnd(Y[i] * s) : rnd(X[i] * s);
            py[i] = rot ? rnd((W - X[i]) * s) : rnd(Y[i] * s);
        }
        qqsclr(rec, colour);
        float fx[3] = {x[0], x[1], x[2]}, fy[3] = {y[0], y[1], y[2]};
        arealx(rec, fx, fy, 3);
        qqstrk(rec);
        if (fam == Family::Raster) {
            qqvftr(px, py, ((colour % 256) + 256) % 256);
        } else {
            qqwftr(px, py, &colour);
        }
        break;
    }
    case Family::Pdf: {
        qqstrk(rec);
        const int c = ((colour % 256) + 256) % 256, cur = ((rec->colour.current % 256) + 256) % 256;
        const int v = rec->colour.table[c];
        qqpdf3((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, 1);
        xjdraw(rec, X[0], Y[0], 3);
        xjdraw(rec, X[1], Y[1], 2);
        xjdraw(rec, X[2], Y[2], 2);
        xjdraw(rec, 0.0f, 0.0f, 5);
        // Later fills of the page are in the current colour again.
        if (c != cur) {
            const int u = rec->colour.table[cur];
            qqpdf3((u >> 16) & 0xFF, (u >> 8) & 0xFF, u & 0xFF, 1);
        }
        break;
    }
    case Family::PostScript:
        qqsclr(rec, colour);
        qqpstri(rec, X, Y);
        break;
    default:
        general_fill(rec, x, y, colour);
        break;
    }
}

bool qqdsec(glbvar *rec, float cx, float cy, float r1, float r2, float alpha, float beta, int colour)
{
    if (qqdfam(rec) != Family::PostScript) return false;
    qqstrk(rec);
    qqpssec(rec, cx, cy, r1, r2, alpha, beta, colour);
    return true;
}

float qqdssp(const glbvar *rec)
{
    const float unit = rec->scale.unit > 0.0f ? rec->scale.unit : 1.0f;
    return (qqdfam(rec) == Family::Wmf ? 0.3999f : 1.0f) / unit;
}
