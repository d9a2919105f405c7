/* A polar plot beside a rectangular axis system with a grid, a secondary
 * axis, an extra label and two title lines, on one page.
 * Run: 17_axes [device] */
#include <math.h>
#include <torvex.h>

#define N 181

int main(int argc, char **argv)
{
    float r[N], t[N], x[N], y[N];
    for (int i = 0; i < N; i++) {
        /* computed in double precision, as Python computes them */
        const double a = i * 3.14159265358979 / 90.0;
        t[i] = (float)a;
        r[i] = (float)(5.0 + 4.0 * cos(3.0 * a));
        const double xd = i * 10.0 / (N - 1);
        x[i] = (float)xd;
        y[i] = (float)(50.0 + 40.0 * sin(xd) * exp(-0.15 * xd));
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(30);
    axspos(250, 1500);
    axslen(1000, 1000);
    name("Angle", "Y");
    labdig(-1, "XY");
    polmod("TOP", "CLOC");
    polar(10.0f, 0.0f, 2.0f, 0.0f, 30.0f);
    grdpol(1, 12);
    curve(r, t, N);
    endgrf();

    axspos(1650, 1500);
    axslen(1100, 900);
    name("Time", "X");
    name("Level", "Y");
    ticks(4, "X");
    setgrf("NAME", "NAME", "TICK", "NONE");
    titlin("A grid, a secondary axis and titles", 1);
    titlin("Damped wave", -3);
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 100.0f, 0.0f, 20.0f);
    grid(2, 1);
    yaxis(0.0f, 1.0f, 0.0f, 0.25f, 900, "Fraction", 0, 2749, 1500);
    addlab("peak", 1.3f, 2, "XTOP");
    title();
    curve(x, y, N);
    endgrf();

    tvxfin();
    return 0;
}
