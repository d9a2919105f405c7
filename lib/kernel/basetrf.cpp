// The base transformation: an affine map of the page that the polyline
// pipeline applies to every point (btrf01), built from shifts, scalings
// and rotations, each applied after the steps before it.
#include <cmath>

#include "kernel/kernel.h"
#include "torvex.h"

void btrini(glbvar *rec)
{
    tvx_trf &t = rec->trf;
    if (t.on != 0) return;
    const float identity[6] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 6; i++) t.m[i] = identity[i];
    t.on = 1;
}

void btrres(glbvar *rec)
{
    qqstrk(rec);
    rec->trf.on = 0;
}

bool qqhwtx(const glbvar *rec) { return rec->trf.on == 0 && rec->view.plane3d == 0; }

extern "C" {

void trfres(void) { btrres(chkini("TRFRES")); }

void trfshf(int nx, int ny)
{
    glbvar *rec = chkini("TRFSHF");
    qqstrk(rec);
    btrini(rec);
    rec->trf.m[2] += static_cast<float>(nx);
    rec->trf.m[5] += static_cast<float>(ny);
}

void trfscl(float xs, float ys)
{
    glbvar *rec = chkini("TRFSCL");
    qqstrk(rec);
    btrini(rec);
    float *m = rec->trf.m;
    for (int i = 0; i < 3; i++) {
        m[i] *= xs;
        m[3 + i] *= ys;
    }
}

void trfrot(float angle, int nx, int ny)
{
    glbvar *rec = chkini("TRFROT");
    qqstrk(rec);
    btrini(rec);
    ny = jqqyvl(rec, ny);
    const double t = angle * 0.0174533;
    const float s = static_cast<float>(std::sin(t)), c = static_cast<float>(std::cos(t));
    const float px = static_cast<float>(static_cast<double>(nx) + rec->base.orig_x);
    const float py = static_cast<float>(static_cast<double>(ny) + rec->base.orig_y);
    float *m = rec->trf.m;
    m[2] -= px;
    m[5] -= py;
    for (int i = 0; i < 3; i++) {
        const float r1 = m[i], r2 = m[3 + i];
        m[i] = c * r1 + s * r2;
        m[3 + i] = c * r2 - s * r1;
    }
    m[2] += px;
    m[5] += py;
}

}  // extern "C"
