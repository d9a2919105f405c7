/* Shaded contours of a function on a grid, with labelled contour lines
 * drawn over the bands.
 * Run: 28_contour [device] */
#include <math.h>
#include <torvex.h>

#define NX 61
#define NY 51
#define NLEV 9

int main(int argc, char **argv)
{
    static float x[NX], y[NY], z[NX * NY];
    float zlev[NLEV];
    for (int i = 0; i < NX; i++) x[i] = (float)(i * 6.0 / (NX - 1));
    for (int j = 0; j < NY; j++) y[j] = (float)(j * 5.0 / (NY - 1));
    for (int i = 0; i < NX; i++)
        for (int j = 0; j < NY; j++) {
            /* computed in double precision, as Python computes them */
            const double a = x[i], b = y[j];
            z[i * NY + j] = (float)(sin(a) * cos(b) + 0.3 * exp(-((a - 4.0) * (a - 4.0) + (b - 3.0) * (b - 3.0))));
        }
    for (int k = 0; k < NLEV; k++) zlev[k] = (float)(-1.0 + 0.25 * k);

    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS"); /* black on white on every device */
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Shaded and labelled contours", 300, 150);
    axspos(400, 1800);
    axslen(2000, 1500);
    graf(0.0f, 6.0f, 0.0f, 1.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    setvlt("RAIN");
    conshd(x, NX, y, NY, z, zlev, NLEV);
    color("FORE");
    labels("FLOAT", "CONTOUR");
    labdig(2, "CONTOUR");
    height(25);
    for (int k = 0; k < NLEV; k++) contur(x, NX, y, NY, z, zlev[k]);
    endgrf();

    tvxfin();
    return 0;
}
