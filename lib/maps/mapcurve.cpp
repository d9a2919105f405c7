// Curves on maps: every segment is drawn as a chain of short projected
// steps, so that it follows the projection instead of cutting across it,
// and on azimuthal maps each step is clipped at the sphere radius.
#include <cmath>

#include "axes2d/axes2d.h"
#include "charts/charts.h"
#include "kernel/kernel.h"
#include "maps/maps.h"
#include "torvex.h"

namespace {

// More steps than any segment within a map's limits needs; far points
// outside them are drawn with this many.
constexpr long kMaxSteps = 100000;

// Plot position of an azimuthal direction and angular distance.
void azimuthal_point(glbvar *rec, float alpha, float c, float *xp, float *yp)
{
    // The one factor y_fac scales both directions, which keeps circles round; the sine term is
    // subtracted because plot Y grows downwards.
    const tvx_axsys &s = rec->axsys;
    const float r = aziprj(rec, c);
    *xp = s.x_off + s.y_fac * r * std::cos(alpha);
    *yp = s.y_off - s.y_fac * r * std::sin(alpha);
}

}  // namespace

void movemp(glbvar *rec, float lon, float lat)
{
    // Kept in degrees, not as a plot position, because pjdraw needs the start of a step for
    // clipping and drawmp needs it for dividing a segment.
    rec->maps.last_pt[0] = lon;
    rec->maps.last_pt[1] = lat;
    float xp, yp;
    qqpos2(rec, lon, lat, &xp, &yp);
    strtqq(rec, xp, yp);
}

void pjdraw(glbvar *rec, float lon, float lat)
{
    // Other families have no sphere to clip at: the pen simply goes on from where it is, and
    // last_pt is left for drawmp to update.
    if (!map_azimuthal(rec->view.projection)) {
        float xp, yp;
        qqpos2(rec, lon, lat, &xp, &yp);
        connqq(rec, xp, yp);
        return;
    }
    float a1 = rec->maps.last_pt[0], c1 = rec->maps.last_pt[1];
    float a2 = lon, c2 = lat;
    // Updated before clipping, so that a hidden step still moves the start of the next one.
    rec->maps.last_pt[0] = lon;
    rec->maps.last_pt[1] = lat;
    azipxy(rec, &a1, &c1);
    azipxy(rec, &a2, &c2);
    const int clip = aziclp(rec, &c1, &c2);
    if (clip == -1) return;
    float xp, yp;
    // The start may have moved onto the sphere edge, or the pen may be left behind by hidden
    // steps, so the line is started afresh.
    if (clip == 1) {
        azimuthal_point(rec, a1, c1, &xp, &yp);
        strtqq(rec, xp, yp);
    }
    azimuthal_point(rec, a2, c2, &xp, &yp);
    connqq(rec, xp, yp);
}

void drawmp(glbvar *rec, float lon, float lat)
{
    // A NaN or infinite point is skipped and last_pt stays, so the next finite point is joined to
    // the last finite one.
    if (!std::isfinite(lon) || !std::isfinite(lat)) return;
    const int mode = rec->plot3d.map_mode;
    if (rec->view.projection == 0 || mode == 0) {
        pjdraw(rec, lon, lat);
    } else if (mode == 1) {
        // Copied first because pjdraw overwrites last_pt on azimuthal maps.
        const float x0 = rec->maps.last_pt[0], y0 = rec->maps.last_pt[1];
        const double dx = static_cast<double>(lon) - x0, dy = static_cast<double>(lat) - y0;
        const double dist = std::sqrt(dx * dx + dy * dy);
        // One step per whole degree: from (0, 0) to (3, 4) the distance 5 gives 5 steps of 0.6 and
        // 0.8. Below one degree n is 0 and only the final pjdraw draws. Comparing before the cast
        // keeps a huge distance out of long.
        const long n = dist < static_cast<double>(kMaxSteps) ? static_cast<long>(dist) : kMaxSteps;
        if (n > 0) {
            const float sx = static_cast<float>(dx / n), sy = static_cast<float>(dy / n);
            float x = x0, y = y0;
            for (long i = 0; i < n; i++) {
                x += sx;
                y += sy;
                pjdraw(rec, x, y);
            }
        }
        // Ends exactly on the given point, whatever rounding the summed steps have gathered.
        pjdraw(rec, lon, lat);
    } else {
        return;
    }
    rec->maps.last_pt[0] = lon;
    rec->maps.last_pt[1] = lat;
}

extern "C" {

void mapmod(const char *keyword)
{
    glbvar *rec = chkini("MAPMOD");
    const int i = jqqind("STRA+INTE", 2, keyword);
    if (i != 0) rec->plot3d.map_mode = i - 1;
}

void curvmp(const float *xray, const float *yray, int n)
try {
    glbvar *rec = jqqlev(2, 3, "CURVMP");
    if (rec == nullptr) return;
    tvx_curve &c = rec->curve;
    rec->legend.entry_filled = 0;
    if (n <= 0) {
        warni1(2, n);
        return;
    }
    if (xray == nullptr || yray == nullptr) return;
    if (jqqlog(rec, xray, yray, n) != 0) return;
    const int colour = rec->colour.current, style = rec->line.style, check = c.data_check;
    // Change 1 puts the colour back after drawing, 2 the line style, 3 both.
    const bool set_colour = c.change == 1 || c.change == 3;
    const bool set_style = c.change == 2 || c.change == 3;
    curve_begin(rec);
    chkscl(rec, xray, yray, n);
    sclpax(rec, 0);
    // Switched off only after chkscl has run, and put back once the curve is drawn.
    c.data_check = 0;

    // Zero draws the line alone, a positive step symbols and line, a negative one symbols alone:
    // -5 marks points 0, 5, 10 and so on without a line.
    const int s = c.mark_step;
    if (s != 0) {
        const long every = s < 0 ? -static_cast<long>(s) : s;
        for (long i = 0; i < n; i += every) {
            float xp, yp;
            qqpos2(rec, xray[i], yray[i], &xp, &yp);
            dsymbl(rec, rec->symbol.marker, itrunc(xp + 0.5f), itrunc(yp + 0.5f));
        }
    }
    if (s >= 0) {
        thick_passes(rec, [&] {
            if (c.interp != 0) warnin(14);
            // Inside the lambda, so that each run of it starts again at the first point. A single
            // point moves the pen and draws no line.
            movemp(rec, xray[0], yray[0]);
            for (int i = 1; i < n; i++) drawmp(rec, xray[i], yray[i]);
        });
    }

    if (set_colour) qqsclr(rec, colour);
    if (set_style) qqlntp(rec, style);
    c.data_check = check;
    count_curve(rec);
    sclpax(rec, 1);
} catch (...) {
    qqexcp();
}

}  // extern "C"
