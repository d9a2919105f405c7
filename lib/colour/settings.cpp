// Settings of the surfaces and shaded plots: mesh, grid lines, visible
// sides and their colours, surface ranges, hidden lines, shading modes of
// the plot kinds and the Z range of the colours.
#include <cmath>

#include "kernel/kernel.h"
#include "torvex.h"

extern "C" {

// jqqind gives the place in the list counted from 1, or 0 for no match, which keeps the old mode.
// OFF, ON and ONLY are thus stored as 0, 1 and 2.
void surmsh(const char *copt)
{
    glbvar *rec = chkini("SURMSH");
    const int i = jqqind("OFF +ON  +ONLY", 3, copt);
    if (i != 0) rec->bars.mesh_mode = i - 1;
}

// surfce reads 1 as lines along X only, 2 as lines along Y only, and 0 as both.
void suropt(const char *copt)
{
    glbvar *rec = chkini("SUROPT");
    const int i = jqqind("BOTH+XISO+YISO", 3, copt);
    if (i != 0) rec->bars.grid_option = i - 1;
}

void survis(const char *copt)
{
    glbvar *rec = chkini("SURVIS");
    const int i = jqqind("BOTH+TOP +BOTT", 3, copt);
    if (i != 0) rec->view.sur_vis = i - 1;
}

// Setting sur_clr_on also makes end_grid restore the colour that was current when the grid began.
void surclr(int ictop, int icbot)
{
    glbvar *rec = chkini("SURCLR");
    const int bad1 = jqqval(ictop, -1, 255);
    const int bad2 = jqqval(icbot, -1, 255);
    if (bad1 != 0 || bad2 != 0) return;
    rec->view.sur_top = ictop;
    rec->view.sur_bottom = icbot;
    rec->view.sur_clr_on = 1;
}

void mshclr(int ic)
{
    glbvar *rec = chkini("MSHCLR");
    if (jqqval(ic, -1, 255) != 0) return;
    rec->bars.mesh_colour = ic;
}

// surmat and surfun spread their data over this range instead of the axis scaling. Falling limits
// are accepted, but equal ones would leave no extent.
void sursze(float xa, float xe, float ya, float ye)
{
    glbvar *rec = chkini("SURSZE");
    if (!std::isfinite(xa) || !std::isfinite(xe) || !std::isfinite(ya) || !std::isfinite(ye)) {
        warnin(2);
        return;
    }
    if (xa == xe || ya == ye) {
        warnin(10);
        return;
    }
    float *r = rec->bars.sur_range;
    r[0] = xa;
    r[1] = xe;
    r[2] = ya;
    r[3] = ye;
    rec->bars.sur_range_set = 1;
}

// begin_grid then leaves the hidden-line pen as it finds it.
void nohide(void) { chkini("NOHIDE")->bars.no_hide = 1; }

void shlsur(void) { chkini("SHLSUR")->bars.shield_surface = 1; }

void shdmod(const char *copt, const char *ckey)
{
    glbvar *rec = chkini("SHDMOD");
    // The key has to be resolved first, because the same word has a different number in each
    // group: UPPE is stored as 1 under CELL but as 2 under COLO.
    const int group = jqqind("SURF+CONT+CURV+CELL+COLO", 5, ckey);
    if (group == 0) return;
    static const char *const lists[5] = {"FLAT+SMOO", "CELL+POLY", "RECT+SYMB", "BOTH+UPPE+LOWE+NONE",
                                         "LOWE+MIDD+UPPE"};
    // These counts, the lists and the fields below share one index, so a new group or word has to
    // be added in step.
    static const int counts[5] = {2, 2, 2, 4, 3};
    const int i = jqqind(lists[group - 1], counts[group - 1], copt);
    if (i == 0) return;
    tvx_bars &b = rec->bars;
    int32_t *fields[5] = {&b.shade_surface, &b.shade_contour, &b.shade_curve, &b.shade_cell, &b.shade_colour};
    *fields[group - 1] = i - 1;
}

void zscale(float zmin, float zmax)
{
    glbvar *rec = chkini("ZSCALE");
    if (zmin == zmax || !std::isfinite(zmin) || !std::isfinite(zmax)) {
        warnin(2);
        return;
    }
    rec->bars.zscale_min = zmin;
    rec->bars.zscale_max = zmax;
    rec->bars.zscale_set = 1;
}

}  // extern "C"
