// Curves in the 3-D box: the points of the 3-D scaling joined by straight
// lines clipped against the box, with symbols, thick strokes, dashes,
// cycled attributes and legend entries as the 2-D curve has them.
#include "charts/charts.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

extern "C" void curv3d(const float *x, const float *y, const float *z, int n)
try {
    glbvar *rec = jqqlev(3, 3, "CURV3D");
    if (rec == nullptr) return;
    rec->legend.entry_filled = 0;
    if (rec->axsys.type != 3) {
        warnin(35);
        return;
    }
    if (n <= 0) {
        warni1(2, n);
        return;
    }
    if (x == nullptr || y == nullptr || z == nullptr) return;
    if (jqqlg3(rec, x, y, z, n) != 0) return;

    tvx_curve &c = rec->curve;
    const int colour = rec->colour.current, style = rec->line.style, check = c.data_check;
    // While the flag is set the conversions keep y counted downwards.
    rec->area.user_coord = 1;
    curve_begin(rec);
    chksc3(rec, x, y, z, n);
    c.data_check = 0;

    const int s = c.mark_step;
    if (s != 0) {
        qqlntp(rec, 0);
        const long every = s < 0 ? -static_cast<long>(s) : s;
        for (long i = 0; i < n; i += every) {
            float bx, by, bz;
            int fx, fy, fz;
            qqpos3(rec, x[i], y[i], z[i], &bx, &by, &bz);
            if (chkvl3(rec, bx, by, bz, &fx, &fy, &fz) != 0) continue;
            float xp, yp;
            abs3pt(bx, by, bz, &xp, &yp);
            dsymbl(rec, rec->symbol.marker, nintqq(xp), nintqq(yp));
        }
    }
    if (s >= 0) {
        if (c.interp != 0) warnin(14);
        sclpax(rec, 0);
        thick_passes(rec, [&] { polyl3(rec, x, y, z, n); });
        sclpax(rec, 1);
    }

    qqsclr(rec, colour);
    qqlntp(rec, style);
    c.data_check = check;
    rec->area.user_coord = 0;
    count_curve(rec);
} catch (...) {
    qqexcp();
}
