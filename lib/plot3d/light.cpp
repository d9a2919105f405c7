// Lighting of shaded 3-D drawings: eight point lights with ambient,
// diffuse and specular parts and distance attenuation, one material and a
// global ambient term, giving a colour index 0..255 for a point and its
// normal.
#include <cmath>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "plot3d/plot3d.h"
#include "torvex.h"

namespace {

// The light of number n (1..8), or null after warning 2.
tvx_lamp *lamp_of(glbvar *rec, int n)
{
    if (jqqval(n, 1, 8) != 0) return nullptr;
    return &rec->light.lamp[n - 1];
}

}  // namespace

// The point, view_point and the light positions are used as they stand, so all must be in one
// coordinate system; sphe3d passes box coordinates. The normal is not scaled to length one here,
// so the caller has to do it.
int qqglit(glbvar *rec, float x, float y, float z, float nx, float ny, float nz)
{
    const tvx_light &l = rec->light;
    if (l.on == 0) return rec->colour.current;
    const double P[3] = {x, y, z}, N[3] = {nx, ny, nz};
    const float *vp = rec->plot3d.view_point;
    double sum = 0.0;
    for (const tvx_lamp &s : l.lamp) {
        if (s.on != 1) continue;
        const float *at = s.pos_kind == 2 && s.box_valid == 1 ? s.box_pos : s.pos;
        double L[3] = {at[0] - P[0], at[1] - P[1], at[2] - P[2]};
        const double d = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
        // A light at the point itself has no direction there: left out.
        if (!(d > 0.0)) continue;
        for (double &v : L) v /= d;
        // With both vectors of length one, c is the cosine of the angle between normal and light.
        // A light behind the surface adds no diffuse or specular part, though its ambient part
        // still counts.
        const double c = L[0] * N[0] + L[1] * N[1] + L[2] * N[2];
        const double diffuse = c >= 0.0 ? c * s.dif_prod : 0.0;
        // With constant 1, linear 0 and quadratic 0.5, a light 2 units away gives 3, so its whole
        // contribution, ambient included, falls to a third.
        const double denom = s.att_quad * d * d + s.att_lin * d + s.att_const;
        double specular = 0.0;
        if (s.spec_prod > 1e-35f && c > 1e-7) {
            double V[3] = {vp[0] - P[0], vp[1] - P[1], vp[2] - P[2]};
            const double v = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
            if (v > 0.0) {
                double sdot = 0.0;
                // Compares the mirrored light direction 2cN - L with the direction to the eye. A
                // negative result is kept from pow, which gives NaN for a negative base with a
                // fractional exponent.
                for (int k = 0; k < 3; k++) sdot += V[k] / v * (2.0 * c * N[k] - L[k]);
                if (sdot > 0.0) specular = std::pow(sdot, static_cast<double>(l.mat_exponent)) * s.spec_prod;
            }
        }
        if (denom > 0.0) sum += (diffuse + s.amb_prod + specular) / denom;
    }
    // A sum of 0 gives 0.5 and index 0, a sum of 1 gives 254.5 and index 254. The negated test
    // that follows catches NaN too.
    const double v = (sum + l.ambient_term) * 254.0 + 0.5;
    if (!(v < 256.0)) return 255;  // also a sum that overflowed
    const int index = static_cast<int>(v);
    return index > 255 ? 255 : index;
}

extern "C" void light(const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "LIGHT");
    if (rec == nullptr) return;
    const int i = jqqind("OFF +ON  ", 2, keyword);
    if (i == 0) return;
    rec->light.on = i - 1;
    set_lighting(rec->light.on);
}

extern "C" void litmod(int n, const char *keyword)
{
    glbvar *rec = chkini("LITMOD");
    tvx_lamp *s = lamp_of(rec, n);
    if (s == nullptr) return;
    const int i = jqqind("OFF +ON  ", 2, keyword);
    if (i != 0) s->on = i - 1;
}

extern "C" void litpos(int n, float x, float y, float z, const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "LITPOS");
    if (rec == nullptr) return;
    tvx_lamp *s = lamp_of(rec, n);
    if (s == nullptr) return;
    const int kind = jqqind("ABS +USER+ANGL", 3, keyword);
    if (kind == 0) return;
    // Below level 3, or for USER, the numbers are stored unconverted with their kind. Clearing
    // box_valid keeps qqglit from using a box position left by an earlier call.
    if (rec->base.level != 3 || kind == 2) {
        s->pos[0] = x, s->pos[1] = y, s->pos[2] = z;
        s->pos_kind = kind;
        s->box_valid = 0;
        return;
    }
    float b[3] = {x, y, z};
    // x is the angle from +Y towards +X and y the elevation, both in degrees, z the distance from
    // the box centre: 90, 0, 5 gives about (5, 0, 0).
    if (kind == 3) {
        const float a = 3.1415927f * x / 180.0f, e = 3.1415927f * y / 180.0f;
        b[0] = z * std::cos(e) * std::sin(a);
        b[1] = z * std::cos(e) * std::cos(a);
        b[2] = z * std::sin(e);
    }
    // Stored in user form for the next axis system, which converts it
    // back; the box form is kept too, so that the drawings of this one use
    // the light at once.
    for (int k = 0; k < 3; k++) {
        const float len = rec->view.box_len[k], a = rec->plot3d.box_scl[k][0], e = rec->plot3d.box_scl[k][1];
        // Maps -len/2..len/2 linearly to a..e: with len 2 and an axis from 0 to 10, b = 0.5
        // becomes 1.5 * 10 / 2 = 7.5.
        s->pos[k] = (len / 2.0f + b[k]) * (e - a) / len + a;
        s->box_pos[k] = b[k];
    }
    s->pos_kind = 2;
    s->box_valid = 1;
}

extern "C" void litopt(int n, float value, const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "LITOPT");
    if (rec == nullptr) return;
    tvx_lamp *s = lamp_of(rec, n);
    if (s == nullptr) return;
    const int i = jqqind("AMBI+DIFF+SPEC+CONS+LINE+QUAD", 6, keyword);
    if (i == 0) return;
    if (value < 0.0f) {
        warnin(1);
        return;
    }
    // The products of light and material are kept ready for qqglit, so litopt and matopt must both
    // refresh them when a factor changes.
    const tvx_light &l = rec->light;
    switch (i) {
    case 1:
        s->ambient = value;
        s->amb_prod = value * l.mat_ambient;
        break;
    case 2:
        s->diffuse = value;
        s->dif_prod = value * l.mat_diffuse;
        break;
    case 3:
        s->specular = value;
        s->spec_prod = value * l.mat_specular;
        break;
    case 4:
        // Keeps the divisor in qqglit above zero when the linear and quadratic factors are zero as
        // well.
        s->att_const = value == 0.0f ? 1e-10f : value;
        break;
    case 5:
        s->att_lin = value;
        break;
    default:
        s->att_quad = value;
        break;
    }
}

extern "C" void matopt(float value, const char *keyword)
{
    glbvar *rec = jqqlev(1, 3, "MATOPT");
    if (rec == nullptr) return;
    const int i = jqqind("AMBI+DIFF+SPEC+EXPO", 4, keyword);
    if (i == 0) return;
    if (value < 0.0f) {
        warnin(1);
        return;
    }
    tvx_light &l = rec->light;
    switch (i) {
    case 1:
        l.mat_ambient = value;
        // Lights that are off are updated too, so litmod can switch one on later without
        // recomputing.
        for (tvx_lamp &s : l.lamp) s.amb_prod = s.ambient * value;
        l.ambient_term = l.global_ambient * value;
        break;
    case 2:
        l.mat_diffuse = value;
        for (tvx_lamp &s : l.lamp) s.dif_prod = s.diffuse * value;
        break;
    case 3:
        l.mat_specular = value;
        for (tvx_lamp &s : l.lamp) s.spec_prod = s.specular * value;
        break;
    default:
        l.mat_exponent = value;
        break;
    }
}

// The coordinates go on unconverted. A call at a wrong level returns 0, which is also a valid
// colour index.
extern "C" int getlit(float x, float y, float z, float xn, float yn, float zn)
{
    glbvar *rec = jqqlev(1, 3, "GETLIT");
    if (rec == nullptr) return 0;
    return qqglit(rec, x, y, z, xn, yn, zn);
}
