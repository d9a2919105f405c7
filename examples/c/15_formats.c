/* One plot for the file formats of plotters and metafiles: axes, two
 * curves in colour and a filled polygon. Run: 15_formats [device], for
 * example CGM, WMF or HPGL. */
#include <math.h>
#include <torvex.h>

#define N 61

int main(int argc, char **argv)
{
    float x[N], y[N];
    for (int i = 0; i < N; i++) {
        const double xd = i * 0.1;
        x[i] = (float)xd;
        y[i] = (float)(3.0 + 2.0 * sin(xd) * exp(-0.15 * xd));
    }
    int px[4] = {1800, 2500, 2500, 1800}, py[4] = {1700, 1500, 1850, 1850};

    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");

    height(40);
    messag("Plotters and metafiles", 300, 150);
    graf(0.0f, 6.0f, 0.0f, 1.0f, 0.0f, 6.0f, 0.0f, 1.0f);
    color("RED");
    curve(x, y, N);
    color("BLUE");
    for (int i = 0; i < N; i++) y[i] = 6.0f - y[i];
    curve(x, y, N);
    endgrf();

    color("GREEN");
    shdpat(16);
    areaf(px, py, 4);
    color("FORE");

    tvxfin();
    return 0;
}
