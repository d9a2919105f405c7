// Projection formulas of the map axis systems: one routine per family
// working in place on a longitude and latitude in degrees, the azimuthal
// edge clipping, and the conversion of a projected point into plot
// coordinates that qqpos2 uses for every point of a map system.
#include <cmath>

#include "axes2d/mapconv.h"
#include "kernel/kernel.h"
#include "maps/maps.h"
#include "torvex.h"

namespace {

// Turns longitude and latitude into map coordinates and then into plot units. pktprj picks a
// family from the projection code and lets its routine overwrite the pair. For conic and azimuthal
// maps the result is an angle and a radius, which qqmppos resolves into x and y. Azimuthal points
// need two steps, azipxy for direction and distance from the map centre, then aziprj for the
// radius. The conic family shares cone constants kept in the record, which conprj computes on
// first use.
constexpr float kPi = 3.1415927f;
constexpr float kDeg = 0.017453292f;

// Arc cosine of a cosine rounded out of [-1, 1].
double acos_clamped(double v)
{
    // Rounding can give a cosine such as 1.0000000002, for which acos returns NaN.
    if (v > 1.0) v = 1.0;
    if (v < -1.0) v = -1.0;
    return std::acos(v);
}

// Keeps a projected plot coordinate finite and within the plot range the
// linear conversion keeps.
float plot_limit(float v)
{
    constexpr float kClamp = 1.0e9f;
    // Only NaN differs from itself. It passes both range tests below, so it is caught first and
    // placed at the upper limit.
    if (!(v == v)) return kClamp;
    if (v < -kClamp) return -kClamp;
    if (v > kClamp) return kClamp;
    return v;
}

// Cone constants for one (p1 = p2) or two standard parallels.
void conic_constants(glbvar *rec)
{
    // The two references are used as distances from the pole in radians, the measure conprj gives
    // its points. Slots 0 and 1 serve CONF, 2 and 3 ALBE, 4 and 5 CONI; the even slot of each pair
    // scales the longitude to the cone angle.
    tvx_maps &m = rec->maps;
    const double p1 = rec->plot3d.map_ref[0], p2 = rec->plot3d.map_ref[1];
    // Equal parallels need their own formulas, because the general ones below would divide zero by
    // zero, in the quotient of logarithms and in sin(h) / h.
    if (p1 == p2) {
        m.conic[0] = std::cos(p1);
        m.conic[1] = std::tan(p1) / std::pow(std::tan(p1 / 2.0), std::cos(p1));
        m.conic[2] = std::cos(p1 / 2.0) * std::cos(p1 / 2.0);
        m.conic[3] = 2.0 / std::cos(p1 / 2.0);
        m.conic[4] = std::cos(p1);
        m.conic[5] = std::tan(p1) - p1;
        rec->plot3d.conic_state = 1;
        return;
    }
    const double nl = (std::log10(std::sin(p2)) - std::log10(std::sin(p1))) /
                      (std::log10(std::tan(p2 / 2.0)) - std::log10(std::tan(p1 / 2.0)));
    m.conic[0] = nl;
    m.conic[1] = std::sin(p2) / (nl * std::pow(std::tan(p2 / 2.0), nl));
    const double na = (std::cos(p1) + std::cos(p2)) / 2.0;
    const double s1 = std::sin(p1 / 2.0), s2 = std::sin(p2 / 2.0);
    m.conic[2] = na;
    m.conic[3] = 4.0 * s1 * s1 * s2 * s2 / (na * na);
    const double mid = (p1 + p2) / 2.0, h = (p2 - p1) / 2.0;
    m.conic[4] = std::cos(mid) * std::sin(h) / h;
    m.conic[5] = std::tan(mid) * h / std::tan(h) - mid;
    rec->plot3d.conic_state = 2;
}

}  // namespace

void cylprj(glbvar *rec, float *x, float *y)
{
    *x *= kDeg;
    switch (rec->view.projection) {
    case 0:  // CYLI
        *y *= kDeg;
        break;
    case 1: {  // MERC: the poles lie at infinity, so the latitude stops short of them.
        float lat = *y;
        // At 90 degrees the logarithm would grow without useful bound, at -90 it would be taken of
        // zero. Latitude 90 becomes 89.99, the tangent of 89.995 degrees is about 11459, and y
        // ends near 9.35; latitude 0 gives tan(45) = 1 and y = 0.
        if (lat >= 90.0f) lat = 89.99f;
        if (lat <= -90.0f) lat = -89.99f;
        const float t = static_cast<float>(std::tan((lat / 2.0f + 45.0f) * kDeg));
        *y = static_cast<float>(std::log(static_cast<double>(t)));
        break;
    }
    case 6:  // EQUA
        *y = static_cast<float>(std::sin(static_cast<double>(*y * kDeg)));
        break;
    default:  // EXAC, CORR, UTM, OBLI: latitude stays in degrees
        break;
    }
}

void ellprj(glbvar *rec, float *x, float *y)
{
    const int code = rec->view.projection;
    const double lam = static_cast<double>(*x * kDeg), phi = static_cast<double>(*y * kDeg);
    if (code >= 11 && code <= 13) {
        const double alpha = acos_clamped(std::cos(lam / 2.0) * std::cos(phi));
        double beta = 0.0;
        // At the map centre alpha is 0 and the quotient would be 0 / 0; beta stays 0 there, and
        // both results are 0.
        if (alpha != 0.0) beta = acos_clamped(std::sin(phi) / std::sin(alpha));
        // acos yields 0 to pi only, so the western half takes its sign from the longitude, read
        // before *x is overwritten. For code 11, longitude 90 on the equator gives alpha = 0.7854,
        // beta = pi / 2 and x = 1.5708.
        if (*x < 0.0f) beta = -beta;
        if (code == 11) {
            *x = static_cast<float>(2.0 * alpha * std::sin(beta));
            *y = static_cast<float>(alpha * std::cos(beta));
        } else if (code == 12) {
            *x = static_cast<float>(4.0 * std::sin(alpha / 2.0) * std::sin(beta));
            *y = static_cast<float>(2.0 * std::sin(alpha / 2.0) * std::cos(beta));
        } else {
            *x = static_cast<float>((0.7660444 * lam + 2.0 * alpha * std::sin(beta)) / 2.0);
            *y = static_cast<float>((phi + alpha * std::cos(beta)) / 2.0);
        }
    } else if (code == 14) {  // SANS
        // One factor converts degrees to radians and shrinks the parallel: at latitude 60 it is
        // halved, so longitude 180 lands at 1.5708.
        const float f = static_cast<float>(static_cast<double>(kDeg) * std::cos(phi));
        *x = *x * f;
        *y = static_cast<float>(phi);
    }
    // MOLL and ELLI leave both values in degrees.
}

// Distance in degrees from the pole the cone is built on: latitude 30 gives 60 from the north pole
// and 120 from the south pole.
float poldis(glbvar *rec, float lat) { return rec->maps.southern == 1 ? lat + 90.0f : 90.0f - lat; }

void conprj(glbvar *rec, float *x, float *y)
{
    // The constants stay in use until conic_state is 0 again, so new reference parallels take
    // effect only after that reset.
    if (rec->plot3d.conic_state == 0) conic_constants(rec);
    const tvx_maps &m = rec->maps;
    const double lam = static_cast<double>(*x * kDeg);
    double p = static_cast<double>(poldis(rec, *y) * kDeg);
    double theta = 0.0, rho = 0.0;
    switch (rec->view.projection) {
    case 20: {  // CONF: the opposite pole lies at infinity
        const double lim = 179.99 * static_cast<double>(kDeg);
        if (p > lim) p = lim;
        theta = static_cast<float>(m.conic[0]) * lam;
        rho = m.conic[1] * std::pow(std::tan(p / 2.0), m.conic[0]);
        break;
    }
    case 21: {  // ALBE
        theta = static_cast<float>(m.conic[2]) * lam;
        const double s = std::sin(p / 2.0);
        // Slot 3 holds a plain factor for one standard parallel, but a term under the root for
        // two, so the state must match the way the constants were computed.
        if (rec->plot3d.conic_state == 1)
            rho = m.conic[3] * s;
        else
            rho = std::sqrt(m.conic[3] + 4.0 * s * s / m.conic[2]);
        break;
    }
    case 23:  // CONI
        theta = static_cast<float>(m.conic[4]) * lam;
        rho = p + m.conic[5];
        break;
    default:  // POLY: a polar azimuthal equidistant image
        theta = lam;
        rho = p;
        break;
    }
    *x = static_cast<float>(theta);
    *y = static_cast<float>(rho);
}

// Replaces the point by its direction on the plot in x, counter-clockwise from the right, and its
// angular distance from the map centre in y, both in radians. The centre itself is held in
// degrees.
void azipxy(glbvar *rec, float *x, float *y)
{
    const double lam0 = rec->plot3d.map_centre[0], phi0 = rec->plot3d.map_centre[1];
    const double lam = *x, phi = *y;
    const double d = kDeg;
    double c, alpha;
    // A centre exactly on a pole would make cp0, a divisor below, vanish. Here the meridian is the
    // direction: with the north pole as centre, the central longitude gives -90 degrees, straight
    // down, and latitude 60 gives c = 30 degrees.
    if (phi0 == 90.0) {
        c = (90.0 - phi) * d;
        alpha = (lam - 90.0 - lam0) * d;
    } else if (phi0 == -90.0) {
        c = (phi + 90.0) * d;
        alpha = -(lam - 90.0 - lam0) * d;
    } else {
        const double sp0 = std::sin(phi0 * d), cp0 = std::cos(phi0 * d);
        c = acos_clamped(sp0 * std::sin(phi * d) + cp0 * std::cos(phi * d) * std::cos(std::fabs(lam0 - lam) * d));
        // The centre has no direction and sin(c) would divide by zero. The angle chosen does not
        // matter, as aziprj returns radius 0 for c = 0.
        if (c == 0.0) {
            alpha = (lam - 90.0) * d;
        } else {
            double a = acos_clamped((std::sin(phi * d) - sp0 * std::cos(c)) / (cp0 * std::sin(c)));
            const double dl = lam - lam0;
            // The arc cosine gives the bearing from north without its side; points to the east
            // turn it negative. The 180 degree tests carry this over the date line: from centre
            // 170, longitude -170 has dl = -340 and still counts as east.
            if ((lam0 >= 0.0 && (dl > 0.0 || dl < -180.0)) || (lam0 < 0.0 && dl > 0.0 && dl < 180.0)) a = -a;
            alpha = kPi / 2.0 + a;
        }
    }
    *x = static_cast<float>(alpha);
    *y = static_cast<float>(c);
}

float aziprj(glbvar *rec, float c)
{
    const double v = c;
    switch (rec->view.projection) {
    case 30:  // GNOM
        return static_cast<float>(std::tan(v));
    case 31:  // ORTH: the far hemisphere lies outside the unit circle
        // Past 90 degrees the radius keeps growing instead of folding back: c = 120 degrees gives
        // 2 - 0.866 = 1.134, and both branches meet at 1.
        return static_cast<float>(c <= kPi / 2.0f ? std::sin(v) : 2.0 - std::sin(v));
    case 32:  // STER
        return static_cast<float>(2.0 * std::tan(v / 2.0));
    case 33:  // AZIM
        return c;
    case 34:  // LAMB
        return static_cast<float>(2.0 * std::sin(v / 2.0));
    default:
        return 0.0f;
    }
}

// Returns 0 if both distances lie within the map radius, -1 if both lie beyond it, and 1 after
// pulling the outer one to the rim. With radius 1.5, the pair 1.0 and 1.8 becomes 1.0 and 1.5.
// Only distances change, so the directions remain the caller's concern.
int aziclp(glbvar *rec, float *c1, float *c2)
{
    const float r = rec->plot3d.map_sphere;
    if (*c1 <= r && *c2 <= r) return 0;
    if (*c1 > r && *c2 > r) return -1;
    if (*c1 > r)
        *c1 = r;
    else
        *c2 = r;
    return 1;
}

void pktprj(glbvar *rec, float *x, float *y)
{
    const int code = rec->view.projection;
    if (map_cylindrical(code))
        cylprj(rec, x, y);
    else if (map_pseudo(code))
        ellprj(rec, x, y);
    else if (map_conic(code))
        conprj(rec, x, y);
    else if (map_azimuthal(code)) {
        // The order is fixed: aziprj takes the distance azipxy leaves in *y.
        azipxy(rec, x, y);
        *y = aziprj(rec, *y);
    }
}

void qqmppos(glbvar *rec, float x, float y, float *xp, float *yp)
{
    const tvx_axsys &s = rec->axsys;
    const int code = rec->view.projection;
    // Apart from CYLI, which scales x and y separately and straight from degrees, the built-in
    // projections use y_fac for both directions, so shapes are not stretched. Plot y grows
    // downwards, hence the subtractions.
    const float ox = s.x_off, oy = s.y_off, sc = s.y_fac;
    if (code == 0) {
        *xp = plot_limit(ox + (x - s.x_scl[0]) * s.x_fac);
        *yp = plot_limit(oy - (y - s.y_scl[0]) * s.y_fac);
        return;
    }
    if (map_azimuthal(code)) {
        azipxy(rec, &x, &y);
        const float r = aziprj(rec, y);
        *xp = plot_limit(ox + sc * r * std::cos(x));
        *yp = plot_limit(oy - sc * r * std::sin(x));
        return;
    }
    if (code < 0 || code > 29) {  // the user projection gives plot offsets
        qqwprjcb(&x, &y);
        *xp = plot_limit(ox + x);
        *yp = plot_limit(oy - y);
        return;
    }
    // Longitudes count from the middle of the x scaling: with a scale of 0 to 60, longitude 45
    // becomes 15. Azimuthal maps have returned by now, since azipxy subtracts its own centre.
    x -= (s.x_scl[0] + s.x_scl[1]) / 2.0f;
    if (map_conic(code)) {
        // Brings the longitude back by one turn, so that a point across the date line stays beside
        // its neighbours: with a scale of 100 to 200, longitude -170 becomes -320 and then 40.
        if (x < -180.0f)
            x += 360.0f;
        else if (x > 180.0f)
            x -= 360.0f;
        conprj(rec, &x, &y);
        float yc = rec->maps.conic_vc - y * std::cos(x);
        // With a southern cone the radius runs from the south pole, so the vertical offset is
        // mirrored to keep north up.
        if (rec->maps.southern == 1) yc = -yc;
        *xp = plot_limit(ox + sc * y * std::sin(x));
        *yp = plot_limit(oy - sc * yc);
        return;
    }
    pktprj(rec, &x, &y);
    *xp = plot_limit(ox + x * sc);
    *yp = plot_limit(oy - y * sc);
}

void qqwprjcb(float *x, float *y)
{
    // Without a registered routine the pair passes through unchanged, and qqmppos then uses it
    // directly as plot offsets.
    glbvar *rec = qqgglb();
    if (rec != nullptr && rec->view.user_proj != nullptr) rec->view.user_proj(x, y);
}

void qqwsetcb(UserProjection fn, const int *key)
{
    glbvar *rec = qqgglb();
    // Any key but 1 leaves the current routine in place. A null fn with key 1 removes it, as
    // qqwprjcb tests the pointer before calling.
    if (rec != nullptr && key != nullptr && *key == 1) rec->view.user_proj = fn;
}

// Registers the user map projection (keyword MYPR).
extern "C" void setcbk(void (*fn)(float *, float *), const char *keyword)
{
    glbvar *rec = jqqlev(0, 3, "SETCBK");
    if (rec == nullptr) return;
    if (jqqind("MYPR", 1, keyword) == 0) return;
    const int key = 1;
    qqwsetcb(fn, &key);
}
