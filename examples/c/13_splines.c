/* Spline curves: ten measured points with symbols, the interpolating
 * cubic spline through them (SPLI), and a closed parametric spline (PSPL)
 * through the corners of a pentagon.
 * Run: 13_splines [device] */
#include <math.h>
#include <torvex.h>

int main(int argc, char **argv)
{
    float x[10], y[10], px[6], py[6];
    for (int i = 0; i < 10; i++) {
        const double xd = i;
        x[i] = (float)xd;
        y[i] = (float)(5.0 + 3.0 * sin(0.7 * xd) * exp(-0.1 * xd));
    }
    for (int i = 0; i < 6; i++) {
        const double a = 1.5707963267948966 + i * 1.2566370614359172;
        px[i] = (float)(13.5 + 1.2 * cos(a));
        py[i] = (float)(5.0 + 3.0 * sin(a));
    }
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Cubic and parametric splines through their points", 300, 150);
    graf(0.0f, 16.0f, 0.0f, 2.0f, 0.0f, 10.0f, 0.0f, 2.0f);

    incmrk(-1);           /* symbols only: the data points */
    marker(21);
    curve(x, y, 10);
    incmrk(0);            /* lines only */
    polcrv("SPLI");
    curve(x, y, 10);
    polcrv("PSPL");
    curve(px, py, 6);
    endgrf();

    tvxfin();
    return 0;
}
