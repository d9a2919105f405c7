// The module's quick plots: a whole chart from data in one call.  Each one
// opens or clears the page, applies the keyword variables, scales its axes
// from the data and the variables, draws and flushes the output; the plot
// stays open at the level of its axis system, so that a script can add to it
// and end it with tvxfin.
#include "module.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "torvex.h"

#if TORVEX_ENABLE_surf3
// surf3 draws its rectangles with the colour plots' own rectangle routine,
// inside the clipping bracket of the axis system: the module's only calls of
// internal routines, made with the library's state record.
#include "colour/colour.h"
#include "kernel/kernel.h"
#endif

#if TORVEX_ENABLE_plot || TORVEX_ENABLE_scattr || TORVEX_ENABLE_plot3 || TORVEX_ENABLE_surf3 || \
    TORVEX_ENABLE_surface || TORVEX_ENABLE_surshade || TORVEX_ENABLE_contour || TORVEX_ENABLE_conshade
namespace {

enum class Kind { plot, scattr, plot3, surf3, surface, surshade, contour, conshade };

// Opens the plot or clears the page of the one before, and sets the method's
// own defaults; the keyword variables applied last override them.
void page_prologue(Kind kind)
{
    if (getlev() != 0) {
        const int e = check_var("ERASE");
        if (e < 0 || var_int(e) == 1)
            erase();
        reset("setscl");   // the automatic-scaling marks of the plot before
    }
    if (getlev() == 0) {
        if (g_imetfl == 0)
            metafl("xwin");
        tvxini();
        complx();
        nochek();
    }
    if (getlev() > 1)
        endgrf();
    pagera();
    switch (kind) {
    case Kind::plot:
        incmrk(0);
        break;
    case Kind::scattr:
        incmrk(-1);
        marker(3);
        hsymbl(10);
        break;
    case Kind::contour:
    case Kind::conshade:
        labels("float", "contour");
        break;
    default:
        break;
    }
    qqsetvar(-1);
}

// Minimum and maximum of the values; a NaN after the first value changes
// neither, a NaN first value stays.
void get_scale(const float* values, long long count, float range[2])
{
    range[0] = range[1] = values[0];
    for (long long i = 1; i < count; i++) {
        if (values[i] < range[0])
            range[0] = values[i];
        if (values[i] > range[1])
            range[1] = values[i];
    }
}

// Chooses the scaling of axis 1, 2 or 3 from its keyword variables: the
// library's automatic scaling of the data range (AUTO set, or MIN or MAX not
// set), of the range MIN to MAX (OR or STEP not set; powers of ten on a
// logarithmic axis), or the four values MIN, MAX, OR and STEP as given.
void set_scaling(const float range[2], int axis, float values[4])
{
    static const char* const names[] = {"X", "Y", "Z"};
    const std::string name = names[axis - 1];
    const int iauto = check_var((name + "AUTO").c_str());
    if (iauto >= 0 && var_int(iauto) != 0) {
        setscl(range, 2, name.c_str());
        return;
    }
    int types[3] = {0, 0, 0};
    getscl(&types[0], &types[1], &types[2]);
    const int imin = check_var((name + "MIN").c_str());
    const int imax = check_var((name + "MAX").c_str());
    const int ior = check_var((name + "OR").c_str());
    const int istep = check_var((name + "STEP").c_str());
    if (imin < 0 || imax < 0) {
        setscl(range, 2, name.c_str());
        return;
    }
    if (ior < 0 || istep < 0) {
        float limits[2] = {var_float(imin), var_float(imax)};
        if (types[axis - 1] == 1) {
            limits[0] = std::pow(10.0f, limits[0]);
            limits[1] = std::pow(10.0f, limits[1]);
        }
        setscl(limits, 2, name.c_str());
        return;
    }
    values[0] = var_float(imin);
    values[1] = var_float(imax);
    values[2] = var_float(ior);
    values[3] = var_float(istep);
}

// The sequences of x, y (and z): equal lengths, all converted.
bool curve_data(const char* method, PyObject* const* objects, int count, tvx::Block<float>* arrays,
                long long* n)
{
    static const char* const names[] = {"x", "y", "z"};
    long long lengths[3] = {0, 0, 0};
    for (int k = 0; k < count; k++) {
        lengths[k] = getlength(objects[k]);
        if (lengths[k] < 0)
            return false;
    }
    for (int k = 1; k < count; k++) {
        if (lengths[k] != lengths[0]) {
            PyErr_SetString(PyExc_ValueError, "mismatch of array sizes");
            return false;
        }
    }
    *n = lengths[0];
    tvx::Attempts conversions;
    for (int k = 0; k < count; k++)
        conversions.run([&] { return fltarray(objects[k], &arrays[k].p, *n, tvx::Arg{method, names[k]}); });
    return !conversions.failed();
}

// A grid: x and y first, the matrix only when both converted and each has
// at least `least` values (the caller then draws nothing).
[[maybe_unused]] bool grid_data(const char* method, PyObject* ozmat, PyObject* ox, PyObject* oy,
                                tvx::Block<float>& zmat, tvx::Block<float>& x, tvx::Block<float>& y,
                                long long* n, long long* m, long long least = 1)
{
    *n = getlength(ox);
    if (*n < 0)
        return false;
    *m = getlength(oy);
    if (*m < 0)
        return false;
    tvx::Attempts conversions;
    conversions.run([&] { return fltarray(ox, &x.p, *n, tvx::Arg{method, "x"}); });
    conversions.run([&] { return fltarray(oy, &y.p, *m, tvx::Arg{method, "y"}); });
    if (conversions.failed())
        return false;
    if (*n < least || *m < least)
        return true;   // no grid: the caller draws nothing
    return fltmatrix(ozmat, &zmat.p, *n, *m, tvx::Arg{method, "zmat"}) != 0;
}

PyObject* done()
{
    sendbf();
    if (PyErr_Occurred())
        return nullptr;
    return tvx::py_none();
}

// plot (lines) and scattr (markers).
PyObject* qqplot(PyObject* args, Kind kind, const char* method, const char* format)
{
    PyObject* objects[2] = {nullptr, nullptr};
    if (!PyArg_ParseTuple(args, format, &objects[0], &objects[1]))
        return nullptr;
    tvx::Block<float> data[2];
    long long n = 0;
    if (!curve_data(method, objects, 2, data, &n))
        return nullptr;
    if (n == 0)
        return tvx::py_none();   // no data: the page stays as it is
    page_prologue(kind);
    float xr[2], yr[2];
    get_scale(data[0].p, n, xr);
    get_scale(data[1].p, n, yr);
    float xa[4] = {}, ya[4] = {};
    set_scaling(xr, 1, xa);
    set_scaling(yr, 2, ya);
    graf(xa[0], xa[1], xa[2], xa[3], ya[0], ya[1], ya[2], ya[3]);
    title();
    curve(data[0].p, data[1].p, static_cast<int>(n));
    return done();
}

}  // namespace
#endif

#if TORVEX_ENABLE_plot
TORVEX_METHOD(plot) { return qqplot(args, Kind::plot, "plot", "OO:plot"); }
#endif

#if TORVEX_ENABLE_scattr
TORVEX_METHOD(scattr) { return qqplot(args, Kind::scattr, "scattr", "OO:scattr"); }
#endif

#if TORVEX_ENABLE_plot3
TORVEX_METHOD(plot3)
{
    PyObject* objects[3] = {nullptr, nullptr, nullptr};
    if (!PyArg_ParseTuple(args, "OOO:plot3", &objects[0], &objects[1], &objects[2]))
        return nullptr;
    tvx::Block<float> data[3];
    long long n = 0;
    if (!curve_data("plot3", objects, 3, data, &n))
        return nullptr;
    if (n == 0)
        return tvx::py_none();
    page_prologue(Kind::plot3);
    float r[3][2];
    float a[3][4] = {};
    for (int k = 0; k < 3; k++)
        get_scale(data[k].p, n, r[k]);
    for (int k = 0; k < 3; k++)
        set_scaling(r[k], k + 1, a[k]);
    graf3(a[0][0], a[0][1], a[0][2], a[0][3], a[1][0], a[1][1], a[1][2], a[1][3],
          a[2][0], a[2][1], a[2][2], a[2][3]);
    title();
    curve3(data[0].p, data[1].p, data[2].p, static_cast<int>(n));
    return done();
}
#endif

#if TORVEX_ENABLE_surf3
namespace {

// Width of the rectangle of grid value i along one axis: the distance in
// plot units to the next value (to the one before for the last), plus one
// so that neighbours meet.
int cell_size(int (*position)(float), const float* values, long long count, long long i)
{
    const long long k = i + 1 < count ? i + 1 : i - 1;
    return std::abs(position(values[k]) - position(values[i])) + 1;
}

}  // namespace

// A colour-coded grid in a colour axis system: one rectangle per grid value.
TORVEX_METHOD(surf3)
{
    PyObject *ozmat = nullptr, *ox = nullptr, *oy = nullptr;
    if (!PyArg_ParseTuple(args, "OOO:surf3", &ozmat, &ox, &oy))
        return nullptr;
    tvx::Block<float> zmat, x, y;
    long long n = 0, m = 0;
    if (!grid_data("surf3", ozmat, ox, oy, zmat, x, y, &n, &m, 2))
        return nullptr;
    if (n < 2 || m < 2)
        return tvx::py_none();   // the rectangles' sizes need two values each way
    page_prologue(Kind::surf3);
    float r[3][2];
    float a[3][4] = {};
    get_scale(x.p, n, r[0]);
    get_scale(y.p, m, r[1]);
    get_scale(zmat.p, n * m, r[2]);
    for (int k = 0; k < 3; k++)
        set_scaling(r[k], k + 1, a[k]);
    graf3(a[0][0], a[0][1], a[0][2], a[0][3], a[1][0], a[1][1], a[1][2], a[1][3],
          a[2][0], a[2][1], a[2][2], a[2][3]);
    title();
    const int colour = getclr();
    glbvar* rec = qqgglb();
    sclpax(rec, 0);
    // Neighbours of one colour up a column go out as one box where the
    // device lets them.
    BoxRun run(rec);
    for (long long i = 0; i < n; i++) {
        const int w = cell_size(nxposn, x.p, n, i);
        for (long long j = 0; j < m; j++)
            rpoint(rec, x.p[i], y.p[j], zmat.p[i * m + j], w, cell_size(nyposn, y.p, m, j), &run);
    }
    run.flush();
    sclpax(rec, 1);
    setclr(colour);
    return done();
}
#endif

#if TORVEX_ENABLE_surface || TORVEX_ENABLE_surshade
namespace {

// surface (a surface grid) and surshade (a shaded surface) in a 3-D box.
PyObject* qqsurface(PyObject* args, Kind kind, const char* method, const char* format)
{
    PyObject *ozmat = nullptr, *ox = nullptr, *oy = nullptr;
    if (!PyArg_ParseTuple(args, format, &ozmat, &ox, &oy))
        return nullptr;
    tvx::Block<float> zmat, x, y;
    long long n = 0, m = 0;
    if (!grid_data(method, ozmat, ox, oy, zmat, x, y, &n, &m))
        return nullptr;
    if (n == 0 || m == 0)
        return tvx::py_none();
    page_prologue(kind);
    float r[3][2];
    float a[3][4] = {};
    get_scale(x.p, n, r[0]);
    get_scale(y.p, m, r[1]);
    get_scale(zmat.p, n * m, r[2]);
    for (int k = 0; k < 3; k++)
        set_scaling(r[k], k + 1, a[k]);
    noclip();
    graf3d(a[0][0], a[0][1], a[0][2], a[0][3], a[1][0], a[1][1], a[1][2], a[1][3],
           a[2][0], a[2][1], a[2][2], a[2][3]);
    title();
#if TORVEX_ENABLE_surface
    if (kind == Kind::surface)
        surfce(x.p, static_cast<int>(n), y.p, static_cast<int>(m), zmat.p);
#endif
#if TORVEX_ENABLE_surshade
    if (kind == Kind::surshade)
        surshd(x.p, static_cast<int>(n), y.p, static_cast<int>(m), zmat.p);
#endif
    reset("noclip");
    return done();
}

}  // namespace
#endif

#if TORVEX_ENABLE_surface
TORVEX_METHOD(surface) { return qqsurface(args, Kind::surface, "surface", "OOO:surface"); }
#endif

#if TORVEX_ENABLE_surshade
TORVEX_METHOD(surshade) { return qqsurface(args, Kind::surshade, "surshade", "OOO:surshade"); }
#endif

#if TORVEX_ENABLE_contour || TORVEX_ENABLE_conshade
namespace {

// contour (lines, one contur call per level) and conshade (shaded).
PyObject* qqcontour(PyObject* args, Kind kind, const char* method, const char* format)
{
    PyObject *ozmat = nullptr, *ox = nullptr, *oy = nullptr, *olevels = nullptr;
    if (!PyArg_ParseTuple(args, format, &ozmat, &ox, &oy, &olevels))
        return nullptr;
    tvx::Block<float> zmat, x, y, levels;
    long long n = 0, m = 0;
    if (!grid_data(method, ozmat, ox, oy, zmat, x, y, &n, &m))
        return nullptr;
    if (n == 0 || m == 0)
        return tvx::py_none();
    long long nlev = 10;
    if (olevels == nullptr) {
        if (!levels.alloc(nlev))
            return tvx::no_memory("out of memory");
    } else {
        nlev = getlength(olevels);
        if (nlev < 0 || !fltarray(olevels, &levels.p, nlev, tvx::Arg{method, "levels"}))
            return nullptr;
    }
    page_prologue(kind);
    float r[2][2], zr[2];
    float a[2][4] = {};
    get_scale(x.p, n, r[0]);
    get_scale(y.p, m, r[1]);
    get_scale(zmat.p, n * m, zr);
    if (olevels == nullptr) {
        // Ten levels from the smallest to the largest value.
        const long double step = (static_cast<long double>(zr[1]) - zr[0]) / 9.0L;
        for (int i = 0; i < 10; i++)
            levels.p[i] = static_cast<float>(zr[0] + i * step);
    }
    for (int k = 0; k < 2; k++)
        set_scaling(r[k], k + 1, a[k]);
    graf(a[0][0], a[0][1], a[0][2], a[0][3], a[1][0], a[1][1], a[1][2], a[1][3]);
    title();
#if TORVEX_ENABLE_contour
    if (kind == Kind::contour) {
        const int kept = gethgt();
        height(25);
        for (long long i = 0; i < nlev; i++)
            contur(x.p, static_cast<int>(n), y.p, static_cast<int>(m), zmat.p, levels.p[i]);
        height(kept);
    }
#endif
#if TORVEX_ENABLE_conshade
    if (kind == Kind::conshade)
        conshd(x.p, static_cast<int>(n), y.p, static_cast<int>(m), zmat.p, levels.p,
               static_cast<int>(nlev));
#endif
    return done();
}

}  // namespace
#endif

#if TORVEX_ENABLE_contour
TORVEX_METHOD(contour) { return qqcontour(args, Kind::contour, "contour", "OOO|O:contour"); }
#endif

#if TORVEX_ENABLE_conshade
TORVEX_METHOD(conshade) { return qqcontour(args, Kind::conshade, "conshade", "OOO|O:conshade"); }
#endif
