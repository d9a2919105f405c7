// Contour points without plotting: the lines of one grid level, found as
// contur finds them, returned in the caller's arrays (all points one after
// another, the point count of each line in nray).
#include "contour/contour.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

struct GridPoints {
    glbvar *rec;
    float zlev;
    float *xpts, *ypts;
    int maxpts;
    int *nray;
    int maxray;
    int *nlines;
    bool has_entry;   // the line being traced has an entry in nray
    bool pts_warned;
};

void qqcpt_start(void *ud)
{
    GridPoints &g = *static_cast<GridPoints *>(ud);
    g.rec->contour.line_state = TVX_CON_START;
}

// Interpolates the crossing on A-B and stores it. A line that finds no
// entry in nray stores no points: each entry counts only its own line's
// stored points.
void qqcpt3(void *ud, float xa, float ya, float za, float xb, float yb, float zb)
{
    GridPoints &g = *static_cast<GridPoints *>(ud);
    tvx_contour &c = g.rec->contour;
    if (c.line_state == TVX_CON_START) {
        c.line_state = TVX_CON_INSIDE;
        g.has_entry = *g.nlines < g.maxray;
        if (g.has_entry) {
            g.nray[*g.nlines] = 0;
            (*g.nlines)++;
        } else {
            qqserr("Overflow - Too many contour lines");
            warnin(101);
        }
    }
    if (!g.has_entry) return;
    if (c.npts >= g.maxpts) {
        if (!g.pts_warned) {
            qqserr("Overflow - Too many contour points");
            warnin(101);
        }
        g.pts_warned = true;
        return;
    }
    const float t = (za - g.zlev) / (za - zb);
    g.xpts[c.npts] = xa - (xa - xb) * t;
    g.ypts[c.npts] = ya - (ya - yb) * t;
    c.npts++;
    g.nray[*g.nlines - 1]++;
}

void qqcpt1(glbvar *rec, const float *x, int nx, const float *y, int ny, const float *z, GridPoints &g)
{
    rec->contour.level = g.zlev;
    rec->contour.npts = 0;
    qqctrc(rec, x, nx, y, ny, z, g.zlev, qqcpt3, qqcpt_start, &g);
}

} // namespace

extern "C" void conpts(const float *x, int nx, const float *y, int ny, const float *z, float zlev, float *xpts,
                       float *ypts, int maxpts, int *nray, int maxray, int *nlines)
try {
    glbvar *rec = jqqlev(0, 3, "CONPTS");
    if (rec == nullptr || nlines == nullptr) return;
    *nlines = 0;
    if (x == nullptr || y == nullptr || z == nullptr || xpts == nullptr || ypts == nullptr || nray == nullptr) return;
    GridPoints g{rec, zlev, xpts, ypts, maxpts < 0 ? 0 : maxpts, nray, maxray < 0 ? 0 : maxray, nlines, false, false};
    qqcpt1(rec, x, nx, y, ny, z, g);
} catch (...) {
    qqexcp();
}
