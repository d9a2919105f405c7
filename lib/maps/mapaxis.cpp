// Map axis systems: the projection and its parameters chosen before the
// axis system exists, the range checks of each projection family, and the
// scaling that puts the projected map into the axis area.
#include <cmath>

#include "axes2d/axes2d.h"
#include "kernel/kernel.h"
#include "maps/maps.h"
#include "torvex.h"

namespace {

// Degrees to radians. mapsph stores map_sphere in radians, and setxyp turns map_ref from latitudes
// in degrees into radians.
constexpr float kDeg = 0.017453292f;

// Radius function of the current azimuthal code at the sphere radius r.
float sphere_radius(glbvar *rec, float r)
{
    switch (rec->view.projection) {
    case 30:
        // The tangent grows without bound towards 90 degrees, which mapsph accepts, so the angle
        // is capped at 85 degrees, where the radius is about 11.4.
        return static_cast<float>(std::tan(std::fmin(r, 85.0f * kDeg)));
    case 31:
        return static_cast<float>(std::sin(r));
    case 32:
        return static_cast<float>(2.0 * std::tan(r / 2.0));
    case 33:
        return r;
    case 34:
        return static_cast<float>(2.0 * std::sin(r / 2.0));
    default:
        return 1.0f;
    }
}

}  // namespace

int errmap(glbvar *rec, float xa, float xe, float ya, float ye)
{
    // The negated comparisons refuse NaN limits as well as empty or reversed ranges.
    if (!(xa < xe) || !(ya < ye)) {
        warnin(2);
        return 1;
    }
    const int code = rec->view.projection;
    int bad = 0;
    if (code == 0) {
        bad = xa < -540.1f || xe > 540.1f || ya < -180.1f || ye > 180.1f;
    } else if (code == 1) {
        bad = xa < -540.1f || xe > 540.1f || ya < -85.1f || ye > 85.1f;
    } else if (code <= 9) {
        bad = xa < -540.1f || xe > 540.1f || ya < -90.1f || ye > 90.1f;
    } else if (code <= 19) {
        bad = xa < -180.1f || xe > 180.1f || ya < -90.1f || ye > 90.1f;
    } else if (code <= 29) {
        // A conic map may touch the equator but not cross it: 0 to 60 passes, -30 to 40 is
        // refused.
        bad = xa < -180.1f || xe > 180.1f || ya < -90.1f || ye > 90.1f || (ya < -0.1f && ye > 0.1f);
    } else if (ye - ya <= 90.0f) {
        // setxyp takes the middle of these limits as the map centre, so the middle must itself be
        // a latitude: 60 to 120 gives 90 and passes, 70 to 130 gives 100 and is refused. A wider
        // span skips this branch.
        const float mid = (ya + ye) / 2.0f;
        bad = xa < -180.1f || xe > 180.1f || xe - xa > 180.1f || ya < -180.1f || ye > 180.1f || mid < -90.1f ||
              mid > 90.1f;
    }
    if (bad) {
        warnin(2);
        return 1;
    }
    return 0;
}

void setxyp(glbvar *rec, float xa, float xe, float ya, float ye, float xor_, float xstp, float yor, float ystp)
{
    tvx_axsys &s = rec->axsys;
    tvx_maps &m = rec->maps;
    tvx_plot3d &p3 = rec->plot3d;
    const int nx = rec->axdraw.len[0], ny = rec->axdraw.len[1];
    m.outline = 0;
    m.circular = 0;
    // Must come first: the lines below shift x_off and y_off in place, and codes 0 and 100 keep
    // this linear scaling as it is.
    sxyscl(rec, xa, xe, xor_, xstp, ya, ye, yor, ystp);
    const int code = rec->view.projection;
    if (code == 0 || code == 100) return;
    if (map_pseudo(code)) m.outline = 1;
    // Projected longitudes count from the middle meridian, so the X origin moves to the middle of
    // the axis area.
    s.x_off += static_cast<float>(nx / 2);
    if (code > 9) s.y_off -= static_cast<float>(ny / 2);
    if (map_azimuthal(code)) {
        if (ye - ya > 90.0f) {
            const int mn = nx < ny ? nx : ny;
            s.clip_cx = static_cast<float>(rec->base.orig_x) + s.x_off;
            s.clip_cy = static_cast<float>(rec->base.orig_y) + s.y_off;
            s.clip_r = static_cast<float>(mn / 2 + rec->axdraw.grace);
            m.outline = 1;
            m.circular = 1;
            // Makes the sphere radius reach half the shorter side. With sides 2001 and 1001, code
            // 33 and a sphere of 90 degrees (1.5708), the factor is 1000 / 3.1416 = 318.3, which
            // puts the edge 500 from the centre.
            s.y_fac = static_cast<float>(mn - 1) / (2.0f * sphere_radius(rec, p3.map_sphere));
            return;
        }
        // Replaces a centre given by mappol; only the wider maps that returned above keep that
        // one. It has to be set before pktprj projects the end points below.
        p3.map_centre[0] = (xa + xe) / 2.0f;
        p3.map_centre[1] = (ya + ye) / 2.0f;
    }
    if (map_conic(code)) {
        // Without latitudes from mapref, the references lie at a quarter and three quarters of the
        // range: 20 to 60 gives 30 and 50.
        if (p3.conic_state != -1) {
            p3.map_ref[0] = ya + (ye - ya) / 4.0f;
            p3.map_ref[1] = ya + 3.0f * (ye - ya) / 4.0f;
        }
        // Clears the mark of mapref, so its latitudes serve one conic map; map_ref no longer holds
        // degrees after the loop below.
        p3.conic_state = 0;
        // Set before the loop because poldis measures from the south pole on a southern map.
        m.southern = (ya + ye) / 2.0f < 0.0f ? 1 : 0;
        for (float &r : p3.map_ref) r = poldis(rec, r) * kDeg;
    }
    const float xm = (xa + xe) / 2.0f;
    float x1 = xm, y1 = ya, x2 = xm, y2 = ye;
    pktprj(rec, &x1, &y1);
    pktprj(rec, &x2, &y2);
    const float span = static_cast<float>(ny - 1);
    // The signed difference serves up to code 19. The cone radius falls with latitude in the north
    // and grows in the south, hence the absolute value. On azimuthal maps the centre lies between
    // the two ends, so their distances add up.
    if (code <= 19)
        s.y_fac = span / (y2 - y1);
    else if (map_conic(code))
        s.y_fac = span / std::fabs(y2 - y1);
    else
        s.y_fac = span / (std::fabs(y1) + std::fabs(y2));
    if (map_conic(code)) m.conic_vc = (y1 + y2) / 2.0f;
    // These codes were not centred vertically above; the shift by the scaled Y of ya puts the
    // lower limit on the bottom edge instead.
    if (code >= 1 && code <= 9) {
        float x0 = xm, y0 = ya;
        pktprj(rec, &x0, &y0);
        s.y_off += y0 * s.y_fac;
    }
}

extern "C" {

void projct(const char *keyword)
{
    glbvar *rec = jqqlev(1, 1, "PROJCT");
    if (rec == nullptr) return;
    // Codes in the order of the keywords below: CONF is the 14th keyword, so codes[13] gives 20,
    // the first conic code.
    static const unsigned char codes[23] = {0,  1,  2,  3,  4,  5,  6,  10, 11, 12, 13, 14,
                                            15, 20, 21, 22, 23, 30, 31, 32, 33, 34, 100};
    const int i = jqqind("CYLI+MERC+EXAC+CORR+UTM +OBLI+EQUA+MOLL+AITO+HAMM+WINK+"
                         "SANS+ELLI+CONF+ALBE+POLY+CONI+GNOM+ORTH+STER+AZIM+LAMB+MYPR",
                         23, keyword);
    if (i == 0) return;
    rec->view.projection = codes[i - 1];
}

void mappol(float xpol, float ypol)
{
    glbvar *rec = jqqlev(1, 1, "MAPPOL");
    if (rec == nullptr) return;
    if (!(xpol >= -180.1f && xpol <= 180.1f && ypol >= -90.1f && ypol <= 90.1f)) {
        warnin(2);
        return;
    }
    rec->plot3d.map_centre[0] = xpol;
    rec->plot3d.map_centre[1] = ypol;
}

void mapref(float ylower, float yupper)
{
    glbvar *rec = jqqlev(1, 1, "MAPREF");
    if (rec == nullptr) return;
    if (!(ylower >= -90.1f) || !(yupper <= 90.1f) || (ylower < -0.1f && yupper > 0.1f)) {
        warnin(2);
        return;
    }
    rec->plot3d.map_ref[0] = ylower;
    rec->plot3d.map_ref[1] = yupper;
    // Tells the next conic setxyp to use these latitudes instead of its quarter points.
    rec->plot3d.conic_state = -1;
}

void mapsph(float xrad)
{
    glbvar *rec = jqqlev(1, 1, "MAPSPH");
    if (rec == nullptr) return;
    if (!(xrad > 0.0f && xrad <= 90.0f)) {
        warnin(2);
        return;
    }
    rec->plot3d.map_sphere = xrad * kDeg;
}

void grafmp(float xa, float xe, float xor_, float xstep, float ya, float ye, float yor, float ystep)
try {
    glbvar *rec = jqqlev(1, 1, "GRAFMP");
    if (rec == nullptr) return;
    tvx_base &b = rec->base;
    tvx_axdraw &p = rec->axdraw;
    gscale(rec, &xa, &xe, &xor_, &xstep, 1);
    gscale(rec, &ya, &ye, &yor, &ystep, 2);
    if (errmap(rec, xa, xe, ya, ye) != 0) return;
    // Subtracted in 64 bits because 1 minus a very low origin would overflow an int; an origin of
    // 300 gives -299.
    const int ox = static_cast<int>(1 - static_cast<long long>(b.orig_x));
    const int oy = static_cast<int>(1 - static_cast<long long>(b.orig_y));
    const int bad_x = erraxs(rec, xa, xe, xor_, xstep, 2, ox, oy);
    const int bad_y = erraxs(rec, ya, ye, yor, ystep, 2, ox, oy);
    // Tested only after both erraxs calls, so that both axes are checked. The level is raised
    // further down, so a refused call leaves it as it was.
    if (bad_x != 0 || bad_y != 0) return;
    rec->axsys.type = 2;
    rec->area.user_coord = 1;
    b.level = 2;
    setxyp(rec, xa, xe, ya, ye, xor_, xstep, yor, ystep);
    const bool outline = rec->maps.outline == 1;
    // Outlined maps get no rectangular axes or frame: no_axes is forced on here and restored after
    // frammp, which draws only on azimuthal maps.
    if (outline) {
        rec->maps.saved_nograf = p.no_axes;
        p.no_axes = 1;
    }
    if (p.centre == 1 && rec->view.plane3d == 0) {
        newori(rec);
        // Moves the setting on from 1, so that a later call does not shift the origin again.
        p.centre = 2;
    }
    setclp(rec);
    if (p.no_axes == 0) {
        const int px = p.pos_x, py = p.pos_y, lx = p.len[0], ly = p.len[1];
        qqmpax(rec);
        if (p.frame != 0) dframe(rec, px, py - ly + 1, lx, ly, p.frame, 0);
    }
    if (outline) {
        frammp(rec);
        p.no_axes = rec->maps.saved_nograf;
    }
    rec->area.user_coord = 0;
} catch (...) {
    qqexcp();
}

}  // extern "C"
