// Quick plots: a whole standard chart in one call (curve, scatter, pie,
// bars, colour matrix, surface, contours). Each opens the plot when none is
// open (the screen when no device was chosen), draws the page border in a
// hardware font, scales the axes from the data, draws the chart and the
// title, and ends the plot, also a plot the caller had opened.
#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#include "kernel/device.h"
#include "kernel/kernel.h"
#include "torvex.h"

namespace {

// Chooses the screen when no device was chosen; at level 0 only.
void choose_device(glbvar *rec)
{
    if (rec->base.level == 0 && rec->base.device == kDeviceNone) metafl("cons");
}

// The common opening: start the plot at level 0, then the page border and
// the hardware font.
void open_plot(glbvar *rec)
{
    choose_device(rec);
    if (rec->base.level == 0) tvxini();
    pagera();
    hwfont();
}

void close_plot()
{
    title();
    tvxfin();
}

// Scaling of X over (1, nx), Y over (1, ny) and, when asked, Z over the
// matrix values.
void scale_matrix(const float *z, int nx, int ny, bool with_z)
{
    const float xr[2] = {1.0f, static_cast<float>(nx)};
    const float yr[2] = {1.0f, static_cast<float>(ny)};
    setscl(xr, 2, "x");
    setscl(yr, 2, "y");
    if (with_z) setscl(z, nx * ny, "z");
}

// A matrix of nx by ny values, both at least 1 and their product an int:
// warning 2 with the bad size otherwise, before anything is opened.
bool matrix_size(int nx, int ny)
{
    const long long n = static_cast<long long>(nx) * ny;
    if (nx >= 1 && ny >= 1 && n <= INT_MAX) return true;
    warni1(2, nx < 1 ? nx : ny);
    return false;
}

void curve_plot(const float *x, const float *y, int n, const char *name, bool symbols)
{
    glbvar *rec = jqqlev(0, 3, name);
    if (rec == nullptr) return;
    open_plot(rec);
    if (symbols) incmrk(-1);
    setscl(x, n, "x");
    setscl(y, n, "y");
    graf(0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
    curve(x, y, n);
    close_plot();
}

} // namespace

extern "C" {

void qplot(const float *x, const float *y, int n) { curve_plot(x, y, n, "QPLOT", false); }

void qplsca(const float *x, const float *y, int n) { curve_plot(x, y, n, "QPLSCA", true); }

void qplpie(const float *x, int n)
{
    glbvar *rec = jqqlev(0, 3, "QPLPIE");
    if (rec == nullptr) return;
    open_plot(rec);
    chnpie("both");
    for (int i = 1; i <= 30; i++) patcyc(i, 16);
    const char label[2] = " ";
    labels("none", "pie");
    piegrf(label, 0, x, n);
    endgrf();
    shdpat(0);
    color("fore");
    chnpie("none");
    labels("data", "pie");
    labpos("external", "pie");
    piegrf(label, 0, x, n);
    close_plot();
}

void qplbar(const float *y, int n)
{
    glbvar *rec = jqqlev(0, 3, "QPLBAR");
    if (rec == nullptr) return;
    choose_device(rec);
    jqqlev(0, 3, "QPLBAR");  // its own warning names this routine, not metafl
    if (n > 100) {
        qqserr("too many points in qplbar");
        warnin(101);
        n = 100;
    }
    const int m = std::max(n, 0);
    std::vector<float> xs(static_cast<size_t>(m)), starts(static_cast<size_t>(m), 0.0f), ends(static_cast<size_t>(m));
    float ymax = 0.0f;
    for (int i = 0; i < m; i++) {
        xs[static_cast<size_t>(i)] = static_cast<float>(i + 1);
        ends[static_cast<size_t>(i)] = y != nullptr ? y[i] : 0.0f;
        ymax = std::max(ymax, ends[static_cast<size_t>(i)]);
    }
    if (rec->base.level == 0) tvxini();
    pagera();
    hwfont();
    const float xr[2] = {0.5f, static_cast<float>(n) + 0.5f};
    const float yr[2] = {0.0f, 1.5f * ymax};
    setscl(xr, 2, "x");
    setscl(yr, 2, "y");
    graf(0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
    shdpat(16);
    labpos("outside", "bars");
    labels("second", "bars");
    bars(xs.data(), starts.data(), ends.data(), n);
    color("fore");
    close_plot();
}

void qplclr(const float *z, int nx, int ny)
{
    glbvar *rec = jqqlev(0, 3, "QPLCLR");
    if (rec == nullptr || !matrix_size(nx, ny)) return;
    open_plot(rec);
    scale_matrix(z, nx, ny, true);
    autres(nx, ny);
    graf3(0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
    crvmat(z, nx, ny, 1, 1);
    close_plot();
}

void qplsur(const float *z, int nx, int ny)
{
    glbvar *rec = jqqlev(0, 3, "QPLSUR");
    if (rec == nullptr || !matrix_size(nx, ny)) return;
    open_plot(rec);
    scale_matrix(z, nx, ny, true);
    graf3d(0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
    surmat(z, nx, ny, 1, 1);
    close_plot();
}

void qplcon(const float *z, int nx, int ny, int nlev)
{
    glbvar *rec = jqqlev(0, 3, "QPLCON");
    if (rec == nullptr) return;
    choose_device(rec);
    jqqlev(0, 3, "QPLCON");  // its own warning names this routine, not metafl
    if (nlev <= 0) {
        qqserr("bad number of levels in qplcon");
        warnin(101);
        nlev = 8;
    }
    float zmin = 0.0f, zmax = 0.0f;
    const long cells = nx > 0 && ny > 0 ? static_cast<long>(nx) * ny : 0;
    if (z != nullptr && cells > 0) {
        zmin = zmax = z[0];
        for (long i = 1; i < cells; i++) {
            zmin = std::min(zmin, z[i]);
            zmax = std::max(zmax, z[i]);
        }
    }
    const float step = nlev > 1 ? (zmax - zmin) / static_cast<float>(nlev - 1) : 0.0f;
    if (rec->base.level == 0) tvxini();
    pagera();
    hwfont();
    scale_matrix(z, nx, ny, false);
    labels("float", "contour");
    graf(0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
    height(jqquni(rec, 25));
    for (int i = 0; i < nlev; i++) conmat(z, nx, ny, zmin + static_cast<float>(i) * step);
    height(jqquni(rec, 36));
    close_plot();
}

} // extern "C"
