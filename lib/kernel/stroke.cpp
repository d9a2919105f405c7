// The stroke flush: the polyline buffer goes to the device as pen moves,
// clipped to the clipping region, through the hidden-line horizon or the
// shielded regions when they are active, and thickened on devices that
// have no line widths of their own.
#include <cmath>

#include "kernel/device.h"
#include "kernel/kernel.h"

namespace {

// The clipping region as it stands for one flush.
struct Region {
    bool circle;
    float l, t, r, b;     // window rectangle, edges inside
    float cx, cy, radius; // clip circle
};

inline Region region_of(const glbvar *rec)
{
    const tvx_base &b = rec->base;
    return {rec->axsys.circ_clip == 1,
            static_cast<float>(b.clip_l),
            static_cast<float>(b.clip_t),
            static_cast<float>(b.clip_r),
            static_cast<float>(b.clip_b),
            rec->axsys.clip_cx,
            rec->axsys.clip_cy,
            rec->axsys.clip_r};
}

// Point test of the clipping region. Written so that a point that is not a
// number counts as outside.
inline bool outside(const Region &g, float x, float y)
{
    if (g.circle) {
        const float dx = x - g.cx, dy = y - g.cy;
        return !(std::sqrt(dx * dx + dy * dy) <= g.radius);
    }
    return !(x >= g.l && x <= g.r && y >= g.t && y <= g.b);
}

// The segment output step: the pen stands at (x1, y1) and the piece ends at
// (x2, y2).
inline void segment_out(glbvar *rec, float x1, float y1, float x2, float y2)
{
    if (rec->writer.hidden == 1) {
        dhline(rec, x1, y1, 3);
        dhline(rec, x2, y2, 2);
    } else if (rec->shield.nregions != 0) {
        qqbl01(rec, x1, y1, x2, y2);
    } else {
        xjdraw(rec, x2, y2, 2);
    }
}

}  // namespace

int jqqclp(glbvar *rec, float x, float y) { return outside(region_of(rec), x, y) ? 1 : 0; }

void qqsegm(glbvar *rec, float x1, float y1, float x2, float y2) { segment_out(rec, x1, y1, x2, y2); }

void qqstrk(glbvar *rec)
{
    tvx_line &ln = rec->line;
    int n = ln.npts;
    if (n <= 0) return;
    if (n > TVX_LINE_POINTS) n = TVX_LINE_POINTS;
    rec->wintab.flushing = 1;
    const float *px = ln.buf_x, *py = ln.buf_y;
    // Neither the region nor the output mode changes during a flush.
    const Region g = region_of(rec);
    const bool plain = rec->writer.hidden != 1 && rec->shield.nregions == 0;

    // Points inside the window go straight out until the first point
    // outside; from there on every segment is clipped.
    bool clipping = outside(g, px[0], py[0]);
    if (!clipping) xjdraw(rec, px[0], py[0], 3);
    int i = 1;
    if (plain) {
        for (; i < n && !clipping; i++) {
            if (outside(g, px[i], py[i]))
                clipping = true;
            else
                xjdraw(rec, px[i], py[i], 2);
        }
    } else {
        for (; i < n && !clipping; i++) {
            if (outside(g, px[i], py[i]))
                clipping = true;
            else
                segment_out(rec, px[i - 1], py[i - 1], px[i], py[i]);
        }
    }
    // The segment that met the first outside point, and all after it.
    if (clipping)
        for (int k = i > 1 ? i - 1 : 1; k < n; k++) clip2d(rec, px[k - 1], py[k - 1], px[k], py[k]);

    // Devices with native widths hold the width negative.
    if (ln.width > 1 && n >= 2) qqthkl(rec);

    ln.npts = 0;
    rec->wintab.flushing = 0;
}
